#include "platform/BoxGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nextstop {

namespace {
// Worked in double: the answers must stay sure for a kerb next to a kilometre of road.
struct Vec {
    double x = 0, y = 0, z = 0;
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

Vec of(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Vec operator+(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(const Vec& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(const Vec& v) { return std::sqrt(dot(v, v)); }
Vec column(const btMatrix3x3& m, int i) { return of(m.getColumn(i)); }

// How far Bullet's float GJK may be off, at these coordinates: its answers are left to it
// within this band around the limit.
double slack(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB) {
    double scale = 0;
    for (int i = 0; i < 3; ++i)
        scale = std::max({scale, std::fabs(double(a.getOrigin()[i])), std::fabs(double(b.getOrigin()[i])),
                          double(halfA[i]), double(halfB[i])});
    return 1e-3 + 1e-5 * scale;
}

// A box for the nearest-point walk: centre, axes, half extents.
struct Solid {
    Vec centre;
    Vec axes[3];
    double half[3];

    Vec nearestTo(const Vec& p) const {
        const Vec rel = p - centre;
        Vec out = centre;
        for (int i = 0; i < 3; ++i) out = out + axes[i] * std::clamp(dot(axes[i], rel), -half[i], half[i]);
        return out;
    }
};
}  // namespace

Certainty boxesWithin(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB,
                      btScalar reach) {
    Vec axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = column(a.getBasis(), i);
        axesB[i] = column(b.getBasis(), i);
    }
    const Vec between = of(b.getOrigin() - a.getOrigin());
    // The widest gap between the boxes' shadows on any of the fifteen separating axes: never
    // more than their distance, and equal to it whenever the boxes overlap or a face or two
    // edges are nearest.
    double widest = -std::numeric_limits<double>::infinity();
    auto gapAlong = [&](const Vec& axis) {
        const double len = length(axis);
        if (len < 1e-9) return;  // parallel edges: the face axes already cover them
        double shadow = 0;
        for (int k = 0; k < 3; ++k)
            shadow += halfA[k] * std::fabs(dot(axesA[k], axis)) + halfB[k] * std::fabs(dot(axesB[k], axis));
        widest = std::max(widest, (std::fabs(dot(between, axis)) - shadow) / len);
    };
    const double band = slack(a, halfA, b, halfB);
    for (int i = 0; i < 3; ++i) gapAlong(axesA[i]);
    for (int i = 0; i < 3; ++i) gapAlong(axesB[i]);
    if (widest > reach + band) return Certainty::No;
    // Near each other: a pair of points, one in each box, close enough proves it. Stepping
    // to the nearest point of one box, then of the other, finds the nearest pair at once for
    // boxes that face each other, the usual case of a zone on a road.
    const Solid sa{of(a.getOrigin()), {axesA[0], axesA[1], axesA[2]}, {halfA[0], halfA[1], halfA[2]}};
    const Solid sb{of(b.getOrigin()), {axesB[0], axesB[1], axesB[2]}, {halfB[0], halfB[1], halfB[2]}};
    Vec onB = sb.centre;
    for (int step = 0; step < 4; ++step) {
        const Vec onA = sa.nearestTo(onB);
        onB = sb.nearestTo(onA);
        if (length(onB - onA) <= reach - band) return Certainty::Yes;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) gapAlong(cross(axesA[i], axesB[j]));
    if (widest > reach + band) return Certainty::No;
    if (widest < -band) return Certainty::Yes;
    return Certainty::Unsure;
}

RayBoxAnswer rayBox(const btVector3& from, const btVector3& to, const btTransform& pose, const btVector3& half,
                    btScalar margin) {
    RayBoxAnswer out;
    const Vec rel = of(from - pose.getOrigin()), dir = of(to - from);
    const double len = length(dir);
    if (!(len > 0)) {
        out.hit = Certainty::Unsure;
        return out;
    }
    double o[3], d[3];
    for (int i = 0; i < 3; ++i) {
        const Vec axis = column(pose.getBasis(), i);
        o[i] = dot(axis, rel);
        d[i] = dot(axis, dir);
    }
    // Bullet's cast finds no way out of a convex shape: from well inside the core, no hit.
    double scale = 0;
    for (int i = 0; i < 3; ++i) scale = std::max({scale, std::fabs(double(pose.getOrigin()[i])), double(half[i])});
    const double inside = 1e-3 + 1e-5 * scale;
    if (std::fabs(o[0]) < half[0] - margin - inside && std::fabs(o[1]) < half[1] - margin - inside &&
        std::fabs(o[2]) < half[2] - margin - inside)
        return out;
    double enter = -std::numeric_limits<double>::infinity(), leave = std::numeric_limits<double>::infinity();
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        const double h = half[i];
        if (std::fabs(d[i]) < 1e-12 * len) {
            if (std::fabs(o[i]) > h) return out;  // alongside, never between these faces
            continue;
        }
        double t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            face = i;
        }
        leave = std::min(leave, t2);
    }
    // Missing the sharp box misses the rounded one inside it.
    if (enter > leave || leave < 0) return out;
    // Starting inside or against it, Bullet's answer depends on its own tolerance; near the
    // far end too.
    if (face < 0 || enter * len < 2e-3 || std::fabs(enter - 1) * len <= 1e-4) {
        out.hit = Certainty::Unsure;
        return out;
    }
    if (enter > 1) return out;
    // Only the flat part of a face is where the sharp box and Bullet's rounded one agree.
    for (int j = 0; j < 3; ++j) {
        if (j == face) continue;
        if (std::fabs(o[j] + d[j] * enter) > double(half[j]) - margin - 1e-4) {
            out.hit = Certainty::Unsure;
            return out;
        }
    }
    out.hit = Certainty::Yes;
    out.fraction = static_cast<btScalar>(enter);
    btVector3 n = pose.getBasis().getColumn(face);
    out.normal = (d[face] > 0 ? -n : n).normalized();
    return out;
}

}  // namespace nextstop
