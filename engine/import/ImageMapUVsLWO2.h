#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/import/ModelLWO2.h"
#include "engine/import/SurfaceMaterialLWO2.h"
#include "engine/import/ValueTables.h"

namespace vx3d {

// The UV maps of one name on one polygon list, with the per-polygon entries indexed by polygon
// so that a large per-polygon map is not searched whole for every triangle.
struct UVMapLookup {
    UVMapLookup(const Model_LWO2& model, const std::string& name, const PolygonList_LWO2& list);

    const VertexMap_LWO2* vertexMap = nullptr;
    const PolygonVertexMap_LWO2* polygonMap = nullptr;
    std::unordered_map<int32_t, std::vector<const PolygonUV_LWO2*>> entriesByPolygon;  // file order
};

// Texture coordinates of one triangle of polygon polygonIndex of the list for texture layer
// layer of the record; corners are point indices. Planar, cylindrical and spherical modes
// project the point as stored (unscaled, unmirrored); angles are taken about the origin's axis,
// seam-fixed per triangle and divided by 2 pi. Pairs a mode does not write keep what out held.
// The lookup, when given, must be the one for the layer's map name and this list.
void computeImageMapUVs(const SurfaceMaterialRecord& record, int layer, const PolygonList_LWO2& list,
                        int32_t polygonIndex, const int32_t corners[3], TexCoord out[3],
                        const UVMapLookup* lookup = nullptr);

// Keeps a triangle's three angles (radians) from straddling the seam: the first pair of angles
// at least pi apart has its smaller one raised by whole turns to the larger; then the larger of
// that pair and the third angle are treated the same way once.
void fixAngleSeam(double& a1, double& a2, double& a3);

} // namespace vx3d
