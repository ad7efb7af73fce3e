#include "engine/import/ReaderLWO2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/files/ByteCursor.h"
#include "engine/files/ByteOrder.h"
#include "engine/files/FileIO.h"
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

// The fields of one chunk, sub-chunk or block are big-endian numbers inside [pos, end) of the
// file's bytes (a ByteCursor); a field that does not fit fails the cursor, reads as zero and
// leaves it at end. These are the format's own field shapes on top of it.

// Two bytes below 0xFF00, else four: the low byte of the first word over a second word.
uint32_t readIndex(ByteCursor& c) {
    uint32_t w = c.readUInt16();
    if (w < kShortIndexLimit) return w;
    return (w & 0xFF) << 16 | c.readUInt16();
}

Vector3 readVector(ByteCursor& c) {
    Vector3 v;
    v.x = c.readFloat();
    v.y = c.readFloat();
    v.z = c.readFloat();
    return v;
}

// Through the zero byte (the end also ends it), then a pad byte when the count is odd.
std::string readEvenText(ByteCursor& c) {
    const uint64_t start = c.tell();
    std::string out = c.readZeroTerminated(std::string::npos);
    if ((c.tell() - start) % 2 != 0) c.skipAtMost(1);
    return out;
}

size_t padded(size_t length) { return length + (length & 1); }

class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, Model_LWO2& model)
        : bytes(bytes), model(model), mapSlotBudget(bytes.size() * kMapSlotsPerFileByte) {}

    void readChunks(size_t pos, size_t end) {
        layer = model.getLayer(0);
        ByteCursor form(bytes.data(), end, ByteCursor::Order::kBigEndian, pos);
        while (form.remaining() >= 8 && !refused) {
            uint32_t id = form.readUInt32();
            uint32_t length = form.readUInt32();
            ByteCursor c;
            if (!form.sub(length, c)) break;
            readChunk(id, c);
            form.skipAtMost(padded(length));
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
    Vector3 finitePoint(ByteCursor& c, const char* what) {
        Vector3 v = readVector(c);
        if (!isFinite(v)) refuse(what);
        return v;
    }

    void readChunk(uint32_t id, ByteCursor& c) {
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
            while (c.remaining() > 0) tags.push_back(readEvenText(c));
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

    void readLayer(ByteCursor& c) {
        uint16_t number = c.readUInt16();
        c.readUInt16();  // flags
        Vector3 pivot = finitePoint(c, "a non-finite layer pivot");
        if (c.failed()) return;
        std::string name = readEvenText(c);
        // The parent layer's number may follow; no builder uses it.
        Layer_LWO2* l = model.getLayer(number);
        l->name = std::move(name);
        l->pivot = pivot;
        layer = l;
        pointList = nullptr;
        closePolygonList();
    }

    void readPoints(ByteCursor& c) {
        pointList = layer->addPointList();
        size_t count = c.remaining() / 12;
        pointList->points.resize(count);
        for (Vector3& p : pointList->points) p = finitePoint(c, "a non-finite point");
    }

    void readPolygons(ByteCursor& c) {
        closePolygonList();
        polygonList = layer->addPolygonList(pointList);
        if (c.readUInt32() != kFace) return;  // other polygon kinds leave the list empty
        const uint32_t pointCount = static_cast<uint32_t>(pointList->points.size());
        int32_t corners[kMaxCorners];
        while (c.remaining() >= 2) {
            int count = c.readUInt16() & kMaxCorners;  // the six flag bits are dropped
            bool inRange = true;
            for (int i = 0; i < count; ++i) {
                uint32_t index = readIndex(c);
                corners[i] = static_cast<int32_t>(index);
                if (index >= pointCount) inRange = false;
            }
            if (c.failed()) break;  // a polygon cut off by the chunk's end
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

    void readPolygonTags(ByteCursor& c) {
        if (c.readUInt32() != kSurface) return;
        while (c.remaining() > 0) {
            uint32_t polygon = readIndex(c);
            uint16_t tag = c.readUInt16();
            if (c.failed()) break;
            if (tag >= tags.size()) continue;
            Surface_LWO2* surface = model.getSurface(tags[tag], true);
            int32_t kept = keptPolygon(polygon);
            if (kept >= 0) polygonList->polygons[static_cast<size_t>(kept)]->surface = surface;
        }
    }

    void readSurface(ByteCursor& c) {
        std::string name = readEvenText(c);
        std::string source = readEvenText(c);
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
        while (c.remaining() >= 6) {
            uint32_t id = c.readUInt32();
            uint16_t length = c.readUInt16();
            ByteCursor f;
            if (!c.sub(length, f)) break;
            // A known sub-chunk moves on by the fields it holds, any other by its length.
            if (id == kBlock) {
                readBlock(*s, f);
                c.skipAtMost(padded(length));
            } else if (readSurfaceField(*s, id, f)) {
                c.seek(f.tell());
            } else {
                c.skipAtMost(padded(length));
            }
        }
    }

    // Fields of a surface sub-chunk; false for a sub-chunk this reader does not know. A field
    // that does not fit leaves the value as it was.
    bool readSurfaceField(Surface_LWO2& s, uint32_t id, ByteCursor& f) {
        float* level = nullptr;
        switch (id) {
        case kColour: {
            Vector3 v = readVector(f);
            readIndex(f);  // envelope
            if (!f.failed()) {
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
            float angle = f.readFloat();
            if (!f.failed()) s.smoothingAngle = angle;
            return true;
        }
        case kSidedness: {
            uint16_t sides = f.readUInt16();
            if (!f.failed()) s.doubleSided = sides == 3;
            return true;
        }
        case kReflectionOptions: {
            uint16_t options = f.readUInt16();
            if (!f.failed()) s.reflectionOptions = options;
            return true;
        }
        case kReflectionImage: {
            uint32_t image = readIndex(f);
            if (!f.failed()) s.reflectionImage = static_cast<int32_t>(image);
            return true;
        }
        default: return false;
        }
        float value = f.readFloat();
        readIndex(f);  // envelope
        if (!f.failed()) *level = value;
        return true;
    }

    void readBlock(Surface_LWO2& s, ByteCursor& b) {
        uint32_t type = b.readUInt32();
        b.readUInt16();  // the header's length: its sub-chunks are read by the loop below with the body's
        IMAPSurfaceBlock_LWO2 block;
        block.ordinal = readEvenText(b);
        if (type != kImageMap || b.failed()) return;
        uint32_t channel = 0;
        while (b.remaining() >= 6) {
            uint32_t id = b.readUInt32();
            uint16_t length = b.readUInt16();
            ByteCursor f;
            if (!b.sub(length, f)) break;
            if (id == kTextureMapping) {
                readTextureMapping(block, f);
                b.skipAtMost(padded(length));
                continue;
            }
            if (!readBlockField(block, channel, id, f)) {
                b.skipAtMost(padded(length));
                continue;
            }
            b.seek(f.tell());
        }
        auto kept = std::make_unique<IMAPSurfaceBlock_LWO2>(std::move(block));
        if (channel == kColour) s.colourBlocks.push_back(std::move(kept));
        else if (channel == kBump) s.bumpBlocks.push_back(std::move(kept));
    }

    bool readBlockField(IMAPSurfaceBlock_LWO2& block, uint32_t& channel, uint32_t id, ByteCursor& f) {
        switch (id) {
        case kChannel: {
            uint32_t code = f.readUInt32();
            if (!f.failed()) channel = code;
            return true;
        }
        case kEnable: {
            uint16_t on = f.readUInt16();
            if (!f.failed()) block.enabled = on != 0;
            return true;
        }
        case kOpacity: {
            uint16_t type = f.readUInt16();
            float opacity = f.readFloat();
            readIndex(f);  // envelope
            if (!f.failed()) {
                block.opacityType = type;
                block.opacity = opacity;
            }
            return true;
        }
        case kAxis: {
            uint16_t axis = f.readUInt16();
            if (!f.failed()) block.axis = static_cast<uint8_t>(axis);
            return true;
        }
        case kProjection: {
            uint16_t projection = f.readUInt16();
            if (!f.failed()) block.projection = projection;
            return true;
        }
        case kImage: {
            uint32_t image = readIndex(f);
            if (!f.failed()) block.imageIndex = static_cast<int32_t>(image);
            return true;
        }
        case kWrapWidth:
        case kWrapHeight: {
            float wraps = f.readFloat();
            readIndex(f);  // envelope
            if (!f.failed()) (id == kWrapWidth ? block.wrapWidth : block.wrapHeight) = wraps;
            return true;
        }
        case kVertexMap: block.uvMapName = readEvenText(f); return true;
        default: return false;
        }
    }

    // Centre, size and rotation of an image map; the rest is skipped.
    void readTextureMapping(IMAPSurfaceBlock_LWO2& block, ByteCursor& t) {
        while (t.remaining() >= 6) {
            uint32_t id = t.readUInt32();
            uint16_t length = t.readUInt16();
            ByteCursor f;
            if (!t.sub(length, f)) break;
            if (id == kCentre || id == kSize) {
                Vector3 v = finitePoint(f, id == kCentre ? "a non-finite texture centre" : "a non-finite texture size");
                if (!f.failed()) (id == kCentre ? block.centre : block.size) = v;
            } else if (id == kRotation) {
                Vector3 v = finitePoint(f, "a non-finite texture rotation");
                if (!f.failed()) block.rotation = v;
            }
            t.skipAtMost(padded(length));
        }
    }

    void readClip(ByteCursor& c) {
        int32_t index = static_cast<int32_t>(c.readUInt32());
        uint32_t type = c.readUInt32();
        uint16_t length = c.readUInt16();
        ByteCursor f;
        if (c.failed() || type != kStill || !c.sub(length, f)) return;
        model.clips.push_back(std::make_unique<StilClip_LWO2>(index, readEvenText(f)));
    }

    // Type, dimension and name of a vertex map; false when it is not a two-dimensional UV map.
    bool readMapHeader(ByteCursor& c, std::string& name) {
        uint32_t type = c.readUInt32();
        uint16_t dimension = c.readUInt16();
        name = readEvenText(c);
        return !c.failed() && type == kUV && dimension == 2;
    }

    void readVertexMap(ByteCursor& c) {
        std::string name;
        if (!readMapHeader(c, name)) return;
        const size_t count = pointList->points.size();
        if (count > mapSlotBudget) {
            refuse("vertex maps far larger than the file could fill");
            return;
        }
        mapSlotBudget -= count;
        VertexMap_LWO2* map = model.addVertexMap(pointList, name);
        while (c.remaining() >= 10) {
            uint32_t point = readIndex(c);
            float u = c.readFloat();
            float v = c.readFloat();
            if (c.failed()) break;
            if (point >= count) continue;
            map->values[point] = UVValue_LWO2{u, v, true};
        }
    }

    void readPolygonVertexMap(ByteCursor& c) {
        std::string name;
        if (!readMapHeader(c, name)) return;
        PolygonVertexMap_LWO2* map = model.addPolygonVertexMap(polygonList, name);
        while (c.remaining() >= 12) {
            PolygonUV_LWO2 e;
            e.pointIndex = static_cast<int32_t>(readIndex(c));
            uint32_t polygon = readIndex(c);
            e.u = c.readFloat();
            e.v = c.readFloat();
            if (c.failed()) break;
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
    const std::vector<uint8_t> bytes = readRemainingBytes(*file);
    file->close();
    return readLWO2Bytes(bytes, file->getPath(), reason);
}

} // namespace vx3d
