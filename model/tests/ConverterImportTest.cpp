// A design converted by the shipped RCT2VX.so, bound as the editor binds it, loads as a track
// and rides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "converter/RCT2VX.h"
#include "converter/tests/DesignEncoder.h"
#include "engine/platform/SharedLibrary.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/TrackFileBytes.h"
#include "model/train/Train.h"

TEST(ConverterImport, AConvertedDesignLoadsAndRides) {
    std::unique_ptr<vx3d::system::SharedLibrary> library(
        vx3d::system::loadSharedLibrary(TARVELON_PROGRAM_DIR "/RCT2VX.so"));
    ASSERT_NE(library, nullptr);
    const auto convert = reinterpret_cast<RCT2VXConvertFunction>(library->getSymbol("convertRCT2VX"));
    const auto track = reinterpret_cast<RCT2VXGetTrackFunction>(library->getSymbol("getVXTrack"));
    const auto errors = reinterpret_cast<RCT2VXGetErrorTextFunction>(library->getSymbol("getErrorText"));
    const auto reset = reinterpret_cast<RCT2VXInitializeFunction>(library->getSymbol("initialize"));
    ASSERT_TRUE(convert && track && errors && reset);

    rct2vx::testing::TempFolder folder;
    const std::string path = folder.write("rect.td4", rct2vx::testing::encodeDesign(rct2vx::testing::closedRectangle()));
    const int32_t size = convert(path.c_str());
    ASSERT_GT(size, 0) << errors();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    ASSERT_EQ(track(bytes.data()), size);
    reset();

    const auto file = memoryFileWith(bytes);
    installTrackFileFormat();
    TrackDocument document;
    const int result = document.load(*file);
    trackFileFormat() = TrackFileFormat{};
    ASSERT_EQ(result, 0) << document.getLastError();
    EXPECT_GT(document.getSegmentCount(), 1);
    EXPECT_EQ(document.getVertexCount(), document.getSegmentCount());

    // The converted train is placed in the station and dispatched around the circuit.
    ASSERT_GE(document.getTrainCount(), 1);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    const Train* train = document.getTrain(0);
    const float placedAt = train->position;
    float farthest = 0.0f;
    for (int i = 0; i < 90 * 25; ++i) {  // 90 s of 40 ms steps
        ASSERT_TRUE(document.stepSimulation(0.04f, nullptr)) << "step " << i;
        ASSERT_TRUE(std::isfinite(train->position) && std::isfinite(train->speed));
        farthest = std::max(farthest, std::fabs(train->position - placedAt));
    }
    EXPECT_GT(farthest, 10.0f) << "the train never left the station";
    EXPECT_GE(train->stationStops, 1) << "the train did not come round to the station";
}
