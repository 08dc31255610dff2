/*
 * Looks up two uxtheme exports by ordinal, SetPreferredAppMode and FlushMenuThemes. Only when the
 * caller vouches for the system and both exports are found does it set the app mode, to allow-dark
 * or to default, and then flush the menu themes.
 */
#include "ui/dark_menus.h"

#include <uxtheme.h>

namespace ui {

namespace {
// SetPreferredAppMode's modes: Default, AllowDark (follow the user's app
// theme), ForceDark, ForceLight.
constexpr int kAppModeDefault = 0;
constexpr int kAppModeAllowDark = 1;
using TSetPreferredAppMode = int(WINAPI*)(int);
using TFlushMenuThemes = void(WINAPI*)();
}  // namespace

bool FollowDarkMenus(bool dark, bool systemHasIt) {
    if (!systemHasIt) return false;
    // GetModuleHandleW does not load the module, so uxtheme must already be in the process, or the
    // request is refused.
    HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
    if (!uxtheme) return false;
    auto setMode = reinterpret_cast<TSetPreferredAppMode>(
        reinterpret_cast<void*>(GetProcAddress(uxtheme, MAKEINTRESOURCEA(135))));
    auto flush = reinterpret_cast<TFlushMenuThemes>(
        reinterpret_cast<void*>(GetProcAddress(uxtheme, MAKEINTRESOURCEA(136))));
    if (!setMode || !flush) return false;
    // Dark false sets the default mode rather than forcing light.
    setMode(dark ? kAppModeAllowDark : kAppModeDefault);
    flush();
    return true;
}

}  // namespace ui
