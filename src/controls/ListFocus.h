#pragma once
// A list or grid whose chosen row does something (a program selected on the
// instrument or auditioned, a bank shown, a snapshot made current): the focus
// coming into it chooses nothing, and the Tab key goes on to the window's
// next control instead of walking its cells. Where no row is current, Qt
// makes the first one current when the focus comes in by a key, which the
// list's owner would take for a choice; here the row stays as it was (none)
// and nobody hears of it. An arrow key or a click then chooses: the arrow
// keys walk the rows and cells as before.
class QAbstractItemView;

namespace ListFocus {

// Keeps the view so for its life (the keeper is a child of the view). The
// focus event ends with the keeper: keep the view before anything else
// watches its events.
void Keep(QAbstractItemView& view);

}  // namespace ListFocus
