#pragma once
#include <array>
#include <vector>

#include "engine/math/Vector3.h"

class TriMeshCreationObject;

// Building blocks of the ties that are made in code as flat plates: an outline in the tie's
// cross-section plane (x across, y up) extruded over a depth along z. Outlines run
// counter-clockwise seen from +z, so the outward normal of an edge from a to b is
// (b.y - a.y, a.x - b.x).

struct PlatePoint {
    float x;
    float y;
};
using PlateTriangle = std::array<PlatePoint, 3>;

// The point mirrored across x = 0.
constexpr PlatePoint mirrored(PlatePoint p) { return {-p.x, p.y}; }

// The two flat faces of a plate from z = zBack to z = zFront (zBack < zFront): each triangle
// (given counter-clockwise in xy) once at zFront facing +z and once, reversed, at zBack facing
// -z.
void addPlateFaces(TriMeshCreationObject& builder, const std::vector<PlateTriangle>& triangles, float zBack,
                   float zFront);
// The same faces on one side only: +z at z when facingPlusZ, else -z.
void addPlateFace(TriMeshCreationObject& builder, const std::vector<PlateTriangle>& triangles, float z,
                  bool facingPlusZ);

// The edge faces of an open chain of outline points (in outline order) across z = zBack ..
// zFront, as one triangle strip of two triangles per edge. Smooth: an inner point's normal is
// the mean of its two edges' normals, an end point keeps its own edge's normal; flat (or a
// chain of two points): each edge's own normal, which a chain of two points has anyway.
void addEdgeStrip(TriMeshCreationObject& builder, const std::vector<PlatePoint>& chain, float zBack, float zFront);

// The outward normal of the outline edge from a to b, unit length.
vx3d::Vector3 edgeNormal(PlatePoint a, PlatePoint b);

// Twice the signed area of a triangle in xy: positive when it runs counter-clockwise.
float doubleArea(const PlateTriangle& t);

// The triangles of a simple counter-clockwise outline (ear clipping), counter-clockwise;
// n - 2 of them for n points.
std::vector<PlateTriangle> triangulateOutline(const std::vector<PlatePoint>& outline);
