#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/FloatBits.h"
#include "engine/core/PortableMath.h"

using namespace engine;

namespace {

float fromBits(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}
uint32_t bitsOf(float f) { return floatBits(f); }

// Distance in floats between two finite values of the same sign.
int64_t ulps(float a, float b) {
    const int64_t d = int64_t(int32_t(bitsOf(a))) - int64_t(int32_t(bitsOf(b)));
    return d < 0 ? -d : d;
}

}  // namespace

// Arguments on which glibc's and musl's float functions (the desktop and the browser build)
// round to different neighbours (here glibc's sine, cosine and arc tangent and musl's arc cosine
// and hypotenuse are the farther one). Ours give the nearer, the same on every platform.
TEST(PortableMath, GivesTheSameBitsWhereTheCLibrariesDisagree) {
    struct Case {
        const char* what;
        float got;
        uint32_t want;
    };
    const Case cases[] = {
        {"sin", pmath::sin(fromBits(0xc0286f97)), 0xbef9d967},
        {"sin", pmath::sin(fromBits(0xc01c7d3c)), 0xbf243930},
        {"cos", pmath::cos(fromBits(0xbfad3488)), 0x3e5d194c},
        {"cos", pmath::cos(fromBits(0xbf75dac8)), 0x3f12be5d},
        {"atan2", pmath::atan2(fromBits(0xc01c3580), fromBits(0x41923bee)), 0xbe07ed55},
        {"atan2", pmath::atan2(fromBits(0x41972014), fromBits(0xc09dcc00)), 0x3fe9becb},
        {"acos", pmath::acos(fromBits(0x3f0db6fc)), 0x3f7bf115},
        {"acos", pmath::acos(fromBits(0x3f6fcbe6)), 0x3eb7244d},
        {"hypot", pmath::hypot(fromBits(0xc0d989a0), fromBits(0x40dd7088)), 0x411b353f},
        {"hypot", pmath::hypot(fromBits(0xc11bdb58), fromBits(0xc1263fe0)), 0x4163e1d0},
    };
    for (const Case& c : cases) EXPECT_EQ(bitsOf(c.got), c.want) << c.what;
}

// Against the double-precision library rounded to float (itself within a float ulp of exact),
// over every range the game's angles and directions take: at most one ulp apart, the same float
// almost always.
TEST(PortableMath, AgreesWithTheDoubleLibraryToTheLastUlp) {
    int64_t worst = 0, differ = 0, n = 0;
    auto check = [&](float got, double exact) {
        const int64_t u = ulps(got, float(exact));
        worst = std::max(worst, u);
        differ += u != 0;
        ++n;
    };
    for (int i = -200000; i <= 200000; ++i) {
        const float x = float(i) * 1e-4f;  // [-20, 20] radians, past several turns each way
        check(pmath::sin(x), std::sin(double(x)));
        check(pmath::cos(x), std::cos(double(x)));
        const float far = float(i) * 0.37f;  // out to 74000 radians (degrees mistaken for radians)
        check(pmath::sin(far), std::sin(double(far)));
        check(pmath::cos(far), std::cos(double(far)));
        const float c = float(i) * 5e-6f;  // [-1, 1]
        check(pmath::acos(c), std::acos(double(c)));
        check(pmath::atan(x), std::atan(double(x)));
    }
    for (int i = -300; i <= 300; ++i)
        for (int j = -300; j <= 300; j += 7) {
            const float y = float(i) * 0.05f, x = float(j) * 0.05f + 0.013f;
            check(pmath::atan2(y, x), std::atan2(double(y), double(x)));
            check(pmath::hypot(y, x), std::hypot(double(y), double(x)));
        }
    EXPECT_LE(worst, 1);
    EXPECT_LT(double(differ) / double(n), 1e-3) << differ << " of " << n;
}

TEST(PortableMath, EdgesAndSignsAreTheLibrarys) {
    const float pi = 3.14159265f, inf = std::numeric_limits<float>::infinity(),
                nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float got, want;
    };
    const Case cases[] = {
        {"sin(+0)", pmath::sin(0.f), 0.f},
        {"cos(0)", pmath::cos(0.f), 1.f},
        {"sin(pi/2)", pmath::sin(pi / 2), 1.f},
        {"cos(pi)", pmath::cos(pi), -1.f},
        {"atan2(+0, +1)", pmath::atan2(0.f, 1.f), 0.f},
        {"atan2(+0, -1)", pmath::atan2(0.f, -1.f), pi},
        {"atan2(-0, -1)", pmath::atan2(-0.f, -1.f), -pi},
        {"atan2(1, 0)", pmath::atan2(1.f, 0.f), pi / 2},
        {"atan2(-1, 0)", pmath::atan2(-1.f, 0.f), -pi / 2},
        {"atan2(1, 1)", pmath::atan2(1.f, 1.f), pi / 4},
        {"atan2(-1, -1)", pmath::atan2(-1.f, -1.f), -3 * pi / 4},
        {"atan2(1, -inf)", pmath::atan2(1.f, -inf), pi},
        {"atan2(inf, inf)", pmath::atan2(inf, inf), pi / 4},
        {"atan2(5, 0.001)", pmath::atan2(5.f, 0.001f), std::atan2(5.f, 0.001f)},
        {"acos(1)", pmath::acos(1.f), 0.f},
        {"acos(-1)", pmath::acos(-1.f), pi},
        {"acos(0)", pmath::acos(0.f), pi / 2},
        // A cosine that rounding carried just past 1 is the end of the range, not NaN.
        {"acos(1 + ulp)", pmath::acos(1.0000001f), 0.f},
        {"acos(-1 - ulp)", pmath::acos(-1.0000001f), pi},
        {"hypot(3, -4)", pmath::hypot(3.f, -4.f), 5.f},
        {"hypot(1e30, 1e30)", pmath::hypot(1e30f, 1e30f), std::hypot(1e30f, 1e30f)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_TRUE(std::signbit(pmath::sin(-0.f)));
    EXPECT_TRUE(std::signbit(pmath::atan2(-0.f, 1.f)));
    EXPECT_TRUE(std::isnan(pmath::sin(inf)));
    EXPECT_TRUE(std::isnan(pmath::cos(nan)));
    EXPECT_TRUE(std::isnan(pmath::atan2(nan, 1.f)));
    EXPECT_TRUE(std::isnan(pmath::acos(nan)));
    // Past the range the reduction serves, the library's own: still a sine.
    const float huge = 3e7f;
    EXPECT_NEAR(pmath::sin(huge), std::sin(double(huge)), 1e-6);
    // The double overloads (a platform's sine wave over the battle's clock).
    EXPECT_NEAR(pmath::sin(1000.25), std::sin(1000.25), 1e-15);
    EXPECT_NEAR(pmath::cos(-3.5), std::cos(-3.5), 1e-15);
}
