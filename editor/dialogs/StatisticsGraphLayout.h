#pragma once
#include <string>
#include <vector>

class TrackDocument;
class UnitSystem;

// The height profile graph of the statistics dialog without a window: what the graph window
// shows, where, how far it scrolls and how it zooms. The window paints the picture this layout
// answers and feeds it its size and the scroll bar actions; nothing here draws.
//
// Content pixels: x = distance * xScale + 80, y = (top - height) * yScale + 40, so the distance
// axis lies at y = top * yScale + 40 and the height axis at x = 80. The window moves its drawing
// origin by the scroll positions.

enum class GraphPen {
    Profile,      // solid, red 0, green 50, blue 255
    BlockBorder,  // dash-dot magenta
    Axis,         // solid black
};

struct GraphPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GraphPoint&) const = default;
};

// A polyline in one pen (two points for a plain line).
struct GraphStroke {
    GraphPen pen = GraphPen::Axis;
    std::vector<GraphPoint> points;
};

// A text whose horizontal centre is at.x and whose top is at.y.
struct GraphText {
    GraphPoint at;
    std::string text;
};

struct GraphPicture {
    std::vector<GraphStroke> strokes;
    std::vector<GraphText> texts;
};

// One scroll direction: page 0 means the content fits and there is nothing to scroll.
struct GraphScrollBar {
    int page = 0;
    int position = 0;
    int maximum = 0;
};

enum class GraphScrollAction { LineBack, LineForward, PageBack, PageForward, Thumb };

class StatisticsGraphLayout {
public:
    static constexpr float kInitialXScale = 1.0f;  // pixels per metre
    static constexpr float kInitialYScale = 2.1f;
    static constexpr float kMaxXScale = 10.0f;
    static constexpr float kMaxYScale = 40.0f;
    static constexpr float kMinScale = 0.3f;
    static constexpr int kLineStep = 8;  // pixels per scroll line

    // Samples the track's height every 2 m below its length to find the top (the largest
    // sample, at least 0, plus 10.3 m). The document must outlive the layout; it is read again
    // on every paint.
    explicit StatisticsGraphLayout(const TrackDocument& document);

    float getTrackLength() const { return trackLength; }
    float getTop() const { return top; }  // metres
    float getXScale() const { return xScale; }
    float getYScale() const { return yScale; }
    int getContentWidth() const;
    int getContentHeight() const;

    bool showHeightProfile = true;
    bool showBlockBorders = false;

    // The client size in pixels; recomputes the scroll ranges.
    void setClientSize(int width, int height);
    int getClientWidth() const { return clientWidth; }
    int getClientHeight() const { return clientHeight; }

    // X+, X-, Y+, Y-: times 1.5 up to the cap, times 2/3 down to 0.3; then the scroll ranges.
    void zoomInX();
    void zoomOutX();
    void zoomInY();
    void zoomOutY();

    const GraphScrollBar& getHorizontalBar() const { return horizontal; }
    const GraphScrollBar& getVerticalBar() const { return vertical; }
    // Applies a scroll bar action (thumbPosition only for Thumb) and answers by how many pixels
    // the position moved (new - old), which the window scrolls its content by.
    int scrollHorizontally(GraphScrollAction action, int thumbPosition = 0);
    int scrollVertically(GraphScrollAction action, int thumbPosition = 0);

    // The picture in content pixels for the current scroll position and client size: the
    // profile over the visible distances, the block borders, the axes and their labels, in
    // the current unit system with texts from the global store.
    GraphPicture paint() const;
    // The same in the given unit system.
    GraphPicture paint(const UnitSystem& units) const;

private:
    void updateScrollRanges();
    void addProfile(GraphPicture& picture) const;
    void addBlockBorders(GraphPicture& picture) const;
    void addAxes(GraphPicture& picture) const;
    void addHeightLabels(GraphPicture& picture, const UnitSystem& units) const;
    void addLengthLabels(GraphPicture& picture, const UnitSystem& units) const;

    const TrackDocument& document;
    float trackLength = 0.0f;
    float top = 10.3f;
    float xScale = kInitialXScale;
    float yScale = kInitialYScale;
    int clientWidth = 0;
    int clientHeight = 0;
    GraphScrollBar horizontal;
    GraphScrollBar vertical;
};
