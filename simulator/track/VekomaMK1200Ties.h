#pragma once

class TriMeshCreationObject;

// The Vekoma MK1200 cross-ties, built in code in the tie frame (x across, y up, z along the
// track) at the builder's current matrix: a U-shaped channel under the rails, a plate or keel
// hanging from its floor into the spine and a gusset in each lower corner. Every face is flat
// with its outward normal.
//
// Single spine, 92 / 58 / 27 / 15 triangles at levels 1 / 2 / 3 / 4 (below 1 is 1, above 4 is 4).
void buildVekomaMK1200Tie(TriMeshCreationObject& builder, int tieLevel);
// Double spine (a plate 0.8 wide at its bottom), 92 / 62 / 33 at levels 1 / 2 / 3; nothing at
// any other level.
void buildVekomaMK1200DoubleSpineTie(TriMeshCreationObject& builder, int tieLevel);
