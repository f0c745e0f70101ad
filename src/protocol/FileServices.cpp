#include "protocol/FileServices.h"

#include <QDebug>

namespace FileServices {

namespace {
FileDialogService* g_dialogs = nullptr;
MessageBoxService* g_messages = nullptr;
}  // namespace

void SetDialogs(FileDialogService* service) { g_dialogs = service; }
void SetMessages(MessageBoxService* service) { g_messages = service; }
FileDialogService* Dialogs() { return g_dialogs; }
MessageBoxService* Messages() { return g_messages; }

QString OpenPath(const QString& title, const QList<FileType>& types, const QString& suggestedName) {
    return g_dialogs ? g_dialogs->openPath(title, types, suggestedName) : QString();
}

QString SavePath(const QString& title, const QList<FileType>& types, const QString& suggestedName) {
    return g_dialogs ? g_dialogs->savePath(title, types, suggestedName) : QString();
}

void Tell(const QString& message) {
    if (g_messages)
        g_messages->ask(message, false, true, false);
    else
        qWarning().noquote() << message;
}

void Beep() {
    if (g_messages) g_messages->beep();
}

}  // namespace FileServices

namespace FileHooks {

BankLoader* Loader = nullptr;
SnapshotList* Snapshots = nullptr;
OSUpdateWindow* OSUpdate = nullptr;
ArpTemplates* Arp = nullptr;

void Reset() {
    Loader = nullptr;
    Snapshots = nullptr;
    OSUpdate = nullptr;
    Arp = nullptr;
}

}  // namespace FileHooks
