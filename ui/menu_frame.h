#pragma once
// The frame of a menu window: the system's attributes asked for it (the
// small rounded corners of the system's menus on Windows 11, the dark
// border of a dark window), and the frame the window paints itself where
// its palette says so.
#include <windows.h>

#include "ui/menu_palette.h"

namespace ui {

// The desktop window manager's attributes (dwmapi.h of Windows 11's SDK;
// older headers, MinGW's among them, lack them). A system without them
// answers E_INVALIDARG and draws as before.
inline constexpr DWORD kDwmUseImmersiveDarkMode = 20;
inline constexpr DWORD kDwmWindowCornerPreference = 33;
inline constexpr DWORD kDwmCornerRoundSmall = 3;

// Asks for the menus' small rounded corners, and for a dark border exactly
// when the palette is dark. Failures are ignored: the look is a wish.
void ApplyMenuFrameAttributes(HWND wnd, const TMenuPalette& palette);
// What ApplyMenuFrameAttributes calls (DwmSetWindowAttribute); tests
// replace it to see what is asked on a system that cannot show it.
using TDwmAttributeSetter = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
extern TDwmAttributeSetter DwmAttributeSetter;

// Paints wnd's non-client frame in the palette's colours: its background,
// with a one-pixel outer line in the frame colour.
void PaintMenuFrame(HWND wnd, const TMenuPalette& palette);

// Fills rect with one colour (the DC brush; nothing is made or freed).
void FillSolid(HDC dc, const RECT& rect, COLORREF color);

}  // namespace ui
