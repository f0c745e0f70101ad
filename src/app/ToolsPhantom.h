#pragma once
// The tool windows of the phantom banks, registered at the start.
class R12Services;
class ToolRegistry;

namespace App {

// "Phantom Banks" and "Snapshots", over the root's phantom banks and
// snapshots.
void RegisterPhantomWindows(ToolRegistry& tools, R12Services& services);

}  // namespace App
