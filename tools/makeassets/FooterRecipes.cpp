// The concrete footers of the supports: by size class a block whose top lies at the class
// height above the footer node, a low version with fewer sides for the distance, and a base one
// unit high (from -1 to 0) that the ride stretches down to the ground under a footer standing on
// a slope. The concrete keeps its grey; the steel plate on top is named SUPPORT, so it takes the
// track's support colour.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/import/SceneToLWO2.h"
#include "engine/import/WriterLWO2.h"
#include "engine/math/MathConstants.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

namespace {

using vx3d::Vector3;

struct FooterSize {
    const char* name;
    float top;     // metres above the node
    float radius;  // of the concrete block
};

constexpr FooterSize kSizes[4] = {{"small", 0.2f, 0.32f}, {"normal", 0.24f, 0.4f}, {"big", 0.3f, 0.5f},
                                  {"large", 0.5f, 0.65f}};
constexpr float kPlateThickness = 0.04f;

// A prism of n flat sides from y0 to y1, its top closed, in the builder's current face list.
void addPrism(TriMeshCreationObject& builder, int n, float radius, float y0, float y1) {
    std::vector<Vector3> ring;
    for (int i = 0; i < n; ++i) {
        const double a = vx3d::kTwoPi * (i + 0.5) / n;
        ring.emplace_back(static_cast<float>(radius * std::cos(a)), 0.0f, static_cast<float>(-radius * std::sin(a)));
    }
    for (int i = 0; i < n; ++i) {
        const Vector3& p = ring[static_cast<size_t>(i)];
        const Vector3& q = ring[static_cast<size_t>((i + 1) % n)];
        builder.addQuadWithNormal(Vector3(p.x, y0, p.z), Vector3(q.x, y0, q.z), Vector3(q.x, y1, q.z),
                                  Vector3(p.x, y1, p.z));
    }
    builder.setNormal(Vector3(0.0f, 1.0f, 0.0f));
    for (int i = 1; i + 1 < n; ++i) {
        builder.addTriangle(Vector3(ring[0].x, y1, ring[0].z), Vector3(ring[static_cast<size_t>(i)].x, y1,
                                                                       ring[static_cast<size_t>(i)].z),
                            Vector3(ring[static_cast<size_t>(i + 1)].x, y1, ring[static_cast<size_t>(i + 1)].z));
    }
}

void addMesh(VX3DScene& scene, const TriMeshCreationObject& builder, const char* name, VX3DMaterial* material) {
    VX3DMesh* mesh = builder.createMesh(material);
    mesh->setName(name);
    scene.addMesh(mesh);
    mesh->release();
}

VX3DMaterial* newMaterial(const char* name, uint32_t colour) {
    auto* material = new VX3DMaterial;
    material->setName(name);
    material->setColour(colour);
    return material;
}

// part: 0 the footer, 1 its low version, 2 the base.
std::string footerBytes(const FooterSize& size, int part) {
    VX3DVertexFormat format;
    format.setPositionNormal();
    auto* scene = new VX3DScene;
    VX3DMaterial* concrete = newMaterial("CONCRETE", 0xFFA8A8A8u);
    VX3DMaterial* steel = newMaterial("SUPPORT", 0xFF808080u);
    scene->addMaterial(concrete);
    scene->addMaterial(steel);
    const int sides = part == 1 ? 6 : 12;
    {
        TriMeshCreationObject body(format);
        if (part == 2) {
            addPrism(body, sides, size.radius * 1.02f, -1.0f, 0.0f);
        } else {
            addPrism(body, sides, size.radius, 0.0f, size.top - kPlateThickness);
        }
        addMesh(*scene, body, "concrete", concrete);
    }
    if (part != 2) {
        TriMeshCreationObject plate(format);
        plate.multMatrix(vx3d::Matrix4::makeTranslation(0.0f, size.top - kPlateThickness / 2.0f, 0.0f));
        const float edge = size.radius * 1.1f;
        plate.addBox(edge, kPlateThickness, edge);
        addMesh(*scene, plate, "plate", steel);
    }
    concrete->release();
    steel->release();
    const std::vector<uint8_t> bytes = vx3d::writeLWO2Bytes(*vx3d::makeModelLWO2FromScene(*scene));
    scene->release();
    if (bytes.empty()) {
        throw std::runtime_error(std::string("footer ") + size.name + " does not fit the LightWave format");
    }
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

void addFooterRecipes(std::vector<Recipe>& recipes) {
    static const char* const kParts[3] = {"footer-", "footer-low-", "footer-base-"};
    for (const FooterSize& size : kSizes) {
        for (int part = 0; part < 3; ++part) {
            const std::string name = std::string("update16/footer/") + kParts[part] + size.name + ".lwo";
            Recipe recipe;
            recipe.outputs = {name};
            recipe.make = [name, size, part] { return AssetFiles{{name, footerBytes(size, part)}}; };
            recipes.push_back(recipe);
        }
    }
}

} // namespace makeassets
