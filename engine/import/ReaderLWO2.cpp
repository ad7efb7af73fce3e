#include "engine/import/ReaderLWO2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/files/ByteOrder.h"
#include "engine/import/ChunksLWO2.h"
#include "engine/platform/Log.h"

namespace vx3d {

namespace {

using namespace lwo2;

// Vertex maps are sized to their point list however few entries the file gives them. Their
// slots, summed over the file, may come to this many per byte of the file: a real file needs
// well under one (a point takes 12 bytes), so only a file that names many maps on a large point
// list (a few bytes each) goes past it.
constexpr size_t kMapSlotsPerFileByte = 4;

// Reads the fields of one chunk, sub-chunk or block: big-endian numbers inside [pos, end).
// A field that does not fit sets overrun, reads as zero and leaves the cursor at end.
struct Cursor {
    const uint8_t* data;
    size_t pos;
    size_t end;
    bool overrun = false;

    size_t left() const { return end - pos; }
    bool take(size_t n) {
        if (left() < n) {
            pos = end;
            overrun = true;
            return false;
        }
        pos += n;
        return true;
    }
    void skip(size_t n) { pos += std::min(n, left()); }
    uint16_t u2() { return take(2) ? loadUInt16BE(data + pos - 2) : 0; }
    uint32_t u4() { return take(4) ? loadUInt32BE(data + pos - 4) : 0; }
    uint32_t id4() { return u4(); }
    float f4() {
        uint32_t bits = u4();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    Vector3 vec12() {
        Vector3 v;
        v.x = f4();
        v.y = f4();
        v.z = f4();
        return v;
    }
    // Two bytes below 0xFF00, else four: the low byte of the first word over a second word.
    uint32_t vx() {
        uint32_t w = u2();
        if (w < kShortIndexLimit) return w;
        return (w & 0xFF) << 16 | u2();
    }
    // Through the zero byte (the end also ends it), then a pad byte when the count is odd.
    std::string s0() {
        size_t start = pos;
        std::string out;
        while (pos < end) {
            char c = static_cast<char>(data[pos++]);
            if (c == 0) break;
            out.push_back(c);
        }
        if ((pos - start) % 2 != 0) skip(1);
        return out;
    }
    // The (sub-)chunk whose data starts here and is length bytes long, or false when it runs
    // past this one's end.
    bool sub(size_t length, Cursor& out) const {
        if (length > left()) return false;
        out = Cursor{data, pos, pos + length};
        return true;
    }
};

size_t padded(size_t length) { return length + (length & 1); }

class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, Model_LWO2& model)
        : bytes(bytes), model(model), mapSlotBudget(bytes.size() * kMapSlotsPerFileByte) {}

    void readChunks(size_t pos, size_t end) {
        layer = model.getLayer(0);
        Cursor form{bytes.data(), pos, end};
        while (form.left() >= 8 && !refused) {
            uint32_t id = form.id4();
            uint32_t length = form.u4();
            Cursor c{};
            if (!form.sub(length, c)) break;
            readChunk(id, c);
            form.skip(padded(length));
        }
        closePolygonList();
    }

    bool refused = false;
    const char* refusal = "";

private:
    void refuse(const char* why) {
        if (!refused) refusal = why;
        refused = true;
    }
    Vector3 finitePoint(Cursor& c, const char* what) {
        Vector3 v = c.vec12();
        if (!isFinite(v)) refuse(what);
        return v;
    }

    void readChunk(uint32_t id, Cursor& c) {
        switch (id) {
        case kLayer: readLayer(c); break;
        case kPoints: readPoints(c); break;
        case kPolygons:
            if (pointList) readPolygons(c);
            break;
        case kPolygonTags:
            if (polygonList) readPolygonTags(c);
            break;
        case kTags:
            tags.clear();
            while (c.left() > 0) tags.push_back(c.s0());
            break;
        case kSurface: readSurface(c); break;
        case kClip: readClip(c); break;
        case kVertexMap:
            if (pointList) readVertexMap(c);
            break;
        case kPolygonVertexMap:
            if (polygonList) readPolygonVertexMap(c);
            break;
        default: break;
        }
    }

    void readLayer(Cursor& c) {
        uint16_t number = c.u2();
        c.u2();  // flags
        Vector3 pivot = finitePoint(c, "a non-finite layer pivot");
        if (c.overrun) return;
        std::string name = c.s0();
        // The parent layer's number may follow; no builder uses it.
        Layer_LWO2* l = model.getLayer(number);
        l->name = std::move(name);
        l->pivot = pivot;
        layer = l;
        pointList = nullptr;
        closePolygonList();
    }

    void readPoints(Cursor& c) {
        pointList = layer->addPointList();
        size_t count = c.left() / 12;
        pointList->points.resize(count);
        for (Vector3& p : pointList->points) p = finitePoint(c, "a non-finite point");
    }

    void readPolygons(Cursor& c) {
        closePolygonList();
        polygonList = layer->addPolygonList(pointList);
        if (c.id4() != kFace) return;  // other polygon kinds leave the list empty
        const uint32_t pointCount = static_cast<uint32_t>(pointList->points.size());
        int32_t corners[kMaxCorners];
        while (c.left() >= 2) {
            int count = c.u2() & kMaxCorners;  // the six flag bits are dropped
            bool inRange = true;
            for (int i = 0; i < count; ++i) {
                uint32_t index = c.vx();
                corners[i] = static_cast<int32_t>(index);
                if (index >= pointCount) inRange = false;
            }
            if (c.overrun) break;  // a polygon cut off by the chunk's end
            if (!inRange) {
                keptIndex.push_back(-1);
                ++droppedPolygons;
                continue;
            }
            keptIndex.push_back(static_cast<int32_t>(polygonList->polygons.size()));
            polygonList->polygons.push_back(makePolyLWO2(corners, count));
        }
    }

    // The current polygon list's index of the file's polygon number, or -1 when that polygon
    // was dropped or never existed.
    int32_t keptPolygon(uint32_t fileIndex) const {
        return fileIndex < keptIndex.size() ? keptIndex[fileIndex] : -1;
    }

    void closePolygonList() {
        if (droppedPolygons > 0)
            logPrintf("LWO2 polygon list: %d polygons with corners past the point list dropped\n",
                      droppedPolygons);
        droppedPolygons = 0;
        keptIndex.clear();
        polygonList = nullptr;
    }

    void readPolygonTags(Cursor& c) {
        if (c.id4() != kSurface) return;
        while (c.left() > 0) {
            uint32_t polygon = c.vx();
            uint16_t tag = c.u2();
            if (c.overrun) break;
            if (tag >= tags.size()) continue;
            Surface_LWO2* surface = model.getSurface(tags[tag], true);
            int32_t kept = keptPolygon(polygon);
            if (kept >= 0) polygonList->polygons[static_cast<size_t>(kept)]->surface = surface;
        }
    }

    void readSurface(Cursor& c) {
        std::string name = c.s0();
        std::string source = c.s0();
        Surface_LWO2* s = model.getSurface(name, true);
        Surface_LWO2* from = model.getSurface(source, false);
        s->source = std::move(source);
        if (from && from != s) {
            std::copy(from->colour, from->colour + 3, s->colour);
            s->smoothingAngle = from->smoothingAngle;
            s->doubleSided = from->doubleSided;
            s->diffuse = from->diffuse;
            s->specular = from->specular;
            s->glossiness = from->glossiness;
            s->transparency = from->transparency;
        }
        while (c.left() >= 6) {
            uint32_t id = c.id4();
            uint16_t length = c.u2();
            Cursor f{};
            if (!c.sub(length, f)) break;
            // A known sub-chunk moves on by the fields it holds, any other by its length.
            if (id == kBlock) {
                readBlock(*s, f);
                c.skip(padded(length));
            } else if (readSurfaceField(*s, id, f)) {
                c.pos = f.pos;
            } else {
                c.skip(padded(length));
            }
        }
    }

    // Fields of a surface sub-chunk; false for a sub-chunk this reader does not know. A field
    // that does not fit leaves the value as it was.
    bool readSurfaceField(Surface_LWO2& s, uint32_t id, Cursor& f) {
        float* level = nullptr;
        switch (id) {
        case kColour: {
            Vector3 v = f.vec12();
            f.vx();  // envelope
            if (!f.overrun) {
                s.colour[0] = v.x;
                s.colour[1] = v.y;
                s.colour[2] = v.z;
            }
            return true;
        }
        case kDiffuse: level = &s.diffuse; break;
        case kSpecular: level = &s.specular; break;
        case kGlossiness: level = &s.glossiness; break;
        case kTransparency: level = &s.transparency; break;
        case kReflection: level = &s.reflection; break;
        case kBump: level = &s.bump; break;
        case kSmoothingAngle: {
            float angle = f.f4();
            if (!f.overrun) s.smoothingAngle = angle;
            return true;
        }
        case kSidedness: {
            uint16_t sides = f.u2();
            if (!f.overrun) s.doubleSided = sides == 3;
            return true;
        }
        case kReflectionOptions: {
            uint16_t options = f.u2();
            if (!f.overrun) s.reflectionOptions = options;
            return true;
        }
        case kReflectionImage: {
            uint32_t image = f.vx();
            if (!f.overrun) s.reflectionImage = static_cast<int32_t>(image);
            return true;
        }
        default: return false;
        }
        float value = f.f4();
        f.vx();  // envelope
        if (!f.overrun) *level = value;
        return true;
    }

    void readBlock(Surface_LWO2& s, Cursor& b) {
        uint32_t type = b.id4();
        b.u2();  // the header's length: its sub-chunks are read by the loop below with the body's
        IMAPSurfaceBlock_LWO2 block;
        block.ordinal = b.s0();
        if (type != kImageMap || b.overrun) return;
        uint32_t channel = 0;
        while (b.left() >= 6) {
            uint32_t id = b.id4();
            uint16_t length = b.u2();
            Cursor f{};
            if (!b.sub(length, f)) break;
            if (id == kTextureMapping) {
                readTextureMapping(block, f);
                b.skip(padded(length));
                continue;
            }
            if (!readBlockField(block, channel, id, f)) {
                b.skip(padded(length));
                continue;
            }
            b.pos = f.pos;
        }
        auto kept = std::make_unique<IMAPSurfaceBlock_LWO2>(std::move(block));
        if (channel == kColour) s.colourBlocks.push_back(std::move(kept));
        else if (channel == kBump) s.bumpBlocks.push_back(std::move(kept));
    }

    bool readBlockField(IMAPSurfaceBlock_LWO2& block, uint32_t& channel, uint32_t id, Cursor& f) {
        switch (id) {
        case kChannel: {
            uint32_t code = f.id4();
            if (!f.overrun) channel = code;
            return true;
        }
        case kEnable: {
            uint16_t on = f.u2();
            if (!f.overrun) block.enabled = on != 0;
            return true;
        }
        case kOpacity: {
            uint16_t type = f.u2();
            float opacity = f.f4();
            f.vx();  // envelope
            if (!f.overrun) {
                block.opacityType = type;
                block.opacity = opacity;
            }
            return true;
        }
        case kAxis: {
            uint16_t axis = f.u2();
            if (!f.overrun) block.axis = static_cast<uint8_t>(axis);
            return true;
        }
        case kProjection: {
            uint16_t projection = f.u2();
            if (!f.overrun) block.projection = projection;
            return true;
        }
        case kImage: {
            uint32_t image = f.vx();
            if (!f.overrun) block.imageIndex = static_cast<int32_t>(image);
            return true;
        }
        case kWrapWidth:
        case kWrapHeight: {
            float wraps = f.f4();
            f.vx();  // envelope
            if (!f.overrun) (id == kWrapWidth ? block.wrapWidth : block.wrapHeight) = wraps;
            return true;
        }
        case kVertexMap: block.uvMapName = f.s0(); return true;
        default: return false;
        }
    }

    // Centre, size and rotation of an image map; the rest is skipped.
    void readTextureMapping(IMAPSurfaceBlock_LWO2& block, Cursor& t) {
        while (t.left() >= 6) {
            uint32_t id = t.id4();
            uint16_t length = t.u2();
            Cursor f{};
            if (!t.sub(length, f)) break;
            if (id == kCentre || id == kSize) {
                Vector3 v = finitePoint(f, id == kCentre ? "a non-finite texture centre" : "a non-finite texture size");
                if (!f.overrun) (id == kCentre ? block.centre : block.size) = v;
            } else if (id == kRotation) {
                Vector3 v = finitePoint(f, "a non-finite texture rotation");
                if (!f.overrun) block.rotation = v;
            }
            t.skip(padded(length));
        }
    }

    void readClip(Cursor& c) {
        int32_t index = static_cast<int32_t>(c.u4());
        uint32_t type = c.id4();
        uint16_t length = c.u2();
        Cursor f{};
        if (c.overrun || type != kStill || !c.sub(length, f)) return;
        model.clips.push_back(std::make_unique<StilClip_LWO2>(index, f.s0()));
    }

    // Type, dimension and name of a vertex map; false when it is not a two-dimensional UV map.
    bool readMapHeader(Cursor& c, std::string& name) {
        uint32_t type = c.id4();
        uint16_t dimension = c.u2();
        name = c.s0();
        return !c.overrun && type == kUV && dimension == 2;
    }

    void readVertexMap(Cursor& c) {
        std::string name;
        if (!readMapHeader(c, name)) return;
        const size_t count = pointList->points.size();
        if (count > mapSlotBudget) {
            refuse("vertex maps far larger than the file could fill");
            return;
        }
        mapSlotBudget -= count;
        VertexMap_LWO2* map = model.addVertexMap(pointList, name);
        while (c.left() >= 10) {
            uint32_t point = c.vx();
            float u = c.f4();
            float v = c.f4();
            if (c.overrun) break;
            if (point >= count) continue;
            map->values[point] = UVValue_LWO2{u, v, true};
        }
    }

    void readPolygonVertexMap(Cursor& c) {
        std::string name;
        if (!readMapHeader(c, name)) return;
        PolygonVertexMap_LWO2* map = model.addPolygonVertexMap(polygonList, name);
        while (c.left() >= 12) {
            PolygonUV_LWO2 e;
            e.pointIndex = static_cast<int32_t>(c.vx());
            uint32_t polygon = c.vx();
            e.u = c.f4();
            e.v = c.f4();
            if (c.overrun) break;
            // Polygon numbers count the file's polygons; a dropped polygon's entries go with it.
            e.polygonIndex = static_cast<int32_t>(polygon);
            if (polygon < keptIndex.size()) {
                if (keptIndex[polygon] < 0) continue;
                e.polygonIndex = keptIndex[polygon];
            }
            map->entries.push_back(e);
        }
    }

    const std::vector<uint8_t>& bytes;
    Model_LWO2& model;
    Layer_LWO2* layer = nullptr;
    PointList_LWO2* pointList = nullptr;
    PolygonList_LWO2* polygonList = nullptr;
    std::vector<int32_t> keptIndex;  // the current polygon list's index per file polygon
    int droppedPolygons = 0;
    std::vector<std::string> tags;
    size_t mapSlotBudget;
};

} // namespace

std::unique_ptr<Model_LWO2> readLWO2Bytes(const std::vector<uint8_t>& bytes, const char* name, std::string* reason) {
    if (bytes.size() < 12 || loadUInt32BE(bytes.data()) != kForm ||
        loadUInt32BE(bytes.data() + 4) != bytes.size() - 8 || loadUInt32BE(bytes.data() + 8) != kLWO2) {
        if (reason) *reason = "it is not an LWO2 form of its own length";
        return nullptr;
    }
    auto model = std::make_unique<Model_LWO2>();
    Reader reader(bytes, *model);
    reader.readChunks(12, bytes.size());
    if (reader.refused) {
        logPrintf("LWO2 file \"%s\" refused: it holds %s\n", name, reader.refusal);
        if (reason) *reason = std::string("it holds ") + reader.refusal;
        return nullptr;
    }
    return model;
}

std::unique_ptr<Model_LWO2> readLWO2(File* file, std::string* reason) {
    if (!file || !file->openRead()) {
        if (reason) *reason = "the file does not open";
        return nullptr;
    }
    int32_t start = file->tell();
    uint32_t size = file->getSize();
    std::vector<uint8_t> bytes;
    if (start >= 0 && static_cast<uint32_t>(start) < size) {
        bytes.resize(size - static_cast<uint32_t>(start));
        bytes.resize(file->read(bytes.data(), 1, bytes.size()));
    }
    file->close();
    return readLWO2Bytes(bytes, file->getPath(), reason);
}

} // namespace vx3d
