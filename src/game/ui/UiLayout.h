#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/UiKit.h"

namespace game {

// One element's place as the layout files write it (logical pixels, y up):
//   {"name": "Dialog.Panel", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [660, 360], "pos": [0, 0]}
// Every member but the name may be left out (centre anchor and pivot, no offset); "stretch":
// true fills the parent instead, with "insets" [left, bottom, right, top].
struct LayoutRect {
    std::string name;
    std::array<float, 2> anchor{0.5f, 0.5f};
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::array<float, 2> size{100.f, 100.f};
    std::array<float, 2> pos{0.f, 0.f};
    bool stretch = false;
    std::array<float, 4> insets{0.f, 0.f, 0.f, 0.f};

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("name", self.name);
        v("anchor", self.anchor);
        v("pivot", self.pivot);
        v("size", self.size);
        v("pos", self.pos);
        v("stretch", self.stretch);
        v("insets", self.insets);
    }
    Place place() const;
};

struct LayoutFile {
    std::vector<LayoutRect> rects;
    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("rects", self.rects);
    }
};

// The screens' layout files (`<assets>/layouts/<screen>.json`), read once and kept. Each
// screen asks for its elements by name; the names a screen needs are listed in kScreens, and
// `check` holds every file to that list.
class UiLayout {
  public:
    struct Screen {
        const char* file;  // "services.json"
        std::vector<const char*> names;
    };
    static const std::vector<Screen>& screens();

    // The folder the files are read from (default: the game's own assets). Forgets what was read.
    static void setFolder(std::string dir);
    static const std::string& folder();
    // Reads every file now; false, with one message per fault naming the file, when any is bad.
    static bool loadAll(std::vector<std::string>& errors);

    // The place of `name` in `file` (read on first use). A name the file lacks is reported
    // once and placed at the parent's centre, so a broken layout shows instead of crashing.
    static Place at(std::string_view file, std::string_view name);
    // How many look-ups found nothing since the folder was set (for tests).
    static int misses();

    // What `--check-content` runs on the layout folder: every file of kScreens readable, every
    // rectangle sound (anchors and pivots within 0..1, sizes not negative), no name twice, none
    // missing, none unknown.
    static bool check(const std::string& dir, std::vector<std::string>& errors);
    // The same for one file's text (`file` names it in the messages).
    static bool checkText(const Screen& screen, const std::string& file, std::string_view text,
                          std::vector<std::string>& errors, LayoutFile* out = nullptr);
};

}  // namespace game
