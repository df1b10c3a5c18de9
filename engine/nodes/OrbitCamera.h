// Swings the camera eye over a sphere around the target, turning the target in depth.
#pragma once

#include "engine/nodes/ActionCamera.h"

namespace engine {

class OrbitCamera : public ActionCamera {
public:
    // Angles in degrees; the radius is counted in units of the single-precision epsilon, so the
    // eye only turns the target and never visibly moves it.
    static OrbitCamera* create(float duration, float orbitRadius, float radiusChange,
                               float startZenith, float zenithChange, float startAzimuth,
                               float azimuthChange);

    void start(Node* target) override;
    void applyProgress(float progress) override;
    OrbitCamera* duplicate() const override;

private:
    OrbitCamera() = default;
    bool initialise(float duration, float orbitRadius, float radiusChange, float startZenith,
                    float zenithChange, float startAzimuth, float azimuthChange);

    float orbitRadius_ = 0;
    float radiusChange_ = 0;
    float startZenith_ = 0;
    float zenithChange_ = 0;
    float startAzimuth_ = 0;
    float azimuthChange_ = 0;
    float startZenithRad_ = 0;
    float zenithChangeRad_ = 0;
    float startAzimuthRad_ = 0;
    float azimuthChangeRad_ = 0;
};

}  // namespace engine
