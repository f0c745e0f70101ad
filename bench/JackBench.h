#pragma once
// What the benchmarks over JACK share: the server's numbers, waiting on the
// event loop, and the simulated instrument as a process of its own (started
// beside the benchmark, stopped rather than killed so that its client
// closes).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>
#include <functional>

#include "ChildProcess.h"

// Waits until `done` while the process works (it runs, or takes processor
// time): false once it stood still that long first (ChildProcess.h), or
// ended without it. A busy machine slows a JACK client, it does not stop
// it; one killed as it opens its client can leave libjack's metadata store
// half made, so none is killed on a time.
inline bool whileItWorks(QProcess& process, const std::function<bool()>& done) {
    WaitWhileWorking(
        pid_t(process.processId()),
        [&] {
            // What it wrote, and its end, are taken in.
            if (process.state() != QProcess::NotRunning) process.waitForReadyRead(0);
            return done() || process.state() == QProcess::NotRunning;
        },
        ChildProcess::EndStillMs());
    return done();
}

// A number printed by one of JACK's tools ("buffer size = 256"), or 0 (no
// server).
inline double jackNumber(const QString& tool) {
    QProcess p;
    p.start(tool, {});
    if (!whileItWorks(p, [&] { return p.state() == QProcess::NotRunning; }) || p.exitCode() != 0) {
        p.terminate();
        whileItWorks(p, [&] { return p.state() == QProcess::NotRunning; });
        return 0;
    }
    const QByteArray out = p.readAllStandardOutput().trimmed();
    return out.mid(out.lastIndexOf(' ') + 1).toDouble();
}

// Runs the event loop as the editor's does (windows closed are deleted)
// until done; false when not within `ms`. Between events it sleeps (done
// changes only through an event), so that it takes no processor time from
// the editor and the instrument it measures; the deadline's timer wakes it.
inline bool waitUntil(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

// Starts bin/r12_sim_instrument beside the benchmark: whether it said READY.
inline bool startSim(QProcess& sim, const QStringList& args) {
    sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/r12_sim_instrument"), args);
    return whileItWorks(sim, [&] { return sim.canReadLine(); }) && sim.readLine().startsWith("READY");
}

// Asked to end (its client closes), waited for while it works on its end,
// killed only once it stood still.
inline void stopSim(QProcess& sim) {
    sim.terminate();
    if (!whileItWorks(sim, [&] { return sim.state() == QProcess::NotRunning; })) {
        sim.kill();
        sim.waitForFinished(ChildProcess::EndStillMs());
    }
}

// The editor's services over JACK, counting the system-exclusive messages
// of one size that arrive (from the start of MIDI on).
#include <memory>

#include "app/R12Services.h"
#include "midi/JackMidiLayer.h"
#include "midi/MidiService.h"
#include "model/ModelAccess.h"
#include "model/ModelState.h"
#include "model/R12Module.h"

inline std::unique_ptr<R12Services> startEditor(int sysexSize, int& arrived) {
    auto services = std::make_unique<R12Services>();
    R12Module::Load_R12_Parameters();
    Model::Current().Edit().Load(ProgramImage());
    QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services.get(),
                     [sysexSize, &arrived](const QByteArray& m) {
                         if (m.size() == sysexSize) ++arrived;
                     });
    services->StartMidi(std::make_unique<JackMidiLayer>(QStringLiteral("CoreMIDI")));
    return services;
}
