#include "ui/input_dialog.h"

#include <uxtheme.h>

#include <vector>

#include "core/messages.h"
#include "ui/application.h"
#include "ui/dpi.h"
#include "ui/handles.h"
#include "ui/menu_frame.h"
#include "ui/menu_palette.h"

namespace ui {

namespace {

// Layout in dialog units (a quarter of the font's average character width,
// an eighth of its height), the way dialog resources are laid out, so the
// dialog grows with its font.
constexpr int kWidthDu = 186;
constexpr int kMarginDu = 7;
constexpr int kPromptHeightDu = 9;
constexpr int kEditTopDu = kMarginDu + kPromptHeightDu + 2;
constexpr int kEditHeightDu = 14;
constexpr int kButtonTopDu = kEditTopDu + kEditHeightDu + 7;
constexpr int kButtonWidthDu = 50;
constexpr int kButtonHeightDu = 14;
constexpr int kButtonGapDu = 4;
constexpr int kHeightDu = kButtonTopDu + kButtonHeightDu + kMarginDu;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

struct DialogState {
    const std::wstring& caption;
    const std::wstring& prompt;
    std::wstring text;
    UniqueFont font;
    // The dark menus' colours while the user's apps are dark, else null:
    // the dialog then keeps the system's look.
    const TMenuPalette* dark = nullptr;
    UniqueBrush darkBackground, darkEdit;  // made with the dialog when dark
};

// The edit field of a dark dialog: darker than the dialog, as the system's
// dark text boxes are.
constexpr COLORREF kDarkEditBackground = RGB(25, 25, 25);

// The dark title bar (documented from Windows 11 on, ignored before) and
// the system's dark styles for the controls (subclass names of its own
// dark Explorer dialogs; an unknown name leaves a control's style as it is).
void MakeDark(HWND dlg) {
    const BOOL on = TRUE;
    if (DwmAttributeSetter) DwmAttributeSetter(dlg, kDwmUseImmersiveDarkMode, &on, sizeof(on));
    for (int id : {IDOK, IDCANCEL}) SetWindowTheme(GetDlgItem(dlg, id), L"DarkMode_Explorer", nullptr);
    SetWindowTheme(GetDlgItem(dlg, kInputQueryEditId), L"DarkMode_CFD", nullptr);
}

// The brush and colours of a dark dialog's part (a WM_CTLCOLOR* answer).
// Brushes of its own: Wine paints the dialog and its static text with the
// DC brush's default colour whatever it was set to.
INT_PTR DarkColours(HDC dc, HBRUSH brush, COLORREF background, COLORREF text) {
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    return reinterpret_cast<INT_PTR>(brush);
}

// The message font for dpi; the stock GUI font's, scaled, where the system
// gives no metrics.
LOGFONTW MessageFontFor(UINT dpi) {
    LOGFONTW lf = NonClientMetricsForDpi(dpi).lfMessageFont;
    if (lf.lfFaceName[0] == L'\0') {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfHeight = MulDiv(lf.lfHeight, static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
    }
    return lf;
}

// The dialog base units of a font, as the dialog manager computes them. The
// font's height is in pixels: any screen DC measures it alike.
SIZE BaseUnits(const LOGFONTW& lf) {
    UniqueFont font(CreateFontIndirectW(&lf));
    WindowDC dc(nullptr);
    SelectGuard select(dc.get(), font ? font.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.get(), &tm);
    SIZE extent{};
    static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32W(dc.get(), kAlphabet, 52, &extent);
    LONG cx = (extent.cx / 26 + 1) / 2;
    return SIZE{cx > 0 ? cx : 4, tm.tmHeight > 0 ? tm.tmHeight : 8};
}

HWND AddControl(HWND dlg, const wchar_t* cls, const std::wstring& text, DWORD style, DWORD exStyle, int id,
                RECT r, HFONT font) {
    HWND wnd = CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
    if (wnd) SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return wnd;
}

// The work area of the monitor under the pointer, where the user just asked
// for the dialog.
RECT WorkAreaAt(POINT pt) {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTOPRIMARY), &mi)) area = mi.rcWork;
    return area;
}

void CentreIn(HWND dlg, const RECT& area, SIZE size, UINT flags) {
    const int x = area.left + ((area.right - area.left) - size.cx) / 2;
    const int y = area.top + ((area.bottom - area.top) - size.cy) / 2;
    SetWindowPos(dlg, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | flags);
}

void InitDialog(HWND dlg, DialogState& state) {
    SetWindowTextW(dlg, state.caption.c_str());
    POINT pt{};
    GetCursorPos(&pt);
    const RECT area = WorkAreaAt(pt);
    // The dialog is made at the desktop's top-left, on whatever monitor is
    // there. Moved onto its own first, before anything is measured: the
    // system gives a per-monitor aware window that monitor's DPI, and the
    // frame of that DPI, only once it is there.
    RECT made{};
    GetWindowRect(dlg, &made);
    CentreIn(dlg, area, SIZE{made.right - made.left, made.bottom - made.top}, SWP_NOSIZE);
    const InputQueryLayout layout = InputQueryLayoutFor(dlg, MonitorDpiAt(pt, dlg));

    state.font.reset(CreateFontIndirectW(&layout.font));
    HFONT font = state.font ? state.font.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    AddControl(dlg, L"STATIC", state.prompt, SS_LEFT | SS_NOPREFIX, 0, kInputQueryPromptId, layout.prompt, font);
    HWND edit = AddControl(dlg, L"EDIT", state.text, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                           kInputQueryEditId, layout.edit, font);
    AddControl(dlg, L"BUTTON", core::messages::kOk, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, IDOK, layout.ok, font);
    AddControl(dlg, L"BUTTON", core::messages::kCancel, BS_PUSHBUTTON | WS_TABSTOP, 0, IDCANCEL, layout.cancel, font);
    SendMessageW(dlg, DM_SETDEFID, IDOK, 0);
    if (state.dark) MakeDark(dlg);
    CentreIn(dlg, area, layout.outer, 0);

    if (edit) {
        SendMessageW(edit, EM_SETLIMITTEXT, kInputQueryMaxLength, 0);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
    }
}

std::wstring WindowText(HWND wnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    int n = GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    return text;
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    INT_PTR result = FALSE;
    Application().Guard([&] {
        switch (msg) {
            case WM_INITDIALOG:
                SetWindowLongPtrW(dlg, DWLP_USER, lp);
                InitDialog(dlg, *reinterpret_cast<DialogState*>(lp));
                result = FALSE;  // the focus is set: the edit, its text selected
                break;
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLOREDIT: {
                const auto* state = reinterpret_cast<const DialogState*>(GetWindowLongPtrW(dlg, DWLP_USER));
                if (!state || !state->dark) break;
                const bool edit = msg == WM_CTLCOLOREDIT;
                result = DarkColours(reinterpret_cast<HDC>(wp),
                                     edit ? state->darkEdit.get() : state->darkBackground.get(),
                                     edit ? kDarkEditBackground : state->dark->background, state->dark->text);
                break;
            }
            case WM_COMMAND: {
                auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dlg, DWLP_USER));
                const int id = LOWORD(wp);
                if (id == IDOK && state) {
                    state->text = WindowText(GetDlgItem(dlg, kInputQueryEditId));
                    EndDialog(dlg, IDOK);
                    result = TRUE;
                } else if (id == IDCANCEL) {
                    EndDialog(dlg, IDCANCEL);
                    result = TRUE;
                }
                break;
            }
            default:
                break;
        }
    });
    return result;
}

}  // namespace

InputQueryLayout InputQueryLayoutFor(HWND dlg, UINT dpi) {
    InputQueryLayout layout;
    layout.font = MessageFontFor(dpi);
    const SIZE base = BaseUnits(layout.font);
    const auto x = [&](int du) { return MulDiv(du, base.cx, 4); };
    const auto y = [&](int du) { return MulDiv(du, base.cy, 8); };
    const int right = kWidthDu - kMarginDu;
    layout.prompt = RECT{x(kMarginDu), y(kMarginDu), x(right), y(kMarginDu + kPromptHeightDu)};
    layout.edit = RECT{x(kMarginDu), y(kEditTopDu), x(right), y(kEditTopDu + kEditHeightDu)};
    const int cancelLeft = right - kButtonWidthDu;
    const int okLeft = cancelLeft - kButtonGapDu - kButtonWidthDu;
    layout.ok = RECT{x(okLeft), y(kButtonTopDu), x(okLeft + kButtonWidthDu), y(kButtonTopDu + kButtonHeightDu)};
    layout.cancel = RECT{x(cancelLeft), y(kButtonTopDu), x(right), y(kButtonTopDu + kButtonHeightDu)};
    layout.client = SIZE{x(kWidthDu), y(kHeightDu)};
    // The frame as it is there: the caption and borders grow with the DPI.
    const SIZE frame = FrameSizeForDpi(dlg, dpi);
    layout.outer = SIZE{layout.client.cx + frame.cx, layout.client.cy + frame.cy};
    return layout;
}

bool InputQuery(HWND owner, const std::wstring& caption, const std::wstring& prompt, std::wstring& value) {
    // An in-memory template without controls: they are made at WM_INITDIALOG,
    // in pixels from the message font, which a template's point size cannot
    // express for a per-monitor DPI.
    std::vector<WORD> tmpl(16, 0);   // zeroed: no menu, default class, empty title
    auto* dt = reinterpret_cast<DLGTEMPLATE*>(tmpl.data());
    dt->style = kDialogStyle;
    dt->cdit = 0;
    dt->cx = kWidthDu;
    dt->cy = kHeightDu;
    DialogState state{caption, prompt, value, nullptr};
    const TMenuPalette palette = MenuPaletteFor(core::ChooseMenuScheme(AppearanceReader()));
    if (palette.scheme == core::TMenuScheme::Dark) {
        state.darkBackground.reset(CreateSolidBrush(palette.background));
        state.darkEdit.reset(CreateSolidBrush(kDarkEditBackground));
        if (state.darkBackground && state.darkEdit) state.dark = &palette;
    }
    INT_PTR rc = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dt, owner, &DialogProc,
                                         reinterpret_cast<LPARAM>(&state));
    if (rc != IDOK) return false;
    value = state.text;
    return true;
}

}  // namespace ui
