// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// kyoso_layout_data: writes the layout's table, the field mapping's constants and the race's
// numbers as JSON, so that scripts and other front ends read them rather than copy them. The
// keys are the C++ names. With --client, it adds where the window draws the field at that
// client size, so that no script maps the field itself.
// Usage: kyoso_layout_data [--client WIDTHxHEIGHT] [OUTPUT.json]   (standard output if none)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "layout_json.h"

namespace kyoso {
namespace {

// "800x600" as a size of at least a pixel each way; none if it is not one.
std::optional<PixelSize> ParseClient(const std::string& text) {
    PixelSize size;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &size.width, &size.height, &rest) != 2 ||
        size.width < 1 || size.height < 1) {
        return std::nullopt;
    }
    return size;
}

}  // namespace
}  // namespace kyoso

int main(int argc, char* argv[]) {
    std::optional<kyoso::PixelSize> client;
    std::string output;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--client" && a + 1 < argc) {
            client = kyoso::ParseClient(argv[++a]);
            if (!client) {
                std::cerr << "kyoso_layout_data: --client takes WIDTHxHEIGHT, not " << argv[a]
                          << '\n';
                return 2;
            }
        } else if (output.empty() && !arg.starts_with("-")) {
            output = arg;
        } else {
            std::cerr << "usage: kyoso_layout_data [--client WIDTHxHEIGHT] [OUTPUT.json]\n";
            return 2;
        }
    }

    // Indented, and the Japanese texts as they are rather than escaped.
    const std::string data = kyoso::LayoutJson(client).dump(2) + '\n';
    if (output.empty()) {
        std::cout << data;
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream file(output, std::ios::binary);
    file << data;
    file.close();
    if (!file) {
        std::cerr << "kyoso_layout_data: cannot write " << output << '\n';
        return 1;
    }
    return 0;
}
