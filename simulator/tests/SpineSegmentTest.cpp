/*
 * Checks that two kinds of track piece, each with two rails over a spine, pick their level of
 * detail by distance and draw in a fixed order. Each make is built once on a straight track while
 * one recording backend notes the display lists it creates. The piece is then drawn at distances
 * around every switch point, each time into a new recording that is turned into readable event
 * names. At the end the piece is drawn as a tunnel piece and released, and its lists must be gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "model/document/TrackDocument.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/tests/support/TrackDrawRecording.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderPremierSegment.h"
#include "simulator/track/RenderVekomaMK900Segment.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;

// The squared eye distance e, the tie list then drawn ("" for none) and the tube set.
struct DistanceCase {
    float e;
    const char* list;
    const char* set;
};

// A make whose track is two rails over a spine, as the draw test sees it.
struct SpineMake {
    const char* name;
    int style;
    std::function<RenderSpineSegment*(TrackDocument*)> make;  // a piece over [2, 14]
    const char* listNames[3];                                  // the tie levels of the three lists
    std::vector<DistanceCase> cases;
};

// Gives both classes one function signature, so the table can hold them as plain function
// pointers. The caller owns the piece and ends it with release.
template <class Segment>
RenderSpineSegment* makePiece(TrackDocument* document) {
    return new Segment(document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00, 0xFF0000, 0, nullptr);
}

TEST(SpineSegment, EachMakeDrawsByDistanceInOrderAndDeletesItsLists) {
    // The rows sit just below and exactly on each limit, and the limit itself belongs to the
    // farther level. The limits are squares: 324 is 18 squared, 1444 is 38 squared, 3364 is 58
    // squared and 25600 is 160 squared. Ties and tubes switch separately: at 324 the second make
    // changes its tubes to set 2 but keeps tie list 1.
    const SpineMake makes[] = {
        {"Premier",
         13,
         &makePiece<RenderPremierSegment>,
         {"1", "2", "3"},
         {{323.9f, "1", "1"},
          {324.0f, "2", "2"},
          {1443.9f, "2", "2"},
          {1444.0f, "3", "3"},
          {3363.9f, "3", "3"},
          {3364.0f, "3", "4"},
          {25599.0f, "3", "4"},
          {25600.0f, "", "4"}}},
        {"Vekoma MK900",
         38,
         &makePiece<RenderVekomaMK900Segment>,
         {"1", "3", "4"},
         {{323.9f, "1", "1"},
          {324.0f, "1", "2"},
          {1443.9f, "1", "2"},
          {1444.0f, "3", "3"},
          {3363.9f, "3", "3"},
          {3364.0f, "4", "4"},
          {1e6f, "4", "4"}}},
    };
    for (const SpineMake& make : makes) {
        SCOPED_TRACE(make.name);
        TrackDocument document;
        analytic_tracks::buildStraight(document, 20.0f, 1.0f);
        document.setStyle(make.style, 0);
        RideLightsFixture lights;
        tunnelLight->diffuse[0] = 0.08f;
        sunLight->diffuse[0] = 1.0f;
        // Lives as long as the piece, so the lists made by the constructor can still be checked
        // after the release.
        gl::RecordingBackend building;
        RenderSpineSegment* piece = make.make(&document);
        track_draw::DrawNames names;
        names.materials = {
            {"main", &piece->mainMaterial}, {"rail", &piece->railMaterial}, {"tie", &piece->tieMaterial}};
        for (int k = 0; k < 3; ++k) {
            names.lists[piece->tieLists[k]] = make.listNames[k];
        }
        // The twelve tubes are four sets of three. Index 5, for example, has 5 % 3 = 2 and 5 / 3 +
        // 1 = 2, so it is named spine2.
        for (int k = 0; k < 12; ++k) {
            const char* kind[3] = {"+", "-", "spine"};
            names.tubes.push_back({kind[k % 3] + std::to_string(k / 3 + 1), &piece->tubes[k]});
        }
        SimCamera camera;
        camera.frustum.viewFrustum.detailFactor = 1.0f;
        for (const DistanceCase& c : make.cases) {
            gl::RecordingBackend recording;
            // The offset lies along one axis only, so its squared length is e; for 324 the z value
            // is -18.
            piece->viewPosition = Vector3(0.0f, 0.0f, -std::sqrt(c.e));
            piece->draw(&camera);
            const std::string s = c.set;
            std::vector<std::string> expected;
            // With no tie list, the tie material must not be set either.
            if (std::string(c.list) != "") {
                expected = {"material tie", std::string("list ") + c.list};
            }
            expected.insert(expected.end(),
                            {"material main", "tube spine" + s, "material rail", "tube +" + s, "tube -" + s});
            EXPECT_EQ(track_draw::drawEvents(recording, names), expected) << "e = " << c.e;
        }
        {
            // A tunnel piece has to switch to the tunnel light before anything else and put the
            // sun back last, or pieces drawn after it would keep the tunnel light.
            piece->pieceFlags |= piece_flags::kTunnel;
            gl::RecordingBackend recording;
            piece->draw(&camera);
            const auto events = track_draw::drawEvents(recording, names);
            EXPECT_EQ(events.front(), "light tunnel");
            EXPECT_EQ(events.back(), "light sun");
        }
        const auto made = building.callsNamed("glNewList");
        EXPECT_EQ(made.size(), 3u);
        // The piece must not be used after this call. The list names come from the recorded
        // glNewList calls, whose first argument is the name, and not from the piece.
        piece->release();
        for (const gl::RecordedCall& list : made) {
            EXPECT_FALSE(building.isLive(gl::RecordingBackend::NameKind::List, static_cast<GLuint>(list.integer(0))));
        }
    }
}

} // namespace
