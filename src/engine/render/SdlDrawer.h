#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawItems.h"

namespace engine {

struct Sprite;
class Renderer;
class SpriteRenderer;
class LineRenderer;
class Camera;
class RenderRegistry;

// Draws a run's renderers (its RenderRegistry) with an SDL renderer whose logical size is the logical field:
// the main camera's background, then every sprite renderer, line renderer and canvas in
// sorting order (layer, order, creation). Sprite images are loaded on first use (SVGs
// rasterised by SDL_image) and kept; a label's texture is kept until its text changes.
// A frame allocates nothing once its lists have grown. After a scene change many new images
// appear at once: `prefetchImages` rasterises them on worker threads first, so the frame only
// uploads them (the pictures are the same as when each is loaded in turn).
class SdlDrawer {
  public:
    struct Stats {
        int sprites = 0, lines = 0, images = 0, texts = 0;
        int textRenders = 0;   // labels (re)rendered into textures this frame
        int textureLoads = 0;  // sprite images loaded this frame
    };

    // The renderer may come later (setRenderer): images can be prefetched while it is made.
    explicit SdlDrawer(SDL_Renderer* renderer);
    ~SdlDrawer();
    void setRenderer(SDL_Renderer* renderer);
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Output pixels per logical pixel (high-DPI windows): text and SVGs are rasterised this
    // much finer so they stay sharp.
    void setDetailScale(float s);
    // The faces text is set in (the run's, from its settings); the defaults until told.
    void setFonts(const Fonts& fonts);
    const Fonts& fonts() const { return fontPaths_; }

    // Draws one frame of the run whose renderers these are.
    void drawFrame(const RenderRegistry& renderers);
    const Stats& stats() const { return stats_; }
    // Leaves every label out of the frames drawn while set: the screenshot tools measure the
    // contrast of each label against the picture behind it.
    void setTextsHidden(bool hidden) { textsHidden_ = hidden; }

    // Starts rasterising (SVG) or decoding (PNG), on worker threads, every image the next frame
    // draws that has no texture yet, at the size it will be drawn; the next drawFrame waits for
    // them and uploads them. Worth calling when a scene has just been built. Images it gets
    // wrong (the detail scale changed meanwhile) are loaded as usual.
    void prefetchImages(const RenderRegistry& renderers);

    // For overlays (pause screen): a filled rectangle and a line of text in logical pixels.
    void fillRect(float x, float y, float w, float h, Color c);
    void drawLabel(std::string_view utf8, float centreX, float centreY, int size, Color c, bool bold = true);
    // The width in logical pixels of that label as drawLabel sets it (0 when it cannot be set).
    float labelWidth(std::string_view utf8, int size, bool bold = true);

    SDL_Renderer* sdl() const { return r_; }

  private:
    struct TextEntry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;  // texture pixels
        uint64_t version = 0;
        int wrapWidth = 0;
        int align = -1;
        int64_t lastFrame = 0;
    };
    struct SpriteTexture {
        SDL_Texture* tex = nullptr;
        float scale = 1.f;  // texture pixels per image pixel
        bool svg = false;
        bool opaque = false;  // every pixel fully opaque
    };
    // One image loaded off the main thread: the surface, or why there is none.
    struct ImageLoad {
        const Sprite* sprite = nullptr;
        float scale = 1.f;  // texture pixels per image pixel, as textureFor works it out
        bool svg = false;
        SDL_Surface* surf = nullptr;
        bool opaque = false;
        std::string error;
    };
    static void loadImage(ImageLoad& job);
    void wantImage(const Sprite* s, float scale);
    void joinImageLoads();
    void walkRenderers(const RenderRegistry& renderers);
    static bool isOpaque(SDL_Surface* surf);
    SDL_Texture* textureFor(const Sprite* s, float scale);
    SDL_Texture* placeholderTexture();
    TTF_Font* font(int px, int face);  // face: a Fonts::Face
    TextEntry* labelTexture(std::string_view utf8, int size, bool bold);
    void closeFonts();
    void drawSprite(const SpriteRenderer& r, const Affine2& worldToScreen);
    void drawLine(const LineRenderer& l, const Affine2& worldToScreen);
    void drawItems(const Renderer& r);
    void drawImage(const DrawItem& d, const Affine2& toScreen);
    void drawText(const DrawItem& d, const Affine2& toScreen);
    TextEntry* textTexture(uint64_t key, uint64_t version, std::string_view s, int px, int face, int wrapPx,
                           int align);
    void submit(SDL_Texture* tex);
    void clearNow();  // the frame's clear, if not done yet
    bool coversOutput(const SDL_FRect& dst) const;
    void sweepTexts();

    SDL_Renderer* r_;
    float detail_ = 1.f;
    Stats stats_;
    int64_t frame_ = 0;
    std::vector<Renderer*> sorted_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Vec2> fill_;
    std::vector<DrawItem> items_;  // one items renderer's list, kept from frame to frame
    std::unordered_map<const Sprite*, SpriteTexture> textures_;
    std::unordered_map<uint64_t, TextEntry> texts_;
    Fonts fontPaths_;
    struct FaceFont {
        TTF_Font* font = nullptr;  // none: the file could not be opened
        int px = 0;                // the size it is set to
    };
    std::unordered_map<int, FaceFont> fonts_;  // by face
    // Prefetching: the walk that only lists images (collecting_), the loads and their workers.
    bool collecting_ = false;
    std::vector<ImageLoad> loads_;
    std::atomic<size_t> nextLoad_{0};
    std::vector<std::thread> loaders_;
    std::unordered_map<const Sprite*, ImageLoad> loaded_;
    SDL_Texture* placeholder_ = nullptr;
    SDL_Color clearColor_{0, 0, 0, 255};
    bool clearPending_ = false;
    bool textsHidden_ = false;
    bool ttfReady_ = false;
    bool software_ = false;
    bool fontMissingLogged_ = false;
    bool displayMissingLogged_ = false;
};

}  // namespace engine
