/*
 * Checks the geometry and drawing of the three Schwarzkopf track pieces: standard with a spine
 * tube, 2-tube with a truss, and looping-box with a box spine. Pieces are built on a straight
 * track while a recording backend takes the GL calls, so the tests can read back display lists,
 * vertices and draw order. Tie shapes are compared as text rows against tables; other tests check
 * caps, step sizes, tie places, the choice of detail by distance, and the lights and lists of
 * tunnel pieces. The track runs along -z, so a distance d along it lies at z = -d.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/tests/support/TrackDrawRecording.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderSchwarzkopf2TubeSegment.h"
#include "simulator/track/RenderSchwarzkopfLoopingBoxSegment.h"
#include "simulator/track/RenderSchwarzkopfSegment.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
namespace pf = piece_flags;
using track_draw::Piece;
using track_draw::positionsAndNormals;

// The ties as the track's design draws them: primitive number, kind, position, normal.
const char* const kSchwarzkopfTieLevel1Rows[] = {
    "1 strip (0.45, 0.02, -0.015) (0.211046, 0, -0.977476)",
    "1 strip (0.45, -0.02, -0.015) (0.214234, 0.0387, -0.976016)",
    "1 strip (0.01, 0.019829, -0.11) (0.206173, 0.037243, -0.977806)",
    "1 strip (0.075, -0.3, -0.11) (0.155812, 0.031666, -0.987279)",
    "1 strip (-0.01, 0.02, -0.11) (-0.153819, 0.031244, -0.987605)",
    "1 strip (-0.075, -0.3, -0.11) (-0.165424, 0.029868, -0.98577)",
    "1 strip (-0.45, 0.02, -0.015) (-0.214247, 0.038683, -0.976013)",
    "1 strip (-0.45, -0.02, -0.015) (-0.245576, 0, -0.969377)",
    "2 strip (0.45, 0.02, -0.015) (-0.000195, 1, 0.000686)",
    "2 strip (0.01, 0.019829, -0.11) (0, 1, 0)",
    "2 strip (0.01, 0.019829, 0.11) (0.000455, 1, 0.000635)",
    "2 strip (-0.01, 0.02, -0.11) (0.000714, 1, 0)",
    "2 strip (-0.01, 0.02, 0.11) (0.000142, 1, 0.00066)",
    "2 strip (-0.45, 0.02, -0.015) (-0.000195, 1, 0.000686)",
    "2 strip (-0.45, 0.019829, 0.015) (-0.001624, 0.999982, 0.005716)",
    "3 strip (0.01, 0.019829, 0.11) (0.160462, 0.029014, 0.986615)",
    "3 strip (-0.01, 0.02, 0.11) (-0.202083, 0.041048, 0.978508)",
    "3 strip (-0.075, -0.3, 0.11) (-0.160489, 0.029005, 0.986611)",
    "3 strip (-0.45, 0.019829, 0.015) (-0.214235, 0.038718, 0.976014)",
    "3 strip (-0.45, -0.019829, 0.015) (-0.245576, 0, 0.969377)",
    "4 strip (-0.075, -0.3, 0.11) (-0.160489, 0.029005, 0.986611)",
    "4 strip (0.075, -0.3, 0.11) (0.161028, 0.032726, 0.986407)",
    "4 strip (0.01, 0.019829, 0.11) (0.160462, 0.029014, 0.986615)",
    "4 strip (0.45, -0.019829, 0.015) (0.214222, 0.038734, 0.976017)",
    "4 strip (0.45, 0.019829, 0.015) (0.211046, 0, 0.977476)",
    "5 triangle (0.45, 0.02, -0.015) (-0.000195, 1, 0.000686)",
    "5 triangle (0.01, 0.019829, 0.11) (0.000455, 1, 0.000635)",
    "5 triangle (0.45, 0.019829, 0.015) (0.001234, 0.999983, 0.005716)",
    "6 quad (0.075, -0.3, 0.11) (0.598524, -0.801105, 0)",
    "6 quad (0.075, -0.3, -0.11) (0.598407, -0.801192, 0.00055)",
    "6 quad (0.45, -0.02, -0.015) (0.597537, -0.801828, 0.004583)",
    "6 quad (0.45, -0.019829, 0.015) (0.598407, -0.801192, 0.00055)",
    "7 quad (-0.45, -0.02, -0.015) (-0.597537, -0.801828, 0.004583)",
    "7 quad (-0.075, -0.3, -0.11) (-0.598407, -0.801192, 0.00055)",
    "7 quad (-0.075, -0.3, 0.11) (-0.598524, -0.801105, 0)",
    "7 quad (-0.45, -0.019829, 0.015) (-0.598407, -0.801192, 0.00055)",
};
// Here the ends narrow to a ridge at z = 0, so both sides share the points at x = 0.5 and -0.5.
// The tie takes 20 vertices, against 36 in the table above.
const char* const kSchwarzkopfTieLevel2Rows[] = {
    "1 strip (0.5, 0.019914, 0) (0.21459, 0.050308, -0.975408)",
    "1 strip (0.075, -0.3, -0.11) (0.166731, 0.039088, -0.985227)",
    "1 strip (0, 0.019914, -0.11) (0, 0.044804, -0.998996)",
    "1 strip (-0.075, -0.3, -0.11) (-0.166731, 0.039088, -0.985227)",
    "1 strip (-0.5, 0.019914, 0) (-0.21459, 0.050308, -0.975408)",
    "2 strip (-0.5, 0.019914, 0) (-0.21459, 0.050308, 0.975408)",
    "2 strip (-0.075, -0.3, 0.11) (-0.166731, 0.039088, 0.985227)",
    "2 strip (0, 0.019914, 0.11) (0, 0.044804, 0.998996)",
    "2 strip (0.075, -0.3, 0.11) (0.166731, 0.039088, 0.985227)",
    "2 strip (0.5, 0.019914, 0) (0.21459, 0.050308, 0.975408)",
    "3 triangle (0.075, -0.3, -0.11) (0.6014, -0.798948, 0)",
    "3 triangle (0.5, 0.019914, 0) (0.6014, -0.798948, 0)",
    "3 triangle (0.075, -0.3, 0.11) (0.6014, -0.798948, 0)",
    "4 triangle (-0.075, -0.3, -0.11) (-0.6014, -0.798948, 0)",
    "4 triangle (-0.075, -0.3, 0.11) (-0.6014, -0.798948, 0)",
    "4 triangle (-0.5, 0.019914, 0) (-0.6014, -0.798948, 0)",
    "5 quad (-0.5, 0.019914, 0) (0, 1, 0)",
    "5 quad (0, 0.019914, 0.11) (0, 1, 0)",
    "5 quad (0.5, 0.019914, 0) (0, 1, 0)",
    "5 quad (0, 0.019914, -0.11) (0, 1, 0)",
};
// The three corners of each triangle share one normal, so every face is evenly lit. The draw test
// expects this level's list between "flat" and "smooth".
const char* const kSchwarzkopfTieLevel3Rows[] = {
    "1 triangle (0, -0.325, 0) (-0.205146, -0.297313, 0.932481)",
    "1 triangle (0, 0.02, 0.11) (-0.205146, -0.297313, 0.932481)",
    "1 triangle (-0.5, 0.02, 0) (-0.205146, -0.297313, 0.932481)",
    "2 triangle (0, -0.325, 0) (0.205146, -0.297313, 0.932481)",
    "2 triangle (0.5, 0.02, 0) (0.205146, -0.297313, 0.932481)",
    "2 triangle (0, 0.02, 0.11) (0.205146, -0.297313, 0.932481)",
    "3 triangle (0, -0.325, 0) (0.205146, -0.297313, -0.932481)",
    "3 triangle (0, 0.02, -0.11) (0.205146, -0.297313, -0.932481)",
    "3 triangle (0.5, 0.02, 0) (0.205146, -0.297313, -0.932481)",
    "4 triangle (-0.5, 0.02, 0) (-0.205146, -0.297313, -0.932481)",
    "4 triangle (0, 0.02, -0.11) (-0.205146, -0.297313, -0.932481)",
    "4 triangle (0, -0.325, 0) (-0.205146, -0.297313, -0.932481)",
    "5 quad (-0.5, 0.02, 0) (0, 1, 0)",
    "5 quad (0, 0.02, 0.11) (0, 1, 0)",
    "5 quad (0.5, 0.02, 0) (0, 1, 0)",
    "5 quad (0, 0.02, -0.11) (0, 1, 0)",
};
// A bar running diagonally from x = 0.42 to x = -0.42. Its side follows (-0.84, 0.69) in x and z,
// so the normal is (0.69, 0.84) divided by its length 1.087, or (0.6347, 0.7727). Two triangles
// and three quads make 18 vertices, a count the tie place test relies on.
const char* const kSchwarzkopf2TubeBraceRows[] = {
    "1 triangle (0.42, 0.03, -0.29) (0.634739, 0, 0.772726)",
    "1 triangle (-0.42, 0.03, 0.4) (0.634739, 0, 0.772726)",
    "1 triangle (-0.42, -0.03, 0.4) (0.634739, 0, 0.772726)",
    "2 triangle (-0.42, -0.03, 0.4) (0.634739, 0, 0.772726)",
    "2 triangle (0.42, -0.03, -0.29) (0.634739, 0, 0.772726)",
    "2 triangle (0.42, 0.03, -0.29) (0.634739, 0, 0.772726)",
    "3 quad (0.42, 0.03, -0.4) (-0.634739, 0, -0.772726)",
    "3 quad (0.42, -0.03, -0.4) (-0.634739, 0, -0.772726)",
    "3 quad (-0.42, -0.03, 0.29) (-0.634739, 0, -0.772726)",
    "3 quad (-0.42, 0.03, 0.29) (-0.634739, 0, -0.772726)",
    "4 quad (0.42, 0.03, -0.29) (0, 1, 0)",
    "4 quad (0.42, 0.03, -0.4) (0, 1, 0)",
    "4 quad (-0.42, 0.03, 0.29) (0, 1, 0)",
    "4 quad (-0.42, 0.03, 0.4) (0, 1, 0)",
    "5 quad (-0.42, -0.03, 0.4) (0, -1, 0)",
    "5 quad (-0.42, -0.03, 0.29) (0, -1, 0)",
    "5 quad (0.42, -0.03, -0.4) (0, -1, 0)",
    "5 quad (0.42, -0.03, -0.29) (0, -1, 0)",
};
// Eight primitives: the four strips hold the lower part of each side, and the four triangles close
// the corners the strips leave at the top. The crossbar that follows in the same tie is therefore
// numbered from 9.
const char* const kSchwarzkopfLoopingBoxBracketRows[] = {
    "1 strip (0.405, -0.04, 0.045) (0, 0.007883, 0.999969)",
    "1 strip (-0.38, -0.07, 0.045236) (0, 0.002956, 0.999996)",
    "1 strip (0.38, -0.07, 0.045236) (0, 0.002956, 0.999996)",
    "1 strip (-0.38, -0.12, 0.045236) (0, 0, 1)",
    "1 strip (0.38, -0.12, 0.045236) (0, 0, 1)",
    "1 strip (-0.345, -0.16, 0.045236) (0, 0, 1)",
    "1 strip (0.345, -0.16, 0.045236) (0, 0, 1)",
    "2 strip (-0.405, -0.04, -0.045) (0, 0.007883, -0.999969)",
    "2 strip (0.38, -0.07, -0.045236) (0, 0.002956, -0.999996)",
    "2 strip (-0.38, -0.07, -0.045236) (0, 0.002956, -0.999996)",
    "2 strip (0.38, -0.12, -0.045236) (0, 0, -1)",
    "2 strip (-0.38, -0.12, -0.045236) (0, 0, -1)",
    "2 strip (0.345, -0.16, -0.045236) (0, 0, -1)",
    "2 strip (-0.345, -0.16, -0.045236) (0, 0, -1)",
    "3 strip (-0.405, -0.04, 0.045) (-0.768221, -0.640185, 0)",
    "3 strip (-0.38, -0.07, -0.045236) (-0.95448, -0.298275, 0)",
    "3 strip (-0.38, -0.07, 0.045236) (-0.95448, -0.298275, 0)",
    "3 strip (-0.38, -0.12, -0.045236) (-0.932005, -0.362446, 0)",
    "3 strip (-0.38, -0.12, 0.045236) (-0.932005, -0.362446, 0)",
    "3 strip (-0.345, -0.16, -0.045236) (-0.752577, -0.658505, 0)",
    "3 strip (-0.345, -0.16, 0.045236) (-0.752577, -0.658505, 0)",
    "4 strip (0.405, -0.04, -0.045) (0.768221, -0.640185, 0)",
    "4 strip (0.38, -0.07, 0.045236) (0.95448, -0.298275, 0)",
    "4 strip (0.38, -0.07, -0.045236) (0.95448, -0.298275, 0)",
    "4 strip (0.38, -0.12, 0.045236) (0.932005, -0.362446, 0)",
    "4 strip (0.38, -0.12, -0.045236) (0.932005, -0.362446, 0)",
    "4 strip (0.345, -0.16, 0.045236) (0.752577, -0.658505, 0)",
    "4 strip (0.345, -0.16, -0.045236) (0.752577, -0.658505, 0)",
    "5 triangle (0.405, -0.04, 0.045) (0, 0.007883, 0.999969)",
    "5 triangle (-0.405, -0.04, 0.045) (0, 0.007883, 0.999969)",
    "5 triangle (-0.38, -0.07, 0.045236) (0, 0.002956, 0.999996)",
    "6 triangle (-0.405, -0.04, -0.045) (0, 0.007883, -0.999969)",
    "6 triangle (0.405, -0.04, -0.045) (0, 0.007883, -0.999969)",
    "6 triangle (0.38, -0.07, -0.045236) (0, 0.002956, -0.999996)",
    "7 triangle (-0.405, -0.04, 0.045) (-0.768221, -0.640185, 0)",
    "7 triangle (-0.405, -0.04, -0.045) (-0.768221, -0.640185, 0)",
    "7 triangle (-0.38, -0.07, -0.045236) (-0.95448, -0.298275, 0)",
    "8 triangle (0.405, -0.04, -0.045) (0.768221, -0.640185, 0)",
    "8 triangle (0.405, -0.04, 0.045) (0.768221, -0.640185, 0)",
    "8 triangle (0.38, -0.07, 0.045236) (0.95448, -0.298275, 0)",
};

// The crossbar of the 2-tube (half depth 0.06) and looping-box (0.055) ties, numbered from first.
std::vector<std::string> crossbarRows(const char* z, int first) {
    // The depth is passed as text because the rows are compared as text; a number would first have
    // to be printed just as the builder's values are.
    const std::string minusZ = std::string("-") + z;
    const std::string corners[4][4] = {
        {"(0.45, -0.04, +)", "(-0.45, -0.04, +)", "(-0.45, -0.04, -)", "(0.45, -0.04, -)"},
        {"(-0.45, 0.04, +)", "(-0.45, -0.04, +)", "(0.45, -0.04, +)", "(0.45, 0.04, +)"},
        {"(0.45, -0.04, -)", "(-0.45, -0.04, -)", "(-0.45, 0.04, -)", "(0.45, 0.04, -)"},
        {"(-0.45, 0.04, -)", "(-0.45, 0.04, +)", "(0.45, 0.04, +)", "(0.45, 0.04, -)"},
    };
    const char* normals[4] = {"(0, -1, 0)", "(0, 0, 1)", "(0, 0, -1)", "(0, 1, 0)"};
    std::vector<std::string> rows;
    for (int q = 0; q < 4; ++q) {
        // Each corner is taken by value because the sign standing for z is replaced in it, while
        // the table is const.
        for (std::string corner : corners[q]) {
            // The last sign in the text is the one for z, even when y is negative: in "(0.45,
            // -0.04, -)" it is the final character before the bracket. With a depth of 0.06 that
            // corner becomes "(0.45, -0.04, -0.06)".
            const size_t at = corner.find_last_of("+-");
            corner.replace(at, 1, corner[at] == '+' ? std::string(z) : minusZ);
            rows.push_back(std::to_string(first + q) + " quad " + corner + " " + normals[q]);
        }
    }
    return rows;
}

std::string number(float v) {
    char text[32];
    // Adding 0.0f turns a negative zero into a plain one, which would otherwise print as "-0" and
    // differ from the tables. %g keeps six significant digits, so differences smaller than that
    // don't show.
    std::snprintf(text, sizeof text, "%g", v + 0.0f);
    return text;
}

std::string vec(const Vector3& v) { return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")"; }

// The builder's primitives in the order their vertices were added, as rows like the tables'.
std::vector<std::string> builtRows(const TriMeshCreationObject& builder) {
    // The face list keeps strips, triangles and quads apart, which loses the order they were made
    // in. Each primitive is stored with its first vertex index in front, so that sorting can bring
    // that order back.
    std::vector<std::tuple<uint32_t, std::string, std::vector<uint32_t>>> primitives;
    const TriMeshFaceList& faces = builder.getFirstFaceList();
    forEachRun(faces.strips, [&](int count, const uint32_t* s) {
        primitives.emplace_back(s[0], "strip", std::vector<uint32_t>(s, s + count));
    });
    // Adding 2 on the left instead of subtracting it from the size keeps an empty list from
    // wrapping round to a huge unsigned number. A group of fewer than three indices at the end is
    // left out.
    for (size_t t = 0; t + 2 < faces.triangles.size(); t += 3) {
        primitives.emplace_back(faces.triangles[t], "triangle",
                                std::vector<uint32_t>(faces.triangles.begin() + t, faces.triangles.begin() + t + 3));
    }
    for (size_t q = 0; q + 3 < faces.quads.size(); q += 4) {
        primitives.emplace_back(faces.quads[q], "quad",
                                std::vector<uint32_t>(faces.quads.begin() + q, faces.quads.begin() + q + 4));
    }
    // Tuples sort by their first member, the first vertex index. This gives the making order as
    // long as primitives don't share vertices; a shared first index would fall back to the kind's
    // name.
    std::sort(primitives.begin(), primitives.end());
    std::vector<std::string> rows;
    int n = 0;
    for (const auto& [first, kind, indices] : primitives) {
        // Numbers start at 1, as in the tables, and go up by primitive, so all rows of one strip,
        // triangle or quad carry the same number.
        ++n;
        for (uint32_t i : indices) {
            const VX3DMesh::Vertex& v = builder.vertices[i];
            rows.push_back(std::to_string(n) + " " + kind + " " + vec(v.position) + " " + vec(v.normal));
        }
    }
    return rows;
}

// The array's length is deduced from the table, so rows can be added or removed without a count to
// keep in step.
template <size_t N>
std::vector<std::string> rows(const char* const (&table)[N]) {
    return std::vector<std::string>(table, table + N);
}

// Height of the straight test track. The expected heights of the box spine are given relative to
// it.
constexpr float kTrackHeight = 1.0f;

TEST(SchwarzkopfTies, TheBuilderGetsTheDesignsTiesVertexByVertex) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    // Declared before the pieces, because their constructors already make display lists through
    // GL.
    gl::RecordingBackend recording;
    Piece<RenderSchwarzkopfSegment> standard(document, 0.0, 12.0);
    const std::vector<std::string> levels[3] = {rows(kSchwarzkopfTieLevel1Rows), rows(kSchwarzkopfTieLevel2Rows),
                                                rows(kSchwarzkopfTieLevel3Rows)};
    for (int level = 1; level <= 3; ++level) {
        // A new builder for each level, since the rows number primitives from the start of the
        // builder's vertices.
        TriMeshCreationObject builder(positionsAndNormals());
        standard->buildTie(builder, level, 0, 1, 0.0, 12.0, 0);
        EXPECT_EQ(builtRows(builder), levels[level - 1]) << "level " << level;
    }
    // Levels just outside 1 to 3 must add nothing at all, rather than fall back to the nearest
    // shape.
    for (int level : {0, 4}) {
        TriMeshCreationObject builder(positionsAndNormals());
        standard->buildTie(builder, level, 0, 1, 0.0, 12.0, 0);
        EXPECT_TRUE(builder.vertices.empty()) << "level " << level;
    }

    Piece<RenderSchwarzkopf2TubeSegment> twoTube(document, 0.0, 12.0);
    TriMeshCreationObject crossbar(positionsAndNormals());
    // On the 2-tube track crossbars and braces take turns: of five places, the even index 4 gives
    // a crossbar and the odd index 3 a brace.
    twoTube->buildTie(crossbar, 1, 4, 5, 0.0, 12.0, 0);
    EXPECT_EQ(builtRows(crossbar), crossbarRows("0.06", 1));
    TriMeshCreationObject brace(positionsAndNormals());
    twoTube->buildTie(brace, 1, 3, 5, 0.0, 12.0, 0);
    EXPECT_EQ(builtRows(brace), rows(kSchwarzkopf2TubeBraceRows));

    Piece<RenderSchwarzkopfLoopingBoxSegment> box(document, 0.0, 12.0);
    TriMeshCreationObject bracket(positionsAndNormals());
    // One tie of this class is the bracket and then its crossbar in the same builder, so the
    // expected rows are the bracket's table, numbers 1 to 8, followed by the crossbar's four
    // quads, 9 to 12.
    box->buildTie(bracket, 3, 1, 2, 5.0, 12.0, 0);
    std::vector<std::string> expected = rows(kSchwarzkopfLoopingBoxBracketRows);
    const std::vector<std::string> bar = crossbarRows("0.055", 9);
    expected.insert(expected.end(), bar.begin(), bar.end());
    EXPECT_EQ(builtRows(bracket), expected);
}

// The quads a display list draws.
std::map<uint32_t, int> listQuads(const gl::RecordingBackend& recording) {
    // The calls are walked in recorded order, so whatever follows a glNewList is counted for that
    // list. Vertices are counted first and turned into quads at the end.
    std::map<uint32_t, int> quads;
    uint32_t list = 0;
    bool inQuads = false;
    for (const gl::RecordedCall& call : recording.calls()) {
        const std::string name = call.name;
        if (name == "glNewList") {
            list = static_cast<uint32_t>(call.integer(0));
            // The entry is made even if the list turns out to have no quads. A spine without end
            // faces then reads as 0, where a missing entry would make at() throw.
            quads[list] = 0;
        } else if (name == "glBegin") {
            // The box's sides are drawn as strips, so counting only vertices inside GL_QUADS
            // leaves just the end faces.
            inQuads = call.integer(0) == GL_QUADS;
        } else if (name == "glEnd") {
            inQuads = false;
        } else if (name == "glVertex3fv" && inQuads) {
            ++quads[list];
        }
    }
    for (auto& [name, vertices] : quads) {
        vertices /= 4;
    }
    return quads;
}

// One set of neighbours, given as piece flags, and whether the spine should be closed at its start
// and at its end.
struct EndCase {
    const char* label;
    uint32_t flags;
    bool start;
    bool end;
};

TEST(SchwarzkopfSegment, SpineCapsAndBoxFacesOnlyNextToAnotherVariantOrAnOpenEnd) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    // The flags carry the variant of the neighbour on each side in its own bit field: 1 for
    // 2-tube, 2 for looping-box, and 0 when the neighbour is standard or there is none.
    const uint32_t twoTubeBefore = 1u << pf::kStartVariantShift;
    const uint32_t boxBefore = 2u << pf::kStartVariantShift;
    const uint32_t twoTubeAfter = 1u << pf::kEndVariantShift;
    const uint32_t boxAfter = 2u << pf::kEndVariantShift;
    const EndCase spineCases[] = {
        {"between standard pieces: open", 0, false, false},
        {"after a 2-tube piece", twoTubeBefore, true, false},
        {"before a looping-box piece", boxAfter, false, true},
        {"at the open ends of the track", pf::kTrackStart | pf::kTrackEnd, true, true},
    };
    for (const EndCase& c : spineCases) {
        gl::RecordingBackend recording;
        Piece<RenderSchwarzkopfSegment> piece(document, 2.0, 14.0, c.flags);
        for (const RenderTube& spine : piece->spineTubes) {
            EXPECT_EQ(spine.startCap, c.start) << c.label;
            EXPECT_EQ(spine.endCap, c.end) << c.label;
        }
        // In these cases the two track end flags are set together, so testing one is enough. The
        // rails run on through a change of variant, so only the open end of the track caps them,
        // while the spine is also capped next to another variant.
        const bool trackEnds = (c.flags & pf::kTrackStart) != 0;
        EXPECT_EQ(piece->rails[0].startCap, trackEnds) << c.label << ": rails follow only the track's ends";
    }
    const EndCase boxCases[] = {
        {"between looping-box pieces: no faces", boxBefore | boxAfter, false, false},
        {"after a standard piece", boxAfter, true, false},
        {"before a 2-tube piece", boxBefore | twoTubeAfter, false, true},
        {"alone", 0, true, true},
    };
    // A looping-box piece leaves a face out only where its neighbour is a looping-box too. Flags
    // of 0 therefore close both ends, although the same flags leave a standard piece open at both.
    for (const EndCase& c : boxCases) {
        gl::RecordingBackend recording;
        Piece<RenderSchwarzkopfLoopingBoxSegment> piece(document, 2.0, 14.0, c.flags);
        const std::map<uint32_t, int> quads = listQuads(recording);
        const int faces = (c.start ? 1 : 0) + (c.end ? 1 : 0);
        // The near, middle and far spines differ in the number of profiles but must close the same
        // ends, or a hole would show when the detail changes with distance.
        for (uint32_t list : {piece->nearSpineList, piece->middleSpineList, piece->farSpineList}) {
            EXPECT_EQ(quads.at(list), faces) << c.label;
        }
        TriMeshCreationObject builder(positionsAndNormals());
        // The spine is built once more into a plain builder, with the ends passed directly,
        // because the position and normal of a face are easier to read there than from the
        // recorded list.
        piece->buildBoxSpine(builder, c.start, c.end, 2.0, 14.0, 1.2);
        const std::vector<uint32_t>& q = builder.getFirstFaceList().quads;
        // Four indices for each face. With start and end both closed, the start face comes first,
        // so q[0] belongs to the start and the last index to the end.
        ASSERT_EQ(q.size(), 4u * faces) << c.label;
        if (c.start) {
            // The start at 2.0 lies at z = -2 and its face looks back along the track, towards +z.
            // The end face at z = -14 looks the other way.
            EXPECT_NEAR(builder.vertices[q[0]].position.z, -2.0f, 1e-4f) << c.label;
            EXPECT_NEAR(builder.vertices[q[0]].normal.z, 1.0f, 1e-4f) << c.label;
        }
        if (c.end) {
            EXPECT_NEAR(builder.vertices[q[q.size() - 1]].position.z, -14.0f, 1e-4f) << c.label;
            EXPECT_NEAR(builder.vertices[q[q.size() - 1]].normal.z, -1.0f, 1e-4f) << c.label;
        }
    }
}

TEST(SchwarzkopfSegment, BoxSpineStepsFollowTheRingStepWithinItsBounds) {
    // The step is the ring step held between 0.3 and 1.3: 2.0 comes down to 1.3, 0.2 goes up to
    // 0.3, and 0.8 passes unchanged.
    EXPECT_NEAR(RenderSchwarzkopfLoopingBoxSegment::nearSpineStep(2.0), 1.3, 1e-6);
    EXPECT_NEAR(RenderSchwarzkopfLoopingBoxSegment::nearSpineStep(0.2), 0.3, 1e-6);
    EXPECT_EQ(RenderSchwarzkopfLoopingBoxSegment::nearSpineStep(0.8), 0.8);
    // A 13 m piece with the ring step 2.0: near profiles 1.3 apart (11), middle 3.64 (4), far
    // 5.85 (3); each profile gives two vertices to each of four strips, and two end faces.
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    gl::RecordingBackend recording;
    // The number of steps is rounded down and then stretched to fit: 13 / 1.3 = 10 steps make 11
    // profiles, 13 / 3.64 = 3.57 gives 3 steps and 4 profiles, and 13 / 5.85 = 2.22 gives 2 steps
    // and 3 profiles.
    Piece<RenderSchwarzkopfLoopingBoxSegment> piece(document, 1.0, 14.0, 0, 2.0);
    const auto lists = track_draw::listVertices(recording);
    // 8 x 11 + 8 = 96 vertices: two for each of four strips at every profile, and four for each of
    // the two end faces. The piece has both faces because its flags are 0.
    EXPECT_EQ(lists.at(piece->nearSpineList).size(), 8u * 11u + 8u);
    EXPECT_EQ(lists.at(piece->middleSpineList).size(), 8u * 4u + 8u);
    EXPECT_EQ(lists.at(piece->farSpineList).size(), 8u * 3u + 8u);
    // The box hangs under the rails: side 0.7 about -0.42.
    for (const Vector3& p : lists.at(piece->nearSpineList)) {
        // Half of the side 0.7 is 0.35, so the top lies at -0.42 + 0.35 = -0.07 and the bottom at
        // -0.42 - 0.35 = -0.77 from the track's height.
        EXPECT_NEAR(std::fabs(p.x), 0.35f, 1e-4f);
        EXPECT_TRUE(std::fabs(p.y - (kTrackHeight - 0.07f)) < 1e-4f || std::fabs(p.y - (kTrackHeight - 0.77f)) < 1e-4f);
    }
    // Rails: set 1 at 1.2 (the argument is larger), the standard spine tube at 1.3.
    Piece<RenderSchwarzkopfSegment> standard(document, 1.0, 13.0, 0, 2.0);
    // The 12 m piece has 12 / 1.2 = 10 steps between rail rings, so 11 rings.
    EXPECT_EQ(standard->rails[0].ringCount, 11);
    EXPECT_EQ(standard->spineTubes[0].ringCount, 10);  // 12 m in 9 steps of 1.333
}

TEST(SchwarzkopfSegment, TiePlacesOfEachClass) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    gl::RecordingBackend recording;
    // A 2-tube stretch 2.0 long between its margins: crossbars at 0, 1.0, 2.0, braces at 0.5, 1.5.
    Piece<RenderSchwarzkopf2TubeSegment> twoTube(document, 3.0, 5.45);
    const auto lists = track_draw::listVertices(recording);
    const std::vector<Vector3>& truss = lists.at(twoTube->tieList);
    // The piece is 2.45 long and the truss 2.0, which leaves 0.225 at each end: the first crossbar
    // is at 3.0 + 0.225 and the last at 5.45 - 0.225. The braces sit halfway between crossbars.
    const double bars[] = {3.225, 4.225, 5.225};
    const double braces[] = {3.725, 4.725};
    int barVertices = 0;
    int braceVertices = 0;
    for (const Vector3& p : truss) {
        const double d = -p.z;
        // The list holds crossbars and braces mixed together. Their half widths, 0.45 and 0.42,
        // tell them apart, as the difference is far larger than the tolerance.
        if (std::fabs(std::fabs(p.x) - 0.45f) < 1e-4f) {
            ++barVertices;
            // A crossbar's vertices lie 0.06 before or after its middle, so the one at 3.225 may
            // only have vertices at 3.165 and 3.285.
            EXPECT_TRUE(std::any_of(std::begin(bars), std::end(bars),
                                    [&](double t) { return std::fabs(std::fabs(d - t) - 0.06) < 1e-4; }))
                << d;
        } else {
            ++braceVertices;
            EXPECT_NEAR(std::fabs(p.x), 0.42f, 1e-4f);
            // A brace's slanted ends lie 0.29 and 0.4 from its middle. The one at 3.725 thus
            // reaches from 3.325 to 4.125, almost from one crossbar's middle to the next.
            EXPECT_TRUE(std::any_of(std::begin(braces), std::end(braces), [&](double t) {
                return std::fabs(std::fabs(d - t) - 0.29) < 1e-4 || std::fabs(std::fabs(d - t) - 0.4) < 1e-4;
            })) << d;
        }
    }
    // A crossbar has four quads, 16 vertices, and a brace two triangles and three quads, 18. The
    // counts catch a tie that is missing or doubled, which the place checks alone would let
    // through.
    EXPECT_EQ(barVertices, 3 * 16);
    EXPECT_EQ(braceVertices, 2 * 18);

    // A standard piece (tie spacing 1.3): its first tie 0.65 after its start, its last 0.65
    // before its end.
    recording.clear();
    // The places expected below are half of this spacing from the piece's ends, so another spacing
    // in the style would make them meaningless; the test stops here instead.
    ASSERT_FLOAT_EQ(document.getStyle()->getTrackType()->getTieSpacing(), 1.3f);
    // A length of 10.4 is exactly 8 spacings, which leaves half a spacing free at each end. The
    // next piece continues the rhythm, as two halves of 0.65 meet at the joint.
    Piece<RenderSchwarzkopfSegment> standard(document, 2.0, 12.4);
    const auto standardLists = track_draw::listVertices(recording);
    for (uint32_t list : standard->tieLists) {
        float first = 1e9f;
        float last = -1e9f;
        for (const Vector3& p : standardLists.at(list)) {
            first = std::min(first, -p.z);
            last = std::max(last, -p.z);
        }
        // The tie's outermost vertices are 0.11 from its middle, at all three levels. The nearest
        // is therefore at 2.65 - 0.11 = 2.54 and the farthest at 11.75 + 0.11 = 11.86.
        EXPECT_NEAR(first, 2.0f + 0.65f - 0.11f, 1e-4f);
        EXPECT_NEAR(last, 12.4f - 0.65f + 0.11f, 1e-4f);
    }
}

// The field e is a squared distance: checkDraws places the piece at its square root. The events
// are what the piece must draw from there, in order.
struct DrawCase {
    float e;
    std::vector<std::string> events;
};

// Builds one piece of the given class and draws it once for each case, with a new recording each
// time. The rails and the three materials are named here, as all classes have them; the callback
// adds the names of the class's own lists and tubes.
template <class Segment>
void checkDraws(TrackDocument& document, const std::vector<DrawCase>& cases,
                const std::function<void(const Segment&, track_draw::DrawNames&)>& name) {
    RideLightsFixture lights;
    // Takes the calls made while the piece is built, so they don't appear among the events of a
    // draw.
    gl::RecordingBackend building;
    Piece<Segment> piece(document, 2.0, 14.0);
    track_draw::DrawNames names;
    names.materials = {{"main", &piece->mainMaterial}, {"rail", &piece->railMaterial}, {"tie", &piece->tieMaterial}};
    for (int k = 0; k < 8; ++k) {
        // The rails are stored in pairs, one pair for each level of detail: 0 and 1 become "+1"
        // and "-1", 2 and 3 become "+2" and "-2", up to "-4" for 7.
        names.tubes.push_back({(k % 2 == 0 ? "+" : "-") + std::to_string(k / 2 + 1), &piece->rails[k]});
    }
    name(*piece.segment, names);
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    for (const DrawCase& c : cases) {
        gl::RecordingBackend recording;
        // The squared length of this position gives e back. The bounds 324, 1444, 3364 and 25600
        // are squares of 18, 38, 58 and 160, so their roots are exact and these cases fall
        // precisely on the bound.
        piece->viewPosition = Vector3(0.0f, 0.0f, -std::sqrt(c.e));
        piece->draw(&camera);
        EXPECT_EQ(track_draw::drawEvents(recording, names), c.events) << "e = " << c.e;
        // Upper limits on state changes and list calls for one piece, apart from which events are
        // expected.
        EXPECT_LE(recording.count("glMateriali"), 4u);
        EXPECT_LE(recording.count("glCallList"), 3u);
        // A piece outside a tunnel must leave the sun as the active light for whatever is drawn
        // next.
        EXPECT_STREQ(RideLightsFixture::activeLight(), "sun");
    }
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<std::string> railsOf(const char* set) {
    return {"material rail", std::string("tube +") + set, std::string("tube -") + set};
}

TEST(SchwarzkopfSegment, DrawByDistanceOfEachClass) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    // The farthest tie level is drawn with flat shading, and smooth shading must be put back
    // before the spine and rails, which are round.
    const std::vector<std::string> flatTies3 = {"material tie", "flat", "list ties 3", "smooth"};
    const auto spine = [](const char* set) {
        return std::vector<std::string>{"material main", std::string("tube spine ") + set};
    };
    // A bound belongs to the farther level: at 17.999 set 1 is drawn, at exactly 18 set 2. The
    // same happens at 38 and 58, and 3363 against 3364 shows both sides of the latter. Ties stop
    // at three levels, so level 3 goes on beyond 58 and disappears at 160.
    checkDraws<RenderSchwarzkopfSegment>(
        document,
        {
            {17.999f * 17.999f, join({{"material tie", "list ties 1"}, spine("1"), railsOf("1")})},
            {324.0f, join({{"material tie", "list ties 2"}, spine("2"), railsOf("2")})},
            {1444.0f, join({flatTies3, spine("3"), railsOf("3")})},
            {3363.0f, join({flatTies3, spine("3"), railsOf("3")})},
            {3364.0f, join({flatTies3, spine("4"), railsOf("4")})},
            {25599.0f, join({flatTies3, spine("4"), railsOf("4")})},
            {25600.0f, join({spine("4"), railsOf("4")})},
        },
        [](const RenderSchwarzkopfSegment& piece, track_draw::DrawNames& names) {
            names.lists = {{piece.tieLists[0], "ties 1"}, {piece.tieLists[1], "ties 2"}, {piece.tieLists[2], "ties 3"}};
            for (int k = 0; k < 4; ++k) {
                names.tubes.push_back({"spine " + std::to_string(k + 1), &piece.spineTubes[k]});
            }
        });
    // This class has a single tie list for all distances and no spine, so beyond 160, where the
    // ties are dropped, only the rails remain.
    const std::vector<std::string> flatTies = {"material tie", "flat", "list ties", "smooth"};
    checkDraws<RenderSchwarzkopf2TubeSegment>(
        document,
        {
            {17.999f * 17.999f, join({flatTies, railsOf("1")})},
            {324.0f, join({flatTies, railsOf("2")})},
            {1444.0f, join({flatTies, railsOf("3")})},
            {3364.0f, join({flatTies, railsOf("4")})},
            {25600.0f, railsOf("4")},
        },
        [](const RenderSchwarzkopf2TubeSegment& piece, track_draw::DrawNames& names) {
            names.lists = {{piece.tieList, "ties"}};
        });
    // The box spine has three lists for four sets of rails: near goes with set 1, middle with sets
    // 2 and 3, and far with set 4, which is also drawn beyond 160.
    const std::vector<std::string> ties = {"material tie", "list ties"};
    const auto box = [](const char* list) { return std::vector<std::string>{"material main", std::string("list ") + list}; };
    checkDraws<RenderSchwarzkopfLoopingBoxSegment>(
        document,
        {
            {17.999f * 17.999f, join({ties, box("near"), railsOf("1")})},
            {324.0f, join({ties, box("middle"), railsOf("2")})},
            {1444.0f, join({ties, box("middle"), railsOf("3")})},
            {3364.0f, join({ties, box("far"), railsOf("4")})},
            {25600.0f, join({box("far"), railsOf("4")})},
        },
        [](const RenderSchwarzkopfLoopingBoxSegment& piece, track_draw::DrawNames& names) {
            names.lists = {{piece.tieList, "ties"},
                           {piece.nearSpineList, "near"},
                           {piece.middleSpineList, "middle"},
                           {piece.farSpineList, "far"}};
        });
}

TEST(SchwarzkopfSegment, ATunnelPieceSwitchesLightsAndEveryListIsDeleted) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    RideLightsFixture lights;
    tunnelLight->diffuse[0] = 0.08f;
    sunLight->diffuse[0] = 1.0f;
    gl::RecordingBackend recording;
    // Made with new rather than through Piece, so each must be released by hand. That lets the
    // test check the lists after the pieces are gone, while the recording is still there.
    std::vector<RenderSegment*> pieces = {
        new RenderSchwarzkopfSegment(&document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00, 0xFF0000, pf::kTunnel, nullptr),
        new RenderSchwarzkopf2TubeSegment(&document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00, 0xFF0000, pf::kTunnel, nullptr),
        new RenderSchwarzkopfLoopingBoxSegment(&document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00, 0xFF0000, pf::kTunnel,
                                               nullptr),
    };
    // A copy, taken before the loop clears the recording, so the list names are still known at the
    // end.
    const auto made = recording.callsNamed("glNewList");
    // Three tie levels for the standard piece, one truss for the 2-tube, and one tie list plus
    // three spines for the looping-box.
    EXPECT_EQ(made.size(), 3u + 1u + 4u);
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    for (RenderSegment* piece : pieces) {
        recording.clear();
        piece->draw(&camera);
        const std::vector<std::string> events = track_draw::drawEvents(recording, {});
        // Tunnel light, at least one thing drawn, and the sun again. Stopping here on a shorter
        // list also keeps front() and back() from being called on an empty one.
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events.front(), "light tunnel");
        // The sun must be back at the end of each piece's draw, since the next piece may lie
        // outside the tunnel.
        EXPECT_EQ(events.back(), "light sun");
        piece->release();
    }
    for (const gl::RecordedCall& list : made) {
        // Asks the recording whether each list name from the constructors is still in use. One
        // left over means a destructor skipped it.
        EXPECT_FALSE(recording.isLive(gl::RecordingBackend::NameKind::List, static_cast<GLuint>(list.integer(0))));
    }
}

} // namespace
