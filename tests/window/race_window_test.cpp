// The race window: its items and looks, the binding of clicks and timers to the game, and what
// a player sees.
#include "race_window.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QtTest>

#include "layout.h"
#include "scripted_random.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

QPoint Pixels(const Picture& picture) {
    return {ToPixels(picture.Left), ToPixels(picture.Top)};
}

// The enabled buttons and the running timers, as a player would find them.
struct Controls {
    bool command1, command2, command3, wandering, racing;
    bool operator==(const Controls&) const = default;
};
Controls ControlsOf(const QWidget& window) {
    return {Button(window, 1)->isEnabled(), Button(window, 2)->isEnabled(),
            Button(window, 3)->isEnabled(), Timer(window, 2)->isActive(),
            Timer(window, 3)->isActive()};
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
    void itemsStandWhereTheLayoutPutsThemAndShowAllOfTheField();
    void everyTextHasAllItsGlyphsInAJapaneseFont();
    void startsWanderingWithOnlyReadyEnabledAndTheFocusOnIt();
    void aWholeCyclePlaysByMouse();
    void greyedButtonsIgnoreClicks_data();
    void greyedButtonsIgnoreClicks();
    void readyBetweenTwoWanderTicksStopsTheWanderingAtOnce();
    void theWindowShowsTheFieldTheRunnersAndTheResults();
};

// Every item within 753 by 497 pixels, so a maximized window on an 800 by 600 screen shows the
// whole game.
void RaceWindowTest::itemsStandWhereTheLayoutPutsThemAndShowAllOfTheField() {
    ScriptedRandom random;
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));
    QCOMPARE(window.windowTitle(), QStringLiteral("競走"));
    QVERIFY(!window.windowIcon().isNull());
    const QRect field(0, 0, 753, 497);

    for (const ButtonItem& item : Buttons) {
        const auto* button = Item<QPushButton>(window, item.name);
        QCOMPARE(button->geometry(), ToPixels(item.place));
        QCOMPARE(button->text(), QString::fromUtf8(item.caption));
        QVERIFY2(field.contains(button->geometry()), item.name);
    }
    std::vector<LabelItem> labels(FieldLabels.begin(), FieldLabels.end());
    labels.insert(labels.end(), ResultBoxes.begin(), ResultBoxes.end());
    for (const LabelItem& item : labels) {
        const auto* label = Item<QLabel>(window, item.name);
        QCOMPARE(label->geometry(), ToPixels(item.place));
        QCOMPARE(label->text(), QString::fromUtf8(item.caption));
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(label->frameShape(), item.border ? QFrame::Box : QFrame::NoFrame);
        QCOMPARE(label->font().pointSizeF(), item.face.points);
        QCOMPARE(label->font().bold(), item.face.bold);
        QVERIFY2(field.contains(label->geometry()), item.name);
    }
    QCOMPARE(Button(window, 1)->font().pointSizeF(), 12.0);
    // The third button keeps the window's own face.
    QCOMPARE(Button(window, 3)->font(), window.font());
    for (int i = 0; i < RunnerCount; ++i) {
        QCOMPARE(RunnerRect(window, i).size(), QSize(32, 32));
        QVERIFY(field.contains(RunnerRect(window, i)));
    }
    QVERIFY(window.rect().contains(field));
}

void RaceWindowTest::everyTextHasAllItsGlyphsInAJapaneseFont() {
    ScriptedRandom random;
    RaceWindow window(random);
    QList<QWidget*> texts;
    for (const ButtonItem& item : Buttons) {
        texts << Item<QWidget>(window, item.name);
    }
    for (const LabelItem& item : FieldLabels) {
        texts << Item<QWidget>(window, item.name);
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

void RaceWindowTest::startsWanderingWithOnlyReadyEnabledAndTheFocusOnIt() {
    ScriptedRandom random;
    RaceWindow window(random);
    // The window's Load has run by the time it exists: wandering, but no step taken yet.
    QCOMPARE(ControlsOf(window), Wandering);
    QCOMPARE(Timer(window, 2)->interval(), 200);
    for (int i = 0; i < RunnerCount; ++i) {
        QCOMPARE(RunnerRect(window, i).topLeft(), Pixels(DesignPositions[i]));
    }
    QVERIFY(ShowMaximized(window));
    QCOMPARE(QApplication::focusWidget(), Button(window, 1));

    // With rolls of 0 nobody turns, so every runner heads right from where it stood.
    QTRY_COMPARE(RunnerRect(window, 0).topLeft().x(), ToPixels(DesignPositions[0].Left + 100));
}

// Clicked where the buttons stand on the window, through the runners' layer above them.
void RaceWindowTest::aWholeCyclePlaysByMouse() {
    ScriptedRandom random;
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));

    ClickOn(window, Button(window, 1));
    QCOMPARE(ControlsOf(window), LinedUp);
    for (int i = 0; i < RunnerCount; ++i) {
        QCOMPARE(RunnerRect(window, i).topLeft(), QPoint(ToPixels(10000), ToPixels(600 + 700 * i)));
    }
    QCOMPARE(QApplication::focusWidget(), Button(window, 2));

    ScriptKnownRace(random);
    ClickOn(window, Button(window, 2));
    QCOMPARE(ControlsOf(window), Racing);
    QCOMPARE(Timer(window, 3)->interval(), 100);

    QTRY_VERIFY_WITH_TIMEOUT(Button(window, 3)->isEnabled(), 10000);
    QCOMPARE(ControlsOf(window), Finished);
    QCOMPARE(ResultBox(window, 0)->text(), QStringLiteral("8"));
    QCOMPARE(ResultBox(window, 1)->text(), QStringLiteral("2"));
    QCOMPARE(ResultBox(window, 2)->text(), QStringLiteral("5"));
    for (int i = 0; i < RunnerCount; ++i) {
        QCOMPARE(RunnerRect(window, i).x(), ToPixels(200));
    }
    // The eighth arrival ended its tick before runner 8's roll, and no tick came after it.
    QCOMPARE(random.remaining(), 1u);
    const std::string trace = random.trace();
    QTest::qWait(350);
    QCOMPARE(random.trace(), trace);

    ClickOn(window, Button(window, 3));
    QCOMPARE(ControlsOf(window), Wandering);
    for (int place = 0; place < PlaceCount; ++place) {
        QCOMPARE(ResultBox(window, place)->text(), QString());
    }
    const QRect scatter(QPoint(ToPixels(500), ToPixels(600)),
                        QPoint(ToPixels(9499), ToPixels(5599)));
    for (int i = 0; i < RunnerCount; ++i) {
        QVERIFY(scatter.contains(RunnerRect(window, i).topLeft()));
    }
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
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));
    if (phase >= 1) {
        QTest::mouseClick(Button(window, 1), Qt::LeftButton);
    }
    if (phase >= 2) {
        random.addRolls({9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999});
        QTest::mouseClick(Button(window, 2), Qt::LeftButton);
        DeliverTick(Timer(window, 3));
    }
    if (phase >= 3) {
        while (!Button(window, 3)->isEnabled()) {
            random.addRolls({9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999});
            DeliverTick(Timer(window, 3));
        }
    }

    // Stop the clock, so that only the clicks could change anything.
    Timer(window, 2)->blockSignals(true);
    Timer(window, 3)->blockSignals(true);
    const RaceState before = window.state();
    const Controls controls = ControlsOf(window);
    for (int number = 1; number <= 3; ++number) {
        if (!Button(window, number)->isEnabled()) {
            QTest::mouseClick(Button(window, number), Qt::LeftButton);
            QTest::keyClick(Button(window, number), Qt::Key_Space);
        }
    }
    QVERIFY(window.state() == before);
    QCOMPARE(ControlsOf(window), controls);
}

// A wander tick falls due while the event loop is busy; the line-up comes first, and the
// tick that was due must never arrive.
void RaceWindowTest::readyBetweenTwoWanderTicksStopsTheWanderingAtOnce() {
    ScriptedRandom random;
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));
    QTRY_VERIFY(!random.trace().empty());

    QThread::msleep(250);
    QTest::mouseClick(Button(window, 1), Qt::LeftButton);
    const RaceState linedUp = window.state();
    const std::string trace = random.trace();
    QTest::qWait(450);
    QVERIFY(window.state() == linedUp);
    QCOMPARE(random.trace(), trace);
}

void RaceWindowTest::theWindowShowsTheFieldTheRunnersAndTheResults() {
    ScriptedRandom random;
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));
    Timer(window, 2)->blockSignals(true);

    const QColor field(192, 255, 255);
    QImage shot = window.grab().toImage();
    QCOMPARE(shot.pixelColor(150, 10), field);
    QCOMPARE(shot.pixelColor(700, 470), field);
    // Two pixels wide, at 10000 and 500 twips, from 600 down to 6240.
    for (const int y : {ToPixels(600), ToPixels(3000), ToPixels(6240) - 1}) {
        QCOMPARE(shot.pixelColor(666, y), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(667, y), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(665, y), field);
        QCOMPARE(shot.pixelColor(668, y), field);
        QCOMPARE(shot.pixelColor(32, y), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(33, y), QColor(Qt::red));
    }
    // Each runner is its picture over the field, at its place.
    for (int i = 0; i < RunnerCount; ++i) {
        QImage expected(32, 32, QImage::Format_RGB32);
        expected.fill(field);
        QPainter(&expected).drawPixmap(0, 0, QPixmap(RunnerArt[i]));
        const QPoint at = Pixels(window.state().window.Image1[i]);
        QCOMPARE(shot.copy(QRect(at, QSize(32, 32))).convertToFormat(QImage::Format_RGB32),
                 expected);
        int drawn = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                drawn += expected.pixelColor(x, y) != field;
            }
        }
        QVERIFY2(drawn > 200, "a runner is more than its surround");
    }

    // A race to its end, then the result boxes: teal, each with its runner's number.
    QTest::mouseClick(Button(window, 1), Qt::LeftButton);
    ScriptKnownRace(random);
    QTest::mouseClick(Button(window, 2), Qt::LeftButton);
    while (Timer(window, 3)->isActive()) {
        DeliverTick(Timer(window, 3));
    }
    shot = window.grab().toImage();
    const QColor teal(0, 128, 128);
    const QColor numberColour = window.palette().color(QPalette::HighlightedText);
    for (int place = 0; place < PlaceCount; ++place) {
        const QRect box = ResultBox(window, place)->geometry();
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
