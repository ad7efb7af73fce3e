#pragma once

class TriMeshCreationObject;

// The cross-ties of the Intamin tracks, made in code in the tie frame (x across, y up, z
// along the track; rails at x = +-0.4572, y = 0). Even tie indices give a cross frame, odd ones
// diagonal bracing to the next frame: form A at index mod 4 = 1, its mirror form B at 3.
// Tie levels below 3 give full detail, 3 medium and above 3 low (three- and four-tube ties).
//
// Choices this code makes where the drawing leaves them open: the long faces of the plan
// diagonals and struts carry per-corner normals, each the mean of the two faces that meet at
// that long edge; a face drawn as a single triangle keeps its first three corners, in the
// order the face's outline runs counter-clockwise seen from outside.
void buildIntaminHyper3TubeTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex);
void buildIntaminHyper4TubeTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex);
// One version at every level; every brace runs the same way.
void buildIntaminHyper2TubeTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex);
