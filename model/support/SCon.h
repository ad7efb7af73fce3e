#pragma once
#include <vector>

#include "engine/math/Matrix4.h"
#include "model/LineSink.h"
#include "model/pick/PickObject.h"
#include "model/support/SNode.h"
#include "model/support/Support.h"

class TerrainMap;

// A connector that owns nodes: a footer, a free node or a rail connector. The nodes are
// members of the derived connector and die with it. Only the nodes in 'nodes' can be
// addressed, so only they carry tubes and catwalks.
class SCon : public Support, public PickObject {
public:
    SCon() = default;

    // Places the connector at frame; a null terrain map means flat ground at height 0. The
    // base only keeps the frame.
    virtual void setFrame(const vx3d::Matrix4& newFrame, const TerrainMap* terrainMap);
    // The editor's line preview of the connector's shape; nothing for most connectors.
    virtual void drawLines(LineSink& sink) const;

    SNode* getNode(int index) const;  // null out of range

    // One pick point per node, at its position.
    int getPickPointCount() const override { return static_cast<int>(nodes.size()); }
    vx3d::Vector3 getPickPoint(int index) const override;
    int getPickKind() const override { return kPickKindConnector; }

    std::vector<SNode*> nodes;
    vx3d::Matrix4 frame;

protected:
    // The preview colour: white while selected, else orange.
    LineColor getLineColor() const;
};
