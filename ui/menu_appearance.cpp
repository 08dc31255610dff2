/*
 * Caches the palette chosen from the appearance reader until Refresh clears it; the style's menu
 * data is fetched only while that palette uses the style.
 */
#include "ui/menu_appearance.h"

namespace ui {

const TMenuPalette& TMenuAppearance::Palette() {
    if (!chosen_) {
        palette_ = MenuPaletteFor(core::ChooseMenuScheme(AppearanceReader()));
        chosen_ = true;
    }
    return palette_;
}

HTHEME TMenuAppearance::Theme(HWND wnd) { return Palette().UsesStyle() ? theme_.Get(wnd) : nullptr; }

bool TMenuAppearance::Refresh() {
    const core::TMenuScheme before = Palette().scheme;
    chosen_ = false;
    theme_.Reset();
    return Palette().scheme != before;
}

}  // namespace ui
