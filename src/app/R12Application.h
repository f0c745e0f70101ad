#pragma once
// The application object. Every event passes through notify(): an error that
// escapes a handler (a program without an image, a short image, anything
// else thrown) ends that handler only; the editor goes on running.
#include <QApplication>
#include <QString>
#include <functional>

class R12Application : public QApplication {
    Q_OBJECT
public:
    R12Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs fn as an event handler would: errors are swallowed the same way.
    static bool Guard(const std::function<void()>& fn);

signals:
    // Each time an error was swallowed, with its text (it is logged too).
    void errorSwallowed(const QString& text);
};
