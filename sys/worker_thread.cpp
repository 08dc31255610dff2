#include "sys/worker_thread.h"

#include <objbase.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "core/messages.h"

namespace sys {

namespace {

DWORD ApartmentFlags(TApartment kind) noexcept {
    // No OLE1 DDE window: the shell objects need none, and it would answer
    // broadcasts on the thread.
    return (kind == TApartment::Single ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED) | COINIT_DISABLE_OLE1DDE;
}

struct HandleCloser {
    void operator()(HANDLE h) const noexcept {
        if (h) CloseHandle(h);
    }
};

}  // namespace

TComApartment::TComApartment(TApartment kind) noexcept : result_(CoInitializeEx(nullptr, ApartmentFlags(kind))) {}

TComApartment::~TComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
}

ApartmentError::ApartmentError(HRESULT hr)
    : core::Error(core::messages::ErrorText(core::messages::Failure::Unknown, {}, {}, L"CoInitializeEx",
                                            static_cast<std::uint32_t>(hr))),
      hr_(hr) {}

DWORD WaitAnsweringSentMessages(HANDLE handle, DWORD timeoutMs) noexcept {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        DWORD left = INFINITE;
        if (timeoutMs != INFINITE) {
            const ULONGLONG spent = GetTickCount64() - start;
            left = spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent);
        }
        const DWORD result = MsgWaitForMultipleObjectsEx(1, &handle, left, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
        if (result != WAIT_OBJECT_0 + 1) return result;
        // PeekMessage answers every sent message that waits, and with this
        // filter takes nothing posted out of the queue.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// Shared by the thread and its owner, so that a released thread keeps what
// it uses. The thread writes error before it sets finished; the owner reads
// it after joining.
struct TWorkerThread::TState {
    std::shared_ptr<void> finished;  // shared with the end of the run's wait
    std::exception_ptr error;
    std::mutex lock;  // guards ended, released and report
    bool ended = false;
    bool released = false;
    TReport report;

    void Finish(std::exception_ptr raised) noexcept {
        TReport reportHere;
        {
            std::lock_guard<std::mutex> hold(lock);
            error = raised;
            ended = true;
            if (released && raised) reportHere = std::move(report);
        }
        SetEvent(finished.get());
        if (reportHere) Report(reportHere, raised);
    }

    static void Report(const TReport& to, std::exception_ptr error) noexcept {
        try {
            to(error);
        } catch (...) {
            // The report itself failed: nowhere is left to tell.
        }
    }
};

namespace {

// The threads let go and not yet seen finished, for the end of the run:
// each a TState's finished event. Never destroyed, as threads outlive the
// program's statics.
struct TReleased {
    std::mutex lock;
    std::vector<std::shared_ptr<void>> finished;
};

TReleased& Released() {
    static auto* released = new TReleased;
    return *released;
}

std::atomic<bool> g_keepFinished{false};

}  // namespace

void KeepFinishedThreadsToTheEnd() noexcept { g_keepFinished.store(true); }

bool WaitForReleasedThreads(DWORD limitMs) noexcept {
    std::vector<std::shared_ptr<void>> released;
    {
        std::lock_guard<std::mutex> hold(Released().lock);
        released.swap(Released().finished);
    }
    const ULONGLONG end = GetTickCount64() + limitMs;
    bool allDone = true;
    for (const std::shared_ptr<void>& finished : released) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now >= end ? 0 : static_cast<DWORD>(end - now);
        if (WaitAnsweringSentMessages(finished.get(), left) != WAIT_OBJECT_0) allDone = false;
    }
    return allDone;
}

TWorkerThread::TWorkerThread(TApartment apartment, TProcedure procedure, TProcedure atEnd)
    : state_(std::make_shared<TState>()) {
    state_->finished.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr), HandleCloser{});
    if (!state_->finished) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    thread_ = std::thread(&TWorkerThread::Body, state_, apartment, std::move(procedure), std::move(atEnd));
}

TWorkerThread::~TWorkerThread() {
    if (!thread_.joinable()) return;
    WaitAnsweringSentMessages(state_->finished.get());
    thread_.detach();
}

void TWorkerThread::Body(std::shared_ptr<TState> state, TApartment apartment, TProcedure procedure,
                         TProcedure atEnd) noexcept {
    std::exception_ptr raised;
    {
        TComApartment com(apartment);
        try {
            if (FAILED(com.Result())) throw ApartmentError(com.Result());
            procedure();
        } catch (...) {
            raised = std::current_exception();
        }
        // What the procedure holds (COM objects among it) goes while the
        // apartment is still there.
        procedure = nullptr;
    }
    if (atEnd) {
        try {
            atEnd();
        } catch (...) {
            // Documented not to raise; nowhere to tell if it does.
        }
        atEnd = nullptr;
    }
    state->Finish(raised);
    state.reset();
    if (g_keepFinished.load()) Sleep(INFINITE);
}

HANDLE TWorkerThread::Finished() const noexcept { return state_ ? state_->finished.get() : nullptr; }

bool TWorkerThread::Done() const noexcept {
    return !state_ || WaitForSingleObject(state_->finished.get(), 0) == WAIT_OBJECT_0;
}

void TWorkerThread::Join() {
    if (!thread_.joinable()) return;
    WaitAnsweringSentMessages(state_->finished.get());
    // Finished: nothing of the owner's is touched any more.
    thread_.detach();
    if (std::exception_ptr raised = std::exchange(state_->error, nullptr)) std::rethrow_exception(raised);
}

void TWorkerThread::Release(TReport report) noexcept {
    if (!thread_.joinable()) return;
    std::exception_ptr raised;
    bool ended = false;
    {
        std::lock_guard<std::mutex> hold(state_->lock);
        state_->released = true;
        ended = state_->ended;
        if (ended) {
            raised = state_->error;
        } else {
            state_->report = std::move(report);
        }
    }
    if (!ended) {
        try {
            TReleased& released = Released();
            std::lock_guard<std::mutex> hold(released.lock);
            // Those seen finished meanwhile are forgotten as the list grows.
            std::erase_if(released.finished, [](const std::shared_ptr<void>& finished) {
                return WaitForSingleObject(finished.get(), 0) == WAIT_OBJECT_0;
            });
            released.finished.push_back(state_->finished);
        } catch (...) {
            // No memory to remember it: the end of the run will not wait for it.
        }
    }
    thread_.detach();
    // Ended already: its error is reported here, on the owner's thread.
    if (raised && report) TState::Report(report, raised);
}

}  // namespace sys
