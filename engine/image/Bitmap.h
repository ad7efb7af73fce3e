#pragma once
#include <cstddef>
#include <cstdint>

namespace vx3d {

class File;

// The largest edge, in pixels, that the engine accepts for an image. Decoders refuse larger
// images before allocating, so a hostile header cannot ask for gigabytes.
inline constexpr int kMaxImageEdge = 16384;

// The engine's image in memory: always 32 bits per pixel, bytes red, green, blue, alpha (read
// as a little-endian word 0xAABBGGRR). Rows follow one another and row 0 is the BOTTOM row of
// the picture, the order OpenGL takes for textures; every decoder delivers this orientation and
// every encoder expects it. The palette uses the same pixel layout and only lives while a
// colour-mapped image is decoded. File formats are subclasses that decode from a memory buffer
// holding the whole file and encode to a File open for writing.
class Bitmap {
public:
    Bitmap() = default;
    virtual ~Bitmap();

    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // 0 on success, a negative code of the format on failure.
    virtual int decode(const uint8_t* buffer, size_t size) = 0;
    virtual const char* getFormatName() const = 0;
    // alphaFlag 1 writes the alpha channel where the format can; the low byte of level selects
    // the format's compression or quality. The base class returns 1: not supported.
    virtual int encode(File* file, int alphaFlag, int level);

    // width x height x 4 bytes, not initialised; null for a non-positive size, an edge above
    // kMaxImageEdge or when memory runs out. With install the buffer becomes the pixels (or,
    // when null, the bitmap is left empty); otherwise the caller owns it (delete[]).
    uint8_t* allocatePixels(int width, int height, bool install);
    // Takes ownership of buffer (allocated with new[]) as width x height pixels.
    void setPixels(int width, int height, uint8_t* buffer);
    void freePixels();

    void allocatePalette(int count);
    void freePalette();
    void setPaletteEntry(int index, uint32_t value);
    uint32_t getPaletteEntry(int index) const;
    int getPaletteSize() const { return paletteSize; }

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    uint8_t* getPixels() { return pixels; }
    const uint8_t* getPixels() const { return pixels; }

    void flipVertical();
    // data: tightly packed red, green, blue triples in the bitmap's row order; alpha becomes 255.
    void setFromRGB(const uint8_t* data, int newWidth, int newHeight);
    // mode 0 composes over colour, 1 tints colour by alpha, 2 offsets every channel by colour - 128.
    void mergeAlphaIntoColor(uint32_t color, int mode);
    void scaleChannels(float redFactor, float greenFactor, float blueFactor, float alphaFactor);
    // With a destination (newWidth x newHeight x 4 bytes, caller's) the bitmap stays as it is;
    // without one the bitmap takes the new size.
    void scale(int newWidth, int newHeight, uint8_t* destination = nullptr);
    void makeNormalMap(float heightScale, bool wrap);
    // Copies a width x height block starting at (x, y) into a tightly packed destination; the
    // source wraps around the image's edges, so x and y may be any value.
    void copyRegionWrapped(int x, int y, int blockWidth, int blockHeight, uint8_t* destination) const;
    // Copies a block into another 32-bit image whose rows are destinationRowLength pixels long.
    // A block that does not lie inside this image, or a negative destination position, copies
    // nothing.
    void copyRegionTo(int sourceX, int sourceY, int blockWidth, int blockHeight, int destinationX,
                      int destinationY, int destinationRowLength, uint8_t* destination) const;

    // Reads the whole file and decodes it; -1 when it cannot be opened, is empty or reads short.
    int loadFromFile(File* file);
    int decodeBuffer(const uint8_t* buffer, size_t size) { return decode(buffer, size); }

protected:
    // The encoders' shared precondition: 0, -1 for an empty bitmap, -2 for a file that is not
    // open for writing.
    int checkEncodeTarget(File* file) const;

private:
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    uint32_t* palette = nullptr;
    int paletteSize = 0;
};

// 0 when every alpha byte is 255 (also for a null buffer), 1 when the alpha bytes are only 0 and
// 255 with at least one 0, 2 when any other value occurs.
int classifyAlpha(const uint8_t* pixels, int width, int height);

// Byte count of width x height 32-bit pixels, in 64 bits so no product overflows.
inline uint64_t pixelBytes(int64_t width, int64_t height) {
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
}

} // namespace vx3d
