/*
 * Implements the MSAA IAccessible and IOleWindow interfaces for a menu window by turning each call
 * into questions to an IMenuRows model. Every method that takes a child first runs Row, which maps
 * the VARIANT child id to a row index (-1 for the menu itself) and answers RPC_E_DISCONNECTED once
 * Disconnect has cleared rows_. Questions about the menu as a whole that are not menu-specific
 * (parent, own state, location, sibling navigation, own selection) go to the system's standard
 * client object when one exists. Model calls that may allocate run inside Guarded, so no exception
 * crosses the COM boundary.
 */
#include "ui/menu_accessible.h"

#include <new>

namespace ui {

namespace {

// No C++ exception may leave a COM method: a model call that throws (an
// allocation) answers E_FAIL instead.
template <class F>
HRESULT Guarded(F&& body) noexcept {
    // Only exceptions are translated: a std::bad_alloc becomes E_OUTOFMEMORY and anything else
    // E_FAIL; otherwise body's own HRESULT is returned.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// VariantInit sets vt to VT_EMPTY without freeing what v held, and the integer is then stored as
// VT_I4.
void SetI4(VARIANT* v, LONG value) noexcept {
    VariantInit(v);
    v->vt = VT_I4;
    v->lVal = value;
}

// Copies by length, so an empty caption gives a valid zero-length BSTR, not null; only a failed
// allocation leaves *out null. The caller owns the returned BSTR.
HRESULT Text(const std::wstring& text, BSTR* out) {
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

TMenuAccessible::TMenuAccessible(HWND window, IMenuRows& rows) : window_(window), rows_(&rows) {
    // If this fails, standard_ stays null and every method that would delegate to it answers
    // S_FALSE instead.
    CreateStdAccessibleObject(window, OBJID_CLIENT, IID_PPV_ARGS(&standard_));
}

TMenuAccessible::~TMenuAccessible() = default;

void TMenuAccessible::Disconnect() noexcept {
    // A second call returns at once, because rows_ is already null.
    if (!rows_) return;
    // Clearing rows_ is what makes every later Row check, and every direct rows_ check, answer
    // RPC_E_DISCONNECTED.
    rows_ = nullptr;
    standard_.Reset();
    // Clients in other processes hold proxies: their stubs go now, and
    // their next call answers RPC_E_DISCONNECTED from COM itself.
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

// Examples with RowCount 5: child id 3 gives row 2, CHILDID_SELF gives -1, id 6 or a non-VT_I4
// variant answers E_INVALIDARG.
HRESULT TMenuAccessible::Row(const VARIANT& child, int& row) const noexcept {
    if (!rows_) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
        row = -1;
        return S_OK;
    }
    if (child.lVal < 1 || child.lVal > rows_->RowCount()) return E_INVALIDARG;
    row = child.lVal - 1;
    return S_OK;
}

HRESULT TMenuAccessible::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    // IUnknown and IDispatch resolve through the IAccessible base, so every query for them returns
    // the same pointer and COM identity holds.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
        *ppv = static_cast<IAccessible*>(this);
    } else if (riid == IID_IOleWindow) {
        *ppv = static_cast<IOleWindow*>(this);
    } else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// refs_ starts at 1, counting the creator's reference; being atomic keeps the count exact when
// calls overlap.
ULONG TMenuAccessible::AddRef() { return ++refs_; }

ULONG TMenuAccessible::Release() {
    // The result comes from the decrement itself, so no member is read after delete this.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT TMenuAccessible::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}
HRESULT TMenuAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT TMenuAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT TMenuAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT TMenuAccessible::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    if (!rows_) return RPC_E_DISCONNECTED;
    *window = window_;
    return S_OK;
}
HRESULT TMenuAccessible::ContextSensitiveHelp(BOOL) { return rows_ ? E_NOTIMPL : RPC_E_DISCONNECTED; }

HRESULT TMenuAccessible::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!rows_) return RPC_E_DISCONNECTED;
    // *parent was cleared first, so any failing path leaves the client no stray pointer.
    return standard_ ? standard_->get_accParent(parent) : S_FALSE;
}

HRESULT TMenuAccessible::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    if (!rows_) return RPC_E_DISCONNECTED;
    *count = rows_->RowCount();
    return S_OK;
}

HRESULT TMenuAccessible::get_accChild(VARIANT child, IDispatch** dispatch) {
    if (!dispatch) return E_POINTER;
    *dispatch = nullptr;
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    // Rows are simple elements of this object, not objects of their own.
    return row < 0 ? E_INVALIDARG : S_FALSE;
}

HRESULT TMenuAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    // Row -1 names the menu; any other row gives its caption as the model shows it now.
    return Guarded([&] { return Text(row < 0 ? rows_->MenuName() : rows_->RowName(row), name); });
}

HRESULT TMenuAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    // Rows have no value, but the id is still checked first, so a bad child answers E_INVALIDARG
    // rather than DISP_E_MEMBERNOTFOUND.
    return DISP_E_MEMBERNOTFOUND;
}

// Description, help and keyboard shortcut are not offered either; they reuse get_accValue's checks
// and answers.
HRESULT TMenuAccessible::get_accDescription(VARIANT child, BSTR* description) { return get_accValue(child, description); }
HRESULT TMenuAccessible::get_accHelp(VARIANT child, BSTR* help) { return get_accValue(child, help); }
HRESULT TMenuAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) { return get_accValue(child, shortcut); }

HRESULT TMenuAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    // Either out pointer may be null; each one given is cleared.
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TMenuAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    VariantInit(role);
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    SetI4(role, row < 0 ? ROLE_SYSTEM_MENUPOPUP : ROLE_SYSTEM_MENUITEM);
    return S_OK;
}

HRESULT TMenuAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    VariantInit(state);
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    // The menu's own state comes from the standard object; a row's state is built from the model.
    if (row < 0) return standard_ ? standard_->get_accState(child, state) : S_FALSE;
    return Guarded([&] {
        LONG bits = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        // Example: the selected, enabled, visible row whose sub-menu is closed gets FOCUSABLE,
        // SELECTABLE, FOCUSED, SELECTED, HASPOPUP and COLLAPSED.
        if (rows_->SelectedRow() == row) bits |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
        if (rows_->RowOpensMenu(row))
            bits |= STATE_SYSTEM_HASPOPUP | (rows_->RowMenuOpen(row) ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
        if (!rows_->RowEnabled(row)) bits |= STATE_SYSTEM_UNAVAILABLE;
        if (RECT r{}; !rows_->RowRect(row, r)) bits |= STATE_SYSTEM_OFFSCREEN;
        SetI4(state, bits);
        return S_OK;
    });
}

HRESULT TMenuAccessible::get_accFocus(VARIANT* focus) {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!rows_) return RPC_E_DISCONNECTED;
    // A selected row holds the focus. With none, the menu itself has it while the keyboard focus
    // is in the window or a child of it; otherwise the answer is S_FALSE with an empty VARIANT.
    const int row = rows_->SelectedRow();
    if (row >= 0) {
        SetI4(focus, ChildId(row));
        return S_OK;
    }
    const HWND keys = ::GetFocus();
    if (keys && (keys == window_ || IsChild(window_, keys))) {
        SetI4(focus, CHILDID_SELF);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT TMenuAccessible::get_accSelection(VARIANT* selection) {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    if (!rows_) return RPC_E_DISCONNECTED;
    const int row = rows_->SelectedRow();
    // At most one row is selected, so the answer is a single child id, never a collection.
    if (row < 0) return S_FALSE;
    SetI4(selection, ChildId(row));
    return S_OK;
}

HRESULT TMenuAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    if (row < 0) return DISP_E_MEMBERNOTFOUND;
    return Guarded([&] {
        const std::wstring name = rows_->RowAction(row);
        // An empty RowAction name means the row has no default action.
        return name.empty() ? DISP_E_MEMBERNOTFOUND : Text(name, action);
    });
}

HRESULT TMenuAccessible::accDoDefaultAction(VARIANT child) {
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    if (row < 0) return DISP_E_MEMBERNOTFOUND;
    return Guarded([&] {
        // Uses the same empty-name rule as get_accDefaultAction, so both agree on which rows can
        // run.
        if (rows_->RowAction(row).empty()) return DISP_E_MEMBERNOTFOUND;
        rows_->RunRow(row);
        return S_OK;
    });
}

HRESULT TMenuAccessible::accSelect(long flags, VARIANT child) {
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    // Flags for the menu itself are passed to the standard object unchecked.
    if (row < 0) return standard_ ? standard_->accSelect(flags, child) : S_FALSE;
    // One row is selected at a time: adding, extending or removing is not a
    // thing this menu does.
    if (flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION) || !flags) return E_INVALIDARG;
    // Only TAKEFOCUS, TAKESELECTION or both get here; the focus flag decides whether SelectRow
    // also moves the keyboard focus.
    return Guarded([&] {
        rows_->SelectRow(row, (flags & SELFLAG_TAKEFOCUS) != 0);
        return S_OK;
    });
}

HRESULT TMenuAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    int row = -1;
    if (HRESULT hr = Row(child, row); FAILED(hr)) return hr;
    if (row < 0) return standard_ ? standard_->accLocation(left, top, width, height, child) : S_FALSE;
    return Guarded([&] {
        // A row scrolled out of view has no place on the screen.
        RECT r{};
        // The outputs stay zero when the row has no place on the screen.
        if (!rows_->RowRect(row, r)) return S_FALSE;
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    });
}

HRESULT TMenuAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    VariantInit(end);
    int row = -1;
    if (HRESULT hr = Row(start, row); FAILED(hr)) return hr;
    // rows_ is set here, because Row would have answered RPC_E_DISCONNECTED otherwise.
    const int count = rows_->RowCount();
    int to = -1;
    if (row < 0) {
        // With no rows, LASTCHILD gives -1 and ends at the range check as S_FALSE.
        if (direction == NAVDIR_FIRSTCHILD) to = 0;
        else if (direction == NAVDIR_LASTCHILD) to = count - 1;
        // Beside other windows: the standard object knows its siblings.
        else return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
    } else if (direction == NAVDIR_DOWN || direction == NAVDIR_NEXT) {
        to = row + 1;
    } else if (direction == NAVDIR_UP || direction == NAVDIR_PREVIOUS) {
        to = row - 1;
    } else if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
        return E_INVALIDARG;  // a row has no children
    } else {
        return S_FALSE;  // nothing beside a row of a one-column menu
    }
    // Example with 4 rows: NEXT from row 3 gives 4 and UP from row 0 gives -1, both S_FALSE, so
    // navigation never wraps.
    if (to < 0 || to >= count) return S_FALSE;
    SetI4(end, ChildId(to));
    return S_OK;
}

HRESULT TMenuAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!rows_) return RPC_E_DISCONNECTED;
    const POINT at{x, y};
    // Rows are tested first; a point inside the window rectangle but on no row (frame, gaps) is
    // the menu itself, and a point outside it answers S_FALSE.
    if (const int row = rows_->RowAt(at); row >= 0) {
        SetI4(child, ChildId(row));
        return S_OK;
    }
    RECT window{};
    if (!GetWindowRect(window_, &window) || !PtInRect(&window, at)) return S_FALSE;
    SetI4(child, CHILDID_SELF);
    return S_OK;
}

// Names and values cannot be set; the disconnected answer still takes precedence.
HRESULT TMenuAccessible::put_accName(VARIANT, BSTR) { return rows_ ? E_NOTIMPL : RPC_E_DISCONNECTED; }
HRESULT TMenuAccessible::put_accValue(VARIANT, BSTR) { return rows_ ? E_NOTIMPL : RPC_E_DISCONNECTED; }

}  // namespace ui
