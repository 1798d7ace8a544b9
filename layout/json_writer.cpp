// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// json_writer.cpp: JSON written out as it goes.
#include "json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kyoso {

// open() runs startValue() before the new level is pushed, so the comma and indent it writes
// belong to the enclosing container.
JsonWriter& JsonWriter::beginObject() {
    open('{');
    levels_.push_back({true});
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    levels_.push_back({false});
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

// afterKey_ tells the next value, or a nested open(), that its place is already set, so it writes
// no second separator.
JsonWriter& JsonWriter::key(std::string_view name) {
    if (levels_.empty() || !levels_.back().isObject || afterKey_) {
        throw std::logic_error("a key belongs in an object, before its value");
    }
    separate();
    writeString(name);
    out_ << ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    startValue();
    writeString(text);
    return *this;
}

JsonWriter& JsonWriter::value(int number) {
    startValue();
    out_ << number;
    return *this;
}

// The non-finite check comes before startValue() so that a refused number leaves afterKey_ and the
// output untouched.
JsonWriter& JsonWriter::value(double number) {
    if (!std::isfinite(number)) {
        throw std::domain_error("JSON has no NaN or infinity");
    }
    startValue();
    std::array<char, 32> digits;
    // to_chars with no format gives the shortest decimal that reads back as the same double; 32
    // characters hold any of them.
    const auto [end, error] = std::to_chars(digits.begin(), digits.end(), number);
    out_.write(digits.data(), end - digits.begin());
    return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
    startValue();
    out_ << (truth ? "true" : "false");
    return *this;
}

// At the top level (no open container) nothing precedes the value; in an array each element gets
// its separator; in an object a value without a key throws.
void JsonWriter::startValue() {
    if (afterKey_) {
        afterKey_ = false;  // the value of the key just written
    } else if (!levels_.empty()) {
        if (levels_.back().isObject) {
            throw std::logic_error("a value in an object follows its key");
        }
        separate();
    }
}

// The first member gets only a newline and each later one ",\n"; the indent is two spaces per open
// level, so an element of an array inside an object gets four.
void JsonWriter::separate() {
    out_ << (levels_.back().empty ? "\n" : ",\n") << std::string(2 * levels_.size(), ' ');
    levels_.back().empty = false;
}

void JsonWriter::open(char bracket) {
    startValue();
    out_ << bracket;
}

// The kind of bracket must match the innermost level; an empty container closes on its own line as
// "{}" or "[]".
void JsonWriter::close(char bracket) {
    if (levels_.empty() || levels_.back().isObject != (bracket == '}') || afterKey_) {
        throw std::logic_error("a bracket closed that was not open, or a key left without value");
    }
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) {
        out_ << '\n' << std::string(2 * levels_.size(), ' ');
    }
    out_ << bracket;
    // Closing the outermost value ends the output with a newline.
    if (levels_.empty()) {
        out_ << '\n';
    }
}

void JsonWriter::writeString(std::string_view text) {
    out_ << '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out_ << "\\\"";
                break;
            case '\\':
                out_ << "\\\\";
                break;
            case '\n':
                out_ << "\\n";
                break;
            case '\t':
                out_ << "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr char hex[] = "0123456789abcdef";
                    out_ << "\\u00" << hex[(c >> 4) & 0xf] << hex[c & 0xf];
                } else {
                    out_ << c;
                }
        }
    }
    out_ << '"';
}

}  // namespace kyoso
