// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The field fills a window of any size on a screen of any density: every item where one scale
// puts it and inside the window, the field filling the window one way and centred the other,
// the lines at their stroke, the runners' pixel art crisp, and every text whole in its box.
// The screens, with their densities, are listed in screens.json.
#include <QPainter>
#include <QStyleOptionButton>
#include <QtTest>
#include <memory>
#include <utility>
#include <vector>

#include "layout_qt.h"
#include "race_window.h"
#include "scripted_random.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

// The field's light cyan, stated here as the oracle the margins are checked against.
const QColor Field(192, 255, 255);

QScreen* ScreenOfDensity(qreal density) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == density && screen->size().width() >= 1920) {
            return screen;
        }
    }
    qFatal("no screen of density %g in the test's screens", density);
}

QScreen* SmallScreen() {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->size().width() < FieldMapping::ReferenceSize().width) {
            return screen;
        }
    }
    qFatal("no screen smaller than the field in the test's screens");
}

// The game on a screen of `density`, its client area `client` logical pixels, still: the wander
// timer holds its ticks so that the runners stay at their design positions.
struct ShownGame {
    ShownGame(QSize client, qreal density) : window(random, TestClock()) {
        QScreen* screen = ScreenOfDensity(density);
        window.setScreen(screen);
        window.move(screen->geometry().topLeft());
        window.resize(client);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) || window.size() != client ||
            window.devicePixelRatioF() != density) {
            qFatal("the window did not come up at %dx%d, density %g", client.width(),
                   client.height(), density);
        }
    }

    // The window as the screen shows it, one image pixel to a device pixel.
    QImage shot() {
        QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }

    ScriptedRandom random;
    RaceWindow window;
};

// The sizes and densities a player's screens come in: laptops, desktops and 4K without scaling,
// the field's own size, and screens scaled by one and a half and by two.
void AddScreens() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<qreal>("density");
    QTest::newRow("reference 753x497") << QSize(753, 497) << 1.0;
    QTest::newRow("800x600") << QSize(800, 600) << 1.0;
    QTest::newRow("1366x768") << QSize(1366, 768) << 1.0;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0;
    QTest::newRow("3840x2160") << QSize(3840, 2160) << 1.0;
    QTest::newRow("twice the reference, 1506x994") << QSize(1506, 994) << 1.0;
    QTest::newRow("reference at density 1.5") << QSize(753, 497) << 1.5;
    QTest::newRow("1280x720 at density 1.5") << QSize(1280, 720) << 1.5;
    QTest::newRow("reference at density 2") << QSize(753, 497) << 2.0;
    QTest::newRow("1920x1080 at density 2") << QSize(1920, 1080) << 2.0;
}

// Each runner drawn where the field mapping puts the game's position of it, inside `inside`: at the
// design positions, lined up, and held at the goal after the known race.
void RunnersStandWhereTheGameHasThemThroughARace(ShownGame& game, const QRect& inside) {
    const auto runnersStandAt = [&](const char* when) {
        for (int i = 0; i < RunnerCount; ++i) {
            const QRect expected = RunnerRectFor(game.window, game.window.state().window.Image1[i]);
            QCOMPARE(RunnerRect(game.window, i), expected);
            QVERIFY2(inside.contains(expected), when);
        }
    };
    runnersStandAt("at their design positions");
    Button(game.window, Command1Item)->click();
    runnersStandAt("lined up");
    ScriptKnownRace(game.random);
    Button(game.window, Command2Item)->click();
    QVERIFY(FinishKnownRace(Timer(game.window, 3)));
    runnersStandAt("held at the goal");
}

// Client areas of shapes that take the window's other arrangements: taller than wide, the race
// running up the screen.
void AddArrangedScreens() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<qreal>("density");
    QTest::newRow("upright 760x1000") << QSize(760, 1000) << 1.0;
    QTest::newRow("upright 760x1000 at density 2") << QSize(760, 1000) << 2.0;
    QTest::newRow("upright 1000x1060 at density 1.5") << QSize(1000, 1060) << 1.5;
}

// The labels and buttons of the layout, each with its place and face.
struct LaidOut {
    const char* name;
    TwipRect place;
    Face face;
};
std::vector<LaidOut> LaidOutItems() {
    std::vector<LaidOut> items;
    for (const ButtonItem& item : Buttons) {
        items.push_back({item.name, item.place, item.face});
    }
    for (const LabelTable& table : LabelTables) {
        for (const LabelItem& item : table.items) {
            items.push_back({item.name, item.place, item.face});
        }
    }
    return items;
}

// Each art pixel as the field shows it: its colour over the field's where it is see-through.
QImage ArtOverField(int runner) {
    QImage art(32, 32, QImage::Format_RGB32);
    art.fill(Field);
    QPainter(&art).drawImage(0, 0, QImage(Runners[runner].art));
    return art;
}

// What a device pixel should show when the art is scaled by `k`: the art's colours averaged
// over the part of the art the pixel covers, channel by channel.
QColor Coverage(const QImage& art, double k, int x, int y) {
    double sum[3] = {0, 0, 0};
    const double x0 = x / k, x1 = (x + 1) / k, y0 = y / k, y1 = (y + 1) / k;
    for (int ay = static_cast<int>(y0); ay < art.height() && ay < y1; ++ay) {
        const double h = std::min<double>(ay + 1, y1) - std::max<double>(ay, y0);
        for (int ax = static_cast<int>(x0); ax < art.width() && ax < x1; ++ax) {
            const double w = std::min<double>(ax + 1, x1) - std::max<double>(ax, x0);
            const QColor c = art.pixelColor(ax, ay);
            sum[0] += c.red() * w * h;
            sum[1] += c.green() * w * h;
            sum[2] += c.blue() * w * h;
        }
    }
    const double area = (x1 - x0) * (y1 - y0);
    return QColor(qRound(sum[0] / area), qRound(sum[1] / area), qRound(sum[2] / area));
}

int Difference(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// `widget` drawn as it is and drawn without its text, in device pixels.
std::pair<QImage, QImage> WithAndWithoutText(QWidget* widget) {
    const QString text = widget->property("text").toString();
    const QImage with = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    widget->setProperty("text", QString());
    const QImage without = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    widget->setProperty("text", text);
    return {with, without};
}

// Where `widget` draws its text: where it differs from the widget drawn without. Only where, not
// in what colour: a button's shading behind the text changes with its size.
QImage InkOf(QWidget* widget) {
    const auto [with, without] = WithAndWithoutText(widget);
    QImage ink(with.size(), QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ink.setPixel(x, y, qRgba(0, 0, 0, 255));
            }
        }
    }
    return ink;
}

// How much `widget`'s text darkens or lightens it: summed over the pixels, how far each moves
// from the widget drawn without its text.
double InkWeight(QWidget* widget) {
    const auto [with, without] = WithAndWithoutText(widget);
    double weight = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            weight += std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y)));
        }
    }
    return weight;
}

QRect BoundsOf(const QImage& ink) {
    QRect bounds;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(ink.pixel(x, y)) != 0) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// How far runner `i`'s picture on `shot` is from the art at its scale. Where the art's scale on
// the screen is a whole number, each art pixel should be a solid block of exactly that many
// device pixels. Between whole numbers, each device pixel should show the art's colours in the
// proportions it covers them: a block's edge blends into at most one pixel, and blocks neither
// blur nor alternate between narrow and wide.
int ArtError(const QImage& shot, const QWidget& window, int i) {
    const qreal density = window.devicePixelRatioF();
    const QImage art = ArtOverField(i);
    const QRect place = RunnerRect(window, i);
    const QPoint origin(qRound(place.x() * density), qRound(place.y() * density));
    const int side = static_cast<int>(place.width() * density);
    int worst = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QColor shown = shot.pixelColor(origin + QPoint(x, y));
            const QColor due = side % 32 == 0 ? art.pixelColor(x * 32 / side, y * 32 / side)
                                              : Coverage(art, side / 32.0, x, y);
            worst = std::max(worst, Difference(shown, due));
        }
    }
    // Whole blocks are exact; blended edges may be off by the rounding of averaging.
    return side % 32 == 0 ? worst : std::max(0, worst - 2);
}

QRect ToDevice(const QRect& logical, qreal density) {
    return {qRound(logical.x() * density), qRound(logical.y() * density),
            qRound(logical.width() * density), qRound(logical.height() * density)};
}

}  // namespace

class FieldFitTest : public QObject {
    Q_OBJECT

private slots:
    void theFieldFillsTheWindowOneWayAndIsCentredTheOther_data() { AddScreens(); }
    void theFieldFillsTheWindowOneWayAndIsCentredTheOther();
    void everyItemStandsWhereTheScalePutsItInsideTheWindow_data() { AddScreens(); }
    void everyItemStandsWhereTheScalePutsItInsideTheWindow();
    void theLinesRunAtTheirPlacesAtTheFieldsStroke_data() { AddScreens(); }
    void theLinesRunAtTheirPlacesAtTheFieldsStroke();
    void runnerArtIsWholeBlocksAtWholeScalesAndSharpBetween_data() { AddScreens(); }
    void runnerArtIsWholeBlocksAtWholeScalesAndSharpBetween();
    void everyItemStandsWhereItsArrangementPutsIt_data() { AddArrangedScreens(); }
    void everyItemStandsWhereItsArrangementPutsIt();
    void everyTextLiesWholeInsideItsBoxInEveryArrangement_data() { AddArrangedScreens(); }
    void everyTextLiesWholeInsideItsBoxInEveryArrangement() { everyTextLiesWholeInsideItsBox(); }
    void runnerArtFollowsTheWindowToAnotherScreen();
    void everyTextLiesWholeInsideItsBox_data() { AddScreens(); }
    void everyTextLiesWholeInsideItsBox();
    void boldTextIsBoldAtEveryScale_data() { AddScreens(); }
    void boldTextIsBoldAtEveryScale();
    void textIsDrawnAtTheScreensResolution();
    void theWindowIconIsPixelDoubledOnADenseScreen();
    void restoredTheWindowShowsTheWholeFieldAtItsReferenceSize();
    void theLeastSizeIsTheLeastTheFieldIsLaidOutFor();
};

// Found from where the items stand, not from the scale: the lane numbers reach the field's
// right edge and the result boxes its foot; the goal's name stands 120 twips from its left edge
// and 240 from its top.
void FieldFitTest::theFieldFillsTheWindowOneWayAndIsCentredTheOther() {
    QFETCH(QSize, client);
    QFETCH(qreal, density);
    ShownGame game(client, density);
    const double scale = std::min(client.width() / 753.0, client.height() / 497.0);
    const QRect goalName = Item<QWidget>(game.window, QStringLiteral("Label2"))->geometry();
    const QRect lastLane = Item<QWidget>(game.window, QStringLiteral("Label10"))->geometry();
    const QRect resultBox = ResultBox(game.window, 0)->geometry();

    const double left = goalName.x() - 120 / 15.0 * scale;
    const double top = goalName.y() - 240 / 15.0 * scale;
    const double right = client.width() - (lastLane.right() + 1);
    const double bottom = client.height() - (resultBox.bottom() + 1);
    const QString margins =
        QStringLiteral("margins %1 %2 %3 %4").arg(left).arg(top).arg(right).arg(bottom);
    const bool fillsTheWidth = std::abs(left) <= 1 && std::abs(right) <= 1;
    const bool fillsTheHeight = std::abs(top) <= 1 && std::abs(bottom) <= 1;
    QVERIFY2(fillsTheWidth || fillsTheHeight, qPrintable(margins));
    QVERIFY2(std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1, qPrintable(margins));

    // The margins are the field's colour.
    const QImage shot = game.shot();
    QCOMPARE(shot.pixelColor(0, 0), Field);
    QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() - 1), Field);
}

void FieldFitTest::everyItemStandsWhereTheScalePutsItInsideTheWindow() {
    QFETCH(QSize, client);
    QFETCH(qreal, density);
    ShownGame game(client, density);
    const FieldMapping mapping = FieldMapping::Fitting(FromQt(client));
    const QRect inside = game.window.rect();

    for (const LaidOut& item : LaidOutItems()) {
        const QWidget* widget = Item<QWidget>(game.window, QString::fromUtf8(item.name));
        QCOMPARE(widget->geometry(), ToQt(mapping.rect(item.place)));
        QVERIFY2(inside.contains(widget->geometry()), item.name);
        const double points = item.face.points > 0 ? item.face.points : WindowFace.points;
        QCOMPARE(widget->font().pointSizeF(), points * mapping.scale());
    }

    // The runners where they first stand, on the start line and held past the goal.
    RunnersStandWhereTheGameHasThemThroughARace(game, inside);
}

// Two pixels wide at the reference size, at the start and goal lines' x, from 600 twips down to
// 6240, measured across and along each line in device pixels.
void FieldFitTest::theLinesRunAtTheirPlacesAtTheFieldsStroke() {
    QFETCH(QSize, client);
    QFETCH(qreal, density);
    ShownGame game(client, density);
    const FieldMapping mapping = FieldMapping::Fitting(FromQt(client));
    const QImage shot = game.shot();
    const double stroke = std::max(1.0, std::round(2 * mapping.scale())) * density;

    for (const LineItem& line : Lines) {
        const QColor colour = Resolve(line.colour, QPalette());
        const QPoint top = ToQt(mapping.point(line.x, line.top)) * density;
        const QPoint bottom = ToQt(mapping.point(line.x, line.bottom)) * density;
        const int middle = (top.y() + bottom.y()) / 2;
        int from = top.x();
        while (from > 0 && shot.pixelColor(from - 1, middle) == colour) {
            --from;
        }
        int to = from;
        while (to < shot.width() && shot.pixelColor(to, middle) == colour) {
            ++to;
        }
        QVERIFY2(std::abs((to - from) - stroke) <= 1,
                 qPrintable(QStringLiteral("%1 is %2 pixels wide").arg(line.name).arg(to - from)));
        QVERIFY2(std::abs((from + to) / 2.0 - top.x()) <= 1, line.name);

        int end = middle;
        while (end < shot.height() && shot.pixelColor(from, end) == colour) {
            ++end;
        }
        int start = middle;
        while (start > 0 && shot.pixelColor(from, start - 1) == colour) {
            --start;
        }
        QVERIFY2(std::abs(start - top.y()) <= 1 && std::abs(end - bottom.y()) <= 1, line.name);
    }
}

void FieldFitTest::runnerArtIsWholeBlocksAtWholeScalesAndSharpBetween() {
    QFETCH(QSize, client);
    QFETCH(qreal, density);
    ShownGame game(client, density);
    const QImage shot = game.shot();
    for (int i = 0; i < RunnerCount; ++i) {
        QVERIFY2(ArtError(shot, game.window, i) == 0,
                 qPrintable(QStringLiteral("runner %1 is off by %2")
                                .arg(i + 1)
                                .arg(ArtError(shot, game.window, i))));
    }
}

// Taller than wide, the window turns the race to run up it, with the results and the buttons in a
// band below: every item where that arrangement puts it, in its face there, inside the window;
// the lines across it; the runners where the game has them through a whole race, their art as
// crisp as in the window's own arrangement.
void FieldFitTest::everyItemStandsWhereItsArrangementPutsIt() {
    QFETCH(QSize, client);
    QFETCH(qreal, density);
    ShownGame game(client, density);
    const FieldMapping mapping = FieldMapping::Fitting(FromQt(client));
    QCOMPARE(mapping.arrangement(), Arrangement::Upright);
    const QRect inside = game.window.rect();
    ForEachItem([&](const auto& item, ItemRow where) {
        const auto* widget = Item<QWidget>(game.window, QString::fromUtf8(item.name));
        QVERIFY2(
            widget->geometry() == ToQt(mapping.box(where)) && inside.contains(widget->geometry()),
            item.name);
        QVERIFY2(widget->font().pointSizeF() == mapping.face(where).points, item.name);
    });
    const QImage shot = game.shot();
    for (const LineItem& line : Lines) {
        const QRect stroke = ToDevice(ToQt(mapping.line(line)), density);
        QVERIFY2(stroke.width() > stroke.height() && inside.contains(ToQt(mapping.line(line))),
                 line.name);
        QCOMPARE(shot.pixelColor(stroke.center()), Resolve(line.colour, QPalette()));
    }
    for (int i = 0; i < RunnerCount; ++i) {
        QCOMPARE(ArtError(shot, game.window, i), 0);
    }

    RunnersStandWhereTheGameHasThemThroughARace(game, inside);
    QCOMPARE(ResultBox(game.window, 0)->text(), QStringLiteral("8"));
}

// Moved to a screen of another density, the field keeps its size in logical pixels, and the art
// is made afresh for the new screen.
void FieldFitTest::runnerArtFollowsTheWindowToAnotherScreen() {
    ShownGame game(ToQt(FieldMapping::ReferenceSize()), 1.0);
    game.window.windowHandle()->setScreen(ScreenOfDensity(1.5));
    QTRY_COMPARE(game.window.devicePixelRatioF(), 1.5);
    const QImage shot = game.shot();
    for (int i = 0; i < RunnerCount; ++i) {
        QCOMPARE(ArtError(shot, game.window, i), 0);
    }
}

// Each text is drawn whole: the same, pixel for pixel, as in a box with room to spare all round.
// And it stays inside its box's border, or on its button's face. A runner is picked, so that
// the lines on the pick have their words at the race's end.
void FieldFitTest::everyTextLiesWholeInsideItsBox() {
    QFETCH(QSize, client);
    QFETCH(qreal, density);
    ShownGame game(client, density);
    QTest::keyClick(&game.window, Qt::Key_3);
    QVERIFY(RunKnownRace(game.window, game.random));

    constexpr int Spare = 10;  // logical pixels each way
    for (const LaidOut& item : LaidOutItems()) {
        auto* widget = Item<QWidget>(game.window, QString::fromUtf8(item.name));
        const QImage ink = InkOf(widget);
        const QRect place = widget->geometry();
        widget->setGeometry(place.adjusted(-Spare, -Spare, Spare, Spare));
        const QImage roomy = InkOf(widget);
        widget->setGeometry(place);
        const QRect spare(QPoint(Spare, Spare) * density, ink.size());
        QVERIFY2(BoundsOf(ink).isValid(), item.name);
        QVERIFY2(roomy.copy(spare) == ink &&
                     BoundsOf(roomy) == BoundsOf(roomy.copy(spare)).translated(spare.topLeft()),
                 qPrintable(QStringLiteral("%1 is cut off").arg(QString::fromUtf8(item.name))));

        QRect room;
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        } else {
            room = static_cast<QFrame*>(widget)->contentsRect();
        }
        const QRect bounds = BoundsOf(ink);
        QVERIFY2(ToDevice(room, density).contains(bounds),
                 qPrintable(QStringLiteral("%1 strays out of its box: %2,%3 %4x%5")
                                .arg(QString::fromUtf8(item.name))
                                .arg(bounds.x())
                                .arg(bounds.y())
                                .arg(bounds.width())
                                .arg(bounds.height())));
    }
}

// The game's face has no bold of its own, so its bold is thickened regular type, at small sizes
// and large alike: bold text carries as much more ink than regular at every scale of the field.
void FieldFitTest::boldTextIsBoldAtEveryScale() {
    QFETCH(QSize, client);
    QFETCH(qreal, density);
    ShownGame game(client, density);
    for (const char* name : {"Label2", "Label10", "Command1"}) {
        auto* item = Item<QWidget>(game.window, QString::fromUtf8(name));
        const double bold = InkWeight(item);
        QFont regular = item->font();
        regular.setBold(false);
        const QFont font = item->font();
        item->setFont(regular);
        const double thin = InkWeight(item);
        item->setFont(font);
        QVERIFY2(bold > 1.2 * thin,
                 qPrintable(QStringLiteral("%1 at %2 points: bold %3, regular %4")
                                .arg(QString::fromUtf8(name))
                                .arg(font.pointSizeF())
                                .arg(bold)
                                .arg(thin)));
    }
}

// Text enlarged from the usual density would be all 2 by 2 blocks; text drawn for this screen
// has edges finer than that.
void FieldFitTest::textIsDrawnAtTheScreensResolution() {
    ShownGame game(ToQt(FieldMapping::ReferenceSize()), 2.0);
    const QImage shot = game.shot();
    for (const char* name : {"Label1", "Label11", "Command1"}) {
        const QRect item = Item<QWidget>(game.window, QString::fromUtf8(name))->geometry();
        int mixed = 0;
        for (int y = item.top() * 2; y <= item.bottom() * 2; y += 2) {
            for (int x = item.left() * 2; x <= item.right() * 2; x += 2) {
                const QRgb corner = shot.pixel(x, y);
                mixed += shot.pixel(x + 1, y) != corner || shot.pixel(x, y + 1) != corner ||
                         shot.pixel(x + 1, y + 1) != corner;
            }
        }
        QVERIFY2(mixed > 50, name);
    }
}

// The title bar asks for the icon at its logical size and the screen's density.
void FieldFitTest::theWindowIconIsPixelDoubledOnADenseScreen() {
    ShownGame game(ToQt(FieldMapping::ReferenceSize()), 2.0);
    const QImage art = QImage(AppIconArt).convertToFormat(QImage::Format_ARGB32);
    const QImage icon = game.window.windowIcon()
                            .pixmap(art.size(), 2.0)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QImage doubled = art.scaled(art.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    doubled.setDevicePixelRatio(2);
    QCOMPARE(icon, doubled);
}

// Un-maximized, the window shows the whole classic field at 15 twips to the pixel, with every
// button in reach.
void FieldFitTest::restoredTheWindowShowsTheWholeFieldAtItsReferenceSize() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    QCOMPARE(window.size(), ToQt(FieldMapping::ReferenceSize()));
    QCOMPARE(FieldMapping::Fitting(FromQt(window.size())).scale(), 1.0);
}

// The desktop may shrink the window as far as the field is laid out for, as a page may shrink: as
// low as the least landscape screen at any width from it up, as low as the least upright one when
// narrower. On a screen smaller than that the least size is the screen's free area, so that the
// window still fits it, and it follows the window from screen to screen.
void FieldFitTest::theLeastSizeIsTheLeastTheFieldIsLaidOutFor() {
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.minimumSize(),
             QSize(FieldMapping::LeastUpright.width, FieldMapping::LeastSideways.height));

    const QSize upright(FieldMapping::LeastSideways.width - 1, 700);
    window.resize(upright);
    QCOMPARE(window.minimumSize(), ToQt(FieldMapping::LeastUpright));
    window.resize(FieldMapping::LeastSideways.width, 700);
    QCOMPARE(window.minimumSize().height(), FieldMapping::LeastSideways.height);

    QScreen* small = SmallScreen();
    window.windowHandle()->setScreen(small);
    QCOMPARE(window.minimumSize(),
             ToQt(window.look().leastClient).boundedTo(small->availableSize()));
    window.windowHandle()->setScreen(ScreenOfDensity(1.0));
    QCOMPARE(window.minimumSize(), ToQt(window.look().leastClient));
}

QTEST_MAIN(FieldFitTest)
#include "field_fit_test.moc"
