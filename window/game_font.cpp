// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// game_font.cpp: the field's fonts in Qt's terms.
#include "game_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace kyoso {
namespace {

QStringList Families(std::span<const char* const> families) {
    QStringList list;
    for (const char* family : families) {
        list.append(QString::fromUtf8(family));
    }
    return list;
}

// The first of `families` that is installed, or none. A font asked for by a list of faces makes
// Qt work out fallbacks for the whole list at every size, weight and script the window uses, a
// search through every installed font each time; asked for by the one face that is there, it is
// loaded at once. That search was a fifth of the game's start-up. Every font of the field takes
// the same list, so the answer is kept for the list last asked about.
QString FirstInstalled(std::span<const char* const> families) {
    static const char* const* askedFor = nullptr;
    static QString installed;
    if (families.data() != askedFor) {
        const QStringList preferred = Families(families);
        const auto found =
            std::find_if(preferred.begin(), preferred.end(),
                         [](const QString& family) { return QFontDatabase::hasFamily(family); });
        installed = found != preferred.end() ? *found : QString();
        askedFor = families.data();
    }
    return installed;
}

}  // namespace

QFont GameFont(const Font& font) {
    QFont qt;
    const QString installed = FirstInstalled(font.families);
    if (installed.isEmpty()) {
        // None is there: let Qt find the closest it can.
        qt.setFamilies(Families(font.families));
    } else {
        qt.setFamily(installed);
    }
    qt.setStyleHint(QFont::SansSerif);
    qt.setPointSizeF(font.points);
    qt.setBold(font.bold);
    return qt;
}

}  // namespace kyoso
