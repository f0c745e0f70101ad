#pragma once
// The message box "Tessarinum": a message and up to three buttons, "&Cancel"
// (0), "&NO" (2) and "&OK" (1, the default button), each in a fixed place
// below the message whether or not the others are shown. The box is sized to
// its message: 327 x 88 for up to three short lines, taller for a longer one
// (wider for a word no wrap can break), so every line of the message shows.
// A minimise box and no close box: the box closes only through a button
// (Escape counts as Cancel when Cancel is shown). The box opens with the
// focus on OK; Tab runs Cancel, NO, OK over the buttons shown, and Return,
// Enter and Space press the button that has the focus.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget* parent = nullptr);

    // Sets the message and shows the buttons asked for.
    void Prepare(const QString& message, bool showCancel, bool showOK, bool showNO);
    // The index of the button pressed (0 Cancel, 1 OK, 2 NO), -1 before any.
    int Choice() const { return m_choice; }

    QLabel* Label = nullptr;
    std::array<QPushButton*, 3> cmdOK{};

    void reject() override;

private:
    // Sizes the text area to the whole message and puts the buttons below it.
    void fitToText();
    void cmdOK_Action(int index);
    int m_choice = -1;
};
