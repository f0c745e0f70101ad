#include "shellwin/About.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "core/ResourcePictures.h"
#include "model/ModelAccess.h"
#include "controls/CommandButton.h"
#include "shellwin/OneWindow.h"
#include "shellwin/ShellLogic.h"
#include "core/Fonts.h"

namespace {
const QColor Background(0x2E, 0x2E, 0x2E);
const QRect CreditsBox(22, 277, 166, 59);

QLabel* label(QWidget* parent, const QRect& r, const QString& text, const QFont& font, const QColor& colour) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setFont(font);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}
}  // namespace

About* About::Instance() {
    return OneWindow::Instance<About>([] { return new About(); });
}

About* About::Existing() { return OneWindow::Existing<About>(); }

// A dialog the window manager gives a border at most: no title bar, no
// buttons of its own.
About::About() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(550, 356);
    setWindowTitle(QString());

    StaticText1 = label(this, QRect(231, 276, 257, 21), QStringLiteral("For software support and updates visit:"),
                        Fonts::System(12), Qt::white);
    QFont link = Fonts::System(14, true);
    link.setUnderline(true);
    URLCAP = label(this, QRect(210, 300, 299, 18), QString(), link, QColor(0x8C, 0xC6, 0xFF));
    URLCAP->installEventFilter(this);
    URLCAP->setCursor(ResourcePictures::MousePointer_Cross());

    // The silver picture button with its black centred caption.
    QorBut1 = new CommandButton(this);
    QorBut1->setGeometry(327, 324, 64, 18);
    connect(QorBut1, &CommandButton::OpenMe, QorBut1, [b = QorBut1] {
        b->SetMe(QString(), CommandButton::RaiseChanged, 202);
        b->SetCaption(QStringLiteral("OK"));
    });
    QorBut1->Prepare();
    connect(QorBut1, &CommandButton::Changed, this, &QWidget::close);

    // Prepare
    NSS = ModelAccess::Credits();
    URLCAP->setText(ShellLogic::HomePage);
    CreditPic = QImage(CreditsBox.size(), QImage::Format_RGB32);
    CreditPic.fill(Background);

    TimerCr.setInterval(100);
    connect(&TimerCr, &QTimer::timeout, this, &About::TimerCr_Action);
    TimerCr.start();
}

void About::TimerCr_Action() {
    CreditPic.fill(Background);
    {
        QPainter g(&CreditPic);
        g.setRenderHint(QPainter::TextAntialiasing);
        g.setPen(QColor(0xFF, 0xFF, 0xFF));
        g.setFont(Fonts::System(13, false));
        QFont f = g.font();
        f.setItalic(true);
        g.setFont(f);
        for (int i = 0; i < NSS.size(); ++i) g.drawText(QPointF(10, ShellLogic::CreditsBaseline(i, CR)), NSS[i]);
    }
    update(CreditsBox);
    CR = ShellLogic::CreditsStep(CR, NSS.size());
}

void About::SetBlocking(bool blocking) {
    const Qt::WindowModality wanted = blocking ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() == wanted) return;
    // A shown window takes its new modality when it is shown again.
    const bool shown = isVisible();
    if (shown) hide();
    setWindowModality(wanted);
    if (shown) show();
}

void About::closeEvent(QCloseEvent* event) {
    // The window system's close (the window manager's Alt+F4, another
    // program) is refused: the user closes it through "OK". The editor's own
    // closes (OK, the end of the run) go through.
    if (event->spontaneous())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void About::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Background);
    // Each picture on its own: a missing one leaves its place dark.
    const QImage splash = ShellLogic::SplashPicture();
    if (!splash.isNull()) g.drawImage(0, 0, splash);
    g.setFont(Fonts::System(12));
    g.setPen(QColor(0xF0, 0xF0, 0xF0));
    g.drawText(QPointF(40, 30), QStringLiteral("Version ") + QApplication::applicationVersion());
    const QImage pro = ResourcePictures::Picture(QStringLiteral("Splash_pro.bmp"));
    if (!pro.isNull()) g.drawImage(390, 142, pro);
    if (!CreditPic.isNull()) g.drawImage(CreditsBox.topLeft(), CreditPic);
}

bool About::eventFilter(QObject* watched, QEvent* event) {
    if (watched == URLCAP && event->type() == QEvent::MouseButtonPress) {
        QDesktopServices::openUrl(QUrl(ShellLogic::HomePage));
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
