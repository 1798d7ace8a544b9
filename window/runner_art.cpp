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

const std::array<XpmArt, RunnerCount> RunnerArt = {{
    monkey_xpm,
    rabbit_xpm,
    frog_xpm,
    calico_cat_xpm,
    bear_xpm,
    striped_cat_xpm,
    chick_xpm,
    white_cat_xpm,
}};
const XpmArt AppIconArt = kyoso_xpm;

}  // namespace kyoso
