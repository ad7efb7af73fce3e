/*
 * Names the chunk ids, one special node name and the name length limits used for 3D Studio files,
 * as compile-time constants with no code of their own. The ids form a tree: a chunk's meaning
 * depends on the chunk it is nested in.
 */
#pragma once
#include <cstdint>

namespace vx3d::chunk3ds {

// Chunk ids of the 3D Studio binary format. A chunk is {id: uint16, length: uint32 counting
// the 6-byte header and the content, content}, little-endian throughout.
inline constexpr uint16_t kMain = 0x4D4D;
// The editor chunk, with materials and objects, and the keyframer chunk, with the animation nodes,
// both sit directly inside kMain.
inline constexpr uint16_t kEditor = 0x3D3D;
inline constexpr uint16_t kKeyframer = 0xB000;
inline constexpr uint16_t kMeshVersion = 0x3D3E;
inline constexpr uint16_t kMasterScale = 0x0100;
inline constexpr uint16_t kBackground = 0x1200;
inline constexpr uint16_t kAmbientLight = 0x2100;
inline constexpr uint16_t kViewport = 0x7001;
// Colour and percent chunks are nested in others, such as the material colours, and carry the
// actual value.
inline constexpr uint16_t kColourFloat = 0x0010;
inline constexpr uint16_t kColourBytes = 0x0011;
inline constexpr uint16_t kColourBytesGamma = 0x0012;
inline constexpr uint16_t kPercentInt = 0x0030;
// Starts with the object's name; a mesh, light or camera chunk follows inside it.
inline constexpr uint16_t kNamedObject = 0x4000;
inline constexpr uint16_t kTrimesh = 0x4100;
inline constexpr uint16_t kVertices = 0x4110;
inline constexpr uint16_t kFaces = 0x4120;
// Nested in kFaces, after the face list, as is kSmoothing.
inline constexpr uint16_t kFaceMaterial = 0x4130;
inline constexpr uint16_t kMapping = 0x4140;
inline constexpr uint16_t kSmoothing = 0x4150;
inline constexpr uint16_t kLocalAxes = 0x4160;
inline constexpr uint16_t kObjectColour = 0x4165;
inline constexpr uint16_t kLight = 0x4600;
inline constexpr uint16_t kSpot = 0x4610;
inline constexpr uint16_t kLightOff = 0x4620;
inline constexpr uint16_t kAttenuate = 0x4625;
inline constexpr uint16_t kInnerRange = 0x4659;
inline constexpr uint16_t kOuterRange = 0x465A;
inline constexpr uint16_t kMultiplier = 0x465B;
inline constexpr uint16_t kCamera = 0x4700;
// The chunks from here to kMapVOffset describe one material; file name, scale and offset belong
// inside a map chunk.
inline constexpr uint16_t kMaterial = 0xAFFF;
inline constexpr uint16_t kMaterialName = 0xA000;
inline constexpr uint16_t kAmbient = 0xA010;
inline constexpr uint16_t kDiffuse = 0xA020;
inline constexpr uint16_t kSpecular = 0xA030;
inline constexpr uint16_t kShininess = 0xA040;
inline constexpr uint16_t kShininessStrength = 0xA041;
inline constexpr uint16_t kTransparency = 0xA050;
inline constexpr uint16_t kTwoSided = 0xA081;
inline constexpr uint16_t kTextureMap = 0xA200;
inline constexpr uint16_t kReflectionMap = 0xA220;
inline constexpr uint16_t kBumpMap = 0xA230;
inline constexpr uint16_t kMapFileName = 0xA300;
inline constexpr uint16_t kMapUScale = 0xA354;
inline constexpr uint16_t kMapVScale = 0xA356;
inline constexpr uint16_t kMapUOffset = 0xA358;
inline constexpr uint16_t kMapVOffset = 0xA35A;
// Node chunks belong to the keyframer and refer to objects by name.
inline constexpr uint16_t kObjectNode = 0xB002;
inline constexpr uint16_t kCameraNode = 0xB003;
inline constexpr uint16_t kNodeHeader = 0xB010;
inline constexpr uint16_t kInstanceName = 0xB011;
inline constexpr uint16_t kPivot = 0xB013;
inline constexpr uint16_t kPositionTrack = 0xB020;
inline constexpr uint16_t kRotationTrack = 0xB021;
inline constexpr uint16_t kScaleTrack = 0xB022;

// Stands in a node header in place of an object name when the node has no object.
inline constexpr char kDummyName[] = "$$$DUMMY";
// Counts characters without the closing zero, so a name takes up to 12 bytes.
inline constexpr size_t kMaxObjectName = 11;  // object and node names
inline constexpr size_t kMaxName = 255;       // every other string

} // namespace vx3d::chunk3ds
