#include "library/SearchWindow.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "controls/CommandButton.h"
#include "core/Fonts.h"
#include "model/ModelAccess.h"
#include "model/ProgramStore.h"

SearchCombo::SearchCombo(const ProgramStore& store, SelectProgram select, QWidget* parent)
    : QComboBox(parent), m_store(store), m_select(std::move(select)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // Typed text is completed from the list in a pop-up; the text itself
    // stays as typed, so only a whole name selects.
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    lineEdit()->installEventFilter(this);
    completer()->popup()->installEventFilter(this);
    // Each choice selects its program once, as the hand makes it: a text
    // changed by typing (textEdited) or by the completion's arrow keys (the
    // event filter) selects the first program of that name; a row chosen
    // from the list (a click, the wheel, an arrow key on the closed box) or
    // from the completion (a click) selects that row's program. The text a
    // choice leaves is not looked up again: the combo box would look up the
    // finished text as its line edit loses the keys (when the window closes)
    // and choose that name once more, so its look-up is cut off.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { act(FindSelected(text)); });
    connect(this, &QComboBox::activated, this, [this](int row) { act(row); });
}

void SearchCombo::PREPARESEARCH(qint64 bank, const QString& mode) {
    const QSignalBlocker quiet(this);
    hide();
    clear();
    m_list.PREPARESEARCH(m_store, bank, mode);
    if (!m_list.SearchMode().isEmpty()) {
        addItems(m_list.ITEMZ());
        show();
    }
    setEditText(QString());
}

void SearchCombo::act(qint64 index) {
    if (index < 0 || m_list.SearchMode().isEmpty()) return;
    SEARCH(index);
}

void SearchCombo::SEARCH(qint64 index) {
    qint64 bank = 0, program = 0;
    if (!m_list.At(index, bank, program)) return;
    if (m_select) m_select(bank, program);
    const ProgramImage* image = m_store.Image(bank, program);
    emit FOUND(bank, program, image ? QString::fromLatin1(image->TrimmedName()) : QString());
}

bool SearchCombo::movesCompletion(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

bool SearchCombo::closes(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const ushort first = text.front().unicode();
    return first == 127 || first < 20;
}

bool SearchCombo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == lineEdit() && closes(*key)) {
        emit CloseIt();
        return true;
    }
    // While the completion shows, the keys go to it. Those it does not take
    // it hands to this box (keyPressEvent closes on the closing keys); the
    // arrow and page keys move its highlight and put the name highlighted
    // into the text. Such a key is delivered from here, so that a text it
    // changed selects by its name, as a typed one does.
    QAbstractItemView* completion = completer()->popup();
    if (watched == completion && !m_moving && movesCompletion(*key)) {
        const QString before = currentText();
        {
            const QScopedValueRollback moving(m_moving, true);
            QCoreApplication::sendEvent(completion, key);
        }
        if (currentText() != before) act(FindSelected(currentText()));
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void SearchCombo::keyPressEvent(QKeyEvent* event) {
    if (closes(*event)) {
        emit CloseIt();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

SearchWindow::SearchWindow(const ProgramStore& store, SelectProgram select, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Search"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(320, 116);
    m_stat = new QLabel(QStringLiteral("Search for Program:"), this);
    m_stat->setGeometry(36, 14, 250, 20);
    m_stat->setAlignment(Qt::AlignCenter);
    m_stat->setFont(Fonts::System(13));
    m_stat->setStyleSheet(QStringLiteral("color: white;"));
    m_box = new SearchCombo(store, std::move(select), this);
    m_box->setGeometry(36, 46, 250, 20);
    m_ok = new CommandButton(this);
    m_ok->setBounds(223, 87, 63, 18);
    m_ok->SetMe(QStringLiteral("OK"), CommandButton::RaiseChanged, 202);
    connect(m_ok, &CommandButton::Changed, this, &QDialog::close);
    connect(m_box, &SearchCombo::CloseIt, this, &QDialog::close);
    connect(m_box, &SearchCombo::FOUND, this, [this](qint64 bank, qint64 program, const QString& name) {
        m_stat->setText(ModelAccess::FormatPrg(bank, program) + QStringLiteral("   ") + name);
    });
    m_box->PREPARESEARCH(-1, QStringLiteral("4"));
    m_box->setFocus();
}

void SearchWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Enter || key == Qt::Key_Return) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SearchWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x20, 0x21, 0x24));
}
