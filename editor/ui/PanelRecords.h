#pragma once
#include <cstdint>

// What the vertex panel shows of the one selected vertex (angles in radians, lengths in
// metres); 56 bytes in this order.
struct VertexPanelRecord {
    int32_t relativeRollAllowed;  // false for the track's first vertex
    int32_t relativeRoll;
    int32_t continuousRoll;
    int32_t lockHandles;
    float roll;
    float position[3];
    float controlPoint1[3];
    float controlPoint2[3];
};
static_assert(sizeof(VertexPanelRecord) == 56, "the panel's record keeps its layout");

class BezrVertex;
// What the vertex panel shows of the vertex.
VertexPanelRecord vertexPanelRecordOf(const BezrVertex& vertex);

// What the support-tube panel shows of the selected supports: taken from the first selected
// tube, else rail connector, else catwalk, else footer. Colours are bytes red, green, blue,
// alpha from the lowest.
struct BeamSelectionInfo {
    uint8_t beamSelected;        // a tube or beam: the kind buttons apply
    uint32_t beamKind;           // 0 to 9; 0 without a tube
    uint8_t rotationApplicable;  // a tube or a rail connector
    int32_t rotation;            // whole degrees; 0 when not applicable
    uint8_t colourApplicable;    // some support is selected
    uint8_t individualColour;
    uint32_t colour;         // the individual colour when its flag is set, else the track's support colour
    uint32_t supportColour;  // the track's support colour
    uint8_t severalSelected;
};
