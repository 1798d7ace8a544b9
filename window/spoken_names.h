// spoken_names.h: what a screen reader says for the items a player presses or reads the
// results from.
#pragma once

#include <array>

namespace kyoso {

struct SpokenItem {
    const char* item;  // object name of the item
    const char* name;
    const char* description;  // empty for none
};

// The start button's caption spaces its two kana apart for looks; spoken, it is one word.
// A result box is named after its place, so that its value, the runner's number, is heard
// together with the place it took.
inline constexpr std::array<SpokenItem, 9> SpokenItems = {{
    {"Command1", "ようーい", "走者をスタートラインに並べます"},
    {"Command2", "どん", "競走を始めます"},
    {"Command3", "もう一度", "結果を消して、走者を原っぱに散らします"},
    {"Label11", "１着", ""},
    {"Label12", "２着", ""},
    {"Label13", "３着", ""},
    {"Label16(0)", "１着", "１着の走者の番号"},
    {"Label16(1)", "２着", "２着の走者の番号"},
    {"Label16(2)", "３着", "３着の走者の番号"},
}};

}  // namespace kyoso
