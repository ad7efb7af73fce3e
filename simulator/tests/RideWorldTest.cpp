#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simulator/app/RideWorld.h"

namespace {

// Notes every call in order; the mirror pass shows as the calls between "beginMirror" and
// "endMirror".
class RecordingWorld : public RideWorld {
public:
    // Queries such as hasTerrain and detailFactor leave no entry here, and setDetailFactor writes
    // to factorsSet instead. A note added to one of them would change the exact list that the flat
    // ground test expects.
    std::vector<std::string> calls;
    bool terrain = true;
    bool reflectionTexture = false;
    bool staticShadow = true;
    float factor = 2.0f;
    std::vector<float> factorsSet;

    void note(std::string text) { calls.push_back(std::move(text)); }
    void setView(const vx3d::Matrix4&) override { note("view"); }
    void viewport(int w, int h) override { note("viewport " + std::to_string(w) + "x" + std::to_string(h)); }
    void clear(bool colour) override { note(colour ? "clear depth+colour" : "clear depth"); }
    void setFog(bool on) override { note(on ? "fog on" : "fog off"); }
    void useSunLight() override { note("sun light"); }
    void keepSunPosition() override { note("keep sun"); }
    void restoreSunPosition() override { note("restore sun"); }
    void drawSky(const vx3d::Vector3&, bool, bool mirrored) override { note(mirrored ? "sky mirrored" : "sky"); }
    void drawClouds(const vx3d::Vector3&) override { note("clouds"); }
    void drawPanorama(const vx3d::Vector3&) override { note("panorama"); }
    void updateSunPosition() override { note("sun position"); }
    void drawSun() override { note("sun"); }
    void testSunVisibility() override { note("sun test"); }
    void drawFlares() override { note("flares"); }
    bool hasTerrain() const override { return terrain; }
    bool hasReflectionTexture() const override { return reflectionTexture; }
    // A size unlike the frame's 640x480, so the viewport strings show whether the reflection or
    // the screen was set.
    void reflectionSize(int& w, int& h) const override { w = 256, h = 128; }
    void drawTerrain(const vx3d::Vector3&, bool mirrored) override { note(mirrored ? "terrain mirrored" : "terrain"); }
    void drawTerrainBlendLayer() override { note("blend layer"); }
    void copyReflectionTexture() override { note("copy reflection"); }
    void setMirrorPlane(const vx3d::Vector3&, const vx3d::Vector3&, const vx3d::Vector3&) override { note("plane"); }
    vx3d::Vector3 mirroredPoint(const vx3d::Vector3& p) const override { return p; }
    void beginMirror() override { note("beginMirror"); }
    void endMirror() override { note("endMirror"); }
    float detailFactor() const override { return factor; }
    // The value is kept as well as logged, so a caller that reads the factor, multiplies it and
    // later sets it back works with its own change.
    void setDetailFactor(float f) override {
        factor = f;
        factorsSet.push_back(f);
    }
    bool hasStaticShadow() const override { return staticShadow; }
    void drawStaticShadow() override { note("static shadow"); }
    void drawDynamicShadow() override { note("dynamic shadow"); }
    void drawSupports() override { note("supports"); }
    void drawTrackScene() override { note("track"); }
    void drawTrains() override { note("trains"); }
    void renderWorld(int mask) override { note("world " + std::to_string(mask)); }

    // The calls of the mirror pass, without the light and level-of-detail bookkeeping.
    std::vector<std::string> mirrorDraws() const {
        std::vector<std::string> out;
        // Without a mirror pass the result is empty. That return has to come before begin + 1 is
        // formed, which would step past the end of the list.
        auto begin = std::find(calls.begin(), calls.end(), "beginMirror");
        auto end = std::find(calls.begin(), calls.end(), "endMirror");
        if (begin == calls.end()) {
            return out;
        }
        for (auto it = begin + 1; it != end; ++it) {
            if (*it != "keep sun" && *it != "sun light") {
                out.push_back(*it);
            }
        }
        return out;
    }
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// A terrain map with water, which is enough for a mirror pass when reflectMode is above 0. Ground
// and sun visibility stay at the frame's defaults; tests switch off what they need.
RideWorldFrame waterFrame(int reflectMode) {
    RideWorldFrame frame;
    frame.reflectMode = reflectMode;
    frame.terrainMap = true;
    frame.mapHasWater = true;
    frame.waterLevel = 3.0f;
    frame.simulationRuns = true;
    frame.renderWidth = 640;
    frame.renderHeight = 480;
    return frame;
}

TEST(RideWorldTest, MirrorPassDrawsMoreWithEachReflectMode) {
    const std::vector<std::string> sky = {"sky mirrored", "sun", "clouds"};
    std::vector<std::string> withWorld = sky;
    withWorld.insert(withWorld.end(), {"terrain mirrored", "supports", "track", "trains"});
    auto withMask = [&](int mask) {
        std::vector<std::string> v = withWorld;
        v.push_back("world " + std::to_string(mask));
        return v;
    };
    // Mode 0 expects an empty list, which is what mirrorDraws gives when no mirror pass ran. Modes
    // 2 and 3 draw the same things and differ only in the mask given to renderWorld, 1 or 3.
    const struct {
        int reflectMode;
        std::vector<std::string> mirrored;
    } cases[] = {{0, {}}, {1, sky}, {2, withMask(1)}, {3, withMask(3)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reflectMode);
        RecordingWorld world;
        drawRideWorld(world, waterFrame(c.reflectMode));
        EXPECT_EQ(world.mirrorDraws(), c.mirrored);
        // The level of detail is 6.5 times coarser in the reflection and the same afterwards.
        EXPECT_FLOAT_EQ(world.factor, 2.0f);
        if (c.reflectMode > 0) {
            // Starting from 2.0, the reflection sets 2.0 x 6.5 = 13.0 and then puts 2.0 back. A
            // third call, or one left out, fails here even if the final factor is right.
            EXPECT_EQ(world.factorsSet, (std::vector<float>{13.0f, 2.0f}));
        }
        // The main pass always draws the engine world with every object.
        EXPECT_EQ(world.calls.back(), "flares");
        // The mask -1 has every bit set, so the mirror pass's "world 1" or "world 3" can't satisfy
        // this check.
        EXPECT_TRUE(world.has("world -1"));
    }
}

// Each frame starts from mode 3, which mirrors in the test above, and takes away a single
// condition. The terrain condition is a flag of the world, not of the frame, so it needs its own
// recorder.
TEST(RideWorldTest, NoMirrorPassWithoutWaterOrTerrainOrGround) {
    RideWorldFrame dry = waterFrame(3);
    dry.mapHasWater = false;
    RideWorldFrame noGround = waterFrame(3);
    noGround.groundVisible = false;
    for (const RideWorldFrame& frame : {dry, noGround}) {
        RecordingWorld world;
        drawRideWorld(world, frame);
        EXPECT_FALSE(world.has("beginMirror"));
    }
    RecordingWorld noTerrain;
    noTerrain.terrain = false;
    drawRideWorld(noTerrain, waterFrame(3));
    EXPECT_FALSE(noTerrain.has("beginMirror"));
}

TEST(RideWorldTest, ReflectionTextureIsCopiedAndTheViewportPutBack) {
    RecordingWorld world;
    world.reflectionTexture = true;
    RideWorldFrame frame = waterFrame(1);
    frame.clearsColour = true;
    drawRideWorld(world, frame);
    // Gives the index of the first matching call, or the size of the list when there is none. A
    // missing copy would therefore pass the "less than" check on endMirror, but not the two
    // equalities after it, since no index can be the size plus 1.
    const auto at = [&](const std::string& call) {
        return std::find(world.calls.begin(), world.calls.end(), call) - world.calls.begin();
    };
    EXPECT_LT(at("viewport 256x128"), at("beginMirror"));
    EXPECT_LT(at("endMirror"), at("copy reflection"));
    // The clear must follow the copy at once, because the reflection was drawn into the same
    // buffer the main pass uses next. The viewport comes straight after it.
    EXPECT_EQ(at("clear depth+colour"), at("copy reflection") + 1);
    EXPECT_EQ(at("viewport 640x480"), at("copy reflection") + 2);
    EXPECT_LT(at("viewport 640x480"), at("sky"));
}

TEST(RideWorldTest, MainPassOnFlatGroundDrawsShadowsBetweenTerrainAndSupports) {
    RecordingWorld world;
    RideWorldFrame frame;
    frame.fogEnabled = true;
    frame.simulationRuns = true;
    frame.shadowLevel = 2;
    frame.dynamicShadowMode = 2;
    frame.twoTextureUnits = true;
    drawRideWorld(world, frame);
    // The whole list is compared, so an extra, missing or swapped call fails. Fog is switched off
    // around the shadows and blend layer, on again for the supports and what follows, and off
    // before the sun test.
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"view", "sun light", "sun position", "sky", "sun", "clouds", "fog on",
                                        "panorama", "terrain", "fog off", "static shadow", "dynamic shadow",
                                        "blend layer", "fog on", "supports", "track", "trains", "world -1",
                                        "sun light", "fog off", "sun test", "flares"}));
}

TEST(RideWorldTest, SwitchesLeaveOutTheirSteps) {
    // A terrain map: no shadow steps, whatever the settings.
    {
        RecordingWorld world;
        RideWorldFrame frame = waterFrame(0);
        frame.shadowLevel = 3;
        drawRideWorld(world, frame);
        EXPECT_FALSE(world.has("static shadow"));
        EXPECT_FALSE(world.has("dynamic shadow"));
        EXPECT_TRUE(world.has("terrain"));
    }
    // Ground hidden: no terrain, shadows or supports, but the track, trains and world.
    {
        RecordingWorld world;
        RideWorldFrame frame;
        frame.groundVisible = false;
        frame.simulationRuns = true;
        frame.shadowLevel = 3;
        drawRideWorld(world, frame);
        for (const char* gone : {"terrain", "static shadow", "dynamic shadow", "supports"}) {
            EXPECT_FALSE(world.has(gone)) << gone;
        }
        for (const char* kept : {"track", "trains", "world -1"}) {
            EXPECT_TRUE(world.has(kept)) << kept;
        }
    }
    // Sun hidden: neither its position nor any sun or flare call.
    {
        RecordingWorld world;
        // Mode 1 also draws a sun in the mirror pass under the same string, so its absence here
        // covers both passes.
        RideWorldFrame frame = waterFrame(1);
        frame.sunVisible = false;
        drawRideWorld(world, frame);
        for (const char* gone : {"sun position", "sun", "sun test", "flares"}) {
            EXPECT_FALSE(world.has(gone)) << gone;
        }
    }
    // No trains while the simulation stands; no dynamic shadow either.
    {
        RecordingWorld world;
        // simulationRuns is left at its default, and that alone keeps the trains out; the static
        // shadow doesn't depend on it.
        RideWorldFrame frame;
        frame.shadowLevel = 3;
        drawRideWorld(world, frame);
        EXPECT_FALSE(world.has("trains"));
        EXPECT_FALSE(world.has("dynamic shadow"));
        EXPECT_TRUE(world.has("static shadow"));
    }
}

} // namespace
