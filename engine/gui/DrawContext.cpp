/*
 * Turns GUI drawing requests into immediate-mode GL calls between begin, which stores the caller's
 * GL state and sets up a pixel projection, and end, which loads the stored values back. setColour
 * works out the effective alpha, and the shape calls use it to skip invisible work and to choose
 * blending before they send the colour. Translations go straight into GL's modelview matrix, so
 * that matrix mode has to stay current during a pass. blendOn_ and scissorOn_ mirror GL's
 * switches, and code that flips those switches elsewhere would make the mirrors wrong.
 */
#include "engine/gui/DrawContext.h"

#include <algorithm>

#include "engine/gui/Font.h"
#include "engine/gui/Picture.h"
#include "engine/render/GL.h"

namespace vx3d::gui {

namespace {
// The single-precision constant for the line pitch, in font sizes.
constexpr float kLinePitch = 1.3333f;

std::array<float, 16> identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The zeros make this an empty rectangle if GL rejects the query and writes nothing.
Rect readRect(GLenum what) {
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(what, v);
    return {v[0], v[1], v[2], v[3]};
}

// Where one tile's quad lies along an axis, in image pixels, and its texture range.
struct TileSpan {
    int32_t first = 0, used = 0;
    float s0 = 0, s1 = 0;
};

// Splits length image pixels over the tiles of one axis. With edge clamping, a tile gives up one
// texel for each neighbour; otherwise it gives up one at both ends. For sizes {64, 64} and length
// 100, clamped tiles cover 0 to 63 and 63 to 100, unclamped ones 0 to 62 and 62 to 100. Tiles past
// the end still get a span, because drawPicture finds textures by span index.
std::vector<TileSpan> tileSpans(const std::vector<int32_t>& sizes, int32_t length, bool edgeClamp) {
    std::vector<TileSpan> spans;
    int32_t consumed = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int32_t size = sizes[i];
        const float fsize = float(size);
        const int32_t remaining = std::max(length - consumed, 0);
        TileSpan span;
        span.first = consumed;
        if (edgeClamp) {
            const int32_t neighbours = (i > 0 ? 1 : 0) + (i + 1 < sizes.size() ? 1 : 0);
            const int32_t full = size - neighbours;
            const int32_t o = i > 0 ? 1 : 0;
            span.used = std::min(full, remaining);
            // The 0.375 matches the shift begin puts in the modelview matrix. At scale 1 the first
            // pixel centre lies 0.125 inside the quad, so it samples 0.375 + 0.125 = 0.5, the
            // middle of a texel.
            span.s0 = (float(o) + 0.375f) / fsize;
            // The image ends inside this tile, so the range stops at the used texels: in the
            // example above, the second tile runs from 1.375/64 to 38.375/64.
            if (remaining < full) span.s1 = (float(o + span.used) + 0.375f) / fsize;
            else if (i + 1 == sizes.size()) span.s1 = (fsize + 0.375f) / fsize;
            else span.s1 = (fsize - 1 + 0.375f) / fsize;
        } else {
            span.used = std::min(size - 2, remaining);
            span.s0 = 1.375f / fsize;
            span.s1 = (float(span.used) + 1.375f) / fsize;
        }
        consumed += span.used;
        spans.push_back(span);
    }
    return spans;
}
}  // namespace

DrawContext::DrawContext()
    : savedProjection_(identity()), savedModelview_(identity()), savedMatrixMode_(GL_MODELVIEW) {}

DrawContext::~DrawContext() {
    if (font_) font_->release();
}

// Everything end puts back must be read here before it is changed: the clear colour before
// glClearColor, the matrix mode before glMatrixMode.
void DrawContext::begin(bool clear) {
    savedLighting_ = glIsEnabled(GL_LIGHTING) != 0;
    savedDepthTest_ = glIsEnabled(GL_DEPTH_TEST) != 0;
    glGetFloatv(GL_PROJECTION_MATRIX, savedProjection_.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, savedModelview_.data());
    glGetFloatv(GL_COLOR_CLEAR_VALUE, savedClearColour_.data());
    if (clear) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (savedLighting_) glDisable(GL_LIGHTING);
    // Without the depth test, later drawing covers earlier drawing, so call order decides what is
    // on top.
    if (savedDepthTest_) glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelZoom(1, 1);

    viewport_ = readRect(GL_VIEWPORT);
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    savedMatrixMode_ = mode;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(viewport_.x, viewport_.width, viewport_.y, viewport_.height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.375f, 0.375f, 0);  // integer coordinates onto pixel centres

    savedScissorTest_ = glIsEnabled(GL_SCISSOR_TEST) != 0;
    savedScissor_ = readRect(GL_SCISSOR_BOX);
    // The saved box becomes the bottom entry, which popClipRect never removes; assign also drops
    // whatever an earlier pass left on the stack.
    clipStack_.assign(1, savedScissor_);
    scissorOn_ = false;
    if (savedScissorTest_) glDisable(GL_SCISSOR_TEST);
}

// Goes by the values begin stored, so it must follow a begin. Loading whole matrices also discards
// any translation still applied in GL.
void DrawContext::end() {
    if (blendOn_) {
        glDisable(GL_BLEND);
        blendOn_ = false;
    }
    if (savedScissorTest_) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    scissorOn_ = false;
    glScissor(savedScissor_.x, savedScissor_.y, savedScissor_.width, savedScissor_.height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(savedProjection_.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(savedModelview_.data());
    // Comes after both loads, since glLoadMatrixf writes to whichever matrix the current mode
    // selects.
    glMatrixMode(GLenum(savedMatrixMode_));
    glClearColor(savedClearColour_[0], savedClearColour_[1], savedClearColour_[2], savedClearColour_[3]);
    if (savedDepthTest_) glEnable(GL_DEPTH_TEST);
    if (savedLighting_) glEnable(GL_LIGHTING);
}

// Returns to opaque black at full global alpha with no font, so drawText draws nothing until
// setFont is called again. The translation and clip stacks keep their entries.
void DrawContext::reset() {
    colour_ = Colour{0, 0, 0, 255};
    effectiveAlpha_ = 255;
    globalAlpha_ = 255;
    setFont(nullptr);
    setBlending(false);
    if (scissorOn_) {
        glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
    }
}

// The totals let getTranslation answer without reading GL back: pushing (10, 5) and then (3, -2)
// gives (13, 3), and one pop returns to (10, 5).
void DrawContext::pushTranslation(int32_t x, int32_t y) {
    translations_.emplace_back(x, y);
    glTranslatef(float(x), float(y), 0);
    totalX_ += x, totalY_ += y;
}

void DrawContext::popTranslation() {
    if (translations_.empty()) return;
    const auto [x, y] = translations_.back();
    translations_.pop_back();
    // Undoes the push by moving the opposite way; GL's own matrix stack is not used.
    glTranslatef(float(-x), float(-y), 0);
    totalX_ -= x, totalY_ -= y;
}

// glScissor works in window pixels and ignores the modelview matrix, so the rectangle must already
// include the current translation. The first push of a pass switches the test on; nested ones only
// change the box.
void DrawContext::pushClipRect(const Rect& rect) {
    if (clipStack_.size() <= 1 && !scissorOn_) {
        glEnable(GL_SCISSOR_TEST);
        scissorOn_ = true;
    }
    clipStack_.push_back(rect);
    glScissor(rect.x, rect.y, rect.width, rect.height);
}

void DrawContext::popClipRect() {
    if (clipStack_.size() <= 1) return;  // the bottom entry is the pass's saved box
    clipStack_.pop_back();
    const Rect& top = clipStack_.back();
    // Popping brings back the enclosing box; once only the bottom entry is left, the test goes off
    // and drawing is unclipped again.
    glScissor(top.x, top.y, top.width, top.height);
    if (clipStack_.size() == 1 && scissorOn_) {
        glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
    }
}

// The global alpha is applied here, so a later setGlobalAlpha shows only after the next setColour.
// Alpha 128 under global alpha 127 becomes 128 * 128 >> 8 = 64, while global alpha 255 leaves
// every alpha as it is.
void DrawContext::setColour(const Colour& colour) {
    colour_ = colour;
    effectiveAlpha_ = scaled(colour.a);
}

// Skips GL when the flag already agrees. Switching on also sets the blend function again,
// replacing one that other code may have chosen meanwhile.
void DrawContext::setBlending(bool on) {
    if (on == blendOn_) return;
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    blendOn_ = on;
}

void DrawContext::sendColour() const { glColor4ub(colour_.r, colour_.g, colour_.b, effectiveAlpha_); }

bool DrawContext::prepareColour() {
    if (effectiveAlpha_ == 0) return false;
    setBlending(effectiveAlpha_ < 255);
    return true;
}

void DrawContext::fillRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    // prepareColour is tested last, so an empty rectangle changes no GL state. It also has to run
    // before glBegin, because GL forbids switching blending between glBegin and glEnd.
    if (width <= 0 || height <= 0 || !prepareColour()) return;
    sendColour();
    glBegin(GL_QUADS);
    glVertex2i(x, y);
    glVertex2i(x + width, y);
    glVertex2i(x + width, y + height);
    glVertex2i(x, y + height);
    glEnd();
}

// GL's line rule leaves out the pixel at the second end point.
void DrawContext::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!prepareColour()) return;
    sendColour();
    glBegin(GL_LINES);
    glVertex2i(x1, y1);
    glVertex2i(x2, y2);
    glEnd();
}

void DrawContext::drawRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width < 1 || height < 1 || !prepareColour()) return;
    // The outline stays inside the rectangle: x 5 and width 10 give a right edge at 14, the last
    // covered pixel.
    const int32_t right = x + width - 1, top = y + height - 1;
    sendColour();
    glBegin(GL_LINES);
    const int32_t corners[5][2] = {{x, y}, {right, y}, {right, top}, {x, top}, {x, y}};
    // Each side starts where the one before it ended, which fills the corner pixel GL leaves off a
    // line's end.
    for (int side = 0; side < 4; ++side) {  // bottom, right, top, left
        glVertex2i(corners[side][0], corners[side][1]);
        glVertex2i(corners[side + 1][0], corners[side + 1][1]);
    }
    glEnd();
}

// Uses its three colours in place of the current one, each scaled by the global alpha. It is
// skipped only when all three are invisible, and blended unless all three are opaque, since alpha
// varies between the corners.
void DrawContext::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                               const Colour& c1, const Colour& c2, const Colour& c3) {
    const uint8_t a1 = scaled(c1.a), a2 = scaled(c2.a), a3 = scaled(c3.a);
    if (a1 == 0 && a2 == 0 && a3 == 0) return;
    setBlending(!(a1 == 255 && a2 == 255 && a3 == 255));
    glBegin(GL_TRIANGLES);
    glColor4ub(c1.r, c1.g, c1.b, a1);
    glVertex2i(x1, y1);
    glColor4ub(c2.r, c2.g, c2.b, a2);
    glVertex2i(x2, y2);
    glColor4ub(c3.r, c3.g, c3.b, a3);
    glVertex2i(x3, y3);
    glEnd();
}

void DrawContext::setFont(Font* font) {
    // Retained first, so passing the font already held is harmless; null just lets go of it.
    if (font) font->retain();
    if (font_) font_->release();
    font_ = font;
}

void DrawContext::drawText(int32_t x, int32_t y, std::string_view text, int32_t alignment) {
    if (effectiveAlpha_ == 0 || !font_ || !font_->getGlyphSet()) return;
    // Blank text returns before any GL state is touched.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
    const InternalFont& glyphs = *font_->getGlyphSet();
    const float size = float(font_->getSize());

    // The whole text is shifted once by its measured width: at x 200 and width 80, alignment 1
    // starts at 120 and alignment 2 at 160. Lines after a break start at that same x.
    float penX = float(x), penY = float(y);
    if (alignment == 1) penX -= float(font_->getTextWidth(text));
    else if (alignment == 2) penX -= float(font_->getTextWidth(text)) / 2;
    const float lineStart = penX;

    setBlending(true);  // glyph edges are alpha whatever the colour's alpha
    glBindTexture(GL_TEXTURE_2D, glyphs.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    sendColour();
    glBegin(GL_QUADS);
    // Glyph measures are fractions of the font size, and advance is the gap after the glyph's
    // right edge. At size 20 and pen 100, an offset of 0.05, width 0.5 and advance 0.1 put the
    // quad from 101 to 111 and the pen at 113.
    auto drawGlyph = [&](const Glyph& g) {
        const float left = penX + size * g.leftOffset;
        const float right = left + size * g.width;
        glTexCoord2f(g.uLeft, g.vBottom);
        glVertex2f(left, penY);
        glTexCoord2f(g.uRight, g.vBottom);
        glVertex2f(right, penY);
        glTexCoord2f(g.uRight, g.vTop);
        glVertex2f(right, penY + size);
        glTexCoord2f(g.uLeft, g.vTop);
        glVertex2f(left, penY + size);
        penX = right + size * g.advance;
    };
    for (char c : text) {
        // char may be signed, so the cast keeps codes above 127 from turning negative.
        const uint8_t code = uint8_t(c);
        if (code == '\n') {
            // Y grows upwards, so the next line lies at a smaller y.
            penY -= size * kLinePitch;
            penX = lineStart;
        } else if (code == '\t') {
            // A tab is drawn as three spaces; characters without a glyph are skipped and do not
            // move the pen.
            if (const Glyph* g = glyphs.glyphFor(' '))
                for (int i = 0; i < 3; ++i) drawGlyph(*g);
        } else if (const Glyph* g = glyphs.glyphFor(code)) {
            drawGlyph(*g);
        }
    }
    glEnd();
    // The shape calls do not switch texturing off themselves, so it must not stay on.
    glDisable(GL_TEXTURE_2D);
}

void DrawContext::drawPicture(const Picture& picture, int32_t x, int32_t y, int32_t width,
                              int32_t height, bool blend) {
    if (effectiveAlpha_ == 0 || width <= 0 || height <= 0 || picture.isEmpty()) return;
    // Spans are in image pixels, and these factors stretch them to the requested size: a 100 pixel
    // wide image drawn 200 wide puts a tile that begins at 63 at x + 126.
    const float sx = float(width) / float(picture.getImageWidth());
    const float sy = float(height) / float(picture.getImageHeight());
    const bool hadBlending = blendOn_;
    if (blend) setBlending(true);
    else if (blendOn_) glDisable(GL_BLEND);  // for this call only; the flag keeps the state to restore
    sendColour();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    const std::vector<TileSpan> columns =
        tileSpans(picture.getTileWidths(), picture.getImageWidth(), picture.hasEdgeClamp());
    const std::vector<TileSpan> rows =
        tileSpans(picture.getTileHeights(), picture.getImageHeight(), picture.hasEdgeClamp());
    for (size_t j = 0; j < rows.size(); ++j) {
        const TileSpan& row = rows[j];
        if (row.used <= 0) continue;
        const float y0 = float(y) + sy * float(row.first);
        // This edge equals the next row's y0, as first + used is where the next span begins, so
        // scaled tiles meet without gaps. Columns work the same way.
        const float y1 = float(y) + sy * float(row.first + row.used);
        for (size_t i = 0; i < columns.size(); ++i) {
            const TileSpan& column = columns[i];
            if (column.used <= 0) continue;
            const float x0 = float(x) + sx * float(column.first);
            const float x1 = float(x) + sx * float(column.first + column.used);
            // Textures are stored row by row, with the first row at the bottom of the picture.
            glBindTexture(GL_TEXTURE_2D, picture.getTextures()[i + j * columns.size()]);
            glBegin(GL_QUADS);
            glTexCoord2f(column.s0, row.s0);
            glVertex2f(x0, y0);
            glTexCoord2f(column.s1, row.s0);
            glVertex2f(x1, y0);
            glTexCoord2f(column.s1, row.s1);
            glVertex2f(x1, y1);
            glTexCoord2f(column.s0, row.s1);
            glVertex2f(x0, y1);
            glEnd();
        }
    }
    glDisable(GL_TEXTURE_2D);
    if (!blend && hadBlending) glEnable(GL_BLEND);
}

}  // namespace vx3d::gui
