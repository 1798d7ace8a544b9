// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The race window: its items and looks, the binding of clicks and timers to the game, and what
// a player sees.
#include "race_window.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QtTest>
#include <iterator>
#include <utility>
#include <vector>

#include "layout_qt.h"
#include "scripted_random.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

// The enabled buttons and the running timers, as a player would find them.
struct Controls {
    bool command1, command2, command3, wandering, racing;
    bool operator==(const Controls&) const = default;
};
Controls ControlsOf(const QWidget& window) {
    return {Button(window, Command1Item)->isEnabled(), Button(window, Command2Item)->isEnabled(),
            Button(window, Command3Item)->isEnabled(), Timer(window, 2).isActive(),
            Timer(window, 3).isActive()};
}
char* toString(const Controls& c) {
    return qstrdup(qPrintable(QStringLiteral("buttons %1%2%3, wander %4, race %5")
                                  .arg(c.command1)
                                  .arg(c.command2)
                                  .arg(c.command3)
                                  .arg(c.wandering)
                                  .arg(c.racing)));
}
constexpr Controls Wandering{true, false, false, true, false};
constexpr Controls LinedUp{false, true, false, false, false};
constexpr Controls Racing{false, false, false, false, true};
constexpr Controls Finished{false, false, true, false, false};

}  // namespace

class RaceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void itemsShowTheirTextsInTheirFacesAtTheFieldsScale();
    void everyTextHasAllItsGlyphsInAJapaneseFont();
    void startsWanderingWithOnlyReadyEnabledAndTheFocusOnIt();
    void aWholeCyclePlaysByMouse();
    void aWholeCyclePlaysWithTheSpaceBarAlone();
    void greyedButtonsIgnoreClicks_data();
    void greyedButtonsIgnoreClicks();
    void readyBetweenTwoWanderTicksStopsTheWanderingAtOnce();
    void aResizeMidRaceChangesNothingButTheLayout();
    void theWindowShowsTheFieldTheRunnersAndTheResults();
};

// Where each item stands at every size is the field-fitting test's; here, what it shows.
void RaceWindowTest::itemsShowTheirTextsInTheirFacesAtTheFieldsScale() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    QCOMPARE(window.windowTitle(), QStringLiteral("競走"));
    QVERIFY(!window.windowIcon().isNull());
    const double scale = MappingOf(window).scale();
    QVERIFY2(scale > 1, "the maximized window is larger than the field's reference size");

    for (const ButtonItem& item : Buttons) {
        QCOMPARE(Item<QPushButton>(window, item.name)->text(), QString::fromUtf8(item.caption));
    }
    QCOMPARE(Button(window, Command1Item)->font().pointSizeF(), 12 * scale);
    QVERIFY(Button(window, Command1Item)->font().bold());
    // The third button keeps the window's own face, which grows with the field too.
    QCOMPARE(Button(window, Command3Item)->font(), window.font());
    QCOMPARE(window.font().pointSizeF(), 9 * scale);

    for (const LabelTable& table : LabelTables) {
        for (const LabelItem& item : table.items) {
            const auto* label = Item<QLabel>(window, item.name);
            QCOMPARE(label->text(), QString::fromUtf8(item.caption));
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(label->frameShape(), HasBorder(item) ? QFrame::Box : QFrame::NoFrame);
            QCOMPARE(label->font().pointSizeF(), item.face.points * scale);
            QCOMPARE(label->font().bold(), item.face.bold);
        }
    }
}

void RaceWindowTest::everyTextHasAllItsGlyphsInAJapaneseFont() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QList<QWidget*> texts;
    for (const ButtonItem& item : Buttons) {
        texts << Item<QWidget>(window, item.name);
    }
    for (const LabelTable& table : LabelTables) {
        for (const LabelItem& item : table.items) {
            texts << Item<QWidget>(window, item.name);
        }
    }
    for (QWidget* text : texts) {
        const QString caption = text->property("text").toString();
        const QString family = QFontInfo(text->font()).family();
        QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese),
                 qPrintable(family));
        const QRawFont face = QRawFont::fromFont(text->font());
        for (const QChar c : caption) {
            QVERIFY2(face.supportsCharacter(c),
                     qPrintable(QStringLiteral("%1 lacks %2 of %3").arg(family, c, caption)));
        }
    }
    // The result boxes show runner numbers.
    const QRawFont resultFace = QRawFont::fromFont(ResultBox(window, 0)->font());
    for (const QChar digit : QStringLiteral("12345678")) {
        QVERIFY(resultFace.supportsCharacter(digit));
    }
}

// On the steady clock, as the game plays: the first wander tick comes by itself.
void RaceWindowTest::startsWanderingWithOnlyReadyEnabledAndTheFocusOnIt() {
    ScriptedRandom random;
    SteadyClock clock;
    RaceWindow window(random, clock);
    // The window's Load has run by the time it exists: wandering, but no step taken yet.
    QCOMPARE(ControlsOf(window), Wandering);
    QCOMPARE(Timer(window, 2).interval(), 200);
    QVERIFY(ShowMaximized(window));
    for (int i = 0; i < RunnerCount; ++i) {
        QCOMPARE(RunnerRect(window, i), RunnerRectFor(window, DesignPositions[i]));
    }
    QCOMPARE(QApplication::focusWidget(), Button(window, Command1Item));

    // With rolls of 0 nobody turns, so every runner heads right from where it stood.
    const Picture stepped{DesignPositions[0].Left + 100, DesignPositions[0].Top};
    QTRY_COMPARE(RunnerRect(window, 0), RunnerRectFor(window, stepped));
}

// Clicked where the buttons stand on the window, through the runners' layer above them, on the
// steady clock: the race runs to its end by itself.
void RaceWindowTest::aWholeCyclePlaysByMouse() {
    ScriptedRandom random;
    SteadyClock clock;
    RaceWindow window(random, clock);
    QVERIFY(ShowMaximized(window));

    ClickOn(window, Button(window, Command1Item));
    QCOMPARE(ControlsOf(window), LinedUp);
    for (int i = 0; i < RunnerCount; ++i) {
        const Picture lane{StartLineX, static_cast<float>(LaneTop0 + LaneStep * i)};
        QCOMPARE(RunnerRect(window, i), RunnerRectFor(window, lane));
    }
    QCOMPARE(QApplication::focusWidget(), Button(window, Command2Item));

    ScriptKnownRace(random);
    ClickOn(window, Button(window, Command2Item));
    QCOMPARE(ControlsOf(window), Racing);
    QCOMPARE(Timer(window, 3).interval(), 100);

    QTRY_VERIFY_WITH_TIMEOUT(Button(window, Command3Item)->isEnabled(), 10000);
    QCOMPARE(ControlsOf(window), Finished);
    QCOMPARE(ResultBox(window, 0)->text(), QStringLiteral("8"));
    QCOMPARE(ResultBox(window, 1)->text(), QStringLiteral("2"));
    QCOMPARE(ResultBox(window, 2)->text(), QStringLiteral("5"));
    for (int i = 0; i < RunnerCount; ++i) {
        const Picture held{ParkX, static_cast<float>(LaneTop0 + LaneStep * i)};
        QCOMPARE(RunnerRect(window, i), RunnerRectFor(window, held));
    }
    // The eighth arrival ended its tick before runner 8's roll, and no tick came after it.
    QCOMPARE(random.remaining(), 1u);
    const std::string trace = random.trace();
    QTest::qWait(350);
    QCOMPARE(random.trace(), trace);

    ClickOn(window, Button(window, Command3Item));
    QCOMPARE(ControlsOf(window), Wandering);
    for (int place = 0; place < PlaceCount; ++place) {
        QCOMPARE(ResultBox(window, place)->text(), QString());
    }
    const FieldMapping mapping = MappingOf(window);
    const QRect scatter(ToQt(mapping.point(500, 600)), ToQt(mapping.point(9499, 5599)));
    for (int i = 0; i < RunnerCount; ++i) {
        QVERIFY(scatter.contains(RunnerRect(window, i).topLeft()));
    }
}

// The focus always sits on the one button that can be pressed, and nowhere while the race runs,
// so a player needs nothing but the Space bar, round after round.
void RaceWindowTest::aWholeCyclePlaysWithTheSpaceBarAlone() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    const auto pressSpace = [&] { QTest::keyClick(window.windowHandle(), Qt::Key_Space); };
    QCOMPARE(QApplication::focusWidget(), Button(window, Command1Item));

    pressSpace();
    QCOMPARE(ControlsOf(window), LinedUp);
    QCOMPARE(QApplication::focusWidget(), Button(window, Command2Item));

    ScriptKnownRace(random);
    pressSpace();
    QCOMPARE(ControlsOf(window), Racing);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    const RaceState racing = window.state();
    pressSpace();
    QVERIFY(window.state() == racing);

    QVERIFY(FinishKnownRace(Timer(window, 3)));
    QCOMPARE(ControlsOf(window), Finished);
    QCOMPARE(QApplication::focusWidget(), Button(window, Command3Item));

    pressSpace();
    QCOMPARE(ControlsOf(window), Wandering);
    QCOMPARE(QApplication::focusWidget(), Button(window, Command1Item));
    pressSpace();
    QCOMPARE(ControlsOf(window), LinedUp);
}

void RaceWindowTest::greyedButtonsIgnoreClicks_data() {
    QTest::addColumn<int>("phase");
    QTest::newRow("wandering") << 0;
    QTest::newRow("lined up") << 1;
    QTest::newRow("racing") << 2;
    QTest::newRow("finished") << 3;
}

void RaceWindowTest::greyedButtonsIgnoreClicks() {
    QFETCH(int, phase);
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    if (phase >= 1) {
        QTest::mouseClick(Button(window, Command1Item), Qt::LeftButton);
    }
    if (phase >= 2) {
        ScriptKnownRace(random);
        QTest::mouseClick(Button(window, Command2Item), Qt::LeftButton);
        DeliverTick(Timer(window, 3));
    }
    if (phase >= 3) {
        QVERIFY(FinishKnownRace(Timer(window, 3)));
    }

    // The clock stands still: only the clicks could change anything.
    const RaceState before = window.state();
    const Controls controls = ControlsOf(window);
    for (const ButtonItem& item : Buttons) {
        if (!Button(window, item)->isEnabled()) {
            QTest::mouseClick(Button(window, item), Qt::LeftButton);
            QTest::keyClick(Button(window, item), Qt::Key_Space);
        }
    }
    QVERIFY(window.state() == before);
    QCOMPARE(ControlsOf(window), controls);
}

// A wander tick falls due while the event loop is busy; the line-up comes first, and the
// tick that was due must never arrive.
void RaceWindowTest::readyBetweenTwoWanderTicksStopsTheWanderingAtOnce() {
    ScriptedRandom random;
    SteadyClock clock;
    RaceWindow window(random, clock);
    QVERIFY(ShowMaximized(window));
    QTRY_VERIFY(!random.trace().empty());

    QThread::msleep(250);
    QTest::mouseClick(Button(window, Command1Item), Qt::LeftButton);
    const RaceState linedUp = window.state();
    const std::string trace = random.trace();
    QTest::qWait(450);
    QVERIFY(window.state() == linedUp);
    QCOMPARE(random.trace(), trace);
}

namespace {

// Runs the known race in a window of its own, resizing it now and then if `resizing`, and leaves
// the game and the draws it took as the race ended. Checks after each resize that nothing but
// the layout changed.
void RunKnownRaceResizing(bool resizing, RaceState& end, std::string& draws) {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const GameItems items(window);
    ClickOn(window, Button(window, Command1Item));
    ScriptKnownRace(random);
    ClickOn(window, Button(window, Command2Item));

    // Sizes a player's drag passes through, wider and taller than the field, and smaller.
    const QSize sizes[] = {{1366, 768}, {800, 600}, {600, 900}, {3840, 2160}, {753, 497}};
    std::size_t resized = 0;
    for (int tick = 0; tick < KnownRaceTicks && items.race.isActive(); ++tick) {
        if (resizing && tick % 6 == 3) {
            const RaceState before = window.state();
            const std::string trace = random.trace();
            QWidget* focus = QApplication::focusWidget();
            const QSize size = sizes[resized++ % std::size(sizes)];
            window.resize(size);
            QCOMPARE(window.size(), size.expandedTo(window.minimumSize()));
            QVERIFY(window.state() == before);
            QCOMPARE(random.trace(), trace);
            QCOMPARE(QApplication::focusWidget(), focus);
            QVERIFY(!items.wander.isActive());
            QVERIFY(items.race.isActive());
            QCOMPARE(items.race.interval(), RaceIntervalMs);
            const QString mismatch = Mismatch(items, window.state());
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
        DeliverTick(items.race);
    }
    QVERIFY2(!resizing || resized >= std::size(sizes), "the race ended before every size");
    end = window.state();
    draws = random.trace();
}

}  // namespace

// A player may drag the window's edge at any moment. Mid-race that only lays the field out afresh:
// the game, its timers and the focus stay as they were, no tick is lost or added, and the race ends
// as it would have without it.
void RaceWindowTest::aResizeMidRaceChangesNothingButTheLayout() {
    RaceState resizedEnd, plainEnd;
    std::string resizedDraws, plainDraws;
    RunKnownRaceResizing(true, resizedEnd, resizedDraws);
    QVERIFY(!QTest::currentTestFailed());
    RunKnownRaceResizing(false, plainEnd, plainDraws);
    QCOMPARE(resizedEnd.window.Label16[0].Caption, "8");
    QVERIFY(resizedEnd == plainEnd);
    QCOMPARE(resizedDraws, plainDraws);
}

void RaceWindowTest::theWindowShowsTheFieldTheRunnersAndTheResults() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    const FieldMapping mapping = MappingOf(window);

    // The field's colour everywhere nothing stands, margins included.
    const QColor field(192, 255, 255);
    QImage shot = window.grab().toImage();
    for (const QPoint at : {ToQt(mapping.point(2000, 100)), ToQt(mapping.point(8000, 6000)),
                            QPoint(0, 0), QPoint(window.width() - 1, window.height() - 1)}) {
        QCOMPARE(shot.pixelColor(at), field);
    }
    // Each runner is drawn at its place: most of its square is picture, not field.
    for (int i = 0; i < RunnerCount; ++i) {
        const QRect place = RunnerRect(window, i);
        int drawn = 0;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                drawn += shot.pixelColor(x, y) != field;
            }
        }
        QVERIFY2(drawn > place.width() * place.height() / 5, "a runner is more than its surround");
    }

    // A race to its end, then the result boxes: teal, each with its runner's number, and each
    // box and its heading framed in black, whatever the colour of their texts.
    QVERIFY(RunKnownRace(window, random));
    shot = window.grab().toImage();
    const QColor teal(0, 128, 128);
    const QColor numberColour = window.palette().color(QPalette::HighlightedText);
    for (int place = 0; place < PlaceCount; ++place) {
        const QRect box = ResultBox(window, place)->geometry();
        const QRect heading = Item<QLabel>(window, PlaceHeadings[place].name)->geometry();
        for (const QRect& framed : {box, heading}) {
            QCOMPARE(shot.pixelColor(framed.left(), framed.center().y()), QColor(Qt::black));
            QCOMPARE(shot.pixelColor(framed.center().x(), framed.bottom()), QColor(Qt::black));
        }
        QCOMPARE(shot.pixelColor(box.topLeft() + QPoint(3, 3)), teal);
        int numberPixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                numberPixels += shot.pixelColor(x, y) == numberColour;
            }
        }
        QVERIFY2(numberPixels > 20, qPrintable(QString::number(numberPixels)));
    }
}

QTEST_MAIN(RaceWindowTest)
#include "race_window_test.moc"
