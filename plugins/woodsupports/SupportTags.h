#pragma once
#include <cstdint>

namespace woodsupports {

// Tags of the links, 0-3; the editor keeps them as the tube's owner with the top bit set and
// draws bits 0-1 as the visibility class. The passes add 4 (the flag) where a member needs
// no end faces: everything of the bents, the caps and the handrails that run on.
inline constexpr int32_t kMemberTag = 0;        // posts, beams, legs, handrail posts
inline constexpr int32_t kHandrailTag = 1;
inline constexpr int32_t kSlopeTag = 1;         // the Chapel style's sloping members
inline constexpr int32_t kCapTag = 2;           // caps and knee braces
inline constexpr int32_t kFirstDiagonalTag = 2; // braces: 2 and 3 by turns from bent to bent

} // namespace woodsupports
