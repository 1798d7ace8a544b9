// The race window on a screen of twice the usual pixel density: the field keeps its physical
// size, so every item covers twice as many device pixels each way; runner pictures are
// enlarged block by block and text is drawn at the screen's own resolution.
#include <QPainter>
#include <QtTest>

#include "layout.h"
#include "race_window.h"
#include "scripted_random.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

constexpr int Scale = 2;
const QColor Field(192, 255, 255);

// The window drawn at the screen's density, one image pixel to a device pixel.
QImage DevicePixels(RaceWindow& window) {
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shot.size() != window.size() * Scale) {
        qFatal("the window was drawn at %dx%d device pixels", shot.width(), shot.height());
    }
    return shot;
}

// Aligned 2 by 2 blocks of the region that hold more than one colour: none if the region was
// drawn at the usual density and then enlarged.
int MixedBlocks(const QImage& shot, const QRect& logical) {
    int mixed = 0;
    for (int y = logical.top() * Scale; y <= logical.bottom() * Scale; y += Scale) {
        for (int x = logical.left() * Scale; x <= logical.right() * Scale; x += Scale) {
            const QRgb corner = shot.pixel(x, y);
            mixed += shot.pixel(x + 1, y) != corner || shot.pixel(x, y + 1) != corner ||
                     shot.pixel(x + 1, y + 1) != corner;
        }
    }
    return mixed;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void linesStandAtTheirPlacesTwiceAsWide();
    void everyArtPixelOfARunnerBecomesOneTwoByTwoBlock();
    void textIsDrawnAtTheScreensResolution();
    void theWindowIconIsPixelDoubledForTheScreen();
};

void HighDpiTest::initTestCase() {
    ScriptedRandom random;
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));
    QCOMPARE(window.devicePixelRatio(), Scale);
    // Layout stays in logical pixels, 15 twips each, whatever the screen.
    QCOMPARE(Button(window, 1)->geometry(), ToPixels(Buttons[0].place));
}

// Both lines are 2 logical pixels wide, so 4 device pixels, and run from 600 to 6240 twips.
void HighDpiTest::linesStandAtTheirPlacesTwiceAsWide() {
    ScriptedRandom random;
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));
    const QImage shot = DevicePixels(window);

    for (const LineItem& line : Lines) {
        const QColor colour = QColor::fromRgb(line.colour.rgb);
        const int left = (ToPixels(line.x) - LinePixels / 2) * Scale;
        const int top = ToPixels(line.top) * Scale;
        const int bottom = ToPixels(line.bottom) * Scale - 1;
        for (const int y : {top, (top + bottom) / 2, bottom}) {
            QCOMPARE(shot.pixelColor(left - 1, y), Field);
            for (int x = left; x < left + LinePixels * Scale; ++x) {
                QCOMPARE(shot.pixelColor(x, y), colour);
            }
            QCOMPARE(shot.pixelColor(left + LinePixels * Scale, y), Field);
        }
        QCOMPARE(shot.pixelColor(left, top - 1), Field);
        QCOMPARE(shot.pixelColor(left, bottom + 1), Field);
    }
}

// Blurred art would blend neighbouring colours and the field into the edges.
void HighDpiTest::everyArtPixelOfARunnerBecomesOneTwoByTwoBlock() {
    ScriptedRandom random;
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));
    const QImage shot = DevicePixels(window);

    for (int i = 0; i < RunnerCount; ++i) {
        QImage art(32, 32, QImage::Format_RGB32);
        art.fill(Field);
        QPainter(&art).drawPixmap(0, 0, QPixmap(RunnerArt[i]));
        const QPoint at = RunnerRect(window, i).topLeft() * Scale;
        int drawn = 0;
        for (int y = 0; y < 32 * Scale; ++y) {
            for (int x = 0; x < 32 * Scale; ++x) {
                const QRgb want = art.pixel(x / Scale, y / Scale);
                QVERIFY2(shot.pixel(at.x() + x, at.y() + y) == want,
                         qPrintable(QStringLiteral("runner %1 at %2,%3").arg(i + 1).arg(x).arg(y)));
                drawn += want != Field.rgb();
            }
        }
        QVERIFY2(drawn > 200 * Scale * Scale, "a runner is more than its surround");
    }
}

// Text enlarged from the usual density would be all 2 by 2 blocks; text drawn for this
// screen has edges finer than that.
void HighDpiTest::textIsDrawnAtTheScreensResolution() {
    ScriptedRandom random;
    RaceWindow window(random);
    QVERIFY(ShowMaximized(window));
    const QImage shot = DevicePixels(window);

    for (const char* name : {"Label1", "Label11", "Command1"}) {
        const QRect item = Item<QWidget>(window, QString::fromUtf8(name))->geometry();
        QVERIFY2(MixedBlocks(shot, item) > 50, name);
    }
    // A result box: twice its size in device pixels, its teal inside the 1 pixel border.
    const QRect box = ResultBox(window, 0)->geometry();
    const QColor teal(0, 128, 128);
    const int row = box.center().y() * Scale;
    QVERIFY(shot.pixelColor(box.left() * Scale + 1, row) != teal);
    QCOMPARE(shot.pixelColor((box.left() + 1) * Scale, row), teal);
    QCOMPARE(shot.pixelColor((box.right() - 1) * Scale + 1, row), teal);
    QVERIFY(shot.pixelColor(box.right() * Scale, row) != teal);
}

// The title bar asks for the icon at its logical size and the screen's density.
void HighDpiTest::theWindowIconIsPixelDoubledForTheScreen() {
    ScriptedRandom random;
    RaceWindow window(random);
    const QImage art = QImage(AppIconArt).convertToFormat(QImage::Format_ARGB32);
    const QImage icon = window.windowIcon()
                            .pixmap(art.size(), window.devicePixelRatio())
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QImage doubled = art.scaled(art.size() * Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    doubled.setDevicePixelRatio(Scale);
    QCOMPARE(icon, doubled);
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
