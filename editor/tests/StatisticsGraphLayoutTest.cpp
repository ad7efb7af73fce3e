/*
 * Checks the height graph of the statistics dialog without a screen: a layout turns a track into a
 * picture of strokes and texts at pixel positions, and the tests compare these with values worked
 * out from tracks of known shape. A test builds the document first, creates the layout from it,
 * sets the client size, zooms or scrolls, and then paints. At scale s, a distance d is drawn at x
 * = d * s + 80, and a height h at y = (top - h) * s + 40. The dialog model tests check that boxes
 * and buttons reach the graph, and that OK writes the boxes back to the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/EditorOptions.h"
#include "editor/base/UnitSystem.h"
#include "editor/dialogs/StatisticsDialogModel.h"
#include "editor/dialogs/StatisticsGraphLayout.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/section/TrackSection.h"
#include "model/track/BezrVertex.h"

namespace {

// A straight climb of 100 m rising 0.6 m per metre: (0, 10, 0) to (80, 70, 0), a lift for its
// first 50 m (one block, ending there), then plain track. The handles lie on the line a third
// of the way along each segment, so the height is about 10 m plus 0.6 times the distance (the
// spline's arc length is sampled, a few centimetres off).
float climbHeightAt(float distance) { return 10.0f + 0.6f * distance; }

// The vertices are (0, 10, 0), (40, 40, 0) and (80, 70, 0). Both segments span 40 across and 30
// up, so they are 50 m long, and (0.8, 0.6, 0) is their unit direction.
void buildStraightClimb(TrackDocument& document) {
    const vx3d::Vector3 direction(0.8f, 0.6f, 0.0f);
    std::vector<LayoutVertex> layout(3);
    for (int i = 0; i < 3; ++i) {
        LayoutVertex& vertex = layout[static_cast<size_t>(i)];
        vertex.position = vx3d::Vector3(40.0f * i, 10.0f + 30.0f * i, 0.0f);
        vertex.direction = direction;
        vertex.handleIn = vertex.handleOut = 50.0f / 3.0f;
    }
    // A vertex's kind applies to the segment that starts at it, so only the first 50 m become a
    // lift.
    layout[0].sectionKind = kSectionLift;
    buildTrackLayout(document, layout, false);
}

// A flat circuit 5 m below the ground, as a file may hold it (editing keeps vertices above it).
void buildSunkenCircuit(TrackDocument& document) {
    buildTrackLayout(document, circleLayout(8, 30.0f, 1.0f), true);
    for (int i = 0; i < document.spline().getVertexCount(); ++i) {
        BezrVertex* vertex = document.spline().getVertex(i);
        // A memento is put back as it was kept, past the world box's floor too.
        BezrPickMemento sunken(vertex->getControlPoint1(), vertex->getControlPoint2(), vertex->getPosition());
        // The control points are absolute positions, not offsets, so they must sink along with the
        // vertex for the curve to lie flat at -5.
        sunken.controlPoint1.y = sunken.controlPoint2.y = sunken.position.y = -5.0f;
        vertex->restoreMemento(&sunken);
    }
    document.update(kChangeTrack);
}

// Keeps the paint order, which the checks rely on when they pick axis strokes by index.
std::vector<GraphStroke> strokesOf(const GraphPicture& picture, GraphPen pen) {
    std::vector<GraphStroke> found;
    std::copy_if(picture.strokes.begin(), picture.strokes.end(), std::back_inserter(found),
                 [&](const GraphStroke& stroke) { return stroke.pen == pen; });
    return found;
}

// The texts on one row.
std::vector<std::string> textsAtRow(const GraphPicture& picture, int y) {
    // Matches the exact pixel row. The axis title stands on the same row as the length labels and
    // so turns up among them, in paint order.
    std::vector<std::string> found;
    for (const GraphText& text : picture.texts) {
        if (text.at.y == y) {
            found.push_back(text.text);
        }
    }
    return found;
}

// Height 0 lies the scaled top plus 40 pixels down: 10.3 * 2.1 = 21.63 is cut to 21, which gives
// row 61.
int distanceAxisRow(const StatisticsGraphLayout& layout) {
    return static_cast<int>(layout.getTop() * layout.getYScale()) + 40;
}

int lengthLabelRow(const StatisticsGraphLayout& layout) { return distanceAxisRow(layout) + 2; }

// build runs before the layout exists, while check may still change the layout's switches before
// it paints.
struct LayoutCase {
    const char* name;
    std::function<void(TrackDocument&)> build;
    std::function<void(StatisticsGraphLayout&)> check;
};

const LayoutCase kLayoutCases[] = {
    {"a track of length 0 stands 10.3 m high, draws no profile and labels its length axis only with 0",
     [](TrackDocument&) {},
     [](StatisticsGraphLayout& layout) {
         // The top is the greatest sampled height, but at least 0, plus a margin of 10.3.
         EXPECT_FLOAT_EQ(layout.getTop(), 10.3f);
         // 180 pixels are fixed: 80 to the left of the track and 100 to the right. The height adds
         // 90 fixed pixels, so 21.63 + 90 is cut to 111.
         EXPECT_EQ(layout.getContentWidth(), 180);
         EXPECT_EQ(layout.getContentHeight(), static_cast<int>(10.3f * 2.1f + 90.0f));
         const GraphPicture picture = layout.paint(MetricUnitSystem());
         EXPECT_TRUE(strokesOf(picture, GraphPen::Profile).empty());
         EXPECT_EQ(textsAtRow(picture, lengthLabelRow(layout)), (std::vector<std::string>{"0", "Length /m"}));
     }},
    {"a track wholly below 0 stands 10.3 m high and its profile runs under the distance axis",
     buildSunkenCircuit,
     [](StatisticsGraphLayout& layout) {
         EXPECT_FLOAT_EQ(layout.getTop(), 10.3f);
         const std::vector<GraphStroke> profile = strokesOf(layout.paint(MetricUnitSystem()), GraphPen::Profile);
         ASSERT_EQ(profile.size(), 1u);
         for (const GraphPoint& point : profile[0].points) {
             // (10.3 + 5) * 2.1 + 40 = 72.13 gives row 72, below the axis on row 61.
             EXPECT_EQ(point.y, static_cast<int>((10.3f + 5.0f) * 2.1f + 40.0f));
             EXPECT_GT(point.y, distanceAxisRow(layout));
         }
     }},
    {"a straight 100 m climb draws one point per metre and its block border where the height formula puts them",
     buildStraightClimb,
     [](StatisticsGraphLayout& layout) {
         const float length = layout.getTrackLength();
         EXPECT_NEAR(length, 100.0f, 0.01f);
         // The last sample lies 2 m or less below the length (the summed length may end a hair
         // past 100 m, which then is sampled too).
         const float lastSample = 2.0f * std::ceil(length / 2.0f) - 2.0f;
         // At a length of exactly 100 the last sample is at 98 and the top is 68.8 + 10.3 = 79.1;
         // a hair more and 100 is sampled too, which gives 80.3.
         EXPECT_NEAR(layout.getTop(), climbHeightAt(lastSample) + 10.3f, 0.01f);
         layout.showBlockBorders = true;
         const GraphPicture picture = layout.paint(MetricUnitSystem());
         const std::vector<GraphStroke> profile = strokesOf(picture, GraphPen::Profile);
         ASSERT_EQ(profile.size(), 1u);
         // One sample per whole metre below the length: 0 to 99 make 100 points, and a length just
         // over 100 makes 101.
         ASSERT_EQ(profile[0].points.size(), static_cast<size_t>(std::ceil(length)));
         const double top = layout.getTop();
         for (int d = 0; d < 100; d += 11) {
             const GraphPoint& point = profile[0].points[static_cast<size_t>(d)];
             EXPECT_EQ(point.x, d + 80) << d;
             // The tolerance of one pixel covers the cut to whole pixels and the sampled arc
             // length. For d = 0 and a top of 79.1 the expected value is 69.1 * 2.1 + 40, about
             // 185.1.
             EXPECT_NEAR(point.y, (top - climbHeightAt(static_cast<float>(d))) * 2.1 + 40.0, 1.0) << d;
         }
         const std::vector<GraphStroke> borders = strokesOf(picture, GraphPen::BlockBorder);
         ASSERT_EQ(borders.size(), 1u);
         // The block ends at 50 m, and 50 + 80 = 130. The line runs from the distance axis up to
         // row 40.
         EXPECT_NEAR(borders[0].points[0].x, 130, 1);
         EXPECT_EQ(borders[0].points[0].y, static_cast<int>(layout.getTop() * 2.1f + 40.0f));
         EXPECT_EQ(borders[0].points[1].y, 40);
         const int l = static_cast<int>(layout.getTrackLength());
         const int t = static_cast<int>(layout.getTop() * 2.1f);
         const std::vector<GraphStroke> axes = strokesOf(picture, GraphPen::Axis);
         ASSERT_EQ(axes.size(), 6u);
         // For l = 100 and t = 166 the distance axis runs from (190, 206) to (75, 206), 10 pixels
         // past the track's end and 5 to the left of the height axis. Strokes 0 to 2 belong to the
         // distance axis, 3 to 5 to the height axis, with the arrow strokes after the line.
         EXPECT_EQ(axes[0].points, (std::vector<GraphPoint>{{l + 90, t + 40}, {75, t + 40}}));
         EXPECT_EQ(axes[2].points, (std::vector<GraphPoint>{{l + 90, t + 40}, {l + 80, t + 44}}));
         EXPECT_EQ(axes[3].points, (std::vector<GraphPoint>{{80, t + 45}, {80, 30}}));
         EXPECT_EQ(axes[5].points, (std::vector<GraphPoint>{{80, 30}, {84, 40}}));
     }},
    {"block borders and the profile are left out when their boxes are off",
     buildStraightClimb,
     [](StatisticsGraphLayout& layout) {
         // Only the profile needs switching off; the block borders start out off.
         layout.showHeightProfile = false;
         const GraphPicture picture = layout.paint(MetricUnitSystem());
         EXPECT_TRUE(strokesOf(picture, GraphPen::Profile).empty());
         EXPECT_TRUE(strokesOf(picture, GraphPen::BlockBorder).empty());
     }},
    {"imperial titles name feet and the labels count feet at their metre positions",
     buildStraightClimb,
     [](StatisticsGraphLayout& layout) {
         const GraphPicture picture = layout.paint(ImperialUnitSystem());
         // The height title is painted first and its labels follow, which is why index 1 below is
         // the lowest height label.
         EXPECT_EQ(picture.texts[0].text, "Height /ft");
         EXPECT_EQ(picture.texts[0].at, (GraphPoint{55, 10}));
         const int row = lengthLabelRow(layout);
         // 100 m / 1 pixel is 328 ft, whose nice step is 250 ft (76.2 m); 500 ft lies beyond.
         std::vector<std::string> lengthTexts = textsAtRow(picture, row);
         EXPECT_EQ(lengthTexts, (std::vector<std::string>{"0", "Length /ft", "250"}));
         // 250 ft are 76.2 m, so the label stands at 156.2, cut to 156.
         EXPECT_EQ(picture.texts.back().at.x, static_cast<int>(250.0f * 0.3048f + 80.0f));
         // Heights: 20 m / 2.1 = 31.2 ft gives a step of 25 ft, 7.62 m.
         const std::string firstHeight = picture.texts[1].text;
         EXPECT_EQ(firstHeight, " 25");
         // With a top of 79.1, 25 ft or 7.62 m lies at 71.48 * 2.1 + 40 = 190.1, cut to row 190.
         EXPECT_EQ(picture.texts[1].at.y, static_cast<int>((layout.getTop() - 25.0f * 0.3048f) * 2.1f + 40.0f));
     }},
};

TEST(StatisticsGraphLayout, DrawsTheTrackHeightOverDistance) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        TrackDocument document;
        c.build(document);
        StatisticsGraphLayout layout(document);
        // Set before painting, as the visible part decides what is sampled. The climb needs about
        // 280 by 256 pixels, so it fits without scrolling.
        layout.setClientSize(542, 303);
        // A failing ASSERT in a check ends only that lambda, so the remaining cases still run.
        c.check(layout);
    }
}

TEST(StatisticsGraphLayout, ZoomGrowsByHalfPerPressUpToItsCapAndShrinksToAFloor) {
    TrackDocument document;
    StatisticsGraphLayout layout(document);
    // Starts from 1 and grows by half per press; 7.59375 * 1.5 would be 11.39, so the sixth press
    // stops at 10 and further ones change nothing.
    const float expectedX[] = {1.5f, 2.25f, 3.375f, 5.0625f, 7.59375f, 10.0f, 10.0f, 10.0f};
    for (float expected : expectedX) {
        layout.zoomInX();
        EXPECT_FLOAT_EQ(layout.getXScale(), expected);
    }
    for (int i = 0; i < 12; ++i) {
        layout.zoomOutX();
    }
    EXPECT_FLOAT_EQ(layout.getXScale(), 0.3f);
    for (int i = 0; i < 10; ++i) {
        layout.zoomInY();
    }
    EXPECT_FLOAT_EQ(layout.getYScale(), 40.0f);
    // A press takes the scale to two thirds: 40 falls to about 0.31 after twelve presses, and the
    // thirteenth meets the floor of 0.3.
    for (int i = 0; i < 20; ++i) {
        layout.zoomOutY();
    }
    EXPECT_FLOAT_EQ(layout.getYScale(), 0.3f);
}

TEST(StatisticsGraphLayout, ScrollingMovesByLinesPagesAndTheThumbWithinTheContent) {
    TrackDocument document;
    buildStraightClimb(document);
    StatisticsGraphLayout layout(document);
    layout.setClientSize(542, 100);
    for (int i = 0; i < 3; ++i) {
        layout.zoomInY();  // 2.1 * 3.375 pixels per metre: over 600 pixels of content
    }
    const int content = layout.getContentHeight();
    // A reference, so the checks below see the bar as it stands after the latest scroll.
    const GraphScrollBar& bar = layout.getVerticalBar();
    ASSERT_EQ(bar.page, 100);
    // The maximum is the last pixel row, counted from 0. With a page of 100 the position can
    // therefore go no further than content - 100.
    EXPECT_EQ(bar.maximum, content - 1);
    struct Step { GraphScrollAction action; int thumb; int position; };
    // Keeps the far end beyond 300, so the first two page steps to 100 and 200 are not cut short
    // by it.
    ASSERT_GT(content, 400);
    // The steps build on one another: every row starts where the one before it stopped. A page is
    // the client height of 100 and a line is 8 pixels.
    const Step steps[] = {
        {GraphScrollAction::PageForward, 0, 100},
        {GraphScrollAction::PageForward, 0, 200},
        {GraphScrollAction::Thumb, content, content - 100},
        {GraphScrollAction::PageForward, 0, content - 100},
        {GraphScrollAction::PageBack, 0, content - 200},
        {GraphScrollAction::LineBack, 0, content - 208},
        {GraphScrollAction::Thumb, 5, 5},
        {GraphScrollAction::PageBack, 0, 0},
        {GraphScrollAction::LineForward, 0, 8},
    };
    for (const Step& step : steps) {
        const int before = bar.position;
        const int moved = layout.scrollVertically(step.action, step.thumb);
        EXPECT_EQ(bar.position, step.position) << static_cast<int>(step.action);
        // The return value is the signed distance really moved after the limits: a page back from
        // 5 gives -5, and a page forward at the end gives 0.
        EXPECT_EQ(moved, step.position - before);
    }
    // Wide enough for the whole content: no horizontal bar, nothing scrolls.
    EXPECT_EQ(layout.getHorizontalBar().page, 0);
    EXPECT_EQ(layout.scrollHorizontally(GraphScrollAction::PageForward), 0);
    // A larger window keeps the position within the new range.
    layout.setClientSize(542, content - 10);
    EXPECT_EQ(bar.position, 8);
    layout.scrollVertically(GraphScrollAction::PageForward);
    // The window is 10 pixels shorter than the content, so a whole page forward from 8 stops at
    // 10.
    EXPECT_EQ(bar.position, 10);
}

TEST(StatisticsGraphLayout, OnlyTheVisibleDistancesAreSampled) {
    TrackDocument document;
    buildStraightClimb(document);
    StatisticsGraphLayout layout(document);
    for (int i = 0; i < 8; ++i) {
        layout.zoomInX();  // 10 pixels per metre: 1180 pixels of content
    }
    layout.setClientSize(400, 300);
    // The content is 1180 wide and the window 400, so 500 lies within the range of 0 to 780.
    layout.scrollHorizontally(GraphScrollAction::Thumb, 500);
    const std::vector<GraphStroke> profile = strokesOf(layout.paint(MetricUnitSystem()), GraphPen::Profile);
    ASSERT_EQ(profile.size(), 1u);
    // From (500 - 81) / 10 to (400 + 500 - 79) / 10 metres, ten samples per metre.
    EXPECT_EQ(profile[0].points.front().x, 499);
    // From 41.9 to 82.1 m at ten samples per metre makes 402 points. They stay in content
    // coordinates, so the strip begins near 500 and not near 0.
    EXPECT_NEAR(static_cast<int>(profile[0].points.size()), 402, 1);
    EXPECT_LE(profile[0].points.back().x, 900);
}

struct HeightLabelCase {
    float height;  // of a flat track
    float yScale;  // reached by Y+ from 2.1
    std::vector<std::string> firstLabels;
};

TEST(StatisticsGraphLayout, HeightLabelsPadNumbersUpTo99AndKeepTheDecimalsOfAHalfStep) {
    // The top ends the list: a height of 90 gives 100.3, so 100 is the last label; a height of 20
    // gives 30.3, so 30 is the last and 37.5 no longer fits.
    const HeightLabelCase cases[] = {
        // 20 m / 2.1 pixels gives a 10 m step.
        {90.0f, 2.1f, {" 10", " 20", " 30", " 40", " 50", " 60", " 70", " 80", " 90", "100"}},
        // 20 m / 3.15 pixels gives a 7.5 m step, labelled as such.
        {20.0f, 3.15f, {" 7.5", " 15", " 22.5", " 30"}},
    };
    for (const HeightLabelCase& c : cases) {
        TrackDocument document;
        buildTrackLayout(document, circleLayout(8, 30.0f, c.height), true);
        StatisticsGraphLayout layout(document);
        // The margin of 0.01 keeps float rounding from causing an extra press: 2.1 needs none and
        // 3.15 needs one.
        while (layout.getYScale() < c.yScale - 0.01f) {
            layout.zoomInY();
        }
        const GraphPicture picture = layout.paint(MetricUnitSystem());
        std::vector<std::string> labels;
        for (const GraphText& text : picture.texts) {
            // Height labels stand at x = 59, which tells them from the height title at 55 and from
            // the length labels, which start at 80.
            if (text.at.x == 59) {
                labels.push_back(text.text);
            }
        }
        EXPECT_EQ(labels, c.firstLabels) << c.height;
    }
}

TEST(StatisticsDialogModel, ShowsTheCountsDrivesTheGraphAndStoresOnlyTheTwoBoxesOnOk) {
    // The unit system is global, so the test selects it itself; index 0 gives texts in metres.
    selectUnitSystem(0);
    TrackDocument document;
    buildStraightClimb(document);
    StatisticsSettings settings;
    settings.document = &document;
    StatisticsDialogModel model(settings);
    char expected[32];
    // Formatted from the document's own length, because the sampled arc length need not be exactly
    // 100.
    std::snprintf(expected, sizeof expected, "%.2fm", static_cast<double>(document.spline().getTrackLength()));
    EXPECT_EQ(model.getText(StatisticsDialogModel::kTrackLength), expected);
    EXPECT_EQ(model.getText(StatisticsDialogModel::kTrainCount), std::to_string(document.trains().getTrainCount()));
    EXPECT_EQ(model.getText(StatisticsDialogModel::kBlockCount), "1");
    ASSERT_NE(model.getGraph(), nullptr);
    EXPECT_TRUE(model.getGraph()->showHeightProfile);
    EXPECT_FALSE(model.getGraph()->showBlockBorders);
    model.check(StatisticsDialogModel::kHeightPlan, false);
    model.check(StatisticsDialogModel::kBlockBorders, true);
    // The boxes act on the graph at once, while the settings wait for ok.
    EXPECT_FALSE(model.getGraph()->showHeightProfile);
    EXPECT_TRUE(model.getGraph()->showBlockBorders);
    model.press(StatisticsDialogModel::kZoomInX);
    model.press(StatisticsDialogModel::kZoomOutY);
    EXPECT_FLOAT_EQ(model.getGraph()->getXScale(), 1.5f);
    // 2.1 falls to two thirds in one press, which is 1.4.
    EXPECT_FLOAT_EQ(model.getGraph()->getYScale(), 2.1f * 0.6666667f);
    {
        // Cancel: nothing goes back.
        StatisticsSettings other = settings;
        StatisticsDialogModel cancelled(other);
        cancelled.check(StatisticsDialogModel::kBlockBorders, true);
        // The model writes into the very settings object it was built with, and only in ok.
        // Leaving the block without it must keep the 0.
        EXPECT_EQ(other.showBlockBorders, 0);
    }
    EXPECT_TRUE(model.ok());
    EXPECT_EQ(settings.showHeightProfile, 0);
    EXPECT_EQ(settings.showBlockBorders, 1);
    // 580 is the client width less 20, and 390 the client height less 110.
    EXPECT_EQ(StatisticsDialogModel::graphRectForClient(600, 500), (StatisticsDialogModel::Rect{10, 100, 580, 390}));
}

TEST(StatisticsDialogModel, WithoutADocumentShowsZeroAndHasNoGraph) {
    selectUnitSystem(0);
    StatisticsSettings settings;
    StatisticsDialogModel model(settings);
    EXPECT_EQ(model.getText(StatisticsDialogModel::kTrackLength), "0.00m");
    EXPECT_EQ(model.getGraph(), nullptr);
    // There is no graph to zoom, so the press must simply have no effect and leave ok working.
    model.press(StatisticsDialogModel::kZoomInX);
    EXPECT_TRUE(model.ok());
}

} // namespace
