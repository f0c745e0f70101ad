#pragma once
// "Rename ": the 20-byte name of one program, and for most kinds its
// category, wherever the program is held: "BN" a store program, "LL" a
// library entry, "PHAN" a row of the shown phantom bank, "SN" a snapshot,
// "ED" the edit buffer. The field shows the name trimmed; OK writes the
// text's first 20 bytes, blank-padded.
//
// "BN" and "ED" rename a copy and send it; the copy is committed (stored,
// or made the edit buffer) once the MIDI layer took its dump. A dump not
// taken ("Check connection.") renames nothing and leaves the dialog open
// with the typed name. "LL", "PHAN" and "SN" write through the places the
// other windows installed (Transfer::RenamePlaces) and send nothing.
#include <QString>
#include <QWidget>
#include <optional>

#include "model/ProgramImage.h"
#include "transfer/WindowParts.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace Transfer {
struct RenamePlaces;
}

class RenameWindow : public QWidget {
    Q_OBJECT
public:
    RenameWindow(const Transfer::ProgramWindowParts& parts, Transfer::RenamePlaces& places, QWidget* parent = nullptr);

    // "BN" (the store's program at bank, number), "SN" (the snapshot
    // program, 0, its index) or "ED" (the edit buffer, 0, 0).
    void Set_Rename(const ProgramImage& program, qint64 bank, qint64 number, const QString& kind);
    // "LL": a library entry.
    void Set_RenameLib(qint64 category, qint64 entry, const QString& kind);
    // "PHAN": a row of the shown phantom bank.
    void Set_RenamePhan(qint64 row);

    void PushButton2_Action();
    void SetCategory(qint64 category, const QString& name);
    QString Kind() const { return Typex; }
    qint64 Category() const { return categX; }

    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLineEdit* EText = nullptr;
    QLabel* Categ = nullptr;
    QLabel* Categ1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editName();
    bool commit();

    Transfer::ProgramWindowParts m_parts;
    Transfer::RenamePlaces& m_places;
    QString Typex;
    qint64 BankX = 0;
    qint64 ProgX = 0;
    qint64 categX = 0;
    std::optional<ProgramImage> m_program;  // the snapshot's program ("SN")
};
