// Real frames through SDL's software renderer: draw order, tint, mirroring, fills, text cache.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Uses the same test images as the render model tests, found beside the source file.
std::string dataDir() { return (std::filesystem::path(__FILE__).parent_path() / "data").string(); }

struct Rgb {
    int r, g, b;
};

// Draws into a surface in memory, so that after drawFrame a test can read any pixel back. Tests
// create objects in the scene, hand the runtime's registry to the drawer and look at pixels or at
// the drawer's counts. Several tests name a local variable rt, which hides the Runtime; that is
// why the registry is reached as this->rt.
struct DrawFixture : ::testing::Test {
    Runtime rt{11};
    Scene* scene = nullptr;
    SpriteRegistry sprites{dataDir()};
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlDrawer> drawer;
    Camera* cam = nullptr;

    void SetUp() override {
        Log::setQuiet(true);
        Log::startCapture();
        rt.scenes.registerScene("T", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("T");
        target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(sdl, nullptr);
        // The logical size equals the surface size, so camera and UI coordinates are also pixel
        // positions in the target.
        SDL_RenderSetLogicalSize(sdl, 1280, 720);
        drawer = std::make_unique<SdlDrawer>(sdl);
        auto* c = scene->createObject("cam");
        c->setTag("MainCamera");
        cam = c->addComponent<Camera>();
        // Black stands for "nothing drawn here" in the checks below.
        cam->setBackgroundColor(Color::black());
    }
    void TearDown() override {
        // The order matters: the drawer holds textures that belong to the renderer, and the
        // renderer writes into the surface, so each goes before what it depends on.
        drawer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        Log::stopCapture();
        Log::setQuiet(false);
    }
    Rgb at(int x, int y) {
        // pitch is the length of a row in bytes, and a pixel takes 4, so pitch / 4 steps one row
        // down. The position must lie inside the target. The shifts follow the ARGB8888 format
        // chosen in SetUp.
        Uint32 p = static_cast<Uint32*>(target->pixels)[y * (target->pitch / 4) + x];
        return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
    }
    // Screen pixel of a world point.
    Rgb atWorld(Vec2 w) {
        Vec3 s = cam->worldToScreenPoint(w);
        return at(int(s.x), int(s.y));
    }
    // The image is white, so the tint alone gives the colour seen on screen.
    SpriteRenderer* square(Vec2 pos, Color c, int order) {
        auto* o = scene->createObject("sq");
        o->transform()->setPosition(pos);
        auto* r = o->addComponent<SpriteRenderer>(sprites.get("set/white"));  // 0.64 units, centred
        r->setColor(c);
        r->setSortingOrder(order);
        return r;
    }
    GameObject* canvas() {
        auto* o = scene->createObject("canvas");
        o->addComponent<Canvas>();
        return o;
    }
};

// The limits leave room for rounding when a tinted image is blended, while still telling the
// colours apart.
bool isRed(Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; }
bool isBlue(Rgb c) { return c.b > 200 && c.r < 40 && c.g < 40; }
bool isBlack(Rgb c) { return c.r < 10 && c.g < 10 && c.b < 10; }

}  // namespace

TEST_F(DrawFixture, LaterInSortingOrderIsOnTopAndTintApplies) {
    auto* red = square({0, 0}, {1, 0, 0, 1}, 5);
    auto* blue = square({0.3f, 0}, {0, 0, 1, 1}, 1);
    drawer->drawFrame(this->rt.renderers);
    // Red covers x from -0.32 to 0.32 and blue from -0.02 to 0.62. So 0.15 lies on both squares
    // and shows the upper one, while 0.55 lies on blue alone.
    EXPECT_TRUE(isRed(atWorld({0.15f, 0})));
    EXPECT_TRUE(isBlue(atWorld({0.55f, 0})));
    EXPECT_TRUE(isBlack(atWorld({2, 2})));
    EXPECT_EQ(drawer->stats().sprites, 2);

    blue->setSortingLayerName("Character");  // a later layer beats any order
    drawer->drawFrame(this->rt.renderers);
    EXPECT_TRUE(isBlue(atWorld({0.15f, 0})));

    red->setColor({1, 0, 0, 0});  // fully transparent: not drawn
    blue->setVisible(false);
    drawer->drawFrame(this->rt.renderers);
    EXPECT_TRUE(isBlack(atWorld({0.15f, 0})));
    // Neither the transparent nor the hidden sprite is counted, so both are left out before
    // drawing rather than drawn without effect.
    EXPECT_EQ(drawer->stats().sprites, 0);
}

TEST_F(DrawFixture, PivotRotationAndMirrorPlaceTheQuad) {
    // 200x100 px at 50 ppu = 4 x 2 units, pivot at the bottom centre.
    auto* o = scene->createObject("plank");
    // With the pivot at (0, -1) the plank covers x from -2 to 2 and y from -1 to 1; the first
    // point checked lies just inside its right edge.
    o->transform()->setPosition({0, -1});
    o->addComponent<SpriteRenderer>(sprites.get("set/pivoted"))->setColor({1, 0, 0, 1});
    drawer->drawFrame(this->rt.renderers);
    EXPECT_TRUE(isRed(atWorld({1.9f, -0.1f})));
    EXPECT_TRUE(isBlack(atWorld({0, -1.2f})));  // nothing below the pivot
    o->transform()->setRotation(90);            // now it extends to the left of the pivot
    drawer->drawFrame(this->rt.renderers);
    // Turned by 90 degrees, it covers x from -2 to 0 and y from -3 to 1.
    EXPECT_TRUE(isRed(atWorld({-1.9f, -1.f})));
    EXPECT_TRUE(isBlack(atWorld({1.f, -1.f})));
    // The scale is applied before the rotation, so turning the height upside down moves the plank
    // to the other side: x from 0 to 2.
    o->transform()->setLocalScale({1, -1, 1});  // mirrored in y: to the right
    drawer->drawFrame(this->rt.renderers);
    EXPECT_TRUE(isRed(atWorld({1.9f, -1.f})));
    EXPECT_TRUE(isBlack(atWorld({-1.9f, -1.f})));
}

TEST_F(DrawFixture, MissingSpriteDrawsAPlaceholderNotNothing) {
    auto* o = scene->createObject("ghost");
    o->addComponent<SpriteRenderer>(sprites.get("nothing/here"));
    drawer->drawFrame(this->rt.renderers);
    EXPECT_FALSE(isBlack(atWorld({0.1f, 0.1f})));
    // The report names the key that was asked for.
    EXPECT_TRUE(Log::capturedContains("nothing/here"));
}

TEST_F(DrawFixture, ImageFillsDrawOnlyTheirShare) {
    auto* c = canvas();
    auto* o = scene->createObject("bar", c);
    // All three corners given are (0, 1), the top left, so the position below counts from the
    // top-left corner of the screen. The box is 400 by 100.
    auto* rt = o->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{400, 100});
    rt->setAnchoredPosition({100, -100});  // screen x 100..500, y 100..200
    auto* img = o->addComponent<Image>();
    img->setColor({0, 0, 1, 1});
    img->setType(Image::Type::Filled);
    // A quarter of 400 is 100 pixels: x from 100 to 200 is filled, so 150 is blue and 300 is not.
    img->setFillAmount(0.25f);
    drawer->drawFrame(this->rt.renderers);
    EXPECT_TRUE(isBlue(at(150, 150)));
    EXPECT_TRUE(isBlack(at(300, 150)));
    // The same quarter now covers x from 400 to 500.
    img->setFillOrigin(1);  // from the right
    drawer->drawFrame(this->rt.renderers);
    EXPECT_TRUE(isBlack(at(150, 150)));
    EXPECT_TRUE(isBlue(at(450, 150)));
    img->setFillMethod(Image::FillMethod::Radial360);
    img->setFillOrigin(2);  // from the top, clockwise: a quarter covers the top-right quadrant
    drawer->drawFrame(this->rt.renderers);
    // The centre is (300, 150): the three points lie top right, top left and bottom right of it,
    // and only the first is in the quarter swept.
    EXPECT_TRUE(isBlue(at(420, 120)));
    EXPECT_TRUE(isBlack(at(180, 120)));
    EXPECT_TRUE(isBlack(at(420, 180)));
    img->setFillAmount(0.f);
    drawer->drawFrame(this->rt.renderers);
    // An image with nothing to fill is not counted as drawn.
    EXPECT_EQ(drawer->stats().images, 0);
}

TEST_F(DrawFixture, RadialFillSweepsAngleAndCoversItsShare) {
    auto area = [](const std::vector<Vec2>& t) {
        float a = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            a += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                           (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
                 2;
        return a;
    };
    for (int origin = 0; origin < 4; ++origin)
        for (float amount : {0.25f, 0.5f, 0.75f, 1.0f}) {
            std::vector<Vec2> tris;
            appendFillTriangles(Image::Type::Filled, Image::FillMethod::Radial360, origin, amount, true,
                                tris);
            EXPECT_NEAR(area(tris), amount, 1e-4f) << origin << " " << amount;
        }
    // Clockwise from the bottom: the first eighth ends at the bottom-left corner.
    std::vector<Vec2> tris;
    appendFillTriangles(Image::Type::Filled, Image::FillMethod::Radial360, 0, 0.125f, true, tris);
    ASSERT_FALSE(tris.empty());
    EXPECT_NEAR(tris.back().x, 0.f, 1e-4f);
    EXPECT_NEAR(tris.back().y, 0.f, 1e-4f);
    tris.clear();
    appendFillTriangles(Image::Type::Filled, Image::FillMethod::Radial360, 0, 0.125f, false, tris);
    EXPECT_NEAR(tris.back().x, 1.f, 1e-4f);  // counter-clockwise: bottom-right
}

TEST_F(DrawFixture, UnchangedLabelIsNotRenderedAgain) {
    auto* c = canvas();
    auto* o = scene->createObject("label", c);
    // Stretched over the whole canvas, the label has its middle at (640, 360), which is where the
    // pixels are counted below.
    o->addComponent<RectTransform>()->stretch();
    auto* t = o->addComponent<Text>("Xin chào", 40);
    drawer->drawFrame(this->rt.renderers);
    // The counts are per frame: textRenders says how many labels had to be set anew, texts how
    // many were drawn.
    EXPECT_EQ(drawer->stats().textRenders, 1);
    EXPECT_EQ(drawer->stats().texts, 1);
    int lit = 0;  // the label is drawn: pixels light up around the centre
    for (int y = 330; y < 390; ++y)
        for (int x = 540; x < 740; ++x) lit += !isBlack(at(x, y));
    EXPECT_GT(lit, 200);
    // Setting the same text again keeps the rendered label, and so does a new colour: the colour
    // is applied when the label is drawn, not when it is set.
    for (int i = 0; i < 3; ++i) {
        t->setText("Xin chào");
        t->setColor({1, 1, 0, 1});
        drawer->drawFrame(this->rt.renderers);
        EXPECT_EQ(drawer->stats().textRenders, 0);
        EXPECT_EQ(drawer->stats().texts, 1);
    }
    // Only a different text makes the label be rendered again.
    t->setText("Chiến thắng");
    drawer->drawFrame(this->rt.renderers);
    EXPECT_EQ(drawer->stats().textRenders, 1);
}

// A one-line label wider than its box spills out sideways, unless it is asked to fit: then it
// is drawn scaled down inside the box (a balance near the int limit on a small plate).
TEST_F(DrawFixture, AFittedLabelStaysInsideItsBox) {
    for (bool fit : {false, true}) {
        SCOPED_TRACE(fit ? "fitted" : "not fitted");
        auto* c = canvas();
        auto* o = scene->createObject("label", c);
        auto* r = o->addComponent<RectTransform>();
        r->setSizeDelta({120.f, 60.f});  // centred: x 580..700
        auto* t = o->addComponent<Text>("2147483647", 40);
        t->setFitWidth(fit);
        drawer->drawFrame(this->rt.renderers);
        int inside = 0, outside = 0;
        // Each lit pixel goes to one of the two counters. The box is taken 2 pixels wider on each
        // side, 578 to 702 instead of 580 to 700, so that soft glyph edges do not count as
        // spilling out.
        for (int y = 320; y < 400; ++y)
            for (int x = 400; x < 880; ++x) (x >= 578 && x < 702 ? inside : outside) += !isBlack(at(x, y));
        EXPECT_GT(inside, 100);
        if (fit)
            EXPECT_EQ(outside, 0);
        else
            EXPECT_GT(outside, 100);
        // The same scene serves both passes, so the first label has to go before the second is
        // measured.
        c->setActive(false);
    }
}

TEST_F(DrawFixture, DejaVuCoversVietnamese) {
    ASSERT_TRUE(TTF_WasInit());
    const Fonts fonts;
    TTF_Font* f = TTF_OpenFont(fonts.regular.c_str(), 24);
    ASSERT_NE(f, nullptr) << fonts.regular;
    const std::string text =
        "Tiếng Việt: ắ ằ ẳ ẵ ặ ấ ầ ẩ ẫ ậ ế ề ể ễ ệ ố ồ ổ ỗ ộ ớ ờ ở ỡ ợ ứ ừ ử ữ ự đ Đ ư ơ ý ỳ ỷ ỹ ỵ";
    // UTF-8 decode, then ask the font for every glyph.
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        i += size_t(n);
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << "U+" << std::hex << cp;
    }
    TTF_CloseFont(f);
}

TEST_F(DrawFixture, MissingFontIsReportedOnceAndNothingBreaks) {
    Fonts missing;
    missing.setDirectory("/nonexistent/fonts");
    drawer->setFonts(missing);
    auto* c = canvas();
    for (int i = 0; i < 3; ++i) {
        // The sizes 20, 21 and 22 differ, so three separate fonts fail to load, over two frames,
        // and still only one line may appear.
        auto* o = scene->createObject("label", c);
        o->addComponent<Text>("Hello", 20 + i);
    }
    drawer->drawFrame(this->rt.renderers);
    drawer->drawFrame(this->rt.renderers);
    int lines = 0;
    for (auto& l : Log::captured()) lines += l.find("/nonexistent/fonts") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // A label whose font is missing is skipped and not counted as drawn.
    EXPECT_EQ(drawer->stats().texts, 0);
}

// Images rasterised side by side before a frame (after a scene change, or while the window's
// renderer is being made) give the same picture as images loaded one by one while drawing; a
// file that cannot be loaded is still named once and drawn as the placeholder.
TEST_F(DrawFixture, PrefetchedImagesDrawTheSamePicture) {
    auto* box = scene->createObject("box");
    box->transform()->setPosition({-3, 1});
    box->transform()->setLocalScale({2.5f, 1.5f, 1});
    box->addComponent<SpriteRenderer>(sprites.get("set/box"));
    auto* plank = scene->createObject("plank");
    plank->transform()->setPosition({2, -2});
    plank->transform()->setRotation(30.f);
    plank->addComponent<SpriteRenderer>(sprites.get("set/pivoted"));
    auto* corrupt = scene->createObject("corrupt");
    corrupt->transform()->setPosition({4, 3});
    corrupt->addComponent<SpriteRenderer>(sprites.get("set/corrupt"));
    auto* c = canvas();
    auto* o = scene->createObject("panel", c);
    auto* rt = o->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{333, 121});
    rt->setAnchoredPosition({40, -500});
    o->addComponent<Image>(sprites.get("set/box"));

    auto picture = [&] {
        std::vector<Uint32> px(size_t(target->w) * size_t(target->h));
        for (int y = 0; y < target->h; ++y)
            std::memcpy(&px[size_t(y) * size_t(target->w)],
                        static_cast<Uint8*>(target->pixels) + y * target->pitch, size_t(target->w) * 4);
        return px;
    };
    auto corruptLines = [] {
        int n = 0;
        for (auto& l : Log::captured()) n += l.find("corrupt.png") != std::string::npos;
        return n;
    };
    drawer->drawFrame(this->rt.renderers);
    const auto inTurn = picture();
    const int loads = drawer->stats().textureLoads;
    EXPECT_EQ(loads, 3);  // the plank, and the box twice: the panel shows it larger, finer
    EXPECT_EQ(corruptLines(), 1);

    struct Case {
        const char* name;
        float detailWhenAsked;  // the detail scale the images are prefetched at
        bool rendererLater;     // prefetched before the drawer has its renderer
    };
    for (const Case& k :
         {Case{"after a scene change", 1.f, false}, Case{"while the renderer is made", 1.f, true},
          Case{"at another detail than drawn", 2.f, true}}) {
        SCOPED_TRACE(k.name);
        drawer.reset();
        SDL_FillRect(target, nullptr, 0);
        Log::stopCapture();
        Log::startCapture();
        drawer = std::make_unique<SdlDrawer>(k.rendererLater ? nullptr : sdl);
        drawer->setDetailScale(k.detailWhenAsked);
        drawer->prefetchImages(this->rt.renderers);
        drawer->setDetailScale(1.f);
        if (k.rendererLater) drawer->setRenderer(sdl);
        drawer->drawFrame(this->rt.renderers);
        EXPECT_EQ(drawer->stats().textureLoads, loads);
        EXPECT_TRUE(picture() == inTurn);
        EXPECT_EQ(corruptLines(), 1);
        drawer->drawFrame(this->rt.renderers);  // nothing loaded twice
        EXPECT_EQ(drawer->stats().textureLoads, 0);
    }
}

// Text is set in the faces the drawer is handed (each run's own, from its settings); handing it
// others sets the labels again in them, and handing it the same ones changes nothing.
TEST_F(DrawFixture, LabelsAreSetInTheFacesTheDrawerIsHanded) {
    auto* c = canvas();
    scene->createObject("label", c)->addComponent<Text>("Wide letters", 40);
    auto picture = [&] {
        const auto* p = static_cast<const Uint32*>(target->pixels);
        // Takes the rows with any padding, which does no harm since only pictures of this one
        // target are compared.
        return std::vector<Uint32>(p, p + size_t(target->h) * size_t(target->pitch / 4));
    };
    drawer->drawFrame(this->rt.renderers);
    // Without a drawn label the pictures below would all be plain background and would prove
    // nothing, so the test stops here if there is none.
    ASSERT_EQ(drawer->stats().texts, 1);
    const auto regular = picture();

    Fonts boldBody;
    // Puts the bold face in the regular slot, so the label changes its look while its text and
    // size stay the same.
    boldBody.regular = boldBody.bold;
    drawer->setFonts(boldBody);
    drawer->drawFrame(this->rt.renderers);
    EXPECT_EQ(drawer->stats().textRenders, 1);
    EXPECT_FALSE(picture() == regular);

    // The faces are compared by what they name: an equal set must not throw away the rendered
    // labels.
    drawer->setFonts(boldBody);
    drawer->drawFrame(this->rt.renderers);
    EXPECT_EQ(drawer->stats().textRenders, 0);
    drawer->setFonts(Fonts{});
    drawer->drawFrame(this->rt.renderers);
    // Going back to the default faces gives the first picture again, exactly.
    EXPECT_TRUE(picture() == regular);
}

// Every frame starts from the camera's background, also where the last frame left something:
// a picture over the whole field hides the old frame only when it is opaque, unturned and the
// output has no bars around the field.
TEST_F(DrawFixture, AFrameNeverShowsTheLastOneThrough) {
    struct Case {
        const char* name;
        int outputHeight;  // 720: the field's own aspect; 800: bars above and below
        float alpha;
        float rotation;
        int middle, corner;  // the grey of the field's middle and of its top-left corner
    };
    for (const Case& k :
         {Case{"opaque over the field", 720, 1.f, 0.f, 255, 255},
          Case{"opaque, with bars", 800, 1.f, 0.f, 255, 255}, Case{"translucent", 720, 0.5f, 0.f, 128, 128},
          Case{"turned", 720, 1.f, 30.f, 255, 0}}) {
        SCOPED_TRACE(k.name);
        drawer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        target = SDL_CreateRGBSurfaceWithFormat(0, 1280, k.outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(target);
        SDL_RenderSetLogicalSize(sdl, 1280, 720);
        drawer = std::make_unique<SdlDrawer>(sdl);
        auto* o = scene->createObject("cover");
        o->transform()->setLocalScale({40, 18, 1});  // 1638 x 737 px over the 1280 x 720 field
        o->transform()->setRotation(k.rotation);
        o->addComponent<SpriteRenderer>(sprites.get("set/white"))->setColor({1, 1, 1, k.alpha});
        drawer->drawFrame(this->rt.renderers);
        SDL_SetClipRect(target, nullptr);  // the renderer leaves its viewport as the clip
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 0, 0));  // what the last frame left
        drawer->drawFrame(this->rt.renderers);
        const int bar = (k.outputHeight - 720) / 2;
        for (auto [x, y, grey] : {std::tuple{640, bar + 360, k.middle}, std::tuple{3, bar + 3, k.corner}}) {
            const Rgb c = at(x, y);
            EXPECT_NEAR(c.r, grey, 2) << x << "," << y;
            EXPECT_NEAR(c.g, grey, 2) << x << "," << y;
        }
        if (bar > 0) {
            EXPECT_TRUE(isBlack(at(640, bar / 2)));
            EXPECT_TRUE(isBlack(at(640, k.outputHeight - bar / 2)));
        }
        o->setActive(false);
    }
}

// A plain coloured plate blends over what is behind it, inside its rectangle only.
TEST_F(DrawFixture, ATranslucentPlateBlendsInsideItsRectangle) {
    square({0, 0}, {1, 0, 0, 1}, 0)->transform()->setLocalScale({8, 8, 1});  // red behind the middle
    auto* c = canvas();
    auto* o = scene->createObject("plate", c);
    auto* r = o->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{400, 200});
    r->setAnchoredPosition({440, -260});  // screen x 440..840, y 260..460
    o->addComponent<Image>()->setColor({0, 0, 1, 0.5f});
    drawer->drawFrame(this->rt.renderers);
    const Rgb over = at(640, 360), beside = at(450, 270), outside = at(430, 270), below = at(640, 490);
    EXPECT_NEAR(over.r, 128, 2);  // half red, half blue
    EXPECT_NEAR(over.b, 128, 2);
    EXPECT_NEAR(beside.b, 128, 2);  // over the black background
    EXPECT_LT(beside.r, 10);
    EXPECT_TRUE(isBlack(outside));
    EXPECT_TRUE(isRed(below));
    EXPECT_EQ(drawer->stats().images, 1);
}

// Labels of one face at several sizes are each set at their own size, also when they are
// rasterised one after another at different sizes.
TEST_F(DrawFixture, LabelsOfOneFaceKeepTheirOwnSizes) {
    auto* c = canvas();
    auto label = [&](float y, int size) {
        auto* o = scene->createObject("label", c);
        auto* r = o->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{1200, 150});
        r->setAnchoredPosition({40, -y});
        auto* t = o->addComponent<Text>("Hh", size);
        t->setAlignment(Text::Alignment::MiddleLeft);
        return t;
    };
    // The lit height of the label in rows y0..y0+150.
    auto height = [&](int y0) {
        int top = -1, bottom = -1;
        for (int y = y0; y < y0 + 150; ++y)
            for (int x = 40; x < 600; ++x)
                if (!isBlack(at(x, y))) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        return top < 0 ? 0 : bottom - top + 1;
    };
    Text* small = label(20, 20);
    label(200, 60);
    label(380, 20);
    drawer->drawFrame(this->rt.renderers);
    EXPECT_EQ(drawer->stats().textRenders, 3);
    const int h20 = height(20), h60 = height(200);
    EXPECT_GT(h20, 8);
    EXPECT_NEAR(double(h60) / double(h20), 3.0, 0.4);
    EXPECT_EQ(height(380), h20);
    small->setText("hH");  // rasterised again after the larger one
    drawer->drawFrame(this->rt.renderers);
    EXPECT_EQ(drawer->stats().textRenders, 1);
    EXPECT_EQ(height(20), h20);
}
