#pragma once
// Shared pieces of the phantom bank and snapshot tests: bank images whose
// programs carry recognisable names, and the scripted message box and file
// dialogs.
#include <QByteArray>
#include <QStringList>

#include "EditorHarness.h"
#include "model/ProgramFields.h"
#include "phantom/PhantomBanks.h"
#include "protocol/FileServices.h"

namespace PhantomFixture {

// A whole program: every byte `fill`, the name given (blank padded).
inline QByteArray programBytes(const QByteArray& name, char fill = 7) {
    QByteArray image(1024, fill);
    image.replace(ProgramFields::NameA, ProgramFields::NameLength, name.leftJustified(ProgramFields::NameLength, ' ', true));
    image[ProgramFields::CategoryByte] = 3;
    return image;
}

// A bank whose slot s holds a program named "<tag> <s>".
inline QByteArray bank(const QByteArray& tag) {
    QByteArray out;
    out.reserve(PhantomBanks::BankBytes);
    for (int s = 0; s < PhantomBanks::Slots; ++s) out.append(programBytes(tag + ' ' + QByteArray::number(s), char(s)));
    return out;
}

inline QByteArray nameOf(const QByteArray& image, int slot) {
    return image.mid(slot * 1024 + ProgramFields::NameA, ProgramFields::NameLength).trimmed();
}

class ScriptedBox : public MessageBoxService {
public:
    int ask(const QString& message, bool, bool, bool) override {
        asked << message;
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }
    void beep() override { ++beeps; }
    QStringList asked;
    QList<int> answers;  // 0 Cancel, 1 OK / Yes, 2 No
    int beeps = 0;
};

class ScriptedDialogs : public FileDialogService {
public:
    QString openPath(const QString& title, const QList<FileType>&, const QString&) override {
        titles << title;
        return opens.isEmpty() ? QString() : opens.takeFirst();
    }
    QString savePath(const QString& title, const QList<FileType>&, const QString& suggested) override {
        titles << title;
        suggestions << suggested;
        return saves.isEmpty() ? QString() : saves.takeFirst();
    }
    QStringList opens, saves, titles, suggestions;
};

// A protocol test whose user answers from the scripts above.
template <class Base>
class ScriptedUserTest : public Base {
protected:
    EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) override {
        return Base::Prepare(builder).WithMessages(&box).WithDialogs(&dialogs);
    }
    ScriptedBox box;
    ScriptedDialogs dialogs;
};

}  // namespace PhantomFixture
