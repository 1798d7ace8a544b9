// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// figures.h: what a test measured, kept in a file of its own for the check's summary.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kyoso::testing {

// Keeps `text` as the figures of `name`, in the folder KYOSO_FIGURES names (the build's figures/,
// as CTest runs the test), in place of those of an earlier run; nothing when it names none.
inline void KeepFigures(const std::string& name, const std::string& text) {
    const char* folder = std::getenv("KYOSO_FIGURES");
    if (folder == nullptr) {
        return;
    }
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / (name + ".txt")) << text << '\n';
}

}  // namespace kyoso::testing
