#pragma once
// A child window whose folder was still being listed when its row asked for
// it: when the listing comes, whether it may show then. Something modal on
// this thread (a shell context menu, the rename dialog, a drag) owns the
// input meanwhile: a child shown and activated over it would take the
// activation away and close a context menu, whose dismissal then ends the
// run. So would a child of a row the user has left.

namespace folder {

struct TPendingChildMoment {
    int pendingRow = -1;         // the row the child opens from
    int selectedRow = -1;        // the parent's selected row now (pointer or keys)
    bool parentVisible = false;  // the window that opens it is still up
    bool modalUp = false;        // TModalScope::Active()
};

constexpr bool PendingChildMayShow(const TPendingChildMoment& m) noexcept {
    return m.pendingRow >= 0 && m.parentVisible && !m.modalUp && m.selectedRow == m.pendingRow;
}

// Marks, for its lifetime, that something modal runs on the UI thread.
// Nests; UI thread only.
class TModalScope {
public:
    TModalScope() noexcept { ++depth_; }
    ~TModalScope() { --depth_; }
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;
    static bool Active() noexcept { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

}  // namespace folder
