#pragma once
// The shell's own menus (the context menu) in the dark theme. Windows draws
// a process's popup menus dark only when the process asks for it, and the
// only way to ask is undocumented: uxtheme's exports by ordinal 135
// (SetPreferredAppMode, Windows 10 1903 and later) and 136
// (FlushMenuThemes). Both are looked up; where either is missing, or the
// system is older, nothing is called and menus stay as the system draws them.
#include <windows.h>

namespace ui {

// Asks for dark menus (dark true) or the system's default; systemHasIt:
// the caller has checked the system is Windows 10 build 18362 or later.
// Returns whether the system took the request.
bool FollowDarkMenus(bool dark, bool systemHasIt);

}  // namespace ui
