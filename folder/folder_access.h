#pragma once
// What assistive technology reads of a menu window: the row model its
// accessible object (ui::TMenuAccessible) asks, read from the window's own
// rows, entries and list, and the events the system's popup menus raise,
// each once the object already answers with the new state:
//   - menu popup start and end when the window shows and hides;
//   - focus and selection when the selection moves while the keys or the
//     pointer are in this window, and when the keys come back to it;
//   - name change for a row whose caption comes in while it is selected
//     or on screen, and only once a client has asked for the object.
// The object is made the first time a client asks; until then nothing here
// costs more than an event the system drops when nobody listens.
#include <windows.h>
#include <wrl/client.h>

#include <memory>
#include <string>

#include "folder/caption_fill.h"
#include "folder/folder_entries.h"
#include "folder/list_box.h"
#include "folder/shell_object.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/menu_accessible.h"

namespace folder {

class TFolderAccess final : public ui::TObject, public ui::IMenuRows {
public:
    // The window's parts, lent for its lifetime: view and folder are read
    // when asked (the list is made after this, the folder set later).
    TFolderAccess(ui::TForm& window, ui::TPopupMenu& rows, TFolderEntries& entries,
                  const std::unique_ptr<TListBox>& view, TShellObject* const& folder) noexcept;
    ~TFolderAccess() override;
    TFolderAccess(const TFolderAccess&) = delete;
    TFolderAccess& operator=(const TFolderAccess&) = delete;

    // Follows the list's selection (after whoever followed it before) and
    // the captions as they come in. Once, when the list exists.
    void Watch(TListBox& view, TCaptionFill& captions);
    // A message of the window: answers WM_GETOBJECT for the client object
    // and its own messages (true, with result), and notes show, hide, the
    // keys coming back and the window's end (false: handled as before).
    bool Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    // ui::IMenuRows
    int RowCount() const override { return rows_.Count(); }
    std::wstring RowName(int row) const override;
    int SelectedRow() const override;
    bool RowOpensMenu(int row) const override { return entries_.OpensSubMenu(row); }
    bool RowMenuOpen(int row) const override;
    bool RowEnabled(int row) const override { return rows_.Item(row).Enabled; }
    bool RowRect(int row, RECT& screen) const override;
    int RowAt(POINT screen) const override;
    std::wstring RowAction(int row) const override;
    void SelectRow(int row, bool focus) override;
    void RunRow(int row) override;
    std::wstring MenuName() const override;

    static constexpr UINT kRunRow = WM_APP + 0x125;     // wParam: the row
    static constexpr UINT kKeysBack = WM_APP + 0x126;  // the list has the keys again

private:
    void SelectionChanged(ui::TObject* Sender);
    void CaptionArrived(int row);
    // Focus and selection on the selected row, unless that was the last
    // focus raised (a screen reader drops the second one anyway).
    void RaiseFocus();
    void Raise(DWORD event, int row) const;

    ui::TForm& window_;
    ui::TPopupMenu& rows_;
    TFolderEntries& entries_;
    const std::unique_ptr<TListBox>& view_;
    TShellObject* const& folder_;
    ui::TNotifyEvent next_;  // who followed the selection before
    Microsoft::WRL::ComPtr<ui::TMenuAccessible> object_;
    mutable std::wstring name_;
};

}  // namespace folder
