// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The web page in a real browser engine: Chromium, Firefox or WebKit (engines/engines.mjs),
// the same scenarios in each, by what they test (page/): every item where the field mapping puts
// it on a phone, a laptop and a large screen, the page zoomed in to 400%, with a reader's wider
// text spacing and under forced colours (screens); whole rounds by the keyboard alone and by touch
// or mouse, the places shown against the game's state and the words announced at the end, no
// press lost while the page loads, the keys still playing after Tab (play); a runner to cheer for
// (pick); bold texts drawn bold and each runner's picture (look); axe-core's accessibility rules,
// the page's names and reading order (accessibility); the content security policy, the page's own
// entry, which the other tests replace with theirs, starting its program, and play with the
// network gone (served). Any error or content-policy violation the page meets fails the test that
// met it. They share one engine and one server (page/harness.mjs), and at the end it prints the
// table of what passed, by screen size.
//
// Run by CTest (tests/web/CMakeLists.txt), once per engine, as
//   KYOSO_ENGINE=<chromium|firefox|webkit> KYOSO_SITE=<built site> KYOSO_NODE_MODULE=<kyoso.cjs> \
//     node --test tests/web/page.test.mjs
// or one part alone, the same way, as node --test tests/web/page/<part>.test.mjs.
// With KYOSO_SHOTS=<folder>, it also keeps a screenshot of each size at a race's end there.
import './page/screens.test.mjs';
import './page/play.test.mjs';
import './page/pick.test.mjs';
import './page/look.test.mjs';
import './page/accessibility.test.mjs';
import './page/served.test.mjs';
