// The rows, arrows, scroll buttons and frame under the user's appearance.
// Wine never reports high contrast and has no dark menus of its own, so the
// appearance is passed in (the reader replaced) and the system colours set
// with SetSysColors; the pixels are read from what the window draws.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "folder_test_support.h"
#include "ui/menu_frame.h"
#include "ui/menu_palette.h"

using folder::TFolderForm;
using namespace folder_test;

namespace {

constexpr int kWidth = 200;
constexpr int kRowHeight = 20;

core::TAppearance g_appearance;
core::TAppearance ReadTestAppearance() { return g_appearance; }

// What the window asked of the window manager: attribute, value.
std::vector<std::pair<DWORD, DWORD>> g_dwm;
HRESULT WINAPI RecordDwm(HWND, DWORD attribute, LPCVOID value, DWORD size) {
    g_dwm.emplace_back(attribute, size == sizeof(DWORD) ? *static_cast<const DWORD*>(value) : 0xFFFFFFFF);
    return E_INVALIDARG;  // as a system without the attribute answers
}
DWORD LastDwm(DWORD attribute) {
    for (auto it = g_dwm.rbegin(); it != g_dwm.rend(); ++it)
        if (it->first == attribute) return it->second;
    return 0xFFFFFFFF;
}

// A high-contrast scheme of colours no default scheme has.
constexpr std::array<int, 6> kElements{COLOR_MENU, COLOR_MENUTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
                                       COLOR_GRAYTEXT, COLOR_WINDOWFRAME};
constexpr std::array<COLORREF, 6> kContrast{RGB(0, 0, 0),     RGB(255, 255, 0), RGB(0, 255, 255),
                                            RGB(128, 0, 128), RGB(0, 200, 0),   RGB(255, 255, 255)};

// One row, drawn into through the list's own path.
class Canvas : public TRowBitmap {
public:
    Canvas() : TRowBitmap(kWidth, kRowHeight) {}
    // Whether a pixel of the caption's part of the row has color, give or
    // take what smoothing the font gets (its edges blend into the row).
    bool CaptionHas(COLORREF color, int slack = 40) const {
        auto within = [&](int a, int b) { return a - b <= slack && b - a <= slack; };
        for (int y = 0; y < kRowHeight; ++y)
            for (int x = 20; x < kWidth - kRowHeight; ++x) {
                const COLORREF c = At(x, y);
                if (within(GetRValue(c), GetRValue(color)) && within(GetGValue(c), GetGValue(color)) &&
                    within(GetBValue(c), GetBValue(color)))
                    return true;
            }
        return false;
    }
};

void DrawRow(TFolderForm& form, int index, bool selected, const Canvas& canvas) {
    DrawListRow(form, index, selected, canvas.dc(), RECT{0, 0, kWidth, kRowHeight});
}

// Writes what the screen shows of wnd, frame and all, as a 24-bit BMP file.
bool SaveWindowPicture(HWND wnd, const std::wstring& path) {
    RECT r{};
    GetWindowRect(wnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    BITMAPINFOHEADER info{sizeof(info), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    std::vector<BYTE> pixels(stride * static_cast<DWORD>(h));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(dc, old);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) return false;
    const bool written = std::fwrite(&file, sizeof(file), 1, out) == 1 && std::fwrite(&info, sizeof(info), 1, out) == 1 &&
                         std::fwrite(pixels.data(), pixels.size(), 1, out) == 1;
    return std::fclose(out) == 0 && written;
}

class Appearance : public ::testing::Test {
protected:
    void SetUp() override {
        for (size_t i = 0; i < kElements.size(); ++i) saved_[i] = GetSysColor(kElements[i]);
        g_appearance = {};
        g_dwm.clear();
        previousReader_ = ui::AppearanceReader;
        previousSetter_ = ui::DwmAttributeSetter;
        ui::AppearanceReader = &ReadTestAppearance;
        ui::DwmAttributeSetter = &RecordDwm;
    }
    void TearDown() override {
        root_.reset();
        Base().Root = nullptr;
        SetSysColors(static_cast<int>(kElements.size()), kElements.data(), saved_.data());
        ui::AppearanceReader = previousReader_;
        ui::DwmAttributeSetter = previousSetter_;
        EXPECT_TRUE(ReportedErrors().empty());
        ReportedErrors().clear();
    }
    // A root with a folder row, a file row and a disabled row (the "(なし)"
    // of an empty folder), made under the appearance set so far. Wide
    // letters: some pixels of each caption are in its own colour.
    void MakeRoot() {
        root_ = MakeRootForm();
        AddEntry(*root_, L"folder", nullptr, MakeChildForm(*root_));
        AddEntry(*root_, L"MWM file", nullptr);
        AddEntry(*root_, L"MWM none", nullptr);
        // A row without an item is disabled, as the placeholder is.
        root_->FileList.Item(1).Enabled = true;
        ASSERT_FALSE(root_->FileList.Item(2).Enabled);
    }

    std::array<COLORREF, 6> saved_{};
    core::TAppearance (*previousReader_)() = nullptr;
    ui::TDwmAttributeSetter previousSetter_ = nullptr;
    std::unique_ptr<TFolderForm> root_;
};

}  // namespace

TEST_F(Appearance, HighContrastDrawsEverythingInTheSchemesOwnColours) {
    SetSysColors(static_cast<int>(kElements.size()), kElements.data(), kContrast.data());
    // A visual style may be active too: high contrast never uses it.
    g_appearance = {true, true, true};
    MakeRoot();
    ASSERT_EQ(root_->FileView->Appearance.Palette().scheme, core::TMenuScheme::HighContrast);
    EXPECT_EQ(root_->FileView->Appearance.Theme(root_->FileView->Handle()), nullptr);
    const COLORREF menu = kContrast[0], text = kContrast[1], highlight = kContrast[2], highlightText = kContrast[3],
                   gray = kContrast[4];
    Canvas canvas;
    const POINT arrow{190, 10};  // inside a 20-pixel row's sub-menu arrow

    DrawRow(*root_, 1, false, canvas);
    EXPECT_EQ(canvas.At(2, 1), menu);
    EXPECT_TRUE(canvas.CaptionHas(text));
    DrawRow(*root_, 1, true, canvas);
    EXPECT_EQ(canvas.At(2, 1), highlight);
    EXPECT_TRUE(canvas.CaptionHas(highlightText));
    EXPECT_FALSE(canvas.CaptionHas(text));

    DrawRow(*root_, 0, false, canvas);
    EXPECT_EQ(canvas.At(arrow.x, arrow.y), text);
    DrawRow(*root_, 0, true, canvas);
    EXPECT_EQ(canvas.At(arrow.x, arrow.y), highlightText);

    DrawRow(*root_, 2, false, canvas);
    EXPECT_TRUE(canvas.CaptionHas(gray));
    EXPECT_FALSE(canvas.CaptionHas(text));

    // Shown with its scroll buttons, the top one unable to scroll.
    root_->FileView->SetItemHeight(kRowHeight);
    root_->UpButton->SetHeight(kRowHeight);
    root_->DownButton->SetHeight(kRowHeight);
    root_->SetClientSize(kWidth, 2 * kRowHeight + 2 * kRowHeight);
    root_->UpButton->SetVisible(true);
    root_->DownButton->SetVisible(true);
    SetWindowPos(root_->Handle(), HWND_TOPMOST, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(root_->FileView->CanScroll(false));
    EXPECT_EQ(ScrollButtonPixels(*root_->UpButton, true), std::make_pair(gray, menu));
    EXPECT_EQ(ScrollButtonPixels(*root_->DownButton, false), std::make_pair(text, menu));

    // The frame: an outer line in the text colour around the menu colour.
    RedrawWindow(root_->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetWindowDC(root_->Handle());
    EXPECT_EQ(GetPixel(dc, 0, 0), text);
    EXPECT_EQ(GetPixel(dc, 1, 1), menu);
    ReleaseDC(root_->Handle(), dc);
    ShowWindow(root_->Handle(), SW_HIDE);
}

TEST_F(Appearance, TheDarkSettingTakesEffectWhileTheWindowIsOpen) {
    MakeRoot();
    EXPECT_EQ(LastDwm(ui::kDwmWindowCornerPreference), ui::kDwmCornerRoundSmall);
    EXPECT_EQ(LastDwm(ui::kDwmUseImmersiveDarkMode), 0u);
    Canvas canvas;
    DrawRow(*root_, 1, false, canvas);
    EXPECT_EQ(canvas.At(2, 1), GetSysColor(COLOR_MENU));

    g_appearance.appsDark = true;
    // A change of something else leaves the look as it was.
    SendMessageW(root_->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    DrawRow(*root_, 1, false, canvas);
    EXPECT_EQ(canvas.At(2, 1), GetSysColor(COLOR_MENU));

    SendMessageW(root_->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    const ui::TMenuPalette& dark = root_->FileView->Appearance.Palette();
    ASSERT_EQ(dark.scheme, core::TMenuScheme::Dark);
    EXPECT_EQ(LastDwm(ui::kDwmUseImmersiveDarkMode), 1u);
    DrawRow(*root_, 1, false, canvas);
    EXPECT_EQ(canvas.At(2, 1), dark.background);
    EXPECT_TRUE(canvas.CaptionHas(dark.text));
    DrawRow(*root_, 1, true, canvas);
    EXPECT_EQ(canvas.At(2, 1), dark.selection);
    // A dimmed caption and arrow are told apart from the background and
    // from the light ones.
    EXPECT_NE(dark.dimmedText, dark.background);
    EXPECT_NE(dark.dimmedArrow, dark.arrow);
    DrawRow(*root_, 2, false, canvas);
    EXPECT_TRUE(canvas.CaptionHas(dark.dimmedText));
    EXPECT_FALSE(canvas.CaptionHas(dark.text));

    g_appearance.appsDark = false;
    SendMessageW(root_->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    DrawRow(*root_, 1, false, canvas);
    EXPECT_EQ(canvas.At(2, 1), GetSysColor(COLOR_MENU));
    EXPECT_EQ(LastDwm(ui::kDwmUseImmersiveDarkMode), 0u);
}

TEST_F(Appearance, AHighContrastRootOverARealFolderOnTheScreen) {
    // The colours of the system's "High Contrast Black" scheme.
    constexpr std::array<COLORREF, 6> kBlack{RGB(0, 0, 0),        RGB(255, 255, 255), RGB(26, 235, 255),
                                             RGB(0, 0, 0),        RGB(63, 242, 63),   RGB(255, 255, 255)};
    SetSysColors(static_cast<int>(kElements.size()), kElements.data(), kBlack.data());
    g_appearance.highContrast = true;
    root_ = MakeRootForm();
    auto folder = ShowTree(*root_);
    ASSERT_GT(root_->FileView->Count(), 2);
    root_->FileView->SetItemIndex(0);
    PumpFor(300);  // the icons come in from their threads
    RedrawWindow(root_->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(200);  // Wine puts what was drawn on the screen a moment later

    RECT r{};
    GetWindowRect(root_->Handle(), &r);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, r.left, r.top), kBlack[1]) << "the frame's outer line";
    EXPECT_EQ(GetPixel(screen, r.left + 1, r.top + 1), kBlack[0]);
    RECT row{};
    SendMessageW(root_->FileView->Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    MapWindowPoints(root_->FileView->Handle(), nullptr, reinterpret_cast<POINT*>(&row), 2);
    EXPECT_EQ(GetPixel(screen, row.left + 1, row.top + 1), kBlack[2]) << "the selected row";
    EXPECT_EQ(GetPixel(screen, row.left + 1, row.bottom + 1), kBlack[0]) << "the row below";
    ReleaseDC(nullptr, screen);
    // A picture for the documentation, where one is asked for.
    if (const wchar_t* dir = _wgetenv(L"QUINCE_PICTURES")) {
        EXPECT_TRUE(SaveWindowPicture(root_->Handle(), std::wstring(dir) + L"\\high-contrast.bmp"));
    }
    ShowWindow(root_->Handle(), SW_HIDE);
}
