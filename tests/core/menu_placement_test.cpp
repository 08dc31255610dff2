#include "core/menu_placement.h"

#include <gtest/gtest.h>

namespace {

using core::FitVertically;
using core::FitWidth;
using core::FlipLeft;
using core::KeepInside;
using core::MenuPlacement;
using core::MenuPlacementRequest;
using core::PlaceMenu;
using core::Rect;

// The usual set-up: a 1920x1080 screen with a 40-pixel task bar at the
// bottom, a 3-pixel frame and 22-pixel rows.
const Rect kWork{0, 0, 1920, 1040};
constexpr int kFrame = 3;
constexpr int kRow = 22;

MenuPlacementRequest Root(int x, int y, int rows, int outerWidth = 200) {
    MenuPlacementRequest r;
    r.firstShow = true;
    r.anchorX = x;
    r.anchorY = y;
    r.outerWidth = outerWidth;
    r.frame = kFrame;
    r.rowHeight = kRow;
    r.rowCount = rows;
    r.work = kWork;
    return r;
}

TEST(FitVertically, WindowThatFitsStaysWhereItOpens) {
    auto fit = FitVertically(500, 5, kRow, kFrame, kWork);
    EXPECT_EQ(fit.top, 500);
    EXPECT_EQ(fit.clientHeight, 110);
    EXPECT_FALSE(fit.scrollButtons);
}

TEST(FitVertically, WindowPastTheBottomMovesUpInWholeRows) {
    // 1066 + 6 > 1040: two rows up (26 / 22 rounded up).
    auto fit = FitVertically(1000, 3, kRow, kFrame, kWork);
    EXPECT_EQ(fit.top, 956);
    EXPECT_EQ(fit.clientHeight, 66);
    EXPECT_FALSE(fit.scrollButtons);
    EXPECT_EQ(fit.top + fit.clientHeight + 2 * kFrame, 1028);
}

TEST(FitVertically, OnlyTheFramePassingTheBottomMovesNothing) {
    // The rows end at 1037; only the bottom frame passes 1040, and the rows
    // alone decide how far the window moves.
    auto fit = FitVertically(971, 3, kRow, kFrame, kWork);
    EXPECT_EQ(fit.top, 971);
    EXPECT_EQ(fit.clientHeight, 66);
}

TEST(FitVertically, TallWindowIsCutToWholeRowsInsideTheWorkArea) {
    // 60 rows from 500: up 36 rows to -292, then the 14 rows above the top
    // are cut off: 46 rows from 16 to 1028, with scroll buttons.
    auto fit = FitVertically(500, 60, kRow, kFrame, kWork);
    EXPECT_EQ(fit.top, 16);
    EXPECT_EQ(fit.clientHeight, 1012);
    EXPECT_EQ(fit.clientHeight % kRow, 0);
    EXPECT_TRUE(fit.scrollButtons);
}

TEST(FitVertically, WorkAreaAwayFromTheOriginAndOddSizes) {
    // A monitor above the primary one: work area (-1920, -1200) to (0, -40).
    const Rect upper{-1920, -1200, 0, -40};
    auto fit = FitVertically(-100, 10, 20, 2, upper);
    EXPECT_EQ(fit.top, -240);  // -100 + 200 = 100 past -40 by 140: 7 rows up
    EXPECT_EQ(fit.clientHeight, 200);
    auto tall = FitVertically(-1190, 100, 20, 2, upper);
    EXPECT_GE(tall.top, upper.top);
    EXPECT_LE(tall.top + tall.clientHeight, upper.bottom);
    EXPECT_EQ(tall.clientHeight % 20, 0);
    EXPECT_TRUE(tall.scrollButtons);
}

TEST(FitVertically, DegenerateInputsGiveNoNegativeSizes) {
    // A frame thicker than half a row never moves a window down.
    auto thick = FitVertically(1000, 1, 10, 30, kWork);
    EXPECT_EQ(thick.top, 1000);
    // A work area lower than a row leaves no whole row, never a negative height.
    auto tiny = FitVertically(0, 3, kRow, kFrame, Rect{0, 0, 100, 10});
    EXPECT_GE(tiny.clientHeight, 0);
    EXPECT_TRUE(tiny.scrollButtons);
    // No rows, or no row height (nothing measured): the window stays put.
    EXPECT_EQ(FitVertically(1030, 0, kRow, kFrame, kWork).top, 1030);
    EXPECT_EQ(FitVertically(1030, 3, 0, kFrame, kWork).top, 1030);
    // Huge folders do not overflow.
    auto huge = FitVertically(500, 2000000, 1000, kFrame, kWork);
    EXPECT_GE(huge.top, kWork.top);
    EXPECT_LE(huge.top + huge.clientHeight, kWork.bottom);
}

TEST(FlipLeft, RootFlipsToThePointerChildToItsParent) {
    EXPECT_EQ(FlipLeft(1800, 300, 1920, nullptr), 1500);  // right edge at the pointer
    const int parentLeft = 1500;
    EXPECT_EQ(FlipLeft(1797, 300, 1920, &parentLeft), 1200);  // right edge on the parent
    // Exactly touching the work area's right edge is inside.
    EXPECT_EQ(FlipLeft(1620, 300, 1920, nullptr), 1620);
    // The flip alone does not check the left edge (KeepInside does).
    EXPECT_EQ(FlipLeft(100, 3000, 1920, nullptr), -2900);
}

TEST(FitWidth, NeverWiderThanTheWorkArea) {
    EXPECT_EQ(FitWidth(300, kWork), 300);
    EXPECT_EQ(FitWidth(1920, kWork), 1920);
    EXPECT_EQ(FitWidth(2234, kWork), 1920);
    EXPECT_EQ(FitWidth(2000, Rect{-1280, 0, 0, 1024}), 1280);
    EXPECT_EQ(FitWidth(-5, kWork), 0);
    EXPECT_EQ(FitWidth(100, Rect{50, 0, 40, 10}), 0);  // an empty work area
}

TEST(KeepInside, MovesOntoTheNearerEdgeAndTheLeftOneWins) {
    const Rect second{1280, 0, 2560, 720};  // a monitor right of the primary one
    EXPECT_EQ(KeepInside(1400, 300, second), 1400);
    EXPECT_EQ(KeepInside(219, 1181, second), 1280);   // flipped onto the other monitor
    EXPECT_EQ(KeepInside(2400, 300, second), 2260);   // past the right edge
    EXPECT_EQ(KeepInside(2000, 1500, second), 1280);  // wider than the monitor
    const Rect left{-1280, 0, 0, 1024};  // a monitor left of the primary one
    EXPECT_EQ(KeepInside(-1400, 200, left), -1280);
    EXPECT_EQ(KeepInside(-100, 200, left), -200);
}

TEST(PlaceMenu, RootOpensAtThePointer) {
    EXPECT_EQ(PlaceMenu(Root(100, 500, 5)), (MenuPlacement{100, 500, 110, false, 200}));
    EXPECT_EQ(PlaceMenu(Root(1800, 300, 5, 300)), (MenuPlacement{1500, 300, 110, false, 300}));
    EXPECT_EQ(PlaceMenu(Root(100, 500, 60)), (MenuPlacement{100, 16, 1012, true, 200}));
}

// Two monitors side by side: 1280x1024 at 0,0 and 1280x720 at 1280,0.
const Rect kFirst{0, 0, 1280, 1024};
const Rect kSecond{1280, 0, 2560, 720};

MenuPlacementRequest On(const Rect& work, MenuPlacementRequest r) {
    r.work = work;
    return r;
}

TEST(PlaceMenu, RootTooWideForEitherSideStaysOnItsMonitor) {
    // A 1181-pixel menu (a 200-character name) fits neither right nor left
    // of the pointer: it starts at the work area's left edge, wherever the
    // pointer is, and the pointer's row stays on the pointer's monitor.
    for (int x : {500, 800, 1100}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(PlaceMenu(On(kFirst, Root(x, 300, 5, 1181))), (MenuPlacement{0, 300, 110, false, 1181}));
    }
    for (int x : {1400, 2000, 2400}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(PlaceMenu(On(kSecond, Root(x, 300, 5, 1181))).left, 1280);
    }
    // Near the left edge it fits to the right and opens at the pointer.
    EXPECT_EQ(PlaceMenu(On(kSecond, Root(1290, 300, 5, 1181))).left, 1290);
    // Wider than the monitor (a 240-character name): as wide as the work
    // area, and on it.
    EXPECT_EQ(PlaceMenu(Root(1800, 300, 5, 2234)), (MenuPlacement{0, 300, 110, false, 1920}));
    EXPECT_EQ(PlaceMenu(On(kSecond, Root(1300, 300, 5, 2234))), (MenuPlacement{1280, 300, 110, false, 1280}));
}

TEST(PlaceMenu, ChildTooWideForEitherSideOverlapsItsParent) {
    // A narrow parent near the left edge of the second monitor: the child
    // would flip left of it, off the monitor; it lies on the left edge,
    // over its parent.
    MenuPlacementRequest r = On(kSecond, Root(1390, 244, 4, 1200));
    r.child = true;
    r.ownerLeft = 1290;
    EXPECT_EQ(PlaceMenu(r).left, 1280);
    EXPECT_EQ(PlaceMenu(r).width, 1200);
    // The same parent near the right edge.
    r.ownerLeft = 2400;
    r.anchorX = 2500;
    EXPECT_EQ(PlaceMenu(r).left, 1280);
    // A narrow parent at x = 200 on the primary monitor, its child 1134 wide.
    r = On(kFirst, Root(300, 244, 4, 1134));
    r.child = true;
    r.ownerLeft = 200;
    EXPECT_EQ(PlaceMenu(r).left, 0);
    // A child that fits left of its parent still flips there.
    r.ownerLeft = 1200;
    r.anchorX = 1270;
    r.outerWidth = 500;
    EXPECT_EQ(PlaceMenu(r).left, 700);
}

TEST(PlaceMenu, LaterShowsStayInsideTheWorkAreaToo) {
    // The root follows the pointer on a later show without flipping: past
    // the right edge it is pulled back in.
    MenuPlacementRequest r = On(kSecond, Root(2500, 300, 5, 300));
    r.firstShow = false;
    EXPECT_EQ(PlaceMenu(r).left, 2260);
    // A child keeps its first left edge, unless the work area now ends
    // before it (the parent moved to another monitor).
    r.child = true;
    r.currentLeft = 1500;
    EXPECT_EQ(PlaceMenu(r).left, 1500);
    r.work = kFirst;
    EXPECT_EQ(PlaceMenu(r).left, 980);
}

TEST(PlaceMenu, ChildClientAreaLevelWithTheParentRow) {
    MenuPlacementRequest r = Root(520, 244, 4);
    r.child = true;
    r.ownerLeft = 300;
    const MenuPlacement first = PlaceMenu(r);
    EXPECT_EQ(first.left, 520);
    EXPECT_EQ(first.top, 241);  // the frame above the client area
    EXPECT_EQ(first.clientHeight, 88);
}

TEST(PlaceMenu, FlippedChildStaysLeftWhenShownAgain) {
    MenuPlacementRequest r = Root(1797, 400, 4, 300);
    r.child = true;
    r.ownerLeft = 1500;
    const MenuPlacement first = PlaceMenu(r);
    EXPECT_EQ(first.left, 1200);
    // The parent's list has scrolled by two rows: the row, and so the anchor,
    // is 44 pixels higher. Only the top follows; nothing flips again.
    r.firstShow = false;
    r.currentLeft = first.left;
    r.anchorY = 400 - 2 * kRow;
    const MenuPlacement second = PlaceMenu(r);
    EXPECT_EQ(second.left, 1200);
    EXPECT_EQ(second.top, 400 - 2 * kRow - kFrame);
    EXPECT_EQ(second.clientHeight, first.clientHeight);
    // An unflipped child keeps its first left edge too, even if its anchor moved.
    r.currentLeft = 640;
    r.anchorX = 900;
    EXPECT_EQ(PlaceMenu(r).left, 640);
}

}  // namespace
