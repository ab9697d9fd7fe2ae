// An empty Qt window: the reference for the calculator's start-up time and memory.
// With --exit-after-show it ends as soon as the window has been shown.
#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QWidget window;
    window.setFixedSize(718, 848);
    window.show();
    if (argc > 1 && std::strcmp(argv[1], "--exit-after-show") == 0) {
        QTimer::singleShot(0, &application, &QApplication::quit);
    }
    return QApplication::exec();
}
