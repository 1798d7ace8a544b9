// main.cpp: starts kyoso, a footrace between eight animal runners.
#include <QApplication>

#include "race_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("kyoso"));

    kyoso::ClockSeededRandom random;
    kyoso::RaceWindow window(random);
    window.showMaximized();
    return QApplication::exec();
}
