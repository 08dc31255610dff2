#pragma once
// One text shown over the text it completes, for as long as its user wants:
// a tracking tooltip control of comctl32, made on the first Show. It lies
// with its text exactly over the shortened text (as a list view's tip over a
// label cut short), lets the pointer through to the window below, and stays
// inside the work area of its monitor (wrapped at its width when longer).
#include <windows.h>

#include <string>

#include "ui/handles.h"

namespace ui {

class TToolTip {
public:
    // owner: the window the tip belongs to (it stays above it and goes
    // with it).
    explicit TToolTip(HWND owner) noexcept : owner_(owner) {}
    ~TToolTip() = default;
    TToolTip(const TToolTip&) = delete;
    TToolTip& operator=(const TToolTip&) = delete;

    // Shows text (no prefix processing) in font, its first line starting
    // at the top-left of textRect (screen coordinates; the rectangle's
    // height centres the line in it).
    void Show(const std::wstring& text, HFONT font, const RECT& textRect);
    void Hide() noexcept;
    bool Visible() const noexcept;
    // The tooltip window, or null before the first Show.
    HWND Handle() const noexcept { return tip_.get(); }
    // Destroys the tooltip window now (its owner is about to go).
    void Destroy() noexcept { tip_.reset(); }

private:
    bool Create();

    HWND owner_;
    UniqueWindow tip_;
    std::wstring text_;  // the tool's text lives here while it is shown
};

}  // namespace ui
