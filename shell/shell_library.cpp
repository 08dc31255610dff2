/*
 * Decides whether a shell item is a library by loading it read-only into a library object made
 * through the replaceable LibraryMaker; with no object, nothing is a library.
 */
#include "shell/shell_library.h"

#include <shlobj.h>

#include "shell/windows_version.h"

namespace shell {

HRESULT MakeSystemLibrary(IShellLibrary** library) {
    return CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(library));
}

TLibraryMaker LibraryMaker = &MakeSystemLibrary;

TLibraryProbe::TLibraryProbe() {
    if (!GetWindowsVersion().AtLeast(6, 1) || !LibraryMaker) return;
    if (FAILED(LibraryMaker(&library_))) library_.Reset();
}

bool TLibraryProbe::IsLibrary(IShellItem* item) const {
    if (!library_ || !item) return false;
    return SUCCEEDED(library_->LoadLibraryFromItem(item, STGM_READ));
}

}  // namespace shell
