#pragma once
// What one menu window looks like under the user's appearance: its palette
// and, for the styled scheme, the visual style's menu data. Chosen the first
// time the window draws, and again after Refresh (the appearance changed).
#include <windows.h>

#include "ui/menu_palette.h"
#include "ui/menu_theme.h"

namespace ui {

class TMenuAppearance {
public:
    const TMenuPalette& Palette();
    // The style's "MENU" data for wnd when the palette draws with the style,
    // else null.
    HTHEME Theme(HWND wnd);
    // Forgets the palette and the style data: the next ask chooses afresh.
    // True when the scheme is not the one chosen before (the window should
    // be drawn anew, frame and all).
    bool Refresh();

private:
    TMenuPalette palette_;
    bool chosen_ = false;
    TMenuTheme theme_;
};

}  // namespace ui
