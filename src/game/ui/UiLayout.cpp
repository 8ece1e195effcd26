/*
 * Reads the rectangles of the screens' elements from JSON layout files, checks them and hands them
 * out as Places by file and element name. A lookup loads its file on first use into one shared
 * cache, while `loadAll` fills the cache for all screens at once and gives the faults to its
 * caller. `check` tests another folder without touching the cache. All of them judge a file with
 * `checkText`, which compares it with the names listed in `screens`. Changing the folder empties
 * the cache, so it belongs before the screens are built.
 */
#include "game/ui/UiLayout.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/render.h"

namespace game {

namespace {

// What the cache keeps of one file. The map's transparent comparison lets a string_view be looked
// up without building a string.
struct Loaded {
    bool read = false;
    bool sound = false;  // read without a fault: a missing name is then worth its own message
    std::map<std::string, Place, std::less<>> places;
};

// `misses` counts each failed lookup, repeats included, while `reported` holds the "file:name"
// keys already logged, so that a name asked for again and again gives one message.
struct State {
    std::string dir = engine::assetRoot() + "/layouts";
    std::map<std::string, Loaded, std::less<>> files;
    std::set<std::string, std::less<>> reported;
    int misses = 0;
};

// Built on the first call, so the asset root is asked for then and not during static
// initialization.
State& state() {
    static State s;
    return s;
}

// The match is exact. The pointer leads into the static list and stays valid for the whole run;
// null means the file is no layout of the game.
const UiLayout::Screen* screenOf(std::string_view file) {
    for (const auto& s : UiLayout::screens())
        if (file == s.file) return &s;
    return nullptr;
}

// A layout file is a few kilobytes; one past this is not a layout and is refused unread.
constexpr size_t kMaxLayoutBytes = size_t(256) << 10;

// Both ends are allowed, and a NaN fails the comparisons, so it counts as outside.
bool inUnit(const std::array<float, 2>& v) {
    return v[0] >= 0.f && v[0] <= 1.f && v[1] >= 0.f && v[1] <= 1.f;
}

// Sizes, offsets and insets in logical pixels: a screen is 1280 wide, so anything past this is a
// slip, and a number near the float limit would overflow on its way to the drawing's pixels.
constexpr float kMaxPixels = 100000.f;

template <size_t N>
bool placeable(const std::array<float, N>& v) {
    // The test is written as "not inside" so that a NaN is refused too; asking whether x lies
    // below or above the limits would let it through.
    for (float x : v)
        if (!(x >= -kMaxPixels && x <= kMaxPixels)) return false;
    return true;
}

// Reads one file into the cache; faults go to `errors`.
bool load(const UiLayout::Screen& screen, Loaded& into, std::vector<std::string>& errors) {
    // Adds to `into.places` without clearing it, so `into` must be a fresh entry or names from an
    // earlier read would linger.
    into.read = true;
    const std::string path = (std::filesystem::path(state().dir) / screen.file).string();
    std::string text, error;
    // An unreadable file leaves the entry empty and `sound` false: lookups in it get the default
    // place, and this one error stands for them all.
    if (!engine::readTextFile(path, kMaxLayoutBytes, text, error)) {
        errors.push_back(path + ": " + error);
        return false;
    }
    LayoutFile f;
    // What could be read is used even when the file has faults, which are reported.
    into.sound = UiLayout::checkText(screen, path, text, errors, &f);
    // A rectangle without a name could never be looked up, so it is dropped. Of two with the same
    // name the later one wins, though the file is then no longer sound.
    for (const auto& r : f.rects)
        if (!r.name.empty()) into.places[r.name] = r.place();
    return into.sound;
}

}  // namespace

// Copies all fields whether or not the rectangle stretches; which of them count is decided where
// the element is built.
Place LayoutRect::place() const {
    Place p;
    p.anchor = {anchor[0], anchor[1]};
    p.pivot = {pivot[0], pivot[1]};
    p.size = {size[0], size[1]};
    p.pos = {pos[0], pos[1]};
    p.stretch = stretch;
    p.insets = insets;
    return p;
}

// Serves as the list of files to load and as the contract for their content: a file must hold each
// name listed for it and no other. Adding or renaming an element therefore means changing this
// list and the JSON together. Names are kept per file, so they need to be unique only within one,
// and the dots are plain characters of the name, with no parent implied.
const std::vector<UiLayout::Screen>& UiLayout::screens() {
    static const std::vector<Screen> list = {
        {"services.json",
         {"Dialog.Panel",
          "Dialog.Content",
          "Dialog.Ok",
          "Dialog.Cancel",
          "Toast",
          "Gift.Panel",
          "Gift.Title",
          "Gift.Image",
          "Gift.Amount",
          "Gift.Ok",
          "Setting.Panel",
          "Setting.Title",
          "Setting.Close",
          "Setting.Music",
          "Setting.Sound",
          "Setting.Vibrate",
          "Setting.IconColumn",
          "Setting.CaptionColumn",
          "Setting.Slider",
          "Setting.Toggle",
          "Setting.Tick",
          "Ad.Icon",
          "Ad.Title",
          "Ad.Countdown",
          "Ad.Close",
          "Profiling.Lines",
          "Profiling.Line"}},
        {"rewards.json",
         {"Daily.Panel",      "Daily.Title",    "Daily.Close",        "Daily.Cell",        "Daily.CellStep",
          "Daily.Sunday",     "Daily.Day",      "Daily.Icon",         "Daily.Gem",         "Daily.Amount",
          "Daily.Status",     "Daily.Tick",     "Daily.Dot",          "Daily.Hint",        "Spin.Panel",
          "Spin.Title",       "Spin.Close",     "Spin.Wheel",         "Spin.Pointer",      "Spin.CellRadius",
          "Spin.CellIcon",    "Spin.CellText",  "Spin.WinMark",       "Spin.BetCaption",   "Spin.Bet",
          "Spin.BetStep",     "Spin.Button",    "Spin.ButtonCaption", "Spin.ButtonVideo",  "Spin.Video",
          "Spin.Balance",     "Achie.Panel",    "Achie.Title",        "Achie.Close",       "Achie.List",
          "Achie.Row",        "Achie.RowStep",  "Achie.Icon",         "Achie.Description", "Achie.Pips",
          "Achie.PipStep",    "Achie.Bar",      "Achie.Progress",     "Achie.Button",      "Achie.ButtonIcon",
          "Achie.ButtonText", "Achie.Dot",      "Achie.Rows",         "Achie.Track",       "Badge.Dot",
          "Reward.Panel",     "Reward.Title",   "Reward.Icon",        "Reward.Amount",     "Reward.Video",
          "Reward.Claim",     "Ladder.Panel",   "Ladder.Title",       "Ladder.Close",      "Ladder.Tab",
          "Ladder.TabStep",   "Ladder.TabIcon", "Ladder.TabAmount",   "Ladder.TabNumber",  "Ladder.TabTick",
          "Ladder.Gift",      "Ladder.Claim",   "Ladder.Done",        "Ladder.Effect",     "Rate.Panel",
          "Rate.Title",       "Rate.Stars",     "Rate.StarStep",      "Rate.Text",         "Rate.Rate",
          "Rate.Cancel",      "Home.Caption",   "Hud.Ladder"}},
        {"battle.json",
         {"Hud.Counter",
          "Hud.Counter.GoldIcon",
          "Hud.Counter.Gold",
          "Hud.Counter.GemIcon",
          "Hud.Counter.Gem",
          "Hud.CoinTarget",
          "Hud.Home",
          "Hud.Setting",
          "Hud.RoundIcon",
          "Hud.Level",
          "Hud.Score",
          "Hud.Score.Text",
          "Hud.Progress",
          "Hud.Progress.Fill",
          "Hud.BossBar",
          "Hud.BossBar.Fill",
          "Hud.BossBar.Label",
          "Hud.Banner",
          "Hud.Skill",
          "Hud.SkillStep",
          "Hud.Skill.Icon",
          "Hud.Skill.Price",
          "Hud.Skill.Coin",
          "Hud.Skill.Amount",
          "Hud.Help",
          "Hud.HelpHidden",
          "Hud.Toast",
          "Continue.Panel",
          "Continue.PanelClosed",
          "Continue.Title",
          "Continue.Count",
          "Continue.Watch",
          "Continue.Watch.Icon",
          "Continue.Watch.Caption",
          "Continue.Cancel",
          "Result.Panel",
          "Result.Title",
          "Result.Mark",
          "Result.Coin",
          "Result.Score",
          "Result.Run",
          "Result.Best",
          "Result.Stats",
          "Result.StatsSurvival",
          "Result.Double",
          "Result.Double.Icon",
          "Result.Replay",
          "Result.Next",
          "Result.Home"}},
        {"home.json",
         {"Counter",        "Counter.Gold",      "Counter.Gem",  "Counter.Plus", "Setting",
          "Logo",           "Platform",          "Mode0",        "Mode1",        "Mode.Caption",
          "Mode.Level",     "Menu.Hero",         "Menu.Weapon",  "Menu.Shop",    "Slot.DailyGift",
          "Slot.Spin",      "Slot.Achievements", "Loading.Logo", "Loading.Bar",  "Loading.Fill",
          "Loading.Marker", "Loading.Caption",   "Loading.Tip"}},
        {"shops.json",
         {"Board",
          "Board.Title",
          "Board.Back",
          "Cell",
          "Cell.Picture",
          "Cell.Arrow",
          "Cell.Spear",
          "Cell.Name",
          "Cell.Lock",
          "Cell.Equipped",
          "Hero.Stage",
          "Hero.Platform",
          "Hero.Damage",
          "Hero.Hp",
          "Hero.StatValue",
          "Hero.Buttons",
          "Hero.Button",
          "Hero.Price",
          "Hero.Grid",
          "Hero.Success",
          "Upgrade.Panel",
          "Upgrade.Title",
          "Upgrade.Close",
          "Upgrade.Spot",
          "Upgrade.DamageRow",
          "Upgrade.HpRow",
          "Upgrade.Icon",
          "Upgrade.Caption",
          "Upgrade.Before",
          "Upgrade.Arrow",
          "Upgrade.After",
          "Upgrade.Pay",
          "Upgrade.Price",
          "Weapon.Tab0",
          "Weapon.Tab1",
          "Weapon.Tab2",
          "Weapon.Page",
          "Weapon.Info",
          "Weapon.Picture",
          "Weapon.Arrow",
          "Weapon.SpearPicture",
          "Weapon.Damage",
          "Weapon.Arrows",
          "Weapon.ArrowsLabel",
          "Weapon.ArrowIcon",
          "Weapon.Duplicate",
          "Weapon.Buttons",
          "Weapon.Success",
          "WeaponUpgrade.Panel",
          "WeaponUpgrade.Title",
          "WeaponUpgrade.Close",
          "WeaponUpgrade.Icon",
          "WeaponUpgrade.Before",
          "WeaponUpgrade.Arrow",
          "WeaponUpgrade.After",
          "WeaponUpgrade.Pay",
          "Gem.Tab0",
          "Gem.Tab1",
          "Gem.Page",
          "Gem.Source",
          "Gem.SourceStep",
          "Gem.SourceIcon",
          "Gem.SourceTitle",
          "Gem.SourceLine",
          "Gem.SourceGo",
          "Gem.Text",
          "Gem.Have",
          "Gem.HaveCaption",
          "Gem.HaveValue",
          "Gem.From",
          "Gem.Arrow",
          "Gem.To",
          "Gem.Amount",
          "Gem.Rate",
          "Gem.Slider",
          "Gem.Full",
          "Gem.Convert"}},
    };
    return list;
}

// The files are read again from the new folder at their next lookup. Places already handed out are
// copies, so elements built from them stay where they are. The folder itself is not tested here; a
// wrong one shows up as read errors later.
void UiLayout::setFolder(std::string dir) {
    State& s = state();
    s.dir = std::move(dir);
    s.files.clear();
    s.reported.clear();
    s.misses = 0;
}

// Refers to the live setting, which the next `setFolder` changes; copy it to restore the folder
// afterwards.
const std::string& UiLayout::folder() { return state().dir; }

namespace {

// Whatever element a rectangle sits in lies in the field, so its anchor point does too. A
// rectangle that reaches the field from no point of it is off the screen for good (and a
// button there can never be pressed).
bool offField(const LayoutRect& r) {
    if (r.stretch) return false;  // it covers its parent, less the insets
    const float field[2] = {float(engine::Screen::width()), float(engine::Screen::height())};
    for (int a = 0; a < 2; ++a) {
        // `from` and `to` are the rectangle's two edges measured from its anchor point: pos 700,
        // pivot 0.5 and size 100 give 650 and 750.
        const float from = r.pos[size_t(a)] - r.pivot[size_t(a)] * r.size[size_t(a)];
        const float to = r.pos[size_t(a)] + (1.f - r.pivot[size_t(a)]) * r.size[size_t(a)];
        // The anchor point may lie anywhere from 0 to the field's size, so each edge is tried with
        // the most favourable one. On a field 1280 wide, pos 1400 with size 100 starts at 1350
        // even from the left edge and is off; pos -1400 ends at -1350, which is still -70 from the
        // right edge. Missing on one axis is enough, and merely touching the border counts as off.
        if (to + field[a] <= 0.f || from >= field[a]) return true;
    }
    return false;
}

}  // namespace

// Success means that this call added no error, so `errors` may already hold entries from
// elsewhere. A faulty file does not stop the ones after it.
bool UiLayout::loadAll(std::vector<std::string>& errors) {
    const size_t before = errors.size();
    for (const auto& screen : screens()) {
        Loaded& l = state().files[screen.file];
        // Starts the entry anew, so calling this again picks up edited files and forgets names
        // they no longer have.
        l = Loaded{};
        load(screen, l, errors);
    }
    return errors.size() == before;
}

// Does not report failure to the caller: a screen can still be built from a broken or missing
// layout, with the faults in the log and the count in `misses`.
Place UiLayout::at(std::string_view file, std::string_view name) {
    State& s = state();
    auto it = s.files.find(file);
    if (it == s.files.end()) {
        // The entry goes in before the file is read, so a file that fails, or one the game does
        // not know, is not tried and logged again at each lookup. `setFolder` or, for a listed
        // file, `loadAll` gives it another chance.
        it = s.files.emplace(std::string(file), Loaded{}).first;
        std::vector<std::string> errors;
        if (const Screen* screen = screenOf(file))
            load(*screen, it->second, errors);
        else
            errors.push_back(std::string(file) + ": not a layout of the game");
        for (const auto& e : errors) engine::Log::error("{}", e);
    }
    auto p = it->second.places.find(name);
    if (p != it->second.places.end()) return p->second;
    ++s.misses;
    std::string key = std::string(file) + ":" + std::string(name);
    // A sound file holds exactly the names listed for its screen, so a miss here means the code
    // asked for a name that `screens` lacks. For a faulty file the faults were reported when it
    // was loaded, so the lookup stays quiet. `insert` yields true only the first time a key goes
    // in.
    if (it->second.sound && s.reported.insert(key).second)
        engine::Log::error("{}/{}: no element \"{}\"; it is placed at its parent's centre", s.dir, file,
                           name);
    return Place{};
}

int UiLayout::misses() { return state().misses; }

// Collects all the faults it can find instead of stopping at the first; only text that cannot be
// parsed ends the check early, and `out` is then left untouched.
bool UiLayout::checkText(const Screen& screen, const std::string& file, std::string_view text,
                         std::vector<std::string>& errors, LayoutFile* out) {
    const size_t before = errors.size();
    LayoutFile f;
    std::string error;
    std::vector<engine::JsonIssue> issues;
    if (!engine::overwriteFromText(text, f, error, issues, {kMaxLayoutBytes, 8})) {
        errors.push_back(file + ": " + error);
        return false;
    }
    // These issues leave `f` usable, so the check goes on, but they count as faults and the file
    // is not sound.
    for (const auto& i : issues) errors.push_back(file + ": " + engine::describe(i));
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < f.rects.size(); ++i) {
        const LayoutRect& r = f.rects[i];
        const std::string where =
            file + ": rects[" + std::to_string(i) + "] " + engine::quoted(r.name) + ": ";
        // The index in the message is what identifies a nameless rectangle. Its numbers are not
        // checked, since loading drops it anyway.
        if (r.name.empty()) {
            errors.push_back(where + "has no name");
            continue;
        }
        if (!seen.insert(r.name).second) errors.push_back(where + "the name is used twice");
        bool known = false;
        for (const char* n : screen.names) known = known || r.name == n;
        if (!known) errors.push_back(where + "no element of this screen has that name");
        if (!inUnit(r.anchor)) errors.push_back(where + "anchor outside 0..1");
        if (!inUnit(r.pivot)) errors.push_back(where + "pivot outside 0..1");
        if (r.size[0] < 0.f || r.size[1] < 0.f) errors.push_back(where + "negative size");
        // The position is tested against the field only when the numbers are within limits, so a
        // wild value gives one message and never enters that arithmetic.
        if (!placeable(r.size) || !placeable(r.pos) || !placeable(r.insets))
            errors.push_back(where + "size, pos and insets must be within " +
                             std::to_string(int(kMaxPixels)) + " pixels either way");
        else if (offField(r))
            errors.push_back(where + "lies outside the " + std::to_string(engine::Screen::width()) + "x" +
                             std::to_string(engine::Screen::height()) + " field wherever its parent is");
    }
    // The other half of the comparison with the list. A rectangle misspelt "Tost" gives two
    // errors: the unknown name above, and the missing "Toast" here.
    for (const char* n : screen.names)
        if (!seen.count(n)) errors.push_back(file + ": no element \"" + n + "\"");
    // Comes last because the move empties `f`. It happens even when faults were found, which is
    // what lets `load` use the good part of a faulty file.
    if (out) *out = std::move(f);
    return errors.size() == before;
}

// Leaves the current folder, the cache and the miss count alone, so it can test a folder while the
// game runs on another. The parsed rectangles are discarded.
bool UiLayout::check(const std::string& dir, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    for (const auto& screen : screens()) {
        const std::string path = (std::filesystem::path(dir) / screen.file).string();
        std::string text, error;
        if (!engine::readTextFile(path, kMaxLayoutBytes, text, error)) {
            errors.push_back(path + ": " + error);
            // Goes on to the next file, so one that cannot be read does not hide the faults of the
            // rest.
            continue;
        }
        checkText(screen, path, text, errors);
    }
    return errors.size() == before;
}

}  // namespace game
