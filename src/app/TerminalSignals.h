#pragma once
// SIGTERM and SIGINT from a terminal, turned into a Qt signal on the main
// thread. The handler only writes one byte into a socket pair (safe in a
// signal handler); a QSocketNotifier on the other end raises quitRequested,
// where the saves run like any other event's work.
#include <QObject>
#include <QSocketNotifier>
#include <memory>

class TerminalSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one object per process.
    explicit TerminalSignals(QObject* parent = nullptr);
    ~TerminalSignals() override;

    // False when the socket pair or the handlers could not be set up.
    bool Installed() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void readSignal();
    std::unique_ptr<QSocketNotifier> m_notifier;
};
