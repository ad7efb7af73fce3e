#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"

class TriMeshCreationObject;

// Straight members of the ties made in code: two end sections of k corners each (corner i of
// one end joins corner i of the other) and the long faces between them. Faces are wound to
// face away from the member's middle, so a member may be given in either corner order.
enum class FaceStyle { Quads, Triangles, Smooth };

struct Member {
    std::vector<vx3d::Vector3> a;
    std::vector<vx3d::Vector3> b;

    vx3d::Vector3 centre() const;
    // Long face i (between corners i and i + 1), counter-clockwise seen from outside.
    std::vector<vx3d::Vector3> face(size_t i) const;
    vx3d::Vector3 faceNormal(size_t i) const;
};

// A flat face under its own normal: a quad, or its first three corners as one triangle.
void addQuadFace(TriMeshCreationObject& builder, const std::vector<vx3d::Vector3>& q, FaceStyle style);
// The member's long faces of the list. Smooth: each corner takes the mean of its face's normal
// and that of the neighbour face across the long edge it lies on.
void addLongFaces(TriMeshCreationObject& builder, const Member& m, const std::vector<size_t>& faces, FaceStyle style);
void addAllLongFaces(TriMeshCreationObject& builder, const Member& m, FaceStyle style);
// An end section as one flat face (k = 3 or 4), facing away from the member's middle; with
// Triangles only its first three corners.
void addEndFace(TriMeshCreationObject& builder, const Member& m, bool atB, FaceStyle style);
