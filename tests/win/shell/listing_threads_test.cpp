// Listings on threads of their own use shell objects of their own thread:
// the library object is apartment-threaded, and one made on the UI thread
// must not be called from a listing thread.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "shell/folder_lister.h"
#include "shell/shell_library.h"
#include "shell/shell_utils.h"
#include "test_support.h"

using namespace shell;

namespace {

// A library object that remembers the thread it was made on and every
// thread it was asked on; it takes no folder for a library.
class RecordingLibrary : public shell_test::ComObject<IShellLibrary> {
public:
    static inline std::mutex lock;
    static inline std::vector<DWORD> madeOn;
    static inline std::vector<std::pair<DWORD, DWORD>> askedOn;  // (made on, asked on)

    RecordingLibrary() : madeOn_(GetCurrentThreadId()) {
        std::lock_guard<std::mutex> hold(lock);
        madeOn.push_back(madeOn_);
    }
    static HRESULT Make(IShellLibrary** out) {
        *out = new RecordingLibrary();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE LoadLibraryFromItem(IShellItem*, DWORD) override {
        std::lock_guard<std::mutex> hold(lock);
        askedOn.emplace_back(madeOn_, GetCurrentThreadId());
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE LoadLibraryFromKnownFolder(REFKNOWNFOLDERID, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddFolder(IShellItem*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveFolder(IShellItem*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFolders(LIBRARYFOLDERFILTER, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ResolveFolder(IShellItem*, DWORD, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE, REFIID, void**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE, IShellItem*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOptions(LIBRARYOPTIONFLAGS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOptions(LIBRARYOPTIONFLAGS, LIBRARYOPTIONFLAGS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFolderType(FOLDERTYPEID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetFolderType(REFFOLDERTYPEID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIcon(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIcon(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Commit() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Save(IShellItem*, LPCWSTR, LIBRARYSAVEFLAGS, IShellItem**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SaveInKnownFolder(REFKNOWNFOLDERID, LPCWSTR, LIBRARYSAVEFLAGS, IShellItem**) override {
        return E_NOTIMPL;
    }

private:
    DWORD madeOn_;
};

// Hands out recording objects for the length of a test.
class RecordingLibraries {
public:
    RecordingLibraries() : previous_(LibraryMaker) {
        std::lock_guard<std::mutex> hold(RecordingLibrary::lock);
        RecordingLibrary::madeOn.clear();
        RecordingLibrary::askedOn.clear();
        LibraryMaker = &RecordingLibrary::Make;
    }
    ~RecordingLibraries() { LibraryMaker = previous_; }

private:
    TLibraryMaker previous_;
};

UniquePidl AbsoluteOf(const std::wstring& path) { return PathToPidl(DesktopFolder.Get(), path); }

}  // namespace

TEST(ListingThreads, AskTheLibraryQuestionOnlyOfAnObjectOfTheirOwnThread) {
    shell_test::TempTree tree;
    for (const wchar_t* name : {L"b.txt", L"a.txt", L"c.txt"}) tree.AddFile(name);
    const UniquePidl folder = AbsoluteOf(tree.root());
    RecordingLibraries libraries;
    // Made on the UI thread first, as a run of the program does with its
    // windows; the listings must not use it.
    const TLibraryProbe uiThreads;

    TListRequest request;
    request.flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    request.mask = L"*";
    // Two listings at once, as when a listing let go still runs while the
    // next starts.
    TFolderLister first(folder.get(), request), second(folder.get(), request);
    EXPECT_EQ(first.Take().items.size(), 3u);
    EXPECT_EQ(second.Take().items.size(), 3u);

    std::lock_guard<std::mutex> hold(RecordingLibrary::lock);
    ASSERT_EQ(RecordingLibrary::askedOn.size(), 2u) << "each listing asks whether its folder is a library";
    for (const auto& [madeOn, askedOn] : RecordingLibrary::askedOn) {
        EXPECT_EQ(madeOn, askedOn) << "asked on another thread than the one that made it";
        EXPECT_NE(askedOn, GetCurrentThreadId()) << "asked on the UI thread, not the listing's";
    }
    EXPECT_NE(RecordingLibrary::askedOn[0].second, RecordingLibrary::askedOn[1].second);
}
