// The model tunnel's pieces: an arched tube section along -z (outer shell, a textured lining
// and the wall feet), the start piece with a portal wall at its entry end (z = 0) and the end
// piece with one at its exit end (z = -length). The ride fits every piece to the tunnel's size
// and length and bends it along the track, so the three share one cross-section and their open
// ends meet. Written as LightWave objects: SUPPORT surfaces take the tunnel colour, the
// BLENDSUPPORT lining its own texture over that colour.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/import/SceneToLWO2.h"
#include "engine/import/WriterLWO2.h"
#include "engine/math/MathConstants.h"
#include "engine/math/Vector3.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

using vx3d::Vector3;

constexpr float kLength = 2.0f;     // along -z; the ride fits it to its own piece length
constexpr float kOuter = 1.0f;      // the shell's half width and the arch's radius
constexpr float kInner = 0.85f;     // the lining's
constexpr int kArchSegments = 12;
constexpr char kLiningTexture[] = "tunnel.tex";

enum class Portal { None, Entry, Exit };

// The cross-section from the right foot over the arch to the left foot: a wall up to y = 0,
// the half circle, the other wall down to y = -1.
std::vector<Vector3> profile(float radius) {
    std::vector<Vector3> points;
    points.emplace_back(radius, -kOuter, 0.0f);
    for (int i = 0; i <= kArchSegments; ++i) {
        const double a = vx3d::kPi * i / kArchSegments;
        points.emplace_back(static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)), 0.0f);
    }
    points.emplace_back(-radius, -kOuter, 0.0f);
    return points;
}

// The point of the square [-1, 1]^2 border straight out from the axis through p.
Vector3 onBorder(const Vector3& p) {
    const float scale = kOuter / std::max(std::fabs(p.x), std::fabs(p.y));
    return Vector3(p.x * scale, p.y * scale, 0.0f);
}

Vector3 at(const Vector3& p, float z) { return Vector3(p.x, p.y, z); }

class PieceBuilder {
public:
    PieceBuilder() {
        VX3DVertexFormat format;
        format.setPositionNormalTexCoord();
        shell.setVertexFormat(format);
        lining.setVertexFormat(format);
    }

    // A quad with its own four vertices, facing the side from which a, b, c, d run
    // counter-clockwise.
    static void quad(TriMeshCreationObject& mesh, const Vector3 (&p)[4], const float (&uv)[4][2]) {
        Vector3 n;
        vx3d::crossProduct(Vector3::difference(p[1], p[0]), Vector3::difference(p[2], p[0]), n);
        n.normalizeOr(Vector3(0.0f, 1.0f, 0.0f));
        mesh.setNormal(n);
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (int i = 0; i < 4; ++i) {
            mesh.setTexCoord(uv[i][0], uv[i][1]);
            mesh.addVertexAt(p[i]);
        }
        mesh.currentFaces().addTriangle(first, first + 1, first + 2);
        mesh.currentFaces().addTriangle(first, first + 2, first + 3);
    }

    void build(Portal portal) {
        const std::vector<Vector3> outer = profile(kOuter);
        const std::vector<Vector3> inner = profile(kInner);
        const float z0 = 0.0f;
        const float z1 = -kLength;
        const float uvFlat[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (size_t k = 0; k + 1 < outer.size(); ++k) {
            // The shell faces out, the lining in (the profile runs anticlockwise seen from +z).
            quad(shell, {at(outer[k], z0), at(outer[k], z1), at(outer[k + 1], z1), at(outer[k + 1], z0)}, uvFlat);
            const float u0 = static_cast<float>(k) / static_cast<float>(inner.size() - 1) * 4.0f;
            const float u1 = static_cast<float>(k + 1) / static_cast<float>(inner.size() - 1) * 4.0f;
            quad(lining, {at(inner[k], z0), at(inner[k + 1], z0), at(inner[k + 1], z1), at(inner[k], z1)},
                 {{u0, 0.0f}, {u1, 0.0f}, {u1, kLength}, {u0, kLength}});
        }
        // The feet between shell and lining.
        for (size_t k : {size_t{0}, outer.size() - 1}) {
            const bool right = k == 0;
            const Vector3& o = outer[k];
            const Vector3& i = inner[k];
            if (right) {
                quad(shell, {at(i, z0), at(i, z1), at(o, z1), at(o, z0)}, uvFlat);
            } else {
                quad(shell, {at(o, z0), at(o, z1), at(i, z1), at(i, z0)}, uvFlat);
            }
        }
        if (portal != Portal::None) {
            addPortalWall(inner, portal == Portal::Entry ? z0 : z1);
        }
    }

    // A wall across the whole square section round the lining's opening, seen from both
    // sides. The feet's border points are the square's bottom corners; with the arch in steps
    // of 15 degrees its 45-degree points reach the top corners.
    void addPortalWall(const std::vector<Vector3>& inner, float z) {
        const float uvFlat[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const auto border = [&](size_t k) {
            if (k == 0) {
                return Vector3(kOuter, -kOuter, 0.0f);
            }
            if (k == inner.size() - 1) {
                return Vector3(-kOuter, -kOuter, 0.0f);
            }
            return onBorder(inner[k]);
        };
        for (size_t k = 0; k + 1 < inner.size(); ++k) {
            const Vector3 a = at(inner[k], z);
            const Vector3 b = at(inner[k + 1], z);
            const Vector3 c = at(border(k + 1), z);
            const Vector3 d = at(border(k), z);
            quad(shell, {a, d, c, b}, uvFlat);  // facing +z
            quad(shell, {a, b, c, d}, uvFlat);  // facing -z
        }
    }

    TriMeshCreationObject shell;
    TriMeshCreationObject lining;
};

std::string pieceBytes(Portal portal) {
    PieceBuilder builder;
    builder.build(portal);
    auto* scene = new VX3DScene;
    auto* shellMaterial = new VX3DMaterial;
    shellMaterial->setName("SUPPORT");
    shellMaterial->setShinyColour(0x808080u);
    scene->addMaterial(shellMaterial);
    auto* liningMaterial = new VX3DMaterial;
    liningMaterial->setName("BLENDSUPPORT_LINING");
    liningMaterial->setColour(0xFFFFFFFFu);
    liningMaterial->setTextureMap(kLiningTexture);
    liningMaterial->flags = MAT_TEXTURED | MAT_MIPMAP | MAT_BLEND_BACKGROUND;
    scene->addMaterial(liningMaterial);
    for (auto [mesh, material, name] : {std::tuple{&builder.shell, shellMaterial, "shell"},
                                        std::tuple{&builder.lining, liningMaterial, "lining"}}) {
        VX3DMesh* made = mesh->createMesh(material);
        made->setName(name);
        scene->addMesh(made);
        auto* node = new VX3DMeshNode(made);
        scene->addMeshNode(node);
        node->release();
        made->release();
    }
    shellMaterial->release();
    liningMaterial->release();
    const std::unique_ptr<vx3d::Model_LWO2> model = vx3d::makeModelLWO2FromScene(*scene);
    scene->release();
    const std::vector<uint8_t> bytes = vx3d::writeLWO2Bytes(*model);
    if (bytes.empty()) {
        throw std::runtime_error("the tunnel piece cannot be written as a LightWave object");
    }
    return std::string(bytes.begin(), bytes.end());
}

Recipe pieceRecipe(const std::string& name, Portal portal) {
    return Recipe{{name}, [name, portal] { return AssetFiles{{name, pieceBytes(portal)}}; }, {}};
}

} // namespace

void addTunnelRecipes(std::vector<Recipe>& recipes) {
    recipes.push_back(pieceRecipe("update16/new_tunnel/start.lwo", Portal::Entry));
    recipes.push_back(pieceRecipe("update16/new_tunnel/middle.lwo", Portal::None));
    recipes.push_back(pieceRecipe("update16/new_tunnel/end.lwo", Portal::Exit));
    // Concrete blocks; their joints let the tunnel colour through.
    recipes.push_back(imageRecipe(std::string("update16/new_tunnel/") + kLiningTexture, 128, 128, true,
                                  [](ImageCanvas& c) {
                                      paintBricks(c, Colour{0.62f, 0.61f, 0.58f, 1.0f},
                                                  Colour{0.3f, 0.3f, 0.3f, 1.0f}, 4, 2);
                                      for (int y = 0; y < c.height(); ++y) {
                                          for (int x = 0; x < c.width(); ++x) {
                                              c.at(x, y).a = c.at(x, y).r < 0.4f ? 0.0f : 1.0f;
                                          }
                                      }
                                  }));
}

} // namespace makeassets
