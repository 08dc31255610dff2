#pragma once
// Whether a folder is a shell library (Windows 7 and later), asked through a
// library object of the asking thread's own. The object is apartment-threaded:
// one made on the UI thread must not be called from a listing thread, and two
// listings must not be inside one object at once. Each listing makes its own
// for the length of its question (an in-process object, cheap to make).
#include <windows.h>
#include <shobjidl.h>
#include <wrl/client.h>

namespace shell {

// Makes a library object on the calling thread; a failure (no class
// registered, as under Wine) means nothing is a library. Replaceable, so
// that a test can hand out an object of its own.
using TLibraryMaker = HRESULT (*)(IShellLibrary** library);
HRESULT MakeSystemLibrary(IShellLibrary** library);
extern TLibraryMaker LibraryMaker;

class TLibraryProbe {
public:
    // Makes the object on this thread (none before Windows 7).
    TLibraryProbe();
    TLibraryProbe(const TLibraryProbe&) = delete;
    TLibraryProbe& operator=(const TLibraryProbe&) = delete;

    // Asked on the thread that made the probe.
    bool IsLibrary(IShellItem* item) const;

private:
    Microsoft::WRL::ComPtr<IShellLibrary> library_;
};

}  // namespace shell
