// The owner-drawn list box: rows with objects, reflected measure and draw
// requests, and the form's first say on wheel turns.
#include <memory>

#include <gtest/gtest.h>

#include "ui/list_box.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

// The same ID names the list when it is created and in the hand-built measure and draw requests,
// so the form can route those requests to the list.
constexpr int kListId = 100;

// An empty object, used only to compare the pointers that rows keep.
struct Row : ui::TObject {};

// The handler target for the tests. It records each draw call and reads the list's canvas during
// the call, so the tests can check that the canvas is set only while a row is drawn.
struct ListScript : ui::TObject {
    struct Drawn {
        int index;
        RECT rect;
        UINT state;
        HDC canvas;
    };
    ui::TListBox* list = nullptr;
    std::vector<Drawn> drawn;
    bool throwOnDraw = false;
    // The call is recorded before the throw, so a failing draw still counts: after one failure and
    // one success, two draws are logged.
    void DrawItem(ui::TObject*, int index, RECT rect, ui::TOwnerDrawState state) {
        drawn.push_back({index, rect, state, list->Canvas()});
        if (throwOnDraw) throw core::Error(L"行を描けません");
    }
    // Heights depend on the index, so each row is told apart: row 0 is 18 and row 5 is 23.
    void MeasureItem(ui::TObject*, int index, int& height) { height = 18 + index; }
};

// A borderless form with a 200 by 120 client, filled by the list through client alignment. That is
// why a drawn row reaches right 200.
class ListBoxTest : public testing::Test {
protected:
    void SetUp() override {
        // Reports are kept across tests, so they are emptied first; otherwise the error test would
        // see reports from earlier tests.
        Reports().clear();
        form.BorderStyle = ui::TBorderStyle::None;
        form.DesignLeft = 100;
        form.DesignTop = 100;
        form.DesignClientWidth = 200;
        form.DesignClientHeight = 120;
        // The list is built inside the form's handle creation, so only after CreateHandle does the
        // pointer exist that the script and the handlers need.
        form.components = [this](TestForm& f) {
            list = std::make_unique<ui::TListBox>(f, kListId);
            list->SetAlign(ui::TAlign::Client);
        };
        form.CreateHandle();
        script.list = list.get();
        // No measure handler is set here, so the measure test first sees the list's nominal row
        // height.
        list->OnDrawItem = {&script, &ListScript::DrawItem};
        rec.Bind(form);
    }
    // Builds a draw request like the one the system sends to the list's parent: the whole row, a
    // 200 by 16 rectangle, on the given DC.
    DRAWITEMSTRUCT DrawRequest(int index, UINT state, HDC dc) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = kListId;
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = list->Handle();
        dis.hDC = dc;
        dis.rcItem = RECT{0, 0, 200, 16};
        return dis;
    }

    // Handlers outlive the form and the form outlives its list.
    std::vector<std::string> log;
    // The recorder writes into log, so log must be declared, and built, before it.
    Recorder rec{"f", log};
    ListScript script;
    TestForm form;
    std::unique_ptr<ui::TListBox> list;
};

TEST_F(ListBoxTest, RowsKeepTextsAndObjects) {
    Row a, b;
    EXPECT_EQ(list->AddItem(L"ドキュメント", &a), 0);
    EXPECT_EQ(list->AddItem(L"b&c.txt", &b), 1);
    EXPECT_EQ(list->AddItem(L"(なし)", nullptr), 2);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Items(0), L"ドキュメント");
    EXPECT_EQ(list->Items(1), L"b&c.txt");
    EXPECT_EQ(list->Objects(0), &a);
    EXPECT_EQ(list->Objects(1), &b);
    EXPECT_EQ(list->Objects(2), nullptr);
    // Past the last row, Objects gives null and Items an empty string instead of failing.
    EXPECT_EQ(list->Objects(3), nullptr);
    EXPECT_EQ(list->Items(3), L"");
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ListBoxTest, MeasureRequestsReachHandlerAndSetRowHeights) {
    for (int i = 0; i < 3; ++i) list->AddItem(L"row", nullptr);
    RECT r0 = list->ItemRect(0);
    EXPECT_EQ(r0.bottom - r0.top, list->ItemHeight());  // no handler: the nominal height

    list->OnMeasureItem = {&script, &ListScript::MeasureItem};
    // The rows are re-added so the new handler is asked for their heights.
    list->Clear();
    for (int i = 0; i < 3; ++i) list->AddItem(L"row", nullptr);
    for (int i = 0; i < 3; ++i) {
        RECT r = list->ItemRect(i);
        EXPECT_EQ(r.bottom - r.top, 18 + i) << "row " << i;
    }
    // The fields are type, control ID, row 5, width 0, height 1 and no data. Sent to the form, the
    // request reaches the handler, which sets 18 + 5 = 23, and the message returns true.
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, kListId, 5, 0, 1, 0};
    EXPECT_TRUE(SendMessageW(form.Handle(), WM_MEASUREITEM, kListId, reinterpret_cast<LPARAM>(&mis)));
    EXPECT_EQ(mis.itemHeight, 23u);
}

TEST_F(ListBoxTest, DrawRequestsReachHandlerWithRowAndState) {
    for (int i = 0; i < 3; ++i) list->AddItem(L"row", nullptr);
    // A real DC of the list, so the test can check that the handler's canvas is this DC during the
    // call and null afterwards.
    ui::WindowDC dc(list->Handle());
    DRAWITEMSTRUCT dis = DrawRequest(1, ODS_SELECTED | ODS_FOCUS, dc.get());
    EXPECT_TRUE(SendMessageW(form.Handle(), WM_DRAWITEM, kListId, reinterpret_cast<LPARAM>(&dis)));
    ASSERT_EQ(script.drawn.size(), 1u);
    EXPECT_EQ(script.drawn[0].index, 1);
    EXPECT_EQ(script.drawn[0].state, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(script.drawn[0].canvas, dc.get());
    EXPECT_EQ(script.drawn[0].rect.right, 200);
    EXPECT_EQ(list->Canvas(), nullptr);

    // Painting the visible list draws every row in its own rectangle.
    script.drawn.clear();
    form.Show();
    // UPDATENOW paints at once, so the draw calls are in the log when RedrawWindow returns.
    RedrawWindow(list->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // At least three, not exactly: painting may draw a row more than once.
    ASSERT_GE(script.drawn.size(), 3u);
    for (const auto& d : script.drawn) {
        RECT expected = list->ItemRect(d.index);
        EXPECT_TRUE(EqualRect(&expected, &d.rect)) << "row " << d.index;
        EXPECT_NE(d.canvas, nullptr);
    }
}

// The handler's error becomes a report, not an exception out of the message, and the next request
// is drawn as usual.
TEST_F(ListBoxTest, ErrorWhileDrawingIsReportedAndDrawingGoesOn) {
    list->AddItem(L"row", nullptr);
    script.throwOnDraw = true;
    ui::WindowDC dc(list->Handle());
    DRAWITEMSTRUCT dis = DrawRequest(0, 0, dc.get());
    SendMessageW(form.Handle(), WM_DRAWITEM, kListId, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"行を描けません"}));
    EXPECT_EQ(list->Canvas(), nullptr);  // no stale DC left behind
    script.throwOnDraw = false;
    SendMessageW(form.Handle(), WM_DRAWITEM, kListId, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(script.drawn.size(), 2u);
}

// A virtual list keeps no texts: its user answers for them, to the text
// messages (also those of other processes) and to the first-letter search.
TEST(VirtualListBox, RowsComeFromTheUserAndLettersFindThem) {
    TestForm form;
    form.BorderStyle = ui::TBorderStyle::None;
    form.DesignClientWidth = 200;
    form.DesignClientHeight = 100;
    std::unique_ptr<ui::TListBox> list;
    form.components = [&](TestForm& f) {
        list = std::make_unique<ui::TListBox>(f, kListId, ui::TListRows::Virtual);
        list->SetAlign(ui::TAlign::Client);
    };
    form.CreateHandle();
    struct Texts : ui::TObject {
        // The rows mix cases, a doubled ampersand and a non-Latin first letter, for the text
        // messages and the letter search below.
        std::vector<std::wstring> rows{L"alpha", L"Beta", L"b&&c", L"\u540D\u524D", L"bravo", L"Zulu"};
        void Get(ui::TObject*, int index, std::wstring& text) { text = rows.at(static_cast<size_t>(index)); }
    } texts;
    list->OnGetText = {&texts, &Texts::Get};
    // A large count is accepted with no texts stored, then cut back to the six rows the handler
    // can answer for.
    list->SetCount(100000);
    EXPECT_EQ(list->Count(), 100000);
    list->SetCount(static_cast<int>(texts.rows.size()));
    list->SetItemHeight(21);
    // With a fixed height of 21, row 1 starts at 21.
    const RECT second = list->ItemRect(1);
    EXPECT_EQ(second.top, 21);
    EXPECT_EQ(second.bottom - second.top, 21);

    EXPECT_EQ(list->Items(3), L"\u540D\u524D");
    EXPECT_EQ(list->Items(6), L"");
    // Four characters: "b&&c" is returned as stored, with both ampersands.
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETTEXTLEN, 2, 0), 4);
    wchar_t buffer[8] = {};
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, L"b&&c");
    // Row 9 is past the six rows, so the answer is LB_ERR.
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETTEXT, 9, reinterpret_cast<LPARAM>(buffer)), LB_ERR);

    // From the selected row on, in either case, and round from the top.
    auto type = [&](wchar_t c) { SendMessageW(list->Handle(), WM_CHAR, c, 0); };
    // With no selection, 'b' finds "Beta" (1), regardless of case. 'B' goes on from there to
    // "b&&c" (2) and 'b' to "bravo" (4). The next 'b' wraps round to "Beta" (1), and 'z' finds
    // "Zulu" (5).
    type(L'b');
    EXPECT_EQ(list->ItemIndex(), 1);
    type(L'B');
    EXPECT_EQ(list->ItemIndex(), 2);
    type(L'b');
    EXPECT_EQ(list->ItemIndex(), 4);
    type(L'b');
    EXPECT_EQ(list->ItemIndex(), 1);
    type(L'z');
    EXPECT_EQ(list->ItemIndex(), 5);
    type(L'\u540D');
    EXPECT_EQ(list->ItemIndex(), 3);
    type(L'q');  // no row: the selection stays
    EXPECT_EQ(list->ItemIndex(), 3);
}

TEST_F(ListBoxTest, FormDecidesFirstOnWheelTurns) {
    // Forty rows overflow the 120-pixel list, so a wheel turn the form leaves alone can scroll it.
    for (int i = 0; i < 40; ++i) list->AddItem(L"row " + std::to_wstring(i), nullptr);
    ASSERT_EQ(list->TopIndex(), 0);
    rec.handleWheel = true;
    // The low word of wParam is the keys and the high word the delta, cast to WORD as a negative
    // notch. lParam is a screen point and must reach the form unchanged.
    SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA)),
                 MAKELPARAM(150, 160));
    EXPECT_EQ(log.back(), "f:wheel");
    EXPECT_EQ(rec.lastDelta, -WHEEL_DELTA);
    EXPECT_EQ(rec.lastShift, static_cast<ui::TShiftState>(MK_SHIFT));
    EXPECT_EQ(rec.lastPoint.x, 150);
    EXPECT_EQ(rec.lastPoint.y, 160);
    // The form took the turn, so the list did not scroll.
    EXPECT_EQ(list->TopIndex(), 0);

    rec.handleWheel = false;
    SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(150, 160));
    EXPECT_GT(list->TopIndex(), 0);  // not taken: the list scrolls as usual
}

struct ReleaseLog : ui::TObject {
    std::vector<ui::TMouseButton> released;
    void MouseUp(ui::TObject*, ui::TMouseButton button, UINT, int, int) { released.push_back(button); }
};

// A right click is answered once, by OnMouseUp: the context-menu request
// the system makes of the same release stays in the list, also at the
// screen point (-1, -1), which is the keyboard's form. The keyboard's own
// request still reaches the form, and a list nobody answers passes the
// release's request on.
TEST_F(ListBoxTest, ARightClickIsOneRequestWherever) {
    list->AddItem(L"row", nullptr);
    std::vector<LPARAM> requests;
    // Returning false leaves each message to its usual handling; the hook only logs the
    // context-menu requests that reach the form.
    form.hook = [&](UINT msg, WPARAM, LPARAM lp, LRESULT&) {
        if (msg == WM_CONTEXTMENU) requests.push_back(lp);
        return false;
    };
    POINT origin{0, 0};
    ClientToScreen(list->Handle(), &origin);
    // Client coordinates picked so that, turned into screen coordinates, they give (-1, -1), the
    // point a keyboard request carries.
    const LPARAM atMinusOne = MAKELPARAM(static_cast<WORD>(-1 - origin.x), static_cast<WORD>(-1 - origin.y));
    // The keyboard's form itself: both screen coordinates are -1.
    const LPARAM keyboard = MAKELPARAM(static_cast<WORD>(-1), static_cast<WORD>(-1));

    ReleaseLog log;
    list->OnMouseUp = {&log, &ReleaseLog::MouseUp};
    // Both releases go to OnMouseUp, one at the point that maps to (-1, -1) and one at (20, 5),
    // and neither may send a context-menu request on to the form.
    SendMessageW(list->Handle(), WM_RBUTTONUP, 0, atMinusOne);
    SendMessageW(list->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(20, 5));
    ASSERT_EQ(log.released.size(), 2u);
    EXPECT_EQ(log.released[0], ui::TMouseButton::Right);
    EXPECT_TRUE(requests.empty()) << requests.size() << " context-menu requests reached the form";
    // Sent straight to the list, the keyboard's request reaches the form with its point unchanged.
    SendMessageW(list->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list->Handle()), keyboard);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], keyboard);

    // With no handler, a release at client (20, 5) passes on one request at that point in screen
    // coordinates, the list's origin plus (20, 5).
    list->OnMouseUp.Clear();
    requests.clear();
    SendMessageW(list->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(20, 5));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], MAKELPARAM(origin.x + 20, origin.y + 5));
}

}  // namespace
}  // namespace ui_test
