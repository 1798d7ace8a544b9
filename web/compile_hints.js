// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
//# allFunctionsCalledOnLoad
// Put before kyoso.mjs (web/CMakeLists.txt). The comment above tells Chromium that the page calls
// nearly every function of the module as it starts, so it compiles them all while the module
// arrives, off the page's thread, rather than one by one as each is first called.
