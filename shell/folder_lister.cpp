/*
 * Runs a folder listing on a worker thread with its own single-threaded apartment, or on the
 * caller's thread when no thread can be started. The constructor copies the folder's absolute list
 * and the request into a shared answer record. The thread fills that record with the listing or
 * the exception raised, and a second procedure posts the notice once the thread ends. Take joins
 * the thread and hands over the listing or rethrows; the destructor instead sets the abandoned
 * flag and lets the thread go.
 */
#include "shell/folder_lister.h"

#include <wrl/client.h>

#include <system_error>
#include <utility>

#include "shell/shell_error.h"
#include "shell/shell_utils.h"

namespace shell {

TListedFolder ListFromDesktop(LPCITEMIDLIST absolute, const TListRequest& request,
                              const std::atomic<bool>* abandoned) {
    Microsoft::WRL::ComPtr<IShellItem> item;
    const HRESULT hr = SHCreateShellItem(nullptr, nullptr, absolute, &item);
    // A missing item is raised even when the call reports success, as E_FAIL.
    if (!item) throw ShellError(FAILED(hr) ? hr : E_FAIL, L"SHCreateShellItem", Failure::UseItem);
    Microsoft::WRL::ComPtr<IShellFolder> folder;
    // The result goes unchecked: a failed bind leaves folder null, and a query with a null folder
    // lists nothing.
    item->BindToHandler(nullptr, BHID_SFObject, IID_PPV_ARGS(&folder));
    TFolderQuery query;
    query.folder = folder.Get();
    query.absolute = absolute;
    query.flags = request.flags;
    query.mask = request.mask;
    query.abandoned = abandoned;
    return ListFolderInOrder(query, item.Get());
}

// Shared by the caller and the thread: whichever lets go last frees it. The
// thread writes the listing before its end is signalled; the caller reads
// it only after joining the thread.
struct TFolderLister::TAnswer {
    UniquePidl absolute;
    TListRequest request;
    TListedNotice notice;
    TListedFolder listing;
    std::exception_ptr error;
    std::atomic<bool> abandoned{false};
};

TFolderLister::TFolderLister(LPCITEMIDLIST absolute, TListRequest request, TListedNotice notice)
    : answer_(std::make_shared<TAnswer>()) {
    answer_->absolute.reset(ILClone(absolute));
    if (!answer_->absolute) throw ShellError(E_OUTOFMEMORY, L"ILClone", Failure::OpenFolder);
    answer_->request = std::move(request);
    answer_->notice = notice;
    try {
        // Both procedures hold the shared answer, so the record outlives a lister destroyed while
        // the thread still runs.
        worker_.emplace(
            sys::TApartment::Single,
            [answer = answer_] {
                try {
                    answer->listing = ListFromDesktop(answer->absolute.get(), answer->request, &answer->abandoned);
                } catch (...) {
                    answer->error = std::current_exception();
                }
            },
            // However the thread ends (its apartment refused too): a window
            // waiting for the notice must not wait for ever.
            [answer = answer_] {
                const TListedNotice& to = answer->notice;
                // An abandoned listing posts nothing, so a window that let its lister go gets no
                // notice.
                if (to.window && !answer->abandoned) PostMessageW(to.window, to.message, to.tag, 0);
            });
    } catch (const std::system_error&) {
        // No thread: Take lists here.
    }
}

TFolderLister::~TFolderLister() {
    if (!worker_) return;
    // Set before the release so a running listing stops at its next item.
    answer_->abandoned = true;
    worker_->Release();
}

HANDLE TFolderLister::Finished() const noexcept { return worker_ ? worker_->Finished() : nullptr; }

bool TFolderLister::Done() const noexcept { return !worker_ || worker_->Done(); }

TListedFolder TFolderLister::Take() {
    if (!worker_) {
        // Take empties the absolute list on either path, so a second Take returns an empty
        // listing.
        const UniquePidl absolute = std::move(answer_->absolute);
        return absolute ? ListFromDesktop(absolute.get(), answer_->request) : TListedFolder{};
    }
    std::optional<sys::TWorkerThread> worker = std::exchange(worker_, std::nullopt);
    try {
        worker->Join();
    } catch (const sys::ApartmentError& e) {
        throw ShellError(e.Result(), L"CoInitializeEx", Failure::OpenFolder);
    }
    answer_->absolute.reset();
    if (answer_->error) std::rethrow_exception(std::exchange(answer_->error, nullptr));
    return std::move(answer_->listing);
}

}  // namespace shell
