#pragma once
// The editor's clipboards of layers, parameter groups and the arpeggiator:
// one object the composition root owns (in Model::State). Copies read a
// program; pastes are the edit buffer's (EditBuffer), which shows and sends.
//
// A group clipboard holds byte values 0-255, one per byte position of its
// group in ascending order; the arpeggiator clipboard has a layout of its own:
// element 0 the tempo (byte 256), elements 1-76 bytes 294-369.
#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <array>

class ProgramImage;

// Layer A is 0 and layer B is 1.
inline constexpr bool IsLayerIndex(int layer) { return layer == 0 || layer == 1; }

struct GroupClipboard {
    QList<qint64> Values{0};  // one value 0 until the first copy
    bool Filled = false;      // set by the first copy, never cleared
};

// Arpeggiator clipboard: the main window's arpeggiator copy fills elements
// 1-76 only; the group copy of the arpeggiator also takes the tempo.
struct ArpClipboard : GroupClipboard {
    bool TempoFilled = false;  // element 0 holds the tempo of the last copy
};

class Clipboards {
public:
    static constexpr int ArpGroup = 14;
    static constexpr int ArpValues = 77;  // the tempo and bytes 294-369

    // Empty until the first layer copy, then exactly 512 bytes.
    QByteArray Layer;
    ArpClipboard Arp;

    // The clipboard of a group 1-14 (groups 9 and 10, the envelopes 3 and
    // 4, share one); nullptr for any other number.
    GroupClipboard* OfGroup(int group);

    // Layer 0 (A) or 1 (B) of the program into the layer clipboard.
    void CopyLayer(const ProgramImage& program, int layer);
    // The arpeggiator block of a layer (elements 1-76; element 0 kept but no
    // longer taken as a tempo).
    void CopyArp(const ProgramImage& program, int layer);
    // The group's bytes of a layer, in ascending position; the arpeggiator
    // group with the tempo. A group without positions in the parameter table
    // copies nothing.
    void CopyGroup(const ProgramImage& program, int layer, int group);

private:
    // Groups 1-13; groups 9 and 10 share element 8.
    std::array<GroupClipboard, 12> m_groups;
};

namespace GroupClipboards {
// The clipboard of a group 1-14 of the editor's clipboards; none for any
// other number.
GroupClipboard* ClipboardOfGroup(int group);
}  // namespace GroupClipboards
