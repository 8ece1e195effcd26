// bowduel: command line, then the window or the headless runner.
#include <CLI/CLI.hpp>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Balance.h"
#include "app/Campaign.h"
#include "app/GameHooks.h"
#include "app/OptionChecks.h"
#include "app/Options.h"
#include "app/StartupTrace.h"
#include "app/SweepUtil.h"
#include "app/UiTree.h"
#include "app/WindowRunner.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core.h"
#include "engine/platform.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplay.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SdlRumbleVibrator.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/runtime.h"
#include "game/bot/Autoplay.h"
#include "game/core/GameVersion.h"
#include "game/data/GameContent.h"
#include "game/scenes/RigLayoutTemplate.h"
#include "game/ui/UiLayout.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;   // no display, no usable preference store
constexpr int kExitBadInput = 2;  // bad arguments, bad replay file
// Printed from two places: the display check before the game is set up, and a window that fails to
// open after it.
constexpr const char* kNoDisplay =
    "bowduel: no display found; to run without a window use --headless "
    "(for example: bowduel --headless --frames 600)\n";

// A whole number of at least `min`, said plainly when it is not one ("abc is not a whole number")
// instead of the parser's range message.
CLI::Validator wholeNumber(long long min) {
    // An empty result accepts the value, any other text is the complaint shown to the user. `min`
    // is captured by value because the validator lives on after this function returns.
    return CLI::Validator(
        [min](std::string& s) -> std::string {
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would be taken for a new one.
            errno = 0;
            char* end = nullptr;
            // Testing the characters first turns away leading blanks, which strtoll would skip.
            // Misplaced signs pass this test and are caught by the end pointer: "5-3" stops at the
            // minus, and "+-" converts nothing.
            const bool digits = !s.empty() && s.find_first_not_of("+-0123456789") == std::string::npos;
            long long v = digits ? std::strtoll(s.c_str(), &end, 10) : 0;
            if (!digits || !end || *end != '\0') return engine::quotedKey(s) + " is not a whole number";
            // Two limits in one: a number beyond long long is reported through errno, and one such
            // as 3000000000 fits a long long but not an int.
            if (errno == ERANGE || v > std::numeric_limits<int>::max())
                return s + " is too large (at most " + std::to_string(std::numeric_limits<int>::max()) + ")";
            if (v < min) return s + " is less than " + std::to_string(min);
            return {};
        },
        "N");
}

void addOptions(CLI::App& cli, app::Options& o) {
    cli.add_flag("--headless", o.headless, "Run the frame loop with no window and no audio device");
    cli.add_option("--frames", o.frames,
                   "Stop after this many frames (default: until the game quits; when replaying "
                   "headless, until the last recorded frame)")
        ->type_name("N")
        ->check(wholeNumber(0));
    cli.add_option("--seed", o.seed, "Seed of the random draws (default 1)")
        ->type_name("S")
        ->check(app::seedNumber());
    cli.add_option("--record", o.record, "Write every input event to FILE as JSON lines")->type_name("FILE");
    cli.add_option("--replay", o.replay, "Feed the input events recorded in FILE back")->type_name("FILE");
    cli.add_option("--prefs", o.prefs,
                   "Preference store file (default: prefs.sqlite in the user's data folder)")
        ->type_name("PATH");
    cli.add_option("--screenshot", o.screenshot,
                   "Write the window's picture to FILE (PNG) after --frames frames")
        ->type_name("FILE");
    cli.add_option("--screenshot-bare", o.screenshotBare,
                   "With --screenshot, also write the same picture without its labels to FILE (PNG)")
        ->type_name("FILE")
        ->needs("--screenshot");
    cli.add_option("--battle", o.battle, "Open straight into a battle")
        ->check(CLI::IsMember({"adventure", "survival"}));
    cli.add_option("--level", o.level, "Adventure level to play (from 1 to the number of levels)")
        ->type_name("N")
        ->check(wholeNumber(1));
    cli.add_option("--events", o.events,
                   "Write the battle's event stream to FILE as JSON lines (- for the standard output)")
        ->type_name("FILE");
    cli.add_option("--check-content", o.checkContent,
                   "Check the content tables (in FOLDER, default the game's own) and exit")
        ->type_name("FOLDER")
        ->expected(0, 1);
    cli.add_option("--settings", o.settings, "Settings file")->type_name("FILE");
    cli.add_option("--ui-tree", o.uiTree,
                   "When the run ends, write every active widget (name, text, rectangle, interactable) to "
                   "FILE as JSON lines (- for the standard output)")
        ->type_name("FILE");
    cli.add_option("--assets", o.assets, "Asset folder (default: the game's own)")->type_name("FOLDER");
    cli.add_option("--date", o.date,
                   "Start the device clock at this local date (and time of day, HH:MM[:SS], noon when "
                   "absent); it runs on from there with the game")
        ->type_name("YYYY-MM-DD [TIME]")
        ->expected(1, 2);
    cli.add_option("--autoplay", o.autoplaySkill,
                   "Let the game's own player play, with SKILL from 0 to 1 (default 0.8)")
        ->type_name("SKILL")
        ->expected(0, 1)
        ->check(app::realNumber(0.0, 1.0, "a skill from 0 to 1"));
    cli.add_option("--autoplay-continue", o.autoplayContinue,
                   "Whether the autoplayer takes the continue offer (default yes)")
        ->check(CLI::IsMember({"yes", "no"}));
    cli.add_option("--autoplay-attempts", o.autoplayAttempts,
                   "Quit once the autoplayer has ended this many attempts (default: play on)")
        ->type_name("N")
        ->check(wholeNumber(0));
    cli.add_option("--autoplay-report", o.autoplayReport,
                   "Write one JSON line per attempt the autoplayer ended to FILE")
        ->type_name("FILE");
    cli.add_option("--autoplay-mode", o.autoplayMode,
                   "The mode button the autoplayer presses on Home (default adventure)")
        ->check(CLI::IsMember({"adventure", "survival"}));
    cli.add_option("--autoplay-home", o.autoplayHome,
                   "The autoplayer goes back Home from the result panel after N attempts in a row, "
                   "and into the mode again (default 0: never)")
        ->type_name("N")
        ->check(wholeNumber(0));
    cli.add_option("--autoplay-policy", o.autoplayPolicy,
                   "Play one session of a simulated player: Home's gifts, wheel, achievements and shops by "
                   "this policy (thrifty, spender or video), then adventure for --autoplay-minutes, Home "
                   "again, and quit")
        ->check(CLI::IsMember({"thrifty", "spender", "video"}));
    cli.add_option("--autoplay-minutes", o.autoplayMinutes,
                   "Minutes of game time of an --autoplay-policy session (default 15)")
        ->type_name("M")
        ->check(CLI::Range(0.0, 1440.0));
}

// The output an option would write over the preference store (the file or its journal), if any:
// opened for writing it would wipe out the player's progress.
std::string outputOverStore(const app::Options& o, const std::string& store) {
    namespace fs = std::filesystem;
    if (store.empty()) return {};
    auto same = [](const std::string& a, const std::string& b) {
        std::error_code ec;
        if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
        const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
        return !ec && ca == fs::weakly_canonical(fs::absolute(b, ec), ec) && !ec;
    };
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--events", &o.events},  {"--record", &o.record},         {"--autoplay-report", &o.autoplayReport},
        {"--ui-tree", &o.uiTree}, {"--screenshot", &o.screenshot}, {"--screenshot-bare", &o.screenshotBare},
    };
    for (const auto& [name, path] : outputs) {
        if (path->empty() || *path == "-") continue;
        for (const char* journal : {"", "-wal", "-shm", "-journal"})
            if (same(*path, store + journal))
                return std::string(name) + ": " + engine::quotedKey(*path) + " is the preference store" +
                       (*journal ? " journal" : "") +
                       "; writing there would wipe out the saved progress, so nothing is written";
    }
    return {};
}

// The platform services of one run; they outlive the game's teardown.
struct Platform {
    std::unique_ptr<engine::SqlitePreferenceStore> prefs;
    engine::Localization localization;
    engine::SystemDeviceClock clock;
    std::unique_ptr<engine::RunningDeviceClock> startedClock;  // --date
    std::unique_ptr<engine::Vibrator> vibrator;
    std::unique_ptr<engine::UrlOpener> urlOpener;
    engine::ProcPerfCounters perf;

    // Hands out plain pointers; ownership stays here, so this object must neither move nor die
    // while the services are in use. The pointers are read once: a member filled or replaced after
    // this call would not reach the runtime.
    void lend(engine::Services& s) {
        s.prefs = prefs.get();
        s.localization = &localization;
        // The cast gives both branches of the conditional one type; the two clock classes are
        // distinct.
        s.clock = startedClock ? static_cast<engine::DeviceClock*>(startedClock.get()) : &clock;
        s.vibrator = vibrator.get();
        s.urlOpener = urlOpener.get();
        s.perf = &perf;
    }
};

}  // namespace

// One game: the command line, then the window or the headless runner.
int runGame(int argc, char** argv) {
    CLI::App cli{"bowduel - a 2D archery duel"};
    app::Options options;
    cli.set_version_flag("--version", std::string("bowduel ") + game::gameVersion(),
                         "Print the version and exit");
    addOptions(cli, options);
    // A complaint is one line: what the parser echoes back (an unknown argument, a value) may
    // hold a newline or a terminal escape, and --help is listed in the usage anyway.
    cli.failure_message(
        [](const CLI::App*, const CLI::Error& e) { return engine::oneLine(e.what()) + "\n"; });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = cli.exit(e);  // prints the help or the complaint
        return rc == 0 ? kExitOk : kExitBadInput;
    }
    options.checkContentSet = cli.count("--check-content") > 0;
    options.autoplay = cli.count("--autoplay") > 0;
    if (options.autoplay && !options.replay.empty()) {
        std::fprintf(stderr, "bowduel: --autoplay and --replay both drive the input; give one of them\n");
        return kExitBadInput;
    }
    if (!options.autoplayPolicy.empty() && !options.autoplay) {
        std::fprintf(stderr,
                     "bowduel: --autoplay-policy plays through the autoplayer; give --autoplay SKILL too\n");
        return kExitBadInput;
    }
    if (cli.count("--prefs") && options.prefs.empty()) {
        std::fprintf(stderr, "bowduel: --prefs: the file name is empty\n");
        return kExitBadInput;
    }
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "bowduel: --screenshot needs a window; it cannot be used with --headless\n");
        return kExitBadInput;
    }
    if (cli.count("--assets")) {
        std::error_code ec;
        if (options.assets.empty() || !std::filesystem::is_directory(options.assets, ec)) {
            // One line for the folder, not one for every file the game would miss in it.
            std::fprintf(stderr, "bowduel: the asset folder %s does not exist\n",
                         engine::quotedKey(options.assets).c_str());
            return kExitFailure;
        }
    }
    if (options.checkContentSet) {
        // The checks the game runs at start-up, alone: no window, no store touched.
        const std::string assets = options.assets.empty() ? engine::assetRoot() : options.assets;
        const std::string dir = options.checkContent.empty() ? assets + "/content" : options.checkContent;
        if (!options.checkContent.empty()) {
            // One line for the folder, not one for every table missing from it; an asset folder
            // given in place of its content folder is named as such.
            std::error_code ec;
            const std::filesystem::path folder(dir);
            if (!std::filesystem::is_directory(folder, ec)) {
                std::fprintf(stderr, "bowduel: --check-content: the content folder %s does not exist\n",
                             engine::quotedKey(dir).c_str());
                return kExitBadInput;
            }
            if (!std::filesystem::exists(folder / "heroes.json", ec) &&
                std::filesystem::is_directory(folder / "content", ec)) {
                std::fprintf(stderr,
                             "bowduel: --check-content: %s is an asset folder, not a content folder; its "
                             "tables are checked with --check-content %s, or --check-content --assets %s\n",
                             engine::quotedKey(dir).c_str(), engine::quotedKey(dir + "/content").c_str(),
                             engine::quotedKey(dir).c_str());
                return kExitBadInput;
            }
        }
        std::vector<std::string> errors;
        // The tables, and the screens' layout files of the asset folder.
        const bool tables = game::checkContent(dir, assets + "/sprites", errors);
        const bool layouts = game::UiLayout::check(assets + "/layouts", errors);
        const bool rig = game::RigLayout::check(assets + "/sprites/rig.json", errors);
        if (!tables || !layouts || !rig) {
            for (const auto& e : errors) std::fprintf(stderr, "bowduel: %s\n", engine::oneLine(e).c_str());
            return kExitBadInput;
        }
        std::printf("bowduel: %s\n", engine::oneLine("the content in " + dir + ", the layouts in " + assets +
                                                     "/layouts and the character rig are sound")
                                         .c_str());
        return kExitOk;
    }

    std::optional<engine::LocalDateTime> startDate;
    if (!options.date.empty()) {
        startDate = engine::RunningDeviceClock::parseStart(options.date[0],
                                                           options.date.size() > 1 ? options.date[1] : "");
        const std::string given = options.date[0] + (options.date.size() > 1 ? " " + options.date[1] : "");
        if (!startDate) {
            std::fprintf(stderr,
                         "bowduel: --date: %s is not a date YYYY-MM-DD with an optional time of day "
                         "HH:MM or HH:MM:SS\n",
                         engine::quoted(given).c_str());
            return kExitBadInput;
        }
        // The gift calendar lays out the week ahead; a date in it past the last storable year
        // would be stored, then "repaired" at the next start.
        if (startDate->addDays(7).year > 9999) {
            std::fprintf(stderr,
                         "bowduel: --date: %s is too late: the week after it must end by 9999-12-31\n",
                         engine::quoted(given).c_str());
            return kExitBadInput;
        }
    }

    // No output may land on the player's store: checked before any of them is opened.
    std::string prefsPath =
        options.prefs.empty() ? engine::SqlitePreferenceStore::defaultPath() : options.prefs;
    if (const std::string clash = outputOverStore(options, prefsPath); !clash.empty()) {
        std::fprintf(stderr, "bowduel: %s\n", engine::oneLine(clash).c_str());
        return kExitBadInput;
    }

    // A replay is checked whole before anything runs, so a broken file changes nothing.
    std::unique_ptr<engine::InputReplay> replay;
    if (!options.replay.empty()) {
        replay = std::make_unique<engine::InputReplay>();
        std::string error;
        if (!replay->load(options.replay, &error)) {
            std::fprintf(stderr, "bowduel: bad replay file: %s\n", engine::oneLine(error).c_str());
            return kExitBadInput;
        }
    }
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!options.record.empty()) {
        std::string error;
        recorder = engine::InputRecorder::toFile(options.record, &error);
        if (!recorder) {
            std::fprintf(stderr, "bowduel: %s\n", engine::oneLine(error).c_str());
            return kExitBadInput;
        }
    }

    std::unique_ptr<game::Autoplay> autoplay;
    if (options.autoplay) {
        game::Autoplay::Options ao;
        ao.skill = options.autoplaySkill;
        ao.seed = options.seed;
        ao.takeContinue = options.autoplayContinue != "no";
        ao.attempts = options.autoplayAttempts;
        ao.reportPath = options.autoplayReport;
        ao.survival = options.autoplayMode == "survival";
        ao.homeEvery = options.autoplayHome;
        ao.policy =
            options.autoplayPolicy.empty() ? nullptr : game::CampaignPolicies::find(options.autoplayPolicy);
        ao.sessionMinutes = options.autoplayMinutes;
        autoplay = std::make_unique<game::Autoplay>(ao);
        std::string error;
        if (!autoplay->open(&error)) {
            std::fprintf(stderr, "bowduel: %s\n", engine::oneLine(error).c_str());
            return kExitBadInput;
        }
    }

    Platform platform;
    if (prefsPath.empty()) {
        std::fprintf(stderr,
                     "bowduel: no user data folder for the preference store; give one with --prefs PATH\n");
        return kExitFailure;
    }
    std::string error;
    platform.prefs = engine::SqlitePreferenceStore::open(prefsPath, &error);
    if (!platform.prefs) {
        // The player's file stays as it is; nothing runs on a store that cannot keep progress.
        std::fprintf(stderr, "bowduel: %s\n", engine::oneLine(error).c_str());
        return kExitFailure;
    }
#ifdef __EMSCRIPTEN__
    // The page keeps the store's folder in the browser's storage: each commit is flushed there.
    platform.prefs->onCommit([] { EM_ASM(if (Module.onStoreCommit) Module.onStoreCommit();); });
#endif
    const std::string assets = options.assets.empty() ? engine::assetRoot() : options.assets;
    app::startupTrace::mark("preference store open");
    platform.localization.loadFolder(assets + "/i18n");
    if (options.headless)
        platform.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    else
        platform.urlOpener = std::make_unique<engine::SdlUrlOpener>();

    engine::Runtime runtime(options.seed);
    // The set clock runs on with the game's frames, so a headless run is the same every time.
    if (startDate)
        platform.startedClock = std::make_unique<engine::RunningDeviceClock>(
            *startDate, [&runtime] { return runtime.time.time; });
    if (recorder) recorder->attach(runtime.input);
    if (replay) replay->attach(runtime.input);
    if (autoplay) autoplay->attach(runtime.input, runtime.scenes, runtime);

    // Before the game sets anything up (and says anything), so that with no display our line is
    // the only one.
    if (!options.headless && !app::displayAvailable()) {
        std::fprintf(stderr, "%s", kNoDisplay);
        return kExitFailure;
    }
    app::startupTrace::mark("display found");
    // In a window vibration goes to a gamepad's rumble (headless to its twin); made only once the display is
    // known, since it starts the controller support and says in the log whether a pad is there.
    if (options.headless)
        platform.vibrator = std::make_unique<engine::HeadlessVibrator>();
    else
        platform.vibrator = std::make_unique<engine::SdlRumbleVibrator>();
    platform.lend(runtime.services);
    app::startupTrace::mark("platform services");

    const app::GameHooks hooks = app::gameHooks();
    if (hooks.setup) {
        int rc = hooks.setup(options, runtime);
        if (rc != app::kContinue) {
            if (hooks.teardown) hooks.teardown(runtime);
            return rc;
        }
    }
    app::startupTrace::mark("game set up");
    if (!runtime.scenes.activeScene()) {
        // No game installed its scenes: run an empty one.
        if (!runtime.scenes.hasScene("Empty")) runtime.scenes.registerScene("Empty", [](engine::Scene&) {});
        runtime.scenes.loadSceneNow("Empty");
    }

    // The end of every run: the UI tree, the game's teardown, the input log's outcome.
    auto finishRun = [&](int rc) {
        // The autoplayer stopped short: what it waited for never came.
        if (autoplay && autoplay->gaveUp()) {
            std::fprintf(stderr, "bowduel: %s\n", autoplay->gaveUpReason().c_str());
            if (rc == kExitOk) rc = kExitFailure;
        }
        if (!options.uiTree.empty()) {
            std::string treeError;
            if (!app::writeUiTree(runtime, options.uiTree, treeError)) {
                std::fprintf(stderr, "bowduel: %s\n", treeError.c_str());
                if (rc == kExitOk) rc = kExitFailure;
            }
        }
        if (hooks.teardown) {
            const int outputs = hooks.teardown(runtime);
            if (rc == kExitOk) rc = outputs;
        }
        if (recorder) {
            recorder->detach(runtime.input);
            if (recorder->failed()) rc = rc == kExitOk ? kExitFailure : rc;
        }
        if (replay) replay->detach(runtime.input);
        if (autoplay) {
            autoplay->detach(runtime.input);
            if (!autoplay->close()) rc = rc == kExitOk ? kExitFailure : rc;
        }
        app::startupTrace::mark("end of main");
        return rc;
    };
    // What ends a window's run, whichever way its loop ended (in the browser, called by the loop).
    std::unique_ptr<engine::SdlAudioDevice> audio;
    auto endRun = [&](int rc) {
        app::startupTrace::mark("window closed");
        if (audio) {
            runtime.services.audio = nullptr;
            audio.reset();
        }
        if (rc == -1) {
            std::fprintf(stderr, "%s", kNoDisplay);
            rc = kExitFailure;
        }
        return finishRun(rc);
    };
    int rc = kExitOk;
    if (options.headless) {
        int64_t frames = options.frames >= 0 ? options.frames
                         : replay            ? replay->lastFrame()
                                             : std::numeric_limits<int64_t>::max();
        for (int64_t i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.step();
    } else {
        // The window's sound, for as long as the window is open; headless runs stay silent.
        // Opened while the window's renderer is made, which takes about as long.
        auto openAudio = [&] {
            audio = engine::SdlAudioDevice::open();  // logs its one line when there is none
            runtime.services.audio = audio.get();
            app::startupTrace::mark("audio device");
        };
        rc = app::runWindow(options, runtime, runtime.services.audio ? std::function<void()>{} : openAudio,
                            endRun);
        return endRun(rc);
    }
    return finishRun(rc);
}

int main(int argc, char** argv) {
    app::endWithSweep();  // a run a sweep started anew ends with the sweep
    app::startupTrace::mark("main");
    // The designers' sweeps are commands of their own; their runs are games forked from them.
    app::setGameEntry(&runGame);
    if (argc > 1 && std::string(argv[1]) == "balance") return app::runBalance(argc - 1, argv + 1);
    if (argc > 1 && std::string(argv[1]) == "campaign") return app::runCampaign(argc - 1, argv + 1);
    return runGame(argc, argv);
}
