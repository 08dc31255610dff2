#pragma once
// What the run sets up before its first window and takes down after its
// last: the shell layer and the process reference the shell may hold.
namespace app {

class TProcessReference;

// Shell layer up (OLE, DesktopFolder), then the process
// reference handed to the shell. Raises what ShellStartup raises.
void StartRun();
// How long the end of the run waits for its own threads let go (icon
// lookups, listings no longer wanted) to finish.
constexpr unsigned long kOwnThreadsWaitMs = 1000;

// Call after every window is gone: waits for the run's own threads (at most
// kOwnThreadsWaitMs), then (pumping messages) until the shell has released
// every reference it took, or kShellWorkWaitLimit has passed with no window
// of the process on screen, then shuts the shell layer down (which flushes a
// clipboard of ours first).
void EndRun() noexcept;
// The run's process reference.
TProcessReference& ProcessReference();

}  // namespace app
