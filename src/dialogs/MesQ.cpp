/*
 * Lays out a modal message box of fixed size with three buttons, indexed 0 Cancel, 1 OK and 2 NO.
 * Prepare sets the text and the buttons shown; a click stores its index before done() ends the
 * dialog.
 */
#include "dialogs/MesQ.h"

#include <QLabel>
#include <QPushButton>

MesQ::MesQ(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Tessarinum"));
    setModal(true);
    setFixedSize(327, 88);
    Label = new QLabel(this);
    Label->setGeometry(7, 5, 316, 48);
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignCenter);
    struct Place {
        const char* caption;
        int left;
    };
    // In index order, not screen order: the left edges 43, 130 and 217 read Cancel, NO, OK.
    const Place places[3] = {{"&Cancel", 43}, {"&OK", 217}, {"&NO", 130}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(places[i].caption), this);
        b->setGeometry(places[i].left, 59, 75, 20);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOK_Action(i); });
        cmdOK[i] = b;
    }
    cmdOK[1]->setDefault(true);
}

void MesQ::Prepare(const QString& message, bool showCancel, bool showOK, bool showNO) {
    Label->setText(message);
    cmdOK[0]->setVisible(showCancel);
    cmdOK[1]->setVisible(showOK);
    cmdOK[2]->setVisible(showNO);
}

void MesQ::cmdOK_Action(int index) {
    m_choice = index;
    // NO is Accepted as well, so only the stored index tells it from OK.
    done(index == 0 ? QDialog::Rejected : QDialog::Accepted);
}

void MesQ::reject() {
    // Escape arrives here, and is ignored while Cancel is hidden.
    if (!cmdOK[0]->isHidden()) cmdOK_Action(0);
}
