// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// What a screen reader learns of the race window, with the draws of a known race: the buttons
// by name and whether they can be pressed; the result boxes as read-only text named by their
// headings, each change told once, each character where the box draws it; the runners by number,
// character, lane and place; and the results told as the focus comes to "もう一度" at the end of
// the race, its description changed only away from the focus.
#include "accessibility.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <vector>

#include "layout.h"
#include "layout_qt.h"
#include "race_window.h"
#include "runner_field.h"
#include "scripted_random.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

QAccessibleInterface* Accessible(QObject* item) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    if (accessible == nullptr) {
        qFatal("%s has no accessible interface", qPrintable(item->objectName()));
    }
    return accessible;
}

// What assistive technology was told, as it would read it at that moment.
struct Told {
    QAccessible::Event kind;
    QString name;
    QString detail;  // the new text of a text change, or the description
    bool operator==(const Told&) const = default;
};
char* toString(const std::vector<Told>& told) {
    QStringList lines;
    for (const Told& t : told) {
        lines << QStringLiteral("%1 %2: %3").arg(int(t.kind)).arg(t.name, t.detail);
    }
    return qstrdup(qPrintable(lines.join(QStringLiteral("; "))));
}

std::vector<Told> told;

// What was told of the focus and of the descriptions of what can take it, in order.
std::vector<Told> FocusAndDescriptions() {
    std::vector<Told> kept;
    std::copy_if(told.begin(), told.end(), std::back_inserter(kept), [](const Told& t) {
        return t.kind == QAccessible::Focus || t.kind == QAccessible::DescriptionChanged;
    });
    return kept;
}

// Where `box` draws its text on the screen: the pixels of its contents that are not its back.
QRect InkOnScreen(QLabel& box) {
    QImage drawn(box.size(), QImage::Format_RGB32);
    box.render(&drawn);
    const QRgb back = box.palette().color(QPalette::Window).rgb();
    QRect ink;
    const QRect contents = box.contentsRect();
    for (int y = contents.top(); y <= contents.bottom(); ++y) {
        for (int x = contents.left(); x <= contents.right(); ++x) {
            if (drawn.pixel(x, y) != back) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink.translated(box.mapToGlobal(QPoint(0, 0)));
}

// Stands in for the platform's bridge to assistive technology.
void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* source = event->accessibleInterface();
    switch (event->type()) {
        case QAccessible::TextUpdated:
            told.push_back({event->type(), source->object()->objectName(),
                            static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted()});
            break;
        case QAccessible::DescriptionChanged:
            // Of what can take the focus: the runners' descriptions change as they finish.
            if (!source->state().focusable) {
                break;
            }
            [[fallthrough]];
        case QAccessible::Focus:
            told.push_back({event->type(), source->text(QAccessible::Name),
                            source->text(QAccessible::Description)});
            break;
        default:
            break;
    }
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theWindowIsAFrameAndTheGameSaysWhatItIs();
    void buttonsAreNamedAndSayWhetherTheyCanBePressed();
    void resultBoxesAreReadOnlyTextNamedByTheirHeadings();
    void eachChangedResultIsToldOnceAndNothingElse();
    void eachCharacterOfAResultIsWhereTheBoxDrawsIt_data();
    void eachCharacterOfAResultIsWhereTheBoxDrawsIt();
    void theFocusOnAgainTellsTheResultsAsTheRaceEnds();
    void runnersAreNamedWithTheirLaneAndPlace();
};

void AccessibilityTest::initTestCase() {
    // Qt passes events on only while the bridge to assistive technology is active, as it is on
    // the accessibility bus this test runs with; the handler then takes the bridge's place.
    QAccessible::installUpdateHandler(Listen);
    QTRY_VERIFY(QAccessible::isActive());
}

void AccessibilityTest::theWindowIsAFrameAndTheGameSaysWhatItIs() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QCOMPARE(Accessible(&window)->role(), QAccessible::Window);
    QCOMPARE(Accessible(&window)->text(QAccessible::Name), QStringLiteral("競走"));
    QCOMPARE(Accessible(qApp)->text(QAccessible::Description), QString::fromUtf8(GameSummary));
}

// "ど　ん" is spaced for looks only: spoken, it is the one word "どん". A greyed button offers
// nothing to press.
void AccessibilityTest::buttonsAreNamedAndSayWhetherTheyCanBePressed() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    // The names a screen reader says, stated here as heard.
    const std::array<std::pair<const ButtonItem*, QString>, 3> named = {{
        {&Command1Item, QStringLiteral("ようーい")},
        {&Command2Item, QStringLiteral("どん")},
        {&Command3Item, QStringLiteral("もう一度")},
    }};
    for (const auto& [item, name] : named) {
        QAccessibleInterface* button = Accessible(Button(window, *item));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), name);
        QVERIFY(!button->text(QAccessible::Description).isEmpty());
        const bool live = item == &Command1Item;
        QCOMPARE(button->state().disabled, !live);
        QCOMPARE(button->actionInterface()->actionNames().isEmpty(), !live);
    }
    QTest::mouseClick(Button(window, Command1Item), Qt::LeftButton);
    QCOMPARE(Accessible(Button(window, Command1Item))->state().disabled, true);
    QCOMPARE(Accessible(Button(window, Command2Item))->state().disabled, false);
}

// The heading of a place is the label of its box, which has no name of its own, so the place is
// heard once. The box's text is the runner's number or nothing: no 0 for an open place, no
// value to step up or down.
void AccessibilityTest::resultBoxesAreReadOnlyTextNamedByTheirHeadings() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    const auto textOf = [](QAccessibleInterface* box) {
        QAccessibleTextInterface* text = box->textInterface();
        return text->text(0, text->characterCount());
    };
    for (int place = 0; place < PlaceCount; ++place) {
        QAccessibleInterface* box = Accessible(ResultBox(window, place));
        QCOMPARE(box->role(), QAccessible::StaticText);
        QCOMPARE(box->text(QAccessible::Name), QString());
        QVERIFY(box->state().readOnly);
        QVERIFY(box->valueInterface() == nullptr);
        QVERIFY(box->actionInterface()->actionNames().isEmpty());
        QVERIFY(box->textInterface() != nullptr);
        QCOMPARE(textOf(box), QString());

        const auto labels = box->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name),
                 QString::fromUtf8(PlaceHeadings[place].caption));
    }
    // The lines on the pick, which follow the boxes, are named by nothing before them.
    for (const LabelItem& line : PickLines) {
        QVERIFY(Accessible(Item<QLabel>(window, QString::fromUtf8(line.name)))
                    ->relations(QAccessible::Label)
                    .isEmpty());
    }

    QVERIFY(RunKnownRace(window, random));
    const QStringList winners = {QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("5")};
    for (int place = 0; place < PlaceCount; ++place) {
        QCOMPARE(textOf(Accessible(ResultBox(window, place))), winners[place]);
    }
}

// Thirty-five race ticks, a reset and a wander tick, yet each box changes twice: filled, then
// emptied. Telling of unchanged boxes on every tick would flood a screen reader and cost each
// tick.
void AccessibilityTest::eachChangedResultIsToldOnceAndNothingElse() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    told.clear();
    QVERIFY(RunKnownRace(window, random));
    QTest::mouseClick(Button(window, Command3Item), Qt::LeftButton);
    DeliverTick(Timer(window, 2));

    std::vector<Told> texts;
    std::copy_if(told.begin(), told.end(), std::back_inserter(texts),
                 [](const Told& t) { return t.kind == QAccessible::TextUpdated; });
    const auto box = [](int place) { return QStringLiteral("Label16(%1)").arg(place); };
    QCOMPARE(texts, (std::vector<Told>{
                        {QAccessible::TextUpdated, box(0), QStringLiteral("8")},
                        {QAccessible::TextUpdated, box(1), QStringLiteral("2")},
                        {QAccessible::TextUpdated, box(2), QStringLiteral("5")},
                        {QAccessible::TextUpdated, box(0), QString()},
                        {QAccessible::TextUpdated, box(1), QString()},
                        {QAccessible::TextUpdated, box(2), QString()},
                    }));
}

// A screen reader reviewing the screen reads only the text it can place. Each character of a
// result lies where the box draws it, within the box, at any size of the field; a point on it
// finds it again; past the text there is nothing, as a range's extents ask.
void AccessibilityTest::eachCharacterOfAResultIsWhereTheBoxDrawsIt_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("reference size") << ToQt(FieldMapping::ReferenceSize());
    QTest::newRow("large") << QSize(1920, 1080);
}

void AccessibilityTest::eachCharacterOfAResultIsWhereTheBoxDrawsIt() {
    QFETCH(QSize, size);
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(RunKnownRace(window, random));

    for (int place = 0; place < PlaceCount; ++place) {
        QLabel* box = ResultBox(window, place);
        QAccessibleInterface* accessible = Accessible(box);
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text->characterCount() > 0);
        QRect characters;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            const QRect character = text->characterRect(offset);
            QVERIFY2(!character.isEmpty(), box->text().toUtf8());
            QVERIFY(accessible->rect().contains(character));
            QCOMPARE(text->offsetAtPoint(character.center()), offset);
            characters |= character;
        }
        QVERIFY(text->characterRect(text->characterCount()).isEmpty());
        QCOMPARE(text->offsetAtPoint(accessible->rect().topLeft()), -1);
        const QRect ink = InkOnScreen(*box);
        QVERIFY(ink.isValid());
        QVERIFY2(characters.contains(ink), qPrintable(box->text() + " is drawn beyond its place"));
    }
}

// A screen reader speaks, unasked, what the focus comes to: its name and description. When the
// race ends the focus comes to "もう一度", which by then tells the places with their runners and
// that it starts the next round; once pressed, it says again what it does. A description that
// changes while the focus is on its button reaches a screen reader in a shape it cannot use: the
// results are told before the focus comes, and the button goes back only after the focus has
// been told to have left.
void AccessibilityTest::theFocusOnAgainTellsTheResultsAsTheRaceEnds() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    told.clear();

    QVERIFY(RunKnownRace(window, random));
    const QString results = QStringLiteral(
        "１着 8番 シロネコ、２着 2番 ウサギ、３着 5番 クマ。「もう一度」で次の競走を始めます");
    const std::vector<Told> raceEnd = FocusAndDescriptions();
    QVERIFY(raceEnd.size() >= 2);
    QCOMPARE(std::vector<Told>(raceEnd.end() - 2, raceEnd.end()),
             (std::vector<Told>{
                 {QAccessible::DescriptionChanged, QStringLiteral("もう一度"), results},
                 {QAccessible::Focus, QStringLiteral("もう一度"), results},
             }));

    told.clear();
    QTest::mouseClick(Button(window, Command3Item), Qt::LeftButton);
    const QString again = QString::fromUtf8(Command3Item.description);
    QTRY_COMPARE(Accessible(Button(window, Command3Item))->text(QAccessible::Description), again);
    QCOMPARE(FocusAndDescriptions(),
             (std::vector<Told>{
                 {QAccessible::Focus, QStringLiteral("ようーい"),
                  QString::fromUtf8(Command1Item.description)},
                 {QAccessible::DescriptionChanged, QStringLiteral("もう一度"), again},
             }));
}

// Eight objects under the runners' layer, by runner: a toggle to cheer for it, named with its
// number and character, described with its lane and, at the goal, its place where one is shown.
void AccessibilityTest::runnersAreNamedWithTheirLaneAndPlace() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QAccessibleInterface* layer =
        Accessible(window.findChild<RunnerField*>(QStringLiteral("Image1")));
    QCOMPARE(layer->childCount(), RunnerCount);
    QCOMPARE(layer->child(0)->text(QAccessible::Name), QStringLiteral("1番 サル"));
    QCOMPARE(layer->child(7)->text(QAccessible::Name), QStringLiteral("8番 シロネコ"));
    for (int i = 0; i < RunnerCount; ++i) {
        QAccessibleInterface* runner = layer->child(i);
        QCOMPARE(runner->role(), QAccessible::Button);
        QVERIFY(runner->state().checkable);
        QCOMPARE(layer->indexOfChild(runner), i);
        QCOMPARE(runner->parent(), layer);
        QCOMPARE(runner->text(QAccessible::Description), QStringLiteral("%1コース").arg(i + 1));
        QCOMPARE(runner->rect().size(), RunnerRect(window, i).size());
    }

    QVERIFY(RunKnownRace(window, random));
    QCOMPARE(layer->child(7)->text(QAccessible::Description),
             QStringLiteral("8コース、１着でゴール"));
    QCOMPARE(layer->child(1)->text(QAccessible::Description),
             QStringLiteral("2コース、２着でゴール"));
    QCOMPARE(layer->child(4)->text(QAccessible::Description),
             QStringLiteral("5コース、３着でゴール"));
    QCOMPARE(layer->child(0)->text(QAccessible::Description), QStringLiteral("1コース、ゴール"));
}

// As the game starts: the game's accessibility is there before the application, which assistive
// technology may ask about as soon as it exists.
int main(int argc, char* argv[]) {
    InstallAccessibility();
    QApplication app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "accessibility_test.moc"
