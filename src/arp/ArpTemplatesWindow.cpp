/*
 * Builds the Arp Templates window and carries out its commands on the template collection. Each
 * button has two handlers: one on OpenMe that sets its caption and menu, and one on Changed or
 * PopMenu that does the work. Commands that change the collection go through m_templates and then
 * call the grid's setVisible_(), while the grid fetches its cell texts through ArpGrid_GetCaption.
 * The chosen template is kept nowhere but in the grid's Grid.Row, which the EDIT menu and Send_Arp
 * read when they run.
 */
#include "arp/ArpTemplatesWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "arp/TemplateGridView.h"
#include "arp/ArpTemplateLibrary.h"
#include "controls/CommandButton.h"
#include "controls/FloatingWindow.h"
#include "core/Fonts.h"
#include "model/CategoryNames.h"
#include "model/EditBuffer.h"
#include "model/ModelEvents.h"
#include "model/ProgramStore.h"
#include "model/ProgramFields.h"

namespace {
constexpr int kButtonStyle = 202;
constexpr QRgb kLightGround = 0x414141;
constexpr QRgb kLabel = 0xEAEAEA;
constexpr int kGridTop = 32;
constexpr int kBanks = 8;
constexpr QLatin1StringView kAutoSend{"Auto Send"};

// The parent given here owns the button, so nothing in this file deletes one. An empty tip leaves
// the button without a tool tip.
CommandButton* button(QWidget* parent, int left, int top, int width, int height, const QString& tip) {
    auto* b = new CommandButton(parent);
    b->setBounds(left, top, width, height);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// Lightness runs from 0 to 255, so the lower half counts as dark. Judging by the palette makes the
// painting follow the appearance in force at each paint.
bool darkAppearance(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }
}  // namespace

ArpTemplatesWindow::ArpTemplatesWindow(Parts parts, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts)), m_templates(m_parts.templates) {
    FloatingWindow::Make(*this,
                         Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("Arp Templates"));
    setFocusPolicy(Qt::StrongFocus);
    resize(WindowWidth, WindowHeight);
    // The window can be made lower than it opens, down to 100, but never narrower than 414,
    // because the controls keep their horizontal places.
    setMinimumSize(WindowWidth, MinimumHeight);
    setMaximumSize(32000, 32000);

    // In the order of creation, which is the tab order.
    ButAdd = button(this, 86, 2, 78, 18, QStringLiteral("Add current Arp"));
    ButLoad = button(this, 6, 2, 78, 18, QStringLiteral("Load to Templates"));
    ButSave = button(this, 246, 2, 78, 18, QStringLiteral("Save Templates"));
    ButEdit = button(this, 166, 2, 78, 18, QString());
    ArpGrid = new TemplateGridView(m_templates, this);
    ArpGrid->setGeometry(6, kGridTop, 321, 244);
    ArpGrid->hide();
    ButSend = button(this, 339, 258, 63, 18, QString());
    CheckAuto = new QCheckBox(this);
    CheckAuto->setGeometry(331, 4, 15, 15);
    CheckAuto->setFont(Fonts::System(14));
    CheckAuto->setFocusPolicy(Qt::NoFocus);

    connect(ButAdd, &CommandButton::OpenMe, this, [this] { ButAdd->SetMe(QStringLiteral("ADD"), CommandButton::RaiseChanged, kButtonStyle); });
    connect(ButAdd, &CommandButton::Changed, this, &ArpTemplatesWindow::ButAdd_Changed);
    // The order of these items fixes the numbers ButLoad_PopMenu tests, and the separators count
    // too: the file is 0, the user banks are 2 to 5, the factory banks 6 to 9 and the active arps
    // 11. An item put in between shifts all that follow.
    connect(ButLoad, &CommandButton::OpenMe, this, [this] {
        ButLoad->SetMe(QStringLiteral("LOAD FROM..."), CommandButton::RaiseChanged, kButtonStyle);
        ButLoad->AddMenuItem(QStringLiteral("From File..."), false);
        ButLoad->AddMenuItem(QStringLiteral("-"), false);
        for (int b = 1; b <= 4; ++b) ButLoad->AddMenuItem(QStringLiteral("From User Bank%1").arg(b), false);
        for (int b = 5; b <= 8; ++b) ButLoad->AddMenuItem(QStringLiteral("From Factory Bank%1").arg(b), false);
        ButLoad->AddMenuItem(QStringLiteral("-"), false);
        ButLoad->AddMenuItem(QStringLiteral("Active Arp from All Banks"), false);
    });
    connect(ButLoad, &CommandButton::PopMenu, this, &ArpTemplatesWindow::ButLoad_PopMenu);
    ButLoad->UsePopups(m_parts.popups);
    ButEdit->UsePopups(m_parts.popups);
    connect(ButSave, &CommandButton::OpenMe, this, [this] { ButSave->SetMe(QStringLiteral("SAVE"), CommandButton::RaiseChanged, kButtonStyle); });
    connect(ButSave, &CommandButton::Changed, this, &ArpTemplatesWindow::ButSave_Changed);
    // Separators take a number here as well, so Copy is 0, Paste 1, Delete 3 and Clear All 5 in
    // ButEdit_PopMenu.
    connect(ButEdit, &CommandButton::OpenMe, this, [this] {
        ButEdit->SetMe(QStringLiteral("EDIT"), CommandButton::RaiseChanged, kButtonStyle);
        for (const char* item : {"Copy", "Paste", "-", "Delete", "-", "Clear All"})
            ButEdit->AddMenuItem(QString::fromLatin1(item), false);
    });
    connect(ButEdit, &CommandButton::PopMenu, this, &ArpTemplatesWindow::ButEdit_PopMenu);
    ArpGrid->GetCaption = [this](qint64 row, qint64 column) { return ArpGrid_GetCaption(row, column); };
    connect(ArpGrid, &TemplateGridView::ValueChanged, this, &ArpTemplatesWindow::ArpGrid_ValueChanged);
    connect(ButSend, &CommandButton::OpenMe, this, [this] { ButSend->SetMe(QStringLiteral("SEND"), CommandButton::RaiseChanged, kButtonStyle); });
    connect(ButSend, &CommandButton::Changed, this, &ArpTemplatesWindow::ButSend_Changed);
    connect(CheckAuto, &QCheckBox::clicked, this, &ArpTemplatesWindow::CheckAuto_Action);
    // Done after all the connections above, so that a signal raised while a button prepares itself
    // finds its handler.
    for (CommandButton* b : {ButAdd, ButLoad, ButSave, ButEdit, ButSend}) b->Prepare();

    // The window's opening: the library, then the grid.
    PreLoad_Lib();
    ArpGrid->setVisible_();
}

ArpTemplatesWindow::~ArpTemplatesWindow() = default;

void ArpTemplatesWindow::PreLoad_Lib() {
    const ArpTemplateLibrary::LibraryRead read = m_templates.PreLoad_Lib();
    if (read.message.isEmpty()) return;
    // Told once, when the window is there.
    const QString message = read.message;
    // A zero timer fires from the event loop, after the constructor has returned. With this as its
    // context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, message] { m_parts.events.Tell(message); });
}

// --- buttons -----------------------------------------------------------------------------

void ArpTemplatesWindow::ButAdd_Changed() {
    // The whole program is added, not just its arpeggiator part. No check for duplicates is made
    // here, so pressing twice offers the same program twice.
    if (m_parts.edit.Ready()) m_templates.Add(m_parts.edit.Program().ToByteArray());
    ArpGrid->setVisible_();
}

// The menu number less 2 is the bank counted from 0: number 7, "From Factory Bank6", loads bank 5.
// Numbers 1 and 10 are separators and load nothing.
void ArpTemplatesWindow::ButLoad_PopMenu(qint64 index) {
    const ProgramStore& store = m_parts.store;
    const auto add = [&](int bank, bool activeOnly) {
        for (int p = 0; p < ProgramStore::ProgramsPerBank; ++p) {
            // An empty slot has no program to keep.
            const ProgramImage* image = store.Image(bank, p);
            // The null test must come first, since ArpOn() is asked of the image itself. A single
            // bank takes every stored program; only the all-banks choice filters by ArpOn().
            if (image && (!activeOnly || image->ArpOn())) m_templates.Add(image->ToByteArray());
        }
    };
    if (index == 0) {
        // An empty std::function throws when called, so it is tested before use.
        if (m_parts.loadFile) m_parts.loadFile();
    } else if (index >= 2 && index <= 9) {
        add(int(index - 2), false);
    } else if (index == 11) {
        for (int b = 0; b < kBanks; ++b) add(b, true);
    }
    ArpGrid->setVisible_();
}

void ArpTemplatesWindow::ButSave_Changed() {
    if (m_parts.saveFile) m_parts.saveFile();
}

void ArpTemplatesWindow::ButEdit_PopMenu(qint64 index) {
    const qint64 r = ArpGrid->Grid.Row;
    switch (index) {
    case 0:
        // Copy needs a shown grid and at least one template, because the row comes from the grid.
        // Paste has no such condition, so a copied template can be put back even after Clear All
        // has emptied the collection.
        if (ArpGrid->isVisibleTo(this) && m_templates.ARP_COL_count() > 0) m_templates.Copy(r);
        break;
    case 1: m_templates.Paste(); break;
    case 3: m_templates.Delete(r); break;
    case 5: m_templates.Reset(); break;
    default: break;
    }
    ArpGrid->setVisible_();
}

// The row is checked first because Template() needs a valid index; outside the collection the cell
// is blank. Row 0 is captioned "1", and a "*" before the tempo and the mode marks a program whose
// arpeggiator is off.
QString ArpTemplatesWindow::ArpGrid_GetCaption(qint64 row, qint64 column) const {
    if (row < 0 || row >= m_templates.ARP_COL_count()) return QString();
    ProgramImage image = m_templates.Template(row);
    const ProgramFields t(image);
    const QString off = image.ArpOn() ? QString() : QStringLiteral("*");
    switch (column) {
    case 0: return QString::number(row + 1);
    case 1: return QString::fromLatin1(image.Name());
    case 2: return CategoryNames::Label(m_parts.categories, image.Cat());
    case 3: return off + t.Arp_Tempo() + QLatin1Char(' ') + t.Arp_ClockDiv();
    case 4: return off + t.Arp_Mode();
    default: return QString();
    }
}

// The row passed in is ignored: Send_Arp reads Grid.Row, so the grid must have stored the new row
// before it raises ValueChanged.
void ArpTemplatesWindow::ArpGrid_ValueChanged(qint64) {
    if (AutoSend) Send_Arp();
}

void ArpTemplatesWindow::ButSend_Changed() { Send_Arp(); }

// The flag is flipped rather than read from the box. Both start off and move together because
// clicked comes with each click; setChecked() in code does not raise it and would leave the two
// out of step.
void ArpTemplatesWindow::CheckAuto_Action() {
    AutoSend = !AutoSend;
    ButSend->setVisible(!AutoSend);
}

void ArpTemplatesWindow::Send_Arp() {
    // isVisibleTo(this) asks only whether the grid itself is hidden, so the answer does not depend
    // on the window being on screen.
    if (!ArpGrid->isVisibleTo(this) || m_templates.ARP_COL_count() <= 0) return;
    const qint64 r = ArpGrid->Grid.Row;
    // The grid's row may lie outside the collection, for instance when templates have been
    // removed, so it is checked before it is used as an index.
    if (r < 0 || r >= m_templates.ARP_COL_count()) return;
    // A copy: applying it shows the buffer, and the windows that follow may
    // change the collection.
    const ProgramImage chosen = m_templates.Template(r);
    m_parts.edit.Paste_Arpegio(chosen, true, true, true);
}

// --- the window ----------------------------------------------------------------------------

void ArpTemplatesWindow::ResizeMe() {
    ArpGrid->hide();
    const qint64 rowHeight = qMax<qint64>(1, ArpGrid->Grid.RowHeight);
    // The division is cut down to whole rows: a window 314 high leaves 282 below the grid's top,
    // so rows of 20 would give 14 rows and a grid of 280. The row height was raised to at least 1
    // to avoid dividing by zero.
    const int rows = int(double(height() - kGridTop) / double(rowHeight));
    ArpGrid->resize(ArpGrid->width(), int(qMax(0, rows) * rowHeight));
    ArpGrid->setVisible_();
    // With the grid's first height this gives 32 + 244 - 18 = 258, the place the constructor
    // chose.
    ButSend->move(ButSend->x(), ArpGrid->y() + ArpGrid->height() - ButSend->height());
}

void ArpTemplatesWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing);
    // In a dark appearance the palette's own background is left showing; only a light one is
    // painted over, as the label's pale text needs a dark ground.
    if (!darkAppearance(palette())) g.fillRect(rect(), QColor::fromRgb(kLightGround));
    g.setPen(QColor::fromRgb(kLabel));
    g.setFont(Fonts::System(11));
    // The check box has no text of its own. Its label is painted here from the box's position, so
    // it moves with the box, but a click on the words does not reach the box.
    g.drawText(QPoint(CheckAuto->x() + 20, CheckAuto->y() + 12), kAutoSend);
}

// The first event of a new widget carries an old size of -1 by -1, which counts as empty. If the
// window is first shown at any size other than 414 by 314, the layout is still done.
void ArpTemplatesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a change of size: the first showing reports the size it was made
    // with, and the controls keep their places of creation until then.
    if (event->size() == event->oldSize() || (event->oldSize().isEmpty() && event->size() == QSize(WindowWidth, WindowHeight)))
        return;
    ResizeMe();
}

void ArpTemplatesWindow::closeEvent(QCloseEvent* event) {
    // The close box only hides it; the library is written at quit.
    event->ignore();
    // Qt leaves a window open when its close event is ignored, so it has to be hidden explicitly.
    hide();
}

void ArpTemplatesWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange arrives on losing activation too, hence the second test. Taking the focus
    // sends the keys to the window itself.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setFocus();
}
