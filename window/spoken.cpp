// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// spoken.cpp: the race in words.
#include "spoken.h"

#include <QStringList>
#include <string>

#include "layout.h"

namespace kyoso {
namespace {

QString PlaceName(int place) {
    return QString::fromUtf8(PlaceHeadings[place].caption);
}

}  // namespace

// A runner counts as finished once its picture's left edge is at or left of ParkX; its place is
// the result box whose caption is its one-based number, so runner 2 matches the caption "3", and a
// later matching box overrides an earlier one.
std::array<Standing, RunnerCount> StandingsOf(const WindowModel& model) {
    std::array<Standing, RunnerCount> standings;
    for (int i = 0; i < RunnerCount; ++i) {
        standings[i].finished = model.Image1[i].Left <= ParkX;
        const std::string number = std::to_string(i + 1);
        for (int place = 0; place < PlaceCount; ++place) {
            if (model.Label16[place].Caption == number) {
                standings[i].place = place;
            }
        }
    }
    return standings;
}

QString RunnerName(int runner) {
    return QStringLiteral("%1番 %2")
        .arg(runner + 1)
        .arg(QString::fromUtf8(Runners[runner].character));
}

// Standing.place being negative means the runner holds no place, so it is "finished" only by its
// position; for example, runner 0 with a place of 0 reads "1コース、" followed by the first place's
// heading and "でゴール".
QString RunnerDescription(int runner, const Standing& standing) {
    QString description = QStringLiteral("%1コース").arg(runner + 1);
    if (standing.place >= 0) {
        description += QStringLiteral("、%1でゴール").arg(PlaceName(standing.place));
    } else if (standing.finished) {
        description += QStringLiteral("、ゴール");
    }
    return description;
}

// Lists the places in order, and within each place the runners by index, then adds the prompt
// naming the third button.
QString ResultsSpoken(const std::array<Standing, RunnerCount>& standings) {
    QStringList places;
    for (int place = 0; place < PlaceCount; ++place) {
        for (int i = 0; i < RunnerCount; ++i) {
            if (standings[i].place == place) {
                places << QStringLiteral("%1 %2").arg(PlaceName(place), RunnerName(i));
            }
        }
    }
    return places.join(QStringLiteral("、")) + QStringLiteral("。「%1」で次の競走を始めます")
                                                   .arg(QString::fromUtf8(Buttons[2].spokenName));
}

}  // namespace kyoso
