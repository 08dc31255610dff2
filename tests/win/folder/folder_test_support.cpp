/*
 * Builds the windows, rows and shell objects the folder tests use, and reads back what they draw.
 * The test base form registers itself as the base window. MakeRootForm links a new root to it,
 * MakeChildForm hands ownership to the parent, and AddEntry adds a row and its entry together,
 * keeping the list view's count equal to FileList's. Rows are drawn into a memory bitmap through
 * the reflected WM_DRAWITEM. PumpFor and PumpUntil keep messages dispatched while a test waits.
 */
#include "folder_test_support.h"

#include <stdexcept>

#include "shell/shell_utils.h"
#include "ui/application.h"
#include "ui/menu.h"

namespace folder_test {

TTestBaseForm::TTestBaseForm() : ui::TForm(nullptr) {
    WindowClassName = L"TQuinceTestBase";
    Caption = L"Quince test base";
    BorderStyle = ui::TBorderStyle::None;
    DesignClientWidth = 64;
    DesignClientHeight = 64;
    folder::SetBaseWindow(this);
}

TTestBaseForm::~TTestBaseForm() {
    DestroyHandle();
    // The registration is cleared only if it still points at this form, after the handle is gone.
    if (folder::BaseWindow() == this) folder::SetBaseWindow(nullptr);
}

std::unique_ptr<folder::TShellObject> RootObject(const std::wstring& path) {
    return std::make_unique<folder::TShellObject>(nullptr, shell::PathToPidl(shell::DesktopFolder.Get(), path));
}

std::vector<shell::UniquePidl> Enumerate(IShellFolder* folder) {
    std::vector<shell::UniquePidl> lists;
    Microsoft::WRL::ComPtr<IEnumIDList> items;
    // A null folder, a failed enumeration or S_FALSE all yield an empty list.
    if (folder == nullptr ||
        folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &items) != S_OK ||
        !items)
        return lists;
    LPITEMIDLIST item = nullptr;
    while (items->Next(1, &item, nullptr) == S_OK) lists.emplace_back(item);
    return lists;
}

std::wstring NameIn(IShellFolder* folder, LPCITEMIDLIST relative) {
    return shell::GetDisplayName(folder, relative, SHGDN_INFOLDER | SHGDN_FORPARSING);
}

std::unique_ptr<folder::TShellObject> ChildNamed(const folder::TShellObject& parent, const std::wstring& name) {
    for (auto& list : Enumerate(parent.Current.Get())) {
        // Names are compared case-insensitively by parsing name; the first match wins, and nullptr
        // comes back when none matches.
        if (lstrcmpiW(NameIn(parent.Current.Get(), list.get()).c_str(), name.c_str()) == 0)
            return std::make_unique<folder::TShellObject>(&parent, std::move(list));
    }
    return nullptr;
}

std::unique_ptr<folder::TShellObject> ShowTree(folder::TFolderForm& root) {
    auto ns = RootObject(Tree().root());
    root.Namespace = ns.get();
    root.EnumFlags = kEverything;
    root.FileMask = L"**";
    root.Show();
    SetCursorPos(1200, 900);
    // The caller must keep the returned object alive while root.Namespace points at it.
    PumpFor(30);
    return ns;
}

std::unique_ptr<folder::TFolderForm> MakeRootForm() {
    auto form = std::make_unique<folder::TFolderForm>(&Base());
    form->CreateHandle();
    // The caller clears Base().Root before the form is destroyed.
    Base().Root = form.get();
    return form;
}

folder::TFolderForm* MakeChildForm(folder::TFolderForm& parent) {
    // The parent owns the child; the raw pointer stays valid while the parent lives.
    auto* child = parent.Own(std::make_unique<folder::TFolderForm>(&parent));
    child->CreateHandle();
    return child;
}

void AddEntry(folder::TFolderForm& form, const std::wstring& caption, std::unique_ptr<folder::TShellObject> tag,
              folder::TFolderForm* child) {
    std::vector<std::unique_ptr<ui::TMenuItem>> rows(1);
    rows[0] = std::make_unique<ui::TMenuItem>();
    rows[0]->Caption = caption;
    // A row with neither a shell object nor a child is disabled, as the empty folder's placeholder
    // is.
    rows[0]->Enabled = tag != nullptr || child != nullptr;
    std::vector<folder::TFolderEntry> entries(1);
    entries[0].object = std::move(tag);
    entries[0].opensSubMenu = child != nullptr;
    form.Entries().Add(std::move(rows), std::move(entries));
    form.FileView->SetCount(form.FileList.Count());
    // The child is linked to the row just added, the last index.
    if (child) form.SetChildForm(form.FileList.Count() - 1, *child);
}

TRowBitmap::TRowBitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    // The previous object is kept so the destructor can select it back before deleting the bitmap.
    old_ = SelectObject(dc_, bitmap_);
}

TRowBitmap::~TRowBitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void DrawListRow(folder::TFolderForm& form, int index, bool selected, HDC canvas, const RECT& rect) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = selected ? ODS_SELECTED : 0;
    dis.hwndItem = form.FileView->Handle();
    dis.hDC = canvas;
    dis.rcItem = rect;
    // Sent straight to the list view as the reflected message, so the row goes through the list's
    // own drawing path.
    SendMessageW(form.FileView->Handle(), ui::kReflectBase + WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
}

std::pair<COLORREF, COLORREF> ScrollButtonPixels(ui::TPaintBox& box, bool up) {
    RedrawWindow(box.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT r = box.ClientRect();
    // For a 200 by 20 button: s = 5, x = 100 - 2 + 5 = 103, and y = 7 + 4 = 11 for up or 7 + 1 = 8
    // for down; the second pixel, at (1, 1), is the background.
    const int s = (r.bottom - r.top) / 4;
    const int x = (r.right - r.left) / 2 - s / 2 + s;
    const int y = (r.bottom - r.top - s) / 2 + (up ? s - 1 : 1);
    HDC dc = GetDC(box.Handle());
    const std::pair<COLORREF, COLORREF> pixels{GetPixel(dc, x, y), GetPixel(dc, 1, 1)};
    ReleaseDC(box.Handle(), dc);
    return pixels;
}

void PumpFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        MSG msg;
        // The queue is drained before the time check, so even 0 ms dispatches what is waiting.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        // At the deadline, done is checked once more, so a condition met right then still counts.
        if (GetTickCount64() >= end) return done();
        PumpFor(10);
    }
    return true;
}

}  // namespace folder_test
