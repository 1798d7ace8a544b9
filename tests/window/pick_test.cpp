// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The player picks a runner to cheer for in the window: by a click on its picture, or by its
// lane's key on the top row or the keypad, 0 giving the pick up; the focus never leaves the live
// button, so Space still plays. The runner and its lane's number are marked, the mark moving with
// the runner and hiding none of its picture, and as the race ends two lines tell where it came.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "race_window.h"
#include "scripted_random.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

// How many pixels of `area` in `shot` are `colour`.
int PixelsOf(const QImage& shot, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += shot.pixelColor(x, y) == colour;
        }
    }
    return count;
}

// The frame `width` pixels wide just outside `inner`, whole: every pixel of it in `colour`.
bool Framed(const QImage& shot, const QRect& inner, int width, const QColor& colour) {
    const QRect outer = inner.adjusted(-width, -width, width, width);
    return PixelsOf(shot, outer, colour) - PixelsOf(shot, inner, colour) ==
           outer.width() * outer.height() - inner.width() * inner.height();
}

}  // namespace

class PickTest : public QObject {
    Q_OBJECT

private slots:
    void keysPickByLaneAndZeroGivesThePickUp_data();
    void keysPickByLaneAndZeroGivesThePickUp();
    void aClickOnARunnerPicksItAndTheMarkMovesWithIt();
    void theRaceEndTellsWhereThePickCame();
};

void PickTest::keysPickByLaneAndZeroGivesThePickUp_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("pad");
    QTest::newRow("top row") << Qt::KeyboardModifiers();
    QTest::newRow("keypad") << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void PickTest::keysPickByLaneAndZeroGivesThePickUp() {
    QFETCH(Qt::KeyboardModifiers, pad);
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    QPushButton* ready = Button(window, Command1Item);
    QCOMPARE(QApplication::focusWidget(), ready);

    QTest::keyClick(ready, Qt::Key_3, pad);
    QCOMPARE(window.scene().pick, 2);
    QTest::keyClick(ready, Qt::Key_8, pad);
    QCOMPARE(window.scene().pick, 7);
    QTest::keyClick(ready, Qt::Key_8, pad);
    QCOMPARE(window.scene().pick, NoRunner);
    QTest::keyClick(ready, Qt::Key_5, pad);
    QTest::keyClick(ready, Qt::Key_0, pad);
    QCOMPARE(window.scene().pick, NoRunner);
    QTest::keyClick(ready, Qt::Key_9, pad);  // there is no ninth runner
    QCOMPARE(window.scene().pick, NoRunner);
    QCOMPARE(QApplication::focusWidget(), ready);

    // Space still plays, and once the race is on, the pick holds.
    QTest::keyClick(ready, Qt::Key_6, pad);
    QTest::keyClick(ready, Qt::Key_Space);
    QTest::keyClick(Button(window, Command2Item), Qt::Key_Space);
    QCOMPARE(window.state().FinishCount, 0);
    QVERIFY(Timer(window, 3).isActive());
    QTest::keyClick(&window, Qt::Key_2, pad);
    QTest::keyClick(&window, Qt::Key_0, pad);
    QCOMPARE(window.scene().pick, 5);
}

void PickTest::aClickOnARunnerPicksItAndTheMarkMovesWithIt() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    const FieldLook& look = window.look();
    const QColor mark = ToQt(look.markColour);
    QImage shot = window.grab().toImage();
    QCOMPARE(PixelsOf(shot, window.rect(), mark), 0);

    const QRect frog = RunnerRect(window, 2);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, frog.center());
    QCOMPARE(window.scene().pick, 2);
    QCOMPARE(QApplication::focusWidget(), Button(window, Command1Item));
    shot = window.grab().toImage();
    QVERIFY(Framed(shot, frog, look.markWidth, mark));
    QCOMPARE(PixelsOf(shot, frog, mark), 0);  // the mark hides nothing of the picture
    const auto* lane = Item<QLabel>(window, LaneLabels[2].name);
    QVERIFY(Framed(
        shot,
        lane->geometry().adjusted(look.markWidth, look.markWidth, -look.markWidth, -look.markWidth),
        look.markWidth, mark));

    // The frog steps down; its mark goes with it and leaves nothing behind.
    random.addRolls({0, 0, 500, 0, 0, 0, 0, 0});
    DeliverTick(Timer(window, 2));
    shot = window.grab().toImage();
    QVERIFY(Framed(shot, RunnerRect(window, 2), look.markWidth, mark));
    QCOMPARE(PixelsOf(shot, window.rect(), mark),
             4 * look.markWidth * (look.runnerSide + look.markWidth) +
                 PixelsOf(shot, lane->geometry(), mark));

    // Clicked again, the pick is given up, and nothing is marked.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, RunnerRect(window, 2).center());
    QCOMPARE(window.scene().pick, NoRunner);
    QCOMPARE(PixelsOf(window.grab().toImage(), window.rect(), mark), 0);
}

void PickTest::theRaceEndTellsWhereThePickCame() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    QTest::keyClick(Button(window, Command1Item), Qt::Key_5);
    QVERIFY(RunKnownRace(window, random));
    // Runners 8, 2 and 5 take the places.
    QCOMPARE(Item<QLabel>(window, PickLines[0].name)->text(),
             QStringLiteral("応援：5番 クマ　３着"));
    QCOMPARE(Item<QLabel>(window, PickLines[1].name)->text(),
             QStringLiteral("応援1回　１着0回　２着0回　３着1回"));
    QTest::mouseClick(Button(window, Command3Item), Qt::LeftButton);
    QCOMPARE(Item<QLabel>(window, PickLines[0].name)->text(), QString());
}

QTEST_MAIN(PickTest)
#include "pick_test.moc"
