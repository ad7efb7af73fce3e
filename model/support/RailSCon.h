#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/pick/PickMemento.h"
#include "model/support/FundamentSNode.h"
#include "model/support/SCon.h"

// A connector that sits on a track segment at a fraction of its length and follows the
// segment's frame. Its rail node lies at the heart-line offset in that frame. Each kind turns
// the frame into a small ready-made support (RailSConKinds.h): built-in footers, which no tube
// can reach, and shape points for the renderers. Both are derived data, rebuilt by setFrame.
class RailSCon : public SCon {
public:
    explicit RailSCon(float relativePosition);

    // The quantities of the segment's frame that the kinds build their shapes from.
    struct Placement {
        vx3d::Matrix4 frame;  // F
        vx3d::Vector3 rail;   // N, the rail node
        vx3d::Vector3 base;   // G = F(0, offset.y, 0)
        float heading = 0.0f; // h, of the forward axis about the vertical
        float roll = 0.0f;    // r
        float height = 0.0f;  // H, of N above the terrain
        const TerrainMap* terrainMap = nullptr;

        vx3d::Vector3 apply(float x, float y, float z) const;  // F(x, y, z)
        // S(P)(x, 0, 0): x metres across the track, level with p.
        vx3d::Vector3 across(const vx3d::Vector3& p, float x) const;
    };

    void setFrame(const vx3d::Matrix4& newFrame, const TerrainMap* terrainMap) override;
    virtual int32_t getType() const = 0;
    // Heading of the connector's forward axis (-z of its frame) in radians: atan2(-z, x) of
    // that direction, so 0 looks along +x.
    float getYawAngle() const;

    PickMemento* createMemento() override;
    // Keeps the drag in moveDelta; a single dragged connector (pickPoint not -1) asks its
    // segment, through the container's listeners, to slide it along the track.
    void moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB) override;
    void restoreMemento(const PickMemento* memento) override;

    int getFooterCount() const { return static_cast<int>(footers.size()); }
    const FundamentSNode& getFooter(int index) const { return *footers[static_cast<size_t>(index)]; }
    const std::vector<vx3d::Vector3>& getShapePoints() const { return shapePoints; }

    float relativePosition = 0.0f;  // 0..1 along the segment
    vx3d::Vector3 moveDelta;        // the last drag, world metres
    vx3d::Vector3 offset;           // in the rail frame, metres
    bool mirrored = false;          // the track type runs inverted
    SNode railNode{1};

protected:
    // Called by setFrame after the rail node and frame are in place.
    virtual void placeShape(const Placement&) {}
    // Creates the built-in footers (nodeKind 1, block footers of size 1.2).
    void addFooters(int count);
    // Places footer i at (x, z) on the terrain, turned by yaw.
    void placeFooter(int index, const vx3d::Vector3& at, float yaw, const TerrainMap* terrainMap);
    // e^(-a / H), taken as 0 when the height is not above kGeometricEpsilon.
    static float heightFalloff(float a, float height);

    std::vector<std::unique_ptr<FundamentSNode>> footers;
    std::vector<vx3d::Vector3> shapePoints;
};

// The relative position of a rail connector, for undo.
class RailSConPickMemento : public PickMemento {
public:
    explicit RailSConPickMemento(float relativePosition) : relativePosition(relativePosition) {}
    float relativePosition;
};
