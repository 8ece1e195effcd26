#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

// How one simulated network behaves: how long a load takes, whether loads fail, how long an
// advert runs.
struct SimulatedAdSettings {
    float loadSeconds = 1.f;
    bool failLoads = false;
    float advertSeconds = 5.f;
};

// The advertising settings supplied with the build: the networks' identifiers and how the
// simulated networks behave. Read from the "ads" object of the settings file:
//   {"ads": {"interstitial_id": "...", "videoReward_id": "...", "gameId": "1000001",
//            "closeAfterEndSeconds": 2,
//            "networkA": {"loadSeconds": 1, "failLoads": false, "advertSeconds": 5},
//            "networkB": {"loadSeconds": 2, "failLoads": false, "advertSeconds": 5}}}
// Anything absent keeps its default.
struct AdSettings {
    std::string interstitial_id = "sim-a-interstitial-0001";
    std::string videoReward_id = "sim-a-rewarded-0001";
    std::string gameId = "1000001";  // network B's game identifier, a decimal string
    SimulatedAdSettings networkA{1.f, false, 5.f};
    SimulatedAdSettings networkB{2.f, false, 5.f};
    float closeAfterEndSeconds = 2.f;  // an advert watched to the end closes itself after this

    // Reads the file over `out`. A missing or broken file, a value of the wrong type or out of
    // range: one line in `errors` naming the file and the key, and that value keeps its default.
    // False when anything was wrong.
    static bool load(const std::string& path, AdSettings& out, std::vector<std::string>& errors);
    static bool parse(const std::string& text, const std::string& source, AdSettings& out,
                      std::vector<std::string>& errors);
    // Reads the "ads" section of a parsed settings file over `out`.
    static bool readSection(const nlohmann::json& ads, const std::string& source, AdSettings& out,
                            std::vector<std::string>& errors);

    static bool isDecimal(const std::string& s);
};

}  // namespace game
