#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/image/BMPBitmap.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/TempFolder.h"
#include "simulator/app/RideScreen.h"

namespace {

class RideScreenPixels : public vx3d::testing::GLContextTest {};

// A frame of two colours saved through the missing "screenshots" folder: the file holds the
// pixels read back from the frame.
TEST_F(RideScreenPixels, TheFileHoldsTheFrameAndTheFolderIsMade) {
    TempFolder base("ridescreen");
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWidth, kHeight / 4);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    ScreenshotTaker taker;
    taker.folder = (base.path / "screenshots").string();
    taker.localTime = [](vx3d::system::LocalTime& t) { t = vx3d::system::LocalTime{}; };
    vx3d::logOpen();
    ASSERT_TRUE(taker.take(kWidth, kHeight, "tracks\\loop.vxtrack"));
    EXPECT_EQ(taker.counter, 1u);
    const std::filesystem::path file = base.path / "screenshots" / "loop-000100000000000.bmp";
    ASSERT_TRUE(std::filesystem::exists(file)) << taker.lastPath;
    // The log names the file as the user finds it.
    EXPECT_NE(vx3d::getCollectedLogText().find("Screenshot: " + file.string() + "\n"), std::string::npos)
        << vx3d::getCollectedLogText();
    vx3d::logClose();

    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    vx3d::BMPBitmap bitmap;
    ASSERT_EQ(bitmap.decode(bytes.data(), bytes.size()), 0);
    ASSERT_EQ(bitmap.getWidth(), kWidth);
    ASSERT_EQ(bitmap.getHeight(), kHeight);
    for (const int y : {0, kHeight / 4 - 1, kHeight / 4, kHeight - 1}) {
        const vx3d::testing::Pixel frame = readPixel(kWidth / 2, y);
        const uint8_t* p = bitmap.getPixels() + (static_cast<size_t>(y) * kWidth + kWidth / 2) * 4;
        EXPECT_EQ((vx3d::testing::Pixel{p[0], p[1], p[2], 255}), frame) << "row " << y;
    }
}

// A folder that cannot be made (a file stands in its place) fails the screenshot.
TEST_F(RideScreenPixels, AnUnwritableFolderFailsTheScreenshot) {
    TempFolder base("ridescreenfail");
    std::ofstream(base.path / "screenshots") << "not a folder";
    ScreenshotTaker taker;
    taker.folder = (base.path / "screenshots").string();
    EXPECT_FALSE(taker.take(kWidth, kHeight, "loop.vxtrack"));
}

} // namespace
