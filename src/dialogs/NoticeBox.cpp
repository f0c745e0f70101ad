#include "dialogs/NoticeBox.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "dialogs/MesQ.h"

namespace {
// A box of the editor's look that the user may leave standing.
std::unique_ptr<MesQ> modelessBox() {
    auto box = std::make_unique<MesQ>();
    box->setModal(false);
    box->setWindowModality(Qt::NonModal);
    return box;
}
}  // namespace

NoticeBox::NoticeBox(QObject* parent) : QObject(parent), m_log(5, 1000) {}

NoticeBox::~NoticeBox() = default;

QString NoticeBox::WaitingLine(int waiting, int notKept) {
    if (waiting <= 0) return {};
    QString line = waiting == 1 ? QStringLiteral("(1 more message waiting") : QStringLiteral("(%1 more messages waiting").arg(waiting);
    if (notKept > 0) line += QStringLiteral(", %1 of them only counted").arg(notKept);
    return line + QLatin1Char(')');
}

void NoticeBox::Post(const QString& text) {
    if (m_log.Allow()) {
        if (m_log.Held())
            qWarning().noquote() << "notice:" << text << QStringLiteral("(and %1 more not logged)").arg(m_log.Held());
        else
            qWarning().noquote() << "notice:" << text;
    }
    if (!m_box) {
        m_box = modelessBox();
        connect(m_box.get(), &QDialog::finished, this, [this] { answered(m_box->Choice()); });
    }
    if (m_shown.isEmpty() || !m_box->isVisible()) {
        m_shown = text;
    } else if (m_waiting.size() < KeptNotices) {
        m_waiting << text;
    } else {
        ++m_notKept;
    }
    show();
}

void NoticeBox::show() {
    const int waiting = Waiting();
    const QString line = WaitingLine(waiting, m_notKept);
    m_box->Prepare(line.isEmpty() ? m_shown : m_shown + QStringLiteral("\n\n") + line, waiting > 0, true, false);
    if (!m_box->isVisible()) m_box->show();
}

void NoticeBox::answered(int choice) {
    // OK: the next one; Cancel: none of the waiting ones.
    if (choice == 0 || m_waiting.isEmpty()) {
        m_waiting.clear();
        m_notKept = 0;
        m_shown.clear();
        return;
    }
    m_shown = m_waiting.takeFirst();
    if (m_waiting.isEmpty()) m_notKept = 0;
    show();
}

void NoticeBox::Ask(const QString& question, std::function<void(bool)> answer, Buttons buttons) {
    if (!m_question) {
        m_question = modelessBox();
        connect(m_question.get(), &QDialog::finished, this, [this] { questionAnswered(m_question->Choice()); });
    }
    if (m_answer) std::exchange(m_answer, {})(false);
    m_answer = std::move(answer);
    m_question->Prepare(question, buttons == Buttons::CancelOK, true, buttons == Buttons::OKNo);
    if (!m_question->isVisible()) m_question->show();
    m_question->raise();
}

void NoticeBox::questionAnswered(int choice) {
    if (auto answer = std::exchange(m_answer, {})) answer(choice == 1);
}
