// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// game_font.cpp: the window's Japanese sans-serif face.
#include "game_font.h"

#include <QFontDatabase>
#include <algorithm>

namespace kyoso {
namespace {

// The first preferred face that is installed, or none. A font asked for by a list of faces
// makes Qt work out fallbacks for the whole list at every size, weight and script the window
// uses, a search through every installed font each time; asked for by the one face that is
// there, it is loaded at once. That search was a fifth of the game's start-up.
QString InstalledJapaneseFamily() {
    static const QString installed = [] {
        const QStringList preferred = JapaneseFamilies();
        const auto found =
            std::find_if(preferred.begin(), preferred.end(),
                         [](const QString& family) { return QFontDatabase::hasFamily(family); });
        return found != preferred.end() ? *found : QString();
    }();
    return installed;
}

}  // namespace

QStringList JapaneseFamilies() {
    return {
        QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
        QStringLiteral("VL PGothic"),      QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("IPAexGothic"),     QStringLiteral("TakaoPGothic"),
    };
}

QFont GameFont(const Face& face) {
    QFont font;
    const QString installed = InstalledJapaneseFamily();
    if (installed.isEmpty()) {
        // None is there: let Qt find the closest it can.
        font.setFamilies(JapaneseFamilies());
    } else {
        font.setFamily(installed);
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(face.points);
    font.setBold(face.bold);
    return font;
}

}  // namespace kyoso
