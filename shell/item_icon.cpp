#include "shell/item_icon.h"

#include <shellapi.h>
#include <wrl/client.h>

#include "shell/shell_utils.h"

namespace shell {

namespace {

constexpr SFGAOF kAskedAttributes = SFGAO_GHOSTED | SFGAO_HIDDEN | SFGAO_LINK | SFGAO_SHARE;

// The overlay the item's folder gives it through IShellIconOverlay (any
// registered overlay handler's), or 0 when the folder has none to give.
int FolderOverlay(LPCITEMIDLIST absolute) {
    Microsoft::WRL::ComPtr<IShellIconOverlay> overlays;
    LPCITEMIDLIST child = nullptr;
    if (FAILED(SHBindToParent(absolute, IID_IShellIconOverlay, reinterpret_cast<void**>(overlays.GetAddressOf()),
                              &child)) ||
        !overlays)
        return 0;
    int overlay = 0;
    return overlays->GetOverlayIndex(child, &overlay) == S_OK ? overlay : 0;
}

}  // namespace

int StandardOverlay(SFGAOF attributes, int linkOverlay, int shareOverlay) noexcept {
    const int overlay = (attributes & SFGAO_LINK) ? linkOverlay : (attributes & SFGAO_SHARE) ? shareOverlay : -1;
    return overlay > 0 && overlay <= 15 ? overlay : 0;
}

TItemIcon GetItemIcon(LPCITEMIDLIST absolute) {
    TItemIcon icon;
    SHFILEINFOW info{};
    // One call for the index and the few attributes asked for
    // (SHGFI_ATTR_SPECIFIED keeps the folder from computing the rest).
    info.dwAttributes = kAskedAttributes;
    const UINT flags = SysIconFlags(false, false) | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED;
    if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(absolute), 0, &info, sizeof info, flags)) return icon;
    icon.index = info.iIcon;
    const SFGAOF attributes = info.dwAttributes & kAskedAttributes;
    icon.ghosted = (attributes & (SFGAO_GHOSTED | SFGAO_HIDDEN)) != 0;
    icon.overlay = FolderOverlay(absolute);
    if (icon.overlay == 0 && (attributes & (SFGAO_LINK | SFGAO_SHARE)))
        icon.overlay = StandardOverlay(attributes, SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_LINK),
                                       SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_SHARE));
    return icon;
}

}  // namespace shell
