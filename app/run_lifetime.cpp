#include "app/run_lifetime.h"

#include "app/process_reference.h"
#include "folder/icon_lookup_pool.h"
#include "shell/shell_utils.h"
#include "sys/worker_thread.h"

namespace app {

TProcessReference& ProcessReference() {
    // Static storage: when the wait gives up, a shell thread may still
    // release its reference later, up to the moment the process exits.
    static TProcessReference reference;
    return reference;
}

void StartRun() {
    shell::ShellStartup();
    ProcessReference().Register();
}

void EndRun() noexcept {
    sys::KeepFinishedThreadsToTheEnd();  // also when the run ends by an error
    // Our own threads first: icon lookups not started yet are dropped, and
    // those running, like listings let go, are given a moment to leave the
    // shell's code. A process that ends while a thread is inside it can
    // hang in the shell's own clean-up.
    folder::StopIconJobs();
    sys::WaitForReleasedThreads(kOwnThreadsWaitMs);
    // With OLE still up: the shell's threads may still talk to this thread's
    // apartment while they finish.
    ProcessReference().ReleaseAndWait(kShellWorkWaitLimit);
    shell::ShellShutdown();
}

}  // namespace app
