#pragma once
// The main window's panel maker given the root's objects: what the group
// panels, the global settings panel, the top panel, the generator views
// (without the generators, which are set apart) and the banks view's
// category names use. The start does
// this before it makes the main window; so do tests that build the window
// over a root of their own.
class PanelParts;
class R12Services;

namespace App {

void WirePanels(PanelParts& parts, R12Services& root);

}  // namespace App
