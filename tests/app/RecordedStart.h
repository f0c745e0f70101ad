#pragma once
// The editor's start with a message box of the test's own in place of the
// real one (a recorder that writes down what it is told), held in the seam by
// the scope given: end it before App::Shutdown, and the seam holds again what
// it held before the start.
#include <QList>
#include <memory>
#include <optional>

#include "SeamScope.h"
#include "app/Startup.h"
#include "midi/MidiLayer.h"
#include "protocol/FileServices.h"

inline QList<App::StartStep> StepsTellingTo(MessageBoxService& box, std::optional<SeamScope<MessageBoxService>>& telling,
                                            std::unique_ptr<MidiLayer> layer) {
    QList<App::StartStep> steps = App::StartSteps(std::move(layer));
    for (App::StartStep& step : steps)
        if (step.name == QLatin1String("the message boxes and file dialogs"))
            step.run = [&box, &telling] {
                telling.emplace(FileServices::Messages, FileServices::SetMessages, &box);
                return true;
            };
    return steps;
}
