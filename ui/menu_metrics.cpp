/*
 * Lays out a native popup-menu row for one DPI and icon size, and measures and shortens captions
 * in the menu font. For builds each layout once and keeps it, so callers share one font and one
 * set of cached widths. TextWidth and Shortened both reduce a caption to its shown text first.
 * They measure with the menu font selected into the caller's DC.
 */
#include "ui/menu_metrics.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "core/caption_cut.h"
#include "ui/dpi.h"

namespace ui {

namespace {
// At 96 DPI; scaled for others. A popup-menu row puts 3 pixels above and
// below its content, its icon in a column with 4 pixels either side after a
// 2-pixel margin, and its caption 6 pixels after that column.
constexpr int kVerticalPadding = 3;
constexpr int kRowMargin = 2;
constexpr int kIconPadding = 4;
constexpr int kTextGap = 6;
constexpr int kTextRightPadding = 8;
}  // namespace

const TMenuMetrics& TMenuMetrics::For(UINT dpi, int iconWidth, int iconHeight) {
    // Keyed by the requested sizes, not the resolved ones, so (dpi, 0, 0) and (dpi, 16, 16) get
    // separate entries even where both resolve to 16. There is no lock here.
    static std::map<std::tuple<UINT, int, int>, std::unique_ptr<TMenuMetrics>> cache;
    auto& slot = cache[{dpi, iconWidth, iconHeight}];
    // The constructor runs once per key; later calls return the same object, so references stay
    // valid for the process.
    if (!slot) slot = std::make_unique<TMenuMetrics>(dpi, iconWidth, iconHeight);
    return *slot;
}

TMenuMetrics::TMenuMetrics(UINT dpi, int iconWidth, int iconHeight)
    : dpi_(dpi ? dpi : 96), iconWidth_(iconWidth), iconHeight_(iconHeight) {
    // A size of zero or less takes the system's small-icon size at this DPI.
    if (iconWidth_ <= 0) iconWidth_ = SystemMetricForDpi(SM_CXSMICON, dpi_);
    if (iconHeight_ <= 0) iconHeight_ = SystemMetricForDpi(SM_CYSMICON, dpi_);
    NONCLIENTMETRICSW metrics = NonClientMetricsForDpi(dpi_);
    font_.reset(CreateFontIndirectW(&metrics.lfMenuFont));
    if (!font_) font_.reset(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));

    // Only the font's height is needed, so any screen DC will do.
    WindowDC screen(nullptr);
    {
        // The guard's scope closes before the DC is released, so the font is deselected first.
        SelectGuard select(screen.get(), font_.get());
        TEXTMETRICW tm{};
        GetTextMetricsW(screen.get(), &tm);
        textHeight_ = tm.tmHeight;
    }
    rowHeight_ = std::max(textHeight_, iconHeight_) + 2 * ScaleForDpi(kVerticalPadding, dpi_);
    iconLeft_ = ScaleForDpi(kRowMargin + kIconPadding, dpi_);
    // With unscaled constants and a 16-pixel icon: iconLeft 6, textLeft 6 + 16 + 10 = 32, gutter 6
    // + 16 + 4 = 26.
    textLeft_ = iconLeft_ + iconWidth_ + ScaleForDpi(kIconPadding + kTextGap, dpi_);
    textRight_ = ScaleForDpi(kTextRightPadding, dpi_);
    gutter_ = iconLeft_ + iconWidth_ + ScaleForDpi(kIconPadding, dpi_);
    margin_ = ScaleForDpi(kRowMargin, dpi_);
}

namespace {
constexpr wchar_t kAsciiFirst = L' ', kAsciiLast = L'~';
}  // namespace

// For example, "&File" gives "File", "a&&b" gives "a&b", and a trailing "&" is dropped.
std::wstring TMenuMetrics::ShownText(const std::wstring& caption) {
    std::wstring shown;
    shown.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&') {
            if (i + 1 < caption.size() && caption[i + 1] == L'&') shown += L'&';
            ++i;
            if (i < caption.size() && caption[i] != L'&') shown += caption[i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

int TMenuMetrics::TextWidth(HDC dc, const std::wstring& caption) const {
    if (caption.empty()) return 0;
    // GetTextExtentPoint32 is several times cheaper than a DT_CALCRECT
    // drawing, which counts in folders of many thousand rows.
    const std::wstring shown = ShownText(caption);
    SelectGuard select(dc, font_.get());
    if (!asciiRead_) {
        // The flag is set before the read, so a failed read is not retried; the table stays empty
        // and every caption takes the slower path.
        asciiRead_ = true;
        std::vector<int> widths(kAsciiLast - kAsciiFirst + 1);
        if (GetCharWidth32W(dc, kAsciiFirst, kAsciiLast, widths.data())) asciiWidths_ = std::move(widths);
    }
    if (!asciiWidths_.empty()) {
        int sum = 0;
        bool ascii = true;
        for (wchar_t c : shown) {
            // The first character outside ' '..'~' abandons the sum for a full measurement.
            if (c < kAsciiFirst || c > kAsciiLast) {
                ascii = false;
                break;
            }
            sum += asciiWidths_[static_cast<size_t>(c - kAsciiFirst)];
        }
        if (ascii) return sum;
    }
    SIZE size{};
    // If measuring fails, the width is 0.
    if (!GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size)) return 0;
    return size.cx;
}

std::wstring TMenuMetrics::Shortened(HDC dc, const std::wstring& caption, int width) const {
    std::wstring shown = ShownText(caption);
    if (shown.empty()) return shown;
    SelectGuard select(dc, font_.get());
    if (ellipsis_.empty()) {
        // A font without the glyph would draw a box; DrawText's own
        // ellipsis is three full stops, which every font has.
        WORD glyph = 0;
        // With this flag, a missing glyph comes back as 0xFFFF.
        const bool has = GetGlyphIndicesW(dc, L"\u2026", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 && glyph != 0xFFFF;
        ellipsis_ = has ? L"\u2026" : L"...";
    }
    std::vector<int> extents(shown.size());
    SIZE size{}, dots{};
    if (!GetTextExtentExPointW(dc, shown.c_str(), static_cast<int>(shown.size()), 0, nullptr, extents.data(), &size) ||
        !GetTextExtentPoint32W(dc, ellipsis_.c_str(), static_cast<int>(ellipsis_.size()), &dots))
        return shown;  // unmeasured: drawn as it is, clipped
    const core::MiddleCut cut = core::CutInMiddle(shown, extents, width, dots.cx);
    // A head that covers the whole text means it fits uncut.
    if (cut.head == shown.size()) return shown;
    // The first head characters, the ellipsis, then the last tail characters.
    return shown.substr(0, cut.head) + ellipsis_ + shown.substr(shown.size() - cut.tail);
}

}  // namespace ui
