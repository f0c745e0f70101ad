// Linked into the editor's own main to time its start to its MIDI ports:
// from the main window's first frame on, a timer that fires every
// millisecond measures the longest turn of the event loop (the longest time
// between two of its firings); once the editor's MIDI client is open the
// program writes "ports: longest turn <seconds>" on its standard output and
// goes on running, until it is ended (a clean end by SIGTERM, or killed).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "midi/MidiClient.h"
#include "midi/MidiLayer.h"

namespace {

class PortsProbe final : public QObject {
public:
    explicit PortsProbe(QObject* parent) : QObject(parent) {
        m_tick.setInterval(1);
        m_tick.setTimerType(Qt::PreciseTimer);
        connect(&m_tick, &QTimer::timeout, this, &PortsProbe::tick);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_tick.isActive() && !m_told && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && qobject_cast<QMainWindow*>(watched)) {
            m_clock.start();
            m_tick.start();
        }
        return false;
    }

private:
    void tick() {
        m_longest = std::max(m_longest, m_clock.restart());
        const MidiLayer* layer = MidiClient::Layer();
        if (!layer || !layer->IsOpen()) return;
        m_tick.stop();
        m_told = true;
        std::printf("ports: longest turn %.6f\n", double(m_longest) * 1e-3);
        std::fflush(stdout);
    }

    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    bool m_told = false;
};

void install() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new PortsProbe(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
