#pragma once
// The lines one logging category (or every one: AnyCategory) writes while a
// LogLines lives (one at a time, from any thread); every line goes on to the
// handler before it.
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstring>

class LogLines {
public:
    static constexpr const char* AnyCategory = "*";

    explicit LogLines(const char* category) {
        State& s = state();
        const QMutexLocker lock(&s.mutex);
        s.category = category;
        s.lines.clear();
        s.previous = qInstallMessageHandler(record);
    }
    ~LogLines() {
        State& s = state();
        qInstallMessageHandler(s.previous);
        const QMutexLocker lock(&s.mutex);
        s.category = nullptr;
        s.previous = nullptr;
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    QStringList Lines() const {
        const QMutexLocker lock(&state().mutex);
        return state().lines;
    }
    void Clear() {
        const QMutexLocker lock(&state().mutex);
        state().lines.clear();
    }

private:
    struct State {
        QMutex mutex;
        const char* category = nullptr;
        QStringList lines;
        QtMessageHandler previous = nullptr;
    };
    static State& state() {
        static State s;
        return s;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        State& s = state();
        QtMessageHandler next = nullptr;
        {
            const QMutexLocker lock(&s.mutex);
            if (s.category && context.category &&
                (std::strcmp(s.category, AnyCategory) == 0 || std::strcmp(context.category, s.category) == 0))
                s.lines << text;
            next = s.previous;
        }
        if (next) next(type, context, text);
    }
};
