#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Everything the command line can set. One place, so that the headless runner, the window and
// the game read the same values.
struct Options {
    bool headless = false;
    int frames = -1;  // stop after this many frames (-1: run until quit)
    uint64_t seed = 1;
    std::string record;          // write input events as JSON lines
    std::string replay;          // feed recorded input events back
    std::string prefs;           // preference store file (default: the user's data folder)
    std::string screenshot;      // write the window's picture as PNG after `frames` frames
    std::string screenshotBare;  // and the same picture without its labels
    std::string battle;          // "adventure" | "survival": open straight into a battle
    int level = -1;              // adventure level to play (from 1), -1: the profile's
    std::string events;          // write the battle's event stream as JSON lines
    std::string checkContent;    // check the content tables in this folder and exit
    bool checkContentSet = false;
    std::string settings;                    // settings file (ad ids, font path...)
    std::string assets;                      // asset folder override
    std::string uiTree;                      // write the active widgets as JSON lines when the run ends
    std::vector<std::string> date;           // the device clock's starting point: "YYYY-MM-DD" [time of day]
    bool autoplay = false;                   // the game's own player plays
    float autoplaySkill = 0.8f;              // 0 (a first-timer) .. 1 (an expert)
    std::string autoplayContinue = "yes";    // take the continue offer: "yes" | "no"
    int autoplayAttempts = 0;                // quit after this many ended attempts (0: play on)
    std::string autoplayReport;              // one JSON line per ended attempt
    std::string autoplayMode = "adventure";  // the mode button pressed on Home
    int autoplayHome = 0;                    // back Home from the result after this many attempts (0: never)
    std::string autoplayPolicy;              // a campaign session by this policy (empty: none)
    double autoplayMinutes = 15.0;           // the session's minutes of game time
};

}  // namespace app
