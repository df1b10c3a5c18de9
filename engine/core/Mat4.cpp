// 4x4 matrix operations, backed by GLM's column-major matrices.
#include "engine/core/Mat4.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

namespace {

// Builds and combines matrices by copying the 16 floats into a GLM matrix, computing there and
// copying the result back. Both sides use column-major order, so no transposing is needed.
glm::mat4 toGlm(const Mat4& a) {
    return glm::make_mat4(a.m);
}

Mat4 fromGlm(const glm::mat4& g) {
    return Mat4(glm::value_ptr(g));
}

}  // namespace

Mat4::Mat4() {
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

Mat4::Mat4(const float values[16]) {
    std::memcpy(m, values, sizeof(m));
}

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    // Elements 12 to 14 are the top of the fourth column, which is added to a point whose w is 1.
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scaling(float x, float y, float z) {
    Mat4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

Mat4 Mat4::rotationZ(float degrees) {
    return fromGlm(glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1)));
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    return fromGlm(glm::ortho(left, right, bottom, top, zNear, zFar));
}

Mat4 Mat4::perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
    return fromGlm(glm::perspective(glm::radians(fieldOfViewDegrees), aspect, zNear, zFar));
}

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up) {
    return fromGlm(glm::lookAt(glm::vec3(eye.x, eye.y, eye.z),
                               glm::vec3(centre.x, centre.y, centre.z),
                               glm::vec3(up.x, up.y, up.z)));
}

// With column vectors the right matrix applies first: translation * scaling scales a point, then
// moves it.
Mat4 Mat4::operator*(const Mat4& right) const {
    return fromGlm(toGlm(*this) * toGlm(right));
}

Mat4& Mat4::operator*=(const Mat4& right) {
    *this = *this * right;
    return *this;
}

// Compares bytes, not numbers: 0.0f and -0.0f count as different, while identical NaN patterns
// count as equal.
bool Mat4::operator==(const Mat4& o) const {
    return std::memcmp(m, o.m, sizeof(m)) == 0;
}

Mat4 Mat4::inverse() const {
    const glm::mat4 g = toGlm(*this);
    // A singular matrix, such as a scaling with a zero factor, yields the identity instead of a
    // division by zero.
    if (glm::determinant(g) == 0.0f) return Mat4();
    return fromGlm(glm::inverse(g));
}

Vec4 Mat4::transform(const Vec4& v) const {
    const glm::vec4 r = toGlm(*this) * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
}

// The resulting w is dropped without dividing by it, so after a perspective matrix the point is
// still undivided.
Vec3 Mat4::transformPoint(const Vec3& p) const {
    const Vec4 r = transform({p.x, p.y, p.z, 1.0f});
    return {r.x, r.y, r.z};
}

}  // namespace engine
