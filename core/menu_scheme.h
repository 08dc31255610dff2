#pragma once
// Which look the menus take, from the appearance the user chose. High
// contrast comes first (the user needs it to read anything), then the dark
// app theme, then the visual style; without any, the classic colours.

namespace core {

enum class TMenuScheme { Styled, Classic, Dark, HighContrast };

struct TAppearance {
    bool highContrast = false;  // a high-contrast scheme is on
    bool appsDark = false;      // the user's apps use the dark theme
    bool styleActive = false;   // a visual style is in use
};

constexpr TMenuScheme ChooseMenuScheme(const TAppearance& appearance) noexcept {
    if (appearance.highContrast) return TMenuScheme::HighContrast;
    if (appearance.appsDark) return TMenuScheme::Dark;
    return appearance.styleActive ? TMenuScheme::Styled : TMenuScheme::Classic;
}

}  // namespace core
