// runner_art.cpp: the runner pictures and the icon, compiled in as the XPM source they are, so
// that showing them reads no file and starts no image reader.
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
constexpr auto Art = std::to_array<XpmArt>({
    monkey_xpm,
    rabbit_xpm,
    frog_xpm,
    calico_cat_xpm,
    bear_xpm,
    striped_cat_xpm,
    chick_xpm,
    white_cat_xpm,
});
static_assert(Art.size() == RunnerCount,
              "give each runner a picture: a 32 by 32 XPM in assets/, included above and named "
              "in this table");

}  // namespace

const std::array<XpmArt, RunnerCount> RunnerArt = Art;
const XpmArt AppIconArt = kyoso_xpm;

}  // namespace kyoso
