#pragma once
// A one-line box of a library category: its name on the left (x 0-169) and
// its count on the right (x 170-209), the current category's name on blue.
// It holds no library data: what it draws it asks its window on every paint,
// and it reports clicks, contextual clicks, hovering, drags and drops.
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMimeData;

class CategoryBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 210;
    static constexpr int NameWidth = 170;
    static constexpr QRgb Selected = 0x0078D7;
    static constexpr QRgb Hover = 0xFFE9D2;

    // What the box asks its window; a question without an answer counts as
    // an empty text, category 0 or black.
    struct Questions {
        std::function<QString()> GetCaption;
        std::function<QString()> getNumOfItems;
        std::function<qint64()> getCurCat;
        std::function<QColor()> getBackColor;
    };

    // index: the category the box shows. The box is always 210 wide.
    explicit CategoryBox(qint64 index, QWidget* parent = nullptr);

    qint64 Index() const { return m_index; }
    void SetQuestions(Questions questions) { m_ask = std::move(questions); }
    // Drags carrying one of these formats (besides text) may be dropped.
    void SetDragTypes(QStringList formats) { m_dragTypes = std::move(formats); }

    QColor textcolor = QColor(0xFFFFFF);
    // Redraws the whole box at once.
    void refreshMe();
    // Draws the box into its picture and returns it.
    const QImage& DrawLab();
    const QImage& BackG() const { return m_back; }
    // Where a count text of that width starts: centred in the count area,
    // the half pixel dropped toward zero.
    static int CountLeft(int textWidth) { return NameWidth + (40 - textWidth) / 2; }

signals:
    void MouseDown_Name();
    void MouseDown_NUM();
    void PopUp_Name(int x, int y);
    void Notify(const QString& text);
    void DropObject(const QMimeData* data, Qt::DropAction action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool accepts(const QMimeData* data) const;

    qint64 m_index;
    Questions m_ask;
    QStringList m_dragTypes;
    QImage m_back;
};
