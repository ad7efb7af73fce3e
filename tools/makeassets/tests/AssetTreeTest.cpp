// Checks the data tree the build wrote into the program folder: every name this generator
// owns, spelt and cased exactly, in the format and shape its loader needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/NormalFile.h"
#include "engine/files/BitmapLoader.h"
#include "engine/platform/PathHelpers.h"
#include "engine/sound/SoundFileLoader.h"
#include "engine/tests/support/TestFolders.h"
#include "engine/util/PowerOfTwo.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/services/RequiredFolders.h"
#include "simulator/app/DefaultTexts.h"
#include "tools/makeassets/AssetRecipe.h"
#include "tools/makeassets/RecipeGroups.h"

namespace fs = std::filesystem;

namespace {

// Used in two ways: the fixtures mount it, so that images and sounds are found by relative name
// through the file system manager, while the text tests and the existence checks join names to it
// and read straight from disk.
const fs::path kProgramFolder = test_folders::programFolder();

// The image at a name of the program folder, loaded as the programs load it (the program
// folder is mounted by the fixtures below); null when it does not load.
std::unique_ptr<vx3d::Bitmap> loadImage(const std::string& name) {
    return vx3d::loadBitmap(name);
}

// Mounts the program folder as the data file system, as the programs do at start-up.
class ProgramFolderTest : public ::testing::Test {
protected:
    // The manager is installed only once the mount has succeeded. A failed ASSERT_TRUE leaves
    // SetUp early, and gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(kProgramFolder.string()));
        vx3d::setFileSystemManager(std::move(files));
    }
    // The manager is global and would outlive the fixture, so it is taken out again and no later
    // test finds this folder mounted by accident.
    void TearDown() override { vx3d::setFileSystemManager(nullptr); }
};

// v & (v - 1) clears the lowest set bit, so nothing is left when there was just one: 64 & 63 is 0,
// while 96 & 95 is 64. The test for v > 0 comes first because zero would otherwise pass.
bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Steps through the pixels four bytes at a time and compares the three colour bytes; the fourth,
// alpha, is not looked at. One unequal pixel is enough to fail the image.
bool isGrey(const vx3d::Bitmap& image) {
    const uint8_t* p = image.getPixels();
    for (int i = 0; i < image.getWidth() * image.getHeight(); ++i, p += 4) {
        if (p[0] != p[1] || p[1] != p[2]) {
            return false;
        }
    }
    return true;
}

// Packs the four bytes with the first in the lowest bits, so callers get alpha with >> 24 and the
// first colour with & 0xFF. x and y must lie inside the image, as nothing checks them. In an image
// 256 wide, x 3 and y 2 start at byte (2 * 256 + 3) * 4 = 2060.
uint32_t pixel(const vx3d::Bitmap& image, int x, int y) {
    const uint8_t* p = image.getPixels() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Every image the generator owns.
std::vector<std::string> imageNames() {
    std::vector<std::string> names;
    // Images are picked out of the recipes by extension alone, so a new image output is covered by
    // the decoding test without being listed anywhere else.
    for (const auto& recipe : makeassets::allRecipes()) {
        for (const std::string& name : recipe.outputs) {
            std::string extension;
            vx3d::system::getExtension(name, extension);
            for (const char* e : {".tex", ".tgx", ".jpx", ".png", ".jpg", ".bmp"}) {
                // The comparison ignores case, and since the six extensions all differ, an output
                // is added at most once.
                if (vx3d::system::compareNoCase(extension, e) == 0) {
                    names.push_back(name);
                }
            }
        }
    }
    return names;
}

class AssetTree : public ProgramFolderTest {};

} // namespace

TEST_F(AssetTree, EveryNameTheLoadersAskForIsThereWithItsExactCase) {
    // Written out by hand and not taken from the recipes, so a name that is dropped or renamed in
    // a recipe still fails here. Folders and files are mixed, as fs::exists accepts both.
    const char* names[] = {
        "help", "data", "tracks", "cartextures", "teratextures", "environments", "objects",
        "update15/title.jpg", "data/logo.tex", "update16/language.txt", "environments/Default.env",
        "update16/arrowcursor.png", "update16/newfont.vxfont", "data/button.wdt", "data/tree1.tex",
        "update15/trees/trees.env", "data/ground.tex", "data/bg.tex", "update15/env/SoBaHnorth.png",
        "update15/env/SoBaHsouth.png", "update15/env/SoBaHeast.png", "update15/env/SoBaHwest.png",
        "update15/env/SoBaHup.png", "update15/env/clouds1.png", "update15/env/clouds2.png", "data/sun.tex",
        "data/flare1.tex", "data/flare6.tex", "data/tree0.tex", "data/tree2_TOP.tex", "data/op.tex",
        "update15/station/steel-rafters.png", "update15/station/steel-front.jpg",
        "woody/wooden-type_rafters.tgx", "woody/wooden-type_topside.jpx", "data/gitter.tex", "data/chain.tex",
        "data/trwheel.tex", "data/lim.tex", "woody/woodyrail.tgx", "woody/vertwhel.jpx",
        "woody/woody tunnel entry1inside.tgx", "woody/woody walkboard1.tgx",
        "update16/newwater/water_arb.vp.txt", "update16/newwater/water_arb.fp.txt",
        "update16/newwater/Waterbump3.bmp", "update16/newwater/Waterbump3_quarter.png",
        "teratextures/GrassTerrain.jpg", "teratextures/SandDetail.jpg", "teratextures/SandStoneTerrain.jpg",
        "teratextures/LavaRockTerrain.jpg", "teratextures/DeepSeaWater.jpg", "teratextures/grass2terrain.jpg",
        "data/harnessclose.wdt", "data/wind.wdt", "woody/woodycnoisea.wax", "woody/woodychain.wax",
        "update16/motor2_reduced_stereo.wav", "update16/RU_Ridoruz_Lift.wav", "tracks/Tarvelon Demo.vxtrack",
    };
    for (const char* name : names) {
        EXPECT_TRUE(fs::exists(kProgramFolder / name)) << name;
    }
    EXPECT_TRUE(checkRequiredFolders(kProgramFolder.string()).empty());
    // Every declared output of every recipe, too.
    for (const auto& recipe : makeassets::allRecipes()) {
        // The other direction: outputs that the hand-written list does not mention must also have
        // reached the disk.
        for (const std::string& name : recipe.outputs) {
            EXPECT_TRUE(fs::exists(kProgramFolder / name)) << name;
        }
    }
}

TEST_F(AssetTree, EveryImageDecodesWithPowerOfTwoEdges) {
    const std::vector<std::string> names = imageNames();
    // Guards the loop below, which would pass without checking anything if the recipes yielded no
    // images.
    ASSERT_GT(names.size(), 90u);
    // The style previews are dialog pictures of 120 x 90, never textures.
    const std::vector<std::string> previews = makeassets::stylePreviewNames();
    for (const std::string& name : names) {
        const auto image = loadImage(name);
        // Stops the test here because the image is dereferenced below. The size check further down
        // uses EXPECT, so one run reports every badly sized image.
        ASSERT_NE(image, nullptr) << name;
        // Previews are exempt from the size rule only; they have already had to decode above. The
        // names must match exactly, case included.
        if (std::find(previews.begin(), previews.end(), name) != previews.end()) {
            continue;
        }
        // rfind with start position 0 can match only at the front, so this asks whether the name
        // begins with the folder.
        if (name.rfind("data/terraformer/", 0) == 0) {
            continue;  // the terrain editor's tool bar and window pictures, never textures
        }
        // Each edge is judged alone, so an oblong image such as 1024 x 256 passes.
        EXPECT_TRUE(isPowerOfTwo(image->getWidth()) && isPowerOfTwo(image->getHeight()))
            << name << " " << image->getWidth() << " x " << image->getHeight();
    }
}

TEST_F(AssetTree, ImagesHaveTheShapeAndChannelsTheirUsersNeed) {
    // alpha: 0 opaque, 1 only 0 and 255 (alpha-tested), 2 any (blended); -1 not checked.
    struct Case { const char* name; int width; int height; int alpha; bool grey; };
    // A width of 0 leaves the size unchecked, and grey set to false makes no demand: it does not
    // say the image must be coloured.
    const Case cases[] = {
        {"data/bg.tex", 1024, 256, 1, false},
        {"data/tree0.tex", 0, 0, 1, false}, {"data/tree1.tex", 0, 0, 1, false}, {"data/tree2.tex", 0, 0, 1, false},
        {"data/tree0_TOP.tex", 0, 0, 1, false}, {"data/tree1_TOP.tex", 0, 0, 1, false},
        {"data/tree2_TOP.tex", 0, 0, 1, false},
        {"data/tree3.tex", 0, 0, 1, false}, {"data/tree4.tex", 0, 0, 1, false}, {"data/tree5.tex", 0, 0, 1, false},
        {"data/tree6.tex", 0, 0, 1, false}, {"data/tree7.tex", 0, 0, 1, false}, {"data/tree8.tex", 0, 0, 1, false},
        {"data/tree9.tex", 0, 0, 1, false}, {"data/tree9_TOP.tex", 0, 0, 1, false},
        {"update15/env/clouds1.png", 0, 0, 2, false}, {"update15/env/clouds2.png", 0, 0, 2, false},
        {"data/sun.tex", 0, 0, 0, true},
        {"data/flare1.tex", 0, 0, 0, true}, {"data/flare2.tex", 0, 0, 0, true}, {"data/flare3.tex", 0, 0, 0, true},
        {"data/flare4.tex", 0, 0, 0, true}, {"data/flare5.tex", 0, 0, 0, true}, {"data/flare6.tex", 0, 0, 0, true},
        {"update16/newwater/Waterbump3.bmp", 256, 256, 0, true},
        {"update16/newwater/Waterbump3_quarter.png", 128, 128, 0, true},
        {"data/gitter.tex", 0, 0, 1, false}, {"data/waitdoor.tex", 0, 0, 1, false},
        {"data/ground.tex", 0, 0, 0, false}, {"data/op.tex", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const auto image = loadImage(c.name);
        ASSERT_NE(image, nullptr) << c.name;
        // The width decides for both edges, so a row that gives a width must give the height as
        // well.
        if (c.width > 0) {
            EXPECT_EQ(image->getWidth(), c.width) << c.name;
            EXPECT_EQ(image->getHeight(), c.height) << c.name;
        }
        // The class has to match exactly: a cloud picture listed as 2 fails if its alpha holds
        // nothing but 0 and 255, and a tree listed as 1 fails if it has soft edges.
        EXPECT_EQ(vx3d::classifyAlpha(image->getPixels(), image->getWidth(), image->getHeight()), c.alpha) << c.name;
        if (c.grey) {
            EXPECT_TRUE(isGrey(*image)) << c.name;
        }
    }
}

TEST_F(AssetTree, SkyFacesMeetWithoutSeams) {
    const auto up = loadImage("update15/env/SoBaHup.png");
    ASSERT_NE(up, nullptr);
    // The loops below use n for rows as well as columns, so they rely on square faces.
    const int n = up->getWidth();
    std::vector<std::unique_ptr<vx3d::Bitmap>> sides;
    // The order matters: it goes around the horizon, so that neighbours in the list are neighbours
    // in the sky.
    for (const char* side : {"north", "east", "south", "west"}) {
        sides.push_back(loadImage(std::string("update15/env/SoBaH") + side + ".png"));
        ASSERT_NE(sides.back(), nullptr) << side;
        ASSERT_EQ(sides.back()->getWidth(), n) << side;
    }
    for (size_t i = 0; i < sides.size(); ++i) {
        const vx3d::Bitmap& face = *sides[i];
        // The modulo closes the ring: for the west face, i is 3 and (3 + 1) % 4 leads back to
        // north at 0.
        const vx3d::Bitmap& next = *sides[(i + 1) % sides.size()];
        for (int y = 0; y < n; ++y) {
            // The right edge of a face continues as the left edge of the next one around.
            ASSERT_EQ(pixel(face, n - 1, y), pixel(next, 0, y)) << i << " row " << y;
        }
        for (int x = 0; x < n; ++x) {
            // The top row meets the up face's border, whichever border that is.
            ASSERT_EQ(pixel(face, x, n - 1), pixel(*up, 0, 0)) << i << " column " << x;
        }
    }
    // All four borders of the up face must be one flat colour. Together with the check above,
    // every side face then meets it without a seam, however the up face is turned.
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(pixel(*up, k, 0), pixel(*up, 0, 0));
        ASSERT_EQ(pixel(*up, k, n - 1), pixel(*up, 0, 0));
        ASSERT_EQ(pixel(*up, 0, k), pixel(*up, 0, 0));
        ASSERT_EQ(pixel(*up, n - 1, k), pixel(*up, 0, 0));
    }
}

TEST_F(AssetTree, ThePanoramaSkylineWrapsAroundTheRing) {
    const auto band = loadImage("data/bg.tex");
    ASSERT_NE(band, nullptr);
    // The height of the opaque part of the first and last columns differs by a few pixels at
    // most, so the ring of four panels shows no step where it closes.
    auto skyline = [&](int x) {
        // Later rows overwrite earlier ones, so the result is the highest row with alpha of 128 or
        // more, and transparent gaps below it do not matter. A column with no such pixel gives 0.
        int top = 0;
        for (int y = 0; y < band->getHeight(); ++y) {
            if ((pixel(*band, x, y) >> 24) > 127) {
                top = y;
            }
        }
        return top;
    };
    EXPECT_LE(std::abs(skyline(0) - skyline(band->getWidth() - 1)), 3);
    // These two bounds keep the comparison above from passing on an empty or a filled band: 0
    // would mean a column with nothing opaque above its bottom row, and the last row would mean no
    // sky left over the skyline.
    EXPECT_GT(skyline(0), 0);
    EXPECT_LT(skyline(0), band->getHeight() - 1);
}

TEST_F(AssetTree, TheConsoleLampsShowOnBrighterThanOff) {
    const auto panel = loadImage("data/op.tex");
    ASSERT_NE(panel, nullptr);
    const int w = panel->getWidth();
    const int h = panel->getHeight();
    // The centre of the top-row cell u0..u1 (v 0.875..1).
    auto brightness = [&](double u0, double u1) {
        // For the cell 0.5 to 0.625 the centre is u 0.5625, which in a panel of 256 x 256 is
        // column 144, row 240. Sampling the middle keeps clear of the cell's edges.
        const uint32_t p = pixel(*panel, int((u0 + u1) / 2 * w), int(0.9375 * h));
        // The sum of the three colours, from 0 to 765; alpha is left out.
        return int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF);
    };
    EXPECT_GT(brightness(0.5, 0.625), brightness(0.625, 0.75));    // upper lamp: on, off
    EXPECT_GT(brightness(0.875, 1.0), brightness(0.75, 0.875));    // lower lamp: off, on
}

class AssetSounds : public ProgramFolderTest {};

TEST_F(AssetSounds, EverySoundLoadsAndLoopsJoinTheirEndToTheirStart) {
    struct Case { const char* name; int channels; bool loops; };
    const Case cases[] = {
        {"data/harnessclose.wdt", 1, false}, {"data/harnessopen.wdt", 1, false}, {"data/station.wdt", 1, true},
        {"data/brakes.wdt", 1, false},       {"data/pneumatic.wdt", 1, false},   {"data/button.wdt", 1, false},
        {"data/wind.wdt", 1, true},          {"woody/woodybrk.wax", 1, false},   {"woody/woodybrkopen.wax", 1, false},
        {"woody/woodycnoisea.wax", 1, true}, {"woody/woodycnoiseb.wax", 1, true}, {"woody/woodychain.wax", 1, true},
        {"update16/motor2_reduced_stereo.wav", 2, true}, {"update16/newwheel_loop.wav", 1, true},
        {"update16/steelroll_slow.wav", 1, true},        {"update16/steelroll_fast.wav", 1, true},
        {"update16/newchain.wav", 1, true},              {"update16/RU_Ridoruz_Lift.wav", 1, true},
    };
    for (const Case& c : cases) {
        // Loaded by relative name, which is why this suite needs the mounted folder.
        auto sound = vx3d::loadSoundFile(c.name, true);
        ASSERT_NE(sound, nullptr) << c.name;
        ASSERT_TRUE(sound->open()) << c.name;
        EXPECT_EQ(sound->getChannels(), c.channels) << c.name;
        EXPECT_EQ(sound->getBitsPerSample(), 16) << c.name;
        // Also protects the code below: with more than 1000 frames, the first and last frame exist
        // and the buffer is not empty.
        ASSERT_GT(sound->getLength(), 1000u) << c.name;
        // The length counts frames, and a frame holds one sample per channel, whereas read wants
        // bytes. 1500 stereo frames make 3000 samples and 6000 bytes.
        std::vector<int16_t> samples(size_t(sound->getLength()) * c.channels);
        ASSERT_TRUE(sound->read(samples.data(), uint32_t(samples.size() * 2), false)) << c.name;
        int peak = 0;
        int largestStep = 0;
        // Samples of the channels alternate, so going back by the channel count finds the same
        // channel one frame earlier. The loop starts at the second frame because the first has
        // nothing before it.
        for (size_t i = c.channels; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(int(samples[i])));
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - c.channels]));
        }
        EXPECT_GT(peak, 3000) << c.name;  // audible
        if (c.loops) {
            // Wrapping from the last frame to the first jumps no more than the sound itself does.
            const int wrapStep = std::abs(samples.front() - samples[samples.size() - c.channels]);
            EXPECT_LE(wrapStep, largestStep) << c.name;
        }
        sound->close();
    }
}

TEST(AssetTexts, EveryLineOfTheTextFilesParsesAsKeyAndValue) {
    struct Case { const char* name; size_t keys; const char* key; const char* value; };
    // The key counts are exact, so adding or removing a line in a generated file means changing
    // its number here too. trees.env appears twice to check two of its pairs.
    const Case cases[] = {
        {"update16/language.txt", 234, "sim.gui.common.cancel", "abbrechen"},
        {"environments/Default.env", 81, "sim.fog.density", "0.002"},
        {"update15/trees/trees.env", 30, "sim.tree2.texture.path", "data/tree0.tex"},
        {"update15/trees/trees.env", 30, "sim.tree10.texture.path", "data/tree9.tex"},
    };
    for (const Case& c : cases) {
        auto file = vx3d::createNormalFile((kProgramFolder / c.name).string());
        Properties properties;
        properties.loadFromFile(*file);
        // The parser's count and the count of raw lines further down are both held against the
        // same number, so a line the parser drops shows up as a difference.
        EXPECT_EQ(properties.size(), c.keys) << c.name;
        ASSERT_NE(properties.getString(c.key), nullptr) << c.name;
        EXPECT_STREQ(properties.getString(c.key), c.value) << c.name;
        // Every line is a comment or "key = value": nothing is silently skipped.
        std::ifstream in(kProgramFolder / c.name, std::ios::binary);
        std::string line;
        size_t pairs = 0;
        while (std::getline(in, line)) {
            // Blank lines and lines starting with # are not counted. The file is opened in binary,
            // so a stray carriage return stays in the line and makes it count as non-empty.
            if (!line.empty() && line[0] != '#') {
                EXPECT_NE(line.find(" = "), std::string::npos) << c.name << ": " << line;
                ++pairs;
            }
        }
        EXPECT_EQ(pairs, c.keys) << c.name;
    }
    // The German file is Latin-1: umlauts are single bytes.
    auto german = vx3d::createNormalFile((kProgramFolder / "update16/language.txt").string());
    Properties texts;
    texts.loadFromFile(*german);
    // The escape ends at the s, which is no hex digit, so \xF6 is a single byte here. A UTF-8 file
    // would hold two bytes in its place and fail.
    EXPECT_STREQ(texts.getString("sim.gui.resolutionbutton.caption"), "Aufl\xF6sung");
    for (int i = 1; i <= 8; ++i) {
        const std::string key = "sim.gui.info.info" + std::to_string(i) + ".caption";
        EXPECT_NE(texts.getString(key), nullptr) << key;
    }
}

TEST(AssetTexts, EveryGermanKeyIsOneTheSimulatorRegisters) {
    Properties defaults;
    // registerDefaultTexts is made to fill the local object by swapping the global pointer. The
    // old pointer must go back before this function ends, or the services would keep pointing at a
    // destroyed object.
    Properties* const before = catalogueServices().globalProperties;
    catalogueServices().globalProperties = &defaults;
    registerDefaultTexts();
    catalogueServices().globalProperties = before;
    std::ifstream in(kProgramFolder / "update16/language.txt", std::ios::binary);
    std::string line;
    int keys = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Cuts at the first separator, so a value may itself contain " = ". A line without one is
        // taken whole and then fails the lookup.
        const std::string key = line.substr(0, line.find(" = "));
        EXPECT_NE(defaults.getString(key), nullptr) << key;
        ++keys;
    }
    // Every text the simulator shows, which is all but its nine default settings.
    EXPECT_EQ(keys, static_cast<int>(defaults.size()) - 9);
}

TEST(AssetTexts, EveryTreeKindHasItsTextureAndItsTopView) {
    auto file = vx3d::createNormalFile((kProgramFolder / "update15/trees/trees.env").string());
    Properties properties;
    properties.loadFromFile(*file);
    for (int kind = 1; kind <= 10; ++kind) {
        // The path is read from the file because kind and picture numbers do not run in step: kind
        // 2 uses data/tree0.tex and kind 10 uses data/tree9.tex.
        const char* path = properties.getString("sim.tree" + std::to_string(kind) + ".texture.path");
        ASSERT_NE(path, nullptr) << kind;
        std::string top = path;
        // Inserts before the last dot, so data/tree9.tex becomes data/tree9_TOP.tex. The path must
        // have an extension, as insert throws when no dot is found.
        top.insert(top.rfind('.'), "_TOP");
        EXPECT_TRUE(std::filesystem::is_regular_file(kProgramFolder / path)) << path;
        EXPECT_TRUE(std::filesystem::is_regular_file(kProgramFolder / top)) << top;
    }
}
