#pragma once
#include <vector>

#include "engine/render/TriMeshCreationObject.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/track/RenderSegment.h"

// A segment renderer that records what the base hands it: every placeTie call (and, through
// the base's placeTie, every buildTie, which adds a marker triangle with its first corner at
// the tie's origin), and
// the detail level of every draw.
class RecordingSegment : public RenderSegment {
public:
    struct Tie {
        int index;
        int count;
        double distance;  // from the range start
        double rangeLength;
        vx3d::Matrix4 frame;
        int level;
        uint32_t flags;
    };

    using RenderSegment::RenderSegment;

    void placeTie(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, int tieLevel, int tieIndex, int tieCount,
                  double distance, double rangeLength, uint32_t tieFlags) override {
        ties.push_back({tieIndex, tieCount, distance, rangeLength, frame, tieLevel, tieFlags});
        RenderSegment::placeTie(builder, frame, tieLevel, tieIndex, tieCount, distance, rangeLength, tieFlags);
    }
    void buildTie(TriMeshCreationObject& builder, int, int, int, double, double, uint32_t) override {
        builder.addTriangle(vx3d::Vector3(0.0f, 0.0f, 0.0f), vx3d::Vector3(0.1f, 0.0f, 0.0f),
                            vx3d::Vector3(0.0f, 0.1f, 0.0f));
    }
    void draw(SimCamera* camera) override { drawnLevels.push_back(getDetailLevel(*camera, thresholds)); }

    std::vector<Tie> ties;
    std::vector<int> drawnLevels;
    int thresholds = 3;
};
