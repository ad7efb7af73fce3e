#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/Matrix4.h"
#include "engine/render/RendererCapabilities.h"
#include "simulator/scenery/SceneMembers.h"

class TerrainMap;
class TerrainObject;
class ProceduralWaterBumpTexture;

namespace vx3d {
class Texture;
class VertexProgram;
class FragmentProgram;
namespace opengltools {
class OpenGLATIFragmentShader;
class OpenGLNVidiaShader;
} // namespace opengltools
} // namespace vx3d

// The ways the water can be drawn.
enum WaterMode : int { kWaterFixedFunction = 0, kWaterArb = 1, kWaterAti = 2, kWaterNVidia = 3 };

// The first water way the hardware allows and whose files load (tryWay answers that): ARB
// programs, then an ATI fragment shader with an ARB vertex program, then NVIDIA texture
// shaders with register combiners; each needs four texture stages. A "water" setting other
// than 1 keeps the fixed-function water.
int chooseWaterMode(int waterSetting, const vx3d::RendererCapabilities& caps, const std::function<bool(int)>& tryWay);

// The reflection texture's size: 512 x 256, each limited by the largest texture and the
// screen, then rounded down to a power of two (0 abandons the shader ways).
void reflectionTextureSize(int maxTextureSize, int screenWidth, int screenHeight, int& width, int& height);

// The water pass's values for one frame.
struct WaterPassValues {
    float uScale = 0.0f;
    float vScale = 0.0f;
    float waves[4] = {};  // (0.1, 0.125, 0.00625, 0.00625) x strength
    float time = 0.0f;    // strength x water clock
    float alpha = 1.0f;   // 1 - ((255 - opacity) / 255)^2
    float strength = 0.5f;
};
WaterPassValues computeWaterPassValues(const TerrainMap& map, int patchesX, int patchesZ, float waterScaleX,
                                       float waterScaleZ, double waterClock);

// The four rows of B x projection x modelview, B mapping clip space to texture space by
// factor (0.5, or 0.493 for the NVIDIA way): row r of B is factor on the diagonal and 0.5 in
// the w column.
void reflectionRows(const vx3d::Matrix4& projection, const vx3d::Matrix4& modelview, float factor, float (&rows)[4][4]);

// What the terrain reads of the settings and the window.
struct TerrainOptions {
    int waterSetting = 1;  // "water"
    int reflectMode = 0;   // "reflectmode"
    int screenWidth = 0;
    int screenHeight = 0;
};

// The ground and the water of a ride: the track's terrain map (or a flat default map) cut into
// patches, the ground colour band out to the horizon, and the water drawn by the best way the
// hardware offers. Owned by the scene.
class Terrain : public SceneTerrain {
public:
    // map: the track's (kept, not owned) or null for the default flat map; sunPosition: the
    // sun light's homogeneous position (four floats) or null.
    Terrain(TerrainMap* map, const float* sunPosition, const TerrainOptions& options);
    ~Terrain() override;
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    void advanceWaterTime(float seconds) override;
    int getWaterMode() const override { return waterMode; }
    void draw(SimCamera* camera, const vx3d::Vector3& eye, bool mirrored) override;
    void drawBlendLayer(SimCamera* camera) override;
    bool hasReflectionTexture() const override { return waterMode != 0 && reflectionTexture != nullptr; }
    void reflectionSize(int& width, int& height) const override;
    void copyReflectionTexture() override;

    // The NVIDIA way's animated offset texture from the image at path; null when it does not load.
    static ProceduralWaterBumpTexture* createWaterBumpTexture(int size, const std::string& path);
    void createTerrainObjects(TerrainMap* map, const float* sunPosition);

    // The default map: 102 x 102 points of 10 m around the origin, no water.
    static TerrainMap* createDefaultMap(const std::string& groundImage, bool defaultGround);

    std::vector<TerrainObject*> patches;  // one reference each
    vx3d::ColorRGBA8 groundColour;
    vx3d::ColorRGBA8 modulateColour;
    TerrainMap* map = nullptr;
    bool ownsMap = false;
    int patchesX = 0;
    int patchesZ = 0;
    float waterScaleX = 1.0f;
    float waterScaleZ = 1.0f;
    vx3d::Texture* groundTexture = nullptr;
    vx3d::Texture* detailTexture = nullptr;
    vx3d::Texture* waterTexture = nullptr;
    vx3d::Texture* bumpNormalTexture = nullptr;
    vx3d::VertexProgram* vertexProgram = nullptr;
    vx3d::FragmentProgram* fragmentProgram = nullptr;
    vx3d::opengltools::OpenGLATIFragmentShader* atiShader = nullptr;
    vx3d::opengltools::OpenGLNVidiaShader* nvidiaShader = nullptr;
    vx3d::Texture* reflectionTexture = nullptr;
    vx3d::Texture* offsetLookupTexture = nullptr;
    ProceduralWaterBumpTexture* proceduralBump = nullptr;
    int reflectionWidth = 0;
    int reflectionHeight = 0;
    int waterMode = kWaterFixedFunction;
    double waterClock = 0.0;
    bool transparentWater = false;
    bool hasWater = false;

private:
    void loadGroundTextures(const std::string& groundImage, const std::string& detailImage,
                            vx3d::ColorRGBA8& groundAverage, vx3d::ColorRGBA8& detailAverage);
    bool tryWaterWay(int mode, const TerrainOptions& options);
    void releaseWaterWay();
    void drawHorizonBand(const vx3d::Vector3& eye) const;
    void drawWater();
    void drawShaderWater(const WaterPassValues& values);
    void drawFixedFunctionWater(const WaterPassValues& values);
    void drawGround(bool withColours);
    void drawMarkedGround(bool withColours, bool twoUnits, bool detailOnly);
};

// Installs the terrain and the two shadows as the ride scene's builders. The program defines it
// (app/TerrainBuilders.cpp), as the terrain's builder reads the program's settings and window size.
void installTerrainBuilders();
