#include "app/MidiOpening.h"

#include <QCoreApplication>
#include <QThread>

#include "midi/MidiLayer.h"
#include "midi/MidiLog.h"

MidiOpening::MidiOpening(Open open, Made made) : m_made(std::move(made)) {
    QThread* home = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : thread();
    m_thread.reset(QThread::create([this, open = std::move(open), home] {
        try {
            m_layer = open();
        } catch (const std::exception& e) {
            qCWarning(lcMidi) << "cannot create the MIDI client:" << e.what();
            m_layer.reset();
        }
        if (m_layer) m_layer->MoveToThread(home);
    }));
    // Told on this object's thread (the main thread) once the thread ended.
    connect(m_thread.get(), &QThread::finished, this, &MidiOpening::handOver);
    m_thread->start();
}

MidiOpening::~MidiOpening() { m_thread->wait(); }

void MidiOpening::Finish() { handOver(); }

void MidiOpening::handOver() {
    if (m_done) return;
    m_thread->wait();
    m_done = true;
    const Made made = std::move(m_made);
    if (made) made(std::move(m_layer));
}
