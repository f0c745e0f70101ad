#pragma once
// Start-up and shutdown of the editor: the shared objects in their order,
// the settings, the data files, MIDI, and the saves at quit.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace App {

// One step of the Open event.
struct Step {
    QString name;
    std::function<void()> run;
};
// The steps of the Open event in their order: parameter table, start
// values, StartMeUp (settings), dialogs, edit buffer, the program's banks
// from the data files, the protocol, MIDI and the hidden "MIDI Setup" window.
QList<Step> OpenSteps();
// Runs every step on its own: an error in one is written to standard error
// and skips no other. The names of the steps that failed.
QStringList RunSteps(const QList<Step>& steps);

// The application's Open event: RunSteps(OpenSteps()). Call once, after the
// application object.
void Event_Open();

// The quit: the question when confirm is given (an empty one asks nothing:
// a signal from the terminal, the application's own end), then the saves of
// AppSettings' QuitSaves, each on its own, and one message naming the files
// not written (to tell, when given; always to standard error). True when the
// user said no. Once confirmed, later calls save nothing again.
bool QuitApp(const std::function<bool()>& confirm = {}, const std::function<void(const QString&)>& tell = {});

// Releases the windows and services at the very end.
void Shutdown();

}  // namespace App
