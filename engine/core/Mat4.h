// 4x4 single-precision matrix, column-major as GL expects (elements 12, 13, 14 translate).
#pragma once

#include "engine/core/Vec3.h"

namespace engine {

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

class Mat4 {
public:
    // Identity.
    Mat4();
    // From sixteen values in column-major order.
    explicit Mat4(const float values[16]);

    static Mat4 identity() { return Mat4(); }
    static Mat4 translation(float x, float y, float z);
    static Mat4 scaling(float x, float y, float z);
    static Mat4 rotationZ(float degrees);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear,
                             float zFar);
    // Vertical field of view in degrees.
    static Mat4 perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
    static Mat4 lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up);

    Mat4 operator*(const Mat4& right) const;
    Mat4& operator*=(const Mat4& right);
    bool operator==(const Mat4& o) const;
    bool operator!=(const Mat4& o) const { return !(*this == o); }

    // The inverse; a singular matrix yields the identity, so callers never see NaNs.
    Mat4 inverse() const;
    Vec4 transform(const Vec4& v) const;
    // Treats the point as (x, y, z, 1); no perspective division.
    Vec3 transformPoint(const Vec3& p) const;

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
    const float* data() const { return m; }

    float m[16];
};

}  // namespace engine
