#pragma once
#include <span>

class TriMeshCreationObject;

// The Schwarzkopf ties modelled vertex by vertex, in the tie frame (x across the track, y up,
// z along it, metres). Each primitive's corners come with their normals, in the order they are
// added to the mesh builder.
struct TieCorner {
    float position[3];
    float normal[3];
};

struct TiePrimitive {
    enum Kind { kStrip, kTriangle, kQuad };
    Kind kind;
    int count;
    TieCorner corners[8];
};

using TieTable = std::span<const TiePrimitive>;

extern const TieTable kSchwarzkopfTieLevel1;
extern const TieTable kSchwarzkopfTieLevel2;
extern const TieTable kSchwarzkopfTieLevel3;
extern const TieTable kSchwarzkopf2TubeBrace;
extern const TieTable kSchwarzkopfLoopingBoxBracket;

// Adds the table's primitives at the builder's current transform: every corner with its normal,
// each primitive closed as a triangle strip, triangle or quad.
void addTieTable(TriMeshCreationObject& builder, TieTable table);

// A crossbar 0.9 m long, 0.08 m high and twice halfDepth deep along the track without its two
// end faces: the bottom, front (+z), back (-z) and top quads, each with its outward normal and
// its corners counter-clockwise seen from outside.
void addSchwarzkopfCrossbar(TriMeshCreationObject& builder, float halfDepth);
