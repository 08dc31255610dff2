/*
 * Builds an error from a wide message and keeps a narrow copy where anything outside printable
 * ASCII becomes '?'.
 */
#include "core/error.h"

namespace core {

Error::Error(std::wstring message) : message_(std::move(message)) {
    narrow_.reserve(message_.size());
    // Each wide character gives exactly one char, so "a\tb" becomes "a?b".
    for (wchar_t c : message_) narrow_.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
}

}  // namespace core
