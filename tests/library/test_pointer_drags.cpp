// The bank manager on a real X display under a window manager, driven by the
// real pointer (xdotool): a library program pressed, dragged onto another
// category box and let go there moves to that category. Run by
// tests/common/run_under_wm.sh, which gives it the display.
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <vector>

#include "bank_manager_fixture.h"
#include "Patience.h"

namespace {

// Pointer steps run one after the other from the event loop, so that they go
// on while a drag runs its own loop: each step is one xdotool command, and
// the next starts once the step's condition holds (polled, with a deadline).
// A step that fails lets the button go and ends the script.
class PointerScript : public QObject {
public:
    struct Step {
        QString what;
        QStringList xdotool;
        std::function<bool()> until;
    };
    explicit PointerScript(std::vector<Step> steps) : m_steps(std::move(steps)) {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, [this] { check(); });
        connect(&m_tool, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0)
                return fail(QStringLiteral("xdotool failed: ") + QString::fromLocal8Bit(m_tool.readAllStandardError()));
            m_deadline.setRemainingTime(StepMs);
            m_poll.start();
        });
        connect(&m_tool, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) fail(QStringLiteral("xdotool did not start"));
        });
    }
    ~PointerScript() override {
        m_poll.stop();
        if (m_tool.state() != QProcess::NotRunning) {
            m_tool.kill();
            m_tool.waitForFinished();
        }
    }
    void Start() { next(); }
    bool Done() const { return m_done; }
    const QString& Failure() const { return m_failure; }

private:
    static constexpr int StepMs = Patient(20000);

    void next() {
        if (m_at >= m_steps.size()) {
            m_done = true;
            return;
        }
        m_tool.start(QStringLiteral("xdotool"), m_steps[m_at].xdotool);
    }
    void check() {
        if (m_steps[m_at].until()) {
            m_poll.stop();
            ++m_at;
            next();
        } else if (m_deadline.hasExpired()) {
            fail(m_steps[m_at].what + QStringLiteral(": the condition never held"));
        }
    }
    void fail(const QString& why) {
        m_poll.stop();
        m_failure = why;
        m_at = m_steps.size();
        // The button goes up, so that a drag under way ends.
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
        m_done = true;
    }

    std::vector<Step> m_steps;
    size_t m_at = 0;
    QProcess m_tool;
    QTimer m_poll;
    QDeadlineTimer m_deadline;
    bool m_done = false;
    QString m_failure;
};

QStringList moveTo(QPoint global) {
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
            QString::number(global.y())};
}

// A library program of category 3 dragged by the pointer onto the box of
// category 9: it leaves category 3 for 9, and the grid follows it there.
TEST_F(BankManager, ALibraryProgramDraggedByThePointerOntoAnotherCategoryBoxMovesThere) {
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run by tests/common/run_under_wm.sh";
    ASSERT_NO_FATAL_FAILURE(activate());
    LibraryGrid* grid = window->LibGrid();
    grid->clearSelection();
    constexpr int Row = 2, Target = 9;
    const QString moved = library().get_Name(3, Row);
    const QModelIndex index = grid->model()->index(Row, 0);
    // Left in the row, clear of its send button.
    const QPoint from = grid->viewport()->mapToGlobal(QPoint(40, grid->visualRect(index).center().y()));
    const int distance = QApplication::startDragDistance();
    CategoryBox* box = window->CatBox(Target);
    const QPoint onBox = box->mapToGlobal(box->rect().center());
    DragBroker& broker = services->Library().Drags();

    std::vector<PointerScript::Step> steps{
        {"onto the row", moveTo(from), [&] { return grid->viewport()->underMouse(); }},
        {"the press", {QStringLiteral("mousedown"), QStringLiteral("1")},
         [&] { return grid->get_Selected() == QList<qint64>{Row}; }},
        {"a first move", moveTo(from + QPoint(2, 0)), [] { return true; }},
        {"past the distance", moveTo(from + QPoint(distance + 6, 0)), [&] { return broker.DRAG_COUNT() == 1; }},
    };
    // On to the box in steps, as a hand goes.
    for (int i = 1; i <= 4; ++i) {
        const QPoint at = from + (onBox - from) * i / 4;
        steps.push_back({QStringLiteral("on the way %1").arg(i), moveTo(at), [] { return true; }});
    }
    steps.back().until = [&] { return window->NotifyT()->text() == QStringLiteral("Drag to ") + library().CatLabel(Target); };
    steps.push_back({"the release", {QStringLiteral("mouseup"), QStringLiteral("1")},
                     [&] { return library().getCatSize(Target) == 1; }});

    PointerScript script(std::move(steps));
    script.Start();
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 120000);
    ASSERT_TRUE(script.Failure().isEmpty()) << script.Failure().toStdString();
    EXPECT_EQ(library().getCatSize(3), 4);
    EXPECT_EQ(library().get_Name(Target, 0), moved);
    EXPECT_EQ(library().get_Cat(Target, 0), Target);
    EXPECT_EQ(library().CurrentCat(), Target) << "one program moved: the grid follows it";
    EXPECT_EQ(broker.DRAG_COUNT(), 0);
    shot(QStringLiteral("pointer_drag_moved"));
}

}  // namespace
