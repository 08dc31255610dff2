// Work handed to the UI thread by a worker: run there, its error carried
// back; a report shown by the message loop, not inside the wait for the
// worker.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "sys/worker_thread.h"
#include "ui/synchronize.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

TEST(Synchronize, RunsOnTheUiThreadAndCarriesItsErrorBack) {
    Reports().clear();
    DWORD ranOn = 0;
    bool delivered = false;
    std::wstring raised;
    sys::TWorkerThread worker(sys::TApartment::Multi, [&] {
        delivered = ui::Synchronize([&] { ranOn = GetCurrentThreadId(); });
        try {
            ui::Synchronize([] { throw core::Error(L"行を描けません"); });
        } catch (const core::Error& e) {
            raised = e.Message();
        }
        ui::ReportOnUiThread(std::make_exception_ptr(core::Error(L"アイコンを取得できません")));
    });
    // The UI thread waits for the worker and answers its calls meanwhile.
    worker.Join();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    EXPECT_EQ(raised, L"行を描けません");
    EXPECT_TRUE(Reports().empty()) << "shown by the message loop, not inside the wait";
    EXPECT_TRUE(PumpUntil([] { return !Reports().empty(); }));
    EXPECT_EQ(Reports(), std::vector<std::wstring>{L"アイコンを取得できません"});
    Reports().clear();
}

// The window that runs the calls can be found and sent to by any process;
// only a call that a thread of ours is waiting on is run.
TEST(Synchronize, IgnoresARunMessageThatIsNoCallInFlight) {
    HWND window = FindWindowExW(HWND_MESSAGE, nullptr, L"TSynchronize", nullptr);
    ASSERT_NE(window, nullptr);
    // Laid out as a call is: a reference to the procedure, then the error.
    bool ran = false;
    const std::function<void()> procedure = [&ran] { ran = true; };
    struct {
        const std::function<void()>* fn;
        std::exception_ptr error;
    } forged{&procedure, nullptr};
    EXPECT_EQ(SendMessageW(window, WM_APP + 1, 0, reinterpret_cast<LPARAM>(&forged)), 0);
    EXPECT_EQ(SendMessageW(window, WM_APP + 1, 0, 0x12345678), 0);
    EXPECT_FALSE(ran);
    // The real way still runs.
    EXPECT_TRUE(ui::Synchronize([&ran] { ran = true; }));
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace ui_test
