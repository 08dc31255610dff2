#pragma once
// A menu window as assistive technology reads it (MSAA): the window is a
// popup menu, each row a menu item, as the system's own popup menus expose
// them. The object knows nothing of what the rows stand for; it asks a row
// model (IMenuRows) at every call, so it never holds a stale copy and costs
// nothing until a client asks. What is not menu-specific (the window's own
// place, its parent) is the system's standard object for the window.
//
// The window owns one such object and disconnects it when it is destroyed:
// a client may hold it longer (screen readers do), and every call then
// answers RPC_E_DISCONNECTED without touching the rows.
#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <atomic>
#include <string>

namespace ui {

// The rows of a menu window, as the accessible object reads them. Rows are
// numbered from 0; every call comes on the window's thread and must not wait.
class IMenuRows {
public:
    virtual int RowCount() const = 0;
    // The row's text as it shows now (no accelerator marks).
    virtual std::wstring RowName(int row) const = 0;
    virtual int SelectedRow() const = 0;  // -1 for none
    virtual bool RowOpensMenu(int row) const = 0;
    virtual bool RowMenuOpen(int row) const = 0;  // its sub-menu is up
    virtual bool RowEnabled(int row) const = 0;
    // The row's rectangle on the screen; false when it is scrolled out of view.
    virtual bool RowRect(int row, RECT& screen) const = 0;
    virtual int RowAt(POINT screen) const = 0;  // -1 for none
    // The name of what RunRow does (empty: nothing).
    virtual std::wstring RowAction(int row) const = 0;
    // Moves the selection (and with focus, the keyboard focus) as a key would.
    virtual void SelectRow(int row, bool focus) = 0;
    // Runs what Enter runs on the row, once the caller has had its answer.
    virtual void RunRow(int row) = 0;
    virtual std::wstring MenuName() const = 0;

protected:
    ~IMenuRows() = default;
};

class TMenuAccessible final : public IAccessible, public IOleWindow {
public:
    // window: the menu window (its standard client object answers for the
    // window itself); rows: outlives the object or is disconnected first.
    TMenuAccessible(HWND window, IMenuRows& rows);
    TMenuAccessible(const TMenuAccessible&) = delete;
    TMenuAccessible& operator=(const TMenuAccessible&) = delete;

    // The window is going: forget the rows and cut every client off.
    void Disconnect() noexcept;
    // Child id of a row (row + 1), as the events carry it.
    static LONG ChildId(int row) noexcept { return row + 1; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: not offered (clients use the vtable)
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~TMenuAccessible();
    // Reads a child id: S_OK with row -1 for the menu itself, E_INVALIDARG
    // for anything not a row, RPC_E_DISCONNECTED once the window is gone.
    HRESULT Row(const VARIANT& child, int& row) const noexcept;

    std::atomic<ULONG> refs_{1};
    HWND window_;
    IMenuRows* rows_;
    Microsoft::WRL::ComPtr<IAccessible> standard_;
};

}  // namespace ui
