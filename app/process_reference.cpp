#include "app/process_reference.h"

#include <shlobj.h>

#include <algorithm>

namespace app {

namespace {

constexpr DWORD kPollWithoutEventMs = 100;
// How often the wait looks for a window of the shell's work. Such a window
// lives on a thread of the shell's, whose messages never wake this one.
constexpr ULONGLONG kWindowLookMs = 500;

BOOL CALLBACK NoteShownWindow(HWND wnd, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(wnd)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// Whether a top-level window of this process is on screen. Our own windows
// are all gone by the time the run waits, so one that is up is the shell's:
// a progress dialog, a property sheet, a message it shows for a copy. The
// hidden windows of COM and of the IME do not count.
bool ShowsAWindow() noexcept {
    bool found = false;
    EnumWindows(&NoteShownWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

TProcessReference::TProcessReference() : released_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

TProcessReference::~TProcessReference() {
    if (registered_) SHSetInstanceExplorer(nullptr);
    if (released_) CloseHandle(released_);
}

void TProcessReference::Register() noexcept {
    // The shell keeps the pointer without a reference of its own; it adds
    // one for each caller of SHGetInstanceExplorer.
    SHSetInstanceExplorer(this);
    registered_ = true;
}

ULONG TProcessReference::References() const noexcept {
    return static_cast<ULONG>(InterlockedCompareExchange(const_cast<volatile LONG*>(&references_), 0, 0));
}

HRESULT STDMETHODCALLTYPE TProcessReference::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TProcessReference::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG STDMETHODCALLTYPE TProcessReference::Release() {
    LONG left = InterlockedDecrement(&references_);
    // Not deleted at zero: the object's life is the run's, not COM's.
    if (left == 0 && released_) SetEvent(released_);
    return static_cast<ULONG>(left);
}

bool TProcessReference::ReleaseAndWait(std::chrono::milliseconds limit) noexcept {
    // Nobody new may take a reference once we have begun to wait.
    if (registered_) {
        SHSetInstanceExplorer(nullptr);
        registered_ = false;
    }
    if (!ownReleased_) {
        ownReleased_ = true;
        Release();
    }
    const ULONGLONG limitMs = static_cast<ULONGLONG>(std::max<long long>(0, limit.count()));
    ULONGLONG end = GetTickCount64() + limitMs;
    ULONGLONG nextLook = 0;
    while (References() != 0) {
        const ULONGLONG now = GetTickCount64();
        if (now >= nextLook || now >= end) {
            nextLook = now + kWindowLookMs;
            // A window of the work puts the limit off: a copy with its
            // progress dialog may take hours, and is never cut off.
            if (ShowsAWindow()) end = std::max(end, now + limitMs);
            else if (now >= end) return false;
        }
        const ULONGLONG wake = end > now ? std::min(end, nextLook) : nextLook;
        // Without an event (out of handles) the count is looked at anew
        // every so often instead.
        const DWORD slice = released_ ? INFINITE - 1 : kPollWithoutEventMs;
        const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(wake - now, slice));
        const DWORD handles = released_ ? 1 : 0;
        // The shell's threads may call into objects of this thread's
        // apartment, and those calls arrive as messages: keep them flowing.
        DWORD r = MsgWaitForMultipleObjectsEx(handles, &released_, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (r == WAIT_OBJECT_0 + handles) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // The loop that ended the run has had its quit; a late one
                // (a shell window's) changes nothing here.
                if (msg.message == WM_QUIT) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    return true;
}

}  // namespace app
