#pragma once
// The few matrices the scene renderer and its passes build, column-major as GL reads them.

#include <array>

#include "platform/Math.h"

namespace nextstop {

using Mat4 = std::array<float, 16>;

inline Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            m[c * 4 + r] = sum;
        }
    return m;
}

// Rows r, u, f: world to a frame with those axes through `origin`, f kept as it is (not
// mirrored into GL's -z).
inline Mat4 axesFrame(Vector3 r, Vector3 u, Vector3 f, Vector3 origin) {
    return {r.x, u.x, f.x, 0, r.y, u.y, f.y, 0, r.z, u.z, f.z, 0,
            -Vector3::Dot(r, origin), -Vector3::Dot(u, origin), -Vector3::Dot(f, origin), 1};
}

}  // namespace nextstop
