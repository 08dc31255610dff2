// access_probe.exe: a screen reader's view of Quince, from another process.
// It hooks the accessibility events out of context and asks each event's
// object what it is (AccessibleObjectFromEvent), as NVDA, JAWS and
// Narrator's MSAA path do, and reads the menu windows' objects.
//
//   --events FILE    logs every menu, focus, selection and name-change event
//                    of a Quince menu window to FILE (a line each, flushed):
//                      seq=000004 ev=focus hwnd=0x.. root=0x.. child=2 role=12 state=0x.. hr=0x0 name=".."
//                    until the run's base window, once seen, is gone (or 60 s)
//   --menus [ROWS]   each visible menu window's object and its first rows:
//                      menu hwnd=0x.. role=11 children=5 focus=2 selection=2 selected=".." name=".."
//                      row hwnd=0x.. child=1 role=12 state=0x.. x=.. y=.. w=.. h=.. action=".." name=".."
//   --do-default NAME  accDoDefaultAction on the row called NAME (the first
//                    visible menu that has one): do hwnd=0x.. child=.. hr=0x..
//   --hold           holds the root menu's object, waits until its window is
//                    gone, then calls it: held ... / after call=.. hr=0x..
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

FILE* g_log = stdout;
bool g_sawBase = false;
LONG g_rowLimit = 200;  // rows --menus prints per window

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// As probe.exe prints window handles (0x20076), so that scenarios compare them.
unsigned long long Hex(HWND wnd) { return reinterpret_cast<unsigned long long>(wnd); }

std::wstring ClassOf(HWND wnd) {
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    return cls;
}

VARIANT Child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string Name(IAccessible* acc, const VARIANT& child, HRESULT* result = nullptr) {
    BSTR name = nullptr;
    const HRESULT hr = acc->get_accName(child, &name);
    if (result) *result = hr;
    std::wstring text = name ? std::wstring(name, SysStringLen(name)) : L"";
    SysFreeString(name);
    return Utf8(text);
}

LONG I4(HRESULT hr, const VARIANT& v) { return SUCCEEDED(hr) && v.vt == VT_I4 ? v.lVal : -1; }

LONG Role(IAccessible* acc, const VARIANT& child) {
    VARIANT v;
    VariantInit(&v);
    return I4(acc->get_accRole(child, &v), v);
}

LONG State(IAccessible* acc, const VARIANT& child) {
    VARIANT v;
    VariantInit(&v);
    return I4(acc->get_accState(child, &v), v);
}

const char* EventName(DWORD event) {
    switch (event) {
        case EVENT_SYSTEM_MENUSTART: return "menustart";
        case EVENT_SYSTEM_MENUEND: return "menuend";
        case EVENT_SYSTEM_MENUPOPUPSTART: return "popupstart";
        case EVENT_SYSTEM_MENUPOPUPEND: return "popupend";
        case EVENT_OBJECT_FOCUS: return "focus";
        case EVENT_OBJECT_SELECTION: return "selection";
        case EVENT_OBJECT_NAMECHANGE: return "namechange";
        default: return nullptr;
    }
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND wnd, LONG object, LONG child, DWORD, DWORD) {
    const char* name = EventName(event);
    if (!name || !wnd) return;
    // Numbered as they come: asking the object pumps messages, and an event
    // that arrives meanwhile is written first.
    static unsigned sequence = 0;
    const unsigned seq = ++sequence;
    const HWND root = GetAncestor(wnd, GA_ROOT);
    if (ClassOf(root) != L"TFolderForm") return;
    IAccessible* acc = nullptr;
    VARIANT v;
    VariantInit(&v);
    // Asked at once, as a screen reader does before it speaks.
    const HRESULT hr = AccessibleObjectFromEvent(wnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &acc, &v);
    LONG role = -1, state = -1;
    std::string text;
    if (SUCCEEDED(hr) && acc) {
        role = Role(acc, v);
        state = State(acc, v);
        text = Name(acc, v);
        acc->Release();
    }
    VariantClear(&v);
    std::fprintf(g_log, "seq=%06u ev=%s hwnd=0x%llx root=0x%llx obj=%ld child=%ld role=%ld state=0x%lx hr=0x%lx name=\"%s\"\n", seq, name,
                 Hex(wnd), Hex(root), object, child, role, static_cast<unsigned long>(state),
                 static_cast<unsigned long>(hr), text.c_str());
    std::fflush(g_log);
}

bool BaseExists() { return FindWindowW(L"TBaseForm", nullptr) != nullptr; }

int WatchEvents(const wchar_t* file) {
    g_log = _wfopen(file, L"wb");
    if (!g_log) return 1;
    const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    HWINEVENTHOOK menus = SetWinEventHook(EVENT_SYSTEM_MENUSTART, EVENT_SYSTEM_MENUPOPUPEND, nullptr, OnEvent, 0, 0, flags);
    HWINEVENTHOOK objects = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, 0, 0, flags);
    std::fprintf(g_log, "hooked %d\n", menus && objects ? 1 : 0);
    std::fflush(g_log);
    const ULONGLONG end = GetTickCount64() + 60000;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        const bool base = BaseExists();
        if (base) g_sawBase = true;
        if (g_sawBase && !base) break;
    }
    UnhookWinEvent(menus);
    UnhookWinEvent(objects);
    std::fprintf(g_log, "end\n");
    std::fclose(g_log);
    return 0;
}

std::vector<HWND> Menus() {
    std::vector<HWND> found;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"TFolderForm", nullptr); w;
         w = FindWindowExW(nullptr, w, L"TFolderForm", nullptr))
        if (IsWindowVisible(w)) found.push_back(w);
    return found;
}

IAccessible* ObjectOf(HWND wnd) {
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(wnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&acc))))
        return nullptr;
    return acc;
}

int PrintMenus() {
    for (HWND wnd : Menus()) {
        IAccessible* acc = ObjectOf(wnd);
        if (!acc) continue;
        long count = 0;
        acc->get_accChildCount(&count);
        VARIANT focus, selection;
        VariantInit(&focus);
        VariantInit(&selection);
        const LONG f = I4(acc->get_accFocus(&focus), focus), s = I4(acc->get_accSelection(&selection), selection);
        std::printf("menu hwnd=0x%llx role=%ld children=%ld focus=%ld selection=%ld selected=\"%s\" name=\"%s\"\n",
                    Hex(wnd), Role(acc, Child(CHILDID_SELF)), count, f, s,
                    s > 0 ? Name(acc, Child(s)).c_str() : "", Name(acc, Child(CHILDID_SELF)).c_str());
        for (LONG id = 1; id <= count && id <= g_rowLimit; ++id) {
            long x = 0, y = 0, w = 0, h = 0;
            acc->accLocation(&x, &y, &w, &h, Child(id));
            BSTR action = nullptr;
            acc->get_accDefaultAction(Child(id), &action);
            std::printf("row hwnd=0x%llx child=%ld role=%ld state=0x%lx x=%ld y=%ld w=%ld h=%ld action=\"%s\" name=\"%s\"\n",
                        Hex(wnd), id, Role(acc, Child(id)), static_cast<unsigned long>(State(acc, Child(id))),
                        x, y, w, h, Utf8(action ? action : L"").c_str(), Name(acc, Child(id)).c_str());
            SysFreeString(action);
        }
        acc->Release();
    }
    return 0;
}

int DoDefault(const std::wstring& wanted) {
    const std::string target = Utf8(wanted);
    for (HWND wnd : Menus()) {
        IAccessible* acc = ObjectOf(wnd);
        if (!acc) continue;
        long count = 0;
        acc->get_accChildCount(&count);
        for (LONG id = 1; id <= count; ++id) {
            if (Name(acc, Child(id)) != target) continue;
            const HRESULT hr = acc->accDoDefaultAction(Child(id));
            std::printf("do hwnd=0x%llx child=%ld hr=0x%lx\n", Hex(wnd), id, static_cast<unsigned long>(hr));
            acc->Release();
            return SUCCEEDED(hr) ? 0 : 1;
        }
        acc->Release();
    }
    std::printf("do none\n");
    return 1;
}

int Hold() {
    const std::vector<HWND> menus = Menus();
    IAccessible* acc = menus.empty() ? nullptr : ObjectOf(menus.front());
    if (!acc) {
        std::printf("held none\n");
        return 1;
    }
    long count = 0;
    const HRESULT before = acc->get_accChildCount(&count);
    std::printf("held hwnd=0x%llx children=%ld hr=0x%lx\n", Hex(menus.front()), count,
                static_cast<unsigned long>(before));
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + 30000;
    while (IsWindow(menus.front()) && GetTickCount64() < end) Sleep(10);
    std::printf("gone %d\n", IsWindow(menus.front()) ? 0 : 1);
    BSTR name = nullptr;
    VARIANT role;
    VariantInit(&role);
    const HRESULT calls[] = {acc->get_accChildCount(&count), acc->get_accName(Child(1), &name),
                             acc->get_accRole(Child(CHILDID_SELF), &role)};
    const char* names[] = {"childcount", "name", "role"};
    for (int i = 0; i < 3; ++i)
        std::printf("after call=%s hr=0x%lx\n", names[i], static_cast<unsigned long>(calls[i]));
    SysFreeString(name);
    acc->Release();
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitialize(nullptr);
    int rc = 2;
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"--events" && argc > 2) rc = WatchEvents(argv[2]);
    else if (mode == L"--menus") {
        if (argc > 2) g_rowLimit = _wtoi(argv[2]);
        rc = PrintMenus();
    }
    else if (mode == L"--do-default" && argc > 2) rc = DoDefault(argv[2]);
    else if (mode == L"--hold") rc = Hold();
    else std::fprintf(stderr, "usage: access_probe --events FILE | --menus | --do-default NAME | --hold\n");
    std::fflush(stdout);
    CoUninitialize();
    return rc;
}
