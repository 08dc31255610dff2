#pragma once
// What a row's icon is drawn from: the system small-icon index, the overlay
// the shell puts on it (the shortcut arrow, a share, a handler's own), and
// whether Explorer draws it ghosted (a hidden item). Asked on an icon
// lookup thread, in its own apartment: it may read the file, and an overlay
// handler may take its time.
#include <windows.h>
#include <shlobj.h>

namespace shell {

struct TItemIcon {
    int index = -1;        // into the system image list; -1: none
    int overlay = 0;       // the list's overlay image (1-15); 0: none
    bool ghosted = false;  // SFGAO_GHOSTED or SFGAO_HIDDEN
};

TItemIcon GetItemIcon(LPCITEMIDLIST absolute);

// The overlay for an item of the given attributes whose folder gives none
// itself: the system's shortcut or share overlay, or 0. linkOverlay and
// shareOverlay are the system's indices for them (-1 where it has none).
int StandardOverlay(SFGAOF attributes, int linkOverlay, int shareOverlay) noexcept;

}  // namespace shell
