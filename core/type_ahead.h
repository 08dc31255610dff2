#pragma once
// Type-ahead in a list: characters typed without a pause add up to the
// text a row is to start with. One character, or one character repeated,
// keeps the first-letter jump: each press moves on to the next row with
// that letter. Anything longer looks from the selected row on, so that
// typing on narrows down to the row that starts with everything typed.
#include <string>

namespace core {

class TTypeAhead {
public:
    struct TSearch {
        std::wstring prefix;  // what the row's text is to start with
        bool fromNext;        // start at the row after the selected one
    };
    // A character typed at now (a millisecond clock that may wrap, as a
    // message's time does); pauseMs: the longest pause between two
    // characters of one search.
    TSearch Typed(wchar_t c, unsigned long now, unsigned long pauseMs);
    // What was typed matches no row: the last character starts afresh, as
    // if typed after a pause (a first-letter jump).
    TSearch Restart(wchar_t c);

private:
    std::wstring typed_;
    unsigned long last_ = 0;
};

}  // namespace core
