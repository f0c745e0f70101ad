/*
 * Builds a small fixed-size form that files one program into the library. AddToLib comes first: it
 * takes the copy and fills in name and category. ChooseCategory then changes the category held
 * beside the copy, and OK puts the typed name into the copy and hands both to the library. The
 * window deletes itself on closing, so a pointer to it is no longer good after Cancel or a
 * successful OK.
 */
#include "library/AddToLibrarianWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "controls/DefaultButton.h"
#include "controls/FloatingWindow.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramFields.h"
#include "toolwin/ToolWindows.h"

namespace {
// An empty family means the application's font. Sizes are in pixels, not points, so that the text
// keeps to the fixed geometry below at different screen resolutions.
QFont pixelFont(const QString& family, int pixels, bool bold = false) {
    QFont f = family.isEmpty() ? QGuiApplication::font() : QFont(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QString title() { return QStringLiteral("Add To Librarian:"); }

// A copy of the program under a layer-A name, cut or padded with blanks to 20 bytes.
ProgramImage named(ProgramImage image, const QByteArray& name) {
    // The image came in by value, so the caller's program keeps its name.
    ProgramFields(image).SetNameA(name);
    return image;
}
}  // namespace

// The popups pointer is kept by reference: menus installed after this window was built are still
// found when a label is pressed. The pointer variable itself must therefore outlive the window.
AddToLibrarianWindow::AddToLibrarianWindow(ProgramLibrary& library, Popup::PopupMenu* const& popups, ToolWindows& tools,
                   QWidget* parent)
    : QWidget(parent), m_library(library), m_popups(popups), m_tools(tools) {
    FloatingWindow::Make(*this, Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(291, 110);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(71, 83, 69, 22);
    cancel->setFont(pixelFont(QStringLiteral("Arial"), 11));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(152, 83, 69, 22);
    ok->setFont(pixelFont(QStringLiteral("Arial"), 11));
    DefaultButton::Make(*ok);
    m_title = new QLabel(title(), this);
    m_title->setGeometry(42, 8, 209, 20);
    m_title->setFont(pixelFont({}, 12));
    m_name = new QLineEdit(this);
    m_name->setGeometry(42, 29, 209, 23);
    m_name->setFont(pixelFont({}, 12));
    m_categ = new QLabel(QStringLiteral("Category"), this);
    m_categ->setGeometry(163, 55, 108, 20);
    m_categ->setFont(pixelFont({}, 12, true));
    m_categLabel = new QLabel(QStringLiteral("Program Category:"), this);
    m_categLabel->setGeometry(40, 55, 111, 20);
    m_categLabel->setFont(pixelFont({}, 12));
    // The category is chosen by a press on either label.
    m_categ->installEventFilter(this);
    m_categLabel->installEventFilter(this);
    m_categ->setCursor(Qt::PointingHandCursor);
    m_categLabel->setCursor(Qt::PointingHandCursor);
    setTabOrder(cancel, ok);
    setTabOrder(ok, m_name);

    connect(cancel, &QPushButton::clicked, this, &AddToLibrarianWindow::PushButton1_Action);
    connect(ok, &QPushButton::clicked, this, &AddToLibrarianWindow::PushButton2_Action);
}

void AddToLibrarianWindow::AddToLib(const std::optional<ProgramImage>& program) {
    // Nothing to file: an empty program without a name.
    m_program = program ? *program : named(ProgramImage(), QByteArray());
    // After a refused OK the heading still holds the message about the full library, so a refill
    // puts it back.
    m_title->setText(title());
    // A stored category above 25 is filed as 0.
    m_categX = m_program.Cat();
    // The byte is written back so that the copy and m_categX start out equal: a stored 40 becomes
    // 0 in both, a stored 12 stays 12.
    m_program.SetByte(ProgramLibrary::CategoryAt, int(m_categX));
    m_name->setText(QString::fromLatin1(m_program.Name()).trimmed());
    m_categ->setText(m_library.CatLabel(m_categX));
    m_categ->setVisible(true);
    // The name is typed first: over the one shown.
    m_name->setFocus();
    m_name->selectAll();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(ModelAccess::CentredFrame(size(), screen->availableSize())
                 .translated(screen->availableGeometry().topLeft())
                 .topLeft());
}

QList<QPair<QString, qint64>> AddToLibrarianWindow::CategoryItems() const {
    QList<QPair<QString, qint64>> items;
    for (qint64 n = 0; n < ProgramLibrary::Categories; ++n) {
        const QString name = m_library.CatLabel(n);
        // Skipped names make position and number differ, hence the pair: with 0 and 2 named and 1
        // empty, the second item still carries 2.
        if (!name.isEmpty()) items.append({name, n});
    }
    return items;
}

void AddToLibrarianWindow::PopCatAP() {
    Popup::MenuItem menu;
    for (const auto& [name, n] : CategoryItems()) menu.Append(name, n);
    if (!m_popups) return;
    // Without a choice the category stays as it was.
    if (const std::optional<qint64> chosen = m_popups->PopUp(menu, {})) ChooseCategory(*chosen);
}

void AddToLibrarianWindow::ChooseCategory(qint64 cat) {
    if (!ProgramLibrary::ValidCat(cat)) return;
    // The category byte inside m_program is not touched here; the choice reaches the library as
    // the second argument of AddItem.
    m_categX = cat;
    m_categ->setText(m_library.CatLabel(cat));
}

bool AddToLibrarianWindow::PushButton2_Action() {
    // One byte per character; what Latin-1 can't hold becomes '?'.
    m_program = named(m_program, m_name->text().toLatin1());
    // The library writes the category itself, so 26-30 are kept as chosen.
    if (m_library.AddItem(m_program.Bytes(), m_categX) != ProgramLibrary::Added::Added) {
        m_title->setText(QStringLiteral("The library is full."));
        return false;
    }
    // Reached only after a successful add, so a full library leaves its current category alone.
    m_library.SetCurrentCat(m_categX);
    if (m_tools.Exists(Tool::BankManager)) m_tools.Open(Tool::BankManager);
    // Qt defers the deletion that follows this close, so the method can still return normally.
    close();
    return true;
}

void AddToLibrarianWindow::PushButton1_Action() { close(); }

bool AddToLibrarianWindow::eventFilter(QObject* watched, QEvent* event) {
    // A QLabel has no click signal, so the press is caught here; returning true ends its handling,
    // and other events take their usual way.
    if ((watched == m_categ || watched == m_categLabel) && event->type() == QEvent::MouseButtonPress) {
        PopCatAP();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
