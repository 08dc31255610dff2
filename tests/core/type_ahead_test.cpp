// Type-ahead: what a run of typed characters looks for, and where from.
#include <gtest/gtest.h>

#include "core/type_ahead.h"

namespace {

constexpr unsigned long kPause = 1000;

TEST(TypeAhead, CharactersWithinThePauseAddUpAndLookFromTheSelectedRow) {
    core::TTypeAhead t;
    EXPECT_EQ(t.Typed(L'f', 10'000, kPause).prefix, L"f");
    const auto second = t.Typed(L'4', 10'900, kPause);
    EXPECT_EQ(second.prefix, L"f4");
    EXPECT_FALSE(second.fromNext);
    EXPECT_EQ(t.Typed(L'9', 11'800, kPause).prefix, L"f49");  // each pause counts from the last key
}

TEST(TypeAhead, APauseStartsAfresh) {
    core::TTypeAhead t;
    t.Typed(L'f', 0, kPause);
    const auto after = t.Typed(L'4', 1'001, kPause);
    EXPECT_EQ(after.prefix, L"4");
    EXPECT_TRUE(after.fromNext);
}

TEST(TypeAhead, OneLetterRepeatedKeepsTheFirstLetterJump) {
    core::TTypeAhead t;
    for (unsigned long at : {100ul, 200ul, 300ul}) {
        const auto s = t.Typed(L'b', at, kPause);
        EXPECT_EQ(s.prefix, L"b");
        EXPECT_TRUE(s.fromNext);
    }
    // A different letter after the repeats: all of it is the prefix.
    EXPECT_EQ(t.Typed(L'a', 400, kPause).prefix, L"bbba");
}

TEST(TypeAhead, TheClockWrappingBetweenKeysIsNoPause) {
    core::TTypeAhead t;
    t.Typed(L'f', 0xFFFFFF00ul, kPause);
    EXPECT_EQ(t.Typed(L'4', 0x00000010ul, kPause).prefix, L"f4");
}

TEST(TypeAhead, NoMatchStartsAfreshWithTheLastCharacter) {
    core::TTypeAhead t;
    t.Typed(L'c', 0, kPause);
    t.Typed(L'a', 100, kPause);  // "ca": say no row starts so
    const auto again = t.Restart(L'a');
    EXPECT_EQ(again.prefix, L"a");
    EXPECT_TRUE(again.fromNext);
    EXPECT_EQ(t.Typed(L'l', 200, kPause).prefix, L"al");
}

}  // namespace
