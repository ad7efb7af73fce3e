// Scene objects a track can place: the demo ride's kiosk.
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "engine/import/Writer3DS.h"
#include "tools/makeassets/DemoTracks.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

namespace {

using vx3d::Face_3DS;
using vx3d::Material_3DS;
using vx3d::Scene_3DS;
using vx3d::Trimesh_3DS;
using vx3d::Vertex_3DS;

Material_3DS* addMaterial(Scene_3DS& scene, const char* name, uint8_t r, uint8_t g, uint8_t b) {
    auto material = std::make_unique<Material_3DS>();
    material->name = name;
    material->diffuse = {r, g, b};
    material->ambient = {uint8_t(r * 0.35f), uint8_t(g * 0.35f), uint8_t(b * 0.35f)};
    material->hasAmbient = true;
    material->specular = {40, 40, 40};
    scene.materials.push_back(std::move(material));
    return scene.materials.back().get();
}

// One flat quad (corners counter-clockwise seen from outside) with its own four vertices, so
// every face keeps a flat normal.
void addQuad(Trimesh_3DS& mesh, Material_3DS* material, const float (&corners)[4][3]) {
    const auto base = uint16_t(mesh.vertices.size());
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(Vertex_3DS{corners[i][0], corners[i][1], corners[i][2], uv[i][0], uv[i][1]});
    }
    mesh.faces.push_back(Face_3DS{base, uint16_t(base + 1), uint16_t(base + 2), 7, 0, material});
    mesh.faces.push_back(Face_3DS{base, uint16_t(base + 2), uint16_t(base + 3), 7, 0, material});
}

// An axis-aligned box from (x0, y0, z0) to (x1, y1, z1), all six faces pointing out. The file
// is z-up, as 3D Studio files are.
void addBox(Trimesh_3DS& mesh, Material_3DS* material, float x0, float y0, float z0, float x1, float y1, float z1) {
    addQuad(mesh, material, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}); // -y
    addQuad(mesh, material, {{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}); // +y
    addQuad(mesh, material, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}); // +x
    addQuad(mesh, material, {{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}); // -x
    addQuad(mesh, material, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}); // top
    addQuad(mesh, material, {{x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}}); // bottom
}

// A 3 m square booth in metres: timber walls, a counter at the front, a red roof slab with an
// overhang and a sign board on top. The origin is the middle of its floor.
std::unique_ptr<Scene_3DS> makeKiosk() {
    auto kiosk = std::make_unique<Scene_3DS>();
    Scene_3DS& scene = *kiosk;
    Material_3DS* wall = addMaterial(scene, "KIOSKWALL", 176, 128, 84);
    Material_3DS* counter = addMaterial(scene, "KIOSKCOUNTER", 225, 220, 205);
    Material_3DS* roof = addMaterial(scene, "KIOSKROOF", 190, 40, 34);
    Material_3DS* sign = addMaterial(scene, "KIOSKSIGN", 245, 200, 40);

    auto mesh = std::make_unique<Trimesh_3DS>();
    mesh->name = "kiosk";
    addBox(*mesh, wall, -1.5f, -1.5f, 0.0f, 1.5f, 1.5f, 1.0f);      // walls below the counter
    addBox(*mesh, wall, -1.5f, 0.6f, 1.0f, 1.5f, 1.5f, 2.6f);       // back half up to the roof
    addBox(*mesh, wall, -1.5f, -1.5f, 1.0f, -1.3f, 0.6f, 2.6f);     // left post
    addBox(*mesh, wall, 1.3f, -1.5f, 1.0f, 1.5f, 0.6f, 2.6f);       // right post
    addBox(*mesh, counter, -1.6f, -1.7f, 1.0f, 1.6f, -1.3f, 1.08f); // counter top
    addBox(*mesh, roof, -1.9f, -1.9f, 2.6f, 1.9f, 1.9f, 2.8f);      // roof slab
    addBox(*mesh, sign, -1.2f, -1.55f, 2.8f, 1.2f, -1.45f, 3.4f);   // sign board
    scene.meshes.push_back(std::move(mesh));
    return kiosk;
}

} // namespace

void addSceneObjectRecipes(std::vector<Recipe>& recipes) {
    const std::string name = std::string("objects/") + kDemoSceneObject;
    Recipe kiosk;
    kiosk.outputs = {name};
    kiosk.make = [name] {
        const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*makeKiosk());
        if (bytes.empty()) {
            throw std::runtime_error("the kiosk does not fit the 3DS format");
        }
        return AssetFiles{{name, std::string(bytes.begin(), bytes.end())}};
    };
    recipes.push_back(kiosk);
}

} // namespace makeassets
