/*
 * Holds the parts of JSON reading that need no templates: wording for issues and their paths,
 * bounded parsing and bounded file reading. Text goes through a size check, then a scan of its
 * nesting, and only then to the parser, so an oversized or very deep text is refused before a
 * value is built from it. Files are checked for their kind before they are opened, then read in
 * chunks up to the limit. Failures return false and put the reason in error without the file's
 * path, which the caller adds.
 */
#include "engine/platform/JsonRecord.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "engine/core/LogText.h"

namespace engine {

std::string describe(const JsonIssue& issue) {
    // An empty path stands for the outermost value, so the message goes without a prefix.
    return issue.path.empty() ? issue.message : issue.path + ": " + issue.message;
}

namespace json_detail {

double shortestDecimal(float f) {
    // fmt prints the shortest text that reads back as the same float.
    std::string s = fmt::format("{}", f);
    // Reading the short text as a double gives the double nearest to 0.8, which prints as 0.8;
    // widening the float directly would keep its rounding error.
    return std::strtod(s.c_str(), nullptr);
}

// One body serves both overloads below, as json and ordered_json are different types that share
// the same value_t.
template <class J>
static std::string typeNameOf(const J& j) {
    switch (j.type()) {
        case nlohmann::detail::value_t::null:
            return "null";
        case nlohmann::detail::value_t::object:
            return "an object";
        case nlohmann::detail::value_t::array:
            return "an array";
        case nlohmann::detail::value_t::string:
            return "a text";
        case nlohmann::detail::value_t::boolean:
            return "a boolean";
        case nlohmann::detail::value_t::number_integer:
        case nlohmann::detail::value_t::number_unsigned:
        case nlohmann::detail::value_t::number_float:
            return "a number";
        // Binary and discarded values end up here.
        default:
            return "an unreadable value";
    }
}
std::string typeName(const nlohmann::json& j) { return typeNameOf(j); }
std::string typeName(const OrderedJson& j) { return typeNameOf(j); }

// Paths grow from the outside in: index 2 of "heroUnlocks" gives "heroUnlocks[2]", and memberPath
// with "id" then gives "heroUnlocks[2].id".
std::string indexPath(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
std::string memberPath(const std::string& path, const char* name) {
    return path.empty() ? std::string(name) : path + "." + name;
}

std::string outsideMemberPath(const std::string& path, const std::string& name) {
    std::string shown = quotedKey(name);
    return path.empty() ? shown : path + "." + shown;
}

}  // namespace json_detail

// A result above stopAt means only "too deep", as the scan ends at the first bracket past it.
// Brackets inside strings do not count: {"a":"[["} has depth 1.
int jsonNestingDepth(std::string_view text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash hides exactly one character, so \" does not end the string, while in \\"
            // the second backslash is the hidden one and the quote does end it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > stopAt) return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket must not take depth below zero, or it would hide as many
            // later openings from the limit. Such text is left for the parser to refuse.
            --depth;
        }
    }
    return deepest;
}

bool parseJson(std::string_view text, nlohmann::json& out, std::string& error, JsonLimits limits) {
    if (text.size() > limits.maxBytes) {
        error = fmt::format("the text is {} bytes, more than the {} allowed", text.size(), limits.maxBytes);
        return false;
    }
    // Text exactly at the limit passes: with maxDepth 2, the third open bracket makes the scan
    // return 3 and the text is refused.
    if (jsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = fmt::format("the text nests more than {} levels deep", limits.maxDepth);
        return false;
    }
    try {
        // When the parser throws, the assignment has not happened and out keeps its former value;
        // running out of memory sets it to null instead.
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The parser's message repeats what it last read: cut it and make it safe to print.
        std::string q = quoted(e.what(), 200);
        // Strips the surrounding quotes: "abc" becomes abc. When something follows the closing
        // quote, as in "abc"..., the text inside is kept and the dots are put back.
        error = q.substr(1, q.rfind('"') - 1) + (q.back() == '"' ? "" : "...");
        return false;
    } catch (const std::bad_alloc&) {
        out = nullptr;
        error = "out of memory while reading the text";
        return false;
    }
}

std::string notARegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code form reports failure without throwing, and status follows symbolic links, so
    // a link to a regular file passes.
    const auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(st) || std::filesystem::is_regular_file(st)) return {};
    const char* kind = std::filesystem::is_directory(st) ? "a folder"
                       : std::filesystem::is_fifo(st)    ? "a pipe"
                       : std::filesystem::is_socket(st)  ? "a socket"
                       : std::filesystem::is_block_file(st) || std::filesystem::is_character_file(st)
                           ? "a device"
                           : "something other than a file";
    return fmt::format("is {}, not a regular file", kind);
}

bool readTextFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    if (std::string why = notARegularFile(path); !why.empty()) {
        error = why;
        out.clear();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // Read one byte past the limit: a larger file (or a pipe that never ends) is refused without
    // holding more than that.
    out.clear();
    try {
        std::string chunk(64 * 1024, '\0');
        while (in) {
            // The last read usually comes up short and sets the fail bit, which ends the loop, but
            // gcount still tells how much arrived. A file of 100000 bytes comes as 65536 and then
            // 34464.
            in.read(chunk.data(), std::streamsize(chunk.size()));
            out.append(chunk.data(), size_t(in.gcount()));
            // Checked after each append, so out goes past maxBytes by one chunk at most before it
            // is cleared.
            if (out.size() > maxBytes) {
                error = fmt::format("is larger than the {} bytes a file of its kind may hold", maxBytes);
                out.clear();
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        out.clear();
        error = "out of memory while reading the file";
        return false;
    }
    // A normal end of file sets the eof and fail bits but not bad, so this catches only real read
    // errors.
    if (in.bad()) {
        error = "cannot be read";
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
