/*
 * Gives the file code its dialogs, message box and neighbouring windows through pointers kept in
 * the protocol's attached state. The setters write there and the getters read it afresh on each
 * call, so a service counts only while the state that holds it is attached.
 */
#include "protocol/FileServices.h"

#include <QDebug>

#include "core/R12Sysex.h"
#include "protocol/ProtocolState.h"

namespace FileServices {

namespace {
// Takes a void pointer because only null or not null matters, for either kind of service. A null
// result means there is nothing to remove, and the setters then skip the write.
Protocol::State* installTarget(const void* service) {
    Protocol::State* state = Protocol::Attached();
    if (!state && service) throw Protocol::NoStateError();
    return state;
}
}  // namespace

void SetDialogs(FileDialogService* service) {
    if (Protocol::State* state = installTarget(service)) state->Dialogs = service;
}
void SetMessages(MessageBoxService* service) {
    if (Protocol::State* state = installTarget(service)) state->Messages = service;
}
FileDialogService* Dialogs() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::Dialogs); }
MessageBoxService* Messages() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::Messages); }

QString OpenPath(const QString& title, const QList<FileType>& types, const QString& suggestedName) {
    FileDialogService* dialogs = Dialogs();
    return dialogs ? dialogs->openPath(title, types, suggestedName) : QString();
}

QString SavePath(const QString& title, const QList<FileType>& types, const QString& suggestedName) {
    FileDialogService* dialogs = Dialogs();
    return dialogs ? dialogs->savePath(title, types, suggestedName) : QString();
}

void Tell(const QString& message) { Tell(Messages(), message); }

void Tell(MessageBoxService* box, const QString& message) {
    // The flags ask for OK alone, so the answer carries nothing and is dropped.
    if (box)
        box->ask(message, false, true, false);
    else
        qWarning().noquote() << message;
}

void Beep() {
    if (MessageBoxService* messages = Messages()) messages->beep();
}

}  // namespace FileServices

namespace FileHooks {

bool BankLoader::Load_FramedSysexToBanks(const QList<QByteArrayView>& dumps, const QString& fileName, int bank) {
    // All dumps are checked before any is handed on; an override must keep false meaning that
    // nothing was staged. An empty list passes and returns true.
    for (const QByteArrayView dump : dumps)
        if (!R12Sysex::SevenBit(dump)) return false;
    Load_SysexToBanks(dumps, fileName, bank);
    return true;
}

BankLoader* Loader() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::Loader); }
SnapshotList* Snapshots() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::Snapshots); }
OSUpdateWindow* OSUpdate() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::OSUpdate); }
ArpTemplates* Arp() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::Arp); }

}  // namespace FileHooks
