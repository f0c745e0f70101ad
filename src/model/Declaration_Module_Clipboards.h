#pragma once
// The group clipboards of the editor's copy and paste of parameter groups.
// Each holds byte values 0-255, one per byte position of its group in
// ascending order; the arpeggiator clipboard has a layout of its own:
// element 0 the tempo (byte 256), elements 1-76 bytes 294-369.
// The layer clipboard is Declaration_Module::COPY_Layer.
#include <QList>
#include <QtGlobal>

namespace Extra_FunctionsModule {

struct GroupClipboard {
    QList<qint64> Values{0};  // one value 0 until the first copy
    bool Filled = false;      // set by the first copy, never cleared
};

// Arpeggiator clipboard: the main window's arpeggiator copy fills elements
// 1-76 only; the group copy of the arpeggiator also takes the tempo.
struct ArpClipboard : GroupClipboard {
    bool TempoFilled = false;  // element 0 holds the tempo of the last copy
};

extern GroupClipboard Copy_OSC;  // group 1
extern GroupClipboard Copy_CHR;  // 2
extern GroupClipboard Copy_LPF;  // 3
extern GroupClipboard Copy_HPF;  // 4
extern GroupClipboard Copy_VCA;  // 5
extern GroupClipboard Copy_FBK;  // 6
extern GroupClipboard Copy_DEL;  // 7
extern GroupClipboard Copy_LFO;  // 8
extern GroupClipboard Copy_ENV;  // 9 and 10 (envelopes 3 and 4 share it)
extern GroupClipboard Copy_MOD;  // 11
extern GroupClipboard Copy_DIS;  // 12
extern GroupClipboard Copy_UNI;  // 13
extern ArpClipboard Copy_ARP;    // 14

// The clipboard of a group 1-14; none for any other number.
GroupClipboard* ClipboardOfGroup(int group);

// Every group clipboard back to its value at start.
void ResetForTests();

}  // namespace Extra_FunctionsModule
