#include "engine/render/SdlDrawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/Fonts.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Channels are clamped before the cast because Uint8 wraps: 1.2 would become 306 and end up as 50.
// Values round to nearest, so 0.5 gives 128.
SDL_Color toSdl(Color c) {
    auto b = [](float v) { return Uint8(std::lround(mathf::clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Texture coordinates run from 0 to 1 with v pointing down, so v = 0 is the image's top row.
SDL_Vertex vertex(Vec2 p, SDL_Color c, float u, float v) { return {{p.x, p.y}, c, {u, v}}; }

// Canvas pixels (y up) to logical screen pixels (y down).
Affine2 canvasToScreen() { return {1, 0, 0, -1, 0, float(Screen::height())}; }

constexpr int64_t kTextKeepFrames = 300;  // unused label textures are freed after this

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) {
    // When this fails ttfReady_ stays false and font() returns null, so labels are skipped while
    // images and lines still draw.
    if (TTF_Init() == 0) {  // counted: the matching TTF_Quit is in the destructor
        ttfReady_ = true;
    } else {
        Log::error("Text is off: SDL_ttf failed to start ({})", TTF_GetError());
    }
    // The PNG loader's one-time set-up, here on the main thread rather than in a worker.
    IMG_Init(IMG_INIT_PNG);
    verts_.reserve(4096);
    indices_.reserve(8192);
    fill_.reserve(64);
    if (renderer) setRenderer(renderer);
}

void SdlDrawer::setRenderer(SDL_Renderer* renderer) {
    r_ = renderer;
    // Geometry drawn without a texture (lines, fillRect, plain colour images) takes its blend mode
    // from the renderer, so translucent colours depend on this setting.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // textureFor() reads this while it makes a texture, so it has to be known before the first
    // upload.
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawer::~SdlDrawer() {
    // Must come first: the workers write into loads_, and destroying a std::thread that was not
    // joined ends the program.
    joinImageLoads();
    for (auto& [s, l] : loaded_)
        if (l.surf) SDL_FreeSurface(l.surf);
    // Several sprites can share placeholder_, so it is skipped here and destroyed once, below.
    for (auto& [s, t] : textures_)
        if (t.tex && t.tex != placeholder_) SDL_DestroyTexture(t.tex);
    for (auto& [k, e] : texts_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    closeFonts();
    if (ttfReady_) TTF_Quit();
}

void SdlDrawer::setFonts(const Fonts& fonts) {
    // Setting the same paths again costs nothing: open fonts and label textures are kept.
    if (fonts == fontPaths_) return;
    closeFonts();
    fontPaths_ = fonts;
    // Labels already rasterised in the old faces are made again.
    for (auto& [k, e] : texts_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    texts_.clear();
    // Lets a missing file among the new faces be logged once more.
    fontMissingLogged_ = displayMissingLogged_ = false;
}

void SdlDrawer::closeFonts() {
    for (auto& [k, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    fonts_.clear();
}

// The value multiplies the rasterising size in textureFor() and the font size of labels, so a
// scale below 1 never makes them coarser than the logical field. The upper bound keeps textures
// from growing without limit.
void SdlDrawer::setDetailScale(float s) { detail_ = std::clamp(s, 1.f, 4.f); }

SDL_Texture* SdlDrawer::placeholderTexture() {
    if (placeholder_) return placeholder_;
    // A magenta and black checker: unmistakably a missing image.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = ((x / 2) + (y / 2)) % 2 == 0;
            Uint32 px =
                on ? SDL_MapRGBA(s->format, 230, 0, 200, 255) : SDL_MapRGBA(s->format, 30, 0, 30, 255);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = px;
        }
    placeholder_ = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    return placeholder_;
}

namespace {

// Two triangles that make the axis-aligned rectangle from the first corner to the third (a
// radial fill's two triangles do not).
bool isRectangle(const std::vector<Vec2>& t) {
    auto same = [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; };
    return t.size() == 6 && same(t[3], t[0]) && same(t[4], t[2]) && same(t[1], {t[2].x, t[0].y}) &&
           same(t[5], {t[0].x, t[2].y});
}

bool isSvg(const Sprite* s) {
    return s->path.size() > 4 && s->path.compare(s->path.size() - 4, 4, ".svg") == 0;
}

}  // namespace

// Runs on any thread: nothing here touches the renderer or shared state.
void SdlDrawer::loadImage(ImageLoad& job) {
    const Sprite* s = job.sprite;
    if (job.svg) {
        if (SDL_RWops* rw = SDL_RWFromFile(s->path.c_str(), "rb")) {
            // A 64x64 image at scale 1.5 is rasterised at 96x96. The lower bound of 1 keeps a tiny
            // scale from rounding a side down to 0.
            int w = std::max(1, int(std::lround(float(s->width) * job.scale)));
            int h = std::max(1, int(std::lround(float(s->height) * job.scale)));
            job.surf = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else {
        // Other formats come in at their own pixel size; job.scale plays no part in the result.
        job.surf = IMG_Load(s->path.c_str());
    }
    if (job.surf)
        job.opaque = isOpaque(job.surf);
    else
        job.error = IMG_GetError();  // the error text is the loading thread's own
}

SDL_Texture* SdlDrawer::textureFor(const Sprite* s, float scale) {
    // SVGs are rasterised at the size they are drawn (texture pixels per image pixel), and
    // again, finer, when a renderer shows one much larger: drawing near 1:1 keeps them sharp
    // and keeps the software renderer's scaling cheap.
    scale = std::clamp(scale * detail_, 1.f / 16.f, 4.f);
    auto it = textures_.find(s);
    if (collecting_) {
        if (it == textures_.end()) wantImage(s, scale);
        return nullptr;
    }
    if (it != textures_.end() && (!it->second.svg || scale <= it->second.scale * 1.25f))
        return it->second.tex;
    SpriteTexture entry;
    if (it != textures_.end()) {
        entry = it->second;
        scale = std::max(scale, entry.scale);
    }
    SDL_Texture* tex = nullptr;
    bool opaque = false;
    bool svg = isSvg(s);
    if (!s->placeholder && !s->path.empty()) {
        ImageLoad job;
        if (auto l = loaded_.find(s); l != loaded_.end()) {
            job = std::move(l->second);
            loaded_.erase(l);
            if (job.scale != scale && job.surf) {  // made for another size: load it again
                SDL_FreeSurface(job.surf);
                job.surf = nullptr;
            }
        }
        if (!job.surf && job.error.empty()) {
            job = ImageLoad{};
            job.sprite = s;
            job.scale = scale;
            job.svg = svg;
            loadImage(job);
        }
        if (job.surf && software_ && job.surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // The software renderer blends and copies a texture in the target's own layout
            // with its fast loops; in another (PNGs and SVGs decode as RGBA) every pixel is
            // converted again on each frame.
            if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(job.surf, SDL_PIXELFORMAT_ARGB8888, 0)) {
                SDL_FreeSurface(job.surf);
                job.surf = argb;
            }
        }
        if (job.surf) {
            opaque = job.opaque;
            tex = SDL_CreateTextureFromSurface(r_, job.surf);
            SDL_FreeSurface(job.surf);
            ++stats_.textureLoads;
        }
        if (!tex && !entry.tex)
            Log::error("Sprite file {} could not be loaded ({}); drawing a placeholder", s->path,
                       job.surf ? SDL_GetError() : job.error.c_str());
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // The software renderer rotates with nearest sampling several times faster; images are
        // rasterised near their drawn size, so that costs little in looks.
        if (software_) SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        if (entry.tex && entry.tex != placeholder_) SDL_DestroyTexture(entry.tex);
        entry = SpriteTexture{tex, scale, svg, opaque};
    } else if (!entry.tex) {
        entry = SpriteTexture{placeholderTexture(), 1.f, false, true};
    }
    textures_[s] = entry;
    return entry.tex;
}

bool SdlDrawer::isOpaque(SDL_Surface* surf) {
    if (!surf->format->Amask) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(argb);
    return opaque;
}

TTF_Font* SdlDrawer::font(int px, int faceIndex) {
    const auto face = Fonts::Face(faceIndex);
    if (!ttfReady_) return nullptr;
    // One open font per face, set to the size asked for: a font per size would each hold the
    // whole face and a cache of glyphs, and labels are only rasterised when they change.
    const int key = int(face);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        FaceFont& f = it->second;
        if (f.font && f.px != px) {
            if (TTF_SetFontSize(f.font, px) != 0) return nullptr;  // never a label at the wrong size
            f.px = px;
        }
        return f.font;
    }
    if (face == Fonts::Face::Display) {
        TTF_Font* d = TTF_OpenFont(fontPaths_.display.c_str(), px);
        if (!d && !displayMissingLogged_) {
            displayMissingLogged_ = true;
            Log::error("Font {} could not be opened ({}); titles use the bold body font", fontPaths_.display,
                       TTF_GetError());
        }
        if (!d) d = TTF_OpenFont(fontPaths_.bold.c_str(), px);  // its own handle: each entry is closed once
        fonts_.emplace(key, FaceFont{d, px});
        return d;
    }
    const std::string& path = fontPaths_.path(face);
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f && !fontMissingLogged_) {
        fontMissingLogged_ = true;
        Log::error("Font {} could not be opened ({}); labels are not drawn", path, TTF_GetError());
    }
    fonts_.emplace(key, FaceFont{f, px});
    return f;
}

void SdlDrawer::submit(SDL_Texture* tex) {
    if (verts_.empty()) return;
    clearNow();
    if (tex) {
        // Vertex colours tint geometry; a copy's tint left on a shared texture must not add to it.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(r_, tex, verts_.data(), int(verts_.size()),
                       indices_.empty() ? nullptr : indices_.data(), int(indices_.size()));
    verts_.clear();
    indices_.clear();
}

void SdlDrawer::wantImage(const Sprite* s, float scale) {
    // The first size asked for is the one a frame drawing in turn would make; later, larger
    // sizes are left to that frame.
    if (s->placeholder || s->path.empty() || loaded_.count(s)) return;
    // A sprite drawn by many renderers is loaded once; a second entry would have two workers
    // decode the same file.
    for (const ImageLoad& l : loads_)
        if (l.sprite == s) return;
    ImageLoad& l = loads_.emplace_back();
    l.sprite = s;
    l.scale = scale;
    l.svg = isSvg(s);
}

void SdlDrawer::prefetchImages(const RenderRegistry& renderers) {
    joinImageLoads();
    collecting_ = true;
    walkRenderers(renderers);
    collecting_ = false;
    if (loads_.empty()) return;
    nextLoad_ = 0;
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: rasterised here, one after another.
    for (ImageLoad& l : loads_) loadImage(l);
    return;
#endif
    const size_t workers =
        std::min<size_t>({loads_.size(), 8, std::max(1u, std::thread::hardware_concurrency())});
    for (size_t i = 0; i < workers; ++i)
        loaders_.emplace_back([this] {
            for (size_t j; (j = nextLoad_.fetch_add(1)) < loads_.size();) loadImage(loads_[j]);
            SDL_TLSCleanup();  // SDL's error text for this thread; only SDL's own threads free it themselves
        });
}

// After this no worker is running and each result, surface or error text, sits in loaded_ under
// its sprite. With nothing pending it does nothing.
void SdlDrawer::joinImageLoads() {
    for (std::thread& t : loaders_) t.join();
    loaders_.clear();
    for (ImageLoad& l : loads_) loaded_.emplace(l.sprite, std::move(l));
    loads_.clear();
}

void SdlDrawer::drawFrame(const RenderRegistry& renderers) {
    if (!r_) return;
    joinImageLoads();
    stats_ = Stats{};
    ++frame_;
    Camera* cam = renderers.mainCamera();
    SDL_Color bg = toSdl(cam ? cam->backgroundColor() : Color::rgb255(20, 22, 28));
    clearColor_ = bg;
    clearPending_ = true;
    if (!software_) clearNow();  // a GPU wants its clear, even when the picture covers it
    walkRenderers(renderers);
    clearNow();  // nothing was drawn
    if (frame_ % 60 == 0) sweepTexts();
    // Images prefetched for this frame and not drawn by it are not kept.
    for (auto& [sp, l] : loaded_)
        if (l.surf) SDL_FreeSurface(l.surf);
    loaded_.clear();
}

void SdlDrawer::clearNow() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(r_, clearColor_.r, clearColor_.g, clearColor_.b, 255);
    SDL_RenderClear(r_);
}

bool SdlDrawer::coversOutput(const SDL_FRect& dst) const {
    // With bars around the field (another aspect than the field's) the bars need the clear too.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 ||
        int64_t(w) * Screen::height() != int64_t(h) * Screen::width())
        return false;
    return dst.x <= 0.f && dst.y <= 0.f && dst.x + dst.w >= float(Screen::width()) &&
           dst.y + dst.h >= float(Screen::height());
}

// Used for both drawing and collecting, so a prefetch meets the same renderers in the same order
// as the frame. Without a camera, sprites and lines are skipped, but item renderers still draw
// since they need no world transform.
void SdlDrawer::walkRenderers(const RenderRegistry& renderers) {
    Camera* cam = renderers.mainCamera();
    Affine2 w2s = cam ? cam->worldToScreen() : Affine2{};
    renderers.sorted(sorted_);
    for (Renderer* r : sorted_) {
        switch (r->kind()) {
            case Renderer::Kind::Sprite:
                if (cam) drawSprite(static_cast<const SpriteRenderer&>(*r), w2s);
                break;
            case Renderer::Kind::Line:
                if (cam) drawLine(static_cast<const LineRenderer&>(*r), w2s);
                break;
            case Renderer::Kind::Items:
                drawItems(*r);
                break;
        }
    }
}

void SdlDrawer::drawSprite(const SpriteRenderer& r, const Affine2& w2s) {
    const Sprite* s = r.sprite();
    if (!s) return;
    Color c = r.color();
    if (c.a <= 0.f) return;
    Affine2 m = w2s * r.spriteToWorld();
    float w = float(s->width), h = float(s->height);
    Vec2 p0 = m.apply({0, 0}), p1 = m.apply({w, 0}), p2 = m.apply({w, h}), p3 = m.apply({0, h});
    // Off-screen sprites cost nothing but this test.
    float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    if (maxX < 0 || maxY < 0 || minX > float(Screen::width()) || minY > float(Screen::height())) return;
    SDL_Color col = toSdl(c);
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    SDL_Texture* tex = textureFor(s, std::max(sx, sy));
    if (collecting_) return;
    // An opaque image shown opaque needs no blending: the background blits several times faster.
    bool solid = col.a == 255 && textures_[s].opaque;
    SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++stats_.sprites;
    // Rotation, scale and mirroring without skew (nearly every sprite): a rotated copy, which
    // the software renderer blits many times faster than it fills textured triangles.
    if (sx > 0.f && sy > 0.f && std::fabs(m.a * m.c + m.b * m.d) <= 1e-3f * sx * sy) {
        bool flip = m.det() > 0.f;  // screen y runs down: an unmirrored sprite has det < 0
        float w2 = w * sx, h2 = h * sy;
        // Within a few percent of the texture's own size, draw it at that size: the software
        // renderer then rotates the texture as it is instead of scaling a copy first.
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        if (std::fabs(w2 - float(tw)) <= 0.04f * float(tw) &&
            std::fabs(h2 - float(th)) <= 0.04f * float(th)) {
            w2 = float(tw);
            h2 = float(th);
        }
        SDL_FPoint centre{s->pivot.x * w2, (flip ? s->pivot.y : 1.f - s->pivot.y) * h2};
        Vec2 at = m.apply({s->pivot.x * w, s->pivot.y * h});
        SDL_FRect dst{at.x - centre.x, at.y - centre.y, w2, h2};
        double angle = std::atan2(m.b, m.a) * double(kRad2Deg);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        // The software renderer's clear is a full pass over the frame: skipped when the first
        // thing drawn is an opaque picture over all of it (the battle's background).
        if (clearPending_ && !(solid && angle == 0.0 && !flip && coversOutput(dst))) clearNow();
        clearPending_ = false;
        SDL_RenderCopyExF(r_, tex, nullptr, &dst, angle, &centre, flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    verts_.push_back(vertex(p0, col, 0, 1));
    verts_.push_back(vertex(p1, col, 1, 1));
    verts_.push_back(vertex(p2, col, 1, 0));
    verts_.push_back(vertex(p3, col, 0, 0));
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
    submit(tex);
}

void SdlDrawer::drawLine(const LineRenderer& l, const Affine2& w2s) {
    int n = l.positionCount();
    if (n < 2 || collecting_) return;
    // The square root of the area scale. At 100 pixels per unit, a width of 0.1 puts the edges 5
    // pixels to each side of the centre line.
    float k = std::sqrt(std::fabs(w2s.det()));  // pixels per unit
    for (int i = 0; i + 1 < n; ++i) {
        float t0 = float(i) / float(n - 1), t1 = float(i + 1) / float(n - 1);
        Vec2 a = w2s.apply(l.worldPoint(i)), b = w2s.apply(l.worldPoint(i + 1));
        Vec2 d = (b - a).normalized();
        // Two points at the same place give no direction to build a normal from, so the segment is
        // left out and its neighbours still draw.
        if (d.sqrLength() == 0.f) continue;
        Vec2 nrm{-d.y, d.x};
        float wa = 0.5f * k * mathf::lerp(l.startWidth(), l.endWidth(), t0);
        float wb = 0.5f * k * mathf::lerp(l.startWidth(), l.endWidth(), t1);
        SDL_Color ca = toSdl(Color::lerp(l.startColor(), l.endColor(), t0));
        SDL_Color cb = toSdl(Color::lerp(l.startColor(), l.endColor(), t1));
        int base = int(verts_.size());
        verts_.push_back(vertex(a + nrm * wa, ca, 0, 0));
        verts_.push_back(vertex(b + nrm * wb, cb, 0, 0));
        verts_.push_back(vertex(b - nrm * wb, cb, 0, 0));
        verts_.push_back(vertex(a - nrm * wa, ca, 0, 0));
        for (int j : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + j);
    }
    submit(nullptr);
    ++stats_.lines;
}

void SdlDrawer::drawItems(const Renderer& r) {
    items_.clear();
    r.listDrawItems(items_);
    Affine2 c2s = canvasToScreen();
    // The clip the items were listed with, set on the renderer only when it changes.
    bool clipOn = false;
    Vec2 clipLo, clipHi;
    for (const DrawItem& d : items_) {
        if (d.clipped != clipOn || (d.clipped && (d.clipLo.x != clipLo.x || d.clipLo.y != clipLo.y ||
                                                  d.clipHi.x != clipHi.x || d.clipHi.y != clipHi.y))) {
            clipOn = d.clipped;
            clipLo = d.clipLo;
            clipHi = d.clipHi;
            if (clipOn) {
                // Field pixels (y up) to the logical screen's whole pixels, rounded outwards.
                const Vec2 a = c2s.apply(clipLo), b = c2s.apply(clipHi);
                const float x0 = std::floor(std::min(a.x, b.x)), y0 = std::floor(std::min(a.y, b.y));
                const float x1 = std::ceil(std::max(a.x, b.x)), y1 = std::ceil(std::max(a.y, b.y));
                SDL_Rect rect{int(x0), int(y0), std::max(0, int(x1 - x0)), std::max(0, int(y1 - y0))};
                SDL_RenderSetClipRect(r_, &rect);
            } else {
                SDL_RenderSetClipRect(r_, nullptr);
            }
        }
        Affine2 m = c2s * d.matrix;
        if (d.kind == DrawItem::Kind::Image)
            drawImage(d, m);
        else if (!textsHidden_)
            drawText(d, m);
    }
    if (clipOn) SDL_RenderSetClipRect(r_, nullptr);
}

void SdlDrawer::drawImage(const DrawItem& d, const Affine2& m) {
    Color c = d.color;
    if (c.a <= 0.f) return;
    const ImageItem& img = d.image;
    Vec2 lo = d.lo, hi = d.hi;
    const Sprite* s = img.sprite;
    if (s && img.preserveAspect && s->width > 0 && s->height > 0) {
        float w = hi.x - lo.x, h = hi.y - lo.y, aspect = float(s->width) / float(s->height);
        Vec2 mid = (lo + hi) * 0.5f;
        if (w / std::max(h, 1e-6f) > aspect)
            w = h * aspect;
        else
            h = w / aspect;
        lo = {mid.x - w * 0.5f, mid.y - h * 0.5f};
        hi = {mid.x + w * 0.5f, mid.y + h * 0.5f};
    }
    fill_.clear();
    appendFillTriangles(img.fill, img.fillMethod, img.fillOrigin, img.fillAmount, img.fillClockwise, fill_);
    if (fill_.empty()) return;
    Vec2 size = hi - lo;
    float shown = std::max(size.x / float(s ? s->width : 1), size.y / float(s ? s->height : 1)) *
                  std::sqrt(std::fabs(m.det()));
    if (collecting_) {
        if (s) textureFor(s, shown);
        return;
    }
    SDL_Color col = toSdl(c);
    if (!s && software_ && isRectangle(fill_) && m.b == 0.f && m.c == 0.f) {
        // A plain coloured rectangle: the software renderer fills it in one pass, whereas two
        // triangles each is drawn into a scratch surface and blended over its whole bounding box.
        const Vec2 a = m.apply({lo.x + fill_[0].x * size.x, lo.y + fill_[0].y * size.y});
        const Vec2 b = m.apply({lo.x + fill_[2].x * size.x, lo.y + fill_[2].y * size.y});
        const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                             std::fabs(b.y - a.y)};
        clearNow();
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(r_, &rect);
        ++stats_.images;
        return;
    }
    auto put = [&](Vec2 u) {
        Vec2 p = m.apply({lo.x + u.x * size.x, lo.y + u.y * size.y});
        verts_.push_back(vertex(p, col, u.x, 1.f - u.y));
    };
    if (fill_.size() == 6) {
        // One rectangle: as an indexed quad, which SDL can turn into a plain copy.
        for (int i : {0, 1, 2, 5}) put(fill_[size_t(i)]);
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
    } else {
        for (Vec2 u : fill_) put(u);
    }
    submit(s ? textureFor(s, shown) : nullptr);
    ++stats_.images;
}

SdlDrawer::TextEntry* SdlDrawer::textTexture(uint64_t key, uint64_t version, std::string_view s, int px,
                                             int face, int wrapPx, int align) {
    TextEntry& e = texts_[key];
    e.lastFrame = frame_;
    if (e.tex && e.version == version && e.wrapWidth == wrapPx && e.align == align) return &e;
    if (e.tex) SDL_DestroyTexture(e.tex);
    e = TextEntry{};
    e.lastFrame = frame_;
    e.version = version;
    e.wrapWidth = wrapPx;
    e.align = align;
    TTF_Font* f = font(px, face);
    if (!f || s.empty()) return &e;
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    std::string text(s);  // only when the label changed
    SDL_Surface* surf =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapPx));
    ++stats_.textRenders;
    if (!surf) return &e;
    e.tex = SDL_CreateTextureFromSurface(r_, surf);
    e.w = surf->w;
    e.h = surf->h;
    SDL_FreeSurface(surf);
    if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    return &e;
}

void SdlDrawer::drawText(const DrawItem& d, const Affine2& m) {
    const TextItem& t = d.text;
    Color c = d.color;
    if (c.a <= 0.f || t.text.empty() || collecting_) return;
    const Vec2 lo = d.lo, hi = d.hi;
    int col = t.column, row = t.row;  // 0 left/upper .. 2 right/lower
    int px = std::max(1, int(std::lround(float(t.fontSize) * detail_)));
    // In texture pixels, like the font size. The minimum of 1 matters, since 0 would turn wrapping
    // off.
    int wrap = t.wrap ? std::max(1, int((hi.x - lo.x) * detail_)) : 0;
    TextEntry* e = textTexture(t.key, t.version, t.text, px, int(t.face), wrap, col);
    if (!e || !e->tex) return;
    // Back from texture pixels to field units, so the detail scale changes sharpness and not
    // layout.
    float w = float(e->w) / detail_, h = float(e->h) / detail_;
    float fitScale = 1.f;
    // Shrinks a single line that is too wide, keeping its proportions: 200 wide in a box of 150 is
    // drawn at 0.75. Text is never enlarged.
    if (t.fit && !t.wrap && w > hi.x - lo.x && hi.x > lo.x) {
        fitScale = (hi.x - lo.x) / w;
        w *= fitScale;
        h *= fitScale;
    }
    float x = col == 0 ? lo.x : col == 1 ? (lo.x + hi.x - w) * 0.5f : hi.x - w;
    // The top edge, with y running up. For a box from 0 to 100 and text 20 high, rows 0, 1 and 2
    // give 100, 60 and 20.
    float yTop = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + h) * 0.5f : lo.y + h;
    auto quadAt = [&](Vec2 off, SDL_Color sc) {
        int base = int(verts_.size());
        verts_.push_back(vertex(m.apply({x + off.x, yTop + off.y}), sc, 0, 0));
        verts_.push_back(vertex(m.apply({x + w + off.x, yTop + off.y}), sc, 1, 0));
        verts_.push_back(vertex(m.apply({x + w + off.x, yTop - h + off.y}), sc, 1, 1));
        verts_.push_back(vertex(m.apply({x + off.x, yTop - h + off.y}), sc, 0, 1));
        for (int j : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + j);
    };
    if (t.shadow) {
        // A fourteenth of the drawn font size but at least 1: size 28 moves the shadow by 2. The
        // negative y below means down, as this space has y up.
        float off = std::max(1.f, float(t.fontSize) * fitScale / 14.f);
        quadAt({off, -off}, toSdl({0.f, 0.f, 0.f, c.a * 0.6f}));
        // Sent before the label's own quad so the text is painted over its shadow.
        submit(e->tex);
    }
    quadAt({0, 0}, toSdl(c));
    submit(e->tex);
    ++stats_.texts;
}

void SdlDrawer::sweepTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // drawFrame() sweeps every 60 frames and the age must exceed the limit: a label last drawn
        // in frame 60 is exactly 300 old at frame 360, stays, and goes at 420.
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes y downwards from the top left, unlike draw items. It draws at once, so an overlay has to
// come after drawFrame(), which clears the picture.
void SdlDrawer::fillRect(float x, float y, float w, float h, Color c) {
    SDL_Color col = toSdl(c);
    verts_.push_back(vertex({x, y}, col, 0, 0));
    verts_.push_back(vertex({x + w, y}, col, 0, 0));
    verts_.push_back(vertex({x + w, y + h}, col, 0, 0));
    verts_.push_back(vertex({x, y + h}, col, 0, 0));
    for (int j : {0, 1, 2, 0, 2, 3}) indices_.push_back(j);
    submit(nullptr);
}

SdlDrawer::TextEntry* SdlDrawer::labelTexture(std::string_view utf8, int size, bool bold) {
    // Overlay labels are keyed by their text (they are few and fixed).
    uint64_t key = std::hash<std::string_view>{}(utf8) | (uint64_t(1) << 63);
    int px = std::max(1, int(std::lround(float(size) * detail_)));
    return textTexture(key, 1 + uint64_t(px) * 2 + (bold ? 1 : 0), utf8, px,
                       int(bold ? Fonts::Face::Bold : Fonts::Face::Regular), 0, 1);
}

float SdlDrawer::labelWidth(std::string_view utf8, int size, bool bold) {
    TextEntry* e = labelTexture(utf8, size, bold);
    return e && e->tex ? float(e->w) / detail_ : 0.f;
}

void SdlDrawer::drawLabel(std::string_view utf8, float cx, float cy, int size, Color c, bool bold) {
    TextEntry* e = labelTexture(utf8, size, bold);
    if (!e || !e->tex) return;
    float w = float(e->w) / detail_, h = float(e->h) / detail_;
    SDL_Color col = toSdl(c);
    verts_.push_back(vertex({cx - w / 2, cy - h / 2}, col, 0, 0));
    verts_.push_back(vertex({cx + w / 2, cy - h / 2}, col, 1, 0));
    verts_.push_back(vertex({cx + w / 2, cy + h / 2}, col, 1, 1));
    verts_.push_back(vertex({cx - w / 2, cy + h / 2}, col, 0, 1));
    for (int j : {0, 1, 2, 0, 2, 3}) indices_.push_back(j);
    submit(e->tex);
}

}  // namespace engine
