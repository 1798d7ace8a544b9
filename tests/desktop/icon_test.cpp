// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The icons made for the desktop's icon theme: the game's 32 by 32 art, enlarged without a
// single blurred pixel.
#include <QImage>
#include <QtTest>

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void everyArtPixelBecomesOneSquareBlockOfItsColour_data();
    void everyArtPixelBecomesOneSquareBlockOfItsColour();
};

void IconTest::everyArtPixelBecomesOneSquareBlockOfItsColour_data() {
    QTest::addColumn<int>("size");
    for (const int size : {32, 64, 128}) {
        QTest::newRow(qPrintable(QString::number(size))) << size;
    }
}

void IconTest::everyArtPixelBecomesOneSquareBlockOfItsColour() {
    QFETCH(int, size);
    const QImage art =
        QImage(QStringLiteral(KYOSO_ICON_ART)).convertToFormat(QImage::Format_ARGB32);
    const QImage icon = QImage(QStringLiteral(KYOSO_ICON_DIR "/%1/" KYOSO_APP_ID ".png").arg(size))
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(art.size(), QSize(32, 32));
    QCOMPARE(icon.size(), QSize(size, size));

    const int block = size / art.width();
    int transparent = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb want = art.pixel(x / block, y / block);
            const QRgb got = icon.pixel(x, y);
            // A fully transparent pixel has no colour worth keeping.
            if (qAlpha(want) == 0) {
                QVERIFY2(qAlpha(got) == 0, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
                ++transparent;
            } else {
                QVERIFY2(got == want, qPrintable(QStringLiteral("at %1,%2: %3 for %4")
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(got, 8, 16)
                                                     .arg(want, 8, 16)));
            }
        }
    }
    // The surround stays see-through: the icon sits on any panel or menu.
    QVERIFY(transparent > 0);
}

QTEST_GUILESS_MAIN(IconTest)
#include "icon_test.moc"
