// The kit's layout files: what the check refuses, and that every screen built from the kit finds
// each of its elements in the shipped files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/AdPlayer.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLayout.h"

using namespace game;

namespace {

// The smallest useful screen: a file for it must place exactly A and B, so one missing, extra or
// doubled name is easy to write.
const UiLayout::Screen kTiny{"tiny.json", {"A", "B"}};

// Looks through all the messages, so a case does not depend on the order in which faults are
// reported.
bool mentions(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(UiLayout, CheckNamesEachFaultOfAFile) {
    struct Case {
        const char* name;
        const char* text;
        const char* complaint;  // empty: the file is sound
    };
    const Case cases[] = {
        {"sound", R"({"rects": [{"name": "A"}, {"name": "B", "anchor": [0, 1], "size": [0, 10]}]})", ""},
        {"not json", "{", "tiny.json: "},
        {"not an object", "[]", "expected a JSON object"},
        {"missing element", R"({"rects": [{"name": "A"}]})", "tiny.json: no element \"B\""},
        {"unknown element", R"({"rects": [{"name": "A"}, {"name": "B"}, {"name": "Bb"}]})",
         "rects[2] \"Bb\": no element of this screen has that name"},
        {"twice", R"({"rects": [{"name": "A"}, {"name": "B"}, {"name": "A"}]})",
         "rects[2] \"A\": the name is used twice"},
        {"anchor out", R"({"rects": [{"name": "A", "anchor": [1.5, 0]}, {"name": "B"}]})",
         "anchor outside 0..1"},
        {"pivot out", R"({"rects": [{"name": "A", "pivot": [0, -0.1]}, {"name": "B"}]})",
         "pivot outside 0..1"},
        {"negative size", R"({"rects": [{"name": "A", "size": [-1, 4]}, {"name": "B"}]})", "negative size"},
        {"wrong type", R"({"rects": [{"name": "A", "size": "big"}, {"name": "B"}]})", "rects[0].size"},
        {"short pair", R"({"rects": [{"name": "A", "pos": [3]}, {"name": "B"}]})", "expected 2 entries"},
        {"no name", R"({"rects": [{"size": [1, 1]}, {"name": "A"}, {"name": "B"}]})", "has no name"},
        // 3e38 still fits a float, but no screen: it must never reach the drawing as a pixel.
        {"size past any screen", R"({"rects": [{"name": "A", "size": [3e38, 4]}, {"name": "B"}]})",
         "within 100000 pixels"},
        {"position past any screen", R"({"rects": [{"name": "A", "pos": [0, -2e5]}, {"name": "B"}]})",
         "within 100000 pixels"},
        {"inset past any screen",
         R"({"rects": [{"name": "A", "stretch": true, "insets": [0, 0, -3e38, 0]}, {"name": "B"}]})",
         "within 100000 pixels"},
        // A name from the file is quoted in the message, never written raw into the log.
        {"control characters in a name",
         "{\"rects\": [{\"name\": \"A\"}, {\"name\": \"B\"}, {\"name\": \"\\u001b[2J\"}]}",
         "rects[2] \"\\x1b[2J\": no element"},
        {"nested past any layout", R"({"rects": [[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]})",
         "nests more than 8 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, since a message left from an earlier one could satisfy the search
        // below.
        std::vector<std::string> errors;
        const bool ok = UiLayout::checkText(kTiny, "tiny.json", c.text, errors);
        // An empty complaint marks the sound file, which must pass; the others must fail and also
        // name their own fault.
        if (*c.complaint) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(mentions(errors, c.complaint)) << (errors.empty() ? "" : errors.front());
        } else {
            EXPECT_TRUE(ok) << (errors.empty() ? "" : errors.front());
        }
    }
    // A file far larger than any layout is refused before it is parsed.
    std::vector<std::string> errors;
    // 300 << 10 is 307200 characters of padding. The text is still well-formed JSON with both
    // elements present, so the complaint looked for below has to be about size.
    const std::string huge =
        R"({"rects": [{"name": "A"}, {"name": "B"}], "pad": ")" + std::string(300 << 10, 'x') + "\"}";
    EXPECT_FALSE(UiLayout::checkText(kTiny, "tiny.json", huge, errors));
    EXPECT_TRUE(mentions(errors, "more than the")) << (errors.empty() ? "" : errors.front());
}

TEST(UiLayout, AFileReadsIntoPlacesWithItsDefaults) {
    LayoutFile f;
    std::vector<std::string> errors;
    // The optional last argument receives the parsed file; the test above leaves it out and only
    // wants the verdict.
    ASSERT_TRUE(UiLayout::checkText(
        kTiny, "tiny.json",
        R"({"rects": [{"name": "A", "anchor": [1, 1], "pivot": [1, 0], "size": [84, 42], "pos": [-60, -8]},
                      {"name": "B", "stretch": true, "insets": [1, 2, 3, 4]}]})",
        errors, &f));
    ASSERT_EQ(f.rects.size(), 2u);
    // A is anchored and gives its own size and position, while B stretches and is described by
    // insets. Together they cover both ways of placing an element.
    Place a = f.rects[0].place();
    EXPECT_EQ(a.anchor.x, 1.f);
    EXPECT_EQ(a.pivot.y, 0.f);
    EXPECT_EQ(a.size.x, 84.f);
    EXPECT_EQ(a.pos.x, -60.f);
    EXPECT_FALSE(a.stretch);
    Place b = f.rects[1].place();
    EXPECT_TRUE(b.stretch);
    EXPECT_EQ(b.insets[3], 4.f);
    EXPECT_EQ(b.anchor.x, 0.5f);  // left out: the centre
}

TEST(UiLayout, TheShippedFilesAreSoundAndEveryServiceScreenFindsItsElements) {
    engine::Log::setQuiet(true);
    std::vector<std::string> errors;
    EXPECT_TRUE(UiLayout::check(std::string(BOWDUEL_ASSET_DIR) + "/layouts", errors))
        << (errors.empty() ? "" : errors.front());
    // Must precede the scene load, because the builders look up their elements in this folder.
    UiLayout::setFolder(std::string(BOWDUEL_ASSET_DIR) + "/layouts");
    engine::Runtime rt{1};
    AdPlayer player;
    // The screens are built only for their lookups: a name the code asks for but the files lack
    // raises the miss counter. This complements the check above, which looks at the files alone.
    rt.scenes.registerScene("Screens", [&](engine::Scene& s) {
        ServicesUi::buildNotificationPopup(s);
        auto* canvas = ServicesUi::createCanvas(s, "Canvas", "UI");
        ServicesUi::buildSettingPopup(canvas, ServicesUi::buildFade(canvas));
        ServicesUi::buildAdOverlay(s, player);
        ServicesUi::buildProfilingLog(s);
    });
    rt.scenes.loadSceneNow("Screens");
    rt.step();
    // Read before the deliberate miss below, which takes the counter to 1.
    EXPECT_EQ(UiLayout::misses(), 0);
    // A name the file lacks is counted (and reported), and placed at its parent's centre.
    Place p = UiLayout::at("services.json", "NoSuchElement");
    EXPECT_EQ(UiLayout::misses(), 1);
    EXPECT_EQ(p.anchor.x, 0.5f);
    UiLayout::setFolder(std::string(BOWDUEL_ASSET_DIR) + "/layouts");
}

TEST(UiKit, ButtonRowCentresItsButtonsAndLabelsTakeTheirFace) {
    engine::Runtime rt{1};
    std::vector<engine::Button*> row;
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    rt.scenes.registerScene("Kit", [&](engine::Scene& s) {
        auto* canvas = UiKit::canvas(s, "Canvas", "UI");
        ButtonDef a, b, c;
        a.caption = "One";
        // The row is centred on x = 10 with 150 between button centres; at a width of 120 that
        // leaves gaps of 30.
        row = UiKit::buttonRow(canvas, {"A", "B", "C"}, {10.f, -40.f}, {120.f, 60.f}, 150.f, {a, b, c});
        title = UiKit::label(canvas, "Title", Place::centred({300, 50}), "Hi", LabelDef::title(40));
        body = UiKit::label(canvas, "Body", Place::centred({300, 50}), "Hi", LabelDef::ink(20).wrapped());
    });
    rt.scenes.loadSceneNow("Kit");
    // Fatal, because the loop below reads three entries.
    ASSERT_EQ(row.size(), 3u);
    // 10 - 150, 10 and 10 + 150, in the order of the names given. All three keep the row's y and
    // the common width.
    const float xs[] = {-140.f, 10.f, 160.f};
    for (size_t i = 0; i < 3; ++i) {
        auto* r = row[i]->gameObject()->getComponent<engine::RectTransform>();
        EXPECT_EQ(r->anchoredPosition().x, xs[i]);
        EXPECT_EQ(r->anchoredPosition().y, -40.f);
        EXPECT_EQ(r->sizeDelta().x, 120.f);
    }
    // The face follows from the label definition: title() gives the display face and ink() the
    // regular one, without the caller naming either.
    EXPECT_EQ(title->face(), engine::Fonts::Face::Display);
    EXPECT_EQ(body->face(), engine::Fonts::Face::Regular);
    EXPECT_TRUE(body->wrap());
    EXPECT_EQ(body->color().r, Palette::ink.r);
}
