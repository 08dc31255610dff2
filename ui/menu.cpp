#include "ui/menu.h"

#include <vssym32.h>

#include "ui/dpi.h"
#include "ui/handles.h"
#include "ui/image_list.h"
#include "ui/menu_frame.h"
#include "ui/menu_metrics.h"

namespace ui {

void TMenuItem::Click() {
    if (Enabled && OnClick) OnClick(this);
}

void TMenuItem::MeasureItem(HDC canvas, const TMenuMetrics& metrics, int& width, int& height) const {
    width = metrics.TextLeft() + metrics.TextWidth(canvas, Caption) + metrics.TextRightPadding();
    height = metrics.RowHeight();
}

namespace {
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS;

// A shortened caption holds no prefixes any more: "&" is drawn as it is.
constexpr UINT kShortenedFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;

RECT CaptionRect(const RECT& rect, const TMenuMetrics& metrics) {
    RECT text = rect;
    text.left += metrics.TextLeft();
    text.right -= metrics.TextRightPadding();
    return text;
}
}  // namespace

RECT TMenuItem::CaptionRoom(const RECT& rect, const TMenuMetrics& metrics, int reservedRight) {
    RECT room = CaptionRect(rect, metrics);
    room.right -= reservedRight;
    return room;
}

bool TMenuItem::CaptionShortened(HDC canvas, const RECT& rect, const TMenuMetrics& metrics, int reservedRight) const {
    const RECT room = CaptionRoom(rect, metrics, reservedRight);
    return metrics.TextWidth(canvas, Caption) > room.right - room.left;
}

void TMenuItem::DrawItem(HDC canvas, const RECT& rect, TOwnerDrawState state, const TMenuMetrics& metrics,
                         const TMenuPalette& palette, HTHEME theme, int reservedRight) const {
    const bool selected = (state & ODS_SELECTED) != 0;
    // A caption that fits is drawn exactly as it always was (its rectangle
    // up to the padding, with the system's end ellipsis as a last resort);
    // only one too wide for its room is cut, and drawn in that room.
    std::wstring shortened;
    RECT textRect = CaptionRect(rect, metrics);
    UINT format = kCaptionFormat;
    if (CaptionShortened(canvas, rect, metrics, reservedRight)) {
        textRect = CaptionRoom(rect, metrics, reservedRight);
        shortened = metrics.Shortened(canvas, Caption, textRect.right - textRect.left);
        format = kShortenedFormat;
    }
    const wchar_t* text = format == kShortenedFormat ? shortened.c_str() : Caption.c_str();
    if (theme) {
        DrawThemed(canvas, rect, selected, metrics, theme, text, textRect, format);
    } else {
        DrawFlat(canvas, rect, selected, metrics, palette, text, textRect, format);
    }
}

void TMenuItem::DrawIcon(HDC canvas, const RECT& rect, const TMenuMetrics& metrics) const {
    if (!menu_ || !menu_->Images || ImageIndex < 0) return;
    const int height = rect.bottom - rect.top;
    menu_->Images->Draw(canvas, rect.left + metrics.IconLeft(), rect.top + (height - metrics.IconHeight()) / 2,
                        ImageIndex, TImageLook{Enabled, Ghosted, Overlay}, metrics.IconWidth(), metrics.IconHeight());
}

void TMenuItem::DrawFlat(HDC canvas, const RECT& rect, bool selected, const TMenuMetrics& metrics,
                         const TMenuPalette& palette, const wchar_t* caption, RECT text, UINT format) const {
    FillSolid(canvas, rect, selected ? palette.selection : palette.background);
    DrawIcon(canvas, rect, metrics);
    SelectGuard font(canvas, metrics.Font());
    SetBkMode(canvas, TRANSPARENT);
    if (!Enabled && !selected && palette.embossDimmed) {
        // The classic greyed look: an embossed copy under the grey text.
        RECT shadow = text;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(canvas, palette.emboss);
        DrawTextW(canvas, caption, -1, &shadow, format);
    }
    SetTextColor(canvas, !Enabled ? palette.dimmedText : selected ? palette.selectedText : palette.text);
    DrawTextW(canvas, caption, -1, &text, format);
}

void TMenuItem::DrawThemed(HDC canvas, const RECT& rect, bool selected, const TMenuMetrics& metrics, HTHEME theme,
                           const wchar_t* caption, const RECT& text, UINT format) const {
    // The parts in the order a themed popup menu stacks them: background,
    // icon gutter, then the item's own state (the hot highlight) on top.
    DrawThemeBackground(theme, canvas, MENU_POPUPBACKGROUND, 0, &rect, nullptr);
    RECT gutter = rect;
    gutter.right = rect.left + metrics.GutterWidth();
    DrawThemeBackground(theme, canvas, MENU_POPUPGUTTER, 0, &gutter, nullptr);
    const int stateId = Enabled ? (selected ? MPI_HOT : MPI_NORMAL) : (selected ? MPI_DISABLEDHOT : MPI_DISABLED);
    if (selected) {
        RECT item = rect;
        InflateRect(&item, -metrics.ItemMargin(), 0);
        DrawThemeBackground(theme, canvas, MENU_POPUPITEM, stateId, &item, nullptr);
    }
    DrawIcon(canvas, rect, metrics);
    SelectGuard font(canvas, metrics.Font());
    SetBkMode(canvas, TRANSPARENT);
    DrawThemeText(theme, canvas, MENU_POPUPITEM, stateId, caption, -1, format, 0, &text);
}

TMenuItem& TPopupMenu::Add(std::unique_ptr<TMenuItem> item) {
    item->menu_ = this;
    items_.push_back(std::move(item));
    return *items_.back();
}

const TMenuMetrics& TPopupMenu::Metrics(UINT dpi) const {
    // The image list's icons are made for the system DPI; the icon column
    // at another DPI is theirs scaled, and DrawIcon scales them to it.
    const int screen = static_cast<int>(ScreenDpi());
    const int width = Images ? MulDiv(Images->Width(), static_cast<int>(dpi), screen) : 0;
    const int height = Images ? MulDiv(Images->Height(), static_cast<int>(dpi), screen) : 0;
    return TMenuMetrics::For(dpi, width, height);
}

}  // namespace ui
