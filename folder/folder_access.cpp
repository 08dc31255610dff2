#include "folder/folder_access.h"

#include <shobjidl.h>

#include "core/messages.h"
#include "folder/folder_form.h"

namespace folder {

namespace {

// The last focus event raised, over every menu window (UI thread only).
struct TLastFocus {
    HWND list = nullptr;
    int row = -1;
};
TLastFocus g_lastFocus;

bool IsObjectId(LPARAM lp, LONG id) noexcept {
    // The id comes as a DWORD; on 64-bit Windows it is not sign-extended.
    return static_cast<DWORD>(lp) == static_cast<DWORD>(id);
}

}  // namespace

TFolderAccess::TFolderAccess(ui::TForm& window, ui::TPopupMenu& rows, TFolderEntries& entries,
                             const std::unique_ptr<TListBox>& view, TShellObject* const& folder) noexcept
    : window_(window), rows_(rows), entries_(entries), view_(view), folder_(folder) {}

TFolderAccess::~TFolderAccess() {
    if (object_) object_->Disconnect();
}

void TFolderAccess::Watch(TListBox& view, TCaptionFill& captions) {
    next_ = view.OnSelectionChange;
    view.OnSelectionChange = ui::TNotifyEvent(this, &TFolderAccess::SelectionChanged);
    captions.OnCaption = [this](int row) { CaptionArrived(row); };
}

bool TFolderAccess::Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_GETOBJECT:
            if (!IsObjectId(lp, OBJID_CLIENT) || !view_) return false;
            if (!object_) object_.Attach(new ui::TMenuAccessible(window_.Handle(), *this));
            result = LresultFromObject(__uuidof(IAccessible), wp, static_cast<IAccessible*>(object_.Get()));
            return true;
        case WM_WINDOWPOSCHANGED: {
            // Sent once the window is shown or hidden: the object already
            // answers for what the client will see.
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
            if (pos->flags & SWP_SHOWWINDOW)
                NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, window_.Handle(), OBJID_CLIENT, CHILDID_SELF);
            if (pos->flags & SWP_HIDEWINDOW)
                NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, window_.Handle(), OBJID_CLIENT, CHILDID_SELF);
            return false;
        }
        case WM_COMMAND:
            // The keys came back to this window (a child closed): told once
            // the child has hidden, after its popup end, as the system's
            // menus do.
            if (HIWORD(wp) == LBN_SETFOCUS && view_ && reinterpret_cast<HWND>(lp) == view_->Handle())
                PostMessageW(window_.Handle(), kKeysBack, 0, 0);
            return false;
        case kKeysBack:
            if (view_ && GetFocus() == view_->Handle()) RaiseFocus();
            result = 0;
            return true;
        case kRunRow: {
            // Exactly what Enter does, on the row asked for.
            const int row = static_cast<int>(wp);
            if (view_ && window_.Visible() && row >= 0 && row < RowCount()) {
                if (view_->ItemIndex() != row) view_->SetItemIndex(row);
                SendMessageW(view_->Handle(), WM_KEYDOWN, VK_RETURN, 0);
            }
            result = 0;
            return true;
        }
        case WM_DESTROY:
            if (object_) object_->Disconnect();
            object_.Reset();
            if (view_ && g_lastFocus.list == view_->Handle()) g_lastFocus = TLastFocus{};
            return false;
        default:
            return false;
    }
}

void TFolderAccess::SelectionChanged(ui::TObject* Sender) {
    if (next_) next_(Sender);
    if (!view_ || view_->ItemIndex() < 0) return;
    // Only where the user is: the keys, or the pointer. A parent whose row
    // is selected again because the pointer entered its child says nothing.
    const HWND list = view_->Handle();
    POINT pointer{};
    const bool pointed = GetCursorPos(&pointer) && WindowFromPoint(pointer) == list;
    if (GetFocus() == list || pointed) RaiseFocus();
}

void TFolderAccess::CaptionArrived(int row) {
    // Nobody has read a name yet: nothing can be stale.
    if (!object_ || !view_ || !window_.Visible()) return;
    RECT r{};
    if (row == SelectedRow() || RowRect(row, r)) Raise(EVENT_OBJECT_NAMECHANGE, row);
}

void TFolderAccess::RaiseFocus() {
    const int row = SelectedRow();
    if (row < 0) return;
    const HWND list = view_->Handle();
    if (g_lastFocus.list == list && g_lastFocus.row == row) return;
    g_lastFocus = TLastFocus{list, row};
    Raise(EVENT_OBJECT_FOCUS, row);
    Raise(EVENT_OBJECT_SELECTION, row);
}

void TFolderAccess::Raise(DWORD event, int row) const {
    // On the list, the window with the keys; it answers with this window's
    // object (folder::TListBox hands WM_GETOBJECT up).
    NotifyWinEvent(event, view_->Handle(), OBJID_CLIENT, ui::TMenuAccessible::ChildId(row));
}

std::wstring TFolderAccess::RowName(int row) const {
    // The caption doubles "&" so that it shows as itself; the name is the
    // text as shown. A caption still to come is empty, as the row shows it.
    const std::wstring& caption = rows_.Item(row).Caption;
    if (caption.find(L'&') == std::wstring::npos) return caption;
    std::wstring name;
    for (size_t i = 0; i < caption.size(); ++i) {
        name += caption[i];
        if (caption[i] == L'&' && i + 1 < caption.size() && caption[i + 1] == L'&') ++i;
    }
    return name;
}

int TFolderAccess::SelectedRow() const { return view_ ? view_->ItemIndex() : -1; }

bool TFolderAccess::RowMenuOpen(int row) const {
    const TFolderForm* child = entries_.Child(row);
    return child && child->Visible();
}

bool TFolderAccess::RowRect(int row, RECT& screen) const {
    if (!view_ || !IsWindowVisible(view_->Handle())) return false;
    const RECT r = view_->ItemRect(row);
    const RECT client = view_->ClientRect();
    RECT shown{};
    if (!IntersectRect(&shown, &r, &client)) return false;
    screen = r;
    MapWindowPoints(view_->Handle(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
    return true;
}

int TFolderAccess::RowAt(POINT screen) const {
    if (!view_ || !IsWindowVisible(view_->Handle())) return -1;
    ScreenToClient(view_->Handle(), &screen);
    return view_->ItemAtPos(screen);
}

std::wstring TFolderAccess::RowAction(int row) const {
    // Enter clicks the row: nothing for the placeholder, "open" otherwise.
    return rows_.Item(row).Enabled ? core::messages::kOpenAction : std::wstring();
}

void TFolderAccess::SelectRow(int row, bool focus) {
    if (!view_) return;
    if (focus) view_->SetFocus();
    if (view_->ItemIndex() != row) {
        view_->SetItemIndex(row);
    } else if (focus) {
        RaiseFocus();
    }
}

void TFolderAccess::RunRow(int row) {
    // Later, from the queue: the command may end the run, and the client's
    // call must have its answer before the windows go.
    PostMessageW(window_.Handle(), kRunRow, static_cast<WPARAM>(row), 0);
}

std::wstring TFolderAccess::MenuName() const {
    if (!name_.empty()) return name_;
    name_ = core::messages::kMenuName;
    if (folder_ && folder_->Item) {
        PWSTR text = nullptr;
        if (SUCCEEDED(folder_->Item->GetDisplayName(SIGDN_PARENTRELATIVE, &text)) && text) {
            if (*text) name_ = text;
            CoTaskMemFree(text);
        }
    }
    return name_;
}

}  // namespace folder
