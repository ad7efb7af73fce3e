/*
 * Builds straight tubes by handing them to the catalogue's connector geometry with zero roll; the
 * uncut variant goes through the general one, so both share one path.
 */
#include "simulator/geometry/ProfileMesh.h"

#include "model/catalogue/geometry/ConnectorGeometry.h"

VX3DRenderObject* createProfileMesh(uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to, float radius,
                                    bool capStart, bool capEnd, bool cutStart, const vx3d::Vector3& startCutNormal,
                                    bool cutEnd, const vx3d::Vector3& endCutNormal) {
    // The catalogue's connector post is the same five-level tube; the track's tubes take no roll.
    return buildConnectorGeometry(colour, from, to, radius, capStart, capEnd, cutStart, startCutNormal, cutEnd,
                                  endCutNormal, 0.0f);
}

VX3DRenderObject* createTubeBetweenPoints(uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to,
                                          float radius, bool capStart, bool capEnd) {
    // Only fills the two normal parameters: with both cut flags false there is no cut plane to
    // describe.
    const vx3d::Vector3 none;
    return createProfileMesh(colour, from, to, radius, capStart, capEnd, false, none, false, none);
}
