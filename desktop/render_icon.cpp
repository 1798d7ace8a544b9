// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// kyoso_render_icon: enlarges the 32 by 32 pixel-art icon for the desktop's icon theme.
// Usage: kyoso_render_icon SOURCE.xpm SIZE OUTPUT.png
#include <QCoreApplication>
#include <QImage>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool sizeOk = false;
    const int size = args.size() == 4 ? args[2].toInt(&sizeOk) : 0;
    if (!sizeOk || size <= 0) {
        qCritical("usage: kyoso_render_icon SOURCE.xpm SIZE OUTPUT.png");
        return 2;
    }
    const QImage art(args[1]);
    if (art.isNull()) {
        qCritical("cannot read %s", qPrintable(args[1]));
        return 1;
    }
    if (size % art.width() != 0 || size % art.height() != 0) {
        qCritical("%d is not a whole multiple of the art's size", size);
        return 2;
    }
    // Whole multiples and nearest-neighbour sampling turn every art pixel into a square block
    // of one colour: the art stays crisp instead of blurring.
    const QImage icon = art.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return icon.save(args[3], "PNG") ? 0 : 1;
}
