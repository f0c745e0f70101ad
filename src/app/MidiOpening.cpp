#include "app/MidiOpening.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>

#include "midi/MidiLayer.h"
#include "midi/MidiLog.h"

// What the opening thread and its owner share: the layer made, and whether
// the owner still wants it. The owner's end and the thread's telling it
// take the lock, so the thread never tells an owner that is going.
struct MidiOpening::Thread {
    std::mutex mutex;
    MidiOpening* owner = nullptr;  // none once abandoned
    std::unique_ptr<MidiLayer> layer;
};

MidiOpening::MidiOpening(Open open, Made made) : m_thread(std::make_shared<Thread>()), m_made(std::move(made)) {
    m_thread->owner = this;
    QThread* home = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : thread();
    // Never waited for: a server that does not answer keeps it as long as it
    // likes, and the editor's end does not wait for it. A thread of Qt's, as
    // the layer's socket notifier wants; its object goes once it ends.
    QThread* thread = QThread::create([shared = m_thread, open = std::move(open), home] {
        std::unique_ptr<MidiLayer> layer;
        try {
            layer = open();
        } catch (const std::exception& e) {
            qCWarning(lcMidi) << "cannot create the MIDI client:" << e.what();
        }
        std::unique_lock<std::mutex> lock(shared->mutex);
        if (!shared->owner) {
            lock.unlock();
            layer.reset();  // abandoned: closed here
            return;
        }
        if (layer) layer->MoveToThread(home);
        shared->layer = std::move(layer);
        MidiOpening* owner = shared->owner;
        QMetaObject::invokeMethod(owner, [owner] { owner->handOver(); }, Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

MidiOpening::~MidiOpening() { Abandon(); }

void MidiOpening::Abandon() {
    if (m_done) return;
    m_done = true;
    const std::lock_guard<std::mutex> lock(m_thread->mutex);
    m_thread->owner = nullptr;
    m_unused = std::move(m_thread->layer);
}

void MidiOpening::handOver() {
    if (m_done) return;
    std::unique_ptr<MidiLayer> layer;
    {
        const std::lock_guard<std::mutex> lock(m_thread->mutex);
        layer = std::move(m_thread->layer);
    }
    m_done = true;
    const Made made = std::move(m_made);
    if (made) made(std::move(layer));
}
