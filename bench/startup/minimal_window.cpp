// The smallest Qt Widgets program with a main window: what the editor's start
// is measured against.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Rodazed 12")));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
