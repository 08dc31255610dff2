#include "ui/tool_tip.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {

namespace {
constexpr UINT_PTR kToolId = 1;

TTTOOLINFOW ToolInfo(HWND owner) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    // Tracked: shown and moved by us alone. Transparent: the pointer resting
    // on the tip is still on the row below it, which keeps its selection.
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;
    info.hwnd = owner;
    info.uId = kToolId;
    return info;
}
}  // namespace

bool TToolTip::Create() {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    // TTS_NOPREFIX: the text is a name, whose "&" is no accelerator mark.
    tip_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, owner_, nullptr,
                               GetModuleHandleW(nullptr), nullptr));
    if (!tip_) return false;
    TTTOOLINFOW info = ToolInfo(owner_);
    info.lpszText = const_cast<wchar_t*>(L"");
    return SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

void TToolTip::Show(const std::wstring& text, HFONT font, const RECT& textRect) {
    if (!tip_ && !Create()) return;
    HWND tip = tip_.get();
    TTTOOLINFOW info = ToolInfo(owner_);
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    const POINT corner{textRect.left, textRect.top};
    GetMonitorInfoW(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    // Wider than the monitor: wrapped into lines as wide as it allows.
    RECT border{0, 0, 0, 0};
    SendMessageW(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&border));
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, std::max<LPARAM>(1, (work.right - work.left) - (border.right - border.left)));
    text_ = text;
    info.lpszText = text_.data();
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));

    // Where the window goes for its text to start at the caption's place:
    // the text rectangle of one line of the font, centred as the caption.
    TEXTMETRICW tm{};
    {
        WindowDC dc(tip);
        SelectGuard select(dc.get(), font);
        GetTextMetricsW(dc.get(), &tm);
    }
    RECT place{textRect.left, textRect.top + ((textRect.bottom - textRect.top) - tm.tmHeight) / 2, textRect.right,
               0};
    place.bottom = place.top + tm.tmHeight;
    SendMessageW(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&place));
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(place.left, place.top));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
    // Only now is its size known: kept inside the work area.
    RECT shown{};
    GetWindowRect(tip, &shown);
    const int width = shown.right - shown.left, height = shown.bottom - shown.top;
    const LONG left = std::max(work.left, std::min(shown.left, work.right - width));
    const LONG top = std::max(work.top, std::min(shown.top, work.bottom - height));
    if (left != shown.left || top != shown.top) SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(left, top));
}

void TToolTip::Hide() noexcept {
    if (!tip_) return;
    TTTOOLINFOW info = ToolInfo(owner_);
    SendMessageW(tip_.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
}

bool TToolTip::Visible() const noexcept { return tip_ && IsWindowVisible(tip_.get()); }

}  // namespace ui
