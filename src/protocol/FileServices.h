#pragma once
// What the file code needs from the screen and from its neighbours, behind
// small seams so that loading and saving run (and are tested) without a
// display:
//  - FileDialogService: the modal open and save dialogs;
//  - MessageBoxService: the three-button message box and the system beep.
// Pop-up menus go through Popup::Popups(), like every menu.
// The widget implementations live in the r12_sysex_ui library, which installs
// them at start-up; tests install scripted ones. With none installed a dialog
// counts as cancelled and a message box as answered with Cancel (and the
// message goes to the log, so it is never lost).
//
// The interfaces of FileHooks stand for windows and modules that other parts
// of the editor provide (the bank loader, the snapshot list, the OS-update
// window, the arpeggiator templates); each is installed by its owner into
// the protocol's state (protocol/ProtocolState.h; not owned; nullptr
// removes), and read here (nullptr without a state). An empty one does nothing and is reported once
// (core/Seams.h). The bank lists are redrawn on ProtocolService::bankChanged.
//
// The loaders hand on views of the file's bytes, never a copy per program:
// a view is valid for the call only; a receiver that keeps a program copies
// its bytes (or unpacks a dump) into its own place.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/R12_FileTypes.h"



class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // A modal open dialog offering the types (the first one selected); the
    // chosen file's full path, or empty when cancelled.
    virtual QString openPath(const QString& title, const QList<FileType>& types, const QString& suggestedName) = 0;
    // A modal save dialog. A chosen name without an extension gets the
    // extension of the type selected in the dialog. Empty when cancelled.
    virtual QString savePath(const QString& title, const QList<FileType>& types, const QString& suggestedName) = 0;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the message with the buttons asked for and waits for one:
    // 0 Cancel, 1 OK, 2 NO.
    virtual int ask(const QString& message, bool showCancel, bool showOK, bool showNO) = 0;
    virtual void beep() {}
};

namespace FileServices {
// Installs a service into the protocol's state (not owned; nullptr removes
// it). Tests and the widget library call these; the editor installs its
// widget services once. Without a state a removal does nothing and an
// installation throws Protocol::NoStateError.
void SetDialogs(FileDialogService* service);
void SetMessages(MessageBoxService* service);
FileDialogService* Dialogs();
MessageBoxService* Messages();

// The open or save dialog through the installed service; empty when none.
QString OpenPath(const QString& title, const QList<FileType>& types, const QString& suggestedName);
QString SavePath(const QString& title, const QList<FileType>& types, const QString& suggestedName);
// A message with only an OK button (a report, not a question); through the
// boxes given (to the log when none).
void Tell(const QString& message);
void Tell(MessageBoxService* boxes, const QString& message);
void Beep();
}  // namespace FileServices

namespace FileHooks {
// BankLoaderWindow: stages data for the bank loader.
class BankLoader {
public:
    virtual ~BankLoader() = default;
    // Load_BanksToBanks: whole 101,376-byte banks, one after the other (a
    // view of the file's bank section).
    virtual void Load_BanksToBanks(QByteArrayView banks, const QString& fileName, int bank) = 0;
    // Load_SysexToBanks: program dumps, views into the file's bytes (each a
    // checked 1178-byte dump, bank 0-7 in its 5th byte and program 0-98 in
    // its 6th); R12Sysex::UnpackDumpInto unpacks one into its place.
    virtual void Load_SysexToBanks(const QList<QByteArrayView>& dumps, const QString& fileName, int bank) = 0;
    // Load_SysexToBanks for dumps taken by their frame alone (1178 bytes,
    // F0 01 2A 02, bank 0-7 and program 0-98, F7; R12Sysex::CutMessagesByFrame):
    // each one's data is checked as it is unpacked
    // (R12Sysex::UnpackProgramDumpChecked). False when one holds a byte of 80
    // hex or more: then nothing was staged or shown, and the caller cuts the
    // file again the exact way. This one checks every dump first, then hands
    // them to Load_SysexToBanks.
    virtual bool Load_FramedSysexToBanks(const QList<QByteArrayView>& dumps, const QString& fileName, int bank);
};
BankLoader* Loader();
// QSnapShots: the snapshot list.
class SnapshotList {
public:
    virtual ~SnapshotList() = default;
    // AddSnapShot for each program of a file, in order. The images are read
    // from the file straight into room the list gives: SnapShotRoom(n) is
    // room for n whole 1024-byte images one after the other (valid until
    // the next call); AddSnapShots(k) then adds the first k of them (k <= n;
    // a file that turns out bad adds nothing and leaves the room unused).
    virtual char* SnapShotRoom(qsizetype images) = 0;
    virtual void AddSnapShots(qsizetype images) = 0;
    // SnapPrg 0 .. SnapPrgCount - 1: the images of the list.
    virtual QList<QByteArray> SnapShotImages() const = 0;
};
SnapshotList* Snapshots();
// ADOSUP: the OS-update window, shown modally.
class OSUpdateWindow {
public:
    virtual ~OSUpdateWindow() = default;
    virtual void ShowOSUpdate() = 0;
};
OSUpdateWindow* OSUpdate();
// ArpTemplateLibrary: Load_Arp_Templates, Save_Arp_Templates and ARP_COL_count.
class ArpTemplates {
public:
    virtual ~ArpTemplates() = default;
    virtual void Load_Arp_Templates(const QByteArray& data) = 0;
    virtual QByteArray Save_Arp_Templates() = 0;
    virtual qint64 ARP_COL_count() const = 0;
};
ArpTemplates* Arp();
}  // namespace FileHooks
