/*
 * Moves the MIDI port settings between program variables and a file of ten lines, where a line's
 * position says what it holds. Reading puts the numbers and names through a check first; writing
 * stores the values as they are.
 */
#include "ReadWrite_MIDI.h"

#include "App_Module.h"
#include "Declarations.h"
#include "MIDI_Module.h"
#include "MidiLayer.h"
#include "MidiLog.h"

namespace App_Module {

namespace {

constexpr int Lines = 10;
constexpr int LongestName = 1024;

// A port number as read: anything outside -1 .. 65535 is no port.
qint64 number(const QString& line) {
    const qint64 n = SettingsNumber(line);
    // -1 stands for no port: 70000 and -5 both become -1, while 0 and 65535 pass.
    return n < -1 || n > 65535 ? -1 : n;
}

QString name(const QString& line) {
    const QString n = CleanPortName(line);
    return n.size() > LongestName ? QString() : n;
}

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace

bool ReadWrite_MIDI(const QString& mode) {
    using namespace MIDI_Module;
    if (mode == QLatin1String("R")) {
        // Padded below so that l[0] to l[9] exist even for a missing or shorter file.
        QStringList l = ReadSettingsLines(MidiPortFile);
        while (l.size() < Lines) l.append(QString());
        MIDI_IN_NUMBER = number(l[0]);
        MIDI_OUT_NUMBER = number(l[1]);
        MIDI_KBD_NUMBER = number(l[2]);
        MIDI_IN_STRING = name(l[3]);
        MIDI_KBD_STRING = name(l[4]);
        MIDI_OUT_STRING = name(l[5]);
        if (l[6] == QLatin1String("on")) ClockOn = true;
        // An empty line turns this one on, for only "off" clears it; the two below need "on".
        RealTmCnt = l[7] != QLatin1String("off");
        VsysexOn = l[8] == QLatin1String("on");
        Declarations::XP_ON = l[9] == QLatin1String("on");
        return true;
    }
    if (mode == QLatin1String("W")) {
        // The order must match the indexes read above: the output comes second among the numbers
        // but last among the names.
        const QStringList l{QString::number(MIDI_IN_NUMBER), QString::number(MIDI_OUT_NUMBER),
                            QString::number(MIDI_KBD_NUMBER), MIDI_IN_STRING,
                            MIDI_KBD_STRING, MIDI_OUT_STRING,
                            onOff(ClockOn), onOff(RealTmCnt),
                            onOff(VsysexOn), onOff(Declarations::XP_ON)};
        if (WriteSettingsLines(MidiPortFile, l)) return true;
        qCWarning(lcMidi) << "could not write" << MidiPortFile;
        return false;
    }
    return true;
}

}  // namespace App_Module
