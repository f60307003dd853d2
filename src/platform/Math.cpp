/*
 * Does the vector, rotation and random arithmetic. AngleAxis builds single turns, Euler multiplies
 * three of them together and eulerAngles takes such a product apart again. LookRotation goes
 * through a rotation matrix instead. Random numbers come from one shared generator, so they depend
 * on the seed and on the order of calls.
 */
#include "platform/Math.h"

#include <algorithm>
#include <random>

namespace nextstop {

Vector3 Vector3::normalized() const {
    float m = magnitude();
    // Too short a vector gives zero instead of a division by almost nothing; LookRotation relies
    // on this to detect unusable directions.
    return m > 1e-6f ? *this / m : zero();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    // Stops at the target instead of overshooting: from 8 towards 10 with maxDelta 3 gives 10. The
    // zero test also prevents a division by zero when maxDelta is negative.
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + d / dist * maxDelta;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(d.y, Vector3::up()) * AngleAxis(d.x, Vector3::right()) *
           AngleAxis(d.z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler() above, angles normalised to [0, 360).
    Quaternion q = normalized();
    float sinX = 2.f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.f, 1.f);
    Vector3 e;
    e.x = std::asin(sinX);
    if (std::fabs(sinX) < 0.9999f) {
        e.y = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
        e.z = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold the whole turn about the vertical into y.
        e.y = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
        e.z = 0;
    }
    auto wrap = [](float rad) {
        float deg = std::fmod(rad * Mathf::Rad2Deg, 360.f);
        if (deg < 0) deg += 360.f;
        // A tiny negative angle such as -0.0001 has just become 359.9999; it is reported as 0.
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// The product turns by o first and then by this one, so the order of factors matters.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix, which holds only for a unit quaternion. A 90 degree turn
// about up, (0, 0.707, 0, 0.707), takes (0, 0, 1) to (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // When up is parallel to f their cross product vanishes, so another axis stands in to give a
    // usable right vector.
    if (r == Vector3::zero()) r = Vector3::Cross(Vector3::forward(), f).normalized();
    if (r == Vector3::zero()) r = Vector3::right();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a component known to be large enough, so s never nears zero. Looking
    // along (0, 0, -1) with up (0, 1, 0) gives trace -1, takes the m11 branch with s = 4 and
    // yields (0, 1, 0, 0), a half turn.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // b and -b are the same rotation; flipping the sign makes the blend take the shorter way
    // round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) is close to zero, so a straight blend, normalised,
    // replaces the division below.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation, and the cap at 1 keeps rounding from
    // making acos return NaN.
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.f);
    return 2.f * std::acos(d) * Mathf::Rad2Deg;
}

namespace {
std::mt19937& generator() {
    // The fixed seed repeats the same sequence on each run until InitState reseeds it.
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void Random::InitState(unsigned seed) { generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns its lower end without drawing, so the sequence does not advance.
    // Range(0, 3) can give 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator());
}

}  // namespace nextstop
