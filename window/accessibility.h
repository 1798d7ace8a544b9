// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// accessibility.h: what assistive technology learns of the game beyond what Qt tells of its
// widgets by itself.
#pragma once

namespace kyoso {

// Teaches Qt how to present the game's own items to a screen reader: the window as a frame,
// the game by its name and what it is, each result box as read-only text named by its place's
// heading, and each runner as an object of its own. Once per program; later calls do nothing.
void InstallAccessibility();

}  // namespace kyoso
