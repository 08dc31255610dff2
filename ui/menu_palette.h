#pragma once
// The colours a menu window is drawn in under one scheme (see
// core/menu_scheme.h): its rows, selection, dimmed captions, arrows, scroll
// buttons and, where the window draws its own, frame. Chosen when a window
// is made and again when the user's appearance changes; everything that
// draws a menu asks the palette, never the scheme.
#include <windows.h>

#include "core/menu_scheme.h"

namespace ui {

struct TMenuPalette {
    core::TMenuScheme scheme = core::TMenuScheme::Classic;
    COLORREF background = 0;    // the rows and the window around them
    COLORREF text = 0;
    COLORREF selection = 0;     // the selected row's background
    COLORREF selectedText = 0;
    COLORREF dimmedText = 0;    // a disabled row's caption
    COLORREF emboss = 0;        // under a dimmed caption, where embossDimmed
    bool embossDimmed = false;  // the classic 3-D menus' greyed look
    COLORREF arrow = 0;         // a sub-menu arrow, a scroll arrow that can scroll
    COLORREF selectedArrow = 0; // a sub-menu arrow on the selected row
    COLORREF dimmedArrow = 0;   // a scroll arrow that cannot scroll
    COLORREF buttonFace = 0;    // behind the scroll buttons' arrows
    COLORREF frame = 0;         // the outer line of the frame, where DrawsFrame

    // The rows are drawn with the visual style's menu parts.
    bool UsesStyle() const noexcept { return scheme == core::TMenuScheme::Styled; }
    // The window paints its own frame and background: the system's frame
    // and brushes would show the light colours (a white flash, a grey rim).
    bool DrawsFrame() const noexcept {
        return scheme == core::TMenuScheme::Dark || scheme == core::TMenuScheme::HighContrast;
    }
};

// The palette of scheme, with the system colours of this moment where the
// scheme takes them (classic, styled, high contrast).
TMenuPalette MenuPaletteFor(core::TMenuScheme scheme);

// The user's appearance as the system reports it now.
core::TAppearance ReadAppearance();
// What menu windows ask for the appearance: ReadAppearance, replaced by
// tests to draw a scheme this system cannot be set to (Wine never reports
// high contrast). UI thread only.
inline core::TAppearance (*AppearanceReader)() = &ReadAppearance;

}  // namespace ui
