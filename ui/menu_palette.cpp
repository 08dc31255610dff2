#include "ui/menu_palette.h"

#include <uxtheme.h>

namespace ui {

namespace {

// The dark popup menus of Windows 10 and 11: a near-black background, a
// lighter grey for the selected row, white captions and a mid grey for
// what is dimmed, light enough to tell apart and dark enough to look off.
constexpr COLORREF kDarkBackground = RGB(43, 43, 43);
constexpr COLORREF kDarkSelection = RGB(65, 65, 65);
constexpr COLORREF kDarkText = RGB(255, 255, 255);
constexpr COLORREF kDarkDimmed = RGB(109, 109, 109);
constexpr COLORREF kDarkFrame = RGB(96, 96, 96);

TMenuPalette Dark() {
    TMenuPalette p;
    p.scheme = core::TMenuScheme::Dark;
    p.background = p.buttonFace = kDarkBackground;
    p.text = p.selectedText = p.arrow = p.selectedArrow = kDarkText;
    p.selection = kDarkSelection;
    p.dimmedText = p.dimmedArrow = kDarkDimmed;
    p.frame = kDarkFrame;
    return p;
}

TMenuPalette HighContrast() {
    // Only the scheme's own colours, in the pairs it guarantees to contrast.
    TMenuPalette p;
    p.scheme = core::TMenuScheme::HighContrast;
    p.background = p.buttonFace = GetSysColor(COLOR_MENU);
    p.text = p.arrow = p.frame = GetSysColor(COLOR_MENUTEXT);
    p.selection = GetSysColor(COLOR_HIGHLIGHT);
    p.selectedText = p.selectedArrow = GetSysColor(COLOR_HIGHLIGHTTEXT);
    p.dimmedText = p.dimmedArrow = GetSysColor(COLOR_GRAYTEXT);
    return p;
}

TMenuPalette Classic(core::TMenuScheme scheme) {
    // Flat menus (the XP-style classic look, and Wine's default) highlight
    // in the menu highlight colour and grey disabled text without embossing.
    BOOL flat = FALSE;
    SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
    TMenuPalette p;
    p.scheme = scheme;
    p.background = GetSysColor(COLOR_MENU);
    p.text = GetSysColor(COLOR_MENUTEXT);
    p.selection = GetSysColor(flat ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT);
    p.selectedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    p.dimmedText = GetSysColor(COLOR_GRAYTEXT);
    p.emboss = GetSysColor(COLOR_3DHILIGHT);
    p.embossDimmed = !flat;
    p.arrow = GetSysColor(COLOR_BTNTEXT);
    p.selectedArrow = GetSysColor(COLOR_BTNHIGHLIGHT);
    p.dimmedArrow = GetSysColor(COLOR_BTNSHADOW);
    p.buttonFace = GetSysColor(COLOR_BTNFACE);
    p.frame = GetSysColor(COLOR_WINDOWFRAME);
    return p;
}

bool AppsUseDarkTheme() {
    DWORD light = 1, size = sizeof(light);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER,
                                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    // No value (before Windows 10, or never set): the light theme.
    return status == ERROR_SUCCESS && light == 0;
}

}  // namespace

TMenuPalette MenuPaletteFor(core::TMenuScheme scheme) {
    switch (scheme) {
        case core::TMenuScheme::Dark:
            return Dark();
        case core::TMenuScheme::HighContrast:
            return HighContrast();
        case core::TMenuScheme::Styled:
        case core::TMenuScheme::Classic:
            break;
    }
    return Classic(scheme);
}

core::TAppearance ReadAppearance() {
    core::TAppearance appearance;
    HIGHCONTRASTW contrast{sizeof(contrast), 0, nullptr};
    appearance.highContrast =
        SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) && (contrast.dwFlags & HCF_HIGHCONTRASTON);
    appearance.appsDark = AppsUseDarkTheme();
    appearance.styleActive = IsThemeActive() != FALSE;
    return appearance;
}

}  // namespace ui
