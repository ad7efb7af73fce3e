// Terrain ground and detail images, the water images, and the water's ARB programs.
#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"
#include "tools/makeassets/ProceduralNoise.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

struct SurfaceLook {
    const char* name;
    Colour base;
    Colour other;
    int period;
    float amount;
};

// Ground images (ground repeat about 10 over the map) and the detail images laid over them
// (repeat about 160), which stay near mid grey so they only modulate.
const SurfaceLook kGrounds[] = {
    {"teratextures/GrassTerrain.jpg", {0.30f, 0.50f, 0.18f, 1}, {0.42f, 0.45f, 0.20f, 1}, 8, 0.8f},
    {"teratextures/DirtTerrain.jpg", {0.45f, 0.34f, 0.22f, 1}, {0.33f, 0.25f, 0.16f, 1}, 8, 0.8f},
    {"teratextures/RockTerrain.jpg", {0.50f, 0.49f, 0.47f, 1}, {0.32f, 0.31f, 0.30f, 1}, 4, 1.0f},
    {"teratextures/SandTerrain.jpg", {0.82f, 0.74f, 0.52f, 1}, {0.70f, 0.62f, 0.42f, 1}, 8, 0.6f},
    {"teratextures/SnowTerrain.jpg", {0.95f, 0.96f, 0.98f, 1}, {0.80f, 0.84f, 0.90f, 1}, 8, 0.6f},
    {"teratextures/MudTerrain.jpg", {0.30f, 0.24f, 0.16f, 1}, {0.22f, 0.18f, 0.12f, 1}, 8, 0.8f},
    {"teratextures/SandStoneTerrain.jpg", {0.76f, 0.55f, 0.36f, 1}, {0.62f, 0.42f, 0.28f, 1}, 4, 0.9f},
    {"teratextures/LunarTerrain.jpg", {0.55f, 0.55f, 0.55f, 1}, {0.35f, 0.35f, 0.36f, 1}, 16, 1.0f},
    {"teratextures/LavaRockTerrain.jpg", {0.18f, 0.16f, 0.15f, 1}, {0.45f, 0.12f, 0.05f, 1}, 8, 0.7f},
    {"teratextures/grass2terrain.jpg", {0.36f, 0.55f, 0.20f, 1}, {0.25f, 0.42f, 0.15f, 1}, 16, 0.8f},
    {"teratextures/GrassDetail.jpg", {0.55f, 0.55f, 0.55f, 1}, {0.40f, 0.45f, 0.38f, 1}, 32, 1.0f},
    {"teratextures/DirtDetail.jpg", {0.55f, 0.55f, 0.55f, 1}, {0.42f, 0.40f, 0.38f, 1}, 32, 1.0f},
    {"teratextures/RockDetail.jpg", {0.55f, 0.55f, 0.55f, 1}, {0.38f, 0.38f, 0.38f, 1}, 16, 1.0f},
    {"teratextures/SandDetail.jpg", {0.58f, 0.57f, 0.55f, 1}, {0.48f, 0.47f, 0.45f, 1}, 64, 1.0f},
};

// Water images: a ripple pattern over the water's colour.
const SurfaceLook kWaters[] = {
    {"teratextures/TropicalWater.jpg", {0.10f, 0.55f, 0.60f, 1}, {0.30f, 0.75f, 0.75f, 1}, 8, 0.7f},
    {"teratextures/DeepSeaWater.jpg", {0.04f, 0.15f, 0.35f, 1}, {0.10f, 0.25f, 0.45f, 1}, 8, 0.7f},
    {"teratextures/MurkyWater.jpg", {0.22f, 0.26f, 0.16f, 1}, {0.30f, 0.33f, 0.22f, 1}, 8, 0.7f},
    {"teratextures/IceWater.jpg", {0.70f, 0.82f, 0.90f, 1}, {0.90f, 0.95f, 1.00f, 1}, 4, 0.8f},
    {"teratextures/FrozenWater.jpg", {0.80f, 0.88f, 0.95f, 1}, {0.62f, 0.72f, 0.82f, 1}, 4, 0.9f},
    {"teratextures/PoolWater.jpg", {0.25f, 0.60f, 0.90f, 1}, {0.55f, 0.85f, 1.00f, 1}, 8, 0.6f},
    {"teratextures/BubblesWater.jpg", {0.15f, 0.45f, 0.65f, 1}, {0.85f, 0.95f, 1.00f, 1}, 32, 0.6f},
    {"teratextures/SlimeWater.jpg", {0.30f, 0.60f, 0.10f, 1}, {0.50f, 0.80f, 0.20f, 1}, 8, 0.8f},
    {"teratextures/LavaWater.jpg", {0.80f, 0.20f, 0.02f, 1}, {1.00f, 0.75f, 0.10f, 1}, 8, 1.0f},
};

// A height image of overlapping wave ripples that tiles: grey, 0.5 at rest.
float rippleHeight(const FractalNoise& noise, float u, float v) {
    const float twoPi = static_cast<float>(vx3d::kTwoPi);
    const float waves = std::sin((u * 6.0f + v * 2.0f) * twoPi) * 0.2f + std::sin((u * 3.0f - v * 7.0f) * twoPi) * 0.15f;
    return std::clamp(0.5f + waves + (noise.sample(u, v) - 0.5f) * 0.6f, 0.0f, 1.0f);
}

// The water's programs for cards with ARB vertex and fragment programs. The terrain sets the
// vertex program's local parameters 0 = (t, sin t, 0, 0), 1..4 = the rows of the matrix from
// object space to reflection texture space, 5 = (u scale, v scale, 0, 1), 6 = (u scale x 0.06,
// v scale x 0.12, 0, 0), 7 = the wave vector; and the fragment program's 0 = the modulate
// colour, 1 = the water's alpha in every component. Units 0 and 1 hold the bump normal map,
// 2 the reflection, 3 the water image. Texture set 0 of a water vertex is its world x, z
// times 0.05.
const char* const kWaterVertexProgram =
    "!!ARBvp1.0\n"
    "# Water surface: two scrolling bump layers, projective reflection, water image.\n"
    "ATTRIB position = vertex.position;\n"
    "ATTRIB base = vertex.texcoord[0];\n"
    "PARAM mvp[4] = { state.matrix.mvp };\n"
    "PARAM mv[4] = { state.matrix.modelview };\n"
    "PARAM time = program.local[0];\n"
    "PARAM reflectRow0 = program.local[1];\n"
    "PARAM reflectRow1 = program.local[2];\n"
    "PARAM reflectRow2 = program.local[3];\n"
    "PARAM reflectRow3 = program.local[4];\n"
    "PARAM scale = program.local[5];\n"
    "PARAM fineScale = program.local[6];\n"
    "PARAM waves = program.local[7];\n"
    "TEMP coord, eyeZ;\n"
    "DP4 result.position.x, mvp[0], position;\n"
    "DP4 result.position.y, mvp[1], position;\n"
    "DP4 result.position.z, mvp[2], position;\n"
    "DP4 result.position.w, mvp[3], position;\n"
    "MUL coord, base, scale;\n"
    "MAD result.texcoord[0].xy, waves.xyxy, time.x, coord;\n"
    "MOV result.texcoord[0].zw, scale.zwzw;\n"
    "MUL coord, base, fineScale;\n"
    "MAD result.texcoord[1].xy, waves.zwzw, -time.x, coord;\n"
    "MOV result.texcoord[1].zw, scale.zwzw;\n"
    "DP4 result.texcoord[2].x, reflectRow0, position;\n"
    "DP4 result.texcoord[2].y, reflectRow1, position;\n"
    "DP4 result.texcoord[2].z, reflectRow2, position;\n"
    "DP4 result.texcoord[2].w, reflectRow3, position;\n"
    "MUL result.texcoord[3], base, scale;\n"
    "DP4 eyeZ.x, mv[2], position;\n"
    "ABS result.fogcoord.x, eyeZ.x;\n"
    "MOV result.color, vertex.color;\n"
    "END\n";

const char* const kWaterFragmentProgram =
    "!!ARBfp1.0\n"
    "# Water surface: bump-distorted reflection mixed with the water image.\n"
    "OPTION ARB_fog_exp;\n"
    "PARAM modulate = program.local[0];\n"
    "PARAM alpha = program.local[1];\n"
    "PARAM k = { 2.0, -1.0, 0.04, 0.35 };\n"
    "TEMP bumpA, bumpB, normal, coord, reflection, water, colour;\n"
    "TEX bumpA, fragment.texcoord[0], texture[0], 2D;\n"
    "TEX bumpB, fragment.texcoord[1], texture[1], 2D;\n"
    "ADD normal, bumpA, bumpB;\n"
    "MAD normal, normal, 0.5, -0.5;\n"
    "MUL normal, normal, k.x;\n"
    "MOV coord, fragment.texcoord[2];\n"
    "MUL normal.xy, normal, coord.w;\n"
    "MAD coord.xy, normal, k.z, coord;\n"
    "TXP reflection, coord, texture[2], 2D;\n"
    "TEX water, fragment.texcoord[3], texture[3], 2D;\n"
    "LRP colour, k.w, water, reflection;\n"
    "MUL colour.xyz, colour, modulate;\n"
    "MOV colour.w, alpha.x;\n"
    "MOV result.color, colour;\n"
    "END\n";

// The same water for cards with an ATI fragment shader instead of ARB fragment programs: the
// terrain binds it with constants c6 = (1, alpha, 1, 1) and c7 = the modulate colour and the
// same units and vertex program. The first pass reads both bump layers and the reflection's
// projected coordinates and shifts those by the mean bump normal; the second pass reads the
// reflection there and mixes in the water image.
const char* const kWaterAtiShader =
    "ps.1.4\n"
    "; Water surface: bump-distorted reflection mixed with the water image.\n"
    "def c0, 0.04, 0.04, 0, 0\n"
    "def c1, 0.35, 0.35, 0.35, 0.35\n"
    "texld r0, t0\n"
    "texld r1, t1\n"
    "texcrd r2.rgb, t2_dw.xyw\n"
    "add_d2 r0.rgb, r0_bx2, r1_bx2\n"
    "mad r2.rg, r0, c0, r2\n"
    "phase\n"
    "texld r2, r2\n"
    "texld r3, t3\n"
    "lrp r0.rgb, c1, r3, r2\n"
    "mul r0.rgb, r0, c7\n"
    "mov r0.a, c6.g\n";

} // namespace

void addTerrainRecipes(std::vector<Recipe>& recipes) {
    for (const SurfaceLook& look : kGrounds) {
        recipes.push_back(imageRecipe(look.name, 256, 256, false, [look](ImageCanvas& c) {
            paintMottled(c, look.base, look.other, look.period, look.amount);
        }));
    }
    for (const SurfaceLook& look : kWaters) {
        recipes.push_back(imageRecipe(look.name, 256, 256, false, [look](ImageCanvas& c) {
            const FractalNoise noise(look.period, 4);
            for (int y = 0; y < c.height(); ++y) {
                for (int x = 0; x < c.width(); ++x) {
                    const float h = rippleHeight(noise, float(x) / c.width(), float(y) / c.height());
                    c.at(x, y) = mix(look.base, look.other, std::clamp((h - 0.3f) * look.amount * 1.6f, 0.0f, 1.0f));
                }
            }
        }));
    }

    Recipe bump;
    bump.outputs = {"update16/newwater/Waterbump3.bmp", "update16/newwater/Waterbump3_quarter.png"};
    bump.make = [] {
        const FractalNoise noise(8, 4);
        ImageCanvas full(256, 256);
        ImageCanvas quarter(128, 128);
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                const float h = rippleHeight(noise, float(x) / full.width(), float(y) / full.height());
                full.at(x, y) = {h, h, h, 1.0f};
            }
        }
        // The quarter image averages each 2 x 2 block of the full one.
        for (int y = 0; y < quarter.height(); ++y) {
            for (int x = 0; x < quarter.width(); ++x) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += full.at(2 * x + k % 2, 2 * y + k / 2).r;
                }
                quarter.at(x, y) = {sum / 4, sum / 4, sum / 4, 1.0f};
            }
        }
        return AssetFiles{{"update16/newwater/Waterbump3.bmp", full.encode("Waterbump3.bmp", false)},
                          {"update16/newwater/Waterbump3_quarter.png", quarter.encode("q.png", false)}};
    };
    recipes.push_back(bump);

    Recipe programs;
    programs.outputs = {"update16/newwater/water_arb.vp.txt", "update16/newwater/water_arb.fp.txt",
                        "update16/newwater/water_ati.psh.txt"};
    programs.make = [] {
        return AssetFiles{{"update16/newwater/water_arb.vp.txt", kWaterVertexProgram},
                          {"update16/newwater/water_arb.fp.txt", kWaterFragmentProgram},
                          {"update16/newwater/water_ati.psh.txt", kWaterAtiShader}};
    };
    recipes.push_back(programs);
}

} // namespace makeassets
