#include "core/type_ahead.h"

#include <algorithm>
#include <cstdint>

namespace core {

TTypeAhead::TSearch TTypeAhead::Typed(wchar_t c, unsigned long now, unsigned long pauseMs) {
    // Unsigned: a clock that wrapped between the keys still gives the pause.
    if (typed_.empty() || static_cast<std::uint32_t>(now - last_) > pauseMs) typed_.clear();
    last_ = now;
    typed_ += c;
    const bool oneLetter = std::all_of(typed_.begin(), typed_.end(), [&](wchar_t t) { return t == typed_[0]; });
    if (oneLetter) return TSearch{std::wstring(1, c), true};
    return TSearch{typed_, false};
}

TTypeAhead::TSearch TTypeAhead::Restart(wchar_t c) {
    typed_.assign(1, c);
    return TSearch{typed_, true};
}

}  // namespace core
