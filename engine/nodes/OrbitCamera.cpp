// Swings the camera eye over a sphere around the target, turning the target in depth.
#include "engine/nodes/OrbitCamera.h"

#include <cmath>

namespace engine {

namespace {
// Moves the eye in spherical coordinates: a radius, a zenith angle from the z axis and an azimuth
// in the xy plane. Callers give degrees, and radians are kept beside them for the trigonometry.
// The start step fills in open values from the current eye and must run before applyProgress,
// which computes the eye from the start values and the progress, so steps do not add up rounding
// errors.
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kPi = 3.14159265f;
}  // namespace

OrbitCamera* OrbitCamera::create(float duration, float orbitRadius, float radiusChange,
                                 float startZenith, float zenithChange, float startAzimuth,
                                 float azimuthChange) {
    auto* camera = new OrbitCamera();
    if (!camera->initialise(duration, orbitRadius, radiusChange, startZenith, zenithChange,
                            startAzimuth, azimuthChange)) {
        delete camera;
        return nullptr;
    }
    camera->autorelease();
    return camera;
}

bool OrbitCamera::initialise(float duration, float orbitRadius, float radiusChange,
                             float startZenith, float zenithChange, float startAzimuth,
                             float azimuthChange) {
    if (!initialiseInterval(duration)) return false;
    orbitRadius_ = orbitRadius;
    radiusChange_ = radiusChange;
    startZenith_ = startZenith;
    zenithChange_ = zenithChange;
    startAzimuth_ = startAzimuth;
    azimuthChange_ = azimuthChange;
    zenithChangeRad_ = zenithChange * kRadiansPerDegree;
    azimuthChangeRad_ = azimuthChange * kRadiansPerDegree;
    return true;
}

void OrbitCamera::start(Node* target) {
    ActionCamera::start(target);
    // Where the eye stands now, as a sphere point; only used for values left open (NaN).
    const float dx = eye_.x - centre_.x, dy = eye_.y - centre_.y, dz = eye_.z - centre_.z;
    float r = std::sqrt(dx * dx + dy * dy + dz * dz);
    float s = std::sqrt(dx * dx + dy * dy);
    // Avoids dividing by zero when the eye is at the centre, or, for s, straight along z, where
    // the azimuth comes out as 0.
    if (r == 0) r = kEpsilon;
    if (s == 0) s = kEpsilon;
    const float zenith = std::acos(dz / r);
    // asin covers only -90 to 90 degrees, so the half with negative dx is mirrored: dx = -1, dy =
    // 1 gives 180 - 45 = 135 degrees.
    const float azimuth = dx < 0 ? kPi - std::asin(dy / s) : std::asin(dy / s);
    // The radius is held in multiples of kEpsilon; applyProgress multiplies it back.
    if (std::isnan(orbitRadius_)) orbitRadius_ = r / kEpsilon;
    if (std::isnan(startZenith_)) startZenith_ = zenith / kRadiansPerDegree;
    if (std::isnan(startAzimuth_)) startAzimuth_ = azimuth / kRadiansPerDegree;
    // Converted here and not in initialise, since the angles may be NaN until now.
    startZenithRad_ = startZenith_ * kRadiansPerDegree;
    startAzimuthRad_ = startAzimuth_ * kRadiansPerDegree;
}

void OrbitCamera::applyProgress(float progress) {
    if (subject() == nullptr) return;
    const float r = (orbitRadius_ + radiusChange_ * progress) * kEpsilon;
    const float za = startZenithRad_ + zenithChangeRad_ * progress;
    const float xa = startAzimuthRad_ + azimuthChangeRad_ * progress;
    // Zenith 0 puts the eye on the z axis; zenith 90 with azimuth 0 puts it along x.
    eye_ = {std::sin(za) * std::cos(xa) * r + centre_.x,
            std::sin(za) * std::sin(xa) * r + centre_.y, std::cos(za) * r + centre_.z};
    updateTransform();
}

OrbitCamera* OrbitCamera::duplicate() const {
    // A copy made before the start keeps its NaN values open; one made later takes the values
    // filled in.
    return create(totalTime(), orbitRadius_, radiusChange_, startZenith_, zenithChange_,
                  startAzimuth_, azimuthChange_);
}

}  // namespace engine
