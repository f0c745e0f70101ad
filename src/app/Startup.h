#pragma once
#include <memory>

class MidiLayer;
class NoticeBox;
class QMenuBar;
class EditorWindow;

// Start-up and shutdown of the editor: the shared objects in their order,
// the data files, MIDI, and the saves at quit.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace App {

// One step of the start: its name as the user is told it, and the work,
// which returns false (or throws) when the step failed.
struct StartStep {
    QString name;
    std::function<bool()> run;
};

// The steps of the application's Open event, in order: the services, the
// application's menu bar (made after the first frame), parameter table, preferences folder, message boxes
// and dialogs, edit buffer, the program's banks from the data files, the
// computer keyboard, the hidden "MIDI Setup" window and MIDI, over the layer
// given (tests), else over the platform's MIDI. The program's banks are
// read, then MIDI starts, and the phantom banks and the library autosave are
// read, after the main window's first frame (or at FinishStart).
QList<StartStep> StartSteps(std::unique_ptr<MidiLayer> midiLayer = nullptr);
// Runs every step, each guarded: a step that fails is logged and the start
// goes on with the next, so the MIDI start is never skipped. When any step
// failed, the user is told once, naming them all. Returns the names of the
// failed steps.
QStringList RunStartSteps(const QList<StartStep>& steps);

// The application's Open event: RunStartSteps(StartSteps(midiLayer)). Call
// once, after the application object.
void Start(std::unique_ptr<MidiLayer> midiLayer = nullptr);

// The quit: the question when confirm is given (an empty one asks nothing:
// a signal from the terminal, the application's own end), then the saves of
// AppSettings' QuitSaves (MIDI stopped and its port file, the user and
// factory data files, "Tessarinepro.ini"), each on its own, and one message
// naming the files not written (to tell, when given; each file always one
// line of the log). True when the user said no. Once confirmed, later calls
// save nothing again.
bool QuitApp(const std::function<bool()>& confirm = {}, const std::function<void(const QString&)>& tell = {});
// Quitting this run was confirmed (false before the start and after the
// end).
bool Quited();

// Creates the main window (the editor's window for the whole run) and shows
// it; its close button and File > Quit take the one quit road with its
// question. Call after Start. Once its first frame is painted, the
// program's banks are read, MIDI starts, and the phantom banks and the
// library autosave are read on a thread of their own and taken in (the
// library's programs filed by category there, see app/AfterFirstFrame).
EditorWindow* OpenMainWindow();
// What the start left for after the first frame, done now and whole (the
// files waited for and taken in, MIDI started over the layer being made).
// The quit runs it before its saves.
void FinishStart();
// The application's own menu bar ("Edit" > "Voice"): made after the main
// window's first frame, or now when asked before; null before the services
// start.
QMenuBar* ApplicationMenuBar();
// The box of notices and questions that wait for no answer (owned by the
// services); null before the services start.
NoticeBox* Notices();

// Ends every modal box and every event loop now running, and makes any loop
// opened later end at once: the first step of a quit that may come while a
// box waits for the user (a signal from the terminal). The saves follow
// once the stack is back at the start.
void EndModalLoops();

// Releases the windows and services at the very end.
void Shutdown();

}  // namespace App
