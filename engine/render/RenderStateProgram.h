#pragma once
#include <cstdint>

// The instruction words of a render-state program (RenderStateDesc::program). Each word is
// followed by its operands: floats are stored as their bit patterns, names and counts as
// integers. Any word outside RS_LIGHTING_ON..RS_SPHERE_MAP_OFF ends a program like RS_END.
enum RenderStateWord : int32_t {
    RS_END = 0,
    RS_LIGHTING_ON = 1,
    RS_LIGHTING_OFF = 2,
    RS_SEPARATE_SPECULAR_ON = 3,
    RS_SEPARATE_SPECULAR_OFF = 4,
    RS_SHADE_FLAT = 5,
    RS_SHADE_SMOOTH = 6,
    RS_NORMALIZE_ON = 7,
    RS_NORMALIZE_OFF = 8,
    RS_ALPHA_TEST_ON = 9,   // GL_GREATER 0.5
    RS_ALPHA_TEST_OFF = 10,
    RS_MATERIAL = 11,       // diffuse, ambient, specular (4 floats each), shininess (int)
    RS_COLOUR_WHITE = 12,
    RS_COLOUR = 13,         // 4 floats
    RS_VERTEX_PROGRAM = 14,  // program name
    RS_VERTEX_PROGRAM_OFF = 15,
    RS_FRAGMENT_PROGRAM = 16,  // program name
    RS_FRAGMENT_PROGRAM_OFF = 17,
    RS_FIRST_UNIT = 18,
    RS_NEXT_UNIT = 19,
    RS_ENV_MODULATE = 20,
    RS_ENV_DECAL = 21,
    RS_ENV_REPLACE = 22,
    RS_ENV_ADD = 23,
    RS_ENV_DOT3_EXT = 24,
    RS_ENV_DOT3_ARB = 25,
    RS_TEXTURE = 26,             // texture name
    RS_TEXTURE_SPHERE_MAP = 27,  // texture name
    RS_TEXTURE_FRAMES = 28,      // n, then n texture names
    RS_NORMAL_ARRAY_ON = 29,
    RS_NORMAL_ARRAY_OFF = 30,
    RS_COLOUR_ARRAY_ON = 31,
    RS_COLOUR_ARRAY_OFF = 32,
    RS_SECONDARY_COLOUR_ARRAY_ON = 33,
    RS_SECONDARY_COLOUR_ARRAY_OFF = 34,
    RS_TEXCOORD_SET_1 = 35,  // ... RS_TEXCOORD_SET_8 = 42: the current unit reads that set
    RS_TEXCOORD_SET_2 = 36,
    RS_TEXCOORD_SET_3 = 37,
    RS_TEXCOORD_SET_4 = 38,
    RS_TEXCOORD_SET_5 = 39,
    RS_TEXCOORD_SET_6 = 40,
    RS_TEXCOORD_SET_7 = 41,
    RS_TEXCOORD_SET_8 = 42,
    RS_BLEND = 43,  // source factor, destination factor
    RS_DRAW = 44,
    RS_SPHERE_MAP_OFF = 45,  // unit
};
