/*
 * Calls panel, browser and arp once each, in no guaranteed order, and discards the sum.
 */
#include "mainwin/EditorWindow.h"
#include "arp/ArpEditorWindow.h"
#include "browser/Grid.h"
#include "panels/Panel.h"
namespace MainWin {
void Raise() { static_cast<void>(Panels::Draw() + Browser::Rows() + Arp::Edit()); }
}  // namespace MainWin
