// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// main.cpp: starts kyoso, a footrace between eight animal runners.
#include <QApplication>

#include "accessibility.h"
#include "clock.h"
#include "layout.h"
#include "race_window.h"

int main(int argc, char* argv[]) {
    // Before the application, which a screen reader may ask about as soon as it exists.
    kyoso::InstallAccessibility();
    QApplication app(argc, argv);
    // Links the window to its menu entry, which gives it its icon and name on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral(KYOSO_APP_ID));
    // The game's name wherever the desktop or a screen reader names it, the same as its caption.
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kyoso::WindowCaption));

    kyoso::ClockSeededRandom random;
    kyoso::SteadyClock clock;
    kyoso::RaceWindow window(random, clock);
    window.showMaximized();
    return QApplication::exec();
}
