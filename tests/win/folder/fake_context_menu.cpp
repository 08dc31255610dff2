/*
 * Implements the fake context menu's COM methods over the public fields the tests read afterwards.
 * QueryContextMenu records the flags and first identifier, inserts an empty submenu item and
 * appends two commands. HandleMenuMsg2 logs each offered message and fills the submenu on its
 * first WM_INITMENUPOPUP. InvokeCommand logs how each command was asked for and returns
 * invokeResult. GetCommandString hands out the ANSI verbs by offset.
 */
#include "fake_context_menu.h"

#include <shellapi.h>

#include <cstring>

namespace folder_test {

HRESULT STDMETHODCALLTYPE FakeContextMenu::QueryInterface(REFIID riid, void** ppv) {
    // Both older interfaces are answered with the IContextMenu3 pointer, since that interface
    // derives from them; any other request goes to the base class.
    if (ppv && (riid == __uuidof(IContextMenu) || riid == __uuidof(IContextMenu2))) {
        *ppv = static_cast<IContextMenu3*>(this);
        AddRef();
        return S_OK;
    }
    return ComObject<IContextMenu3>::QueryInterface(riid, ppv);
}

HRESULT STDMETHODCALLTYPE FakeContextMenu::QueryContextMenu(HMENU menu, UINT index, UINT first, UINT, UINT flags) {
    queryFlags = flags;
    firstId = first;
    submenu = CreatePopupMenu();
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_SUBMENU | MIIM_STRING | MIIM_ID;
    mii.wID = first;
    mii.hSubMenu = submenu;
    wchar_t sendTo[] = L"送る";
    mii.dwTypeData = sendTo;
    InsertMenuItemW(menu, index, TRUE, &mii);
    AppendMenuW(menu, MF_STRING, first + kOpen, L"開く");
    AppendMenuW(menu, MF_STRING, first + kRename, L"名前の変更");
    // The count is kTarget + 1, so offsets 0 to 3 are reserved now and the late submenu item still
    // fits: with first 100, the range is 100 to 103.
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, kTarget + 1);
}

HRESULT STDMETHODCALLTYPE FakeContextMenu::InvokeCommand(CMINVOKECOMMANDINFO* info) {
    // A verb given as an integer resource is an offset; a verb by name is logged as offset -1 with
    // its text.
    if (IS_INTRESOURCE(info->lpVerb)) {
        invokedOffsets.push_back(static_cast<INT_PTR>(reinterpret_cast<UINT_PTR>(info->lpVerb)));
        invokedVerbs.emplace_back();
    } else {
        invokedOffsets.push_back(-1);
        invokedVerbs.emplace_back(info->lpVerb);
    }
    invokeDirectory.clear();
    invokedWideVerb.clear();
    // The wide fields are read only when the structure is the extended size and the Unicode mask
    // is set; they were cleared above, so a narrow call leaves them empty.
    if (info->cbSize >= sizeof(CMINVOKECOMMANDINFOEX) && (info->fMask & CMIC_MASK_UNICODE) != 0) {
        const auto* ex = reinterpret_cast<const CMINVOKECOMMANDINFOEX*>(info);
        if (ex->lpDirectoryW) invokeDirectory = ex->lpDirectoryW;
        if (!IS_INTRESOURCE(ex->lpVerbW)) invokedWideVerb = ex->lpVerbW;
    }
    invokeOwner = info->hwnd;
    invokeShow = info->nShow;
    if (onInvoke) onInvoke();
    return invokeResult;
}

HRESULT STDMETHODCALLTYPE FakeContextMenu::GetCommandString(UINT_PTR offset, UINT type, UINT*, CHAR* name, UINT size) {
    // Only ANSI verbs for offsets 0 to 3 are given; offset 0, the submenu, has an empty verb and
    // so fails. At most size - 1 characters are copied, and the string is always terminated.
    if (type != GCS_VERBA || offset >= 4 || verbs[offset].empty() || size == 0) return E_INVALIDARG;
    strncpy(name, verbs[offset].c_str(), size - 1);
    name[size - 1] = '\0';
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeContextMenu::HandleMenuMsg(UINT msg, WPARAM wp, LPARAM lp) {
    return HandleMenuMsg2(msg, wp, lp, nullptr);
}

HRESULT STDMETHODCALLTYPE FakeContextMenu::HandleMenuMsg2(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    messages.push_back(msg);
    if (result) *result = 0;
    // The flag keeps the fill to once; later popups of the submenu add nothing.
    if (msg == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wp) == submenu && !submenuFilled) {
        // Filled late, only now that it opens.
        AppendMenuW(submenu, MF_STRING, firstId + kTarget, L"デスクトップ");
        submenuFilled = true;
    } else if (msg == WM_DRAWITEM) {
        drawnTypes.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lp)->CtlType);
        // Answering TRUE reports the item as drawn.
        if (result) *result = TRUE;
    }
    return S_OK;
}

}  // namespace folder_test
