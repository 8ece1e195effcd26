#pragma once
#include <cmath>

// Sine, cosine, arc tangent, arc cosine and hypotenuse that give the same bits on every platform.
//
// The C libraries' sinf, cosf, atan2f, acosf and hypotf are about equally accurate but round
// differently in the last bit now and then (glibc's and the browser build's musl disagree on
// 0.3 % of arguments for atan2f, 1 to 2 % for the others, 12 % for hypotf), and a battle that
// turns on an arrow's angle then takes another course. These are made of additions,
// multiplications, divisions and square roots in double precision alone, which IEEE 754 rounds
// the same everywhere, rounded to float once at the end: within one float ulp of the exact
// value, and nearly always the nearest float.
//
// They rely on the compiler not fusing a * b + c into one rounding: x86-64 without -mfma and
// WebAssembly have no fused instruction, and the build asks for none.
namespace engine::pmath {

namespace detail {

// pi/2 in three parts: the first two have 33 significant bits, so n * part is exact for
// |n| < 2^20 and the reduction below loses nothing for |x| < 2^20 * pi/2.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Mid = 6.07710050630396597660e-11;
constexpr double kPio2Lo = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kReduceLimit = 1647099.0;  // just under 2^20 * pi/2

// v rounded to the nearest integer, ties to even, for |v| < 2^51: adding 1.5 * 2^52 leaves no
// bits below the units, so the addition rounds as nearbyint does (without its library call,
// which saves and restores the floating-point state). A zero may come out +0 where nearbyint
// gives -0; n is only multiplied and subtracted below, where the two are the same.
inline double roundToInt(double v) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return (v + kShift) - kShift;
}

// x - n * pi/2 in [-pi/4, pi/4] (about), with n returned in `quadrant` (mod 4).
inline double reduce(double x, int& quadrant) {
    const double n = roundToInt(x * kTwoOverPi);
    quadrant = int(static_cast<long long>(n) & 3);
    return ((x - n * kPio2Hi) - n * kPio2Mid) - n * kPio2Lo;
}

// Taylor-minimax kernels on [-pi/4, pi/4] (the coefficients of fdlibm's k_sin.c and k_cos.c).
inline double sinKernel(double y) {
    const double z = y * y;
    return y + y * z *
                   (-1.66666666666666324348e-01 +
                    z * (8.33333333332248946124e-03 +
                         z * (-1.98412698298579493134e-04 +
                              z * (2.75573137070700676789e-06 +
                                   z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
}
inline double cosKernel(double y) {
    const double z = y * y;
    return 1.0 - 0.5 * z +
           z * z *
               (4.16666666666666019037e-02 +
                z * (-1.38888888888741095749e-03 +
                     z * (2.48015872894767294178e-05 +
                          z * (-2.75573143513906633035e-07 +
                               z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
}

// sin (cosine = false) or cos of x. Beyond the reduction's range (2^20 * pi/2, far past any angle
// the game turns through) the library's own is used.
inline double sinCos(double x, bool cosine) {
    if (!std::isfinite(x)) return x - x;    // NaN
    if (x == 0.0) return cosine ? 1.0 : x;  // keeps the sign of a zero
    if (std::fabs(x) > kReduceLimit) return cosine ? std::cos(x) : std::sin(x);
    int q = 0;
    const double y = reduce(x, q);
    if (cosine) q = (q + 1) & 3;
    switch (q) {
        case 0:
            return sinKernel(y);
        case 1:
            return cosKernel(y);
        case 2:
            return -sinKernel(y);
        default:
            return -cosKernel(y);
    }
}

// atan(t) for t in [0, 1]: atan(t) = pi/4 + atan((t - 1) / (t + 1)) brings it within
// tan(pi/8), the half-angle step atan(u) = 2 atan(u / (1 + sqrt(1 + u^2))) within tan(pi/16),
// where the series' twelfth term is below 1e-17.
inline double atanUnit(double t) {
    double base = 0.0;
    double u = t;
    if (t > 0.41421356237309503) {
        base = 0.78539816339744830962;
        u = (t - 1.0) / (t + 1.0);
    }
    u = u / (1.0 + std::sqrt(1.0 + u * u));
    const double z = u * u;
    double s = 0.0;
    for (int k = 12; k >= 1; --k) s = (k % 2 ? -1.0 : 1.0) / double(2 * k + 1) + z * s;
    return base + 2.0 * (u + u * z * s);
}

inline double atan2(double y, double x) {
    constexpr double kPi = 3.14159265358979311600;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ay == 0.0) return std::signbit(x) ? std::copysign(kPi, y) : y;  // +-0 or +-pi
    if (ax == 0.0 || std::isinf(ay)) {
        if (std::isinf(ax)) return std::copysign(std::signbit(x) ? 0.75 * kPi : 0.25 * kPi, y);
        return std::copysign(0.5 * kPi, y);
    }
    if (std::isinf(ax)) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
    double a = ay <= ax ? atanUnit(ay / ax) : 0.5 * kPi - atanUnit(ax / ay);
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

}  // namespace detail

inline float sin(float x) { return float(detail::sinCos(x, false)); }
inline float cos(float x) { return float(detail::sinCos(x, true)); }
inline double sin(double x) { return detail::sinCos(x, false); }
inline double cos(double x) { return detail::sinCos(x, true); }
// Both at once, bit for bit what sin(x) and cos(x) give, with one reduction.
inline void sinCos(float x, float& s, float& c) {
    const double d = x;
    if (!std::isfinite(d) || d == 0.0 || std::fabs(d) > detail::kReduceLimit) {
        s = sin(x);
        c = cos(x);
        return;
    }
    int q = 0;
    const double y = detail::reduce(d, q);
    const double ks = detail::sinKernel(y), kc = detail::cosKernel(y);
    switch (q) {
        case 0:
            s = float(ks), c = float(kc);
            break;
        case 1:
            s = float(kc), c = float(-ks);
            break;
        case 2:
            s = float(-ks), c = float(-kc);
            break;
        default:
            s = float(-kc), c = float(ks);
            break;
    }
}
inline float atan2(float y, float x) { return float(detail::atan2(y, x)); }
inline float atan(float t) { return float(detail::atan2(t, 1.0)); }
// The argument is clamped to [-1, 1], where a rounding may have carried a cosine just past.
inline float acos(float c) {
    if (std::isnan(c)) return c;
    const double d = c < -1.f ? -1.0 : c > 1.f ? 1.0 : double(c);
    return float(detail::atan2(std::sqrt((1.0 - d) * (1.0 + d)), d));
}
// Exact products and one rounded sum and root in double: the same everywhere, unlike hypotf.
inline float hypot(float a, float b) { return float(std::sqrt(double(a) * a + double(b) * b)); }

}  // namespace engine::pmath
