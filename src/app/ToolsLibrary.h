#pragma once
// The library's tool windows, registered at the start.
class R12Services;
class ToolRegistry;

namespace App {

// The search window and "Add To Librarian:".
void RegisterModelWindows(ToolRegistry& tools, R12Services& services);
// "Program Bank Manager", made once over the root's objects and kept.
void RegisterBankManager(ToolRegistry& tools, R12Services& services);

}  // namespace App
