#pragma once
// The transfer windows, the loader and saver of sysex files and the windows
// that write and rename programs, registered at the start.
#include <QString>
#include <functional>

class QWidget;
class R12Services;
class ToolRegistry;

namespace App {

// Asks a question over the window that asks, without waiting; the answer
// (true for OK) goes to the function. With cancelOK the buttons are
// "&Cancel" and "&OK", else "&OK" and "&NO". Returns what ends the question
// unanswered while it is open (may be empty).
using AskLater = std::function<std::function<void()>(QWidget& asker, const QString& question,
                                                     std::function<void(bool)> answer, bool cancelOK)>;
// The transfer windows: "Transmit" (bank writes and the queued dumps),
// "Send", "Receive" (installed as the bank transfer's window while open) and
// the OS update, over the root's transfers; "Write Program", the rename, the
// "Bank Loader" and the sysex saver.
void RegisterTransferWindows(ToolRegistry& tools, R12Services& services, AskLater ask);

}  // namespace App
