#pragma once
// The library's tool windows, registered at the start.
class R12Services;
namespace Model {
class State;
}
class ToolRegistry;

namespace App {

// The windows over the program model: the search window and "Add To
// Librarian:".
void RegisterModelWindows(ToolRegistry& tools, Model::State& state);
// "Program Bank Manager", made once over the root's state and kept.
void RegisterBankManager(ToolRegistry& tools, R12Services& services);

}  // namespace App
