#include "generator/XYPadWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "controls/FloatingWindow.h"
#include "controls/LedToggle.h"
#include "generator/PadControl.h"
#include "controls/CommandButton.h"
#include "model/ModelEvents.h"
#include "model/EditBuffer.h"
#include "model/NoteSender.h"
#include "toolwin/ToolWindows.h"

XYPadWindow::XYPadWindow(const PadControl::Parts& pad, const EditBuffer& edit, ToolWindows& tools, KeptFiles::Folder settings,
                   Model::NoteSender* notes, QWidget* parent)
    : QWidget(parent),
      m_edit(edit),
      m_events(pad.events),
      m_layerSync(pad.layerSync),
      m_tools(tools),
      m_settings(std::move(settings)),
      m_notes(notes) {
    setWindowTitle(QStringLiteral("X-Y Pad"));
    FloatingWindow::Make(*this, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(204, 424);
    setFocusPolicy(Qt::StrongFocus);
    PadPanel = new PadControl(pad, this);
    PadPanel->setGeometry(9, 0, 184, 392);
    PadPanel->setFocusPolicy(Qt::NoFocus);
    BUT_ADD = new CommandButton(this);
    BUT_ADD->setGeometry(20, 401, 71, 16);
    BUT_ADD->SetMe(QStringLiteral("Add to Lib"), CommandButton::RaiseChanged, 202);
    connect(BUT_ADD, &CommandButton::Changed, this, [this] {
        if (!m_edit.Ready()) return;
        ToolRequest request;
        request.subject = m_edit.Program();
        m_tools.OpenFor(Tool::AddToLibrarian, request);
    });
    if (File_Load_Pad()) PadPanel->LoadPad(PadBlock);
    // A file that could not be read whole: the user is told once.
    const QString note = m_settings.Untold(FileName());
    if (!note.isEmpty()) m_events.Tell(note);
}

XYPadWindow::~XYPadWindow() { File_Save_Pad(); }

bool XYPadWindow::File_Load_Pad() {
    // There but unreadable: held, never written over by this window.
    const std::optional<QByteArray> content = m_settings.Load(FileName());
    if (!content) return false;
    if (content->size() < PadPresets::RecordSize) {
        // Cut short: kept before the window writes the file anew.
        if (!content->isEmpty())
            m_settings.NotWhole(FileName(), *content, QStringLiteral("It is cut short."),
                                QStringLiteral("The pad starts from its defaults."));
        return false;
    }
    PadBlock = content->left(PadPresets::RecordSize);
    // Bytes the pad does not take (past its record, or in it): kept before
    // the window writes the file anew.
    if (PadPresets::AsWritten(*content) == *content) return true;
    const qsizetype past = content->size() - PadPresets::RecordSize;
    m_settings.NotWhole(FileName(), *content,
                        past > 0 ? QStringLiteral("It holds %1 past its pad record.").arg(KeptFiles::ByteCount(past))
                                 : QStringLiteral("Its pad record holds bytes the pad does not read."),
                        QStringLiteral("The pad record was loaded."));
    return true;
}

bool XYPadWindow::File_Save_Pad() {
    PadBlock = PadPanel->SavePad();
    return m_settings.Save(FileName(), PadBlock);
}

void XYPadWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x29, 0x29, 0x29));
}

void XYPadWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        setFocus();
        if (m_layerSync) PadPanel->ParSync->Value = m_layerSync();
    } else if (m_notes) {
        m_notes->ReleaseKeys();
    }
}

void XYPadWindow::keyPressEvent(QKeyEvent* event) {
    // Every key that reaches the window counts as handled (the computer
    // keyboard plays it through the start's filter).
    event->accept();
}

void XYPadWindow::closeEvent(QCloseEvent* event) {
    File_Save_Pad();
    if (m_notes) m_notes->ReleaseKeys();
    event->ignore();
    hide();
}
