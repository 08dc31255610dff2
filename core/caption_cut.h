#pragma once
// Where a caption too wide for its row is cut: its start and its end are
// kept and an ellipsis stands between them, so that a long file name still
// shows how it begins (what the first-letter jump matches) and its
// extension. The end gets a third of the room, or as much as the extension
// needs when that is more but no more than half; the start gets the rest.
// A cut never parts a character from one that joins it (the halves of a
// surrogate pair, a combining mark, a zero-width joiner).
#include <cstddef>
#include <span>
#include <string_view>

namespace core {

struct MiddleCut {
    std::size_t head = 0;  // characters kept from the start
    std::size_t tail = 0;  // characters kept from the end
    friend bool operator==(const MiddleCut&, const MiddleCut&) = default;
};

// extents[i] is the width of text[0..i] (the partial extents the system's
// text measuring gives, one per character); room is the width the caption
// may take, ellipsisWidth that of the ellipsis. A caption that fits is kept
// whole (head = its length, tail = 0); a room narrower than the ellipsis
// keeps nothing.
MiddleCut CutInMiddle(std::wstring_view text, std::span<const int> extents, int room, int ellipsisWidth);

}  // namespace core
