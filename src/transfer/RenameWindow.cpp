/*
 * Edits a name, and where shown a category, and writes them to the place the program came from.
 * One of the three Set_ methods has to run before the dialog is used: it records the kind in Typex
 * and the address in BankX and ProgX, and fills the field. OK calls commit, which picks the
 * destination by Typex, and its result decides whether the dialog closes. Category clicks change
 * only the pending categX until then.
 */
#include "transfer/RenameWindow.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/DefaultButton.h"
#include "core/Fonts.h"
#include "model/EditBuffer.h"
#include "model/ModelEvents.h"
#include "model/ModelSenders.h"
#include "model/ProgramStore.h"
#include "model/ProgramFields.h"
#include "protocol/SysexExchange.h"
#include "transfer/RenamePlaces.h"
#include "transfer/TransferLook.h"

using namespace TransferLook;

// The parts are copied but the places are held by reference, so a place installed or removed while
// the dialog is open is seen by commit; the places must outlive the dialog.
RenameWindow::RenameWindow(const Transfer::ProgramWindowParts& parts, Transfer::RenamePlaces& places, QWidget* parent)
    : QWidget(parent), m_parts(parts), m_places(places) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The dialog deletes itself once closed, so it has to be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rename "));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(291, 101);
    PushButton1 = Button(this, QStringLiteral("Cancel"), {71, 68, 69, 22});
    PushButton1->setFont(Fonts::Face(QStringLiteral("Arial"), 11));
    PushButton2 = Button(this, QStringLiteral("OK"), {152, 68, 69, 22});
    PushButton2->setFont(Fonts::Face(QStringLiteral("Arial"), 11));
    DefaultButton::Make(*PushButton2);
    EText = new QLineEdit(this);
    EText->setGeometry(42, 14, 209, 23);
    EText->setFont(Fonts::System(12));
    Categ1 = Label(this, QStringLiteral("Program Category:"), Fonts::System(12), {40, 40, 111, 20});
    Categ = Label(this, QStringLiteral("Category"), Fonts::System(12, true), {163, 40, 108, 20});
    // The design's dark blue is for a light look; on a dark one the label
    // keeps the look's own colour.
    if (palette().color(QPalette::Window).lightness() >= 128) {
        QPalette p = Categ->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 64));
        Categ->setPalette(p);
    }
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, EText);
    // A QLabel has no clicked signal, so the presses are caught in eventFilter.
    for (QLabel* l : {Categ, Categ1}) l->installEventFilter(this);
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(PushButton2, &QPushButton::clicked, this, &RenameWindow::PushButton2_Action);
}

void RenameWindow::editName() {
    EText->setFocus();
    EText->selectAll();
}

// A category out of range becomes 0 and takes the label of category 0, whatever name was passed:
// -1 with any name shows the first label.
void RenameWindow::SetCategory(qint64 category, const QString& name) {
    categX = category >= 0 && category <= ProgramFields::MaxCategory ? category : 0;
    Categ->setText(category == categX ? name : m_parts.categoryLabels[0]);
}

void RenameWindow::Set_Rename(const ProgramImage& program, qint64 bank, qint64 number, const QString& kind) {
    Typex = kind;
    BankX = bank;
    ProgX = number;
    // Only the "SN" branch of commit writes this copy back; "BN" and "ED" fetch the program again
    // from the store or the edit buffer.
    m_program = program;
    EText->setText(QString::fromUtf8(program.Name()).trimmed());
    SetCategory(program.Cat(), CategoryNames::Label(m_parts.categoryLabels, program.Cat()));
    Categ->setVisible(kind != QLatin1String("LL"));
    editName();
}

void RenameWindow::Set_RenameLib(qint64 category, qint64 entry, const QString& kind) {
    Typex = kind;
    BankX = category;
    ProgX = entry;
    // Here categX is the library's category, not a program's, and commit writes only the name for
    // this kind.
    categX = category;
    m_program.reset();
    EText->setText(m_places.library ? QString::fromUtf8(m_places.library->Name(category, entry)).trimmed() : QString());
    Categ1->hide();
    Categ->hide();
    editName();
}

// BankX is left alone, as a row is found by ProgX only. A row without a program gives an empty
// field, and OK then closes without writing.
void RenameWindow::Set_RenamePhan(qint64 row) {
    Typex = QStringLiteral("PHAN");
    ProgX = row;
    m_program = m_places.phantom ? m_places.phantom->Program(row) : std::nullopt;
    // The category labels are hidden for this kind, so commit writes the program's own category
    // back unchanged.
    categX = m_program ? m_program->Cat() : 0;
    EText->setText(m_program ? QString::fromUtf8(m_program->Name()).trimmed() : QString());
    Categ1->hide();
    Categ->hide();
    editName();
}

// Writes the name (and category) to the place; false when the place could
// not take it (a dump not taken): nothing was renamed.
bool RenameWindow::commit() {
    const QByteArray name = EText->text().toUtf8();
    // Takes the image by value, so the held program stays as it was until the changed copy is
    // accepted.
    auto renamed = [&](ProgramImage image) {
        ProgramFields p(image);
        p.SetNameA(name);
        p.SetCat(int(categX));
        return image;
    };
    // The result of WriteProgram is passed on, so a refusal keeps the dialog open, while an empty
    // slot counts as done and closes it.
    if (Typex == QLatin1String("BN")) {
        const ProgramImage* held = m_parts.store.Image(BankX, ProgX);
        if (!held) return true;  // nothing there to rename
        return m_parts.senders.WriteProgram(renamed(*held), int(BankX), int(ProgX), true);
    }
    if (Typex == QLatin1String("ED")) {
        EditBuffer& edit = m_parts.edit;
        if (!edit.Ready()) return false;
        const ProgramImage p = renamed(edit.Program());
        // Sent before it is loaded: a refused dump must leave the edit buffer on its old name.
        if (!m_parts.senders.EditProgram(p, false)) return false;
        edit.Load(p);
        return true;
    }
    if (Typex == QLatin1String("LL")) {
        // The cut counts UTF-8 bytes, not characters, and comes before the padding so that the
        // blank count cannot go negative. With a length of 20, "Warm Pad" gets 12 blanks.
        QByteArray padded = name.left(ProgramBytes::NameLength);
        padded += QByteArray(ProgramBytes::NameLength - padded.size(), ' ');
        if (m_places.library) m_places.library->SetName(BankX, ProgX, padded);
    } else if (Typex == QLatin1String("PHAN")) {
        if (m_places.phantom && m_program) m_places.phantom->Update_Row(ProgX, renamed(*m_program));
    } else if (Typex == QLatin1String("SN")) {
        if (m_places.snapshots && m_program) m_places.snapshots->SnapList(ProgX, renamed(*m_program));
    }
    // Reached by the kinds that send nothing; a missing place or program also ends here, so the
    // dialog closes without a message.
    return true;
}

void RenameWindow::PushButton2_Action() {
    if (!commit()) {
        m_parts.events.Tell(SysexExchange::CheckConnectionText);
        return;
    }
    close();
}

// A press opens the category pop-up, and choosing nothing keeps the current category. Returning
// false lets the label still receive the press.
bool RenameWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Categ || watched == Categ1) && event->type() == QEvent::MouseButtonPress) {
        if (const auto chosen = Transfer::ChosenCategory(m_parts)) SetCategory(chosen->first, chosen->second);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
