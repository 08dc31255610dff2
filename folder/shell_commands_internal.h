#pragma once
// Shared by the command routines' files; not for other modules.
#include <windows.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <string>

namespace folder {

class TShellObject;

// The shell fills a context menu with identifiers in this range; 0 is left
// free for "nothing chosen".
inline constexpr UINT kFirstCommandId = 1;
inline constexpr UINT kLastCommandId = 0x7FFF;

// The context menu of Item from its parent folder, or null (also for a null
// Item or a root item, which has no parent folder).
Microsoft::WRL::ComPtr<IContextMenu> ContextMenuOf(HWND owner, const TShellObject* Item);

// The attributes out of wanted that Item's folder grants it; 0 when the
// folder cannot say, and for a root item (it has no parent folder).
SFGAOF AttributesOf(const TShellObject& Item, SFGAOF wanted);

// The item's full parsing name from the desktop: a file-system item's path.
std::wstring ParsingName(const TShellObject& Item);

// The folder that holds Item when it is a file-system item that is no
// folder (a program, a document, a shortcut): where "open" starts it, as
// Explorer does. Empty for folders and virtual items.
std::wstring HoldingFolder(const TShellObject& Item);

// Whether "open", after the menu's InvokeCommand answered invoked, is tried
// again through ShellExecuteEx.
bool OpenFallsBackToShell(HRESULT invoked) noexcept;

// The verb of a command offset of a filled menu; empty when the handler
// names none (that matches no special verb).
std::wstring VerbOf(IContextMenu* Menu, UINT offset);

}  // namespace folder
