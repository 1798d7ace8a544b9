// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// json_writer.h: JSON written out as it goes, indented, with text escaped as JSON requires: how
// the layout's numbers and names leave the C++ for scripts and other front ends.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace kyoso {

// Writes one JSON value to a stream. Objects and arrays are opened and closed in pairs; inside
// an object every value follows its key. Text is taken as UTF-8 and written as it is, but for
// what JSON escapes: quotes, backslashes and control characters.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(int number);
    // The shortest decimal that reads back as the same double; never NaN or infinite.
    JsonWriter& value(double number);
    JsonWriter& value(bool truth);

    // `name` and its value, in an object.
    template <typename T>
    JsonWriter& field(std::string_view name, const T& v) {
        return key(name).value(v);
    }

private:
    // Starts a value: after its key in an object, on a line of its own in an array.
    void startValue();
    // Ends the member or element before with a comma and starts a line for the next.
    void separate();
    void open(char bracket);
    void close(char bracket);
    void writeString(std::string_view text);

    struct Level {
        bool isObject;
        bool empty = true;
    };

    std::ostream& out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace kyoso
