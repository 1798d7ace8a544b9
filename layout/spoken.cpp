// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// spoken.cpp: the race in words.
#include "spoken.h"

#include "layout.h"

namespace kyoso {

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

std::string RunnerName(int runner) {
    return std::to_string(runner + 1) + "番 " + Runners[runner].character;
}

std::string RunnerDescription(int runner, const Standing& standing) {
    std::string description = std::to_string(runner + 1) + "コース";
    if (standing.place >= 0) {
        description += std::string("、") + PlaceHeadings[standing.place].caption + "でゴール";
    } else if (standing.finished) {
        description += "、ゴール";
    }
    return description;
}

std::string ResultsSpoken(const std::array<Standing, RunnerCount>& standings) {
    std::string spoken;
    for (int place = 0; place < PlaceCount; ++place) {
        for (int i = 0; i < RunnerCount; ++i) {
            if (standings[i].place == place) {
                spoken += std::string(spoken.empty() ? "" : "、") + PlaceHeadings[place].caption +
                          " " + RunnerName(i);
            }
        }
    }
    return spoken + "。「" + Buttons[2].spokenName + "」で次の競走を始めます";
}

}  // namespace kyoso
