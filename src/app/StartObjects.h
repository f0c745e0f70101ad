#pragma once
// The objects of the editor's run as the start reaches them: held by the
// application object (Startup.cpp), made by the start's steps
// (StartSteps.cpp) and freed by Shutdown. For the start's own files only.
#include <memory>

class AfterFirstFrame;
class KeyCodes;
class QWidget;
class R12Services;
namespace FileUi {
struct Services;
}

namespace App {

// The composition root; none before the first step and after Shutdown.
std::unique_ptr<R12Services>& root();
// What the start leaves for after the main window's first frame.
std::unique_ptr<AfterFirstFrame>& later();
// The widget services of the file code (message boxes, file dialogs,
// pop-up menus).
std::unique_ptr<FileUi::Services>& fileUi();
// The computer keyboard's key state.
std::unique_ptr<KeyCodes>& keys();
// The main window; null before it is made.
QWidget* MainWindowWidget();

}  // namespace App
