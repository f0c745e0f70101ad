/*
 * Copies layers and parameter groups of store programs into the edit buffer, from a window with
 * one column of rows per layer. A row's Changed signal leads to RowChanged, which copies through
 * PatchRows::Apply and starts TimerSend; SendNow then shows and sends the buffer. Row 0 drives the
 * other rows of its column through the same signal, so RowChanged runs nested there. Closing or
 * destroying the window sends a change still waiting on the timer. The status text is painted into
 * Stat_P, which paintEvent lays over the background, while Refresh updates display and knobs at
 * each activation.
 */
#include "patchmaker/PatchMaker.h"

#include <QCloseEvent>
#include <QPainter>

#include "controls/InstrumentDisplay.h"
#include "controls/CommandButton.h"
#include "controls/SingleControlCanvas.h"
#include "core/ResourcePictures.h"
#include "model/EditBuffer.h"
#include "model/R12Module.h"
#include "model/NoteSender.h"
#include "model/ProgramImage.h"
#include "model/ProgramFields.h"
#include "patchmaker/PatchRowChooser.h"
#include "toolwin/ToolWindows.h"

namespace {
// Indexed by group number. Entry 0 is empty because makeColumn titles that row with the layer's
// name, entry 15 because no row has that group.
const char* const RowLabels[17] = {"",    "Oscillators", "FX",         "LPF",        "HPF",  "VCA",
                                   "Feedback", "Delay",  "LFO",        "Envelope 3", "Envelope 4", "Mods",
                                   "Distortion", "Unison", "Arp",      "",           "AB Mode"};

// Rows 1 to 14 stand 25 pixels apart from 133 on, so row 14 is at 133 + 25 x 13 = 458. Row 16
// takes the next place, 483, which leaves no gap for the unused 15.
int rowTop(int group) { return group == 0 ? 97 : group == 16 ? 483 : 133 + 25 * (group - 1); }

QLabel* label(QWidget* parent, const QString& text, const QRect& bounds, int pixels, bool bold) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(bounds);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #E0E0E0; background: transparent;"));
    return l;
}
}  // namespace

PatchMaker::PatchMaker(Parts parts, QWidget* parent)
    : QWidget(parent), TimerSend(200, [this] { SendNow(); }), m_parts(std::move(parts)) {
    setWindowTitle(QStringLiteral("Patch Maker"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::CustomizeWindowHint);
    // Closing also deletes the object, so the window has to be created with new, and a pointer
    // kept elsewhere ends with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(819, 540);
    setFocusPolicy(Qt::StrongFocus);

    makeColumn(0);
    makeColumn(1);
    StatH = label(this, QStringLiteral("Use mouse wheel and pop-up menus to set changes."), QRect(399, 33, 324, 28),
                  12, false);
    StatH->setStyleSheet(QStringLiteral("color: #E5E5E5; background: transparent;"));
    const QRect buttons[3] = {{747, 515, 60, 18}, {529, 3, 80, 18}, {399, 3, 120, 18}};
    const char* const captions[3] = {"CLOSE", "WRITE", "ADD TO LIBRARY"};
    for (int i : {1, 0, 2}) {
        auto* b = new CommandButton(this);
        b->Index = i;
        b->setGeometry(buttons[i]);
        b->SetMe(QString(), CommandButton::RaiseChanged, 202);
        b->SetCaption(QString::fromLatin1(captions[i]));
        connect(b, &CommandButton::Changed, this, [this, i] { Button(i); });
        ButF[std::size_t(i)] = b;
    }
    OLED = new InstrumentDisplay(this);
    OLED->setGeometry(84, 3, 240, 70);
    OLED->Prepare();
    // A click on the display renames the edit buffer, as the main window's
    // display does.
    connect(OLED, &InstrumentDisplay::RenameRequested, this, [this] { m_parts.tools.RenameEditBuffer(); });
    for (int layer = 0; layer < 2; ++layer) {
        auto* knob = new SingleControlCanvas(m_parts.edits, m_parts.params, m_parts.prefs, this);
        knob->LayerType = layer;
        knob->setGeometry(layer == 0 ? 332 : 734, 112, 68, 88);
        // Layer B's parameters lie 512 above layer A's, so one setup serves both knobs with 512 x
        // layer added.
        knob->InitializeMe(ProgramFields::VoiceVolume + 512 * layer, 5, QStringLiteral("Voice Volume"), 0, 20, 68, 68,
                           0, 127, 3, 0, 99 + 512 * layer);
        if (ParameterControl* d = knob->Control()) {
            d->ParentLeft = knob->x();
            d->ParentTop = knob->y();
        }
        VL[std::size_t(layer)] = knob;
    }
    // The image has to exist before the first Stat, which paints into it.
    Stat_P = QImage(624, 14, QImage::Format_ARGB32_Premultiplied);
    Stat(QString());
}

PatchMaker::~PatchMaker() {
    // A change not yet sent goes out now.
    if (TimerSend.IsRunning()) SendNow();
}

void PatchMaker::makeColumn(int target) {
    auto& column = target == 0 ? GroupPrgA : GroupPrgB;
    const int labelLeft = target == 0 ? 9 : 412;
    const int chooserLeft = target == 0 ? 84 : 487;
    label(this, target == 0 ? QStringLiteral("Layer A") : QStringLiteral("Layer B"),
          QRect(labelLeft, 97, target == 0 ? 70 : 62, 20), 14, true);
    for (int g : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 0}) {
        auto* row = new PatchRowChooser(m_parts.store, m_parts.popups, g, this);
        row->setGeometry(chooserLeft, rowTop(g), 240, 22);
        // Changed carries no arguments, so the connection binds the row and its column's layer.
        connect(row, &PatchRowChooser::Changed, this, [this, row, target] { RowChanged(*row, target); });
        connect(row, &PatchRowChooser::entered, this, [this, row, target] {
            Stat(PatchRows::StatusText(m_parts.store, row->Choice(), target));
        });
        connect(row, &PatchRowChooser::left, this, [this] { Stat(QString()); });
        column[std::size_t(g)] = row;
        if (g != 0) label(this, QString::fromLatin1(RowLabels[g]), QRect(labelLeft, rowTop(g), 70, 20), 12, false);
    }
}

// The copy is skipped while the edit buffer is not ready or the source slot is empty, but the rows
// and the status line still follow the choice. Only a real copy starts the timer.
void PatchMaker::RowChanged(PatchRowChooser& row, int target) {
    const bool copied = m_parts.edit.Ready() && PatchRows::Apply(m_parts.edit.Program(), m_parts.store, row.Choice(), target);
    if (row.GroupType == 0) {
        // Every row of the column takes the program; each copies its group
        // from its own source layer, nested in this call.
        auto& column = target == 0 ? GroupPrgA : GroupPrgB;
        // The whole layer is copied before this loop, so the groups land on top of it. With row 0
        // on layer B and row 3 on layer A of the same program, the column gets layer B with group
        // 3 from layer A. SelectItem raises Changed even for an unchanged program, so no group is
        // left out.
        for (int g : PatchRows::GroupRows) column[std::size_t(g)]->SelectItem(row.gBank, row.gProg);
    }
    // Set after the loop, because each nested call has put its own row's text in the status line.
    Stat(PatchRows::StatusText(m_parts.store, row.Choice(), target));
    if (copied) TimerSend.SetMode(ServiceTimer::Single);
}

// Switching the timer off first keeps a close, which runs closeEvent and then the destructor, from
// sending the same change twice. The opening hint goes with the first send, even when the buffer
// is not ready.
void PatchMaker::SendNow() {
    TimerSend.SetMode(ServiceTimer::Off);
    StatH->hide();
    if (!m_parts.edit.Ready()) return;
    m_parts.edit.Show();
    m_parts.edit.Send();
}

void PatchMaker::Button(int index) {
    switch (index) {
    case 0:
        close();
        break;
    case 1:
        m_parts.tools.Open(Tool::WriteProgram);
        break;
    case 2: {
        if (!m_parts.edit.Ready()) return;
        ProgramImage& edit = m_parts.edit.Program();
        // Appended to its own category, without a question; a stored
        // category above 25 is repaired to 0 first.
        const int category = edit.Cat();  // a stored category above 25 reads as 0
        ProgramFields(edit).SetCat(category);
        if (m_parts.addToLibrary) m_parts.addToLibrary(edit.ToByteArray(), category);
        break;
    }
    default:
        break;
    }
}

void PatchMaker::Stat(const QString& text) {
    Stat_Caption = text;
    QPainter p(&Stat_P);
    // Drawing the background first wipes the former text; an empty text therefore clears the line.
    const QImage back = ResourcePictures::ParGBack();
    if (back.isNull())
        Stat_P.fill(QColor(0x29, 0x29, 0x29));
    else
        p.drawImage(QPoint(0, 0), back, QRect(110, 77, 624, 14));
    QFont f = QApplication::font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(0xE5, 0xE5, 0xE5));
    p.drawText(2, 10, text);
    p.end();
    update(110, 77, 624, 14);
}

void PatchMaker::Refresh() {
    if (m_parts.edit.Ready()) {
        const ProgramImage& edit = m_parts.edit.Program();
        OLED->setLCD(QString::fromLatin1(edit.Name()), CategoryNames::Label(m_parts.categories, edit.Cat()), QString());
    }
    const auto& table = m_parts.params.Descriptors;
    VL[0]->Par_SetValue(0, table[ProgramFields::VoiceVolume].xValue);
    VL[1]->Par_SetValue(1, table[ProgramFields::VoiceVolume + 512].xValue);
}

void PatchMaker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage back = ResourcePictures::ParGBack();
    if (back.isNull())
        p.fillRect(rect(), QColor(0x29, 0x29, 0x29));
    else
        p.drawImage(rect(), back, QRect(0, 0, 950, 320));
    p.drawImage(110, 77, Stat_P);
}

void PatchMaker::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both when the window gains the front and when it loses it, so
    // isActiveWindow tells the two apart.
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        Refresh();
        setFocus();
    } else if (m_parts.notes) {
        m_parts.notes->ReleaseKeys();
    }
}

void PatchMaker::closeEvent(QCloseEvent* event) {
    if (TimerSend.IsRunning()) SendNow();
    if (m_parts.notes) m_parts.notes->ReleaseKeys();
    QWidget::closeEvent(event);
}
