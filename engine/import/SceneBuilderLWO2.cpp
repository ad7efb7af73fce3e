/*
 * Turns a LightWave model into a new engine scene with a mesh and a node for each chosen layer.
 * Materials come first, a default and one per surface, kept in records under the surface's
 * address. A polygon list is then gone through three times: to count the smoothing faces at each
 * point, to store them, and to triangulate the polygons and work out corner normals. The lists of
 * a layer share one set of tables, from which assembleImportMesh makes the mesh. Negating z swaps
 * handedness, so the corner order is reversed as well.
 */
#include "engine/import/SceneBuilderLWO2.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/import/FaceNormal.h"
#include "engine/import/ImageMapUVsLWO2.h"
#include "engine/import/ImportMeshAssembly.h"
#include "engine/import/SurfaceMaterialLWO2.h"
#include "engine/import/TriangulateLWO2.h"
#include "engine/math/MathHelpers.h"
#include "engine/platform/Log.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {

namespace {

const Vector3 kFallbackNormal(1.0f, 0.0f, 0.0f);

// One face's share in the smoothed normals of a point.
struct SmoothingEntry {
    // The unit normal serves the angle test, the raw one the sum, where its length acts as the
    // face's weight.
    Vector3 unitNormal;
    Vector3 rawNormal;
    const Surface_LWO2* surface = nullptr;
};

// The smoothing list of every point of a polygon list, all in one array: point i's entries are
// the faces of the polygons entries[first[i]] up to entries[first[i + 1]] (a polygon that holds
// the point twice is there twice).
struct SmoothingLists {
    // One start per point plus a final end. Triangles (0, 1, 2) and (2, 1, 3) give 0, 1, 3, 5, 6:
    // entries 1 and 2 belong to point 1 and hold polygons 0 and 1.
    std::vector<uint32_t> first;
    std::vector<uint32_t> entries;    // polygon index in the list
    std::vector<SmoothingEntry> faces;  // per polygon; set for those that smooth
};

// This must match the z flip in addTriangle, or these normals could not be compared with a
// triangle's own. Scale is left out because it does not change their direction.
Vector3 mirrored(const Vector3& p) { return Vector3(p.x, p.y, -p.z); }

class Builder {
public:
    Builder(const Model_LWO2& model, float scale) : model(model), scale(scale) {}

    VX3DScene* build(const std::string& textureFolder, int layerSelector) {
        scene = new VX3DScene();
        scene->addSearchPath(textureFolder, false);
        // The default goes under the null key, which addPolygonList falls back on and expects to
        // find.
        addMaterial(nullptr);
        for (const auto& surface : model.surfaces) addMaterial(surface.get());
        for (size_t i = 0; i < model.layers.size(); ++i) {
            const Layer_LWO2* layer = model.layerAt(static_cast<uint32_t>(i));
            // A selector of -1 takes every layer; otherwise it counts from 1, so 1 takes layer 0
            // and 0 takes none. In 64 bits the subtraction cannot overflow.
            if (!layer || (layerSelector != -1 && static_cast<int64_t>(i) != int64_t{layerSelector} - 1)) continue;
            buildLayer(*layer);
        }
        records.clear();
        scene->removeUnusedMaterials();
        return scene;
    }

private:
    void addMaterial(const Surface_LWO2* surface) {
        auto* material = new VX3DMaterial();
        material->setDefaults();
        SurfaceMaterialRecord& record = records.emplace(surface, SurfaceMaterialRecord(material, &model)).first->second;
        if (surface) convertSurfaceToMaterial(model, *surface, record);
        scene->addMaterial(material);
        material->release();
    }

    void buildLayer(const Layer_LWO2& layer) {
        auto* mesh = new VX3DMesh();
        scene->addMesh(mesh);
        mesh->setName(layer.name);
        ImportMeshTables tables;
        for (const auto& list : layer.polygonLists)
            if (list->pointList) addPolygonList(*list, tables);
        assembleImportMesh(tables, *mesh);
        auto* node = new VX3DMeshNode(mesh);
        node->setName(mesh->getName());
        scene->addMeshNode(node);
        node->release();
        mesh->release();
    }

    // Corners past the point list never come from the reader; a model made in code that has
    // them loses those polygons rather than reading outside the list.
    static bool hasValidCorners(const Poly_LWO2& polygon, int32_t pointCount) {
        for (int32_t i = 0; i < polygon.getVertexCount(); ++i) {
            int32_t index = polygon.getVertexIndex(i);
            if (index < 0 || index >= pointCount) return false;
        }
        return true;
    }

    static bool isSmooth(const Poly_LWO2& polygon) {
        return polygon.surface && polygon.surface->smoothingAngle > 0.0f;
    }

    void addPolygonList(const PolygonList_LWO2& list, ImportMeshTables& tables) {
        const PointList_LWO2& points = *list.pointList;
        const int32_t pointCount = points.getCount();
        // Point numbers start again in each list, so this cache does too, although the tables go
        // on for the whole layer.
        positionIndexOfPoint.assign(static_cast<size_t>(pointCount), -1);
        SmoothingLists smoothing;
        smoothing.first.assign(static_cast<size_t>(pointCount) + 1, 0);
        // Counting and filling must use the same test. A polygon that was filled in but not
        // counted would write into the slots of the next point.
        auto contributes = [&](const Poly_LWO2& polygon) {
            return isSmooth(polygon) && polygon.getVertexCount() >= 3 && hasValidCorners(polygon, pointCount);
        };
        // Counted first, so each point's entries sit together in polygon order.
        for (const auto& polygon : list.polygons)
            if (contributes(*polygon))
                for (int32_t i = 0; i < polygon->getVertexCount(); ++i)
                    ++smoothing.first[static_cast<size_t>(polygon->getVertexIndex(i)) + 1];
        // Turns the counts, stored one place to the right, into starts: for the two triangles
        // above, 0, 1, 2, 2, 1 becomes 0, 1, 3, 5, 6. The last value is the total.
        for (size_t i = 1; i < smoothing.first.size(); ++i) smoothing.first[i] += smoothing.first[i - 1];
        smoothing.entries.resize(smoothing.first.back());
        smoothing.faces.resize(list.polygons.size());
        // Holds the next free slot of each point. It is a copy because addTriangle still needs the
        // unchanged starts.
        std::vector<uint32_t> filled(smoothing.first.begin(), smoothing.first.end() - 1);
        for (size_t k = 0; k < list.polygons.size(); ++k) {
            const Poly_LWO2* polygon = list.polygons[k].get();
            if (!contributes(*polygon)) continue;
            const int32_t n = polygon->getVertexCount();
            const Vector3 p0 = mirrored(points.points[static_cast<size_t>(polygon->getVertexIndex(0))]);
            const Vector3 p1 = mirrored(points.points[static_cast<size_t>(polygon->getVertexIndex(1))]);
            const Vector3 pl = mirrored(points.points[static_cast<size_t>(polygon->getVertexIndex(n - 1))]);
            SmoothingEntry& face = smoothing.faces[k];
            face.surface = polygon->surface;
            // This operand order gives the normal of the reversed corners, matching the reversed
            // triangles below. Its length is twice the area of the triangle at corner 0, so faces
            // with a larger one weigh more.
            crossProduct(Vector3::difference(p0, pl), Vector3::difference(p0, p1), face.rawNormal);
            face.unitNormal = face.rawNormal;
            // Three corners in a line give a zero normal. The fallback keeps the angle test
            // defined, while the raw normal adds nothing to a sum.
            face.unitNormal.normalizeOr(kFallbackNormal);
            for (int32_t i = 0; i < n; ++i)
                smoothing.entries[filled[static_cast<size_t>(polygon->getVertexIndex(i))]++] = static_cast<uint32_t>(k);
        }

        // By map name, so each per-polygon map is indexed once however many surfaces read it.
        std::map<std::string, std::unique_ptr<UVMapLookup>> lookups;
        for (size_t k = 0; k < list.polygons.size(); ++k) {
            const Poly_LWO2& polygon = *list.polygons[k];
            if (!hasValidCorners(polygon, pointCount)) continue;
            const bool smooth = isSmooth(polygon);
            const std::vector<int32_t> corners = triangulateLWO2Polygon(points, polygon);
            if (pointCount == 2) logPrintf("%d %d\n", 2, static_cast<int>(corners.size()));
            // A surface from outside the model (only a model made in code has one) gets the default.
            auto found = records.find(polygon.surface);
            const SurfaceMaterialRecord& record = (found != records.end() ? found : records.find(nullptr))->second;
            const UVMapLookup* lookup = nullptr;
            if (record.layerMode[0] == kTextureModeUVMap) {
                auto& slot = lookups[record.uvMapName[0]];
                if (!slot) slot = std::make_unique<UVMapLookup>(model, record.uvMapName[0], list);
                lookup = slot.get();
            }
            for (size_t t = 0; t + 2 < corners.size(); t += 3) {
                // Reversed: LightWave's clockwise faces become the engine's counter-clockwise ones.
                const int32_t index[3] = {corners[t + 2], corners[t + 1], corners[t]};
                addTriangle(points, smoothing, polygon, smooth, record, list, static_cast<int32_t>(k), index, lookup,
                            tables);
            }
        }
    }

    void addTriangle(const PointList_LWO2& points, const SmoothingLists& smoothing,
                     const Poly_LWO2& polygon, bool smooth, const SurfaceMaterialRecord& record,
                     const PolygonList_LWO2& list, int32_t polygonIndex, const int32_t index[3],
                     const UVMapLookup* lookup, ImportMeshTables& tables) {
        Vector3 position[3];
        for (int i = 0; i < 3; ++i) {
            const Vector3& p = points.points[static_cast<size_t>(index[i])];
            position[i] = Vector3(p.x * scale, p.y * scale, -(p.z * scale));
        }
        Vector3 faceUnit, faceRaw;
        // Leaving before the tables are touched means a triangle without area adds no entries.
        if (!faceNormal(position[0], position[1], position[2], faceUnit, faceRaw)) return;

        TexCoord uv[3];
        computeImageMapUVs(record, 0, list, polygonIndex, index, uv, lookup);

        ImportTriangle triangle;
        triangle.material.assign(record.material.get());
        const float maxAngle = smooth ? polygon.surface->smoothingAngle : 0.0f;
        for (int i = 0; i < 3; ++i) {
            Vector3 normal = faceUnit;
            if (smooth) {
                Vector3 sum(0.0f, 0.0f, 0.0f);
                const size_t point = static_cast<size_t>(index[i]);
                // Faces count only if they share the surface and lie within the angle of this
                // triangle, so one point can have different normals in neighbouring triangles,
                // which keeps an edge sharp. Raw normals (0, 2, 0) and (0, 0, 6), both within the
                // limit, sum to (0, 2, 6), which normalizes to about (0, 0.316, 0.949).
                for (uint32_t k = smoothing.first[point]; k < smoothing.first[point + 1]; ++k) {
                    const SmoothingEntry& e = smoothing.faces[smoothing.entries[k]];
                    if (e.surface != polygon.surface || angleBetweenVectors(e.unitNormal, faceUnit, true) > maxAngle)
                        continue;
                    sum = Vector3::sum(sum, e.rawNormal);
                }
                // Opposite normals can cancel out and leave a sum without direction.
                sum.normalizeOr(kFallbackNormal);
                normal = sum;
            }
            // A point always gives the same position: look it up once per list.
            int32_t& known = positionIndexOfPoint[static_cast<size_t>(index[i])];
            if (known < 0) known = tables.positions.findOrAppend(position[i]);
            triangle.positionIndex[i] = known;
            triangle.normalIndex[i] = tables.normals.findOrAppend(normal);
            triangle.texCoordIndex[i] = tables.texCoords.findOrAppend(uv[i]);
        }
        // The triangle is moved, not copied, so nothing may read it after this.
        tables.triangles.push_back(std::move(triangle));
    }

    const Model_LWO2& model;
    const float scale;
    VX3DScene* scene = nullptr;
    std::map<const Surface_LWO2*, SurfaceMaterialRecord> records;  // the null surface too
    std::vector<int32_t> positionIndexOfPoint;  // per point of the list being built, -1 until met
};

} // namespace

VX3DScene* buildSceneFromLWO2(const Model_LWO2& model, const std::string& textureFolder, int layerSelector,
                              float scale) {
    // Each call gets a fresh builder, as the scene pointer and the records belong to one build.
    return Builder(model, scale).build(textureFolder, layerSelector);
}

} // namespace vx3d
