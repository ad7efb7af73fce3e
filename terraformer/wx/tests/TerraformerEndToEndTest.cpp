/*
 * Takes a track through the running program and checks the file that comes out. Mouse events sent
 * to the canvas mark one grid point and raise it, then commands save the track and start the ride.
 * After the session has ended, the bytes read before the start and the saved ones are both loaded
 * by the model library and compared cell by cell and setting by setting. The original must be read
 * first, because saving overwrites the same file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <wx/statusbr.h>

#include "engine/render/GLDispatch.h"
#include "engine/tests/TestFiles.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/tests/support/OracleTracks.h"
#include "terraformer/util/TerraText.h"
#include "terraformer/wx/TerraformerCanvas.h"
#include "terraformer/wx/TerraformerFrame.h"
#include "terraformer/wx/tests/support/TerraformerSession.h"

namespace terraformer {
namespace {

// A mouse event at the canvas's pixel, handed to it as the toolkit hands a real one.
void sendMouse(TerraformerCanvas& canvas, wxEventType type, int x, int y, int wheelRotation = 0) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_wheelRotation = wheelRotation;
    // 120 is one notch of the wheel, so a rotation of 120 counts as a single step.
    event.m_wheelDelta = 120;
    event.SetEventObject(&canvas);
    // ProcessEvent handles the event before it returns, so callers can read the terrain right
    // after.
    canvas.GetEventHandler()->ProcessEvent(event);
}

// The one primary-marked grid point; npos when there is not exactly one.
size_t onlyPrimaryPoint(const TerrainModel& terrain) {
    size_t found = std::string::npos;
    for (size_t i = 0; i < terrain.markers.size(); ++i) {
        if (terrain.markers[i] == kMarkerPrimary) {
            // A second marked point makes the answer npos, the same as no point at all; callers
            // cannot tell the two apart.
            if (found != std::string::npos) {
                return std::string::npos;
            }
            found = i;
        }
    }
    return found;
}

// The track file format is a global that loading and saving go through, so it is installed for
// each test and replaced by an empty one afterwards.
class TerraformerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { installTrackFileFormat(); }
    void TearDown() override { trackFileFormat() = TrackFileFormat{}; }
};

// The user's way through the program: start on the demo track, click a point, raise it with
// the wheel, save, ride. The saved file is read back by the model library.
TEST_F(TerraformerEndToEnd, ARaisedPointIsSavedAndRiddenWithEverythingElseKept) {
    TerraformerSession session("e2e");
    const std::string track = session.file("tracks/Tarvelon Demo.vxtrack");
    const std::string original = readTestFile(track);
    ASSERT_TRUE(session.start({track}));
    // The first frame is awaited before the click, whose pixel is taken from the canvas's size.
    ASSERT_TRUE(session.waitForFrame());
    EXPECT_EQ(session.frame().GetStatusBar()->GetStatusText(0), "Track: Tarvelon Demo.vxtrack");

    // A click in the middle of the view marks the grid point under it, inside the world box.
    TerraformerCanvas& canvas = session.canvas();
    const wxSize size = canvas.GetClientSize();
    sendMouse(canvas, wxEVT_LEFT_DOWN, size.GetWidth() / 2, size.GetHeight() / 2);
    // Released at the pixel where it was pressed, which makes it a click and not a drag.
    sendMouse(canvas, wxEVT_LEFT_UP, size.GetWidth() / 2, size.GetHeight() / 2);
    const TerrainModel& terrain = terraformerState().terrain;
    const size_t clicked = onlyPrimaryPoint(terrain);
    ASSERT_NE(clicked, std::string::npos) << "the click marked no single point";
    // A copy: the wheel changes the terrain's point, and the position is still needed after the
    // session has ended.
    const Vector3 point = terrain.points[clicked];
    EXPECT_LT(std::fabs(point.x), 220.0f);
    EXPECT_LT(std::fabs(point.z), 220.0f);

    // Five notches up at 0.005 a unit of 120: 3 m.
    for (int notch = 0; notch < 5; ++notch) {
        // Stays at the clicked pixel; each notch adds 120 * 0.005 = 0.6 m.
        sendMouse(canvas, wxEVT_MOUSEWHEEL, size.GetWidth() / 2, size.GetHeight() / 2, 120);
    }
    // Saved before the ride, so the track named in the simulator's arguments already holds the
    // raised point.
    session.sendCommand(kCmdSaveTrack);
    session.sendCommand(kCmdRideInSim);
    EXPECT_EQ(session.simulatorArguments(),
              (std::vector<std::string>{session.file("TarvelonSimulator"), "-s", track}));
    ASSERT_TRUE(session.waitForFrame());
    // glGetError reports on the current context, so the canvas's own has to be made current first.
    ASSERT_TRUE(canvas.makeCurrent());
    EXPECT_EQ(vx3d::gl::dispatch.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // No message box is expected in the whole run; any that came up fails the test with its own
    // text.
    for (const auto& shown : session.port().messageBoxes) {
        ADD_FAILURE() << "message box " << shown.title << ": " << shown.text;
    }
    session.exit();

    const std::string saved = readTestFile(track);
    TrackDocument before;
    TrackDocument after;
    ASSERT_EQ(oracle::loadWithModel(before, original), 0) << before.getLastError();
    ASSERT_EQ(oracle::loadWithModel(after, saved), 0) << after.getLastError();
    const TerrainMap* was = before.getTerrainMap();
    const TerrainMap* is = after.getTerrainMap();
    // Both maps belong to the documents above, which have to outlive these pointers.
    ASSERT_TRUE(was != nullptr && is != nullptr);
    // Asserted, because the loops below use the old map's size and cell index for both maps.
    ASSERT_EQ(is->columns, was->columns);
    ASSERT_EQ(is->rows, was->rows);
    int clickedColumn = -1;
    int clickedRow = -1;
    for (int column = 0; column < was->columns; ++column) {
        for (int row = 0; row < was->rows; ++row) {
            // The clicked point is found by its ground position, not by its index, so the test
            // does not depend on the file and the terrain listing points in the same order. Height
            // is left out of the match.
            const vx3d::Vector3& p = was->cells[static_cast<size_t>(was->cellIndex(column, row))].position;
            if (std::fabs(p.x - point.x) < 0.01f && std::fabs(p.z - point.z) < 0.01f) {
                clickedColumn = column;
                clickedRow = row;
            }
        }
    }
    ASSERT_GE(clickedColumn, 0) << "no grid point of the file at the clicked one";
    for (int column = 0; column < was->columns; ++column) {
        for (int row = 0; row < was->rows; ++row) {
            const size_t cell = static_cast<size_t>(was->cellIndex(column, row));
            const float old = was->cells[cell].position.y;
            const float now = is->cells[cell].position.y;
            if (column == clickedColumn && row == clickedRow) {
                // The clicked point gets the full 3 m. Its neighbours up to 5 columns and rows
                // away are not checked, since the brush may raise them by less.
                EXPECT_NEAR(now - old, 3.0f, 1e-4f);
            } else if (std::abs(column - clickedColumn) > 5 || std::abs(row - clickedRow) > 5) {
                // Compared exactly: an untouched height must come through loading and saving
                // without any rounding.
                EXPECT_EQ(now, old) << "outside the brush at " << column << ", " << row;
            }
        }
    }
    EXPECT_EQ(is->cellSizeX, was->cellSizeX);
    EXPECT_EQ(is->cellSizeZ, was->cellSizeZ);
    for (const auto& [now, old] : {std::pair{is->groundTexture, was->groundTexture},
                                   std::pair{is->detailTexture, was->detailTexture},
                                   std::pair{is->waterTexture, was->waterTexture}}) {
        // Saving writes texture paths with backslashes, so "a/b.jpg" is expected back as
        // "a\b.jpg"; otherwise the names must be the same.
        EXPECT_EQ(now, replaceChar(old, '/', '\\'));
    }
    EXPECT_EQ(is->waterEnabled, was->waterEnabled);
    EXPECT_EQ(is->waterHeight, was->waterHeight);
    EXPECT_EQ(is->waterOpacity, was->waterOpacity);
    EXPECT_EQ(is->waveStrength, was->waveStrength);
    EXPECT_EQ(is->waveStrengthSet, was->waveStrengthSet);
    EXPECT_EQ(is->waterTextureRepeat, was->waterTextureRepeat);
    EXPECT_EQ(is->groundTextureRepeat, was->groundTextureRepeat);
    EXPECT_EQ(is->detailTextureRepeat, was->detailTextureRepeat);
    // Every other chunk is the bytes it was.
    EXPECT_TRUE(oracle::withoutRootChild(saved, "TERA") == oracle::withoutRootChild(original, "TERA"));
}

} // namespace
} // namespace terraformer
