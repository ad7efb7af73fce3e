#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class TrackDocument;
class TriMeshCreationObject;

// The square box spine of the B&M tracks (also the Schwarzkopf looping box's) and the choice of
// the B&M tie models. A spine is a run of four-corner profiles across the track, joined side by
// side; lengths are metres in the track frame (x across, y up).

// Spine kinds of buildBAndMSpine.
constexpr int kSpineTriangles = 0;  // separate triangles with flat normals (the near list)
constexpr int kSpineStrips = 1;     // one strip per side with shared vertices

constexpr double kBAndMRampLength = 1.2;
// The shortest spine that fits a ramp at both ends (1.2 x 2.1).
constexpr double kBAndMShortestDoubleRamp = 2.52;

// Appends the four corners of a square profile of the side, centred across the track at height
// centre, at the distance: (s/2, c - s/2), (s/2, c + s/2), (-s/2, c + s/2), (-s/2, c - s/2) in
// the frame there, as world points. Nothing where the document has no frame.
void addBAndMSpineProfile(std::vector<vx3d::Vector3>& points, const TrackDocument& document, double distance,
                          float side, float centre);

// Each side of consecutive profiles as two triangles (P[i+1], P[i], Q[i+1]) and
// (Q[i+1], P[i], Q[i]), each with its own flat normal. Nothing for fewer than two profiles.
void joinBAndMSpineTriangles(TriMeshCreationObject& builder, const std::vector<vx3d::Vector3>& points);

// Each side as one triangle strip P_k[i+1], P_k[i] over the profiles, normals from the
// triangles ending at each vertex; optionally a quad over the first profile (facing back along
// the track) and one over the last (facing forward). Nothing for fewer than two profiles.
void joinBAndMSpineStrips(TriMeshCreationObject& builder, const std::vector<vx3d::Vector3>& points, bool startFace,
                          bool endFace);

// Sweeps the 0.52 m box spine over [a, b] with profiles about step apart at height centre,
// lowered by lowering between the ramps: a ramp at an end climbs from the lowered height to
// centre over the 1.2 m at that end. A spine shorter than 2.52 m asked for both ramps keeps
// the normal height throughout; one of 1.2 m or less with one ramp is one slope. Nothing for
// a spine of 0.001 m or less.
void buildBAndMSpine(TriMeshCreationObject& builder, const TrackDocument& document, int kind, double a, double b,
                     double step, float centre, float lowering, bool rampAtStart, bool rampAtEnd);

// The B&M tie model for a tie level (1 best, 2 good, others normal) and place: a start tie
// wins over an end tie, an end tie over one between; lowered ties have their own shapes.
std::string bAndMTieFile(int tieLevel, bool atStart, bool atEnd, bool lowered);

// Stamps that model at the builder's current transform (nothing when it does not load).
void addBAndMTieModel(TriMeshCreationObject& builder, int tieLevel, bool atStart, bool atEnd, bool lowered);
