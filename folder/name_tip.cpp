#include "folder/name_tip.h"

#include "folder/row_drawing.h"
#include "ui/handles.h"

namespace folder {

TNameTip::TNameTip(ui::TForm& window, ui::TPopupMenu& rows, const std::unique_ptr<TListBox>& view,
                   std::function<const ui::TMenuMetrics&()> metrics, std::function<void(int)> ensure)
    : window_(window), rows_(rows), view_(view), metrics_(std::move(metrics)), ensure_(std::move(ensure)) {}

void TNameTip::PointerMoved(POINT point) {
    if (!view_) return;
    const int row = view_->ItemAtPos(point);
    if (row == row_) return;  // still on the row waited on or shown
    Hide();
    row_ = row;
    if (row < 0) return;
    // The system's hover time, as a list view waits before its tip for a
    // label cut short (the menu show delay is for opening sub-menus).
    UINT hover = HOVER_DEFAULT;
    if (!SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hover, 0) || hover == 0) hover = 400;
    SetTimer(window_.Handle(), kTimer, hover, nullptr);
}

void TNameTip::Tick() {
    const bool onRow = row_ >= 0 && window_.Visible() && RowUnderPointer() == row_;
    if (shown_) {
        if (!onRow) Hide();
        return;
    }
    KillTimer(window_.Handle(), kTimer);
    if (onRow && ShowFor(row_)) {
        shown_ = true;
        SetTimer(window_.Handle(), kTimer, kWatchMs, nullptr);
    }
}

void TNameTip::Hide() noexcept {
    KillTimer(window_.Handle(), kTimer);
    if (shown_ && tip_) tip_->Hide();
    shown_ = false;
    row_ = -1;
}

void TNameTip::Destroy() noexcept {
    Hide();
    tip_.reset();
}

int TNameTip::RowUnderPointer() const {
    POINT pt{};
    if (!view_ || !GetCursorPos(&pt)) return -1;
    // Over another window (a child menu lying over this list, a message
    // box) the pointer is not on this list's row. The tip itself lets the
    // pointer through to the list.
    const HWND over = WindowFromPoint(pt);
    if (over != view_->Handle() && (!tip_ || over != tip_->Handle())) return -1;
    ScreenToClient(view_->Handle(), &pt);
    return view_->ItemAtPos(pt);
}

bool TNameTip::ShowFor(int row) {
    if (row < 0 || row >= rows_.Count()) return false;
    ensure_(row);
    const ui::TMenuItem& item = rows_.Item(row);
    const ui::TMenuMetrics& metrics = metrics_();
    const RECT rect = view_->ItemRect(row);
    {
        ui::WindowDC dc(view_->Handle());
        if (!item.CaptionShortened(dc.get(), rect, metrics, TRowDrawing::ArrowRoom(rect))) return false;
    }
    // Over the caption, where its first letter is drawn.
    RECT caption = ui::TMenuItem::CaptionRoom(rect, metrics, 0);
    MapWindowPoints(view_->Handle(), nullptr, reinterpret_cast<POINT*>(&caption), 2);
    if (!tip_) tip_ = std::make_unique<ui::TToolTip>(window_.Handle());
    tip_->Show(ui::TMenuMetrics::ShownText(item.Caption), metrics.Font(), caption);
    return true;
}

}  // namespace folder
