// The incoming sorter on a long recorded stream from the instrument: a bank
// receive (99 program dumps) as whole messages and as 256-byte pieces, knob
// turns as NRPN changes in packets of their own, clock bytes between them,
// all of it at once against one frame at 60 Hz. The sorter runs with the
// timers and lamps the editor uses (real timers, not the stepped clock of
// the tests): every arming costs what it costs in the editor.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>

#include "BenchBudget.h"
#include "BenchMain.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiAccess.h"
#include "midi/MidiService.h"
#include "core/R12Sysex.h"
#include "model/ProgramFields.h"

namespace {

struct Recording {
    QList<QByteArray> packets;
    qint64 bytes = 0;
    void add(const QByteArray& p) {
        packets << p;
        bytes += p.size();
    }
};

// What the instrument sends while a bank is received and a knob is turned:
// each dump followed by a burst of 32 NRPN changes and a timing clock.
Recording record(int pieceSize) {
    Recording r;
    QByteArray image(1024, 0);
    for (int i = 0; i < image.size(); ++i) image[i] = char((i * 37) & 0xFF);
    ProgramImage programImage = ProgramImage::From(image).value();
    ProgramFields program(programImage);
    for (int slot = 0; slot < 99; ++slot) {
        const QByteArray dump = R12Sysex::BuildProgramDump(programImage.Bytes(), 1, slot);
        const int piece = pieceSize > 0 ? pieceSize : int(dump.size());
        for (int i = 0; i < dump.size(); i += piece) r.add(dump.mid(i, piece));
        for (int k = 0; k < 32; ++k) {
            r.add(QByteArray::fromHex("B06300"));
            r.add(QByteArray::fromHex("B06208"));
            r.add(QByteArray::fromHex("B00600"));
            r.add(QByteArray::fromHex("B026") + QByteArray(1, char(k)));
            r.add(QByteArray::fromHex("F8"));
        }
    }
    return r;
}

void sort(benchmark::State& state, int pieceSize) {
    const Recording r = record(pieceSize);
    qint64 handed = 0;
    // The service and lamps the sorter reports to, attached as the
    // composition root attaches its own in the editor.
    MidiService service;
    MidiService* const before = MidiService::Current();
    MidiService::Attach(&service);
    {
        MIDIIndicator lamps;
        QObject counter;
        QObject::connect(&service, &MidiService::sysexReceived, &counter,
                         [&handed](const QByteArray& m) { handed += m.size(); });
        Bench::TimeAgainstFrame(state, [&] {
            for (const QByteArray& p : r.packets) MidiAccess::SysexFilter(p);
            // What the received-parameter timer would take away.
            MidiAccess::PRMC().Clear();
        });
    }
    MidiService::Attach(before);
    if (handed == 0) state.SkipWithError("no message was sorted out");
    state.counters["packets"] = double(r.packets.size());
}

}  // namespace

BENCHMARK_CAPTURE(sort, WholeMessages, 0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sort, Pieces256, 256)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
