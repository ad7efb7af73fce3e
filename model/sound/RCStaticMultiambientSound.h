#pragma once
#include "engine/util/PointerArray.h"
#include "model/sound/RCStaticSound.h"

// One playing voice shared by many identical sources (the same loop at many places of the
// ride). The voice plays at the level of its loudest source; the sources are made
// non-positional, so it plays centred. The positions list holds one reference per entry.
class RCStaticMultiambientSound : public RCStaticSound {
public:
    RCStaticMultiambientSound(std::unique_ptr<vx3d::sound::StaticSoundPlayHandle> deviceSound, int32_t volume,
                              float refDistance, float maxDistance);
    ~RCStaticMultiambientSound() override;

    void update(const vx3d::Matrix4& view, const vx3d::Vector3& listener, const vx3d::Vector3& listenerVelocity,
                float dt) override;

    vx3d::PointerArray<RCStaticSound> positions;  // sources without a voice of their own
};
