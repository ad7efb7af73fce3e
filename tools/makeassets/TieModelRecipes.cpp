// The tie models the track renderers stamp along B&M and Maurer spinning track: one closed,
// outward-wound mesh each, in the tie frame (x across the track, y up, z along it with travel
// towards -z), in metres, written as 3DS files (the loaders read them without the inch factor).
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/import/SceneTo3DS.h"
#include "engine/import/Writer3DS.h"
#include "engine/math/MathConstants.h"
#include "engine/math/Vector3.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

namespace {

using vx3d::Vector3;

// Flat-faced solids, every face with vertices of its own so its normal stays flat.
class TieMesh {
public:
    // Corners counter-clockwise seen from outside.
    void addTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
        Vector3 n;
        vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), n);
        n.normalizeOr(Vector3(0.0f, 1.0f, 0.0f));
        const auto first = static_cast<uint32_t>(positions.size());
        for (const Vector3& p : {a, b, c}) {
            positions.push_back(p);
            normals.push_back(n);
        }
        triangles.push_back({first, first + 1, first + 2});
    }
    void addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
        addTriangle(a, b, c);
        addTriangle(a, c, d);
    }
    // An axis-aligned box.
    void addBox(float x0, float y0, float z0, float x1, float y1, float z1) {
        const Vector3 p[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                              {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
        addQuad(p[4], p[5], p[6], p[7]);  // +z
        addQuad(p[1], p[0], p[3], p[2]);  // -z
        addQuad(p[5], p[1], p[2], p[6]);  // +x
        addQuad(p[0], p[4], p[7], p[3]);  // -x
        addQuad(p[7], p[6], p[2], p[3]);  // +y
        addQuad(p[0], p[1], p[5], p[4]);  // -y
    }
    // A clamp round a rail: a prism of n sides about the line (x, y) along z, closed at both ends.
    void addClamp(float x, float y, float radius, float z0, float z1, int sides) {
        std::vector<Vector3> front;
        std::vector<Vector3> back;
        for (int i = 0; i < sides; ++i) {
            const double a = vx3d::kTwoPi * i / sides;
            const float cx = x + radius * static_cast<float>(std::cos(a));
            const float cy = y + radius * static_cast<float>(std::sin(a));
            front.emplace_back(cx, cy, z1);
            back.emplace_back(cx, cy, z0);
        }
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            addQuad(back[i], back[j], front[j], front[i]);
        }
        for (int i = 1; i + 1 < sides; ++i) {
            addTriangle(front[0], front[i], front[i + 1]);
            addTriangle(back[0], back[i + 1], back[i]);
        }
    }

    size_t triangleCount() const { return triangles.size(); }

    // A scene of this one mesh on a node of its own, in the material "TIE".
    VX3DScene* toScene() const {
        auto* scene = new VX3DScene;
        auto* material = new VX3DMaterial;
        material->setName("TIE");
        scene->addMaterial(material);
        auto* mesh = new VX3DMesh;
        mesh->setName("tie");
        mesh->setVertexCount(static_cast<int>(positions.size()), false);
        for (size_t i = 0; i < positions.size(); ++i) {
            mesh->vertices[i].position = positions[i];
            mesh->vertices[i].normal = normals[i];
        }
        mesh->firstFaceGroup.setTriangleCount(static_cast<int>(triangles.size()), false);
        for (size_t t = 0; t < triangles.size(); ++t) {
            VX3DMesh::Triangle& triangle = mesh->firstFaceGroup.triangles[t];
            for (int k = 0; k < 3; ++k) {
                triangle.indices[k] = triangles[t][static_cast<size_t>(k)];
            }
            triangle.setMaterial(material);
        }
        material->release();
        scene->addMesh(mesh);
        auto* node = new VX3DMeshNode(mesh);
        node->setPositionKeyCount(1);
        node->positionKeys[0].x = 0.0f;
        node->positionKeys[0].y = 0.0f;
        node->positionKeys[0].z = 0.0f;
        scene->addMeshNode(node);
        node->release();
        mesh->release();
        return scene;
    }

private:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::array<uint32_t, 3>> triangles;
};

enum class Place { Start, End, Between };

// B&M: a crossbeam under the rails at +-0.6, a web down to the top of the 0.52 m box spine
// (centre -0.48, top -0.22; 0.35 m deeper on lowered track) and rail clamps at the finer levels.
// A piece's start and end ties lie wholly inside their own piece (the start tie ahead of its
// place, towards -z; the end tie behind it) with a flange plate at the joint face, so the two
// ties at a joint stand back to back, flange against flange.
TieMesh makeBAndMTie(Place place, bool lowered, int clampSides) {
    TieMesh mesh;
    const float spineTop = lowered ? -0.57f : -0.22f;
    const float z0 = place == Place::Start ? -0.12f : place == Place::End ? 0.0f : -0.06f;
    const float z1 = z0 + 0.12f;
    mesh.addBox(-0.68f, -0.16f, z0, 0.68f, -0.07f, z1);                  // crossbeam
    mesh.addBox(-0.24f, spineTop, z0 + 0.01f, 0.24f, -0.16f, z1 - 0.01f);  // web onto the spine
    if (clampSides >= 3) {
        for (float x : {-0.6f, 0.6f}) {
            mesh.addClamp(x, -0.07f, 0.05f, z0 + 0.01f, z1 - 0.01f, clampSides);
        }
    }
    if (place != Place::Between) {
        const float flange = place == Place::Start ? -0.03f : 0.0f;
        mesh.addBox(-0.3f, spineTop - 0.52f, flange, 0.3f, -0.07f, flange + 0.03f);
    }
    return mesh;
}

// Maurer spinning: a light bar under rails at +-0.34 with small clamps; start and end ties carry
// a thin joint plate on the side towards their own piece.
TieMesh makeMaurerTie(Place place) {
    TieMesh mesh;
    mesh.addBox(-0.4f, -0.11f, -0.035f, 0.4f, -0.054f, 0.035f);
    for (float x : {-0.34f, 0.34f}) {
        mesh.addClamp(x, -0.054f, 0.03f, -0.03f, 0.03f, 10);
    }
    if (place != Place::Between) {
        const float z0 = place == Place::Start ? -0.055f : 0.035f;
        mesh.addBox(-0.2f, -0.16f, z0, 0.2f, -0.054f, z0 + 0.02f);
    }
    return mesh;
}

Recipe tieRecipe(const std::string& name, TieMesh (*make)(Place, bool, int), Place place, bool lowered, int sides) {
    Recipe recipe;
    recipe.outputs = {name};
    recipe.make = [=] {
        const TieMesh mesh = make(place, lowered, sides);
        VX3DScene* scene = mesh.toScene();
        const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*vx3d::sceneTo3DS(*scene, 1.0f));
        scene->release();
        if (bytes.empty()) {
            throw std::runtime_error(name + " does not fit the 3DS format");
        }
        return AssetFiles{{name, std::string(bytes.begin(), bytes.end())}};
    };
    return recipe;
}

} // namespace

void addTieModelRecipes(std::vector<Recipe>& recipes) {
    struct Shape {
        const char* name;
        Place place;
        bool lowered;
    };
    const Shape shapes[] = {
        {"start", Place::Start, false},        {"end", Place::End, false},
        {"standard", Place::Between, false},   {"lowered_start", Place::Start, true},
        {"lowered_end", Place::End, true},     {"lowered", Place::Between, true},
    };
    // Clamp sides per quality: about 300, 120 and 40 triangles.
    const std::pair<const char*, int> qualities[] = {{"best", 32}, {"good", 12}, {"normal", 0}};
    for (const Shape& shape : shapes) {
        for (const auto& [quality, sides] : qualities) {
            const std::string name = std::string("update16/bandm/bmtie_") + shape.name + "_" + quality + ".3DS";
            recipes.push_back(tieRecipe(name, makeBAndMTie, shape.place, shape.lowered, sides));
        }
    }
    const std::pair<const char*, Place> maurer[] = {{"start", Place::Start}, {"end", Place::End}, {"standard", Place::Between}};
    for (const auto& [label, place] : maurer) {
        const std::string name = std::string("update16/maurer_spinner/mspintie_") + label + "_best.3DS";
        recipes.push_back(tieRecipe(name, [](Place p, bool, int) { return makeMaurerTie(p); }, place, false, 0));
    }
}

} // namespace makeassets
