// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// Texts whose colour the desktop chooses stay legible on the fixed backs they are drawn on,
// whatever the desktop's palette: the place headings on lavender and the runners' numbers on
// teal reach a contrast of 4.5 to 1, keeping the desktop's hue, and a desktop colour that
// reads already is drawn as it is. Measured on the window as drawn, over a table of palettes,
// each applied while the game runs.
#include <QStyle>
#include <QtTest>

#include "colours.h"
#include "layout_qt.h"
#include "race_window.h"
#include "scripted_random.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

Rgb FromQt(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// The contrast measure and the legibility rule, in Qt's terms.
double ContrastRatio(const QColor& a, const QColor& b) {
    return kyoso::ContrastRatio(FromQt(a), FromQt(b));
}
QColor LegibleOn(const QColor& chosen, const QColor& back) {
    return ToQt(Legible(FromQt(chosen), FromQt(back)));
}

// A palette with the two desktop colours the game's labels take.
QPalette With(QPalette palette, const QColor& highlight, const QColor& highlightedText) {
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    return palette;
}

// The colour a label's text is drawn in on `shot`: of the pixels inside its border that are not
// its back, the one that stands out most, which is the core of a glyph rather than its
// smoothed edge.
QColor TextColour(const QImage& shot, const QLabel& label, const QColor& back) {
    const QRect inside = label.contentsRect().translated(label.pos());
    QColor text = back;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (ContrastRatio(pixel, back) > ContrastRatio(text, back)) {
                text = pixel;
            }
        }
    }
    return text;
}

int HueDistance(const QColor& a, const QColor& b) {
    const int d = std::abs(a.hslHue() - b.hslHue());
    return std::min(d, 360 - d);
}

}  // namespace

class LegibilityTest : public QObject {
    Q_OBJECT

private slots:
    void aColourIsMovedJustFarEnoughToRead_data();
    void aColourIsMovedJustFarEnoughToRead();
    void desktopColouredTextsReadOnTheirBacks_data();
    void desktopColouredTextsReadOnTheirBacks();
};

void LegibilityTest::aColourIsMovedJustFarEnoughToRead_data() {
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QColor>("back");
    const QColor lavender(192, 192, 255), teal(0, 128, 128);
    QTest::newRow("Fusion's highlight on lavender, darkened")
        << QColor(0x30, 0x8c, 0xc6) << lavender;
    QTest::newRow("yellow on lavender, darkened") << QColor(Qt::yellow) << lavender;
    QTest::newRow("black on teal, lightened") << QColor(Qt::black) << teal;
    QTest::newRow("grey on teal, lightened") << QColor(0x7f, 0x7f, 0x7f) << teal;
    QTest::newRow("white on teal, as it is") << QColor(Qt::white) << teal;
    QTest::newRow("navy on lavender, as it is") << QColor(0, 0, 128) << lavender;
}

// The colour found reads, keeps the chosen hue, and lies as near the chosen lightness as it can:
// a step of lightness back towards it would no longer read.
void LegibilityTest::aColourIsMovedJustFarEnoughToRead() {
    QFETCH(QColor, chosen);
    QFETCH(QColor, back);
    const QColor legible = LegibleOn(chosen, back);
    QVERIFY(ContrastRatio(legible, back) >= LegibleContrast);
    if (ContrastRatio(chosen, back) >= LegibleContrast) {
        QCOMPARE(legible, chosen);
        return;
    }
    if (chosen.hslSaturation() > 0) {
        QVERIFY(HueDistance(legible, chosen) <= 2);
    }
    const int towards = chosen.lightness() > legible.lightness() ? 2 : -2;
    const QColor nearer =
        QColor::fromHsl(chosen.hslHue(), chosen.hslSaturation(), legible.lightness() + towards);
    QVERIFY2(ContrastRatio(nearer, back) < LegibleContrast,
             qPrintable(QStringLiteral("%1 went further than it had to, to %2")
                            .arg(chosen.name(), legible.name())));
}

void LegibilityTest::desktopColouredTextsReadOnTheirBacks_data() {
    QTest::addColumn<QPalette>("desktop");
    const QPalette fusion = QApplication::style()->standardPalette();
    QPalette dark = fusion;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        dark.setColor(role, QColor(0x35, 0x35, 0x35));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, Qt::white);
    }
    QTest::newRow("Qt's own (Fusion)") << fusion;
    QTest::newRow("dark, deep blue highlight") << With(dark, QColor(0x15, 0x53, 0x9e), Qt::white);
    QTest::newRow("dark, grey highlighted text")
        << With(dark, QColor(0x2a, 0x82, 0xda), QColor(0x4c, 0x4c, 0x4c));
    QTest::newRow("high contrast, yellow on black") << With(fusion, Qt::yellow, Qt::black);
    QTest::newRow("pale, sky highlight") << With(fusion, QColor(0xa8, 0xd0, 0xf8), Qt::black);
    QTest::newRow("reads as it is: navy and white") << With(fusion, QColor(0, 0, 128), Qt::white);
    // Two of qt6ct's schemes, as they set these colours.
    QTest::newRow("qt6ct airy") << With(fusion, QColor(0x09, 0x86, 0xd3), QColor(0x0a, 0x0a, 0x0a));
    QTest::newRow("qt6ct darker") << With(dark, QColor(0x12, 0x60, 0x8a), QColor(0xf9, 0xf9, 0xf9));
}

void LegibilityTest::desktopColouredTextsReadOnTheirBacks() {
    QFETCH(QPalette, desktop);
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(RunKnownRace(window, random));

    // Changed while the game runs, as a player may change the desktop's colours.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(desktop);
    QCoreApplication::processEvents();  // the desktop's change reaches the window as an event
    const QImage shot = window.grab().toImage();
    QApplication::setPalette(before);
    QCoreApplication::processEvents();

    struct Text {
        const LabelItem& item;
        QPalette::ColorRole role;
    };
    std::vector<Text> texts;
    for (const LabelItem& item : PlaceHeadings) {
        texts.push_back({item, QPalette::Highlight});
    }
    for (const LabelItem& item : ResultBoxes) {
        texts.push_back({item, QPalette::HighlightedText});
    }
    for (const Text& text : texts) {
        const auto* label = Item<QLabel>(window, QString::fromUtf8(text.item.name));
        const QColor back = Resolve(text.item.back, QPalette());
        const QColor chosen = desktop.color(text.role);
        const QColor drawn = TextColour(shot, *label, back);
        qInfo("%-10s \"%s\" on %s: the desktop's %s at %.2f, drawn in %s at %.2f", text.item.name,
              qPrintable(label->text()), qPrintable(back.name()), qPrintable(chosen.name()),
              ContrastRatio(chosen, back), qPrintable(drawn.name()), ContrastRatio(drawn, back));
        QVERIFY2(ContrastRatio(drawn, back) >= LegibleContrast, text.item.name);
        if (ContrastRatio(chosen, back) >= LegibleContrast) {
            QCOMPARE(drawn, chosen);
        } else if (chosen.hslSaturation() > 0) {
            QVERIFY2(HueDistance(drawn, chosen) <= 3, text.item.name);
        }
    }
}

QTEST_MAIN(LegibilityTest)
#include "legibility_test.moc"
