// What a screen reader learns of the race window: the buttons by name and whether they can be
// pressed, the place headings, and each result box as its place with the runner's number as
// its value, announced when it changes.
#include <QAccessible>
#include <QAccessibleValueChangeEvent>
#include <QAccessibleValueInterface>
#include <QtTest>
#include <vector>

#include "race_window.h"
#include "scripted_random.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

QAccessibleInterface* Accessible(QWidget* item) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    if (accessible == nullptr) {
        qFatal("%s has no accessible interface", qPrintable(item->objectName()));
    }
    return accessible;
}

// A result box's value change as assistive technology receives it.
struct Announcement {
    QString box;
    QVariant value;
    bool operator==(const Announcement&) const = default;
};
char* toString(const std::vector<Announcement>& said) {
    QStringList lines;
    for (const Announcement& a : said) {
        lines << QStringLiteral("%1 = %2").arg(a.box, a.value.toString());
    }
    return qstrdup(qPrintable(lines.join(QStringLiteral("; "))));
}

const QStringList Places = {QStringLiteral("１着"), QStringLiteral("２着"), QStringLiteral("３着")};

std::vector<Announcement> announcements;

// Stands in for the platform's bridge to assistive technology.
void Listen(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ValueChanged) {
        const auto* change = static_cast<QAccessibleValueChangeEvent*>(event);
        announcements.push_back({change->object()->objectName(), change->value()});
    }
}

// Lines up, runs the scripted race to its end and returns with the results shown.
void RunKnownRace(RaceWindow& window, ScriptedRandom& random) {
    QTest::mouseClick(Button(window, 1), Qt::LeftButton);
    ScriptKnownRace(random);
    QTest::mouseClick(Button(window, 2), Qt::LeftButton);
    while (Timer(window, 3)->isActive()) {
        DeliverTick(Timer(window, 3));
    }
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonsAreNamedAndSayWhetherTheyCanBePressed();
    void placeHeadingsAreNamedAfterTheirPlaces();
    void resultBoxesAreTheirPlaceWithTheRunnerAsValue();
    void eachChangedResultIsAnnouncedOnceAndNothingElse();
};

void AccessibilityTest::initTestCase() {
    // Qt passes events on only while the bridge to assistive technology is active, as it is on
    // the accessibility bus this test runs with; the handler then takes the bridge's place.
    QAccessible::installUpdateHandler(Listen);
    QTRY_VERIFY(QAccessible::isActive());
}

// "ど　ん" is spaced for looks only: spoken, it is the one word "どん".
void AccessibilityTest::buttonsAreNamedAndSayWhetherTheyCanBePressed() {
    ScriptedRandom random;
    RaceWindow window(random);
    const QStringList names = {QStringLiteral("ようーい"), QStringLiteral("どん"),
                               QStringLiteral("もう一度")};
    for (int number = 1; number <= 3; ++number) {
        QAccessibleInterface* button = Accessible(Button(window, number));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), names[number - 1]);
        QVERIFY(!button->text(QAccessible::Description).isEmpty());
    }

    QCOMPARE(Accessible(Button(window, 1))->state().disabled, false);
    QCOMPARE(Accessible(Button(window, 2))->state().disabled, true);
    QTest::mouseClick(Button(window, 1), Qt::LeftButton);
    QCOMPARE(Accessible(Button(window, 1))->state().disabled, true);
    QCOMPARE(Accessible(Button(window, 2))->state().disabled, false);
}

void AccessibilityTest::placeHeadingsAreNamedAfterTheirPlaces() {
    ScriptedRandom random;
    RaceWindow window(random);
    for (int place = 0; place < PlaceCount; ++place) {
        auto* heading = Item<QWidget>(window, QStringLiteral("Label%1").arg(11 + place));
        QCOMPARE(Accessible(heading)->text(QAccessible::Name), Places[place]);
    }
}

// The known race ends with runners 8, 2 and 5 in the first three places: numbers unlike the
// places themselves, so a box that spoke its place twice would be caught.
void AccessibilityTest::resultBoxesAreTheirPlaceWithTheRunnerAsValue() {
    ScriptedRandom random;
    RaceWindow window(random);
    for (int place = 0; place < PlaceCount; ++place) {
        QAccessibleInterface* box = Accessible(ResultBox(window, place));
        QCOMPARE(box->text(QAccessible::Name), Places[place]);
        QCOMPARE(box->text(QAccessible::Value), QString());
        QVERIFY(box->valueInterface() != nullptr);
        QVERIFY(!box->valueInterface()->currentValue().isValid());
    }

    RunKnownRace(window, random);
    const int winners[PlaceCount] = {8, 2, 5};
    for (int place = 0; place < PlaceCount; ++place) {
        QAccessibleInterface* box = Accessible(ResultBox(window, place));
        QCOMPARE(box->text(QAccessible::Name), Places[place]);
        QCOMPARE(box->text(QAccessible::Value), QString::number(winners[place]));
        QCOMPARE(box->valueInterface()->currentValue(), QVariant(winners[place]));
        QCOMPARE(box->valueInterface()->minimumValue(), QVariant(1));
        QCOMPARE(box->valueInterface()->maximumValue(), QVariant(RunnerCount));
    }
}

// Thirty-five race ticks, a reset and a wander tick, yet each box changes twice: filled, then
// emptied. Announcing unchanged boxes on every tick would flood a screen reader and cost each
// tick.
void AccessibilityTest::eachChangedResultIsAnnouncedOnceAndNothingElse() {
    ScriptedRandom random;
    RaceWindow window(random);
    announcements.clear();

    RunKnownRace(window, random);
    QCOMPARE(announcements, (std::vector<Announcement>{
                                {QStringLiteral("Label16(0)"), 8},
                                {QStringLiteral("Label16(1)"), 2},
                                {QStringLiteral("Label16(2)"), 5},
                            }));

    announcements.clear();
    QTest::mouseClick(Button(window, 3), Qt::LeftButton);
    DeliverTick(Timer(window, 2));
    QCOMPARE(announcements, (std::vector<Announcement>{
                                {QStringLiteral("Label16(0)"), QVariant()},
                                {QStringLiteral("Label16(1)"), QVariant()},
                                {QStringLiteral("Label16(2)"), QVariant()},
                            }));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
