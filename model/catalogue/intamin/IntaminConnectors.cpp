#include "model/catalogue/intamin/IntaminConnectors.h"

#include "model/catalogue/intamin/IntaminTies.h"

// The simulator's connector pieces have the shapes of the catalogue's cross-ties at their own
// width: the three-tube bar is the narrow tie, the two-tube block the trapezoid tie.

VX3DRenderObject* buildIntaminThreeTubeConnector(uint32_t colour, const vx3d::Matrix4& matrix) {
    return buildIntaminNarrowTie(colour, matrix, 1.0f);
}

VX3DRenderObject* buildIntaminTwoTubeConnector(uint32_t colour, const vx3d::Matrix4& matrix) {
    return buildIntaminTrapezoidTie(colour, matrix, 1.0f);
}
