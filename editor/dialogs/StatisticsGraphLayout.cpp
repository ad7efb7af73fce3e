/*
 * Turns a track's heights, blocks and length into lines and texts in content pixels, and keeps the
 * zoom and scroll state that goes with them. The constructor measures the track once; changes of
 * client size or scale then recompute both scroll ranges. paint builds a fresh picture from that
 * state and reads positions and blocks from the document again. The offsets of 80 and 40 pixels
 * recur in the profile, borders, axes and labels, so they must change together.
 */
#include "editor/dialogs/StatisticsGraphLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/base/DisplayFormat.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/LanguageTable.h"
#include "editor/base/UnitSystem.h"
#include "engine/math/Vector3.h"
#include "model/document/TrackDocument.h"
#include "model/simulation/Block.h"

namespace {

constexpr float kSampleSpacing = 2.0f;  // metres between the samples that find the top
constexpr float kTopMargin = 10.3f;     // metres above the highest sample
constexpr int kLeft = 80;               // content x of distance 0
constexpr int kAbove = 40;              // content y of the top
// A damaged track may stand kilometres high; the pixel sizes stay in int range and the label
// loops end (a few thousand labels are more than any window shows).
constexpr double kMaxContentPixels = 1 << 28;
constexpr int kMaxLabels = 4096;

// Clamping comes before the cast because converting a double outside int range is undefined. The
// limit of 2^28 also leaves room for the small offsets that callers add afterwards. The fraction
// is cut off, so 195.63 becomes 195.
int toPixel(double value) {
    return static_cast<int>(std::clamp(value, -kMaxContentPixels, kMaxContentPixels));
}

// A label's number: whole steps as "%d"; a step such as 7.5 keeps its decimals, since "%d"
// would put "7" at 7.5 m and "22" at 22.5 m.
std::string formatMultiple(double value) {
    // The tolerance grows with the value, so rounding noise from step * k does not turn a whole
    // number into a decimal. For 7.5 the nearest whole number is 8, the difference of 0.5 is far
    // too large, and the text "7.50" is trimmed to "7.5".
    const double whole = std::round(value);
    if (std::fabs(value - whole) < 1e-6 * std::max(1.0, std::fabs(value))) {
        return formatDisplayText(32, "%d", static_cast<int>(whole));
    }
    std::string text = formatDisplayText(32, "%.2f", value);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    return text;
}

void addLine(GraphPicture& picture, GraphPen pen, GraphPoint from, GraphPoint to) {
    picture.strokes.push_back(GraphStroke{pen, {from, to}});
}

// Fits a bar to new sizes. A client of 542 over content of 1180 gives page 542 and maximum 1179,
// and a position left too far along by shrinking content is pulled back. When the content fits,
// the whole bar is reset, position included.
void limitBar(GraphScrollBar& bar, int client, int content) {
    if (client < content) {
        bar.page = client;
        bar.maximum = content - 1;
        bar.position = std::max(0, std::min(bar.position, content - bar.page - 1));
    } else {
        bar = GraphScrollBar{};
    }
}

int scrollBar(GraphScrollBar& bar, int content, GraphScrollAction action, int thumbPosition) {
    int wanted = bar.position;
    switch (action) {
    case GraphScrollAction::LineBack: wanted -= StatisticsGraphLayout::kLineStep; break;
    case GraphScrollAction::LineForward: wanted += StatisticsGraphLayout::kLineStep; break;
    case GraphScrollAction::PageBack: wanted -= bar.page; break;
    case GraphScrollAction::PageForward: wanted += bar.page; break;
    case GraphScrollAction::Thumb: wanted = thumbPosition; break;
    }
    // Without a bar (the content fits) there is nothing to scroll.
    const int last = bar.page > 0 ? content - bar.page : 0;
    // The returned movement is taken after clamping, so it matches what really happened: LineBack
    // from position 5 wants -3, stops at 0 and answers -5.
    const int position = std::clamp(wanted, 0, std::max(0, last));
    const int moved = position - bar.position;
    bar.position = position;
    return moved;
}

} // namespace

StatisticsGraphLayout::StatisticsGraphLayout(const TrackDocument& document) : document(document) {
    const float length = document.spline().getTrackLength();
    // A length that is negative or not finite counts as 0. The sampling loop then does not run,
    // and it could not end with an infinite length.
    trackLength = std::isfinite(length) && length > 0.0f ? length : 0.0f;
    // Starting at 0 keeps ground level in the graph even if the whole track lies below it.
    float highest = 0.0f;
    for (int i = 0; static_cast<float>(i) * kSampleSpacing < trackLength; ++i) {
        vx3d::Vector3 position;
        // A sample that fails or has no finite height is skipped and the search goes on, whereas
        // addProfile stops at its first failure.
        if (document.spline().getFrameAtDistance(static_cast<float>(i) * kSampleSpacing, nullptr, &position) &&
            std::isfinite(position.y)) {
            highest = std::max(highest, position.y);
        }
    }
    top = highest + kTopMargin;
}

int StatisticsGraphLayout::getContentWidth() const {
    // The 180 pixels are the 80 left of distance 0 plus 100 past the track's end for the arrow and
    // axis title. A 1000 m track at scale 1 is 1180 pixels wide.
    return toPixel(static_cast<double>(trackLength * xScale + 180.0f));
}

// The 90 pixels are the 40 above the top plus 50 below the distance axis for its labels.
int StatisticsGraphLayout::getContentHeight() const { return toPixel(static_cast<double>(top * yScale + 90.0f)); }

void StatisticsGraphLayout::setClientSize(int width, int height) {
    clientWidth = std::max(0, width);
    clientHeight = std::max(0, height);
    updateScrollRanges();
}

void StatisticsGraphLayout::zoomInX() {
    // From scale 1 the sixth press reaches the cap, as 1.5^6 is about 11.4. Zooming out from there
    // gives about 6.67, so the steps are not retraced. The scroll position stays in pixels, so the
    // distance at the window's left edge shifts.
    xScale = std::min(xScale * 1.5f, kMaxXScale);
    updateScrollRanges();
}

void StatisticsGraphLayout::zoomOutX() {
    xScale = std::max(xScale * 0.6666667f, kMinScale);
    updateScrollRanges();
}

void StatisticsGraphLayout::zoomInY() {
    yScale = std::min(yScale * 1.5f, kMaxYScale);
    updateScrollRanges();
}

void StatisticsGraphLayout::zoomOutY() {
    yScale = std::max(yScale * 0.6666667f, kMinScale);
    updateScrollRanges();
}

// Has to follow each change of scale or client size, because the content size depends on the
// scales and the bars on both.
void StatisticsGraphLayout::updateScrollRanges() {
    limitBar(horizontal, clientWidth, getContentWidth());
    limitBar(vertical, clientHeight, getContentHeight());
}

int StatisticsGraphLayout::scrollHorizontally(GraphScrollAction action, int thumbPosition) {
    return scrollBar(horizontal, getContentWidth(), action, thumbPosition);
}

int StatisticsGraphLayout::scrollVertically(GraphScrollAction action, int thumbPosition) {
    return scrollBar(vertical, getContentHeight(), action, thumbPosition);
}

GraphPicture StatisticsGraphLayout::paint() const { return paint(*editorOptions().unitSystem); }

GraphPicture StatisticsGraphLayout::paint(const UnitSystem& units) const {
    GraphPicture picture;
    if (showHeightProfile) {
        addProfile(picture);
    }
    if (showBlockBorders) {
        addBlockBorders(picture);
    }
    // Axes come after the profile and borders, so a window that draws the strokes in list order
    // puts them on top.
    addAxes(picture);
    addHeightLabels(picture, units);
    addLengthLabels(picture, units);
    return picture;
}

void StatisticsGraphLayout::addProfile(GraphPicture& picture) const {
    // Only the distances inside the window are sampled, one per horizontal pixel.
    const float first = std::max(0.0f, static_cast<float>(horizontal.position - 81) / xScale);
    const float last =
        std::min(trackLength, static_cast<float>(clientWidth + horizontal.position - 79) / xScale);
    GraphStroke profile{GraphPen::Profile, {}};
    for (int i = 0;; ++i) {
        const float distance = first + static_cast<float>(i) / xScale;
        // Written as a negated comparison so that a NaN also ends the loop. If the window shows
        // nothing but space past the track, the loop ends at once with no points.
        if (!(distance < last)) {
            break;
        }
        vx3d::Vector3 position;
        // A failed sample ends the profile here; the points gathered so far are still drawn.
        if (!document.spline().getFrameAtDistance(distance, nullptr, &position)) {
            break;
        }
        profile.points.push_back(GraphPoint{toPixel(static_cast<double>(distance * xScale + 80.0f)),
                                            toPixel(static_cast<double>((top - position.y) * yScale + 40.0f))});
    }
    // A single point makes no line, so it is dropped.
    if (profile.points.size() >= 2) {
        picture.strokes.push_back(std::move(profile));
    }
}

void StatisticsGraphLayout::addBlockBorders(GraphPicture& picture) const {
    const int bottom = toPixel(static_cast<double>(top * yScale + 40.0f));
    for (int i = 0; i < document.trains().getBlockCount(); ++i) {
        const Block* block = document.trains().getBlock(i);
        if (block == nullptr) {
            continue;
        }
        // Each border stands at its block's end distance and runs from the distance axis up to the
        // top line. Borders outside the window are added too.
        const int x = toPixel(static_cast<double>(block->end * xScale + 80.0f));
        addLine(picture, GraphPen::BlockBorder, {x, bottom}, {x, kAbove});
    }
}

void StatisticsGraphLayout::addAxes(GraphPicture& picture) const {
    // l lacks the 80 pixel offset, so the track's end is at l + 80 and the arrow tip 10 pixels
    // beyond it. Both axes also cross the origin by 5 pixels.
    const int l = toPixel(static_cast<double>(trackLength * xScale));
    const int t = toPixel(static_cast<double>(top * yScale));
    const GraphPoint distanceTip{l + 90, t + 40};
    addLine(picture, GraphPen::Axis, distanceTip, {75, t + 40});
    addLine(picture, GraphPen::Axis, distanceTip, {l + 80, t + 36});
    addLine(picture, GraphPen::Axis, distanceTip, {l + 80, t + 44});
    const GraphPoint heightTip{kLeft, 30};
    addLine(picture, GraphPen::Axis, {kLeft, t + 45}, heightTip);
    addLine(picture, GraphPen::Axis, heightTip, {76, 40});
    addLine(picture, GraphPen::Axis, heightTip, {84, 40});
}

void StatisticsGraphLayout::addHeightLabels(GraphPicture& picture, const UnitSystem& units) const {
    picture.texts.push_back(
        {{55, 10}, formatDisplayText(128, getFormatText("edit.gui.statistics.heightaxis").c_str(),
                                     units.getLengthUnitName())});
    // The step starts from the height that 20 pixels cover, converted to the display unit before
    // computeNiceStep sees it, so labels follow steps of the shown unit and not of metres. At
    // scale 2.1 that height is about 9.5 m.
    const double step = computeNiceStep(static_cast<double>(units.toDisplayLength(20.0f / yScale)), 4);
    for (int k = 1; k <= kMaxLabels; ++k) {
        const double multiple = step * k;
        const float metres = units.fromDisplayLength(static_cast<float>(multiple));
        // The extra 0.1 m keeps a label that lies right at the top from being lost to unit
        // conversion rounding.
        if (!(metres <= top + 0.1f)) {
            break;
        }
        const std::string number = formatMultiple(multiple);
        // Texts are centred, so the leading space on numbers up to 99 moves their digits slightly
        // right, towards the axis.
        picture.texts.push_back({{59, toPixel(static_cast<double>((top - metres) * yScale + 40.0f))},
                                 multiple > 99.0 ? number : " " + number});
    }
}

void StatisticsGraphLayout::addLengthLabels(GraphPicture& picture, const UnitSystem& units) const {
    const int l = toPixel(static_cast<double>(trackLength * xScale));
    const int t = toPixel(static_cast<double>(top * yScale));
    // Zero is added by hand because the loop below starts at the first multiple.
    picture.texts.push_back({{72, t + 42}, "0"});
    picture.texts.push_back(
        {{l + 130, t + 42}, formatDisplayText(128, getFormatText("edit.gui.statistics.lengthaxis").c_str(),
                                              units.getLengthUnitName())});
    const double step = computeNiceStep(static_cast<double>(units.toDisplayLength(100.0f / xScale)), 4);
    for (int k = 1; k <= kMaxLabels; ++k) {
        const double multiple = step * k;
        const float metres = units.fromDisplayLength(static_cast<float>(multiple));
        // The comparison is strict, so a multiple that falls exactly on the track length gets no
        // label.
        if (!(metres < trackLength)) {
            break;
        }
        picture.texts.push_back(
            {{toPixel(static_cast<double>(metres * xScale + 80.0f)), t + 42}, formatMultiple(multiple)});
    }
}
