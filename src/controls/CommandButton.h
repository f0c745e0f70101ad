#pragma once
// The drawn command button. A click raises Command with its index and
// command code (its owner hands the code on to the editor's command
// dispatcher), or Changed for code 9999; a button with menu
// items drops a pop-up menu instead and reports the chosen item. Four looks:
// style 0 (coloured rectangles), 9 (a framed picture), 201 and 202 (silver
// picture buttons, 16 and 18 pixels high); any other style draws nothing.
#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

#include "model/PopupMenus.h"

class CommandButton : public QWidget {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);

    static constexpr qint64 RaiseChanged = 9999;

    qint64 CommandFlag = 0;
    QImage BackG;
    QColor UpFrame = QColor(0, 0, 0);
    QColor DnFrame = QColor(0, 0, 0);
    QColor BackColor = QColor(0, 0, 0);
    QColor BackColorDn = QColor(0, 0, 0);
    QColor BackColorOn = QColor(0, 0, 0);
    QColor ForeColor = QColor(0, 0, 0);
    QColor ForeColorOn = QColor(0, 0, 0);
    qint64 Style = 0;
    qint64 FontSize = 0;
    qint64 leftOffset = 0;
    qint64 topOffset = 0;
    qint64 Justific = 0;
    bool Value = false;
    QString Caption;
    bool Down = false;
    qint64 MenuItemsCount = 0;
    QList<bool> Menu_Check{false};     // item k at index k; index 0 unused
    QList<QString> Menu_Item{QString()};
    qint64 Tag = 0;
    qint64 Index = 0;                  // the button's index in its control set

    // Value and Down false, then OpenMe.
    void Prepare();
    void SetCaption(const QString& caption);
    void SetValue(bool on, const QColor& backOn, const QColor& foreOn);
    void setBounds(int left, int top, int width, int height);
    // Caption, command and style; styles 201 and 202 also get their layout
    // (centred, 11 pixels, baseline 12) and colours.
    void SetMe(const QString& caption, qint64 command, qint64 style);
    // Raises Changed for 9999, else Command(Index, CommandFlag).
    void Clicked();
    // Appends an item ("-" is a separator; it counts as a position).
    void AddMenuItem(const QString& text, bool checked, bool b2 = false);
    // Where the menu of a press is shown: the application's pop-up menus,
    // installed at the start (the pointer is read at each press; not owned).
    // Without them a press's menu counts as dismissed.
    void UsePopups(Popup::PopupMenu* const& popups) { m_popups = &popups; }
    void reDraw(bool erase);

    // The menu shown by a press: item k tagged k, separators for "-".
    Popup::MenuItem BuildMenu() const;
    // A release at (x, y) clicks when 0 < x <= width and 0 <= y <= height.
    static bool ReleaseClicks(int x, int y, int width, int height);
    // The caption's x base: 0, or centred (negative when too wide).
    static int CaptionBase(qint64 justific, int width, int textWidth);
    // The caption's font: FontSize pixels, smaller (down to 8) where the
    // picture styles' caption would not keep CaptionMargin free at each end.
    QFont CaptionFont() const;
    static constexpr int CaptionMargin = 5;
    // Where the caption is drawn, in the button's coordinates (its advance
    // from the base point over the font's ascent and descent).
    QRect CaptionBox() const;

signals:
    void OpenMe();
    void Changed();
    void Command(qint64 index, qint64 code);
    void PopMenu(qint64 index);
    void MenuStatus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintMe(QPainter& g);
    void SetJustific(qint64 justific, qint64 fontSize, qint64 left, qint64 top);
    void PopUp_Menu(int x, int y);
    bool m_pressed = false;
    Popup::PopupMenu* const* m_popups = nullptr;
};
