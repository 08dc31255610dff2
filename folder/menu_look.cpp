#include "folder/menu_look.h"

#include <cwchar>
#include <optional>

#include "shell/windows_version.h"
#include "ui/dark_menus.h"
#include "ui/menu_frame.h"

namespace folder {

namespace {

// The shell's menus (the context menu) are made by the system for the
// whole process: asked once per change of the scheme, not per window.
void FollowDarkMenusOnce(bool dark) {
    static std::optional<bool> asked;
    if (asked == dark) return;
    asked = dark;
    ui::FollowDarkMenus(dark, shell::GetWindowsVersion().AtLeast(10, 0, 18362));
}

}  // namespace

bool AppearanceSettingChanged(WPARAM wp, LPARAM lp) noexcept {
    if (wp == SPI_SETHIGHCONTRAST || wp == SPI_SETFLATMENU) return true;
    const auto* area = reinterpret_cast<const wchar_t*>(lp);
    return area && std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

void TMenuLook::Created(HWND window) {
    if (!view_) return;
    const ui::TMenuPalette& palette = view_->Appearance.Palette();
    ui::ApplyMenuFrameAttributes(window, palette);
    FollowDarkMenusOnce(palette.scheme == core::TMenuScheme::Dark);
}

void TMenuLook::Changed(HWND window) {
    view_->Appearance.Refresh();
    Created(window);
    // Colours can change within a scheme (system colours): always drawn anew.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool TMenuLook::Message(HWND window, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (!view_) return false;
    switch (msg) {
        case WM_SETTINGCHANGE:
            if (AppearanceSettingChanged(wp, lp)) Changed(window);
            return false;
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
            Changed(window);
            return false;
        default:
            break;
    }
    const ui::TMenuPalette& palette = view_->Appearance.Palette();
    if (!palette.DrawsFrame()) return false;
    switch (msg) {
        case WM_NCPAINT:
            ui::PaintMenuFrame(window, palette);
            result = 0;
            return true;
        case WM_NCACTIVATE:
            // The system's frame is not drawn (lParam -1), ours is.
            result = DefWindowProcW(window, msg, wp, -1);
            ui::PaintMenuFrame(window, palette);
            return true;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window, &client);
            ui::FillSolid(reinterpret_cast<HDC>(wp), client, palette.background);
            result = 1;
            return true;
        }
        case WM_CTLCOLORLISTBOX:
            // What the list erases with before its rows are drawn.
            SetDCBrushColor(reinterpret_cast<HDC>(wp), palette.background);
            result = reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
            return true;
        default:
            return false;
    }
}

}  // namespace folder
