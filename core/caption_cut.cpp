#include "core/caption_cut.h"

#include <algorithm>

namespace core {

namespace {

constexpr wchar_t kZeroWidthJoiner = 0x200D;

// Characters drawn together with the one before them.
bool JoinsPrevious(wchar_t c) {
    const unsigned u = static_cast<unsigned>(c);
    return (u >= 0xDC00 && u <= 0xDFFF)     // low surrogate
           || (u >= 0x0300 && u <= 0x036F)  // combining diacritical marks
           || (u >= 0x1AB0 && u <= 0x1AFF) || (u >= 0x1DC0 && u <= 0x1DFF) || (u >= 0x20D0 && u <= 0x20FF) ||
           (u >= 0xFE20 && u <= 0xFE2F)     // combining half marks
           || (u >= 0xFE00 && u <= 0xFE0F)  // variation selectors
           || u == 0x3099 || u == 0x309A    // kana voicing marks (names from decomposing file systems)
           || u == kZeroWidthJoiner;
}

// Whether text may be cut between text[at - 1] and text[at].
bool CutAllowed(std::wstring_view text, std::size_t at) {
    if (at == 0 || at >= text.size()) return true;
    return !JoinsPrevious(text[at]) && text[at - 1] != kZeroWidthJoiner;
}

}  // namespace

MiddleCut CutInMiddle(std::wstring_view text, std::span<const int> extents, int room, int ellipsisWidth) {
    const std::size_t n = text.size();
    if (extents.size() < n) return MiddleCut{n, 0};  // not measured: drawn as it is
    const long long total = n ? extents[n - 1] : 0;
    if (total <= room) return MiddleCut{text.size(), 0};
    const long long space = static_cast<long long>(room) - ellipsisWidth;
    if (space <= 0) return MiddleCut{};
    const auto headWidth = [&](std::size_t h) -> long long { return h ? extents[h - 1] : 0; };
    const auto tailWidth = [&](std::size_t t) -> long long { return t ? total - headWidth(n - t) : 0; };

    long long budget = space / 3;
    const std::size_t dot = text.rfind(L'.');
    if (dot != std::wstring_view::npos && dot > 0) {
        const long long extension = tailWidth(n - dot);
        if (extension > budget && extension <= space / 2) budget = extension;
    }
    std::size_t tail = 0;
    while (tail < n && tailWidth(tail + 1) <= budget) ++tail;
    while (tail > 0 && !CutAllowed(text, n - tail)) --tail;

    const long long headRoom = space - tailWidth(tail);
    std::size_t head = 0;
    while (head < n - tail && headWidth(head + 1) <= headRoom) ++head;
    while (head > 0 && !CutAllowed(text, head)) --head;
    return MiddleCut{head, tail};
}

}  // namespace core
