/*
 * Asks the desktop window manager for menu corners and the dark border through the replaceable
 * DwmAttributeSetter, and paints a menu's non-client frame with the stock DC brush, so no GDI
 * brush is created or freed.
 */
#include "ui/menu_frame.h"

#include <dwmapi.h>

namespace ui {

TDwmAttributeSetter DwmAttributeSetter = &DwmSetWindowAttribute;

void ApplyMenuFrameAttributes(HWND wnd, const TMenuPalette& palette) {
    if (!wnd || !DwmAttributeSetter) return;
    const DWORD corners = kDwmCornerRoundSmall;
    DwmAttributeSetter(wnd, kDwmWindowCornerPreference, &corners, sizeof(corners));
    const BOOL dark = palette.scheme == core::TMenuScheme::Dark;
    DwmAttributeSetter(wnd, kDwmUseImmersiveDarkMode, &dark, sizeof(dark));
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    // The earlier DC brush colour is put back, so later DC_BRUSH fills by the caller are
    // unaffected.
    const COLORREF before = SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, before);
}

void PaintMenuFrame(HWND wnd, const TMenuPalette& palette) {
    HDC dc = GetWindowDC(wnd);
    if (!dc) return;
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    // The client rectangle in window coordinates: the frame is what is
    // around it, and only that is painted.
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    // Makes window zero-based like GetWindowDC's origin: a window at (100,50) sized 200x300
    // becomes 0,0,200,300.
    OffsetRect(&window, -window.left, -window.top);
    // With the client area clipped out, the fill and outline reach only the frame.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillSolid(dc, window, palette.background);
    const COLORREF before = SetDCBrushColor(dc, palette.frame);
    FrameRect(dc, &window, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, before);
    ReleaseDC(wnd, dc);
}

}  // namespace ui
