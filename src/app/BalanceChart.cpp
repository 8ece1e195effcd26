// The balance report's picture, drawn offscreen by the game's own drawer and fonts on a
// software renderer and saved as PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/Balance.h"
#include "engine/core.h"
#include "engine/render/SdlDrawer.h"

namespace app {
namespace {

using engine::Color;

constexpr int kW = 1280, kH = 720;
// The win-rate chart and the duration bars beneath it.
constexpr float kLeft = 110, kRight = 1230;
constexpr float kRateTop = 100, kRateBottom = 370;
constexpr float kBarTop = 440, kBarBottom = 545;
// Survival beneath them: one bar per skill and kit, on a time axis in minutes.
constexpr float kSurvivalTop = 616, kSurvivalRow = 13, kSurvivalRight = 1000;

const Color kInk = Color::rgb255(40, 44, 52);
const Color kGrid = Color::rgb255(214, 218, 226);
const Color kPaper = Color::rgb255(250, 250, 247);
const Color kBoss = Color::rgb255(255, 236, 200);
// A skill's place among the sorted skills picks its colour, and the choice wraps round after the
// sixth, so a seventh skill shares the first colour.
const Color kSkillColours[] = {Color::rgb255(214, 69, 65),  Color::rgb255(232, 150, 30),
                               Color::rgb255(46, 134, 193), Color::rgb255(39, 160, 96),
                               Color::rgb255(142, 68, 173), Color::rgb255(90, 90, 90)};

// A straight stroke `width` pixels wide.
void line(SDL_Renderer* r, float x0, float y0, float x1, float y1, float width, Color c) {
    // The stroke is a quad of two triangles, and (nx, ny) is its unit normal times half the width.
    // A level stroke of width 2 gets (0, 1) and so covers one pixel above and one below its y.
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // A stroke this short has no usable direction, and dividing by a zero length would give
    // corners that are not numbers.
    if (len < 1e-3f) return;
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    const SDL_Color col{Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), Uint8(c.a * 255)};
    SDL_Vertex v[4] = {{{x0 + nx, y0 + ny}, col, {0, 0}},
                       {{x1 + nx, y1 + ny}, col, {0, 0}},
                       {{x1 - nx, y1 - ny}, col, {0, 0}},
                       {{x0 - nx, y0 - ny}, col, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}

std::string fmt1(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// The label's width is not known before it is drawn: left-aligned text is centred on an
// estimate of its width.
void labelLeft(engine::SdlDrawer& d, const std::string& s, float x, float y, int size, Color c,
               bool bold = false) {
    // Half the estimated width is added because drawLabel centres its text on x; an estimate that
    // is off moves the left edge by half the error.
    d.drawLabel(s, x + d.labelWidth(s, size, bold) / 2, y, size, c, bold);
}

}  // namespace

// Gathers the skills and ranges first, because the scales, colours and bar widths depend on them,
// then draws from back to front: bands, grids, curves, bars, legend, survival. A row without runs
// gets no mark, but it still claims a colour and, for a level, widens the level range.
bool drawBalanceChart(const std::vector<BalanceRow>& rows, const std::string& title,
                      const std::string& pngPath, std::string* error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        if (error) *error = std::string("cannot draw the chart: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    bool ok = true;
    {
        // The block ends the drawer's life before the renderer it draws with is destroyed.
        engine::SdlDrawer d(sdl);
        SDL_SetRenderDrawColor(sdl, 250, 250, 247, 255);
        SDL_RenderClear(sdl);
        d.fillRect(0, 0, kW, kH, kPaper);

        std::vector<float> skills;
        // Without a level row the start values stay crossed (1 << 30 above 0), which makes
        // haveLevels false. The span is then 1, so the slot width never divides by zero.
        int minLevel = 1 << 30, maxLevel = 0;
        // Starting at 1 keeps the top of the duration scale at 30 s or more, so yBar has no zero
        // to divide by.
        double maxSeconds = 1;
        for (const BalanceRow& r : rows) {
            if (std::find(skills.begin(), skills.end(), r.skill) == skills.end()) skills.push_back(r.skill);
            if (r.survival) continue;
            minLevel = std::min(minLevel, r.level);
            maxLevel = std::max(maxLevel, r.level);
            maxSeconds = std::max(maxSeconds, r.meanSeconds);
        }
        std::sort(skills.begin(), skills.end());
        // The same skill gets the same colour in the curves, bars, legend and survival rows.
        // Comparing floats exactly works here because the list holds the rows' own values.
        auto colourOf = [&](float s) {
            size_t i = size_t(std::find(skills.begin(), skills.end(), s) - skills.begin());
            return kSkillColours[i % (sizeof kSkillColours / sizeof kSkillColours[0])];
        };
        const bool haveLevels = maxLevel >= minLevel;
        const int span = haveLevels ? maxLevel - minLevel + 1 : 1;
        const float slot = (kRight - kLeft) / float(span);
        // Gives the centre of a level's slot. Levels 1 to 40 make slots of 1120 / 40 = 28 pixels,
        // so level 1 lies at 110 + 14 = 124.
        auto xOf = [&](int level) { return kLeft + (float(level - minLevel) + 0.5f) * slot; };
        // Screen y grows downward, so the rate is taken off the bottom: 0.5 gives 370 - 135 = 235.
        auto yRate = [&](double rate) { return kRateBottom - float(rate) * (kRateBottom - kRateTop); };

        d.drawLabel(title, kW * 0.5f, 30, 28, kInk, true);

        // Boss levels: a band behind both charts.
        if (haveLevels)
            for (int l = minLevel; l <= maxLevel; ++l)
                if (l % 5 == 0) {
                    d.fillRect(xOf(l) - slot * 0.5f, kRateTop, slot, kRateBottom - kRateTop, kBoss);
                    d.fillRect(xOf(l) - slot * 0.5f, kBarTop, slot, kBarBottom - kBarTop, kBoss);
                }
        // Win-rate axis: every 25 %.
        for (int p = 0; p <= 100; p += 25) {
            const float y = yRate(p / 100.0);
            line(sdl, kLeft, y, kRight, y, p == 0 ? 2.f : 1.f, p == 0 ? kInk : kGrid);
            d.drawLabel(std::to_string(p) + "%", kLeft - 34, y, 16, kInk, false);
        }
        labelLeft(d, "win rate", 18, 76, 18, kInk, true);
        // Level numbers: every level when they fit, else every fifth.
        if (haveLevels) {
            // Levels 1 to 40 are too many for single steps and get the numbers 1, 5, 10 and so on
            // up to 40; the first level is numbered even when it is no multiple of five.
            const int every = span <= 25 ? 1 : 5;
            for (int l = minLevel; l <= maxLevel; ++l)
                if (l % every == 0 || span <= 25 || l == minLevel) {
                    d.drawLabel(std::to_string(l), xOf(l), kRateBottom + 16, 15, kInk, l % 5 == 0);
                    d.drawLabel(std::to_string(l), xOf(l), kBarBottom + 16, 15, kInk, l % 5 == 0);
                }
            d.drawLabel("level (boss levels shaded)", (kLeft + kRight) * 0.5f, kRateBottom + 40, 17, kInk,
                        true);
            d.drawLabel("level", (kLeft + kRight) * 0.5f, kBarBottom + 38, 17, kInk, true);
        }

        // One line per skill, a dot at every level.
        for (float s : skills) {
            const Color c = colourOf(s);
            // The curve joins neighbouring levels only. A gap in the levels breaks it, and so
            // would rows out of level order, since prev is simply this skill's row seen last.
            const BalanceRow* prev = nullptr;
            for (const BalanceRow& r : rows) {
                if (r.survival || r.skill != s || r.runs == 0) continue;
                if (prev && r.level == prev->level + 1)
                    line(sdl, xOf(prev->level), yRate(prev->winRate()), xOf(r.level), yRate(r.winRate()), 3.f,
                         c);
                prev = &r;
            }
            // A second pass puts the dots over the strokes, and it shows a level whose neighbours
            // are absent and which therefore has no stroke.
            for (const BalanceRow& r : rows) {
                if (r.survival || r.skill != s || r.runs == 0) continue;
                const float x = xOf(r.level), y = yRate(r.winRate());
                d.fillRect(x - 4, y - 4, 8, 8, c);
            }
        }

        // Mean duration beneath: one thin bar per skill in each level's slot.
        const double top = std::ceil(maxSeconds / 30.0) * 30.0;
        // With a longest mean of 47 s the top is 60 s, and that bar takes 47 / 60 of the 105
        // pixels, up to y = 462.75.
        auto yBar = [&](double sec) { return kBarBottom - float(sec / top) * (kBarBottom - kBarTop); };
        for (int k = 0; k <= 2; ++k) {
            const double sec = top * k / 2.0;
            line(sdl, kLeft, yBar(sec), kRight, yBar(sec), k == 0 ? 2.f : 1.f, k == 0 ? kInk : kGrid);
            d.drawLabel(fmt1("%.0fs", sec), kLeft - 34, yBar(sec), 16, kInk, false);
        }
        labelLeft(d, "mean duration", 18, kBarTop - 26, 18, kInk, true);
        // The bars of a level share the middle 80 % of its slot: three skills in a 28 pixel slot
        // get about 7.5 pixels each, less one for the gap. The width does not fall below 1 pixel.
        const float barW = std::max(1.f, slot * 0.8f / float(std::max<size_t>(1, skills.size())));
        for (const BalanceRow& r : rows) {
            if (r.survival || r.runs == 0) continue;
            const size_t i = size_t(std::find(skills.begin(), skills.end(), r.skill) - skills.begin());
            const float x = xOf(r.level) - slot * 0.4f + float(i) * barW;
            const float y = yBar(r.meanSeconds);
            d.fillRect(x, y, std::max(1.f, barW - 1.f), kBarBottom - y, colourOf(r.skill));
        }

        // Legend, and survival figures when the sweep played it.
        float lx = 640;
        for (float s : skills) {
            d.fillRect(lx, 62, 26, 8, colourOf(s));
            labelLeft(d, fmt1("skill %.2f", s), lx + 34, 66, 17, kInk, true);
            lx += 150;
        }
        // Survival: a group of bars per kit (the fresh profile first), one bar per skill for the
        // mean time, a tick at the 90th percentile, the figures at the bar's end.
        std::vector<std::string> kits;
        double maxSurvival = 60;
        for (const BalanceRow& r : rows) {
            if (!r.survival || r.runs == 0) continue;
            if (std::find(kits.begin(), kits.end(), r.kit) == kits.end()) kits.push_back(r.kit);
            maxSurvival = std::max({maxSurvival, r.meanSeconds, r.p90Seconds});
        }
        std::stable_sort(kits.begin(), kits.end(), [](const std::string& a, const std::string& b) {
            return a == "start" && b != "start";
        });
        if (!kits.empty()) {
            // The axis ends on a whole minute: 200 s gives a top of 240 s, and xS(200) is then
            // about 852.
            const double topS = std::ceil(maxSurvival / 60.0) * 60.0;
            auto xS = [&](double sec) { return kLeft + float(sec / topS) * (kSurvivalRight - kLeft); };
            // Each skill of the report has a row of 13 pixels, and 6 more part the kits, so three
            // skills make 45. A skill that played no survival leaves its row empty.
            const float groupH = kSurvivalRow * float(skills.size()) + 6;
            const float bottom = kSurvivalTop + groupH * float(kits.size());
            labelLeft(d, "survival", 18, kSurvivalTop - 14, 18, kInk, true);
            labelLeft(d, "mean time (bar), 90th percentile (tick), kills", kLeft + 4, kSurvivalTop - 14, 14,
                      kInk);
            for (int m = 0; m * 60 <= int(topS); ++m) {
                const float x = xS(m * 60.0);
                line(sdl, x, kSurvivalTop - 3, x, bottom - 3, m == 0 ? 2.f : 1.f, m == 0 ? kInk : kGrid);
                d.drawLabel(m == 0 ? "0" : std::to_string(m) + " min", x, bottom + 5, 13, kInk, false);
            }
            for (size_t k = 0; k < kits.size(); ++k) {
                const float y0 = kSurvivalTop + groupH * float(k);
                labelLeft(d, kits[k] + " kit", 18, y0 + groupH * 0.5f - 3, 15, kInk, true);
                for (const BalanceRow& r : rows) {
                    if (!r.survival || r.runs == 0 || r.kit != kits[k]) continue;
                    const size_t i =
                        size_t(std::find(skills.begin(), skills.end(), r.skill) - skills.begin());
                    const float y = y0 + kSurvivalRow * float(i);
                    const Color c = colourOf(r.skill);
                    const float x1 = xS(r.meanSeconds);
                    d.fillRect(kLeft, y, std::max(1.f, x1 - kLeft), kSurvivalRow - 3, c);
                    const float xp = xS(r.p90Seconds);
                    d.fillRect(xp - 1, y - 1, 3, kSurvivalRow - 1, kInk);
                    char buf[96];
                    std::snprintf(buf, sizeof buf, "%.0f s (90%%: %.0f s), %.0f kills", r.meanSeconds,
                                  r.p90Seconds, r.kills);
                    // The figures start to the right of both the bar and the tick, whichever
                    // reaches farther; the axis stops at 1000 to leave them room.
                    labelLeft(d, buf, std::max(x1, xp) + 8, y + (kSurvivalRow - 3) * 0.5f, 12, c, true);
                }
            }
        }
        // The renderer may hold drawing commands back. Presenting carries them out, so it must
        // come before the surface's pixels are saved.
        SDL_RenderPresent(sdl);
    }
    // A failed save does not return at once, so the renderer and then the surface it draws into
    // are released on both paths.
    if (IMG_SavePNG(surface, pngPath.c_str()) != 0) {
        ok = false;
        if (error) *error = "cannot write " + pngPath + ": " + IMG_GetError();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace app
