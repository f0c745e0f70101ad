#pragma once
// The "X-Y Pad" window: a floating window with one X/Y pad over the edit
// buffer and "Add to Lib", which opens the library's "Add To Librarian:"
// dialog for a copy of the edit buffer. The
// pad's current preset outlives the run as one pad record, the whole file
// "soundPad.prfn" of the folder handed in: read when the window is made,
// written whenever it closes (the close box only hides it). A file that is
// there but can't be read is left as it is: the window then writes none;
// one not read whole (cut short, bytes past the record, bytes in it the pad
// does not take) is kept as a backup first (core/KeptFiles).
#include <QByteArray>
#include <QWidget>
#include <functional>

#include "core/KeptFiles.h"
#include "generator/PadControl.h"

class EditBuffer;
class CommandButton;
class ToolWindows;
namespace Model {
class NoteSender;
}

class XYPadWindow : public QWidget {
    Q_OBJECT
public:
    static QString FileName() { return QStringLiteral("soundPad.prfn"); }

    // The computer keyboard's notes end when it loses the front or closes
    // (none: nothing ends).
    // "Add to Lib" hands the library dialog a copy of the edit buffer.
    // settings: the folder of the pad's file.
    XYPadWindow(const PadControl::Parts& pad, const EditBuffer& edit, ToolWindows& tools, KeptFiles::Folder settings,
             Model::NoteSender* notes = nullptr, QWidget* parent = nullptr);
    ~XYPadWindow() override;

    PadControl* PadPanel = nullptr;
    CommandButton* BUT_ADD = nullptr;
    // The record last read from or written to the file.
    QByteArray PadBlock;

    // Reads the file's first 100 bytes into PadBlock; false for a missing,
    // short or unreadable file.
    bool File_Load_Pad();
    // Writes the pad's current record as the whole file; false when it was
    // not written.
    bool File_Save_Pad();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const EditBuffer& m_edit;
    ModelEvents& m_events;
    std::function<bool()> m_layerSync;
    ToolWindows& m_tools;
    const KeptFiles::Folder m_settings;
    Model::NoteSender* m_notes;
};
