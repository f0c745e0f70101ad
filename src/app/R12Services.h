#pragma once
// The editor's composition root: the one object that joins the protocol and
// the MIDI layer. It serves the protocol's MIDI link over the MIDI layer's
// senders and on-line test, hands every message the MIDI layer sorted out to
// the protocol (whole sysex messages, received parameter changes, bank and
// program choices, the probe's request of the global parameters), and
// connects the model's hooks to the protocol. Created once at start-up (and
// by tests that exchange messages); destroying it undoes every connection.
#include <QObject>
#include <QString>
#include <memory>

class BankTransfer;

class R12Services : public QObject {
    Q_OBJECT
public:
    R12Services();
    ~R12Services() override;
    R12Services(const R12Services&) = delete;
    R12Services& operator=(const R12Services&) = delete;

    // The reception of whole banks (the "Receive" window drives it).
    BankTransfer& Transfer() { return *m_transfer; }

signals:
    // A failure from a lower layer that the user must be told of.
    void userMessage(const QString& text);

private:
    class Link;
    std::unique_ptr<Link> m_link;
    std::unique_ptr<BankTransfer> m_transfer;
};
