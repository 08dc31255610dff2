/*
 * Checks the order ChooseMenuScheme keeps: the first flag (high contrast) wins over the second
 * (dark), the second over the third (visual style), and classic is the fallback.
 */
#include "core/menu_scheme.h"

#include <gtest/gtest.h>

namespace {

using core::ChooseMenuScheme;
using core::TMenuScheme;

TEST(MenuScheme, HighContrastWinsOverDarkAndDarkOverTheVisualStyle) {
    // With the first flag set, the other two change nothing.
    EXPECT_EQ(ChooseMenuScheme({true, true, true}), TMenuScheme::HighContrast);
    EXPECT_EQ(ChooseMenuScheme({true, false, false}), TMenuScheme::HighContrast);
    EXPECT_EQ(ChooseMenuScheme({false, true, true}), TMenuScheme::Dark);
    // Dark apps without a visual style (Wine's default) still draw dark.
    EXPECT_EQ(ChooseMenuScheme({false, true, false}), TMenuScheme::Dark);
    EXPECT_EQ(ChooseMenuScheme({false, false, true}), TMenuScheme::Styled);
    // An empty brace list leaves every flag false.
    EXPECT_EQ(ChooseMenuScheme({}), TMenuScheme::Classic);
}

}  // namespace
