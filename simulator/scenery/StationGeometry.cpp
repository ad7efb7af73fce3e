/*
 * Builds the station building along one track segment as a set of named, textured meshes, and
 * works out where its gates, operator console and bounding sphere go. The cross-section is fixed
 * once per builder as x offsets and heights, then swept along the segment by taking a level frame
 * at each piece boundary and joining neighbouring frames with flat quads. Railings and gates use
 * the same lane division, so a change to it moves both. Callers read the shape first and pass it
 * on; segments too short for a building yield a null scene and no gates, while the console has its
 * own length limit.
 */
#include "simulator/scenery/StationGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Properties.h"
#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/geometry/FrameHelpers.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

constexpr uint32_t kSolidFlags = 0x809;      // textured, mipmapped, compressed
constexpr uint32_t kSeeThroughFlags = 0xB;   // textured, alpha-tested, mipmapped
constexpr double kInset = 0.4;               // the building stands this far inside the segment
constexpr double kRoofRise = 3.0;            // ridge above the wall top
constexpr double kEaveOverhang = 0.4;
// Twice this distance is the 4.8 taken off the length in queueLanes, which leaves the same gap at
// both ends of the segment, so the two must change together.
constexpr double kQueueStart = 2.4;          // first queue railing from the segment's start
constexpr double kQueueRailingHeight = 0.65;
constexpr float kMinRadius = 2.3841858e-7f;  // 2^-22

// The segment must be longer than 5 m and both ends finite. The divisions and int casts further on
// rely on it: a length above 5 keeps length - 4.8 positive, so the lane spacing is too, and a NaN
// never reaches a cast.
bool longEnoughForBuilding(double start, double end) {
    const double length = end - start;
    return std::isfinite(start) && std::isfinite(end) && length - 2.0 > 3.0;
}

// Queue lanes: O = floor(L - 4.8), at least 1, s = (L - 4.8) / O.
void queueLanes(double length, int& count, double& spacing) {
    // The cast truncates, which is floor for the positive values let through. A 12 m segment has
    // 7.2 m to share: 7 lanes of about 1.029 m. At 5.5 m the cast gives 0, so the minimum of 1
    // applies and the single lane is 0.7 m wide.
    count = std::max(1, static_cast<int>(length - 4.8));
    spacing = (length - 4.8) / count;
}

Vector3 unit(Vector3 v) {
    v.normalize();
    return v;
}

// A cross-section point on the level frame's x axis, lifted by height (relative to the track
// point, or an absolute world height).
Vector3 sectionPoint(const Matrix4& level, double x, double height, bool absolute = false) {
    // Only x goes through the frame; the height is then added along the world's y, so walls stay
    // vertical even where the track climbs.
    Vector3 p = level.transformPoint(Vector3(static_cast<float>(x), 0.0f, 0.0f));
    p.y = static_cast<float>(absolute ? height : p.y + height);
    return p;
}

// One piece's mesh under construction: flat-shaded quads and triangles.
class PieceMesh {
public:
    // Corners in order with their (u, v); wound so that the normal points along facing (the
    // given order when facing is zero).
    void quad(std::array<Vector3, 4> p, std::array<std::array<float, 2>, 4> uv, const Vector3& facing) {
        // The normal comes from corners 0, 1 and 3 alone, so the fourth corner is taken to lie in
        // or near their plane.
        Vector3 normal = faceNormal(p[0], p[1], p[3]);
        // Swapping corners 1 and 3 reverses the winding but keeps the 0-2 diagonal, so the surface
        // is split the same way from either side. The texture coordinates move with their corners.
        // A zero facing gives a dot product of 0 and leaves the order alone.
        if (vx3d::dotProduct(normal, facing) < 0.0) {
            std::swap(p[1], p[3]);
            std::swap(uv[1], uv[3]);
            normal = normal.scaled(-1.0f);
        }
        // Each face gets its own vertices instead of sharing them with its neighbour, because a
        // shared vertex could hold only one normal and the edge would no longer look flat.
        const auto first = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            add(p[i], normal, uv[i]);
        }
        triangles.push_back({first, first + 1, first + 2});
        triangles.push_back({first, first + 2, first + 3});
    }
    // Adds the face twice with opposite windings and normals, so that it shows and is lit from
    // both sides. The facing must have a part along the normal: if it is zero or lies in the plane
    // of the face, neither call swaps and both copies face the same way.
    void doubleQuad(const std::array<Vector3, 4>& p, const std::array<std::array<float, 2>, 4>& uv,
                    const Vector3& facing) {
        quad(p, uv, facing);
        quad(p, uv, facing.scaled(-1.0f));
    }
    void triangle(std::array<Vector3, 3> p, std::array<std::array<float, 2>, 3> uv, const Vector3& facing) {
        Vector3 normal = faceNormal(p[0], p[1], p[2]);
        if (vx3d::dotProduct(normal, facing) < 0.0) {
            std::swap(p[1], p[2]);
            std::swap(uv[1], uv[2]);
            normal = normal.scaled(-1.0f);
        }
        const auto first = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 3; ++i) {
            add(p[i], normal, uv[i]);
        }
        triangles.push_back({first, first + 1, first + 2});
    }
    // The same rule for facing holds here as for doubleQuad.
    void doubleTriangle(const std::array<Vector3, 3>& p, const std::array<std::array<float, 2>, 3>& uv,
                        const Vector3& facing) {
        triangle(p, uv, facing);
        triangle(p, uv, facing.scaled(-1.0f));
    }

    // A new mesh named after the piece with every triangle on material; null when empty.
    VX3DMesh* createMesh(const char* name, VX3DMaterial* material) const {
        // Happens for rafters when there is a single piece, and for queue railings when there is a
        // single lane.
        if (triangles.empty()) {
            return nullptr;
        }
        auto* mesh = new VX3DMesh;
        mesh->setName(name);
        // The counts are set before the copies below, which write straight into the mesh's own
        // arrays.
        mesh->setVertexCount(static_cast<int>(vertices.size()), false);
        std::copy(vertices.begin(), vertices.end(), mesh->vertices.get());
        VX3DMesh::FaceGroup& faces = mesh->firstFaceGroup;
        faces.setTriangleCount(static_cast<int>(triangles.size()), false);
        for (size_t i = 0; i < triangles.size(); ++i) {
            std::copy(triangles[i].begin(), triangles[i].end(), faces.triangles[i].indices);
            faces.triangles[i].setMaterial(material);
        }
        return mesh;
    }

private:
    static Vector3 faceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
        Vector3 normal;
        vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), normal);
        return unit(normal);
    }
    void add(const Vector3& position, const Vector3& normal, const std::array<float, 2>& uv) {
        VX3DMesh::Vertex v{};
        v.position = position;
        v.normal = normal;
        v.texCoord[0] = uv[0];
        v.texCoord[1] = uv[1];
        v.colour = 0xFFFFFFFFu;
        vertices.push_back(v);
    }

    // The triangles index into this list, starting from its size before the face was added, so
    // vertices may only be appended.
    std::vector<VX3DMesh::Vertex> vertices;
    std::vector<std::array<uint32_t, 3>> triangles;
};

// The level frames' axes in the world at a distance.
struct LevelFrame {
    // The frame's axes are stored as unit vectors beside the matrix, for use as facing directions.
    // The local z axis points against the direction of travel: the start's end face looks along
    // back and the far one along its opposite.
    Matrix4 m;
    Vector3 right, up, back;
};

LevelFrame levelAt(const TrackDocument& document, double distance) {
    LevelFrame f;
    f.m = stationLevelFrame(document, distance);
    f.right = unit(f.m.transformVector(Vector3(1.0f, 0.0f, 0.0f)));
    f.up = unit(f.m.transformVector(Vector3(0.0f, 1.0f, 0.0f)));
    f.back = unit(f.m.transformVector(Vector3(0.0f, 0.0f, 1.0f)));
    return f;
}

// Builds the pieces into one scene, one material per texture key.
class StationBuilder {
public:
    // Keeps references to the document and the shape, so both must outlive the builder. The length
    // has to pass longEnoughForBuilding first.
    StationBuilder(const TrackDocument& document, double start, double end, const StationShape& shape)
        : document(document), start(start), end(end), length(end - start), shape(shape) {
        const CarGeometry& g = shape.geometry;
        const double w = g.troughWidth;
        // The trough is centred on -troughShift, not on the track. With a width of 2 and a shift
        // of 0.5 its edges are eL = -1.5 and eR = 0.5, and without platform extras the outer edges
        // are oL = -4.5 and oR = 3.5.
        eL = -g.troughShift - w / 2.0;
        eR = w / 2.0 - g.troughShift;
        oL = eL - 3.0 - g.leftPlatformExtra;
        oR = eR + 3.0 + g.rightPlatformExtra;
        floor = g.platformHeight;
        bed = g.troughFloorHeight;
        wallTop = g.platformHeight + g.roofHeight;
        ridge = wallTop + kRoofRise;
        // The ridge stands over the middle of the trough, so unequal platform extras give the two
        // roof slopes different pitches, and each eave needs its own height. With 4 m from ridge
        // to outer edge, the eave drops 0.4 * 3 / 4 = 0.3 m below the wall top.
        ridgeX = -g.troughShift;
        // The eaves continue the roof line through the wall top 0.4 m further out.
        leftEave = wallTop - kEaveOverhang * kRoofRise / (ridgeX - oL);
        rightEave = wallTop - kEaveOverhang * kRoofRise / (oR - ridgeX);
        // Pieces are at least 3 m long and stretched to fill the inset run exactly. A 20 m segment
        // leaves 19.2 m, which makes 6 pieces of 3.2 m.
        pieceCount = std::max(1, static_cast<int>((length - 2.0 * kInset) / 3.0));
        pieceLength = (length - 2.0 * kInset) / pieceCount;
    }

    // Can run once per builder, since the material map keeps its pointers after they are released
    // at the end. The scene must exist before the first piece, because add and material put their
    // results straight into it. The caller receives the scene.
    VX3DScene* build() {
        scene = new VX3DScene;
        trench();
        floors();
        sideWalls();
        endFaces();
        // A simple building keeps its platforms, trench, outer walls and queue railings, but has
        // no roof and nothing that reaches up to it.
        if (!shape.simple) {
            roof();
            gables();
            if (shape.rafters) {
                rafters();
            }
            sideRailings();
            endRailings();
        }
        queueRailings();
        // The builder gives up its own references only after the last piece, as material() hands
        // out the cached pointers until then.
        for (auto& entry : materials) {
            entry.second->release();
        }
        return scene;
    }

private:
    // The inset run's boundary k, counted from the start (forward) or from the end.
    double insetAt(int k, bool backward) const {
        // Both directions meet the same boundaries: backward k is forward pieceCount - k. In a 20
        // m segment starting at 0, backward 1 and forward 5 both give 16.4, so surfaces built from
        // opposite ends still join.
        return backward ? end - kInset - k * pieceLength : start + kInset + k * pieceLength;
    }

    // The first request for a key creates the material and fixes its flags; later requests get the
    // same material whatever flags they pass. So pieces that share a key must agree on the flags.
    // Without properties or a path for the key, the material stays white with no texture map set
    // here.
    VX3DMaterial* material(const char* key, uint32_t flags) {
        auto found = materials.find(key);
        if (found != materials.end()) {
            return found->second;
        }
        auto* m = new VX3DMaterial;
        m->setColour(0xFFFFFFFFu);
        m->diffuse[3] = 255;
        m->flags |= flags;
        if (const Properties* properties = getGlobalProperties()) {
            if (const char* path = properties->getString(key)) {
                m->setTextureMap(path);
            }
        }
        scene->addMaterial(m);
        materials.emplace(key, m);
        return m;
    }

    // The material is looked up before the mesh is made, so it joins the scene even when the piece
    // turns out empty. The mesh reference from createMesh is released once the scene has been
    // given the mesh.
    void add(const PieceMesh& piece, const char* name, const char* key, uint32_t flags) {
        if (VX3DMesh* mesh = piece.createMesh(name, material(key, flags))) {
            scene->addMesh(mesh);
            mesh->release();
        }
    }

    // A strip along the inset run between two cross-section points (x, height), one quad per
    // piece, v = piece index, u from the edge numbers; wound to face the side asked.
    enum class Facing { Up, Right, Left };
    // The facing direction is taken from the first frame of each piece, so on a curve it turns
    // with the track. With backward set, v counts from the far end of the segment.
    void insetStrip(PieceMesh& piece, double x0, double h0, double x1, double h1, float u0, float u1,
                    Facing facing, bool backward) {
        for (int k = 0; k < pieceCount; ++k) {
            const LevelFrame a = levelAt(document, insetAt(k, backward));
            const LevelFrame b = levelAt(document, insetAt(k + 1, backward));
            const Vector3 toward = facing == Facing::Up      ? a.up
                                   : facing == Facing::Right ? a.right
                                                             : a.right.scaled(-1.0f);
            const auto v0 = static_cast<float>(k);
            const auto v1 = static_cast<float>(k + 1);
            piece.quad({sectionPoint(a.m, x0, h0), sectionPoint(a.m, x1, h1), sectionPoint(b.m, x1, h1),
                        sectionPoint(b.m, x0, h0)},
                       {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}}, toward);
        }
    }

    void trench() {
        PieceMesh bedPiece;
        insetStrip(bedPiece, eL, bed, eR, bed, 0.0f, 1.0f, Facing::Up, false);
        add(bedPiece, station_pieces::kTrenchBed, "sim.stationtrack.texture.path", kSolidFlags);
        PieceMesh left;
        insetStrip(left, eL, floor, eL, bed, 0.0f, 1.0f, Facing::Right, false);
        add(left, station_pieces::kLeftTrenchWall, "sim.stationtrack.texture.path", kSolidFlags);
        PieceMesh right;
        // Built backward so that v grows toward the right of someone facing the wall from inside
        // the trench, as it does on the left wall. Run forward, the texture would appear mirrored
        // here.
        insetStrip(right, eR, floor, eR, bed, 0.0f, 1.0f, Facing::Left, true);
        add(right, station_pieces::kRightTrenchWall, "sim.stationtrack.texture.path", kSolidFlags);
    }

    void floors() {
        PieceMesh left;
        insetStrip(left, oL, floor, eL, floor, 0.0f, 1.0f, Facing::Up, false);
        add(left, station_pieces::kLeftFloor, "sim.stationfloor.texture.path", kSolidFlags);
        PieceMesh right;
        // Starts at the outer edge and runs backward, which turns the texture by half a turn
        // relative to the left platform instead of mirroring it.
        insetStrip(right, oR, floor, eR, floor, 0.0f, 1.0f, Facing::Up, true);
        add(right, station_pieces::kRightFloor, "sim.stationfloor.texture.path", kSolidFlags);
    }

    // From the base height g to the floor (or from the floor up to g when the water lies
    // higher), outward; u 0.6 per metre along the track, v 0.6 per metre above g.
    void sideWall(PieceMesh& piece, double x, Facing facing, float uPerMetre, bool backward) {
        const double g = shape.baseHeight;
        for (int k = 0; k < pieceCount; ++k) {
            const double da = insetAt(k, backward);
            const double db = insetAt(k + 1, backward);
            const LevelFrame a = levelAt(document, da);
            const LevelFrame b = levelAt(document, db);
            const Vector3 pa = sectionPoint(a.m, x, floor);
            const Vector3 pb = sectionPoint(b.m, x, floor);
            // Measured from the segment's start, not from the inset, so the first corner of the
            // left wall has u = 0.6 * 0.4 = 0.24.
            const auto ua = static_cast<float>(uPerMetre * (da - start));
            const auto ub = static_cast<float>(uPerMetre * (db - start));
            // Only the lower corners use an absolute height. If the floor lies below the base
            // height the quad is upside down and v turns negative, and the facing test in quad
            // still keeps it turned outward.
            piece.quad({sectionPoint(a.m, x, g, true), sectionPoint(b.m, x, g, true), pb, pa},
                       {{{ua, 0.0f},
                         {ub, 0.0f},
                         {ub, static_cast<float>(0.6 * (pb.y - g))},
                         {ua, static_cast<float>(0.6 * (pa.y - g))}}},
                       facing == Facing::Right ? a.right : a.right.scaled(-1.0f));
        }
    }

    void sideWalls() {
        PieceMesh left;
        sideWall(left, oL, Facing::Left, 0.6f, false);
        add(left, station_pieces::kLeftSideWall, "sim.stationside.texture.path", kSolidFlags);
        PieceMesh right;
        // The negative u scale makes the texture run the same way on both walls when each is seen
        // from outside.
        sideWall(right, oR, Facing::Right, -0.6f, true);
        add(right, station_pieces::kRightSideWall, "sim.stationside.texture.path", kSolidFlags);
    }

    // A vertical face across the section at one distance from g up to height, u from the two
    // edge values, v 0.6 per metre above g.
    void endPanel(PieceMesh& piece, const LevelFrame& f, double x0, double x1, double height, float u0, float u1,
                  const Vector3& facing) {
        const double g = shape.baseHeight;
        const Vector3 top0 = sectionPoint(f.m, x0, height);
        const Vector3 top1 = sectionPoint(f.m, x1, height);
        piece.quad({sectionPoint(f.m, x0, g, true), sectionPoint(f.m, x1, g, true), top1, top0},
                   {{{u0, 0.0f},
                     {u1, 0.0f},
                     {u1, static_cast<float>(0.6 * (top1.y - g))},
                     {u0, static_cast<float>(0.6 * (top0.y - g))}}},
                   facing);
    }

    void endFaces() {
        PieceMesh piece;
        const auto w6 = static_cast<float>(0.6 * shape.geometry.troughWidth);
        for (int side = 0; side < 2; ++side) {
            const bool atEnd = side == 1;
            const LevelFrame f = levelAt(document, atEnd ? end - kInset : start + kInset);
            const Vector3 facing = atEnd ? f.back.scaled(-1.0f) : f.back;
            // The 1.8 is 0.6 per metre over the 3 m platform; a platform extra is covered by the
            // same 1.8. At the far end u runs on without a break from -1.8 at oL to w6 + 1.8 at
            // oR.
            endPanel(piece, f, eL, oL, floor, 0.0f, atEnd ? -1.8f : 1.8f, facing);
            // The middle panel stops at the trench bed while its neighbours reach the floor, which
            // leaves the opening for the track.
            endPanel(piece, f, eL, eR, bed, 0.0f, w6, facing);
            endPanel(piece, f, eR, oR, floor, w6, w6 + 1.8f, facing);
        }
        add(piece, station_pieces::kEndFaces, "sim.stationside.texture.path", kSolidFlags);
    }

    // Over the whole segment in floor(L / 3) pieces, u 2 per piece, v 1 at x0 and 0 at x1
    // for the left slope (eave to ridge); the right slope runs from the ridge (v 1) to its
    // eave (v 0).
    void roofSlope(PieceMesh& piece, double x0, double h0, double x1, double h1) {
        // The roof divides the full length, not the inset run, so its seams need not line up with
        // the walls and it juts 0.4 m past the gables at each end. At 9.5 m it has 3 pieces where
        // the walls have 2.
        const int count = std::max(1, static_cast<int>(length / 3.0));
        const double step = length / count;
        for (int k = 0; k < count; ++k) {
            const LevelFrame a = levelAt(document, start + k * step);
            const LevelFrame b = levelAt(document, start + (k + 1) * step);
            const auto u0 = static_cast<float>(2 * k);
            const auto u1 = static_cast<float>(2 * (k + 1));
            // Double-sided because the underside is seen from the platforms.
            piece.doubleQuad({sectionPoint(a.m, x0, h0), sectionPoint(a.m, x1, h1), sectionPoint(b.m, x1, h1),
                              sectionPoint(b.m, x0, h0)},
                             {{{u0, 1.0f}, {u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}}}, a.up);
        }
    }

    void roof() {
        PieceMesh left;
        roofSlope(left, oL - kEaveOverhang, leftEave, ridgeX, ridge);
        add(left, station_pieces::kLeftRoof, "sim.stationtop.texture.path", kSolidFlags);
        PieceMesh right;
        roofSlope(right, ridgeX, ridge, oR + kEaveOverhang, rightEave);
        add(right, station_pieces::kRightRoof, "sim.stationtop.texture.path", kSolidFlags);
    }

    void gables() {
        PieceMesh piece;
        for (double d : {start + kInset, end - kInset}) {
            const LevelFrame f = levelAt(document, d);
            // The corners sit on the wall top at the outer edges, not at the eaves. Both lie on
            // the same roof line, so the gable's slanted sides meet the roof.
            piece.doubleTriangle({sectionPoint(f.m, oL, wallTop), sectionPoint(f.m, ridgeX, ridge),
                                  sectionPoint(f.m, oR, wallTop)},
                                 {{{-1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}}}, f.back);
        }
        add(piece, station_pieces::kGables, "sim.stationtopside.texture.path", kSolidFlags);
    }

    void rafters() {
        PieceMesh piece;
        // Inner boundaries only, since the gables already close both ends. Six pieces give five
        // rafters.
        for (int k = 1; k < pieceCount; ++k) {
            const LevelFrame f = levelAt(document, insetAt(k, false));
            piece.doubleTriangle({sectionPoint(f.m, oL - kEaveOverhang, leftEave),
                                  sectionPoint(f.m, oR + kEaveOverhang, rightEave), sectionPoint(f.m, ridgeX, ridge)},
                                 {{{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}}, f.back);
        }
        add(piece, station_pieces::kRafters, "sim.stationrafters.texture.path", kSeeThroughFlags);
    }

    void sideRailings() {
        PieceMesh piece;
        for (double x : {oL, oR}) {
            for (int k = 0; k < pieceCount; ++k) {
                const LevelFrame a = levelAt(document, insetAt(k, false));
                const LevelFrame b = levelAt(document, insetAt(k + 1, false));
                const auto u0 = static_cast<float>(k);
                const auto u1 = static_cast<float>(k + 1);
                // Railings fill the whole height from floor to wall top, and each piece shows the
                // texture once across.
                piece.doubleQuad({sectionPoint(a.m, x, floor), sectionPoint(b.m, x, floor),
                                  sectionPoint(b.m, x, wallTop), sectionPoint(a.m, x, wallTop)},
                                 {{{u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f}}}, a.right);
            }
        }
        add(piece, station_pieces::kSideRailings, "sim.stationrailing.texture.path", kSeeThroughFlags);
    }

    void endRailings() {
        PieceMesh piece;
        const CarGeometry& g = shape.geometry;
        for (double d : {start + kInset, end - kInset}) {
            const LevelFrame f = levelAt(document, d);
            // Each panel is exactly 3 m wide, because the outer edge lies 3 m beyond the trough
            // edge plus the extra. The extra strip beside the trough stays open.
            const std::array<std::array<double, 2>, 2> panels = {{{eL - g.leftPlatformExtra, oL},
                                                                  {eR + g.rightPlatformExtra, oR}}};
            for (const auto& panel : panels) {
                piece.doubleQuad({sectionPoint(f.m, panel[0], floor), sectionPoint(f.m, panel[1], floor),
                                  sectionPoint(f.m, panel[1], wallTop), sectionPoint(f.m, panel[0], wallTop)},
                                 {{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}}, f.back);
            }
        }
        add(piece, station_pieces::kEndRailings, "sim.stationrailing.texture.path", kSeeThroughFlags);
    }

    // Across the entrance platform between the lanes; the tops stand on the level frame's y
    // axis, so on a slope they lean with the building.
    void queueRailings() {
        PieceMesh piece;
        const CarGeometry& g = shape.geometry;
        int count = 0;
        double spacing = 0.0;
        queueLanes(length, count, spacing);
        // The railings start 0.4 m beyond the trough edge plus the extra and are 1.6 m long. The
        // sign points them away from the track on either side.
        const double strip = shape.rightEntrance ? eR + g.rightPlatformExtra : eL - g.leftPlatformExtra;
        const double sign = shape.rightEntrance ? 1.0 : -1.0;
        const double inner = strip + sign * 0.4;
        const double outer = strip + sign * 2.0;
        double d = start + kQueueStart;
        // Railings stand between lanes, so there is one fewer than there are lanes. For 12 m, six
        // stand from about 3.43 to 8.57 m, and the seventh lane ends at 9.6, which is 2.4 m before
        // the end.
        for (int k = 1; k < count; ++k) {
            d += spacing;
            const LevelFrame f = levelAt(document, d);
            const Vector3 lift = f.up.scaled(static_cast<float>(kQueueRailingHeight));
            const Vector3 outerBottom = sectionPoint(f.m, outer, floor);
            const Vector3 innerBottom = sectionPoint(f.m, inner, floor);
            // The top edge has v = 0.6, so the upper 40 percent of the texture is not shown.
            piece.doubleQuad({outerBottom, innerBottom, Vector3::sum(innerBottom, lift), Vector3::sum(outerBottom, lift)},
                             {{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 0.6f}}}, f.back);
        }
        add(piece, station_pieces::kQueueRailings, "sim.stationwaitrailing.texture.path", kSeeThroughFlags);
    }

    const TrackDocument& document;
    double start, end, length;
    const StationShape& shape;
    double eL, eR, oL, oR;
    double floor, bed, wallTop, ridge, ridgeX, leftEave, rightEave;
    int pieceCount;
    double pieceLength;
    VX3DScene* scene = nullptr;
    std::map<std::string, VX3DMaterial*> materials;
};

} // namespace

StationShape readStationShape(const TrackDocument& document, int32_t flags, const CarGeometry& geometry) {
    StationShape shape;
    shape.geometry = geometry;
    shape.rightEntrance = (flags & StationSection::kEntranceRight) != 0;
    shape.simple = (flags & StationSection::kSimpleBuilding) != 0;
    // A simple building skips the property because it never has rafters; without a property set,
    // the shape's default stays.
    if (!shape.simple) {
        if (const Properties* properties = getGlobalProperties()) {
            properties->getBool("sim.stationrafters.enabled", shape.rafters);
        }
    }
    const TerrainMap* map = document.getTerrainMap();
    // Walls go down to the water level when the terrain has water, and to world height 0 otherwise
    // or when there is no terrain map.
    shape.baseHeight = map != nullptr && map->waterEnabled != 0 ? map->waterHeight : 0.0f;
    return shape;
}

// The building and the gates both take their frames from here, so a gate and a railing at the same
// distance line up. Changing the levelling moves both.
Matrix4 stationLevelFrame(const TrackDocument& document, double distance) {
    Matrix4 frame;
    document.spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr);
    buildFrameFromDirection(frame);
    return frame;
}

// Returns null for a segment that is too short or not finite. The test comes before the builder is
// constructed, since its constructor casts the length to int.
VX3DScene* buildStationPieces(const TrackDocument& document, double start, double end, const StationShape& shape) {
    if (!longEnoughForBuilding(start, end)) {
        return nullptr;
    }
    return StationBuilder(document, start, end, shape).build();
}

// The same pieces merged after building; use buildStationPieces where they have to stay separate.
VX3DScene* buildStationScene(const TrackDocument& document, double start, double end, const StationShape& shape) {
    VX3DScene* scene = buildStationPieces(document, start, end, shape);
    if (scene != nullptr) {
        scene->mergeAllMeshes();
    }
    return scene;
}

std::vector<StationGatePlacement> placeStationGates(const TrackDocument& document, double start, double end,
                                                   const CarGeometry& g, bool rightEntrance) {
    std::vector<StationGatePlacement> gates;
    if (!longEnoughForBuilding(start, end)) {
        return gates;
    }
    int count = 0;
    double spacing = 0.0;
    queueLanes(end - start, count, spacing);
    // Half a metre beyond the trough edge plus the extra, which is 0.1 m past the inner end of the
    // queue railings.
    const double xg = rightEntrance ? g.troughWidth / 2.0 + 0.5 + g.rightPlatformExtra - g.troughShift
                                    : -g.troughShift - g.troughWidth / 2.0 - 0.5 - g.leftPlatformExtra;
    const double k = rightEntrance ? -1.0 : 1.0;
    double d = start + kQueueStart;
    // Only lanes with a railing on both sides get gates, so the first and last are left out. Seven
    // lanes give five pairs, ten placements in all, and one or two lanes give none.
    for (int r = 1; r <= count - 2; ++r) {
        d += spacing;
        StationGatePlacement a;
        a.matrix = stationLevelFrame(document, d);
        // Gate a stands 0.1 m past railing r in the direction of travel, since local z points
        // backward.
        a.matrix.translate(static_cast<float>(xg), static_cast<float>(g.platformHeight), -0.1f);
        if (rightEntrance) {
            a.matrix.rotateY(static_cast<float>(-vx3d::kPi));
        }
        a.mirrored = rightEntrance;
        StationGatePlacement b;
        b.matrix = a.matrix;
        // Puts gate b 0.1 m before the next railing: -0.1 + 0.2 - spacing = 0.1 - spacing along
        // the level frame's z. The half turn for a right entrance has reversed the local z, so k
        // flips the sign to reach the same spot. One gate of each pair is mirrored.
        b.matrix.translate(0.0f, 0.0f, static_cast<float>((0.2 - spacing) * k));
        b.mirrored = !rightEntrance;
        gates.push_back(a);
        gates.push_back(b);
    }
    return gates;
}

bool placeOperatorConsole(const TrackDocument& document, double start, double end, const CarGeometry& g,
                          bool rightEntrance, Matrix4& out) {
    // The limit is 4 m, less than the building needs, so a 4.5 m segment has a console but no
    // building. On failure out is left untouched.
    if (!std::isfinite(start) || !std::isfinite(end) || !(end - start > 4.0)) {
        return false;
    }
    Matrix4 frame;
    // The spline's frame is used as it is, without the levelling that gates and walls get.
    document.spline().getFrameAtDistance(static_cast<float>(end - 2.0), &frame, nullptr);
    // The console stands on the platform opposite the entrance, 1 m beyond the trough edge plus
    // that side's extra. With a width of 2, a shift of 0.5 and no extra, a right entrance gives x
    // = -2.5.
    const double xc = rightEntrance ? -g.troughWidth / 2.0 - g.troughShift - 1.0 - g.leftPlatformExtra
                                    : g.troughWidth / 2.0 + g.rightPlatformExtra - g.troughShift + 1.0;
    frame.translate(static_cast<float>(xc), static_cast<float>(g.platformHeight), 0.0f);
    if (rightEntrance) {
        frame.rotateY(static_cast<float>(-vx3d::kPi));
    }
    out = frame;
    return true;
}

StationBounds computeStationBounds(const TrackDocument& document, double start, double end, double roofHeight) {
    const double length = end - start;
    Vector3 position;
    document.spline().getFrameAtDistance(static_cast<float>(start + length / 2.0), nullptr, &position);
    // An absolute height, and the centre lies at half of it, so the sphere is centred between
    // world height 0 and this top, not on the track.
    const double top = position.y + roofHeight + kRoofRise;
    StationBounds bounds;
    // The larger of top and length sets the radius. For a 20 m segment with the track at 2 and a
    // roof height of 4, top is 9 and the radius is 0.705 * 20 = 14.1. A top of 25 would give 35.5.
    const double radius = top > length ? 1.42 * top : 0.705 * length;
    // Written so that a NaN fails the comparison too, and like a zero or negative radius it
    // becomes the small positive minimum.
    bounds.radius = radius >= kMinRadius ? static_cast<float>(radius) : kMinRadius;
    bounds.center = Vector3(position.x, static_cast<float>(top / 2.0), position.z);
    return bounds;
}
