#pragma once
// The GUI's 2D layer over immediate-mode GL: begin/end bracket a pass and put the 3D state back,
// a translation stack and a scissor stack, colours whose alpha is scaled by a global alpha, and
// rectangles, lines, shaded triangles, text and tiled pictures. Pixels, origin bottom-left.
// The context remembers whether it turned blending and the scissor test on, to spare state
// changes.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/Colour.h"

namespace vx3d::gui {

class Font;
class Picture;

class DrawContext {
public:
    DrawContext();
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    void begin(bool clear);
    void end();
    void reset();

    void setGlobalAlpha(uint8_t alpha) { globalAlpha_ = alpha; }
    void pushTranslation(int32_t x, int32_t y);
    void popTranslation();
    std::pair<int32_t, int32_t> getTranslation() const { return {totalX_, totalY_}; }
    // The rectangle is used as given: callers intersect it with the current one first.
    void pushClipRect(const Rect& rect);
    void popClipRect();
    Rect getClipRect() const { return clipStack_.empty() ? Rect{} : clipStack_.back(); }

    void setColour(const Colour& colour);
    const Colour& getColour() const { return colour_; }
    uint8_t getEffectiveAlpha() const { return effectiveAlpha_; }
    // False when the colour is fully transparent; otherwise blending on below alpha 255, off at it.
    bool prepareColour();

    void fillRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void drawRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      const Colour& c1, const Colour& c2, const Colour& c3);

    void setFont(Font* font);
    Font* getFont() const { return font_; }
    // Alignment 0 left (x is the start), 1 right (x is the end), 2 centred; others count as 0.
    void drawText(int32_t x, int32_t y, std::string_view text, int32_t alignment);
    void drawPicture(const Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                     bool blend);

private:
    uint8_t scaled(uint8_t alpha) const { return uint8_t((alpha * (globalAlpha_ + 1)) >> 8); }
    void setBlending(bool on);
    void sendColour() const;

    std::vector<Rect> clipStack_;
    std::vector<std::pair<int32_t, int32_t>> translations_;
    int32_t totalX_ = 0, totalY_ = 0;
    Colour colour_{0, 0, 0, 255};
    Font* font_ = nullptr;
    std::array<float, 4> savedClearColour_{};
    std::array<float, 16> savedProjection_{};
    std::array<float, 16> savedModelview_{};
    bool savedLighting_ = false;
    bool savedDepthTest_ = false;
    Rect viewport_;
    Rect savedScissor_;
    int32_t savedMatrixMode_;
    bool savedScissorTest_ = false;
    uint8_t globalAlpha_ = 255;
    uint8_t effectiveAlpha_ = 255;
    bool scissorOn_ = false;
    bool blendOn_ = false;
};

}  // namespace vx3d::gui
