#pragma once
// The "Split Point" window: a borderless strip with a drawn keyboard of keys
// 0-124 (63 pixels an octave) and the name of the key under the pointer. A
// click on a key silences the instrument and sets the edit buffer's split
// point (byte 424) to that key through the parameter path; a second click
// on the same key closes the window, after its release handler returned.
// The main window's activation closes it too (the open mark handed in says
// it is open: 1 while it is, 0 once it is gone).
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>

namespace Model {
class NoteSender;
class ParameterEdits;
}

// The keyboard of the split-point window.
class SplitKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit SplitKeyboard(QWidget* parent = nullptr);

    // The key under a point (0-129) or -1 for x outside 0-676; black keys
    // answer in rows 0-28. Sets CurX (the key's left) and CurK (its kind:
    // 0 C/F, 1 black, 2 D/G/A, 3 E/B).
    int PianoZone(int x, int y);
    int CurX = 0;
    int CurK = 0;
    int Value = 0;

    bool MouseDown(int x, int y);
    void MouseUp();
    void MouseMove(int x, int y);
    bool KeyOn(int key) const { return key >= 0 && key < 128 && m_on[std::size_t(key)]; }

signals:
    void KeyON(int key);
    void KeyOFF(int key);
    void ShowKey(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::array<bool, 128> m_on{};
    int m_dragX = 0;
    int m_shown = 0;
    bool m_pressed = false;
};

class SplitPointWindow : public QWidget {
    Q_OBJECT
public:
    // The notes silence the instrument at each click (none: nothing); the
    // split point goes through the edits (none: nowhere). Whether it is open
    // is the registry's to say (ToolWindows::IsOpen).
    SplitPointWindow(Model::ParameterEdits* edits, Model::NoteSender* notes, QWidget* parent = nullptr);

    qint64 mValue = 0;  // the key of the last release
    qint64 ParamX = 0;  // the parameter it sets
    SplitKeyboard* Piano_C = nullptr;
    QLabel* STAT = nullptr;

    // Shows the window for the parameter (the split point, 424).
    void ShowMe(qint64 parameter);

protected:
    void changeEvent(QEvent* event) override;

private:
    void keyOn(int key);
    void keyOff(int key);
    Model::ParameterEdits* m_edits;
    Model::NoteSender* m_notes;
    bool m_closing = false;  // the second release of a key: going
};
