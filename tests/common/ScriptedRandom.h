#pragma once
// A scripted source of the generator's draws: each draw takes the next queued
// value (when the queue is empty: `otherwise`, or lo) and logs the range it
// was asked for.
// The factory counts the sources it made (one per generation).
#include <QList>
#include <functional>
#include <memory>
#include <utility>

#include "generator/GeneratorRandom.h"

struct ScriptedRandom {
    QList<qint64> values;  // taken from the front
    QList<std::pair<qint64, qint64>> log;
    std::function<qint64(qint64 lo, qint64 hi)> otherwise;
    int sources = 0;

    struct Source : GeneratorRandom::Source {
        ScriptedRandom& script;
        explicit Source(ScriptedRandom& s) : script(s) {}
        qint64 Draw(qint64 lo, qint64 hi) override {
            script.log.append({lo, hi});
            if (!script.values.isEmpty()) return script.values.takeFirst();
            return script.otherwise ? script.otherwise(lo, hi) : lo;
        }
    };

    GeneratorRandom::Factory factory() {
        return [this] {
            ++sources;
            return std::make_unique<Source>(*this);
        };
    }
};
