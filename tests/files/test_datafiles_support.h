/*
 * Builds program images and the sysex messages that carry them, and gives the tests a fixture that
 * runs the file code without real windows or an instrument. SetUp resets the shared services
 * first, then puts the scripted dialogs, the scripted message box and the fixture itself, as bank
 * loader and snapshot list, in their places. A test queues answers, calls a save or a load, and
 * then reads what was recorded: dialog calls, boxes, staged banks and dumps, snapshots. The store,
 * the edit buffer and the playlists are reached through global accessors, so helpers such as
 * fillBanks change state that the file code reads directly.
 */
#pragma once
// Shared fixture of the file tests: a temporary preferences folder, a fresh
// program store, scripted dialogs and message box, and recorders for the
// windows the file loaders hand their programs to.
#include <gtest/gtest.h>
#include "SeamScope.h"
#include "protocol/ProtocolService.h"
#include "app/R12Services.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

#include "FailingWrites.h"

#include "core/PreferencesFolder.h"
#include "files/DataFiles.h"
#include "model/ModelAccess.h"
#include "core/Declarations.h"
#include "protocol/FileServices.h"
#include "files/ProgramFiles.h"
#include "files/DialogFiles.h"
#include "model/CurrentProgram.h"
#include "protocol/ProtocolSeams.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "core/ResourceFiles.h"
#include "files/KeptDataFiles.h"
#include "protocol/BankQueue.h"
#include "protocol/ProtocolState.h"
#include "files/FilesState.h"
#include "core/SevenInEight.h"
#include "core/MidiOut.h"
#include "model/ModelState.h"

namespace filetest {

// A program image that tells its seed apart: every byte from the seed, the
// name given (blank-padded) at 402 and 914, the category at 426.
inline QByteArray image(int seed, const QByteArray& name = {}) {
    QByteArray img(1024, '\0');
    // The pattern depends on the seed modulo 256, so image(1) and image(257) differ just in name
    // and category. Tests that use many seeds rely on the default name to tell such images apart.
    for (int i = 0; i < 1024; ++i) img[i] = char((seed * 31 + i * 7) & 0xFF);
    // Padding and truncation make the name exactly 20 bytes, so the two replacements keep the
    // image at 1024 bytes whatever name is given.
    const QByteArray n = (name.isEmpty() ? "P" + QByteArray::number(seed) : name).leftJustified(20, ' ', true);
    img.replace(402, 20, n);
    img.replace(914, 20, n);
    // The first name ends at byte 421, so the category doesn't disturb it. Seed 77 gives category
    // 25.
    img[426] = char(seed % 26);
    return img;
}

// Packing turns 1024 bytes into 1171: 146 groups of seven become eight bytes each, and the last
// two bytes take three. With four header bytes and the closing F7 the message is 1176 bytes long.
inline QByteArray editDump(const QByteArray& img) {
    return QByteArray::fromHex("F0012A03") + SevenInEight::PackData(img) + char(0xF7);
}
// The bank and program bytes make this message two longer than an edit dump, 1178 bytes. Both must
// stay below 128, as sysex data bytes carry seven bits.
inline QByteArray programDump(int bank, int prog, const QByteArray& img) {
    return QByteArray::fromHex("F0012A02") + char(bank) + char(prog) + SevenInEight::PackData(img) + char(0xF7);
}

// A file that can't be opened reads as empty, so a test that must tell missing from empty has to
// check existence itself.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The dialog's types as the user reads them: "Name .ext".
inline QStringList typeNames(const QList<FileType>& types) {
    QStringList out;
    for (const FileType& t : types) out << t.Name + " " + t.Extension;
    return out;
}

// The dialogs, as a script: each open or save dialog takes the next answer
// (a path, or empty for Cancel) and is recorded.
class ScriptedDialogs : public FileDialogService {
public:
    struct Call {
        bool save;
        QString title;
        QList<FileType> types;
        QString suggested;
    };
    // Open and save dialogs draw from one queue of answers, in the order they appear. When the
    // queue is empty the dialog counts as cancelled, so a test scripts a cancel by adding no
    // answer.
    QString openPath(const QString& title, const QList<FileType>& types, const QString& suggested) override {
        calls.append({false, title, types, suggested});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString savePath(const QString& title, const QList<FileType>& types, const QString& suggested) override {
        calls.append({true, title, types, suggested});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
    QList<Call> calls;
};

class ScriptedMessages : public MessageBoxService {
public:
    struct Box {
        QString text;
        bool cancel, ok, no;
    };
    // The answers are 0 for Cancel, 1 for OK and 2 for NO. With no answer queued the box returns
    // OK.
    int ask(const QString& message, bool showCancel, bool showOK, bool showNO) override {
        boxes.append({message, showCancel, showOK, showNO});
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
    void beep() override { ++beeps; }
    QStringList texts() const {
        QStringList t;
        for (const Box& b : boxes) t << b.text;
        return t;
    }
    QList<int> answers;
    QList<Box> boxes;
    int beeps = 0;
};

// The messages that left for the instrument, all taken.
struct SentMessages : MidiOut {
    QList<QByteArray> sysex;
    // The comma operator appends the message first and then yields true, so the sender sees a
    // successful send.
    bool SendSysex(const QByteArray& message) override { return sysex << message, true; }
    bool SendNRPN(int, int) override { return true; }
    bool SendCC(int, int) override { return true; }
    bool SendProgramChange(int) override { return true; }
};

class FilesTest : public ::testing::Test, public FileHooks::BankLoader, public FileHooks::SnapshotList {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefs.isValid());
        ASSERT_TRUE(work.isValid());
        // The parameter tables outlive a single test, so they are loaded just once per process.
        if (!R12Module::IsLoaded()) R12Module::Load_R12_Parameters();
        R12Services::ResetForTests();
        Protocol::Current().Service = &protocol;
        BankQueue::Dumps().clear();
        ResourceFiles::setFolder(QString());
        for (auto& pl : R12Module::PLAY_LIST) pl.InitializeMe();
        PreferencesFolder::SetFolderPreference(prefs.path());
        // A known program in the edit buffer lets a test see whether a refused load left it alone.
        Model::Current().Edit().Load(*ProgramImage::From(image(999, "EDIT START")));
        // Held in an optional so that TearDown can end the seam while the scripted dialogs still
        // exist.
        dialogSeam.emplace(FileServices::Dialogs, FileServices::SetDialogs, &dialogs);
        messageSeam.emplace(FileServices::Messages, FileServices::SetMessages, &messages);
        QObject::connect(&protocol, &ProtocolService::bankChanged, &protocol, [this](int bank) { updatedBanks << bank; });
        Protocol::Current().Loader = this;
        Protocol::Current().Snapshots = this;
    }
    void TearDown() override {
        dialogSeam.reset();
        messageSeam.reset();
        PreferencesFolder::SetFolderPreference(QString());
        ResourceFiles::setFolder(QString());
        R12Services::ResetForTests();
    }

    // The bank loader and the snapshot list, recorded.
    void Load_BanksToBanks(QByteArrayView banks, const QString& name, int bank) override {
        // A view owns no bytes, so a copy is kept that can still be compared after the loader's
        // buffer is gone.
        stagedBanks << banks.toByteArray();
        stagedNames << name;
        stagedDest << bank;
    }
    void Load_SysexToBanks(const QList<QByteArrayView>& dumps, const QString& name, int bank) override {
        QList<QByteArray> copies;
        for (const QByteArrayView dump : dumps) copies << dump.toByteArray();
        stagedDumps << copies;
        stagedNames << name;
        stagedDest << bank;
    }
    // Snapshots arrive in two steps: the loader asks for room and writes the images into it, then
    // AddSnapShots cuts that room into single images. The '?' filling makes bytes that were never
    // written show up in a comparison.
    char* SnapShotRoom(qsizetype images) override {
        snapRoom = QByteArray(images * ProgramFields::Size, '?');
        return snapRoom.data();
    }
    void AddSnapShots(qsizetype images) override {
        for (qsizetype k = 0; k < images; ++k) snapshots << snapRoom.sliced(k * ProgramFields::Size, ProgramFields::Size);
    }
    QList<QByteArray> SnapShotImages() const override { return snapshots; }

    // The protocol's service (bank redraws), as the composition root owns it.
    ProtocolService protocol;

    // Fills banks first .. first + 3 with distinct programs (seed base + slot).
    static void fillBanks(int first, int base) {
        // With first 0 and base 50, slot 10 of bank 2 gets seed 50 + 2 * 99 + 10 = 258.
        for (int b = first; b < first + 4; ++b)
            for (int p = 0; p < 99; ++p) {
                ProgramImage prgImage = ProgramImage::From(image(base + (b - first) * 99 + p)).value();
                ProgramFields prg(prgImage);
                ModelAccess::SetSlot(b, p, prg.Image());
            }
    }
    static QByteArray slotData(int bank, int program) {
        auto p = ModelAccess::Slot(bank, program);
        return p ? p->ToByteArray() : QByteArray();
    }
    static bool allSlotsValid(int first, int last) {
        for (int b = first; b <= last; ++b)
            for (int p = 0; p < 99; ++p) {
                auto prg = ModelAccess::Slot(b, p);
                if (!prg) return false;
            }
        return true;
    }
    // Entries stay within banks 0 to 7 and programs 0 to 98. With seed 2, the first entry of
    // playlist 1 is bank 3, program 46.
    static void setPlaylists(int seed) {
        for (int n = 0; n < 4; ++n) {
            QByteArray bank(40, '\0'), prog(40, '\0');
            for (int i = 0; i < 40; ++i) {
                bank[i] = char((seed + n + i) % 8);
                prog[i] = char((seed * 3 + n * 40 + i) % 99);
            }
            // The block has room for four playlists of 80 bytes, 40 banks followed by 40 programs.
            // Just the part of playlist n is filled, since LoadMe is told which one to take.
            QByteArray block(320, '\0');
            block.replace(80 * n, 40, bank);
            block.replace(80 * n + 40, 40, prog);
            R12Module::PLAY_LIST[n].LoadMe(n, block);
        }
    }
    static QByteArray playlistsNow() {
        QByteArray out;
        for (const auto& pl : R12Module::PLAY_LIST) out += pl.RenderMe();
        return out;
    }
    QString prefsFile(const QString& name) const { return QDir(prefs.path()).filePath(name); }
    QString workFile(const QString& name) const { return QDir(work.path()).filePath(name); }

    QTemporaryDir prefs;
    QTemporaryDir work;
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    std::optional<SeamScope<FileDialogService>> dialogSeam;
    std::optional<SeamScope<MessageBoxService>> messageSeam;
    QList<int> updatedBanks;
    QList<QByteArray> stagedBanks;
    QList<QList<QByteArray>> stagedDumps;
    QStringList stagedNames;
    QList<int> stagedDest;
    QList<QByteArray> snapshots;
    QByteArray snapRoom;
};

}  // namespace filetest
