// The campaign's picture, drawn offscreen by the game's own drawer and fonts on a software
// renderer and saved as PNG, as the balance report's is.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "app/Campaign.h"
#include "engine/core.h"
#include "engine/render/SdlDrawer.h"

namespace app {
namespace {

using engine::Color;

// Pixels, with y growing downward, so each Top is smaller than its Bottom. The plots span x 110 to
// 1060: axis numbers go in the strip on the left, the legend and the last day's figures in the 220
// pixels on the right.
constexpr int kW = 1280, kH = 720;
constexpr float kLeft = 110, kRight = 1060;
constexpr float kLevelTop = 90, kLevelBottom = 330;
constexpr float kMoneyTop = 410, kMoneyBottom = 670;

const Color kInk = Color::rgb255(40, 44, 52);
const Color kGrid = Color::rgb255(214, 218, 226);
const Color kPaper = Color::rgb255(250, 250, 247);
const Color kBand = Color::rgb255(190, 214, 236);
const Color kMedian = Color::rgb255(46, 110, 173);
// Indexed together with kCampaignSources and coinsIn: bars and legend pick colour i for entry i,
// so a reordering must be made in all of them. kSinkColours goes with kCampaignSinks and coinsOut
// in the same way.
const Color kSourceColours[] = {Color::rgb255(39, 160, 96),  Color::rgb255(232, 150, 30),
                                Color::rgb255(142, 68, 173), Color::rgb255(46, 134, 193),
                                Color::rgb255(214, 69, 65),  Color::rgb255(120, 120, 120)};
const Color kSinkColours[] = {Color::rgb255(120, 72, 40),  Color::rgb255(90, 90, 140),
                              Color::rgb255(170, 120, 60), Color::rgb255(200, 90, 120),
                              Color::rgb255(60, 130, 130), Color::rgb255(150, 150, 150)};

// Expects channels from 0 to 1; the fraction left after scaling to 255 is cut, not rounded.
SDL_Color sdl(Color c) { return {Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), Uint8(c.a * 255)}; }

// Builds a thick line as a rectangle by moving both ends half the width to each side along the
// normal. From (0,0) to (10,0) with width 2 the normal offset is (0,1), so the corners lie at y 1
// and -1.
void line(SDL_Renderer* r, float x0, float y0, float x1, float y1, float width, Color c) {
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // A segment of no length has no direction, and the division by len below would fail.
    if (len < 1e-3f) return;
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    const SDL_Color col = sdl(c);
    SDL_Vertex v[4] = {{{x0 + nx, y0 + ny}, col, {0, 0}},
                       {{x1 + nx, y1 + ny}, col, {0, 0}},
                       {{x1 - nx, y1 - ny}, col, {0, 0}},
                       {{x0 - nx, y0 - ny}, col, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}

// A band between two polylines' points at x0 and x1.
void bandPiece(SDL_Renderer* r, float x0, float lo0, float hi0, float x1, float lo1, float hi1, Color c) {
    const SDL_Color col = sdl(c);
    // The corners go round the outline, so the two triangles sharing the diagonal 0-2 fill it;
    // listing hi1 and lo1 the other way round would cross the sides.
    SDL_Vertex v[4] = {{{x0, lo0}, col, {0, 0}},
                       {{x0, hi0}, col, {0, 0}},
                       {{x1, hi1}, col, {0, 0}},
                       {{x1, lo1}, col, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}

// drawLabel centres the text on x, so half of the measured width is added. The measurement must
// use the same size and boldness as the drawing.
void labelLeft(engine::SdlDrawer& d, const std::string& s, float x, float y, int size, Color c,
               bool bold = false) {
    d.drawLabel(s, x + d.labelWidth(s, size, bold) / 2, y, size, c, bold);
}

// Interpolates linearly between the two nearest sorted values; p must lie in 0 to 1 to keep the
// indices in range. For {2, 4, 10} and p 0.9 the position is 1.8, giving 4 + 6 * 0.8 = 8.8. The
// vector is taken by value because it gets sorted here.
double quantile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = p * double(v.size() - 1);
    const size_t lo = size_t(std::floor(at)), hi = size_t(std::ceil(at));
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

std::string compact(double v) {
    char buf[32];
    if (std::fabs(v) >= 1000)
        std::snprintf(buf, sizeof buf, "%.1fK", v / 1000.0);
    else
        std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

}  // namespace

// Rows may come in any order, since they are grouped by day in maps before drawing. On failure it
// returns false and fills `error` if that is not null.
bool drawCampaignChart(const std::vector<CampaignDay>& rows, const std::string& title,
                       const std::string& pngPath, std::string* error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        if (error) *error = std::string("cannot draw the chart: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    bool ok = true;
    {
        // The inner block ends the drawer's life before the renderer it was built on is destroyed
        // below.
        engine::SdlDrawer d(r);
        SDL_SetRenderDrawColor(r, 250, 250, 247, 255);
        SDL_RenderClear(r);
        d.fillRect(0, 0, kW, kH, kPaper);
        d.drawLabel(title, kW * 0.5f, 28, 24, kInk, true);

        // Per day: every run's level, and the mean money by source and sink.
        int days = 0;
        std::map<int, std::vector<double>> levels;
        std::map<int, std::array<double, 6>> in, out;
        std::map<int, int> count;
        int maxLevel = 1;
        for (const CampaignDay& row : rows) {
            days = std::max(days, row.day);
            levels[row.day].push_back(row.level);
            maxLevel = std::max(maxLevel, row.level);
            ++count[row.day];
            for (size_t i = 0; i < 6; ++i) {
                // The map creates a missing day's array filled with zeros, so the sums need no
                // setup.
                in[row.day][i] += double(row.coinsIn[i]);
                out[row.day][i] += double(row.coinsOut[i]);
            }
        }
        // The mean is over the runs that have a row for that day, which may be fewer than all
        // runs. n is at least 1, as only days with rows are in the map.
        for (auto& [day, n] : count)
            for (size_t i = 0; i < 6; ++i) {
                in[day][i] /= n;
                out[day][i] /= n;
            }
        // With no rows this still leaves one empty slot, and the slot width is not divided by
        // zero.
        days = std::max(days, 1);
        const float slot = (kRight - kLeft) / float(days);
        // Centres a day in its slot: with 10 days a slot is 95 wide, day 1 sits at 157.5 and day
        // 10 at 1012.5.
        auto xOf = [&](int day) { return kLeft + (float(day) - 0.5f) * slot; };

        // Level by day.
        const int top = int(std::ceil(double(maxLevel) / 10.0)) * 10;
        auto yLevel = [&](double l) { return kLevelBottom - float(l / top) * (kLevelBottom - kLevelTop); };
        for (int l = 0; l <= top; l += 10) {
            line(r, kLeft, yLevel(l), kRight, yLevel(l), l == 0 ? 2.f : 1.f, l == 0 ? kInk : kGrid);
            d.drawLabel(std::to_string(l), kLeft - 24, yLevel(l), 16, kInk, false);
        }
        labelLeft(d, "highest level unlocked at the day's end: median, 10th to 90th percentile", 18,
                  kLevelTop - 26, 17, kInk, true);
        // Up to 15 days each is labelled, up to 31 every fifth, beyond that every tenth; day 1 is
        // labelled in any case.
        const int every = days <= 31 ? (days <= 15 ? 1 : 5) : 10;
        for (int day = 1; day <= days; ++day)
            if (day == 1 || day % every == 0) {
                d.drawLabel(std::to_string(day), xOf(day), kLevelBottom + 14, 14, kInk, false);
                d.drawLabel(std::to_string(day), xOf(day), kMoneyBottom + 14, 14, kInk, false);
            }
        d.drawLabel("day", (kLeft + kRight) * 0.5f, kLevelBottom + 34, 16, kInk, true);
        std::map<int, std::array<double, 3>> q;
        for (auto& [day, v] : levels) q[day] = {quantile(v, 0.1), quantile(v, 0.5), quantile(v, 0.9)};
        for (int day = 1; day < days; ++day) {
            // A missing day leaves a gap. The check must come before q[day], which would otherwise
            // insert a zero entry that the markers and the closing label would then show.
            if (!q.count(day) || !q.count(day + 1)) continue;
            bandPiece(r, xOf(day), yLevel(q[day][0]), yLevel(q[day][2]), xOf(day + 1), yLevel(q[day + 1][0]),
                      yLevel(q[day + 1][2]), kBand);
        }
        // A second pass, so that no band piece covers the median line.
        for (int day = 1; day < days; ++day)
            if (q.count(day) && q.count(day + 1))
                line(r, xOf(day), yLevel(q[day][1]), xOf(day + 1), yLevel(q[day + 1][1]), 3.f, kMedian);
        // The markers keep a day visible when it has no neighbour to be joined to.
        for (auto& [day, v] : q) d.fillRect(xOf(day) - 3, yLevel(v[1]) - 3, 6, 6, kMedian);
        if (!q.empty()) {
            const auto& last = q.rbegin()->second;
            char buf[64];
            std::snprintf(buf, sizeof buf, "day %d: %.0f (%.0f-%.0f)", q.rbegin()->first, last[1], last[0],
                          last[2]);
            labelLeft(d, buf, kRight + 12, yLevel(last[1]), 15, kMedian, true);
        }

        // Coins by source (up) and sink (down), stacked per day.
        double most = 1;
        for (int day = 1; day <= days; ++day) {
            double up = 0, down = 0;
            for (size_t i = 0; i < 6; ++i) {
                up += in[day][i];
                down += out[day][i];
            }
            // The larger side sets one scale for both, so heights above and below the line compare
            // directly.
            most = std::max({most, up, down});
        }
        // Rounds up to a leading digit: 3400 gives step 1000 and scale 4000, with grid lines at 0,
        // 2000 and 4000 either way.
        const double step = std::pow(10.0, std::floor(std::log10(most)));
        const double scale = std::ceil(most / step) * step;
        const float mid = (kMoneyTop + kMoneyBottom) * 0.5f;
        auto yMoney = [&](double v) { return mid - float(v / scale) * (kMoneyBottom - kMoneyTop) * 0.5f; };
        for (int k = -2; k <= 2; ++k) {
            const double v = scale * k / 2.0;
            line(r, kLeft, yMoney(v), kRight, yMoney(v), k == 0 ? 2.f : 1.f, k == 0 ? kInk : kGrid);
            d.drawLabel(compact(v), kLeft - 30, yMoney(v), 15, kInk, false);
        }
        labelLeft(d, "coins a day, mean over runs: sources above the line, sinks below", 18, kMoneyTop - 24,
                  17, kInk, true);
        const float w = std::max(1.f, slot * 0.7f);
        for (int day = 1; day <= days; ++day) {
            double up = 0, down = 0;
            for (size_t i = 0; i < 6; ++i) {
                const double a = in[day][i], b = out[day][i];
                // y falls as money grows, so the rectangle starts at the new total and reaches
                // down to the old one. With scale 4000, 500 coins on top of 1000 start at y 491.25
                // and are 16.25 high.
                if (a > 0)
                    d.fillRect(xOf(day) - w * 0.5f, yMoney(up + a), w, yMoney(up) - yMoney(up + a),
                               kSourceColours[i]);
                // Sinks grow downward, so here the old total is the upper edge.
                if (b > 0)
                    d.fillRect(xOf(day) - w * 0.5f, yMoney(-down), w, yMoney(-down - b) - yMoney(-down),
                               kSinkColours[i]);
                up += a;
                down += b;
            }
        }
        // Legend: the sources, then the sinks, at the right.
        float ly = kMoneyTop + 4;
        labelLeft(d, "sources", kRight + 12, ly, 15, kInk, true);
        for (size_t i = 0; i < 6; ++i) {
            ly += 19;
            d.fillRect(kRight + 12, ly - 6, 14, 12, kSourceColours[i]);
            labelLeft(d, kCampaignSources[i], kRight + 32, ly, 14, kInk);
        }
        ly += 26;
        labelLeft(d, "sinks", kRight + 12, ly, 15, kInk, true);
        for (size_t i = 0; i < 6; ++i) {
            ly += 19;
            d.fillRect(kRight + 12, ly - 6, 14, 12, kSinkColours[i]);
            labelLeft(d, kCampaignSinks[i], kRight + 32, ly, 14, kInk);
        }
        // Completes the queued drawing, so the surface holds the whole picture before it is saved.
        SDL_RenderPresent(r);
    }
    // A failed save does not return at once, because the renderer and surface must still be
    // released.
    if (IMG_SavePNG(surface, pngPath.c_str()) != 0) {
        ok = false;
        if (error) *error = "cannot write " + pngPath + ": " + IMG_GetError();
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace app
