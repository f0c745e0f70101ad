#pragma once
// A message box that writes down what it is told instead of showing it, and
// answers OK.
#include <QStringList>

#include "protocol/FileServices.h"

struct MessageRecorder : MessageBoxService {
    int ask(const QString& message, bool, bool, bool) override {
        texts << message;
        return 1;
    }
    QStringList texts;
};
