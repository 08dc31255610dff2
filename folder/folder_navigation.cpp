// Pointer and keyboard navigation through a menu window and its children:
// the row under the pointer is selected, resting on it opens its child, keys
// walk rows and windows, and the scroll buttons repeat while held.
#include "folder/base_window.h"
#include "folder/folder_form.h"
#include "folder/keyboard_commands.h"
#include "ui/application.h"

namespace folder {

namespace {

constexpr DWORD kScrollRepeatMs = 125;

// The press on button goes on: the left button is down and the button
// still has the mouse captured. A release over a window of another thread
// (the taskbar) reaches this thread only through the capture; a capture
// lost to the system (another window activated, a menu loop) ends the
// press too, and its release may never come.
bool StillPressed(const ui::TPaintBox& button) {
    return GetKeyState(VK_LBUTTON) < 0 && button.Captured() && !ui::Application().Terminated();
}

// Waits up to ms while the press on button goes on. A plain Sleep would see
// the release only afterwards; here a button message, or a sent one such as
// WM_CAPTURECHANGED, ends the wait early and is handled at once. False once
// the press is seen over.
bool WaitWhilePressed(const ui::TPaintBox& button, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return true;
        const DWORD left = static_cast<DWORD>(end - now);
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_MOUSEBUTTON | QS_SENDMESSAGE) == WAIT_TIMEOUT)
            return true;
        ui::Application().ProcessMessages();
        if (!StillPressed(button)) return false;
    }
}

}  // namespace

void TFolderForm::FileViewMouseMove(ui::TObject*, UINT, int X, int Y) {
    // Also a repeated move: the list may have scrolled under the pointer.
    FNameTip.PointerMoved(POINT{X, Y});
    // Windows repeats a move at the same place (a window shown or scrolled
    // under a resting pointer): it must neither reselect nor restart the delay.
    if (X == FLastCursorPos.x && Y == FLastCursorPos.y) return;
    const int row = FileView->ItemAtPos(POINT{X, Y});
    if (row != FileView->ItemIndex()) FileView->SetItemIndex(row);
    FLastCursorPos = POINT{X, Y};
    TrackHover(TME_HOVER);
}

void TFolderForm::FileViewKeyDown(ui::TObject*, WORD& Key, UINT) {
    FNameTip.Hide();
    const int index = FileView->ItemIndex();
    switch (Key) {
        case VK_RETURN:
            // Click checks the enabled flag: the placeholder does nothing.
            if (index >= 0 && index < FileList.Count()) {
                FEntries.Object(index, Namespace);
                FileList.Item(index).Click();
            }
            break;
        case VK_ESCAPE:
            // A child closes alone; Escape in the root dismisses the whole
            // menu, as a native popup menu's top level does. Hiding only the
            // root would leave the invisible base window holding the keys
            // and eating the next click.
            if (FChain.IsChild() || !CloseBaseWindow()) Close();
            break;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
            Key = 0;
            break;
        case VK_LEFT:
            if (FChain.IsChild()) Close();
            Key = 0;
            break;
        case VK_RIGHT:
            if (index >= 0) {
                if (TFolderForm* child = OpenSubMenu()) {
                    // Also into a child open already (resting on its row
                    // opened it): the keys go there, on its first row, and
                    // what it had open below it closes with its row.
                    child->CloseSubMenus();
                    child->FileView->SetItemIndex(0);
                    child->SetFocus();
                } else if (index == FPending.row) {
                    FPending.selectFirst = true;  // once it shows
                }
            }
            Key = 0;
            break;
        default:
            if (TRowKeys(FCommands, *FileView).KeyDown(Key)) Key = 0;
            break;
    }
}

void TFolderForm::UDButtonMouseEnter(ui::TObject*) {
    FNameTip.Hide();
    FileView->SetItemIndex(-1);
}

void TFolderForm::UDButtonMouseDown(ui::TObject* Sender, ui::TMouseButton, UINT, int, int) {
    const bool up = Sender == UpButton.get();
    ui::TPaintBox& button = up ? *UpButton : *DownButton;
    // The press acts on this window, which the click has activated: the
    // windows open below it close, so that it is the deepest one and the
    // keys it now takes (Left, Escape) mean it. Its child's row was
    // unselected when the pointer entered the button, and scrolling would
    // move that row away from under the child anyway.
    CloseSubMenus();
    FileView->SetFocus();
    // The button pressed is not what counts: the loop runs only while the
    // left one is down (and captured by the box), so a right press alone
    // scrolls nothing.
    while (FileView->CanScroll(up) && StillPressed(button)) {
        SendMessageW(FileView->Handle(), WM_VSCROLL, up ? SB_LINEUP : SB_LINEDOWN, 0);
        const bool held = WaitWhilePressed(button, kScrollRepeatMs);
        ui::Application().ProcessMessages();
        UpButton->Invalidate();
        DownButton->Invalidate();
        // Messages handled in here may have ended the run or closed the window.
        if (!held || ui::Application().Terminated() || !Visible()) break;
    }
}

}  // namespace folder
