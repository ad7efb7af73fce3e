/*
 * Holds what the editor's views share: stored options, zoom, grid and snap values, and the pick
 * region. Settings are read and written under the prefix each view supplies, so views with
 * different prefixes keep separate options. Numbers are checked on loading and in the setters,
 * because drawing and picking divide by them or use them as sizes.
 */
#include "editor/views/EditorView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/render/GL.h"

namespace {

// isfinite refuses NaN and the infinities; the comparison refuses zero and negatives.
bool usable(float value) { return std::isfinite(value) && value > 0.0f; }

// "%e" without the process locale: one digit, six decimals, a signed two-digit exponent.
std::string formatFloat(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at result.ptr; 0.1 becomes
    // 1.000000e-01.
    const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                      std::chars_format::scientific, 6);
    return std::string(text, result.ptr);
}

// A stored float text; a missing, unreadable or unusable value keeps the current one.
void readFloat(vx3d::system::Settings& settings, const std::string& key, float& value) {
    // Starts as the current value's text, which is what gets parsed if getString stores nothing.
    std::string text = formatFloat(value);
    settings.getString(key, text);
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped first.
    if (*begin == '+') ++begin;
    float parsed = 0.0f;
    const auto result = std::from_chars(begin, text.c_str() + text.size(), parsed);
    if (result.ec == std::errc() && usable(parsed)) {
        value = parsed;
    }
}

} // namespace

void EditorView::loadSettings(vx3d::system::Settings& settings) {
    const std::string prefix = getPrefix();
    struct Flag {
        const char* name;
        bool* value;
    };
    // These names must match the keys in saveSettings; a key changed on one side only would no
    // longer bring its option back.
    const Flag flags[] = {{"grid", &showGrid},        {"scenery", &showScenery},
                          {"vertices", &showVertices}, {"supports", &showSupports},
                          {"freenodes", &showFreeNodes}, {"ties", &showTies},
                          {"origin", &showOrigin},     {"first", &showFirstVertex},
                          {"block", &showBlockBorders}, {"shadow", &showShadows},
                          {"displaytextures", &displayTextures}, {"heartline", &showHeartline}};
    for (const Flag& flag : flags) {
        settings.getBool(prefix + flag.name, *flag.value);
    }
    readFloat(settings, prefix + "gridh", gridHorizontal);
    readFloat(settings, prefix + "gridv", gridVertical);
    int32_t radius = snapRadius;
    // The radius must be positive because setPickMatrix uses it as the width or height of a pick
    // region.
    if (settings.getInt(prefix + "snapr", radius) && radius > 0) {
        snapRadius = radius;
    }
    readFloat(settings, prefix + "snapm", snapStep);
    settings.getBool(prefix + "snap", snap);
}

void EditorView::saveSettings(vx3d::system::Settings& settings) const {
    const std::string prefix = getPrefix();
    settings.setBool(prefix + "grid", showGrid);
    settings.setBool(prefix + "scenery", showScenery);
    settings.setBool(prefix + "vertices", showVertices);
    settings.setBool(prefix + "supports", showSupports);
    settings.setBool(prefix + "freenodes", showFreeNodes);
    settings.setBool(prefix + "ties", showTies);
    settings.setBool(prefix + "origin", showOrigin);
    settings.setBool(prefix + "first", showFirstVertex);
    settings.setBool(prefix + "block", showBlockBorders);
    settings.setBool(prefix + "shadow", showShadows);
    settings.setBool(prefix + "displaytextures", displayTextures);
    settings.setBool(prefix + "heartline", showHeartline);
    settings.setString(prefix + "gridh", formatFloat(gridHorizontal));
    settings.setString(prefix + "gridv", formatFloat(gridVertical));
    settings.setInt(prefix + "snapr", snapRadius);
    settings.setString(prefix + "snapm", formatFloat(snapStep));
    settings.setBool(prefix + "snap", snap);
}

// The clamp keeps scale at 1 or more, so divisions by it stay valid. One step takes 10 to 12,
// while 100 stops at about 111.3 instead of reaching 120.
void EditorView::zoomIn() { scale = std::clamp(scale * kZoomStep, kMinScale, kMaxScale); }

void EditorView::zoomOut() { scale = std::clamp(scale / kZoomStep, kMinScale, kMaxScale); }

void EditorView::setGridSpacing(float vertical, float horizontal) {
    // Each value is judged alone, so an unusable vertical spacing does not hold back a good
    // horizontal one.
    if (usable(vertical)) gridVertical = vertical;
    if (usable(horizontal)) gridHorizontal = horizontal;
}

void EditorView::setSnap(float step, int32_t radius) {
    if (usable(step)) snapStep = step;
    if (radius > 0) snapRadius = radius;
}

void EditorView::setPickMatrix(int x1, int y1, int x2, int y2) const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // gluPickMatrix needs a positive size. A drag from (100, 50) to (140, 50) with radius 10 gives
    // a region 40 wide and 10 high, centred on column 120.
    const double width = x1 == x2 ? snapRadius : std::abs(x2 - x1);
    const double height = y1 == y2 ? snapRadius : std::abs(y2 - y1);
    const double centreX = (x1 + x2) * 0.5;
    const double centreY = viewport[3] - (y1 + y2) * 0.5;  // window rows count down, GL's up
    // Multiplies the current matrix, so callers invoke it after glLoadIdentity and before their
    // own projection.
    gluPickMatrix(centreX, centreY, width, height, viewport);
}

uint32_t EditorView::getPickMask() const {
    // With all three kinds shown the mask is 14; a hidden kind adds no bit.
    return (showVertices ? 2u : 0u) | (showSupports ? 4u : 0u) | (showScenery ? 8u : 0u);
}
