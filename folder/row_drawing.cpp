/*
 * Draws each row of a menu window through its popup-menu item, adding a right arrow for rows that
 * open a sub-menu. A row drawn with no image and no icon state asks the icon lookups for one and
 * is marked Pending. When an icon arrives, IconArrived records the entry's state, copies index,
 * overlay and ghosting into the item, and redraws the row only if an icon was found.
 */
#include "folder/row_drawing.h"

#include "core/arrow_geometry.h"
#include "ui/menu_arrow.h"
#include "ui/menu_frame.h"

namespace folder {

TRowDrawing::TRowDrawing(ui::TPopupMenu& rows, TFolderEntries& entries, const std::unique_ptr<TListBox>& view)
    : rows_(rows), entries_(entries), view_(view) {}

void TRowDrawing::DrawRow(HDC canvas, int index, RECT rect, ui::TOwnerDrawState state,
                          const ui::TMenuMetrics& metrics, const TShellObject* folder) {
    // An index outside the rows draws nothing; the list is made after this object, so a null list
    // also draws nothing.
    if (index < 0 || index >= rows_.Count()) return;
    if (!view_) return;
    ui::TMenuItem& item = rows_.Item(index);
    const ui::TMenuPalette& palette = view_->Appearance.Palette();
    item.DrawItem(canvas, rect, state, metrics, palette, view_->Appearance.Theme(view_->Handle()), ArrowRoom(rect));
    if (entries_.OpensSubMenu(index)) {
        const bool selected = (state & ODS_SELECTED) != 0;
        const auto arrow = core::SubMenuArrowFor(rect.left, rect.top, rect.right, rect.bottom);
        ui::DrawArrow(canvas, core::ArrowDirection::Right, arrow.size, arrow.origin.x, arrow.origin.y,
                      selected ? palette.selectedArrow : palette.arrow);
    }
    // Pending stops a second request on later redraws; if Request refuses, the state stays None
    // and the next draw asks again.
    if (item.ImageIndex < 0 && entries_.Icon(index) == TIconState::None) {
        const TShellObject* entry = entries_.Object(index, folder);
        if (entry && icons_.Request(index, entry->AbsID)) entries_.SetIcon(index, TIconState::Pending);
    }
}

void TRowDrawing::IconArrived(int index, const shell::TItemIcon& icon) {
    if (index < 0 || index >= rows_.Count()) return;
    // A negative index marks NoneFound, so the row never asks again, and nothing is redrawn.
    entries_.SetIcon(index, icon.index < 0 ? TIconState::NoneFound : TIconState::Done);
    ui::TMenuItem& item = rows_.Item(index);
    item.ImageIndex = icon.index;
    item.Overlay = icon.overlay;
    item.Ghosted = icon.ghosted;
    if (icon.index >= 0 && view_) view_->RedrawItem(index);
}

void TRowDrawing::DrawScrollButton(HDC canvas, RECT client, bool up, bool canScroll,
                                   const ui::TMenuPalette& palette) {
    // The paint box erases nothing itself.
    ui::FillSolid(canvas, client, palette.buttonFace);
    const auto arrow = core::ScrollArrowFor(client.right - client.left, client.bottom - client.top);
    const COLORREF color = canScroll ? palette.arrow : palette.dimmedArrow;
    ui::DrawArrow(canvas, up ? core::ArrowDirection::Up : core::ArrowDirection::Down, arrow.size, arrow.origin.x,
                  arrow.origin.y, color);
}

}  // namespace folder
