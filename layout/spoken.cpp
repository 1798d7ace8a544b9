// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// spoken.cpp: the race in words.
#include "spoken.h"

#include "layout.h"

namespace kyoso {

std::array<Standing, RunnerCount> StandingsOf(const WindowModel& model) {
    std::array<Standing, RunnerCount> standings;
    for (int i = 0; i < RunnerCount; ++i) {
        // A runner counts as finished once its Left is at or left of ParkX, 200 twips, where
        // arrivals are held.
        standings[i].finished = model.Image1[i].Left <= ParkX;
        const std::string number = std::to_string(i + 1);
        // Result boxes hold runner numbers from 1, so runner index 2 matches a box whose caption
        // is 3; a runner in no box keeps place -1 even when finished.
        for (int place = 0; place < PlaceCount; ++place) {
            if (model.Label16[place].Caption == number) {
                standings[i].place = place;
            }
        }
    }
    return standings;
}

std::string RunnerName(int runner) {
    // Runners are numbered from 1: runner 0 gives 1番, a space, then its character.
    return std::to_string(runner + 1) + "番 " + Runners[runner].character;
}

std::string RunnerDescription(int runner, const Standing& standing) {
    std::string description = std::to_string(runner + 1) + "コース";
    // A shown place takes precedence over finished; a runner past the goal but beyond the shown
    // places gets only ゴール.
    if (standing.place >= 0) {
        description += std::string("、") + PlaceHeadings[standing.place].caption + "でゴール";
    } else if (standing.finished) {
        description += "、ゴール";
    }
    return description;
}

std::string PlaceName(int place) {
    // The full-width digits run on from "１" (U+FF11), three bytes each in UTF-8.
    std::string digit = "１";
    // Adds place to the last UTF-8 byte, so places 0 to 8 stay within the full-width digits from １
    // to ９.
    digit[2] = static_cast<char>(digit[2] + place);
    return digit + "着";
}

std::string ResultsSpoken(const std::array<Standing, RunnerCount>& standings,
                          const std::optional<Cheered>& cheered) {
    std::string spoken;
    // Walks places in order and, within each, every runner, putting 、 before each entry after the
    // first; with no placed runner the text starts at 。.
    for (int place = 0; place < PlaceCount; ++place) {
        for (int i = 0; i < RunnerCount; ++i) {
            if (standings[i].place == place) {
                spoken += std::string(spoken.empty() ? "" : "、") + PlaceHeadings[place].caption +
                          " " + RunnerName(i);
            }
        }
    }
    spoken += "。";
    if (cheered) {
        spoken +=
            "応援した" + RunnerName(cheered->runner) + "は" + PlaceName(cheered->place) + "。";
    }
    return spoken + "「" + Command3Item.spokenName + "」で次の競走を始めます";
}

std::string PickSpoken(int runner) {
    return RunnerName(runner) + "を応援します";
}

std::array<std::string, 2> PickLinesOf(const Cheered& cheered, const CheerTally& tally) {
    std::string counts = "応援" + std::to_string(tally.races) + "回";
    for (int place = 0; place < PlaceCount; ++place) {
        // The counts line gives the number of races, then each place's count, separated by
        // full-width spaces.
        counts += "　" + PlaceName(place) + std::to_string(tally.places[place]) + "回";
    }
    return {"応援：" + RunnerName(cheered.runner) + "　" + PlaceName(cheered.place), counts};
}

}  // namespace kyoso
