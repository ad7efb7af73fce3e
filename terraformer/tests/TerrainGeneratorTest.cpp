/*
 * Tests the landscape generator from its grid functions up to the OK step of its dialog model. The
 * model turns slider values into the grid's low, high and threshold; generate seeds the random
 * numbers, fills the grid by the chosen method and erodes it, and ok turns the grid into terrain
 * heights. Values under the threshold are water. Tests that need a repeatable landscape set
 * seedSource before they call generate, since the seed is taken there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/platform/Random.h"
#include "terraformer/generator/GeneratorDialogModel.h"
#include "terraformer/generator/TerrainGenerator.h"
#include "terraformer/tests/support/RecordingPort.h"

namespace terraformer {
namespace {

constexpr uint32_t kSeed = 4711;
// The grid has 128 cells a side, so the last column and the last row are 127.
constexpr int kLast = kGeneratorSide - 1;

std::pair<float, float> valueRange(const TerrainGenerator& generator) {
    const auto [low, high] = std::minmax_element(generator.values.begin(), generator.values.end());
    return {*low, *high};
}

TEST(TerrainGenerator, PlasmaSetsEveryCellWithinOneTo255AndScalesIntoLowToHigh) {
    struct Case { int flattening; int coverage; };
    for (const Case c : {Case{31, 50}, Case{0, 0}, Case{120, 100}}) {
        GeneratorDialogModel model;
        model.setSliderValue(kFlatteningSlider, c.flattening);
        model.setSliderValue(kCoverageSlider, c.coverage);
        // With no softness there are no erosion passes, so the range checked below is that of the
        // scaling alone.
        model.setSliderValue(kSoftnessSlider, 0);

        TerrainGenerator raw;
        // The two steps below draw from the shared random numbers, so the seed has to be set
        // first, and the corners must hold values before the area between them is divided.
        vx3d::seedRandom(kSeed);
        seedPlasmaCorners(raw);
        subdividePlasma(raw, 0, 0, kLast, kLast);
        EXPECT_EQ(raw.depth, 0) << "every level is left again";
        const auto [rawLow, rawHigh] = valueRange(raw);
        // A new grid holds zeros, so a lowest value of at least 1 shows that the subdivision
        // reached each cell.
        EXPECT_GE(rawLow, 1.0f) << "no cell left unset, flattening " << c.flattening;
        EXPECT_LE(rawHigh, 255.0f);

        model.generate({});
        // Flattening 31 must give values from 31 to 224 that spread over more than 0.3 * 193,
        // about 58. At 120 the band is only 120 to 135, and a spread above 4.5 is enough.
        const float low = static_cast<float>(c.flattening);
        const auto [scaledLow, scaledHigh] = valueRange(model.grid());
        EXPECT_GE(scaledLow, low) << c.flattening;
        EXPECT_LE(scaledHigh, 255.0f - low) << c.flattening;
        EXPECT_GT(scaledHigh - scaledLow, (255.0f - 2 * low) * 0.3f) << "a landscape, not a plain";
    }
}

TEST(TerrainGenerator, TheSameSeedGivesTheSameLandscapeAndGenerateTakesItsSeedFromTheSource) {
    GeneratorDialogModel first;
    GeneratorDialogModel second;
    first.seedSource = second.seedSource = [] { return kSeed; };
    first.generate({});
    second.generate({});
    EXPECT_EQ(first.grid().values, second.grid().values);
    // The source is asked again at the next generate, so a new one takes effect on a model that
    // has already generated.
    second.seedSource = [] { return kSeed + 1; };
    second.generate({});
    EXPECT_NE(first.grid().values, second.grid().values);
}

TEST(TerrainGenerator, SliderLabelsFollowTheirValues) {
    struct Case { int slider; int value; int label; const char* text; };
    // Values outside a slider's range are brought back to its limit: flattening 500 reads like
    // 120, and a block size of 0 becomes 1.
    const Case cases[] = {
        {kFlatteningSlider, 31, kFlatteningLabel, "25%"},  {kFlatteningSlider, 120, kFlatteningLabel, "99%"},
        {kFlatteningSlider, 500, kFlatteningLabel, "99%"}, {kCoverageSlider, 50, kCoverageLabel, "50%"},
        {kSoftnessSlider, 10, kSoftnessLabel, "x10"},      {kBlockSizeSlider, 12, kBlockSizeLabel, "12 x 12"},
        {kBlockSizeSlider, 0, kBlockSizeLabel, "1 x 1"},
    };
    for (const Case& c : cases) {
        GeneratorDialogModel model;
        model.setSliderValue(c.slider, c.value);
        EXPECT_EQ(model.labelText(c.label), c.text) << c.slider << " at " << c.value;
    }
    GeneratorDialogModel fresh;
    for (const GeneratorSlider& slider : kGeneratorSliders) {
        EXPECT_EQ(fresh.sliderValue(slider.sliderId), slider.start) << slider.sliderId;
    }
    // This is the middle of low and high at the start: (31 + 224) / 2 = 127.5.
    EXPECT_FLOAT_EQ(fresh.grid().threshold, 127.5f);
    EXPECT_FALSE(fresh.blockSizeEnabled());
    fresh.setMethod(GeneratorMethod::BlockSoften);
    EXPECT_TRUE(fresh.blockSizeEnabled());
}

TEST(TerrainGenerator, EitherSliderMovesTheWaterThresholdWithTheCoverage) {
    GeneratorDialogModel model;
    // The threshold is low plus the coverage's share of high - low, and high is 255 - low.
    // Flattening 60 thus gives 60 and 195, and the threshold must follow at once: 60 without
    // coverage, 195 with full coverage.
    model.setSliderValue(kCoverageSlider, 0);
    EXPECT_FLOAT_EQ(model.grid().threshold, 31.0f);
    model.setSliderValue(kFlatteningSlider, 60);
    EXPECT_FLOAT_EQ(model.grid().low, 60.0f);
    EXPECT_FLOAT_EQ(model.grid().high, 195.0f);
    EXPECT_FLOAT_EQ(model.grid().threshold, 60.0f) << "no coverage: the water line lies at low";
    model.setSliderValue(kCoverageSlider, 100);
    EXPECT_FLOAT_EQ(model.grid().threshold, 195.0f);
}

TEST(TerrainGenerator, HeightsLieAtTheWaterLevelPlusTheDistanceToTheThresholdHalvedAndCappedBelowIt) {
    struct Case { float value; float height; };
    const float t = 100.0f;
    const float level = -1.0f;
    // From the threshold up the height is the level plus the full distance: 250 gives -1 + 150 =
    // 149. Below it half the distance counts, at most 10: 90 gives -1 - 5 = -6, while 70 would go
    // down by 15 and stops at -11.
    for (const Case c : {Case{100, -1}, Case{90, -6}, Case{70, -11}, Case{0, -11}, Case{250, 149}}) {
        EXPECT_FLOAT_EQ(generatedHeight(c.value, t, level), c.height) << c.value;
    }
}

TEST(TerrainGenerator, WithoutFlatteningOrWaterEveryHeightLiesAboveTheWaterUpToAbout250) {
    TerrainModel terrain;
    newTerrain(terrain);
    GeneratorDialogModel model;
    model.seedSource = [] { return kSeed; };
    model.setSliderValue(kFlatteningSlider, 0);
    model.setSliderValue(kCoverageSlider, 0);
    // At threshold 0 no grid value lies below the water line, so each height less the water level
    // is the grid value itself.
    EXPECT_FLOAT_EQ(model.grid().threshold, 0.0f);
    model.generate({});
    // No recording port is installed here, so a question about the size would be answered with
    // Cancel and give StayOpen. Applied depends on newTerrain having sides that need no question.
    ASSERT_EQ(model.ok(terrain), GeneratorDialogModel::OkResult::Applied);
    // Both start values lie far outside the possible heights, so the first point replaces them.
    float lowest = 1e9f, highest = -1e9f;
    for (const Vector3& p : terrain.points) {
        lowest = std::min(lowest, p.y - terrain.waterLevel);
        highest = std::max(highest, p.y - terrain.waterLevel);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_GT(highest, 150.0f) << "the generator does not keep to the tools' range";
    EXPECT_LE(highest, 255.0f);
}

TEST(TerrainGenerator, BlockSoftenWithoutErosionLeavesUniformBlocks) {
    GeneratorDialogModel model;
    model.seedSource = [] { return kSeed; };
    model.setMethod(GeneratorMethod::BlockSoften);
    // Erosion would blend neighbouring blocks, and the cells of a block would no longer be equal.
    model.setSliderValue(kSoftnessSlider, 0);
    model.generate({});
    const TerrainGenerator& grid = model.grid();
    std::set<float> blockValues;
    for (int row = 0; row < kGeneratorSide; ++row) {
        for (int column = 0; column < kGeneratorSide; ++column) {
            // Integer division finds the first cell of a block: column 17 gives 17 / 12 * 12 = 12.
            // As 128 is no multiple of 12, the last block in each direction is only 8 cells long.
            const float corner = grid.at(column / 12 * 12, row / 12 * 12);
            ASSERT_EQ(grid.at(column, row), corner) << column << ", " << row;
        }
    }
    for (int row = 0; row < kGeneratorSide; row += 12) {
        for (int column = 0; column < kGeneratorSide; column += 12) {
            blockValues.insert(grid.at(column, row));
            EXPECT_GE(grid.at(column, row), 31.0f);
            EXPECT_LT(grid.at(column, row), 224.0f);
        }
    }
    // Some of the 121 blocks may draw the same value, so the test asks only for more than 50
    // different ones.
    EXPECT_GT(blockValues.size(), 50u) << "11 x 11 blocks of their own values";
}

TEST(TerrainGenerator, ErosionReportsItsPassesAndBlockSoftenErodesThreeTimesAsLong) {
    // A run of n passes reports n + 1 times, from 0 to 100 percent: softness 4 gives 5 reports,
    // and BlockSoften with 3 * 4 passes gives 13. Without passes nothing is reported.
    struct Case { GeneratorMethod method; int softness; size_t reports; };
    for (const Case c : {Case{GeneratorMethod::Plasma, 4, 5}, Case{GeneratorMethod::BlockSoften, 4, 13},
                         Case{GeneratorMethod::Plasma, 0, 0}}) {
        GeneratorDialogModel model;
        model.setMethod(c.method);
        model.setSliderValue(kSoftnessSlider, c.softness);
        std::vector<int> reports;
        model.generate([&](int percent) { reports.push_back(percent); });
        ASSERT_EQ(reports.size(), c.reports) << c.softness;
        if (!reports.empty()) {
            EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
            EXPECT_EQ(reports.front(), 0);
            EXPECT_EQ(reports.back(), 100);
        }
        reports.clear();
        // Eroding alone reports as often as the whole generation did, so filling the grid adds no
        // reports of its own.
        model.erodeMore([&](int percent) { reports.push_back(percent); });
        EXPECT_EQ(reports.size(), c.reports);
    }
}

TEST(TerrainGenerator, EdgeValuesUnderTheThresholdRiseAboveIt) {
    struct Case { float threshold; float value; float raised; };
    // The raised values fit the threshold plus a quarter of the old value, capped at 255: 40 under
    // 100 gives 110, and 240 under 250 would give 310 and ends at 255. Values at or above the
    // threshold stay as they are.
    const Case cases[] = {{100, 40, 110}, {100, 100, 100}, {100, 180, 180}, {250, 240, 255}, {100, 0, 100}};
    for (const Case& c : cases) {
        TerrainGenerator grid;
        std::fill(grid.values.begin(), grid.values.end(), c.value);
        grid.threshold = c.threshold;
        raiseGeneratorEdges(grid);
        // These are two opposite corners and a point in the middle of each edge.
        for (const auto& [column, row] : {std::pair{0, 0}, {64, 0}, {0, 64}, {kLast, 64}, {64, kLast}, {kLast, kLast}}) {
            EXPECT_FLOAT_EQ(grid.at(column, row), c.raised) << c.value << " at " << column << ", " << row;
        }
        // Both cells checked here lie directly beside an edge, so the raise must be exactly one
        // cell wide.
        EXPECT_EQ(grid.at(1, 1), c.value) << "inside untouched";
        EXPECT_EQ(grid.at(64, 126), c.value);
    }
}

// With the box ticked no point of the four edges is water once a generation or an Erode More
// with erosion passes is done, whatever the method, the seed or the sliders.
TEST(TerrainGenerator, WithEdgesAboveWaterEveryEdgePointEndsOnLand) {
    struct Case { GeneratorMethod method; int flattening; int coverage; int softness; };
    // Each case has a softness of at least 1, so erosion passes do run. Flattening 120 with
    // coverage 100 puts the threshold at the top of the range, 135, where almost the whole grid
    // counts as water unless its edges are raised.
    const Case cases[] = {{GeneratorMethod::Plasma, 31, 50, 10}, {GeneratorMethod::BlockSoften, 31, 50, 10},
                          {GeneratorMethod::Plasma, 0, 90, 1}, {GeneratorMethod::BlockSoften, 120, 100, 3},
                          {GeneratorMethod::Plasma, 60, 75, 100}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            GeneratorDialogModel model;
            model.seedSource = [seed] { return seed; };
            model.setMethod(c.method);
            model.setSliderValue(kFlatteningSlider, c.flattening);
            model.setSliderValue(kCoverageSlider, c.coverage);
            model.setSliderValue(kSoftnessSlider, c.softness);
            // The order matters: the second step goes on eroding the grid that the first one left,
            // with its edges already raised.
            for (const char* step : {"generate", "erode more"}) {
                if (step[0] == 'g') {
                    model.generate({});
                } else {
                    model.erodeMore({});
                }
                const TerrainGenerator& grid = model.grid();
                std::vector<std::pair<int, int>> wet;
                for (int i = 0; i < kGeneratorSide; ++i) {
                    // Each corner belongs to two edges and is visited twice, which at worst lists
                    // a wet corner twice.
                    for (const auto& [column, row] : {std::pair{i, 0}, {i, kLast}, {0, i}, {kLast, i}}) {
                        // A value equal to the threshold counts as land.
                        if (grid.at(column, row) < grid.threshold) {
                            wet.emplace_back(column, row);
                        }
                    }
                }
                // GoogleTest evaluates the streamed message only when the check fails, so
                // wet.front() is not called on an empty list.
                EXPECT_TRUE(wet.empty()) << step << ", method " << static_cast<int>(c.method) << ", flattening "
                                         << c.flattening << ", coverage " << c.coverage << ", softness " << c.softness
                                         << ", seed " << seed << ": " << wet.size() << " edge points under water, first "
                                         << wet.front().first << ", " << wet.front().second;
            }
        }
    }
}

TEST(TerrainGenerator, SmoothingAndReadingWrapAroundTheGrid) {
    TerrainGenerator grid;
    grid.at(0, 64) = 140.0f;
    grid.at(5, 5) = 7.0f;
    // Column -1 wraps to column 127, which holds 0, and column 128 wraps to column 0. In the third
    // check row 5 - 128 = -123 comes back to row 5.
    EXPECT_EQ(generatorValueAt(grid, -1, 64), 0.0f);
    EXPECT_EQ(generatorValueAt(grid, kGeneratorSide, 64), 140.0f);
    EXPECT_EQ(generatorValueAt(grid, 5, 5 - kGeneratorSide), 7.0f);
    // The results fit weights of 2 for a cell and its four side neighbours and 1 for its four
    // diagonal ones, divided by 14. The spike of 140 leaves 140 * 2 / 14 = 20 in five cells and 10
    // in four, again 140 in all; with the 7 from the other spike the sum is 147.
    smoothGeneratorGrid(grid);
    EXPECT_FLOAT_EQ(grid.at(0, 64), 20.0f);
    EXPECT_FLOAT_EQ(grid.at(kLast, 64), 20.0f) << "the spike in column 0 reaches column 127";
    EXPECT_FLOAT_EQ(grid.at(kLast, 63), 10.0f);
    EXPECT_FLOAT_EQ(grid.at(1, 65), 10.0f);
    EXPECT_EQ(grid.at(2, 64), 0.0f);
    // A sum over the whole grid also finds values lost or counted twice where the smoothing wraps
    // at the edges.
    float sum = 0.0f;
    for (const float v : grid.values) {
        sum += v;
    }
    EXPECT_NEAR(sum, 147.0f, 1e-3f) << "smoothing keeps the volume";
}

TEST(TerrainGenerator, ThePreviewShowsLandGreenAndWaterBlueWithRowZeroAtTheTop) {
    TerrainGenerator grid;
    grid.threshold = 100.0f;
    std::fill(grid.values.begin(), grid.values.end(), 100.0f);
    grid.at(3, 0) = 255.0f;  // highest land
    grid.at(4, 0) = 0.0f;    // deepest water
    grid.at(5, 0) = 99.9f;   // shallowest water
    grid.at(6, kLast) = 0.0f;
    TerraImage preview;
    drawGeneratorPreview(grid, preview);
    ASSERT_EQ(preview.width, kGeneratorSide);
    ASSERT_EQ(preview.height, kGeneratorSide);
    // The bitmap holds the bottom row first: row 0 of the grid is its last row.
    const auto bgr = [&](int x, int yFromTop) {
        const uint8_t* p = &preview.previewBitmap[previewBitmapOffset(preview, x, yFromTop)];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The top row starts after 127 others, at 127 * 128 * 3 = 48768. A row of 384 bytes is already
    // a multiple of four and needs no padding.
    EXPECT_EQ(previewBitmapOffset(preview, 0, 0), size_t{kLast} * kGeneratorSide * 3);
    // Green runs from 63 at the threshold to 255 at the highest land. Blue runs from 128 at the
    // deepest water to 255 just below the threshold, so a shore shows as a sharp change of colour.
    EXPECT_EQ(bgr(0, 0), (std::vector<int>{0, 63, 0})) << "land at the threshold";
    EXPECT_EQ(bgr(3, 0), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(bgr(4, 0), (std::vector<int>{128, 0, 0}));
    EXPECT_EQ(bgr(5, 0)[0], 255);
    EXPECT_EQ(bgr(6, kLast), (std::vector<int>{128, 0, 0}));
    EXPECT_EQ(bgr(6, 0), (std::vector<int>{0, 63, 0}));
}

class GeneratorOkTest : public ::testing::Test {
protected:
    GeneratorOkTest() {
        // A side of 64 differs from the generator's 128, so ok has to ask before it replaces the
        // terrain. The texture name and the one snapshot below show afterwards whether the terrain
        // was touched.
        resizeTerrain(terrain, 64, 64);
        finishTerrainRebuild(terrain);
        terrain.groundTexture = "TeraTextures\\Mine.tga";
        pushUndoSnapshot(terrain);
        model.seedSource = [] { return kSeed; };
        model.generate({});
    }

    // Constructing this member installs it, so it already takes the messages when the
    // constructor's body runs.
    RecordingPort port;
    TerrainModel terrain;
    GeneratorDialogModel model;
};

TEST_F(GeneratorOkTest, CancelKeepsTheDialogAndNoLeavesTheTerrain) {
    // Answers are handed out in order: the first ok gets Cancel and keeps the dialog open, and the
    // second call gets No.
    port.answers = {MessageAnswer::Cancel, MessageAnswer::No};
    EXPECT_EQ(model.ok(terrain), GeneratorDialogModel::OkResult::StayOpen);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text,
              "The terrain structure size will be changed removing all Undo cache.\nDo you wish to continue?");
    EXPECT_EQ(port.messages[0].title, "Confirm...");
    EXPECT_EQ(port.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(model.ok(terrain), GeneratorDialogModel::OkResult::CloseUnchanged);
    EXPECT_EQ(terrain.width, 64);
    EXPECT_EQ(terrain.groundTexture, "TeraTextures\\Mine.tga");
    EXPECT_EQ(terrain.undoSnapshots.size(), 1u);
}

TEST_F(GeneratorOkTest, YesGivesA128TerrainOfTheGridWithTheDefaultSettings) {
    port.answers = {MessageAnswer::Yes};
    ASSERT_EQ(model.ok(terrain), GeneratorDialogModel::OkResult::Applied);
    ASSERT_EQ(terrain.width, 128);
    ASSERT_EQ(terrain.depth, 128);
    EXPECT_EQ(terrain.groundTexture, "GrassTerrain.jpg");
    EXPECT_FLOAT_EQ(terrain.cellSizeX, 8.0f);
    EXPECT_TRUE(terrain.undoSnapshots.empty());
    const TerrainGenerator& grid = model.grid();
    // Grid and terrain share column and row without any turning, and the heights are measured from
    // a water level of -1.
    for (const auto& [column, row] : {std::pair{0, 0}, {17, 90}, {127, 3}}) {
        EXPECT_FLOAT_EQ(terrain.points[terrain.indexOf(column, row)].y,
                        generatedHeight(grid.at(column, row), grid.threshold, -1.0f))
            << column << ", " << row;
    }
    EXPECT_NE(terrain.normals[terrain.indexOf(64, 64)], Vector3(0, 1, 0)) << "normals rebuilt";
}

TEST_F(GeneratorOkTest, A128TerrainIsReplacedWithoutAQuestionAndNothingBeforeAGeneration) {
    // A model that has not generated has nothing to apply, so its ok returns without asking,
    // although the terrain is still 64 by 64 and would otherwise need the question.
    GeneratorDialogModel idle;
    EXPECT_EQ(idle.ok(terrain), GeneratorDialogModel::OkResult::StayOpen);
    EXPECT_FALSE(idle.hasGenerated());
    resizeTerrain(terrain, 128, 128);
    // The snapshot is pushed after the resize above, so an empty list at the end can only be the
    // work of ok.
    pushUndoSnapshot(terrain);
    EXPECT_EQ(model.ok(terrain), GeneratorDialogModel::OkResult::Applied);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(terrain.undoSnapshots.empty()) << "the resize drops the snapshots";
}

} // namespace
} // namespace terraformer
