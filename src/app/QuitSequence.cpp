/*
 * Asks whether to quit, runs the save steps and reports the failures. Run passes the question
 * first, then hands the steps to RunSaves, whose list of failures feeds both the log and the text
 * built by FailureMessage. Two flags kept between calls decide what a repeated request gets. A
 * failed save is reported but does not stop the quit.
 */
#include "app/QuitSequence.h"

#include <algorithm>
#include <exception>

#include "core/KeptFiles.h"

namespace QuitSteps {

QList<SaveFailure> RunSaves(const QList<SaveStep>& steps) {
    QList<SaveFailure> failed;
    for (const SaveStep& step : steps) {
        bool ok = false;
        QString why, fault;
        try {
            // A step without a save function leaves ok false and so counts as a failure, with no
            // call made.
            ok = step.save && step.save(why);
        } catch (const std::exception& e) {
            fault = QString::fromLocal8Bit(e.what());
        } catch (...) {
            fault = QStringLiteral("an unknown error");
        }
        // A file is named once, with the first reason given for it.
        const bool named = std::any_of(failed.cbegin(), failed.cend(), [&](const SaveFailure& f) {
            // Failures with an empty file name are never merged, so two of them give two entries.
            return !step.file.isEmpty() && f.file == step.file;
        });
        if (!ok && !named) failed.append({step.file, why, fault});
    }
    return failed;
}

QString FailureMessage(const QList<SaveFailure>& failed) {
    if (failed.isEmpty()) return {};
    QStringList lines;
    for (const SaveFailure& f : failed) lines << (f.why.isEmpty() ? f.file : f.file + QStringLiteral(": ") + f.why);
    return QStringLiteral("These files could not be saved:\n\n%1\n\nThe files already on disk were left as they were.")
        .arg(lines.join(QLatin1Char('\n')));
}

}  // namespace QuitSteps

bool QuitSequence::Run(const std::function<bool()>& confirm, const QList<QuitSteps::SaveStep>& steps,
                       const std::function<void(const QString&)>& tell) {
    if (m_quited) return false;
    if (m_asking) return true;
    if (confirm) {
        bool yes = false;
        m_asking = true;
        try {
            yes = confirm();
        } catch (...) {
            yes = false;
        }
        // Reached after a throw too, which counts as No; left set, the flag would refuse every
        // later request.
        m_asking = false;
        if (!yes) return true;
    }
    // Set before the saves, so a request arriving while they or the message run returns false
    // without starting them again.
    m_quited = true;
    const QList<QuitSteps::SaveFailure> failed = QuitSteps::RunSaves(steps);
    for (const QuitSteps::SaveFailure& f : failed) {
        QString done = QStringLiteral("was not saved at the quit");
        if (!f.fault.isEmpty()) done += QStringLiteral(" (its save threw: %1)").arg(f.fault);
        done += f.why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + f.why;
        KeptFiles::Log(f.file, done + QStringLiteral(" The file on disk was left as it was."));
    }
    const QString message = QuitSteps::FailureMessage(failed);
    if (!message.isEmpty() && tell) tell(message);
    return false;
}
