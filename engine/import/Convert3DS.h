#pragma once
#include <cstdint>

#include "engine/import/Scene3DS.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

class VX3DMaterial;
class VX3DNode;

namespace vx3d {

// 3D Studio files are Z up, the engine is Y up: (x, y, z) becomes (x, z, -y). Used for
// positions, pivots, targets and rotation axes.
inline Vector3 toEngineAxes(const Vector3& v) { return {v.x, v.z, -v.y}; }
// The inverse of toEngineAxes, for writing engine geometry back into a 3DS file.
inline Vector3 fromEngineAxes(const Vector3& v) { return {v.x, -v.z, v.y}; }
// Scale factors have no sign to turn: (x, y, z) becomes (x, z, y).
inline Vector3 swapYZ(const Vector3& v) { return {v.x, v.z, v.y}; }

// Key time in milliseconds of a 3DS frame at 30 frames a second, truncated (frame 30 gives
// 999), held within 32 bits.
uint32_t frameToMilliseconds3DS(uint32_t frame);
// The nearest frame of a key time, for writing engine tracks back into a 3DS file.
uint32_t millisecondsToFrame3DS(uint32_t milliseconds);

// Each replaces the node's track: times from frameToMilliseconds3DS; positions in engine axes
// times scale; rotation axes normalised and turned into engine axes with the angle negated (a
// key without a usable axis becomes angle 0 about (1, 0, 0)); scales with y and z swapped, a
// scale without length becoming (1, 1, 1).
void copy3DSPositionKeys(const Node_3DS& source, VX3DNode& target, float scale);
void copy3DSRotationKeys(const Node_3DS& source, VX3DNode& target);
void copy3DSScaleKeys(const Node_3DS& source, VX3DNode& target);

// Fills an engine material (flags reset) from a 3DS one: maps with their flags and strengths,
// colours with the transparency as diffuse alpha, specular scaled by the shininess strength.
void convert3DSMaterial(const Material_3DS& source, VX3DMaterial& target);

// The placement, in 3DS axes, of the first instance of mesh: its first position, rotation
// and scale keys. False (matrix and odd untouched) when no instance places the mesh. odd
// tells whether an odd number of the scale factors is negative, which turns the winding.
bool get3DSInstanceMatrix(const Scene_3DS& scene, const Trimesh_3DS& mesh, Matrix4& matrix, bool& odd);
// The same from the instance already found; false for null.
bool get3DSInstanceMatrix(const Instance_3DS* instance, Matrix4& matrix, bool& odd);

} // namespace vx3d
