// What a row's icon is drawn from, asked of Wine's real shell: a hidden
// file is told apart from a shown one of the same kind, which has the same
// icon; and the overlay chosen for a shortcut or a share where the folder
// gives none.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "shell/item_icon.h"
#include "shell/shell_types.h"
#include "test_support.h"

namespace {

shell::UniquePidl PidlOf(const std::wstring& path) {
    PIDLIST_ABSOLUTE pidl = nullptr;
    if (FAILED(SHParseDisplayName(path.c_str(), nullptr, &pidl, 0, nullptr))) return nullptr;
    return shell::UniquePidl(reinterpret_cast<LPITEMIDLIST>(pidl));
}

TEST(ItemIcon, AHiddenFileIsGhostedAndKeepsTheIconOfItsKind) {
    shell_test::TempTree tree;
    tree.AddFile(L"shown.txt");
    tree.AddFile(L"hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    auto shown = PidlOf(tree.Path(L"shown.txt"));
    auto hidden = PidlOf(tree.Path(L"hidden.txt"));
    ASSERT_TRUE(shown && hidden);
    const shell::TItemIcon a = shell::GetItemIcon(shown.get());
    const shell::TItemIcon b = shell::GetItemIcon(hidden.get());
    EXPECT_GE(a.index, 0);
    EXPECT_EQ(a.index, b.index);
    EXPECT_FALSE(a.ghosted);
    EXPECT_TRUE(b.ghosted);
}

TEST(ItemIcon, AShortcutOrAShareGetsTheSystemsOverlayWhenItHasOne) {
    EXPECT_EQ(shell::StandardOverlay(SFGAO_LINK, 2, 1), 2);
    EXPECT_EQ(shell::StandardOverlay(SFGAO_SHARE, 2, 1), 1);
    EXPECT_EQ(shell::StandardOverlay(SFGAO_LINK | SFGAO_SHARE, 2, 1), 2);
    EXPECT_EQ(shell::StandardOverlay(0, 2, 1), 0);
    // The system has none (-1), or answers what no image list can hold.
    EXPECT_EQ(shell::StandardOverlay(SFGAO_LINK, -1, 1), 0);
    EXPECT_EQ(shell::StandardOverlay(SFGAO_SHARE, 2, 16), 0);
}

}  // namespace
