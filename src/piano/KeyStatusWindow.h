#pragma once
// The small status window of the computer keyboard: 275 x 20, centred on the
// screen, shows the note velocity or the octave after their keys and closes
// itself one second after the last of them. Keys typed while it is in front
// go on playing notes (the start puts the computer keyboard on it).
#include <QLabel>
#include <QTimer>
#include <QWidget>

class KeyStatusWindow : public QWidget {
    Q_OBJECT
public:
    explicit KeyStatusWindow(QWidget* parent = nullptr);

    QLabel* Stat = nullptr;
    QTimer Timer1;

    // Shows the text and counts the second anew.
    void ShowText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};
