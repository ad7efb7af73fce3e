// The track parts that rail connectors draw from model files, in the rail frame at the
// connector (x right, y up with 0 at the rails, -z forward; metres): a tie through the rail
// points in the material TIE and a support or post under it in SUPPORT, so both take the
// track's colours. The Gerstlauer three-tube connectors are LightWave objects in metres; the
// Maurer spinning tie is a 3DS file in inches, as its loader scales it.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/import/SceneTo3DS.h"
#include "engine/import/SceneToLWO2.h"
#include "engine/import/Writer3DS.h"
#include "engine/import/WriterLWO2.h"
#include "engine/math/Matrix4.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

namespace {

using vx3d::Vector3;

constexpr float kMetresPerInch = 0.0254f;

// A square bar whose axis runs from a to b in the x-y plane, thickness across the axis in
// that plane, depth along z.
void addBar(TriMeshCreationObject& builder, const Vector3& a, const Vector3& b, float thickness, float depth) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    vx3d::Matrix4 place = vx3d::Matrix4::makeTranslation((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0f);
    place.rotateZ(std::atan2(dy, dx));
    builder.pushMatrix();
    builder.multMatrix(place);
    builder.addBox(std::sqrt(dx * dx + dy * dy), thickness, depth);
    builder.popMatrix();
}

struct Bar {
    Vector3 a, b;
    float thickness;
    float depth;
};

// One mesh per material: the tie's bars in TIE, the support's in SUPPORT.
VX3DScene* partScene(const std::vector<Bar>& tie, const std::vector<Bar>& support) {
    auto* scene = new VX3DScene;
    VX3DVertexFormat format;
    format.setPositionNormal();
    const std::pair<const char*, const std::vector<Bar>*> groups[] = {{"TIE", &tie}, {"SUPPORT", &support}};
    for (const auto& [name, bars] : groups) {
        auto* material = new VX3DMaterial;
        material->setName(name);
        material->setColour(0xFF909090u);
        scene->addMaterial(material);
        TriMeshCreationObject builder(format);
        for (const Bar& bar : *bars) {
            addBar(builder, bar.a, bar.b, bar.thickness, bar.depth);
        }
        VX3DMesh* mesh = builder.createMesh(material);
        mesh->setName(name);
        scene->addMesh(mesh);
        mesh->release();
        material->release();
    }
    return scene;
}

// Gerstlauer three-tube track: a triangular tie through the two tubes and the third tube below
// them, and a post from the third tube down to the heart line.
std::string gerstlauerConnectorBytes(float halfGauge, float lowerTube, float heartline, float thickness) {
    const Vector3 right(halfGauge, 0.0f, 0.0f), left(-halfGauge, 0.0f, 0.0f), lower(0.0f, lowerTube, 0.0f);
    const float depth = 0.12f;
    VX3DScene* scene = partScene({{left, right, thickness, depth}, {right, lower, thickness, depth},
                                  {left, lower, thickness, depth}},
                                 {{lower, Vector3(0.0f, heartline, 0.0f), thickness * 1.5f, depth}});
    const std::vector<uint8_t> bytes = vx3d::writeLWO2Bytes(*vx3d::makeModelLWO2FromScene(*scene));
    scene->release();
    if (bytes.empty()) {
        throw std::runtime_error("a Gerstlauer connector does not fit the LightWave format");
    }
    return std::string(bytes.begin(), bytes.end());
}

// Maurer spinning track: a bar between the rails at x = +-0.35 and a support from its middle
// down to the heart line 0.25 below the rails. Written in inches.
std::string maurerTieSupportBytes() {
    const float thickness = 0.06f;
    const float barBottom = -thickness;
    VX3DScene* scene =
        partScene({{Vector3(-0.35f, -thickness / 2, 0.0f), Vector3(0.35f, -thickness / 2, 0.0f), thickness, 0.08f}},
                  {{Vector3(0.0f, barBottom, 0.0f), Vector3(0.0f, -0.25f, 0.0f), 0.08f, 0.08f}});
    const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*vx3d::sceneTo3DS(*scene, 1.0f / kMetresPerInch));
    scene->release();
    if (bytes.empty()) {
        throw std::runtime_error("the Maurer tie support does not fit the 3DS format");
    }
    return std::string(bytes.begin(), bytes.end());
}

Recipe partRecipe(const std::string& name, std::string (*make)()) {
    Recipe recipe;
    recipe.outputs = {name};
    recipe.make = [name, make] { return AssetFiles{{name, make()}}; };
    return recipe;
}

} // namespace

void addTrackPartRecipes(std::vector<Recipe>& recipes) {
    recipes.push_back(partRecipe("update17/gersttrack/gerst_1200_3tube_connector.lwo",
                                 [] { return gerstlauerConnectorBytes(0.66f, -0.73f, -0.89f, 0.1f); }));
    recipes.push_back(partRecipe("update17/gersttrack/gerst_800_3tube_connector.lwo",
                                 [] { return gerstlauerConnectorBytes(0.45f, -0.525f, -0.65f, 0.08f); }));
    recipes.push_back(partRecipe("update16/maurer_spinner/mspintie_support_best.3DS", maurerTieSupportBytes));
}

} // namespace makeassets
