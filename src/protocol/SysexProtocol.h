#pragma once
// Connects the program model's hooks to the parameter-change path and the
// program senders of the protocol (at start-up).
namespace SysexProtocol {

void Install();
// Removes what Install connected.
void Uninstall();

}  // namespace SysexProtocol
