/*
 * Implements two probe helpers, each printing one result line and returning 0 on success or 1 on
 * failure: one broadcasts WM_SETTINGCHANGE naming an area, the other saves a shortcut file through
 * the shell link COM object.
 */
#include "probe_look.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>

int SettingChange(const wchar_t* area) {
  DWORD_PTR result = 0;
  // SMTO_ABORTIFHUNG and the 5000 ms bound keep a hung window from stalling the broadcast; a zero
  // return means it failed or timed out.
  const LRESULT sent = SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area),
                                           SMTO_ABORTIFHUNG, 5000, &result);
  std::printf("settingchange sent=%d\n", sent ? 1 : 0);
  std::fflush(stdout);
  return sent ? 0 : 1;
}

int MakeLink(const wchar_t* target, const wchar_t* link) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  HRESULT hr = E_FAIL;
  IShellLinkW* shellLink = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&shellLink)))) {
    shellLink->SetPath(target);
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      hr = file->Save(link, TRUE);
      file->Release();
    }
    shellLink->Release();
  }
  CoUninitialize();
  std::printf("link made=%d hr=0x%08lx\n", SUCCEEDED(hr) ? 1 : 0, static_cast<unsigned long>(hr));
  std::fflush(stdout);
  return SUCCEEDED(hr) ? 0 : 1;
}
