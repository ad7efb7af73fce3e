#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace makeassets {

// A colour with channels in 0..1.
struct Colour {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

Colour mix(const Colour& a, const Colour& b, float t);
Colour scaled(const Colour& c, float factor);  // colour channels only; alpha kept

// A picture being painted: width x height colours, row 0 at the BOTTOM (the engine's order).
// Coordinates wrap, so filters and patterns tile without seams.
class ImageCanvas {
public:
    ImageCanvas(int width, int height, const Colour& fill = {});

    int width() const { return w; }
    int height() const { return h; }
    Colour& at(int x, int y);
    const Colour& at(int x, int y) const;

    // The file bytes in the format of the name's plain extension (".tga" for ".tex" and
    // ".tgx", ".jpg" for ".jpx"...): Targa, PNG, JPEG (quality about 90) or 24-bit BMP.
    // withAlpha keeps the alpha channel where the format has one.
    std::string encode(const std::string& name, bool withAlpha) const;

private:
    int w;
    int h;
    std::vector<Colour> pixels;
};

} // namespace makeassets
