// main.cpp: starts kyoso, a footrace between eight animal runners.
#include <QApplication>

#include "race_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Links the window to its menu entry, which gives it its icon and name on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral(KYOSO_APP_ID));

    kyoso::ClockSeededRandom random;
    kyoso::RaceWindow window(random);
    window.showMaximized();
    return QApplication::exec();
}
