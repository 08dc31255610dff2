#pragma once
// The toolkit's modal one-value input dialog: a prompt over a one-line edit
// and the buttons "OK" (default) and "キャンセル" (Escape too), with the
// system's message font for the DPI of the monitor it shows on, centred on
// that monitor (the pointer's).
#include <windows.h>

#include <string>

namespace ui {

// At most this many characters can be typed.
inline constexpr int kInputQueryMaxLength = 255;

// Shows the dialog with value as the initial text, fully selected; in the
// dark menus' colours while the user's apps use the dark theme. Returns
// true and the entered text in value when the user confirms; false (value
// unchanged) when the dialog is cancelled or cannot be shown.
bool InputQuery(HWND owner, const std::wstring& caption, const std::wstring& prompt, std::wstring& value);

// The dialog laid out for a monitor of dpi: the message font for that DPI,
// the controls in client coordinates (laid out in dialog units of that
// font), the client size, and the outer size with dlg's frame at that DPI.
struct InputQueryLayout {
    LOGFONTW font{};
    RECT prompt{}, edit{}, ok{}, cancel{};
    SIZE client{}, outer{};
};
InputQueryLayout InputQueryLayoutFor(HWND dlg, UINT dpi);

// Control identifiers inside the dialog (besides IDOK and IDCANCEL).
inline constexpr int kInputQueryPromptId = 100;
inline constexpr int kInputQueryEditId = 101;

}  // namespace ui
