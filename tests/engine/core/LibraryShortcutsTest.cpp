// The frame's hot paths skip a C library call where its answer is known (a turn already under a
// full turn, a rounding done by one addition, a sine and cosine from one reduction). Each is
// checked here bit for bit against the call it stands for, over the values a battle sees and
// the edges (signed zeros, exact halves, boundaries, NaN, infinities).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/FloatBits.h"
#include "engine/core/Math.h"
#include "engine/core/PortableMath.h"
#include "engine/physics/PoseMath.h"

using namespace engine;

namespace {

std::vector<float> arguments() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> v = {
        0.f,         -0.f,     180.f,  -180.f, 360.f, -360.f,  359.99997f,
        -359.99997f, 720.f,    1e-30f, kPi,    -kPi,  2 * kPi, -2 * kPi,
        kPi / 2,     -kPi / 2, 1e7f,   -3e7f,  inf,   -inf,    std::numeric_limits<float>::quiet_NaN()};
    for (int i = -40000; i <= 40000; ++i) v.push_back(float(i) * 0.0137f);   // +-548, past many turns
    for (int i = -2000; i <= 2000; ++i) v.push_back(float(i) * 0.7853982f);  // near multiples of pi/4
    return v;
}

bool sameBits(float a, float b) { return floatBits(a) == floatBits(b); }

// The definition the shortcut replaces.
float wrapAngleByLibrary(float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg > 180.f) deg -= 360.f;
    if (deg <= -180.f) deg += 360.f;
    return deg;
}

}  // namespace

TEST(LibraryShortcuts, EachGivesTheBitsOfTheCallItSkips) {
    int checked = 0;
    for (float x : arguments()) {
        EXPECT_TRUE(sameBits(mathf::wrapAngle(x), wrapAngleByLibrary(x))) << "wrapAngle " << x;
        EXPECT_TRUE(sameBits(pose::remainderTurn(x), std::remainder(x, 2.f * kPi))) << "remainderTurn " << x;
        float s = 0.f, c = 0.f;
        pmath::sinCos(x, s, c);
        EXPECT_TRUE(sameBits(s, pmath::sin(x))) << "sinCos " << x;
        EXPECT_TRUE(sameBits(c, pmath::cos(x))) << "sinCos " << x;
        ++checked;
    }
    EXPECT_GT(checked, 80000);
}

TEST(LibraryShortcuts, RoundingByAnAdditionIsNearbyint) {
    // Ties go to even, as the default rounding does; a zero may lose its sign, which the
    // reduction that uses it cannot see.
    std::vector<double> v = {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 1048575.5, -1048576.5};
    for (int i = -300000; i <= 300000; ++i) v.push_back(double(i) * 3.4567);
    for (int i = -1000; i <= 1000; ++i) v.push_back(double(i) + 0.5);
    for (double x : v) EXPECT_EQ(pmath::detail::roundToInt(x), std::nearbyint(x)) << x;
}
