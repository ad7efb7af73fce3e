#pragma once
#include <cstdint>

#include "engine/files/FourLetterTag.h"

namespace vx3d::lwo2 {

// Four-letter codes of the LightWave object format, as the big-endian number of their bytes.
// Chunks are {code, U4 length, data}; sub-chunks of SURF, BLOK, TMAP and CLIP are {code,
// U2 length, data}. Lengths count neither the header nor the pad byte that follows an odd one.
constexpr uint32_t id4(const char (&code)[5]) { return makeTag(code); }

inline constexpr uint32_t kForm = id4("FORM");
inline constexpr uint32_t kLWO2 = id4("LWO2");
inline constexpr uint32_t kLayer = id4("LAYR");
inline constexpr uint32_t kPoints = id4("PNTS");
inline constexpr uint32_t kPolygons = id4("POLS");
inline constexpr uint32_t kFace = id4("FACE");
inline constexpr uint32_t kPolygonTags = id4("PTAG");
inline constexpr uint32_t kTags = id4("TAGS");
inline constexpr uint32_t kSurface = id4("SURF");
inline constexpr uint32_t kClip = id4("CLIP");
inline constexpr uint32_t kStill = id4("STIL");
inline constexpr uint32_t kVertexMap = id4("VMAP");
inline constexpr uint32_t kPolygonVertexMap = id4("VMAD");
inline constexpr uint32_t kUV = id4("TXUV");

// Surface sub-chunks.
inline constexpr uint32_t kColour = id4("COLR");
inline constexpr uint32_t kDiffuse = id4("DIFF");
inline constexpr uint32_t kSpecular = id4("SPEC");
inline constexpr uint32_t kGlossiness = id4("GLOS");
inline constexpr uint32_t kTransparency = id4("TRAN");
inline constexpr uint32_t kReflection = id4("REFL");
inline constexpr uint32_t kBump = id4("BUMP");
inline constexpr uint32_t kSmoothingAngle = id4("SMAN");
inline constexpr uint32_t kSidedness = id4("SIDE");
inline constexpr uint32_t kReflectionOptions = id4("RFOP");
inline constexpr uint32_t kReflectionImage = id4("RIMG");
inline constexpr uint32_t kBlock = id4("BLOK");

// Texture block sub-chunks.
inline constexpr uint32_t kImageMap = id4("IMAP");
inline constexpr uint32_t kChannel = id4("CHAN");
inline constexpr uint32_t kEnable = id4("ENAB");
inline constexpr uint32_t kOpacity = id4("OPAC");
inline constexpr uint32_t kAxis = id4("AXIS");
inline constexpr uint32_t kProjection = id4("PROJ");
inline constexpr uint32_t kImage = id4("IMAG");
inline constexpr uint32_t kWrapWidth = id4("WRPW");
inline constexpr uint32_t kWrapHeight = id4("WRPH");
inline constexpr uint32_t kTextureMapping = id4("TMAP");
inline constexpr uint32_t kCentre = id4("CNTR");
inline constexpr uint32_t kSize = id4("SIZE");
inline constexpr uint32_t kRotation = id4("ROTA");

// A VX index below this takes two bytes; from it on, four (FF, then 24 bits).
inline constexpr uint32_t kShortIndexLimit = 0xFF00;
inline constexpr uint32_t kMaxIndex = 0xFFFFFF;
inline constexpr int kMaxCorners = 1023;  // the low 10 bits of a polygon's count word

} // namespace vx3d::lwo2
