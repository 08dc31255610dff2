// A folder holding a name wider than the screen: the menu window is no wider
// than its work area and lies on it (also after a DPI change), the long row
// is drawn shortened with its start and its end while a row that fits is
// drawn as it always was, and resting on the long row shows its full name
// in a tooltip after the hover time.
#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "folder/row_drawing.h"
#include "folder_test_support.h"
#include "ui/handles.h"
#include "ui/menu.h"
#include "ui/menu_metrics.h"

using folder::TFolderForm;
using namespace folder_test;

namespace {

// 200 characters, far wider than any work area here ("@" and "W" are wide).
const std::wstring kWideName = [] {
    std::wstring name = L"Wide";
    for (int i = 0; i < 94; ++i) name += L"W@";
    return name + L"-end.txt";
}();

RECT WorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// A 24-bit bitmap of one row to draw into.
class RowCanvas {
public:
    RowCanvas(int width, int height) : width_(width), height_(height) {
        ui::WindowDC screen(nullptr);
        dc_.reset(CreateCompatibleDC(screen.get()));
        bitmap_.reset(CreateCompatibleBitmap(screen.get(), width, height));
        old_ = SelectObject(dc_.get(), bitmap_.get());
    }
    ~RowCanvas() { SelectObject(dc_.get(), old_); }
    RowCanvas(const RowCanvas&) = delete;
    RowCanvas& operator=(const RowCanvas&) = delete;
    HDC dc() const { return dc_.get(); }
    // The leftmost and rightmost columns of x0..x1 holding the text colour.
    std::pair<int, int> TextSpan(int x0, int x1, COLORREF text) const {
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < height_; ++y)
                if (GetPixel(dc_.get(), x, y) == text) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    std::vector<COLORREF> Columns(int x0, int count) const {
        std::vector<COLORREF> pixels;
        for (int x = x0; x < x0 + count; ++x)
            for (int y = 0; y < height_; ++y) pixels.push_back(GetPixel(dc_.get(), x, y));
        return pixels;
    }
    // The same pixels from column x0 to the right end.
    bool SameFrom(int x0, const RowCanvas& other) const {
        return Columns(x0, width_ - x0) == other.Columns(x0, width_ - x0);
    }

private:
    int width_, height_;
    ui::UniqueDC dc_;
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, ui::GdiObjectDeleter> bitmap_;
    HGDIOBJ old_ = nullptr;
};

// The row drawn as the list draws it (classic look: Wine has no theme).
void DrawRow(TFolderForm& form, int index, const RECT& rect, HDC canvas) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = form.FileView->Handle();
    dis.hDC = canvas;
    dis.rcItem = rect;
    SendMessageW(form.FileView->Handle(), ui::kReflectBase + WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
}

// The tooltip of this thread that shows, and its text; null when none.
HWND ShownTip(std::wstring* text = nullptr) {
    struct Found {
        HWND tip = nullptr;
    } found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM param) -> BOOL {
            wchar_t cls[64] = {};
            GetClassNameW(wnd, cls, 64);
            if (lstrcmpiW(cls, L"tooltips_class32") != 0 || !IsWindowVisible(wnd)) return TRUE;
            reinterpret_cast<Found*>(param)->tip = wnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found.tip && text) {
        std::vector<wchar_t> buffer(1024);
        const LRESULT got = SendMessageW(found.tip, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
        text->assign(buffer.data(), static_cast<size_t>(got));
    }
    return found.tip;
}

class LongNames : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.AddFile(L"short.txt");
        tree_.AddFile(kWideName);
    }
    void TearDown() override {
        forms_.clear();
        Base().Root = nullptr;
        EXPECT_TRUE(ReportedErrors().empty());
        ReportedErrors().clear();
    }
    TFolderForm& ShowRoot(POINT pointer) {
        SetCursorPos(pointer.x, pointer.y);
        forms_.push_back(MakeRootForm());
        TFolderForm& form = *forms_.back();
        namespace_ = RootObject(tree_.root());
        form.Namespace = namespace_.get();
        form.EnumFlags = kEverything;
        form.FileMask = L"*";
        form.Show();
        return form;
    }
    static int Row(const TFolderForm& form, const std::wstring& caption) {
        for (int i = 0; i < form.FileList.Count(); ++i)
            if (form.FileList.Item(i).Caption == caption) return i;
        ADD_FAILURE() << "no row " << testing::PrintToString(caption);
        return 0;
    }
    // Rests the pointer on row, as the user does: the pointer is put there
    // and the list hears of the move.
    static void PointAt(TFolderForm& form, int row) {
        const RECT r = form.FileView->ItemRect(row);
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        SendMessageW(form.FileView->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        ClientToScreen(form.FileView->Handle(), &at);
        SetCursorPos(at.x, at.y);
    }

    shell_test::TempTree tree_;
    std::unique_ptr<folder::TShellObject> namespace_;  // outlives the forms listing it
    std::vector<std::unique_ptr<TFolderForm>> forms_;
};

}  // namespace

TEST_F(LongNames, TheWindowIsNoWiderThanItsWorkAreaAndLiesOnIt) {
    const RECT work = WorkArea();
    for (const POINT pointer : {POINT{work.left + 10, 150}, POINT{(work.left + work.right) / 2, 150},
                                POINT{work.right - 10, 150}}) {
        SCOPED_TRACE(pointer.x);
        TFolderForm& root = ShowRoot(pointer);
        const RECT r = root.BoundsRect();
        EXPECT_EQ(r.left, work.left);
        EXPECT_EQ(r.right, work.right);
        // Measured again at another DPI, it still fits.
        SendMessageW(root.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&r));
        const RECT after = root.BoundsRect();
        EXPECT_EQ(after.left, work.left);
        EXPECT_EQ(after.right, work.right);
        root.Hide();
    }
}

TEST_F(LongNames, ALongCaptionKeepsItsStartAndEndAndAFittingOneIsDrawnAsBefore) {
    TFolderForm& root = ShowRoot(POINT{100, 100});
    const ui::TMenuMetrics& metrics = root.FileList.Metrics(96);
    const int height = metrics.RowHeight();
    constexpr int kWidth = 400;
    const RECT rect{0, 0, kWidth, height};
    const COLORREF text = GetSysColor(COLOR_MENUTEXT);
    const int arrowRoom = folder::TRowDrawing::ArrowRoom(rect);

    // The whole caption is kept in the model: keys and readers get it all.
    const int wide = Row(root, kWideName);
    EXPECT_EQ(root.FileView->Items(wide), kWideName);
    RowCanvas drawn(kWidth, height), start(kWidth, height), end(kWidth, height);
    DrawRow(root, wide, rect, drawn.dc());
    const auto [first, last] = drawn.TextSpan(0, kWidth, text);
    ASSERT_GE(first, 0);
    // Nothing in the arrow's room; the text reaches close to it.
    EXPECT_LT(last, kWidth - arrowRoom - metrics.TextRightPadding());
    EXPECT_GT(last, kWidth - arrowRoom - metrics.TextRightPadding() - 12);

    // It begins as the name ("Wide") and ends as it ("-end.txt"): the same
    // pixels as rows of those captions alone.
    root.FileList.Item(wide).Caption = L"Wide";
    DrawRow(root, wide, rect, start.dc());
    const auto startSpan = start.TextSpan(0, kWidth, text);
    EXPECT_EQ(drawn.Columns(startSpan.first, startSpan.second - startSpan.first),
              start.Columns(startSpan.first, startSpan.second - startSpan.first));
    root.FileList.Item(wide).Caption = L"-end.txt";
    DrawRow(root, wide, rect, end.dc());
    const auto endSpan = end.TextSpan(0, kWidth, text);
    const int endWidth = endSpan.second - endSpan.first + 1;
    EXPECT_EQ(drawn.Columns(last - endWidth + 1, endWidth), end.Columns(endSpan.first, endWidth));

    // A caption that fits: what the row drew before there was shortening,
    // pixel for pixel (the same fill, and the caption in its rectangle up to
    // the padding with the system's end ellipsis). The icon column is left
    // out: the row's icon comes in from a worker thread.
    root.FileList.Item(wide).Caption = L"Salt && Pepper (final).txt";
    RowCanvas fits(kWidth, height), before(kWidth, height);
    DrawRow(root, wide, rect, fits.dc());
    {
        constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS;
        const wchar_t* caption = L"Salt && Pepper (final).txt";
        ui::SelectGuard font(before.dc(), metrics.Font());
        SetBkMode(before.dc(), TRANSPARENT);
        RECT room{metrics.TextLeft(), 0, kWidth - metrics.TextRightPadding(), height};
        if (HTHEME theme = root.FileView->Appearance.Theme(root.FileView->Handle())) {
            DrawThemeBackground(theme, before.dc(), MENU_POPUPBACKGROUND, 0, &rect, nullptr);
            DrawThemeText(theme, before.dc(), MENU_POPUPITEM, MPI_NORMAL, caption, -1, kFormat, 0, &room);
        } else {
            FillRect(before.dc(), &rect, GetSysColorBrush(COLOR_MENU));
            SetTextColor(before.dc(), text);
            DrawTextW(before.dc(), caption, -1, &room, kFormat);
        }
    }
    EXPECT_TRUE(fits.SameFrom(metrics.TextLeft() - 1, before));
    root.FileList.Item(wide).Caption = kWideName;
}

TEST_F(LongNames, RestingOnAShortenedRowShowsItsFullNameInATooltip) {
    TFolderForm& root = ShowRoot(POINT{WorkArea().left + 50, 120});
    const int wide = Row(root, kWideName), shortRow = Row(root, L"short.txt");
    ASSERT_EQ(ShownTip(), nullptr);
    UINT hover = 400;
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hover, 0);

    const ULONGLONG start = GetTickCount64();
    PointAt(root, wide);
    std::wstring text;
    ASSERT_TRUE(PumpUntil([&] { return ShownTip(&text) != nullptr; }, 5000)) << "no tooltip";
    EXPECT_GE(GetTickCount64() - start, hover - 20) << "before the hover time";
    EXPECT_EQ(text, kWideName);
    RECT tip{};
    GetWindowRect(ShownTip(), &tip);
    const RECT work = WorkArea();
    EXPECT_GE(tip.left, work.left);
    EXPECT_LE(tip.right, work.right);

    // Onto a row drawn whole: the tip goes, and none comes for that row.
    PointAt(root, shortRow);
    EXPECT_EQ(ShownTip(), nullptr);
    PumpFor(hover + 300);
    EXPECT_EQ(ShownTip(), nullptr);

    // Back on the long row, then the window hides: the tip goes with it.
    PointAt(root, wide);
    ASSERT_TRUE(PumpUntil([&] { return ShownTip() != nullptr; }, 5000));
    root.Hide();
    EXPECT_EQ(ShownTip(), nullptr);
}
