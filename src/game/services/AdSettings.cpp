/*
 * Reads the advert settings out of JSON over a record that already holds usable values. Loading
 * hands the file's text to parsing, which finds the "ads" object and passes it to the section
 * reader; a caller that has already parsed the document can enter at that last step. Fields are
 * checked one by one, so a bad value costs only itself, and the problems gather in a shared error
 * list.
 */
#include "game/services/AdSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core.h"
#include "engine/platform.h"
#include "game/services/GameSettings.h"

namespace game {

namespace {

using nlohmann::json;

// Carries the source name, the error list and the verdict through the field readers. An absent key
// returns silently and leaves `ok` alone; a bad one goes through `fail`, which adds a line and
// clears `ok` but lets the later keys be read. It holds references, so it must not outlive the
// call that made it.
struct Reader {
    const std::string& source;
    std::vector<std::string>& errors;
    bool ok = true;

    void fail(const std::string& key, const std::string& what) {
        errors.push_back(source + ": ads." + engine::quotedKey(key) + ": " + what + "; the default is kept");
        ok = false;
    }
    void text(const json& o, const char* key, std::string& v, bool decimal = false) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_string() || it->get<std::string>().empty())
            return fail(key, "expected a non-empty string");
        // With `decimal` set, "1000001" passes, while "-5" and "10.5" are refused because a sign
        // or point is not a digit.
        if (decimal && !AdSettings::isDecimal(it->get<std::string>()))
            return fail(key, "expected a decimal number as a string");
        v = it->get<std::string>();
    }
    void seconds(const json& o, const std::string& path, const char* key, float& v) {
        auto it = o.find(key);
        if (it == o.end()) return;
        // The type is tested first because converting a non-number would throw. Finiteness needs
        // its own test, since NaN compares false against both bounds. Both ends are allowed: 0 and
        // 3600 pass, 3600.5 does not.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
            it->get<double>() > 3600)
            return fail(path + key, "expected seconds from 0 to 3600");
        v = float(it->get<double>());
    }
    void flag(const json& o, const std::string& path, const char* key, bool& v) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_boolean()) return fail(path + key, "expected true or false");
        v = it->get<bool>();
    }
    void network(const json& o, const char* key, SimulatedAdSettings& n) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_object()) return fail(key, "expected an object");
        std::string path = std::string(key) + ".";
        // Unknown keys are reported but do not stop the known ones. With {"loadSeconds": 4000,
        // "failLoads": true} under networkA, loadSeconds stays as it was, failLoads becomes true,
        // and the error names "networkA.loadSeconds".
        for (auto& [k, _] : it->items())
            if (k != "loadSeconds" && k != "failLoads" && k != "advertSeconds") fail(path + k, "unknown key");
        seconds(*it, path, "loadSeconds", n.loadSeconds);
        flag(*it, path, "failLoads", n.failLoads);
        seconds(*it, path, "advertSeconds", n.advertSeconds);
    }
};

}  // namespace

bool AdSettings::isDecimal(const std::string& s) {
    // The loop below would accept an empty string, having no character to refuse.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool AdSettings::readSection(const json& ads, const std::string& source, AdSettings& out,
                             std::vector<std::string>& errors) {
    if (!ads.is_object()) {
        errors.push_back(source + ": \"ads\" is not an object; the advert settings keep their defaults");
        return false;
    }
    // From here on `out` may be changed even when the result is false: the good fields are stored
    // as they are met.
    Reader r{source, errors};
    for (auto& [k, _] : ads.items())
        if (k != "interstitial_id" && k != "videoReward_id" && k != "gameId" && k != "networkA" &&
            k != "networkB" && k != "closeAfterEndSeconds")
            r.fail(k, "unknown key");
    r.text(ads, "interstitial_id", out.interstitial_id);
    r.text(ads, "videoReward_id", out.videoReward_id);
    r.text(ads, "gameId", out.gameId, true);
    r.seconds(ads, "", "closeAfterEndSeconds", out.closeAfterEndSeconds);
    r.network(ads, "networkA", out.networkA);
    r.network(ads, "networkB", out.networkB);
    return r.ok;
}

bool AdSettings::parse(const std::string& text, const std::string& source, AdSettings& out,
                       std::vector<std::string>& errors) {
    json doc;
    std::string error;
    // Uses the size and depth limits of the whole settings file, so both ways of reading it accept
    // the same documents. The object test comes second because `doc` is meaningful only after a
    // successful parse.
    if (!engine::parseJson(text, doc, error, {GameSettings::kMaxBytes, GameSettings::kMaxDepth}) ||
        !doc.is_object()) {
        errors.push_back(source + ": not a JSON object; the advert settings keep their defaults");
        return false;
    }
    auto ads = doc.find("ads");
    if (ads == doc.end()) return true;  // the file carries other settings only
    return readSection(*ads, source, out, errors);
}

bool AdSettings::load(const std::string& path, AdSettings& out, std::vector<std::string>& errors) {
    std::string text, error;
    if (!engine::readTextFile(path, GameSettings::kMaxBytes, text, error)) {
        errors.push_back(path + ": cannot be read (" + error + "); the advert settings keep their defaults");
        return false;
    }
    return parse(text, path, out, errors);
}

}  // namespace game
