#pragma once
// The full name of a row drawn shortened: once the pointer has rested on
// the row for the system's hover time, a tooltip shows the name over the
// row's caption; it goes when the pointer leaves the row or its window, a
// key is pressed, or the window hides. Whether a row is shortened is
// measured then, for that row alone; nothing is kept per row.
#include <windows.h>

#include <functional>
#include <memory>

#include "folder/list_box.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/menu_metrics.h"
#include "ui/tool_tip.h"

namespace folder {

class TNameTip {
public:
    // The window's timer that waits for the hover and then watches the
    // pointer while the tip shows.
    static constexpr UINT_PTR kTimer = 0x514E;  // "QN"
    // While shown, how often the tip checks that the pointer is still on
    // its row (the list hears nothing once the pointer has left it).
    static constexpr UINT kWatchMs = 100;

    // window: the menu window (it gets the timer and owns the tip); rows,
    // view: its rows and list; metrics: the rows' metrics now; ensure(row):
    // the row's caption is there.
    TNameTip(ui::TForm& window, ui::TPopupMenu& rows, const std::unique_ptr<TListBox>& view,
             std::function<const ui::TMenuMetrics&()> metrics, std::function<void(int)> ensure);
    TNameTip(const TNameTip&) = delete;
    TNameTip& operator=(const TNameTip&) = delete;

    // The pointer moved to point (list client coordinates): on another row
    // than the tip's, the tip goes and the wait starts again.
    void PointerMoved(POINT point);
    // The window's kTimer went off.
    void Tick();
    // Hides the tip and stops waiting.
    void Hide() noexcept;
    // Destroys the tip's window (before its window's own goes).
    void Destroy() noexcept;
    // The row whose tip shows, or -1.
    int Shown() const noexcept { return shown_ ? row_ : -1; }
    HWND TipWindow() const noexcept { return tip_ ? tip_->Handle() : nullptr; }

private:
    // The row the pointer is on now, -1 when it is not over the list.
    int RowUnderPointer() const;
    // Shows row's full name if the row is drawn shortened; false if not.
    bool ShowFor(int row);

    ui::TForm& window_;
    ui::TPopupMenu& rows_;
    const std::unique_ptr<TListBox>& view_;
    std::function<const ui::TMenuMetrics&()> metrics_;
    std::function<void(int)> ensure_;
    std::unique_ptr<ui::TToolTip> tip_;  // made the first time a tip shows
    int row_ = -1;                       // the row waited on or shown
    bool shown_ = false;
};

}  // namespace folder
