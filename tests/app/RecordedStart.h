#pragma once
// The editor's start with a message box of the test's own in place of the
// real one (a recorder that writes down what it is told).
#include <QList>
#include <memory>

#include "app/Startup.h"
#include "midi/MidiLayer.h"
#include "protocol/FileServices.h"

inline QList<App::StartStep> StepsTellingTo(MessageBoxService& box, std::unique_ptr<MidiLayer> layer) {
    QList<App::StartStep> steps = App::StartSteps(std::move(layer));
    for (App::StartStep& step : steps)
        if (step.name == QLatin1String("the message boxes and file dialogs"))
            step.run = [&box] {
                FileServices::SetMessages(&box);
                return true;
            };
    return steps;
}
