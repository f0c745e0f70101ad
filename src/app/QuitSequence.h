#pragma once
// The one road out of the editor. Every way of quitting (the Quit item, the
// window's close button, the desktop's session end, SIGTERM and SIGINT from a
// terminal) ends in App::QuitApp, which runs the root's QuitSequence: the
// question where one is asked, the mark that quitting was confirmed,
// then the saves in their order, each on its own so that one that fails skips
// no other, and at the end one message naming the files that were not written,
// each of which is also one line of the log (KeptFiles::Log).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace QuitSteps {

inline constexpr QLatin1StringView QuitQuestion{"Are you sure you want to exit?"};

// One save of the quit sequence: the file it writes (as the user knows it)
// and the save itself, true when written; an error it throws counts as a
// failure too. A save that fails may say why (the message then gives it
// with the file's name); it shows no box of its own.
struct SaveStep {
    QString file;
    std::function<bool(QString& why)> save;
};
// A file not written, and why (empty when the save did not say); fault, the
// error a save threw, for the log alone.
struct SaveFailure {
    QString file;
    QString why;
    QString fault;
};

// Runs every save in order, each on its own; the files not written, each
// named once (with the reason of its first failing step).
QList<SaveFailure> RunSaves(const QList<SaveStep>& steps);
// The one message naming every file not written; empty when there are none.
QString FailureMessage(const QList<SaveFailure>& failed);

}  // namespace QuitSteps

// The quit of one run, owned by the root: whether it was confirmed and
// whether its question is open.
class QuitSequence {
public:
    // Returns true when the close is to be cancelled (the user said no).
    // Once quitting was confirmed, returns false at once: later close
    // requests pass without a question, and nothing is saved twice. A close
    // request that comes while the question is open (the window's and the
    // application's both ask) waits for that answer: it is refused. confirm
    // asks the question (true for Yes); an empty confirm asks nothing (a
    // signal from the terminal, the session's end). tell shows the message
    // of failed saves.
    bool Run(const std::function<bool()>& confirm, const QList<QuitSteps::SaveStep>& steps,
             const std::function<void(const QString&)>& tell);
    // Quitting was confirmed.
    bool Quited() const { return m_quited; }

private:
    bool m_quited = false;
    bool m_asking = false;
};
