#pragma once
// The lines the logging categories given (or every one: AnyCategory) write
// while a LogLines lives (one at a time, from any thread); every line goes on
// to the handler before it.
// `onLine`, when given, is called with each such line, on the thread that
// wrote it, before that thread goes on.
#include <QByteArrayList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <initializer_list>
#include <utility>

class LogLines {
public:
    static constexpr const char* AnyCategory = "*";
    using OnLine = std::function<void(const QString&)>;

    explicit LogLines(const char* category, OnLine onLine = {}) : LogLines({category}, std::move(onLine)) {}
    LogLines(std::initializer_list<const char*> categories, OnLine onLine) {
        State& s = state();
        const QMutexLocker lock(&s.mutex);
        s.categories.clear();
        for (const char* c : categories) s.categories << QByteArray(c);
        s.onLine = std::move(onLine);
        s.lines.clear();
        s.previous = qInstallMessageHandler(record);
    }
    ~LogLines() {
        State& s = state();
        qInstallMessageHandler(s.previous);
        const QMutexLocker lock(&s.mutex);
        s.categories.clear();
        s.onLine = {};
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
        QByteArrayList categories;
        OnLine onLine;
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
        OnLine onLine;
        {
            const QMutexLocker lock(&s.mutex);
            if (context.category && (s.categories.contains(QByteArray(AnyCategory)) ||
                                     s.categories.contains(QByteArray(context.category)))) {
                s.lines << text;
                onLine = s.onLine;
            }
            next = s.previous;
        }
        if (next) next(type, context, text);
        if (onLine) onLine(text);
    }
};
