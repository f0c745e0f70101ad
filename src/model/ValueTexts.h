#pragma once
// Value texts of the parameters: how a value of each value-text kind (the
// descriptor's Param) is shown. A kind or a value without a text gives the
// empty text; nothing here keeps state or fails.
#include <QString>
#include <QtGlobal>

namespace R12Module {

// Value-text kinds with a meaning: 0-24 and 26.
enum ValueTextKind : qint64 {
    TextNumber = 0,
    TextABMode = 1,
    TextArpMode = 2,
    TextArpRange = 3,
    TextArpRepeats = 4,
    TextArpClock = 5,
    TextBpm = 6,
    TextDestination = 7,
    TextDelaySync = 8,
    TextGlideMode = 9,
    TextLfoSync = 10,
    TextLfoShape = 11,
    TextOnOff = 12,
    TextNote = 13,
    TextOscShape = 14,
    TextOscWave = 15,
    TextPitchBend = 16,
    TextSource = 17,
    TextSplitNote = 18,
    TextKeyAssign = 19,
    TextUnisonVoices = 20,
    TextBipolar127 = 21,
    TextBipolar50 = 22,
    TextBipolar64 = 23,
    TextFilterMode = 24,
    TextNone = 25,
    TextFMMode = 26,
};

// The text of a value of value-text kind param.
QString SndValDes(qint64 param, qint64 value);

// The word tables; a value outside a table gives the empty text.
QString ValDes_abmode(qint64 v);        // 0 "Normal", 1 "Stack A+B", 2 "Split A|B"
QString ValDes_arpmode(qint64 v);
QString ValDes_arpTimeSig(qint64 v);
QString ValDes_Destination(qint64 v);   // 0-104
QString ValDes_DlyTmSync(qint64 v);
QString ValDes_FMMode(qint64 v);
QString ValDes_GlideMode(qint64 v);
QString ValDes_LfoFrqSync(qint64 v);
QString ValDes_LfoShape(qint64 v);
QString ValDes_OscShape(qint64 v);
QString ValDes_OscWaveLR(qint64 v);
QString ValDes_PitchBR(qint64 v);
QString ValDes_Sources(qint64 v);       // 0-27
QString ValDes_uKeyAss(qint64 v);

}  // namespace R12Module
