#pragma once
// Where a menu window goes on the screen: never wider than the work area,
// the flip to the left when it would pass the work area's right edge, kept
// inside the work area after that, and the vertical fit in whole rows.
// Screen coordinates; right and bottom edges are exclusive.
namespace core {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The outer left edge of a window of outerWidth whose left edge was put at
// left. A window passing workRight flips: a child (ownerLeft given) so that
// its right edge touches its parent's left edge, the root so that its right
// edge lies where its left edge was (the pointer). The left edge is not
// checked here (KeepInside does).
int FlipLeft(int left, int outerWidth, int workRight, const int* ownerLeft);

// The outer width a window of outerWidth gets: at most the work area's
// width (its captions are then drawn shortened), never negative.
int FitWidth(int outerWidth, const Rect& work);

// The left edge of a window of width at left, moved just enough to lie
// inside the work area: off the right edge, then onto the left edge (which
// wins for a window wider than the work area). A child moved so overlaps
// its parent, as the system's sub-menus do when neither side has room.
int KeepInside(int left, int width, const Rect& work);

struct VerticalFit {
    int top = 0;            // outer top of the window
    int clientHeight = 0;   // the rows that fit, in whole rows
    bool scrollButtons = false;  // some rows do not fit
};

// Fits rowCount rows of rowHeight, starting at the outer top `top`, into the
// work area: a window that passes the bottom (frame included) moves up in
// whole rows, and rows that would then stand above the work area are cut
// off from the top. frame is one side of the window frame.
VerticalFit FitVertically(int top, int rowCount, int rowHeight, int frame, const Rect& work);

// Everything a show knows when it places its window.
struct MenuPlacementRequest {
    bool child = false;      // owned by another menu window
    bool firstShow = false;  // the rows were added by this show
    int anchorX = 0, anchorY = 0;  // root: the pointer; child: the right end
                                   // of the parent's selected row, top edge
    int currentLeft = 0;     // the window's outer left before this show
    int ownerLeft = 0;       // child: the parent window's outer left
    int outerWidth = 0;      // what the rows ask for (FitWidth caps it)
    int frame = 0;
    int rowHeight = 0;
    int rowCount = 0;
    Rect work;
};

struct MenuPlacement {
    int left = 0, top = 0;  // outer top-left
    int clientHeight = 0;
    bool scrollButtons = false;
    int width = 0;  // outer width, at most the work area's
    friend bool operator==(const MenuPlacement&, const MenuPlacement&) = default;
};

// A child's client area starts level with the parent's row, its left edge on
// the parent list's right edge; the root opens at the pointer. Only the first
// show decides the horizontal position of a child (a flipped child stays on
// the left); the root follows the pointer every time but flips only once.
// Every show then keeps the window inside the work area.
MenuPlacement PlaceMenu(const MenuPlacementRequest& request);

}  // namespace core
