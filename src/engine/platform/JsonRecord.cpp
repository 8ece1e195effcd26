#include "engine/platform/JsonRecord.h"

#include <fmt/format.h>

#include <cstdlib>

namespace engine {

std::string describe(const JsonIssue& issue) {
    return issue.path.empty() ? issue.message : issue.path + ": " + issue.message;
}

namespace json_detail {

double shortestDecimal(float f) {
    // fmt prints the shortest text that reads back as the same float.
    std::string s = fmt::format("{}", f);
    return std::strtod(s.c_str(), nullptr);
}

template <class J>
static std::string typeNameOf(const J& j) {
    switch (j.type()) {
        case nlohmann::detail::value_t::null: return "null";
        case nlohmann::detail::value_t::object: return "an object";
        case nlohmann::detail::value_t::array: return "an array";
        case nlohmann::detail::value_t::string: return "a text";
        case nlohmann::detail::value_t::boolean: return "a boolean";
        case nlohmann::detail::value_t::number_integer:
        case nlohmann::detail::value_t::number_unsigned:
        case nlohmann::detail::value_t::number_float: return "a number";
        default: return "an unreadable value";
    }
}
std::string typeName(const nlohmann::json& j) { return typeNameOf(j); }
std::string typeName(const OrderedJson& j) { return typeNameOf(j); }

std::string indexPath(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
std::string memberPath(const std::string& path, const char* name) {
    return path.empty() ? std::string(name) : path + "." + name;
}

}  // namespace json_detail

bool parseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace engine
