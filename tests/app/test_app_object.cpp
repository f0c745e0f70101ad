/*
 * Checks that an exception thrown in an event handler is caught by the application object and its
 * text reported through a signal, for sent and posted events alike; main creates that application
 * before any test runs.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include "model/ProgramErrors.h"
#include "app/R12Application.h"

namespace {

// A widget whose paint handler reads a program that holds no image.
class Faulty : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw InvalidProgramError();
        }
        return QObject::event(e);
    }
};
}  // namespace

TEST(ApplicationObject, ErrorsInEventHandlersAreSwallowed) {
    QStringList errors;
    auto* app = qobject_cast<R12Application*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    const QMetaObject::Connection c =
        QObject::connect(app, &R12Application::errorSwallowed, [&](const QString& e) { errors << e; });
    Faulty f;
    QEvent ev(QEvent::User);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&f, &ev));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QString("program is not a valid 1024-byte image"));

    // Posted events too: the loop goes on after the failing handler.
    bool after = false;
    // The event queue deletes what is posted to it, so this event is on the heap, unlike the sent
    // one.
    QCoreApplication::postEvent(&f, new QEvent(QEvent::User));
    QTimer::singleShot(0, [&] { after = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(after);
    EXPECT_EQ(errors.size(), 2);
    // The lambda refers to the local list and the application outlives the test, so the connection
    // must end here.
    QObject::disconnect(c);
}

TEST(ApplicationObject, VersionIsSet) {
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString("4.0.0"));
    EXPECT_EQ(QCoreApplication::organizationName(), QString("Marrowgate Inc."));
}

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application is constructed, so the default goes in
    // first; a non-empty value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    R12Application a(argc, argv);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
