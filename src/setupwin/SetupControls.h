#pragma once
// The small drawn controls of the "MIDI Setup" window: the tab button
// (TabButton), the MIDI channel chooser (ChannelChooser) and the lamp check box
// (LampCheckBox). Each draws itself from scratch in every paint; the owner
// sets the properties after creating a control and then calls its
// Prepare(), which overrides some of them as the control requires.
#include <QAction>
#include <QColor>
#include <QList>
#include <QMenu>
#include <QPair>
#include <QString>
#include <QWidget>

class QPainter;

// A push button drawn from two pictures (body and right end), darker while
// held down, with its caption centred.
class TabButton : public QWidget {
    Q_OBJECT
public:
    explicit TabButton(QWidget* parent = nullptr);

    int CommandFlag = 0;   // the owner's number; the button never reads it
    int Style = 0;         // 16 or 18: which picture pair; anything else draws nothing
    int FontSize = 12;     // only places the baseline (topOffset + FontSize)
    QString Caption;
    bool Down = false;     // true while the mouse button is held on the control
    QColor ForeColor = QColor(0, 0, 0);
    int topOffset = 2;

    // ForeColor black, topOffset 0, Down false, then OpenMe.
    void Prepare();
    void SetCaption(const QString& caption);  // sets and repaints
    void PaintMe(QPainter& g);
    void Clicked();                           // raises Changed
    void reDraw(bool eraseBackground);

    // Left end of the caption for a text of that width: half the spare width,
    // cut towards zero (negative when the caption is wider than the button).
    static int CaptionLeft(int controlWidth, int textWidth);

signals:
    void OpenMe();
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A black field showing "All Channels" or "Channel n" with a small arrow; a
// press opens the menu of "All Channels" and channels 1 to 16.
class ChannelChooser : public QWidget {
    Q_OBJECT
public:
    explicit ChannelChooser(QWidget* parent = nullptr);

    QString Cap;  // the text shown

    // OpenMe, then the field takes its size of 110 x 18.
    void Prepare();
    // "All Channels" for 0, else "Channel " and the number (unchecked); repaints.
    void SetChannel(qint64 channel);
    // Shows the menu at the mouse and applies the choice.
    void PopChan();
    // The menu: texts and tags, "All Channels" 100, "Channel n" 100 + n.
    static QList<QPair<QString, int>> MenuItems();
    // A chosen tag: 100-116 raises Changed(tag - 100), then shows that
    // channel; any other tag is ignored.
    void ChooseTag(int tag);
    void DrawArrDown(QPainter& g, int x, int y);
    void reDraw(bool eraseBackground);

    // Shows the menu and returns the chosen item (nullptr when dismissed):
    // QMenu::exec, unless this field was handed a runner (tests; not owned;
    // nullptr goes back to QMenu::exec).
    class MenuRunner {
    public:
        virtual ~MenuRunner() = default;
        virtual QAction* Run(QMenu& menu, const QPoint& at) = 0;
    };
    void SetMenuRunner(MenuRunner* runner) { m_runMenu = runner; }

signals:
    void OpenMe();
    void Changed(qint64 channel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    MenuRunner* m_runMenu = nullptr;
};

// A check box drawn as a lamp: "LED_Ch1.bmp" on, "LED_Ch0.bmp" off, centred.
class LampCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit LampCheckBox(QWidget* parent = nullptr);

    bool mValue = false;

    // The box takes its size of 20 x 20.
    void Prepare();
    // Sets the state and repaints; raises nothing.
    void SetValue(bool value);
    void reDraw(bool eraseBackground);

signals:
    // After each click has flipped the state.
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
