/*
 * Turns an engine scene into an in-memory LightWave model. The scene's own materials are converted
 * to surfaces first, then each mesh becomes a layer with points, triangles and, where needed, a UV
 * map. The converter remembers which surface each material gave, so both passes share the result,
 * and a material that only a mesh names is converted when its first triangle is met.
 */
#include "engine/import/SceneToLWO2.h"

#include <cmath>
#include <map>

#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {

namespace {

constexpr char kUVMapName[] = "UV";

class Converter {
public:
    Converter(Model_LWO2& model, float smoothingAngle) : model(model), smoothingAngle(smoothingAngle) {}

    // Returns null for a null material, which leaves the triangle without a surface. The result is
    // remembered before it is filled in, so later triangles with this material cost only a map
    // look-up.
    Surface_LWO2* surfaceOf(const VX3DMaterial* material) {
        if (!material) return nullptr;
        auto known = surfaces.find(material);
        if (known != surfaces.end()) return known->second;
        Surface_LWO2* s = model.getSurface(material->getName(), true);
        surfaces.emplace(material, s);
        for (int i = 0; i < 3; ++i) s->colour[i] = material->diffuse[i] / 255.0f;
        s->specular = material->specular[0] / 255.0f;
        // Inverse of the builder's shininess 2^(10 g + 2).
        s->glossiness = material->shininess > 0 ? (std::log2(float(material->shininess)) - 2.0f) / 10.0f : 0.0f;
        s->transparency = 1.0f - material->ambient[3] / 255.0f;
        s->smoothingAngle = smoothingAngle;
        std::string texture;
        getLine(0, material->getTextureMaps(), texture);
        // Materials sharing a name share a surface: the later one overwrites the colours and
        // levels, but the first textured one keeps its colour block, because a second block is not
        // added.
        if (!texture.empty() && s->colourBlocks.empty()) {
            // Clip indices start at 1 and are taken before the push, so the first clip gets 1 and
            // the block below refers to it by that number.
            const int32_t clip = static_cast<int32_t>(model.clips.size()) + 1;
            model.clips.push_back(std::make_unique<StilClip_LWO2>(clip, texture));
            auto block = std::make_unique<IMAPSurfaceBlock_LWO2>();
            block->ordinal.assign(1, '\x80');
            block->imageIndex = clip;
            block->projection = kProjectionUV;
            block->uvMapName = kUVMapName;
            s->colourBlocks.push_back(std::move(block));
        }
        return s;
    }

    void addMesh(uint32_t number, const VX3DMesh& mesh) {
        Layer_LWO2* layer = model.getLayer(number);
        layer->name = mesh.getName();
        PointList_LWO2* points = layer->addPointList();
        points->points.reserve(static_cast<size_t>(std::max(mesh.vertexCount, 0)));
        for (int i = 0; i < mesh.vertexCount; ++i) points->points.push_back(mirrored(mesh.vertices[i].position));
        PolygonList_LWO2* polygons = layer->addPolygonList(points);
        bool textured = false;
        auto add = [&](const VX3DMaterial* material, uint32_t a, uint32_t b, uint32_t c) {
            // Negating z turns a triangle's winding round, so the corners are reversed as well to
            // keep its front side in front.
            const int32_t corners[3] = {int32_t(c), int32_t(b), int32_t(a)};
            polygons->polygons.push_back(makePolyLWO2(corners, 3));
            polygons->polygons.back()->surface = surfaceOf(material);
            textured = textured || (material && !material->getTextureMaps().empty());
        };
        // Only the first face group: further groups are coarser levels of detail of the same faces.
        const VX3DMesh::FaceGroup* group = &mesh.firstFaceGroup;
        for (int t = 0; t < group->triangleCount; ++t) {
            const VX3DMesh::Triangle& tri = group->triangles[t];
            add(tri.material, tri.indices[0], tri.indices[1], tri.indices[2]);
        }
        for (const VX3DMesh::Strip* strip = group->strips; strip; strip = strip->next) {
            for (int i = 2; i < strip->count; ++i) {
                const uint32_t* s = strip->indices.get();
                // Every second strip triangle runs the other way round and is flipped back:
                // indices 10, 11, 12, 13 give (10, 11, 12) and then (13, 12, 11).
                if (i % 2 == 0) add(strip->material, s[i - 2], s[i - 1], s[i]);
                else add(strip->material, s[i], s[i - 1], s[i - 2]);
            }
        }
        if (!textured) return;
        // Points were pushed in vertex order, so vertex i and map value i belong together. The map
        // is left out when no triangle has a textured material.
        VertexMap_LWO2* uv = model.addVertexMap(points, kUVMapName);
        for (int i = 0; i < mesh.vertexCount; ++i)
            uv->values[static_cast<size_t>(i)] = {mesh.vertices[i].texCoord[0], mesh.vertices[i].texCoord[1], true};
    }

private:
    static Vector3 mirrored(const Vector3& p) { return Vector3(p.x, p.y, -p.z); }

    Model_LWO2& model;
    float smoothingAngle;
    std::map<const VX3DMaterial*, Surface_LWO2*> surfaces;
};

} // namespace

std::unique_ptr<Model_LWO2> makeModelLWO2FromScene(const VX3DScene& scene, float smoothingAngle) {
    auto model = std::make_unique<Model_LWO2>();
    // Makes layer 0 exist even when the scene has no meshes.
    model->getLayer(0);
    Converter converter(*model, smoothingAngle);
    for (VX3DMaterial* material : scene.materials) converter.surfaceOf(material);
    for (size_t i = 0; i < scene.meshes.size(); ++i)
        converter.addMesh(static_cast<uint32_t>(i), *scene.meshes[i]);
    return model;
}

} // namespace vx3d
