#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "simulator/scenery/SimObject.h"

// A walkboard between four support nodes: a thin textured slab (0.058 thick below its top
// corners) with pre-lit faces, drawn into the quad batch the support container keeps open.
// The sides show only near the eye; the two ends stay open.
class RenderWoodenCatwalk : public SimObject {
public:
    enum Face { kTop, kBottom, kSide23, kSide41 };
    static constexpr float kThickness = 0.058f;
    static constexpr int kBatchLength = 166;

    RenderWoodenCatwalk(const vx3d::Vector3& p1, const vx3d::Vector3& p2, const vx3d::Vector3& p3,
                        const vx3d::Vector3& p4);

    void draw(SimCamera* camera) override;

    // The sides are drawn when the squared eye distance times the detail factor is below 400.
    static bool drawsSides(float scaledDistanceSquared) { return scaledDistanceSquared < 400.0f; }
    static void resetBatchCounter() { batchCounter = 0; }

    vx3d::Vector3 top[4];
    vx3d::Vector3 bottom[4];
    vx3d::Vector3 normals[4];  // top, bottom, side p2-p3, side p4-p1
    float v[4];                // texture v at p1 .. p4
    uint8_t colours[4][4];

private:
    static int batchCounter;
};
