#include "protocol/MidiLink.h"

#include <QDebug>

namespace MidiLink {

namespace {

Port* g_port = nullptr;

// The port, or nullptr with one warning per missing stretch.
Port* port(const char* what) {
    static bool warned = false;
    if (g_port) {
        warned = false;
        return g_port;
    }
    if (!warned) qWarning() << "no MIDI link for" << what << "- nothing was sent";
    warned = true;
    return nullptr;
}

}  // namespace

void SetPort(Port* p) { g_port = p; }
Port* CurrentPort() { return g_port; }

bool SendSysex(const QByteArray& message) {
    Port* p = port("a system-exclusive message");
    return p && p->SendSysex(message);
}

bool SendNRPN(int parameter, int value) {
    Port* p = port("a parameter change");
    return p && p->SendNRPN(parameter, value);
}

bool SendCC(int controller, int value) {
    Port* p = port("a controller change");
    return p && p->SendCC(controller, value);
}

bool SendProgramChange(int program) {
    Port* p = port("a program change");
    return p && p->SendProgramChange(program);
}

void OnLineTest() {
    if (Port* p = port("the on-line test")) p->OnLineTest();
}

void SetOnLine() {
    if (Port* p = port("the on-line flag")) p->SetOnLine();
}

bool OnLine() { return g_port && g_port->OnLine(); }

void SetupSetOnLine() {
    if (g_port) g_port->SetupSetOnLine();
}

void SetupStatusText(const QString& text) {
    if (g_port) g_port->SetupStatusText(text);
}

qint64 ReceiveType() { return g_port ? g_port->ReceiveType() : 0; }

}  // namespace MidiLink
