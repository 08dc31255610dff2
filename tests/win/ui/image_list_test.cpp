// How a row's icon is put on the row: half transparent for a hidden item,
// with the list's overlay image on it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "ui/image_list.h"

namespace {

constexpr int kSize = 16;

// A list of two opaque images: 0 black, 1 red.
class TwoImages {
public:
    TwoImages() : list_(ImageList_Create(kSize, kSize, ILC_COLOR24, 2, 0)) {
        for (COLORREF color : {RGB(0, 0, 0), RGB(255, 0, 0)}) {
            HDC screen = GetDC(nullptr);
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(dc, bitmap);
            HBRUSH brush = CreateSolidBrush(color);
            RECT all{0, 0, kSize, kSize};
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            SelectObject(dc, old);
            DeleteDC(dc);
            ImageList_Add(list_, bitmap, nullptr);
            DeleteObject(bitmap);
        }
    }
    ~TwoImages() { ImageList_Destroy(list_); }
    TwoImages(const TwoImages&) = delete;
    TwoImages& operator=(const TwoImages&) = delete;
    HIMAGELIST get() const { return list_; }

private:
    HIMAGELIST list_;
};

// Draws image 0 with look on white into size x size, and gives the pixel
// at (at, at) (the middle by default).
COLORREF DrawnOnWhite(const ui::TImageList& images, ui::TImageLook look, int size = kSize, int at = kSize / 2) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    images.Draw(dc, 0, 0, 0, look, size, size);
    const COLORREF pixel = GetPixel(dc, at, at);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixel;
}

TEST(ImageList, AGhostedImageIsHalfTransparentAndAnOverlayIsDrawnOnTop) {
    TwoImages list;
    ASSERT_TRUE(ImageList_SetOverlayImage(list.get(), 1, 1));
    ui::TImageList images;
    images.Bind(list.get());

    EXPECT_EQ(DrawnOnWhite(images, {}), RGB(0, 0, 0));
    const COLORREF ghosted = DrawnOnWhite(images, {true, true, 0});
    // Black at half strength over white: a middle grey, not a tint.
    EXPECT_NEAR(GetRValue(ghosted), 127, 8);
    EXPECT_EQ(GetRValue(ghosted), GetGValue(ghosted));
    EXPECT_EQ(GetGValue(ghosted), GetBValue(ghosted));

    EXPECT_EQ(DrawnOnWhite(images, {true, false, 1}), RGB(255, 0, 0));
    // An overlay the list cannot hold is left off.
    EXPECT_EQ(DrawnOnWhite(images, {true, false, 16}), RGB(0, 0, 0));
}

TEST(ImageList, AtAnotherSizeAGhostedImageIsStretchedAndHalfTransparent) {
    // A menu at 150 %: 24 pixels for the list's 16.
    TwoImages list;
    ui::TImageList images;
    images.Bind(list.get());
    constexpr int kLarger = kSize * 3 / 2;
    // The corner too: drawn at its own size in the middle, it would stay white.
    for (int at : {kLarger / 2, 1}) {
        EXPECT_EQ(DrawnOnWhite(images, {}, kLarger, at), RGB(0, 0, 0)) << at;
        EXPECT_NEAR(GetRValue(DrawnOnWhite(images, {true, true, 0}, kLarger, at)), 127, 8) << at;
    }
}

}  // namespace
