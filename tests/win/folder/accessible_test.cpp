// A menu window as a screen reader reads it: the object its WM_GETOBJECT
// hands out, asked as a client asks, on real windows.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>

#include "folder_test_support.h"

using folder::TFolderForm;
using Microsoft::WRL::ComPtr;
using namespace folder_test;

namespace {

// Child ids are VT_I4 variants: CHILDID_SELF (0) is the window's own object and rows run from 1,
// so row i is Id(i + 1) throughout these tests.
VARIANT Id(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// What a client gets from the window (or its list), as oleacc asks for it.
ComPtr<IAccessible> ObjectOf(HWND wnd) {
    // A positive answer is a reference that ObjectFromLresult turns into an interface; zero leaves
    // acc empty, which the callers' ASSERT_TRUE catches.
    const LRESULT answer = SendMessageW(wnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    ComPtr<IAccessible> acc;
    if (answer > 0) ObjectFromLresult(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(acc.GetAddressOf()));
    return acc;
}

std::wstring Name(IAccessible* acc, LONG id) {
    BSTR name = nullptr;
    // The "<failed>" text makes a failing call show up in the EXPECT_EQ message instead of
    // aborting, and a null BSTR (no name) reads as an empty string.
    if (FAILED(acc->get_accName(Id(id), &name))) return L"<failed>";
    std::wstring text(name ? name : L"");
    SysFreeString(name);
    return text;
}

// Calls any IAccessible getter that takes a child variant, through the member pointer; -1 comes
// back when the call fails or the answer is not VT_I4.
LONG I4(IAccessible* acc, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), LONG id) {
    VARIANT v;
    VariantInit(&v);
    return SUCCEEDED((acc->*get)(Id(id), &v)) && v.vt == VT_I4 ? v.lVal : -1;
}
LONG Role(IAccessible* acc, LONG id) { return I4(acc, &IAccessible::get_accRole, id); }
LONG State(IAccessible* acc, LONG id) { return I4(acc, &IAccessible::get_accState, id); }

LONG Navigate(IAccessible* acc, LONG from, long direction) {
    VARIANT to;
    VariantInit(&to);
    // Only S_OK counts: S_FALSE (nothing in that direction, as above row 1 or after the last row)
    // yields -1.
    return acc->accNavigate(direction, Id(from), &to) == S_OK && to.vt == VT_I4 ? to.lVal : -1;
}

// Rows are found by caption rather than by an assumed order; a missing caption is a nonfatal
// failure returning -1, whose child id -1 + 1 is 0, the window itself.
int RowNamed(const TFolderForm& form, const std::wstring& caption) {
    for (int i = 0; i < form.FileList.Count(); ++i)
        if (form.FileList.Item(i).Caption == caption) return i;
    ADD_FAILURE() << "no row " << testing::PrintToString(caption);
    return -1;
}

// The root menu on the shared tree: a (b.txt, c.txt, sub), empty, top.txt.
class Accessible : public ::testing::Test {
protected:
    // The tree is shown before the object is asked for, so the rows counted and named below exist.
    void SetUp() override {
        root_ = MakeRootForm();
        ns_ = ShowTree(*root_);
        acc_ = ObjectOf(root_->Handle());
        ASSERT_TRUE(acc_);
        a_ = RowNamed(*root_, L"a");
        top_ = RowNamed(*root_, L"top.txt");
    }
    // The client's reference goes first, then the form, then Base().Root is cleared; any error
    // reported during the test fails it, and the list is emptied for the next one.
    void TearDown() override {
        acc_.Reset();
        root_.reset();
        Base().Root = nullptr;
        EXPECT_TRUE(ReportedErrors().empty()) << testing::PrintToString(ReportedErrors());
        ReportedErrors().clear();
    }
    std::unique_ptr<folder::TShellObject> ns_;
    std::unique_ptr<TFolderForm> root_;
    ComPtr<IAccessible> acc_;
    int a_ = -1, top_ = -1;
};

}  // namespace

TEST_F(Accessible, TheWindowIsAPopupMenuOfItsRowsAndTheListAnswersAlike) {
    EXPECT_EQ(Role(acc_.Get(), CHILDID_SELF), ROLE_SYSTEM_MENUPOPUP);
    long count = 0;
    ASSERT_EQ(acc_->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, root_->FileList.Count());
    for (int row = 0; row < count; ++row) {
        // Row indexes are 0-based and child ids 1-based, hence row + 1.
        EXPECT_EQ(Role(acc_.Get(), row + 1), ROLE_SYSTEM_MENUITEM);
        EXPECT_EQ(Name(acc_.Get(), row + 1), root_->FileList.Item(row).Caption);
    }
    // The events carry the list: it must hand out the same menu.
    ComPtr<IAccessible> fromList = ObjectOf(root_->FileView->Handle());
    ASSERT_TRUE(fromList);
    EXPECT_EQ(Role(fromList.Get(), CHILDID_SELF), ROLE_SYSTEM_MENUPOPUP);
    EXPECT_EQ(Name(fromList.Get(), top_ + 1), L"top.txt");
    // Out of range: neither row 0 nor one past the last.
    BSTR name = nullptr;
    EXPECT_EQ(acc_->get_accName(Id(count + 1), &name), E_INVALIDARG);
    EXPECT_EQ(acc_->get_accName(Id(-7), &name), E_INVALIDARG);
    VARIANT role;
    EXPECT_EQ(acc_->get_accRole(Id(count + 1), &role), E_INVALIDARG);
}

TEST_F(Accessible, StatesFollowSelectionSubMenusAndThePlaceholder) {
    const LONG a = a_ + 1, top = top_ + 1;
    // A closed folder row such as "a" reports both HASPOPUP and COLLAPSED; the file row top.txt
    // reports neither popup nor, before any selection, focus or selection.
    EXPECT_EQ(State(acc_.Get(), a) & (STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_COLLAPSED),
              STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_COLLAPSED);
    EXPECT_EQ(State(acc_.Get(), top) & STATE_SYSTEM_HASPOPUP, 0);
    EXPECT_EQ(State(acc_.Get(), top) & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED), 0);

    // Selecting in the view is enough for the row to report FOCUSED and SELECTED, and
    // get_accSelection returns its child id, top_ + 1.
    root_->FileView->SetItemIndex(top_);
    EXPECT_EQ(State(acc_.Get(), top) & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED),
              STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED);
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(acc_->get_accSelection(&v), S_OK);
    EXPECT_EQ(v.lVal, top);

    root_->FileView->SetItemIndex(a_);
    // Once the submenu of the selected folder is open and messages have been pumped, the row's
    // state turns from COLLAPSED to EXPANDED.
    TFolderForm* child = root_->OpenSubMenu();
    ASSERT_TRUE(child);
    PumpFor(30);
    EXPECT_EQ(State(acc_.Get(), a) & (STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED), STATE_SYSTEM_EXPANDED);
    // The empty folder's window has one row, the placeholder: unavailable, no action.
    root_->CloseSubMenus();
    root_->FileView->SetItemIndex(RowNamed(*root_, L"empty"));
    TFolderForm* empty = root_->OpenSubMenu();
    ASSERT_TRUE(empty);
    ComPtr<IAccessible> placeholder = ObjectOf(empty->Handle());
    ASSERT_TRUE(placeholder);
    // The placeholder is child 1 of the empty folder's window; it is unavailable and has no
    // default action, and the window's own name is the folder's caption.
    EXPECT_NE(State(placeholder.Get(), 1) & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_EQ(placeholder->accDoDefaultAction(Id(1)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Name(placeholder.Get(), CHILDID_SELF), L"empty");
}

TEST_F(Accessible, NavigationSelectionAndPlaceAreThoseOfTheRows) {
    long count = 0;
    acc_->get_accChildCount(&count);
    // With count rows, the first child is 1 and the last is count; DOWN and UP step by one.
    EXPECT_EQ(Navigate(acc_.Get(), CHILDID_SELF, NAVDIR_FIRSTCHILD), 1);
    EXPECT_EQ(Navigate(acc_.Get(), CHILDID_SELF, NAVDIR_LASTCHILD), count);
    EXPECT_EQ(Navigate(acc_.Get(), 1, NAVDIR_DOWN), 2);
    EXPECT_EQ(Navigate(acc_.Get(), 2, NAVDIR_UP), 1);
    EXPECT_EQ(Navigate(acc_.Get(), 1, NAVDIR_UP), -1);
    EXPECT_EQ(Navigate(acc_.Get(), count, NAVDIR_NEXT), -1);

    // Selecting through the object moves the list's selection.
    ASSERT_EQ(acc_->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Id(top_ + 1)), S_OK);
    EXPECT_EQ(root_->FileView->ItemIndex(), top_);
    // SELFLAG_ADDSELECTION is refused with E_INVALIDARG.
    EXPECT_EQ(acc_->accSelect(SELFLAG_ADDSELECTION, Id(1)), E_INVALIDARG);

    // accLocation is the row on the screen; a hit there names the row.
    RECT row = root_->FileView->ItemRect(top_);
    // ItemRect is in the list's client coordinates; mapping both corners to the screen (null
    // target) gives the space accLocation and accHitTest use.
    MapWindowPoints(root_->FileView->Handle(), nullptr, reinterpret_cast<POINT*>(&row), 2);
    long x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(acc_->accLocation(&x, &y, &w, &h, Id(top_ + 1)), S_OK);
    EXPECT_EQ(x, row.left);
    EXPECT_EQ(y, row.top);
    EXPECT_EQ(w, row.right - row.left);
    EXPECT_EQ(h, row.bottom - row.top);
    VARIANT hit;
    VariantInit(&hit);
    // Hitting the centre of the reported rectangle must name the same row.
    ASSERT_EQ(acc_->accHitTest(x + w / 2, y + h / 2, &hit), S_OK);
    EXPECT_EQ(hit.lVal, top_ + 1);
}

TEST(AccessibleRows, RowsScrolledOutOfViewAreOffscreen) {
    auto root = MakeRootForm();
    for (int i = 0; i < 30; ++i) AddEntry(*root, L"row " + std::to_wstring(i), nullptr);
    root->Show();
    const RECT first = root->FileView->ItemRect(0);
    // The client area becomes five times the first row's height, so row 1 stays in view and row 30
    // falls below it: OFFSCREEN set and accLocation answering S_FALSE.
    root->SetClientSize(root->ClientSize().cx, 5 * (first.bottom - first.top));
    PumpFor(30);
    ComPtr<IAccessible> acc = ObjectOf(root->Handle());
    ASSERT_TRUE(acc);
    EXPECT_EQ(State(acc.Get(), 1) & STATE_SYSTEM_OFFSCREEN, 0);
    EXPECT_NE(State(acc.Get(), 30) & STATE_SYSTEM_OFFSCREEN, 0);
    long x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(acc->accLocation(&x, &y, &w, &h, Id(30)), S_FALSE);
    // The held object goes before the form, and Base().Root is cleared after it, as in the
    // fixture's TearDown.
    acc.Reset();
    root.reset();
    Base().Root = nullptr;
}

TEST(AccessibleRows, AHeldObjectOfAGoneWindowAnswersDisconnected) {
    auto root = MakeRootForm();
    for (int i = 0; i < 3; ++i) AddEntry(*root, L"row " + std::to_wstring(i), nullptr);
    root->Show();
    ComPtr<IAccessible> held = ObjectOf(root->Handle());
    ASSERT_TRUE(held);
    long count = 0;
    ASSERT_EQ(held->get_accChildCount(&count), S_OK);
    // The ComPtr keeps the object alive after its window is destroyed, yet every call on it,
    // including get_accParent, must answer RPC_E_DISCONNECTED.
    root.reset();  // the window and its rows are gone
    Base().Root = nullptr;
    EXPECT_EQ(held->get_accChildCount(&count), RPC_E_DISCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(held->get_accName(Id(1), &name), RPC_E_DISCONNECTED);
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(held->get_accState(Id(1), &v), RPC_E_DISCONNECTED);
    EXPECT_EQ(held->accDoDefaultAction(Id(1)), RPC_E_DISCONNECTED);
    IDispatch* parent = nullptr;
    EXPECT_EQ(held->get_accParent(&parent), RPC_E_DISCONNECTED);
}
