/*
 * Reads the settings file in stages: load() fetches the text, parse() checks the root object and
 * hands "ads" and "fonts" to their own readers. Problems are collected as lines in `errors`
 * instead of thrown, and one bad value does not stop the rest from being read. A false result
 * therefore means something was reported, not that `out` is unchanged.
 */
#include "game/services/GameSettings.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/ui.h"

namespace game {

namespace {

using nlohmann::json;

bool isFile(const std::string& path) {
    // The error_code overload reports failure by returning false instead of throwing, so an
    // unreachable path counts as not a file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The first four bytes of a font file the text renderer opens: TrueType (version 1.0 or Apple's
// "true"), OpenType with outlines ("OTTO") and collections ("ttcf"). Anything else (a text file, an
// empty one) would open nothing, and every label in that face would go blank.
bool isFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 4> tag{};
    // A file shorter than four bytes fails the read and is rejected here.
    if (!in.read(tag.data(), tag.size())) return false;
    const std::string t(tag.data(), tag.size());
    // The explicit length matters: the tag starts with a zero byte, and without it the string
    // would be empty.
    return t == std::string("\0\1\0\0", 4) || t == "true" || t == "OTTO" || t == "ttcf";
}

// A file that does not exist, or is not a font, is reported and the default font stays.
bool readFonts(const json& fonts, const std::string& source, FontSettings& out,
               std::vector<std::string>& errors) {
    bool ok = true;
    auto fail = [&](const std::string& key, const std::string& what) {
        errors.push_back(source + ": fonts" + (key.empty() ? "" : "." + engine::quotedKey(key)) + ": " +
                         what + "; the default font is kept");
        ok = false;
    };
    if (!fonts.is_object()) {
        fail("", "expected an object");
        return false;
    }
    // An unknown key makes the result false, but the known ones are still read.
    for (auto& [k, _] : fonts.items())
        if (k != "directory" && k != "regular" && k != "bold" && k != "display") fail(k, "unknown key");
    // Changes gather in a copy that starts from the present values, so a rejected entry leaves its
    // slot as it was. The copy is written back even when some entries failed.
    FontSettings f = out;
    if (auto it = fonts.find("directory"); it != fonts.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            fail("directory", "expected a folder");
        } else {
            const std::string dir = it->get<std::string>();
            const std::string r = dir + "/DejaVuSans.ttf", b = dir + "/DejaVuSans-Bold.ttf";
            // The folder counts only if both faces are usable fonts; otherwise neither slot
            // changes, so regular and bold are not mixed from one bad folder.
            if (!isFile(r) || !isFile(b) || !isFontFile(r) || !isFontFile(b)) {
                fail("directory",
                     engine::quotedKey(dir) + " does not hold DejaVuSans.ttf and DejaVuSans-Bold.ttf");
            } else {
                f.regular = r;
                f.bold = b;
            }
        }
    }
    // Either file alone may be given; a bad one keeps what was there.
    for (auto [key, slot] :
         {std::pair{"regular", &f.regular}, std::pair{"bold", &f.bold}, std::pair{"display", &f.display}}) {
        // Runs after "directory", so a single file overrides the folder: with both "directory" and
        // "bold" valid, regular comes from the folder and bold from its own path. The display face
        // is set only here.
        auto it = fonts.find(key);
        if (it == fonts.end()) continue;
        if (!it->is_string() || it->get<std::string>().empty()) {
            fail(key, "expected a path");
            continue;
        }
        if (!isFile(it->get<std::string>())) {
            fail(key, engine::quotedKey(it->get<std::string>()) + " is not a file");
            continue;
        }
        if (!isFontFile(it->get<std::string>())) {
            fail(key, engine::quotedKey(it->get<std::string>()) + " is not a TrueType or OpenType font");
            continue;
        }
        *slot = it->get<std::string>();
    }
    out = f;
    return ok;
}

}  // namespace

bool GameSettings::parse(const std::string& text, const std::string& source, GameSettings& out,
                         std::vector<std::string>& errors) {
    json doc;
    std::string error;
    // Size and nesting depth are capped. Valid JSON whose root is not an object, such as [1],
    // leaves the error text empty and gets the fixed message instead.
    if (!engine::parseJson(text, doc, error, {kMaxBytes, kMaxDepth}) || !doc.is_object()) {
        errors.push_back(source + ": " + (error.empty() ? "not a JSON object" : engine::quoted(error)) +
                         "; every setting keeps its default");
        return false;
    }
    bool ok = true;
    for (auto& [k, _] : doc.items())
        if (k != "ads" && k != "fonts") {
            errors.push_back(source + ": " + engine::quotedKey(k) + ": unknown key; ignored");
            ok = false;
        }
    // The reader stands left of && so that it runs even when ok is already false; the other way
    // round, an unknown key would skip the whole section.
    if (auto ads = doc.find("ads"); ads != doc.end())
        ok = AdSettings::readSection(*ads, source, out.ads, errors) && ok;
    if (auto fonts = doc.find("fonts"); fonts != doc.end())
        ok = readFonts(*fonts, source, out.fonts, errors) && ok;
    return ok;
}

// An unreadable file leaves `out` untouched. Otherwise the path becomes the source name that
// starts each error line.
bool GameSettings::load(const std::string& path, GameSettings& out, std::vector<std::string>& errors) {
    std::string text, error;
    if (!engine::readTextFile(path, kMaxBytes, text, error)) {
        errors.push_back(path + ": " + error + "; every setting keeps its default");
        return false;
    }
    return parse(text, path, out, errors);
}

}  // namespace game
