// The worker threads under the shell layer (sys/): the apartment asked for,
// the procedure's error carried to the thread that joins, or to the report
// of a thread let go.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <stdexcept>
#include <utility>

#include "sys/worker_thread.h"

namespace {

struct Event {
    Event() : handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(handle); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    HANDLE handle;
};

}  // namespace

TEST(WorkerThread, RunsInTheApartmentAskedForAndJoinRaisesItsError) {
    for (auto [kind, expected] : {std::pair{sys::TApartment::Single, APTTYPE_STA},
                                  std::pair{sys::TApartment::Multi, APTTYPE_MTA}}) {
        APTTYPE type = APTTYPE_CURRENT;
        sys::TWorkerThread worker(kind, [&type] {
            APTTYPEQUALIFIER qualifier{};
            if (FAILED(CoGetApartmentType(&type, &qualifier))) type = APTTYPE_CURRENT;
            throw std::runtime_error("lookup failed");
        });
        EXPECT_THROW(worker.Join(), std::runtime_error);
        EXPECT_TRUE(worker.Done());
        EXPECT_EQ(type, expected);
    }
}

TEST(WorkerThread, AReleasedThreadHandsItsErrorToTheReport) {
    Event go, reported;
    std::exception_ptr late, early;
    DWORD lateOn = 0;
    // Still running when let go: it reports on its own thread.
    DWORD workerId = 0;
    {
        sys::TWorkerThread worker(sys::TApartment::Single, [&] {
            workerId = GetCurrentThreadId();
            WaitForSingleObject(go.handle, 10'000);
            throw std::runtime_error("late");
        });
        worker.Release([&](std::exception_ptr error) {
            late = error;
            lateOn = GetCurrentThreadId();
            SetEvent(reported.handle);
        });
    }
    SetEvent(go.handle);
    ASSERT_EQ(WaitForSingleObject(reported.handle, 10'000), WAIT_OBJECT_0);
    EXPECT_THROW(std::rethrow_exception(late), std::runtime_error);
    EXPECT_EQ(lateOn, workerId);

    // Ended before it was let go: the owner's Release reports at once.
    sys::TWorkerThread ended(sys::TApartment::Multi, [] { throw std::runtime_error("early"); });
    ASSERT_EQ(sys::WaitAnsweringSentMessages(ended.Finished(), 10'000), WAIT_OBJECT_0);
    ended.Release([&](std::exception_ptr error) { early = error; });
    EXPECT_THROW(std::rethrow_exception(early), std::runtime_error);
}

TEST(WorkerThread, ItsEndRunsHoweverItEndsOutsideTheApartmentBeforeFinished) {
    for (bool raise : {false, true}) {
        bool finishedAtEnd = true;
        HRESULT apartmentAtEnd = S_OK;
        HANDLE finished = nullptr;
        Event started;
        sys::TWorkerThread worker(
            sys::TApartment::Single,
            [&] {
                WaitForSingleObject(started.handle, 10'000);
                if (raise) throw std::runtime_error("listing failed");
            },
            [&] {
                finishedAtEnd = WaitForSingleObject(finished, 0) == WAIT_OBJECT_0;
                // Entering an apartment succeeds afresh: the procedure's is left.
                apartmentAtEnd = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
                if (SUCCEEDED(apartmentAtEnd)) CoUninitialize();
            });
        finished = worker.Finished();
        SetEvent(started.handle);
        if (raise) {
            EXPECT_THROW(worker.Join(), std::runtime_error);
        } else {
            EXPECT_NO_THROW(worker.Join());
        }
        EXPECT_FALSE(finishedAtEnd);
        EXPECT_EQ(apartmentAtEnd, S_OK);
    }
}

TEST(WorkerThread, TheEndOfTheRunWaitsForThreadsLetGoForAWhile) {
    static Event go;  // outlives the thread the wait gives up on
    {
        sys::TWorkerThread worker(sys::TApartment::Single, [] { WaitForSingleObject(go.handle, 10'000); });
        worker.Release();
    }
    // Still running: the wait gives up at its limit.
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(sys::WaitForReleasedThreads(200));
    EXPECT_GE(GetTickCount64() - start, 150u);

    // A thread let go that ends within the limit is waited for. (The one
    // above was given up by the wait that ran out, as the run's end does.)
    Event second;
    {
        sys::TWorkerThread worker(sys::TApartment::Single, [&second] { WaitForSingleObject(second.handle, 10'000); });
        worker.Release();
    }
    sys::TWorkerThread setter(sys::TApartment::Multi, [&] {
        Sleep(100);
        SetEvent(second.handle);
    });
    EXPECT_TRUE(sys::WaitForReleasedThreads(10'000));
    SetEvent(go.handle);
}

// Once the process is about to end, a worker that finishes stays until the
// process ends: its owner has its answer, but the thread does not leave.
// (One way: every worker of this test process finishing later stays too.)
TEST(WorkerThread, AtTheEndAFinishedThreadStaysUntilTheProcessEnds) {
    // A handle of its own, taken on the thread before it can leave.
    auto runOne = [] {
        HANDLE self = nullptr;
        sys::TWorkerThread worker(sys::TApartment::Single, [&self] {
            DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, SYNCHRONIZE, FALSE, 0);
        });
        worker.Join();
        return self;
    };
    HANDLE leaving = runOne();
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(WaitForSingleObject(leaving, 10'000), WAIT_OBJECT_0) << "an ordinary worker leaves";
    CloseHandle(leaving);

    sys::KeepFinishedThreadsToTheEnd();
    HANDLE staying = runOne();
    ASSERT_NE(staying, nullptr);
    EXPECT_EQ(WaitForSingleObject(staying, 500), static_cast<DWORD>(WAIT_TIMEOUT)) << "it waits for the process's end";
    CloseHandle(staying);
}
