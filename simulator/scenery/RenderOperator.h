#pragma once
#include <vector>

#include "simulator/scenery/SimMoveableObject.h"

class StationSection;

namespace vx3d {
class Texture;
}

// What the console's lamps show, read from the station each time it is drawn.
struct OperatorPanelState {
    bool harnessClosed = false;
    bool gatesClosed = false;
    bool canDispatch = false;
    bool emergencyStopped = false;  // the station is switched on and the ride is emergency-stopped
};
OperatorPanelState readOperatorPanelState(const StationSection& section);

// A region of the panel atlas.
struct AtlasCell {
    float u0, u1, v0, v1;
};

// Indicator cells: columns 1, 2 and 4 in both rows and column 6 in the lower row. Column 1
// shows the harness, 2 the gates, 4 dispatch readiness, 6 the emergency lamp (lit unless
// emergency-stopped). False for any other cell.
bool isIndicatorCell(int column, bool upperRow);
bool isIndicatorLit(int column, bool upperRow, const OperatorPanelState& state);
// The atlas cell an indicator shows: the top row, upper-row lamps at u 0.5 (lit) or 0.625
// (dark), lower-row lamps at u 0.875 (lit) or 0.75 (dark), an eighth wide.
AtlasCell indicatorAtlasCell(int column, bool upperRow, const OperatorPanelState& state);

// The sloped panel as the primitives drawLocal sends, in console coordinates.
struct PanelVertex {
    float x, y, z, u, v;
};
struct PanelPrimitive {
    enum Mode { Triangles, TriangleFan, QuadStrip } mode;
    std::vector<PanelVertex> vertices;
};
std::vector<PanelPrimitive> buildOperatorPanel(const OperatorPanelState& state);

// The operator's console on the exit platform (origin on the floor, x away from its back,
// y up): a grey body and a textured panel whose lamps follow the station's state.
class RenderOperator : public SimMoveableObject {
public:
    RenderOperator();
    ~RenderOperator() override;

    void drawLocal(SimCamera* camera) override;
    // Takes a reference to texture (may be null) and gives back the old one.
    void setPanelTexture(vx3d::Texture* texture);

    StationSection* section = nullptr;  // not owned
    vx3d::Texture* panelTexture = nullptr;
};
