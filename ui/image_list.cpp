#include "ui/image_list.h"

#include "ui/handles.h"

namespace ui {

namespace {

using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

// Draws icon stretched to width x height at (x, y), half transparent:
// drawn over a copy of what is there, and the copy blended back at half
// strength (DrawIconEx itself has no transparency).
bool DrawIconHalf(HDC dc, int x, int y, HICON icon, int width, int height) {
    UniqueDC copy(CreateCompatibleDC(dc));
    UniqueBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!copy || !bitmap) return false;
    SelectGuard select(copy.get(), bitmap.get());
    if (!BitBlt(copy.get(), 0, 0, width, height, dc, x, y, SRCCOPY) ||
        !DrawIconEx(copy.get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL))
        return false;
    const BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    return GdiAlphaBlend(dc, x, y, width, height, copy.get(), 0, 0, width, height, half) != FALSE;
}

}  // namespace

int TImageList::Width() const {
    int cx = 0, cy = 0;
    if (handle_) ImageList_GetIconSize(handle_, &cx, &cy);
    return cx;
}

int TImageList::Height() const {
    int cx = 0, cy = 0;
    if (handle_) ImageList_GetIconSize(handle_, &cx, &cy);
    return cy;
}

void TImageList::Draw(HDC dc, int x, int y, int index, TImageLook look, int width, int height) const {
    if (!handle_ || index < 0) return;
    const UINT overlay = look.overlay > 0 && look.overlay <= 15 ? INDEXTOOVERLAYMASK(look.overlay) : 0;
    IMAGELISTDRAWPARAMS p{};
    p.cbSize = sizeof(p);
    p.himl = handle_;
    p.i = index;
    p.hdcDst = dc;
    p.x = x;
    p.y = y;
    p.rgbBk = CLR_NONE;
    p.rgbFg = CLR_DEFAULT;
    p.fStyle = ILD_TRANSPARENT | overlay;
    if (!look.enabled) p.fState |= ILS_SATURATE;
    if (look.ghosted) {
        // Half transparent over whatever the row is drawn on, as Explorer
        // draws hidden items (not ILD_BLEND50, which tints with the
        // selection colour).
        p.fState |= ILS_ALPHA;
        p.Frame = 128;
    }
    int ownWidth = 0, ownHeight = 0;
    if (width > 0 && height > 0 && ImageList_GetIconSize(handle_, &ownWidth, &ownHeight) &&
        (width != ownWidth || height != ownHeight)) {
        // Another size (a menu at another DPI than the system's): the icon
        // stretched by DrawIconEx. ILD_SCALE is not honoured everywhere
        // (Wine fills the extra room with the next image of the strip).
        // DrawIconEx has no greyed look.
        if (look.enabled) {
            UniqueIcon icon(ImageList_GetIcon(handle_, index, ILD_TRANSPARENT | overlay));
            if (icon && (look.ghosted ? DrawIconHalf(dc, x, y, icon.get(), width, height)
                                      : DrawIconEx(dc, x, y, icon.get(), width, height, 0, nullptr, DI_NORMAL) != FALSE))
                return;
        }
        // Else at the list's own size, in the middle of the room.
        p.x += (width - ownWidth) / 2;
        p.y += (height - ownHeight) / 2;
    }
    ImageList_DrawIndirect(&p);
}

}  // namespace ui
