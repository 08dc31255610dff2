#pragma once
// probe.exe's helpers for the look scenarios: tell every window that an
// appearance setting changed, and make a shortcut.

// --setting-change AREA: broadcasts WM_SETTINGCHANGE with AREA (as Windows
// does for "ImmersiveColorSet" when the dark setting changes).
int SettingChange(const wchar_t* area);
// --make-link TARGET LINK: a shortcut file LINK to TARGET (IShellLink).
int MakeLink(const wchar_t* target, const wchar_t* link);
