// Running a shell verb on an entry: the default command of a click, and the
// common course of every command with the hosting window's pre- and
// post-processing.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "core/command_line.h"
#include "core/file_name.h"
#include "folder/base_window.h"
#include "folder/folder_commands.h"
#include "folder/shell_commands_internal.h"
#include "shell/shell_utils.h"
#include "sys/text.h"
#include "ui/handles.h"
#include "ui/menu.h"

namespace folder {

Microsoft::WRL::ComPtr<IContextMenu> ContextMenuOf(HWND owner, const TShellObject* Item) {
    Microsoft::WRL::ComPtr<IContextMenu> menu;
    if (Item == nullptr || !Item->Parent || Item->RelID == nullptr) return menu;
    LPCITEMIDLIST child = Item->RelID;
    // The result code says nothing the interface pointer does not.
    Item->Parent->GetUIObjectOf(owner, 1, &child, IID_IContextMenu, nullptr,
                                reinterpret_cast<void**>(menu.GetAddressOf()));
    return menu;
}

SFGAOF AttributesOf(const TShellObject& Item, SFGAOF wanted) {
    if (!Item.Parent || Item.RelID == nullptr) return 0;
    LPCITEMIDLIST child = Item.RelID;
    SFGAOF attributes = wanted;
    if (FAILED(Item.Parent->GetAttributesOf(1, &child, &attributes))) return 0;
    return attributes & wanted;
}

std::wstring ParsingName(const TShellObject& Item) {
    if (!shell::DesktopFolder || Item.AbsID == nullptr) return {};
    return shell::GetParsingName(shell::DesktopFolder.Get(), Item.AbsID);
}

std::wstring HoldingFolder(const TShellObject& Item) {
    const SFGAOF kind = AttributesOf(Item, SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_STREAM);
    // A .zip is a folder to the shell and a file on disk: a file here.
    const bool folder = (kind & SFGAO_FOLDER) != 0 && (kind & SFGAO_STREAM) == 0;
    if ((kind & SFGAO_FILESYSTEM) == 0 || folder) return {};
    const std::wstring path = ParsingName(Item);
    const size_t cut = core::NameStart(path);
    return cut > 0 ? path.substr(0, cut) : std::wstring();
}

bool OpenFallsBackToShell(HRESULT invoked) noexcept {
    // Only Wine's answer to "open" on a file, where its menu did nothing.
    // Every other failure has been dealt with: a cancel (elevation or a
    // download's security warning refused) must not be asked again, and
    // the shell has already shown its error for the rest (the file gone).
    return invoked == E_FAIL;
}

namespace {

// Opens an item through the shell by its ID list. Wine's file context menus
// fail "open" by name (E_FAIL) while ShellExecuteEx opens the same item.
HRESULT OpenThroughShell(HWND owner, const TShellObject& Item, const std::wstring& directory) {
    SHELLEXECUTEINFOW sei{};
    sei.cbSize = sizeof(sei);
    sei.fMask = SEE_MASK_INVOKEIDLIST;
    sei.hwnd = owner;
    sei.lpVerb = L"open";
    sei.lpIDList = Item.AbsID.get();
    sei.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    sei.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&sei)) return S_OK;
    const DWORD error = GetLastError();
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

// text in the ANSI code page; empty when the code page cannot hold it.
std::string Ansi(const std::wstring& text) {
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, &lossy);
    if (size <= 1 || lossy) return {};
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size - 1));
    return out;
}

// Runs a command of a filled menu; directory, when there is one, is where
// the started program is to run.
HRESULT InvokeMenuCommand(IContextMenu* menu, HWND owner, LPCSTR verb, const std::wstring& directory) {
    if (directory.empty()) {
        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof(info);
        info.hwnd = owner;
        info.lpVerb = verb;
        info.nShow = SW_SHOWNORMAL;
        return menu->InvokeCommand(&info);
    }
    // With CMIC_MASK_UNICODE a handler reads the wide members, the verb's
    // among them; the narrow directory is for those that do not.
    const std::wstring wideVerb = IS_INTRESOURCE(verb) ? std::wstring() : sys::Widen(verb);
    const std::string narrowDirectory = Ansi(directory);
    CMINVOKECOMMANDINFOEX info{};
    info.cbSize = sizeof(info);
    info.fMask = CMIC_MASK_UNICODE;
    info.hwnd = owner;
    info.lpVerb = verb;
    info.lpVerbW = IS_INTRESOURCE(verb) ? reinterpret_cast<LPCWSTR>(verb) : wideVerb.c_str();
    info.lpDirectory = narrowDirectory.empty() ? nullptr : narrowDirectory.c_str();
    info.lpDirectoryW = directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    return menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&info));
}

}  // namespace

TFolderCommands::TFolderCommands(ui::TForm& window, IShellCommandVerb& host, std::function<TShellObject*()> selected,
                                 std::wstring& savePath)
    : window_(window), host_(host), selected_(std::move(selected)), savePath_(savePath) {}

void TFolderCommands::RunVerb(IContextMenu* Menu, TShellObject* Item, const std::wstring& Verb, LPCSTR InvokeVerb,
                              bool CloseMenus) {
    IBaseWindow* base = BaseWindow();
    bool Handled = false;
    if (CloseMenus && base && base->RootForm()) base->RootForm()->Close();

    Microsoft::WRL::ComPtr<IShellCommandVerb> host;
    host_.QueryInterface(IID_IShellCommandVerb, reinterpret_cast<void**>(host.GetAddressOf()));
    HRESULT result = S_OK;
    if (host) host->VerbExecuting(Verb, Handled);
    if (!Handled) {
        if (base) base->Form().Hide();
        const bool open = Item && core::EqualsAsciiNoCase(Verb, L"open");
        // A program opened from here runs in its own folder, as from
        // Explorer: batch files and portable programs find their files by
        // relative paths, and our own directory is whatever started us.
        const std::wstring directory = open ? HoldingFolder(*Item) : std::wstring();
        result = InvokeMenuCommand(Menu, Window(), InvokeVerb, directory);
        if (open && OpenFallsBackToShell(result)) result = OpenThroughShell(Window(), *Item, directory);
    }
    if (host) host->VerbExecuted(Verb, result == S_OK);
}

void TFolderCommands::InvokeDefaultCommand(TShellObject* Item) {
    Microsoft::WRL::ComPtr<IContextMenu> menu = ContextMenuOf(Window(), Item);
    if (!menu) return;
    // Handlers expect QueryContextMenu before InvokeCommand, even when the
    // menu is never shown.
    ui::UniqueMenu popup(CreatePopupMenu());
    if (popup) menu->QueryContextMenu(popup.get(), 0, kFirstCommandId, kLastCommandId, CMF_EXPLORE);
    // A click always runs "open", whatever the menu's default entry is.
    RunVerb(menu.Get(), Item, L"open", "open", true);
}

}  // namespace folder
