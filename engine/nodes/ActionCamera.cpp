// Base of actions that turn a node as if a camera looked at it from a moving eye.
#include "engine/nodes/ActionCamera.h"

#include <cmath>

#include "engine/base/Node.h"
#include "engine/core/Mat4.h"
#include "engine/nodes/ReverseTime.h"

namespace engine {

namespace {

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float length(Vec3 v) {
    return std::sqrt(dot(v, v));
}

Vec3 scaled(Vec3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

Vec3 normalised(Vec3 v) {
    const float l = length(v);
    return l > 0 ? scaled(v, 1 / l) : v;
}

// The view matrix of an eye at `eye` looking at `centre`, column-major.
Mat4 lookAt(Vec3 eye, Vec3 centre, Vec3 up) {
    const Vec3 z = normalised({eye.x - centre.x, eye.y - centre.y, eye.z - centre.z});
    Vec3 x = cross(normalised(up), z);
    if (length(x) < 1e-6f) {
        // Looking along `up` (a vertical flip exactly edge-on): any x axis across the eye
        // direction keeps the picture edge-on; take the screen's x axis, straightened.
        Vec3 across = std::fabs(z.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        x = {across.x - z.x * dot(across, z), across.y - z.y * dot(across, z),
             across.z - z.z * dot(across, z)};
    }
    x = normalised(x);
    const Vec3 y = normalised(cross(z, x));
    Mat4 m = Mat4::identity();
    float* e = m.m;
    e[0] = x.x, e[4] = x.y, e[8] = x.z;
    e[1] = y.x, e[5] = y.y, e[9] = y.z;
    e[2] = z.x, e[6] = z.y, e[10] = z.z;
    e[12] = -dot(x, eye);
    e[13] = -dot(y, eye);
    e[14] = -dot(z, eye);
    return m;
}

}  // namespace

ActionInterval* ActionCamera::reversed() const {
    return ReverseTime::create(static_cast<FiniteTimeAction*>(duplicate()));
}

void ActionCamera::updateTransform() {
    Node* node = subject();
    if (node == nullptr) return;
    const Vec2 a = node->anchorInPoints();
    const bool anchored = a.x != 0 || a.y != 0;
    Mat4 m = Mat4::identity();
    if (anchored) m = m * Mat4::translation(a.x, a.y, 0);
    m = m * lookAt(eye_, centre_, up_);
    if (anchored) m = m * Mat4::translation(-a.x, -a.y, 0);
    node->setExtraTransform(&m);
}

}  // namespace engine
