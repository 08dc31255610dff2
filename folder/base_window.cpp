/*
 * Keeps the one program-wide base window pointer, which SetBaseWindow stores and CloseBaseWindow
 * uses to end the run.
 */
#include "folder/base_window.h"

namespace folder {

namespace {
IBaseWindow* g_baseWindow = nullptr;
}

IBaseWindow* BaseWindow() noexcept { return g_baseWindow; }
void SetBaseWindow(IBaseWindow* base) noexcept { g_baseWindow = base; }

bool CloseBaseWindow() {
    // With no base window set yet, or ever, there is no run to end.
    if (!g_baseWindow) return false;
    g_baseWindow->EndRun();
    return true;
}

}  // namespace folder
