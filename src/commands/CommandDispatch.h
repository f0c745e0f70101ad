#pragma once
// The command dispatcher of the editor's buttons and lists.
#include <QtGlobal>

namespace CommandDispatch {

// Commands by code: 70 "Send", 71 "Receive", 99 "Banks", 104 "Write",
// 106 "Global", 200 "Piano" (editors list); 503, 505, 508, 800 (tool codes);
// 776 the page of the last changed group; 1000-1020 voice-editor page
// code - 1000 (1001 lays page 1 out again). Any other code: nothing.
void SendCommandMessage(qint64 index, qint64 code, qint64 a, qint64 b);

}  // namespace CommandDispatch

// The name the editor has always used.
namespace ModuleNew {
using CommandDispatch::SendCommandMessage;
}  // namespace ModuleNew
