#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/view/FrameTimer.h"

namespace terraformer {

// One entry of the view's material table: colours red, green, blue, alpha; shininess 0..128.
struct MaterialEntry {
    std::array<float, 4> ambient{};
    std::array<float, 4> diffuse{};
    std::array<float, 4> specular{};
    int shininess = 0;
};

// The 3D view's OpenGL side: the state it gave the context, its light, the material table and
// texture slots the drawing uses, the projection's field of view, the frame timer and the
// flags the drawing reads. The context itself is the canvas's; everything here draws into
// whatever context is current.
struct TerraView {
    static constexpr float kNearPlane = 1.0f;

    bool glReady = false;       // a context exists and has the view's state
    bool multitexture = false;  // the detail texture may use the second texture unit
    bool picking = false;       // the picking pass is drawing
    float fieldOfView = 55.0f;  // degrees, vertical
    std::array<float, 4> lightPosition{};
    std::vector<MaterialEntry> materials;
    std::vector<uint32_t> textureSlots;  // GL texture names, 0 for an empty slot
    FrameTimer frameTimer;

    // Scratch of the drawing, kept between frames: the terrain mesh's triangle indices (for
    // the grid size they were made for) and the water's.
    std::vector<uint32_t> meshIndices;
    int32_t meshWidth = 0;
    int32_t meshDepth = 0;
    std::vector<uint32_t> waterIndices;
    std::vector<Vector3> waterPoints;
};

// What making the context current sets up: the default state, no multitexture yet, ready.
void initGLView(TerraView& view);
// Before the context goes: deletes the view's textures and clears ready.
void releaseGLView(TerraView& view);

// Smooth shading, clear colour (0, 0, 0, 0.5), depth test less-or-equal, back faces culled,
// the alpha blend function, alpha test above 0.5 when enabled, then the light.
void initGLState(TerraView& view);
// Light 0: a white directional light from heading 135 degrees and elevation 60 degrees.
void initLights(TerraView& view);
void setupLights(const TerraView& view, bool on);

// True only when the extension string names GL_ARB_multitexture and the driver gives the
// entry points the detail texture uses; sets the view's flag.
bool loadMultitextureEntryPoints(TerraView& view);

// Appends a material and answers its index. Ambient = colour x ambient factor, specular =
// colour x specular factor only for a shininess (clamped to 0..128) above 0, both clamped to
// 0..1; alpha as given.
int makeMaterial(TerraView& view, float red, float green, float blue, float alpha, float ambientFactor,
                 float specularFactor, int shininess);
// Front-face material from the table; false, and nothing sent, for an index outside it.
bool applyMaterial(const TerraView& view, int index);
void clearMaterials(TerraView& view);
// The terrain editor's table of 18 materials (what draws what is the renderer's), then
// material 0 made current.
void createSceneMaterials(TerraView& view);

// Empties the slot list (without deleting textures) and appends count empty slots.
void reserveTextureSlots(TerraView& view, int count);
// A mipmapped texture of the image in the slot (a negative slot appends one); an old texture
// there is deleted. An image without the pixels its size needs changes nothing (logged).
// Answers the slot used.
int createTexture(TerraView& view, const TerraImage& image, int slot);
// The texture name of a slot, 0 for none.
uint32_t textureInSlot(const TerraView& view, int slot);

// The view's textures as the terrain's texture sink (loadTerrainTextures).
class TerraViewTextureSink : public TerrainTextureSink {
public:
    explicit TerraViewTextureSink(TerraView& view) : view_(view) {}
    void createTexture(const TerraImage& image, int slot) override;

private:
    TerraView& view_;
};

// Viewport over the window (an edge below 1 counts as 1), perspective projection with the
// field of view, near plane 1 and the far plane, then an identity model-view.
void setupViewport(TerraView& view, int width, int height, float fieldOfView, float farPlane);

} // namespace terraformer
