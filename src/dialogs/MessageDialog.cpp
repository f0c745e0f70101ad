#include "dialogs/MessageDialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace {
// The box's layout for a message of up to three short lines; a longer message
// makes the text area taller (and, for a word no wrap can break, wider).
constexpr int LabelLeft = 7;
constexpr int LabelTop = 5;
constexpr int LabelWidth = 316;
constexpr int LabelHeight = 48;
constexpr int BoxWidth = 327;
constexpr int ButtonGap = 6;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 20;
constexpr int BottomMargin = 9;
constexpr int ButtonLeft[3] = {43, 217, 130};  // Cancel, OK, NO

// The room a box may take: the screen's, or a plain monitor's without one.
QSize roomOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}
}  // namespace

MessageDialog::MessageDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
    setWindowTitle(QStringLiteral("Tessarinum"));
    setModal(true);
    Label = new QLabel(this);
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignCenter);
    const char* const captions[3] = {"&Cancel", "&OK", "&NO"};
    // Each button takes Return while it has the focus, as the dialog's
    // default button then (Qt's auto-default buttons); OK takes it otherwise.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOK_Action(i); });
        cmdOK[i] = b;
    }
    cmdOK[1]->setDefault(true);
    // Tab goes from left to right: Cancel, NO, OK.
    setTabOrder(cmdOK[0], cmdOK[2]);
    setTabOrder(cmdOK[2], cmdOK[1]);
    fitToText();
}

void MessageDialog::Prepare(const QString& message, bool showCancel, bool showOK, bool showNO) {
    Label->setText(message);
    cmdOK[0]->setVisible(showCancel);
    cmdOK[1]->setVisible(showOK);
    cmdOK[2]->setVisible(showNO);
    fitToText();
}

void MessageDialog::fitToText() {
    ensurePolished();  // the fonts the box will be shown with
    const QSize room = roomOnScreen();
    // A word wider than the text area (a long path) widens the box, since no
    // wrap can break it; the box stays on the screen.
    const QFontMetrics metrics(Label->font());
    int widest = 0;
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : Label->text().split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word) + 2);
    const int maxLabelWidth = std::max(LabelWidth, room.width() - (BoxWidth - LabelWidth) - 40);
    const int labelWidth = std::clamp(widest, LabelWidth, maxLabelWidth);
    // As tall as the wrapped text: the whole message is always shown.
    const int maxLabelHeight =
        std::max(LabelHeight, room.height() - LabelTop - ButtonGap - ButtonHeight - BottomMargin - 80);
    const int labelHeight = std::clamp(Label->heightForWidth(labelWidth), LabelHeight, maxLabelHeight);

    const int boxWidth = labelWidth + (BoxWidth - LabelWidth);
    const int buttonTop = LabelTop + labelHeight + ButtonGap;
    Label->setGeometry(LabelLeft, LabelTop, labelWidth, labelHeight);
    const int shift = (boxWidth - BoxWidth) / 2;
    for (int i = 0; i < 3; ++i) cmdOK[i]->setGeometry(ButtonLeft[i] + shift, buttonTop, ButtonWidth, ButtonHeight);
    setFixedSize(boxWidth, buttonTop + ButtonHeight + BottomMargin);
}

void MessageDialog::cmdOK_Action(int index) {
    m_choice = index;
    done(index == 0 ? QDialog::Rejected : QDialog::Accepted);
}

void MessageDialog::reject() {
    if (!cmdOK[0]->isHidden()) cmdOK_Action(0);
}
