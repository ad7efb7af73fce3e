#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/files/DataName.h"
#include "engine/files/ImagePathResolver.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/VX3DCollisionAlphaBitTexture.h"
#include "engine/render/VX3DCollisionMesh.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

// A material whose texture can be see-through: textured (or animated) and alpha-tested,
// transparent or using the texture's alpha.
bool hasSeeThroughTexture(const VX3DMaterial& material) {
    const uint32_t flags = material.flags;
    return countLines(material.getTextureMaps()) >= 1 && (flags & (MAT_TEXTURED | MAT_ANIMATED_TEXTURE)) != 0 &&
           (flags & (MAT_ALPHA_TEST | MAT_TRANSPARENT | MAT_TEXTURE_ALPHA)) != 0;
}

// The alpha-bit texture of the material's first texture, or null. The name comes from a model
// file, so one that leaves its folder counts as missing.
VX3DCollisionAlphaBitTexture* alphaTextureOf(const VX3DScene& scene, const VX3DMaterial& material) {
    std::string name;
    getLine(0, material.getTextureMaps(), name);
    system::normalizePathSeparators(name);
    if (!acceptDataName(name)) {
        return nullptr;
    }
    resolveImagePath(scene.getSearchPaths(), name);
    return findCollisionAlphaTexture(name);
}

struct Corners {
    const VX3DMaterial* material;
    uint32_t i0, i1, i2;
};

} // namespace

std::unique_ptr<VX3DCollisionMesh> buildCollisionMesh(const VX3DScene& scene, const VX3DMesh& mesh,
                                                      const Matrix4* matrix) {
    auto result = std::make_unique<VX3DCollisionMesh>();
    std::map<const VX3DMaterial*, VX3DCollisionAlphaBitTexture*> textures;
    for (VX3DMaterial* material : scene.materials) {
        if (material == nullptr || !hasSeeThroughTexture(*material)) {
            continue;
        }
        if (VX3DCollisionAlphaBitTexture* texture = alphaTextureOf(scene, *material)) {
            result->addObject(texture);
            texture->release();  // the mesh keeps it
            textures[material] = texture;
        }
    }

    const VX3DMesh::FaceGroup& group = mesh.firstFaceGroup;
    std::vector<Corners> faces;
    faces.reserve(static_cast<size_t>(std::max(group.triangleCount, 0)));
    for (int i = 0; i < group.triangleCount; ++i) {
        const VX3DMesh::Triangle& t = group.triangles[i];
        faces.push_back({t.material, t.indices[0], t.indices[1], t.indices[2]});
    }
    for (const VX3DMesh::Strip* strip = group.strips; strip != nullptr; strip = strip->next) {
        const uint32_t* v = strip->indices.get();
        for (int j = 2; j < strip->count; ++j) {
            // Odd triangles turn round so that all keep the strip's winding.
            if (j % 2 == 0) {
                faces.push_back({strip->material, v[j - 2], v[j - 1], v[j]});
            } else {
                faces.push_back({strip->material, v[j], v[j - 1], v[j - 2]});
            }
        }
    }

    // Meshes made by code or by importers that do not check indices may point past the
    // vertices; such faces are left out rather than read out of bounds.
    const uint32_t vertexCount = static_cast<uint32_t>(std::max(mesh.vertexCount, 0));
    int valid = 0;
    for (const Corners& f : faces) {
        valid += (f.i0 < vertexCount && f.i1 < vertexCount && f.i2 < vertexCount) ? 1 : 0;
    }
    const int skipped = static_cast<int>(faces.size()) - valid;
    if (skipped > 0) {
        logPrintf("Warning: collision mesh of \"%s\" skips %d faces with vertex indices outside the mesh\n",
                  mesh.getName().c_str(), skipped);
    }

    VX3DCollisionTriangle* out = result->allocateTriangles(valid);
    for (const Corners& f : faces) {
        if (f.i0 >= vertexCount || f.i1 >= vertexCount || f.i2 >= vertexCount) {
            continue;
        }
        const VX3DMesh::Vertex& a = mesh.vertices[f.i0];
        const VX3DMesh::Vertex& b = mesh.vertices[f.i1];
        const VX3DMesh::Vertex& c = mesh.vertices[f.i2];
        if (matrix != nullptr) {
            out->set(matrix->transformPoint(a.position), matrix->transformPoint(b.position),
                     matrix->transformPoint(c.position), a.texCoord, b.texCoord, c.texCoord);
        } else {
            out->set(a.position, b.position, c.position, a.texCoord, b.texCoord, c.texCoord);
        }
        const auto texture = textures.find(f.material);
        out->texture = texture != textures.end() ? texture->second : nullptr;
        ++out;
    }
    return result;
}

} // namespace vx3d
