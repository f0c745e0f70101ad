/*
 * Turns a raw parameter value into the text shown for it. SndValDes picks the rule by value-text
 * kind: most kinds go to a ValDes function that indexes a word table, while the numeric kinds are
 * formatted on the spot and notes are left to CaptionModule. In the word tables the position of an
 * entry is the parameter value, so inserting or reordering words changes what existing programs
 * display. The destination list is assembled by code instead of being written out, and there the
 * order of the appends fixes the values.
 */
#include "model/ValueTexts.h"

#include <QStringList>

#include "model/CaptionModule.h"

namespace R12Module {

namespace {

// N is deduced from the array, so the accepted range follows the table when words are added at its
// end. The test is made on the full qint64 before indexing, and both a negative value and one past
// the last word give the empty text.
template <std::size_t N>
QString pick(const char* const (&table)[N], qint64 v) {
    if (v < 0 || v >= qint64(N))
        return QString();
    return QString::fromLatin1(table[v]);
}

const char* const kArpMode[] = {"Up", "Down", "Up + Down", "Assign", "Random"};

const char* const kArpTimeSig[] = {
    "Half Note",  "Quarter Note",    "1/8",             "1/8 Half Swing", "1/8 Full Swing",
    "1/8 Triplet", "1/16",           "1/16 Half Swing", "1/16 Full Swing", "1/16 Triplet",
    "1/32",       "32nd N",          "32nd N T",        "64th N T"};

const char* const kDlyTmSync[] = {"64th", "32nd", "32nd.",       "16th", "16th.", "8th",
                                  "8th.", "1/4",  "Dotted 1/4.", "1/2",  "1/2.",  "Whole"};

const char* const kFMMode[] = {"Exponential", "Linear"};

const char* const kGlideModeTexts[] = {"FixRate", "FixRate A", "FixTime", "FixTime A"};

const char* const kLfoFrqSync[] = {"32nd Trip", "32nd",     "16th Trip", "16th",
                                   "8th Trip",  "8th ",     "Qrtr Trip", "1 Qrtr",
                                   "Qrtr Dot",  "1/2 Note", "3 Qrtr",    "4 Qrtr",
                                   "6 Qrtr",    "8 Qrtr",   "16 Qrtr",   "32 Qrtr"};

const char* const kLfoShape[] = {"Triangle", "Rev. Sawtooth", "Sawtooth", "Square",
                                 "Pulse 1",  "Pulse 2",       "Pulse 3",  "Random"};

// ValDes_OscWaveLR also reads entries 5 (Tines) to 16 (Meh) by a fixed offset, so moving them
// changes the wave texts too.
const char* const kOscShape[] = {"Off",    "Sawtooth", "Pulse",     "Triangle",    "Sine",
                                 "Tines",  "Mellow",   "Church",    "Muted",       "Nasal",
                                 "Boing",  "Gothic",   "Ahhh",      "Shrill",      "Ohhhh",
                                 "Buzzzz", "Meh",      "Red Noise", "White Noise", "Violet Noise"};

const char* const kUKeyAss[] = {"Low Note",  "Low Retrig",  "High Note",
                                "High Retrig", "Last Note", "Last Retrig"};

const char* const kSources[] = {
    "Off",           "Osc 1",           "Osc 2",           "Osc 3",          "Osc 4",
    "LFO 1",         "LFO 2",           "LFO 3",           "LFO 4",          "Lowpass Env",
    "VCA Env",       "Env 3",           "Env 4",           "Pitchbend",      "Mod Wheel",
    "Slider 1 Pos.", "Slider 2 Pos.",   "Slider 1 Press.", "Slider 2 Press.", "Aftertouch",
    "CC#2 Breath",   "CC#2 Foot Pedal", "CC#2 Expression", "Velocity",       "Note Number",
    "Random",        "DC",              "Audio OUT"};

const char* const kABModeTexts[] = {"Normal", "Stack A+B", "Split A|B"};

// The 105 modulation destinations, built once in value order.
const QStringList& destinations() {
    // A function-local static: the list is built on the first call and the same object is returned
    // afterwards.
    static const QStringList list = [] {
        QStringList d;
        // Appends one entry for each number 1-4 and, with all set, a fifth for the whole set.
        // Changing the flag of one call moves every later destination by one value.
        auto four = [&d](const QString& pre, const QString& post, bool all) {
            for (int i = 1; i <= 4; ++i)
                d << pre + QString::number(i) + post;
            if (all)
                d << pre + QStringLiteral("All") + post;
        };
        d << QStringLiteral("Off");
        // Off is 0, so these five take values 1-5, with "Osc All Freq" at 5, and the levels that
        // follow start at 6.
        four(QStringLiteral("Osc "), QStringLiteral(" Freq"), true);
        four(QStringLiteral("Osc "), QStringLiteral(" Level"), false);
        four(QStringLiteral("Osc "), QStringLiteral(" Shape Mod"), true);
        d << QStringLiteral("Sub Osc Level");
        four(QStringLiteral("Osc "), QStringLiteral(" FM"), true);
        four(QStringLiteral("Osc "), QStringLiteral(" AM"), true);
        four(QStringLiteral("Osc "), QStringLiteral(" Slop"), true);
        d << QStringLiteral("Air") << QStringLiteral("Girth") << QStringLiteral("Hack")
          << QStringLiteral("Decimate") << QStringLiteral("Drive");
        d << QStringLiteral("LPF Cutoff") << QStringLiteral("LPF Resonance")
          << QStringLiteral("HPF Cutoff") << QStringLiteral("HPF Resonance");
        d << QStringLiteral("VCA") << QStringLiteral("Pan") << QStringLiteral("Pan Spread")
          << QStringLiteral("Feedback Amount") << QStringLiteral("Feedback Tuning");
        four(QStringLiteral("Delay "), QStringLiteral(" Amount"), false);
        four(QStringLiteral("Delay "), QStringLiteral(" Time"), true);
        four(QStringLiteral("Delay "), QStringLiteral(" Feedback"), false);
        four(QStringLiteral("Delay "), QStringLiteral(" Pan"), false);
        four(QStringLiteral("LFO "), QStringLiteral(" Freq"), false);
        four(QStringLiteral("LFO "), QStringLiteral(" Amount"), false);
        // The stage is the outer loop, so values run through the envelopes first: the amounts are
        // 70-73, the attacks 74-77 and "All Env Attack" 78.
        for (const char* stage : {"Amount", "Attack", "Decay", "Release"}) {
            const QString s = QString::fromLatin1(stage);
            d << QStringLiteral("LPF Env ") + s << QStringLiteral("Amp Env ") + s
              << QStringLiteral("Env 3 ") + s << QStringLiteral("Env 4 ") + s;
            // Amount has no entry for all envelopes, so its block is four long and the other three
            // are five.
            if (s != QLatin1String("Amount"))
                d << QStringLiteral("All Env ") + s;
        }
        // The last block, values 89-104: "Mod 1 Amount" is 89 and "Mod 16 Amount" 104.
        for (int i = 1; i <= 16; ++i)
            d << QStringLiteral("Mod %1 Amount").arg(i);
        return d;
    }();
    return list;
}

}  // namespace

QString ValDes_abmode(qint64 v) { return pick(kABModeTexts, v); }
QString ValDes_arpmode(qint64 v) { return pick(kArpMode, v); }
QString ValDes_arpTimeSig(qint64 v) { return pick(kArpTimeSig, v); }
QString ValDes_DlyTmSync(qint64 v) { return pick(kDlyTmSync, v); }
QString ValDes_FMMode(qint64 v) { return pick(kFMMode, v); }
QString ValDes_GlideMode(qint64 v) { return pick(kGlideModeTexts, v); }
QString ValDes_LfoFrqSync(qint64 v) { return pick(kLfoFrqSync, v); }
QString ValDes_LfoShape(qint64 v) { return pick(kLfoShape, v); }
QString ValDes_OscShape(qint64 v) { return pick(kOscShape, v); }
QString ValDes_uKeyAss(qint64 v) { return pick(kUKeyAss, v); }
QString ValDes_Sources(qint64 v) { return pick(kSources, v); }

QString ValDes_OscWaveLR(qint64 v) {
    // The wave tables of the oscillator shapes 5-16.
    if (v < 0 || v > 11)
        return QString();
    // Value 0 becomes shape 5, "Tines", and 11 becomes shape 16, "Meh". The check above has to be
    // separate, because 12 would still lie inside the shape table and show "Red Noise".
    return ValDes_OscShape(v + 5);
}

QString ValDes_PitchBR(qint64 v) {
    if (v == 0)
        return QStringLiteral("OFF");
    // Must come before the semitone range below, which also covers 12 and would show it as "12
    // Semitones".
    if (v == 12)
        return QStringLiteral("1 Octave");
    if (v == 24)
        return QStringLiteral("2 Octaves");
    if (v > 0 && v < 24)
        return QString::number(v) + QStringLiteral(" Semitones");
    return QString();
}

QString ValDes_Destination(qint64 v) {
    const QStringList& d = destinations();
    if (v < 0 || v >= d.size())
        return QString();
    // The bounds test comes first because QStringList::at requires a valid index; it also makes
    // the narrowing to int lossless.
    return d.at(int(v));
}

// The enumerators have qint64 as their underlying type, so param is compared at full width and a
// large unknown kind cannot wrap onto a known one.
QString SndValDes(qint64 param, qint64 v) {
    switch (param) {
    case TextNumber:
        return QString::number(v);
    case TextABMode:
        return ValDes_abmode(v);
    case TextArpMode:
        return ValDes_arpmode(v);
    case TextArpRange:
        switch (v) {
        case 0: return QStringLiteral("1 Octave");
        case 1: return QStringLiteral("2 Octaves");
        case 2: return QStringLiteral("3 Octaves");
        default: return QString();
        }
    case TextArpRepeats:
        // Counts up to 3 are shown as they are; from 4 on the text is empty.
        return v < 4 ? QString::number(v) : QString();
    case TextArpClock:
        return ValDes_arpTimeSig(v);
    case TextBpm:
        return QString::number(v) + QStringLiteral(" bpm");
    case TextDestination:
        return ValDes_Destination(v);
    case TextDelaySync:
        return ValDes_DlyTmSync(v);
    case TextGlideMode:
        return ValDes_GlideMode(v);
    case TextLfoSync:
        return ValDes_LfoFrqSync(v);
    case TextLfoShape:
        return ValDes_LfoShape(v);
    case TextOnOff:
        // A switch has just two texts; a value other than 0 or 1 shows nothing instead of counting
        // as on.
        return v == 0 ? QStringLiteral("OFF") : v == 1 ? QStringLiteral("ON") : QString();
    case TextNote:
    case TextSplitNote:
        return CaptionModule::KeyListCol(v);
    case TextOscShape:
        return ValDes_OscShape(v);
    case TextOscWave:
        return ValDes_OscWaveLR(v);
    case TextPitchBend:
        return ValDes_PitchBR(v);
    case TextSource:
        return ValDes_Sources(v);
    case TextKeyAssign:
        return ValDes_uKeyAss(v);
    case TextUnisonVoices:
        // The stored value is one less than the number of voices: 0 shows "1 Voice" and 3 shows "4
        // Voices". Zero is handled apart for the singular.
        return v == 0 ? QStringLiteral("1 Voice") : QString::number(v + 1) + QStringLiteral(" Voices");
    case TextBipolar127:
        // The stored byte is unsigned and its centre is shown as zero: 0 gives -127, 127 gives 0
        // and 254 gives 127. The next two kinds work alike around 50 and 64, and none of the three
        // checks a range.
        return QString::number(v - 127);
    case TextBipolar50:
        return QString::number(v - 50);
    case TextBipolar64:
        return QString::number(v - 64);
    case TextFilterMode:
        return v == 0 ? QStringLiteral("Lowpass") : v == 1 ? QStringLiteral("Highpass") : QString();
    case TextFMMode:
        return ValDes_FMMode(v);
    // TextNone ends here along with unknown kinds, since it has no case of its own.
    default:
        return QString();
    }
}

}  // namespace R12Module
