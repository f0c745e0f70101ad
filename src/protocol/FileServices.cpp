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

std::function<void(const QByteArray&, const QString&, int)> Load_BanksToBanks;
std::function<void(const QList<QByteArray>&, const QString&, int)> Load_SysexToBanks;
std::function<void(const QOR_PROGRAM&)> AddSnapShot;
std::function<QList<QByteArray>()> SnapShotImages;
std::function<void()> ShowOSUpdate;
std::function<void(const QByteArray&)> Load_Arp_Templates;
std::function<QByteArray()> Save_Arp_Templates;
std::function<qint64()> ARP_COL_count;

void Reset() {
    Load_BanksToBanks = nullptr;
    Load_SysexToBanks = nullptr;
    AddSnapShot = nullptr;
    SnapShotImages = nullptr;
    ShowOSUpdate = nullptr;
    Load_Arp_Templates = nullptr;
    Save_Arp_Templates = nullptr;
    ARP_COL_count = nullptr;
}

}  // namespace FileHooks
