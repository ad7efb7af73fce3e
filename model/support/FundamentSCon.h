#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "model/pick/PickMemento.h"
#include "model/support/FundamentSNode.h"
#include "model/support/SCon.h"

// A footer group: a footer block on the ground with its one support node. It stands at
// height 0 until the document fits it to the terrain through setFrame.
class FundamentSCon : public SCon {
public:
    FundamentSCon(int32_t footerType = 0, const vx3d::Vector3& position = vx3d::Vector3(), bool hasSize = false,
                  float size = 0.0f, bool hasYaw = false, float yaw = 0.0f, int32_t flags = 0);

    // The node goes to the frame's translation and onto the terrain; the frame keeps the
    // node's new position.
    void setFrame(const vx3d::Matrix4& newFrame, const TerrainMap* terrainMap) override;

    PickMemento* createMemento() override;
    // Moves the frame only; the node follows at the next setFrame.
    void moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB) override;
    void restoreMemento(const PickMemento* memento) override;
    const char* getClassName() const override { return "FundamentSCon"; }

    FundamentSNode node;
};

// The frame of a footer, for undo.
class FundamentPickMemento : public PickMemento {
public:
    explicit FundamentPickMemento(const vx3d::Matrix4& frame) : frame(frame) {}
    vx3d::Matrix4 frame;
};
