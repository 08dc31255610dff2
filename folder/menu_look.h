#pragma once
// How a menu window follows the user's appearance: it asks the system for
// the frame the palette wants when made, paints its own frame and
// background where the palette says the system's would show light colours,
// and chooses its palette afresh (and draws itself anew) when the dark
// setting, the high-contrast scheme, the system colours or the visual style
// change while it is up. The rows, arrows and scroll buttons ask the list's
// palette themselves.
#include <windows.h>

#include <memory>

#include "folder/list_box.h"

namespace folder {

class TMenuLook {
public:
    // view: the window's list, which holds the palette (made after this).
    explicit TMenuLook(const std::unique_ptr<TListBox>& view) noexcept : view_(view) {}

    // Once the window and its list are made.
    void Created(HWND window);
    // A message to the menu window that concerns its look: true when it is
    // answered here (result holds the answer).
    bool Message(HWND window, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

private:
    void Changed(HWND window);
    const std::unique_ptr<TListBox>& view_;
};

// Whether a WM_SETTINGCHANGE can change the menus' look: the dark setting
// ("ImmersiveColorSet"), high contrast, flat menus.
bool AppearanceSettingChanged(WPARAM wp, LPARAM lp) noexcept;

}  // namespace folder
