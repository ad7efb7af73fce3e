#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/SphereTree.h"
#include "engine/math/Vector3.h"

class SNode;
class STube;

// One beam of a wooden structure: a box between the tube's two nodes whose faces were lit once
// when it was built, drawn as at most three textured quads (the end face near the eye, one of
// the faces across its y axis and one across its x axis) into the quad batch the support
// container keeps open. Where two beams of one kind meet their ends are mitred; a large post
// (kind 7) capped by two flat beams (kind 8) is cut along them.
class RenderWoodenSupportBeam : public vx3d::SphereTree {
public:
    // Faces in the order of the colours: +y, -x, -y, +x, start, end.
    enum Face { kTop, kLeft, kBottom, kRight, kStart, kEnd };
    // The batch is closed and opened again after this many beams.
    static constexpr int kBatchLength = 166;

    // thickness along the beam frame's y axis, width along its x axis; roll about the beam
    // (radians); noEnds: never draw end faces; visibilityClass 0-3 (0 never culled by distance).
    RenderWoodenSupportBeam(const STube& tube, float thickness, float width, float roll, bool noEnds,
                            int visibilityClass);

    // Emits the beam's quads into the open quad batch (colour, texture coordinates, vertices).
    void draw(const vx3d::ViewFrustum& camera) override;

    // The face's four corners in the order they are drawn.
    void getFaceCorners(Face face, vx3d::Vector3 (&out)[4]) const;
    // Which faces draw for an eye at that position with that detail factor (nothing drawn
    // when the distance culls the beam): the end face (kStart, kEnd or -1), then the y face and
    // the x face. Answers false when culled.
    bool chooseFaces(const vx3d::Vector3& eye, float detailFactor, int (&faces)[3]) const;

    static void resetBatchCounter() { batchCounter = 0; }

    float axisTests[3][4];  // local x, y, z axes in world coordinates and axis . centre
    vx3d::Vector3 corners[8];
    uint8_t faceColours[6][4];
    float lengthRepeat = 0.0f;
    float widthRepeat = 0.0f;
    float thicknessRepeat = 0.0f;
    bool endFaces = true;
    uint8_t visibilityClass = 0;

private:
    static int batchCounter;
};

// The beam of the same kind at node that continues tube best: the smallest angle between the
// two directions away from the node, at most 108 degrees; null when there is none. angle
// receives the winner's angle.
const STube* findBestNeighbour(const STube& tube, const SNode* node, double* angle);

// Shears frame so that its cross-section plane turns toward direction (world axes) by the
// fraction f of the angle between the frame's -z axis and it.
void tiltFrameToward(vx3d::Matrix4& frame, const vx3d::Vector3& direction, float f);
