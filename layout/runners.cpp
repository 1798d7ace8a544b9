// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// runners.cpp: each runner's picture and character, and the game's icon. The pictures are
// compiled in as the XPM source they are, so that showing them reads no file and starts no image
// reader.
#include "bear.xpm"
#include "calico-cat.xpm"
#include "chick.xpm"
#include "frog.xpm"
#include "kyoso.xpm"
#include "layout.h"
#include "monkey.xpm"
#include "rabbit.xpm"
#include "striped-cat.xpm"
#include "white-cat.xpm"

namespace kyoso {

namespace {

// By runner.
constexpr auto Looks = std::to_array<RunnerLook>({
    {monkey_xpm, "サル"},
    {rabbit_xpm, "ウサギ"},
    {frog_xpm, "カエル"},
    {calico_cat_xpm, "ミケネコ"},
    {bear_xpm, "クマ"},
    {striped_cat_xpm, "トラネコ"},
    {chick_xpm, "ヒヨコ"},
    {white_cat_xpm, "シロネコ"},
});
static_assert(Looks.size() == RunnerCount,
              "give each runner a picture and a character: a 32 by 32 XPM in assets/, included "
              "above, and its name in this table");

}  // namespace

const std::array<RunnerLook, RunnerCount> Runners = Looks;
const XpmArt AppIconArt = kyoso_xpm;

}  // namespace kyoso
