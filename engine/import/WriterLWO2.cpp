/*
 * Turns a LightWave object model into the bytes of an object file and can store them through a
 * File. One pass over the model emits tags, clips, surfaces and then layers into a shared chunk
 * writer, each chunk bracketed by a begin and an end. The tags go first because they fill the
 * table that polygons later use to turn a surface pointer into a tag number. Anything that cannot
 * be stored sets a flag while the pass carries on, and the flag is tested once at the end, so a
 * caller gets a complete file or an empty vector.
 */
#include "engine/import/WriterLWO2.h"

#include <algorithm>
#include <unordered_map>

#include "engine/import/ChunkWriterLWO2.h"
#include "engine/import/ChunksLWO2.h"

namespace vx3d {

namespace {

using namespace lwo2;

// Good for a single write() call: the buffer is moved out at the end, and the tag table, the
// counters and the bad flag are never reset. It holds the model by reference, so the model must
// outlive it.
class Writer {
public:
    explicit Writer(const Model_LWO2& model) : model(model) {}

    std::vector<uint8_t> write() {
        w.begin(kForm);
        w.u4(kLWO2);
        writeTags();
        for (const auto& clip : model.clips) writeClip(*clip);
        for (const auto& surface : model.surfaces) writeSurface(*surface);
        for (const auto& layer : model.layers)
            if (layer) writeLayer(*layer);
        // Maps on lists outside every layer have no place in the file.
        if (mapsWritten != model.vertexMaps.size() ||
            polygonMapsWritten != model.polygonVertexMaps.size())
            bad = true;
        // Closes the form opened at the top; each begin or beginSub in the class needs its
        // matching end before this point.
        w.end();
        // bad records what this class refuses, failed() what the chunk writer itself could not
        // store; either one discards all the bytes.
        if (bad || w.failed()) return {};
        // w is a member, so without std::move the whole buffer would be copied.
        return std::move(w.data());
    }

private:
    // Writes a variable-length index. A value outside 0 to kMaxIndex marks the model bad and is
    // clamped, so the chunk writer still receives a number it can encode and the pass can go on;
    // -5, for example, goes out as 0 in a result that is then thrown away.
    void index(int64_t value) {
        if (value < 0 || value > kMaxIndex) bad = true;
        w.vx(static_cast<uint32_t>(std::clamp<int64_t>(value, 0, kMaxIndex)));
    }
    // Writes a 16-bit field. The cast wraps a value that does not fit, such as 65536 to 0, which
    // is harmless because bad already condemns the output.
    void word(int64_t value) {
        if (value < 0 || value > 0xFFFF) bad = true;
        w.u2(static_cast<uint16_t>(value));
    }
    // A value with its (unused) envelope index.
    void level(uint32_t id, float value) {
        w.beginSub(id);
        w.f4(value);
        w.vx(0);
        w.end();
    }

    // Must run before any layer is written, since writePolygons looks surfaces up in tagOf.
    // Without surfaces there is no tag chunk and the table stays empty, so a polygon that still
    // names a surface makes the model bad.
    void writeTags() {
        if (model.surfaces.empty()) return;
        // Tag numbers are 16 bits wide: 65536 surfaces use 0 to 65535, and one more would wrap
        // round to 0.
        if (model.surfaces.size() > 0x10000) bad = true;
        w.begin(kTags);
        for (size_t i = 0; i < model.surfaces.size(); ++i) {
            w.s0(model.surfaces[i]->name);
            tagOf.emplace(model.surfaces[i].get(), static_cast<uint16_t>(i));
        }
        w.end();
    }

    // Only still-image clips can be stored. A clip of another type fails the whole write, because
    // leaving it out would change the model that is read back.
    void writeClip(const Clip_LWO2& clip) {
        auto* still = dynamic_cast<const StilClip_LWO2*>(&clip);
        if (!still) {
            bad = true;
            return;
        }
        w.begin(kClip);
        w.u4(static_cast<uint32_t>(clip.index));
        w.beginSub(kStill);
        w.s0(still->fileName);
        w.end();
        w.end();
    }

    // The name and source strings come first without a sub-chunk of their own; the settings follow
    // as sub-chunks, and the texture blocks come last.
    void writeSurface(const Surface_LWO2& s) {
        w.begin(kSurface);
        w.s0(s.name);
        w.s0(s.source);
        w.beginSub(kColour);
        w.vec12(Vector3(s.colour[0], s.colour[1], s.colour[2]));
        w.vx(0);
        w.end();
        level(kDiffuse, s.diffuse);
        level(kSpecular, s.specular);
        level(kGlossiness, s.glossiness);
        level(kTransparency, s.transparency);
        level(kReflection, s.reflection);
        level(kBump, s.bump);
        w.beginSub(kSmoothingAngle);
        w.f4(s.smoothingAngle);
        w.end();
        w.beginSub(kSidedness);
        w.u2(s.doubleSided ? 3 : 1);
        w.end();
        w.beginSub(kReflectionOptions);
        w.u2(s.reflectionOptions);
        w.end();
        w.beginSub(kReflectionImage);
        index(s.reflectionImage);
        w.end();
        // Both lists end up as the same kind of block, so the channel passed here is what tells a
        // colour map from a bump map in the file.
        for (const auto& block : s.colourBlocks) writeBlock(*block, kColour);
        for (const auto& block : s.bumpBlocks) writeBlock(*block, kBump);
        w.end();
    }

    // Stores one image-map block. The nested header holds the ordinal, channel, enable flag and
    // opacity, and is closed before the mapping, projection, axis and image, which are its
    // siblings inside the block. A block of another type makes the model bad.
    void writeBlock(const SurfaceBlock_LWO2& block, uint32_t channel) {
        auto* map = dynamic_cast<const IMAPSurfaceBlock_LWO2*>(&block);
        if (!map) {
            bad = true;
            return;
        }
        w.beginSub(kBlock);
        w.beginSub(kImageMap);
        w.s0(map->ordinal);
        w.beginSub(kChannel);
        w.u4(channel);
        w.end();
        w.beginSub(kEnable);
        w.u2(map->enabled ? 1 : 0);
        w.end();
        w.beginSub(kOpacity);
        word(map->opacityType);
        w.f4(map->opacity);
        w.vx(0);
        w.end();
        w.end();
        w.beginSub(kTextureMapping);
        w.beginSub(kCentre);
        w.vec12(map->centre);
        w.vx(0);
        w.end();
        w.beginSub(kSize);
        w.vec12(map->size);
        w.vx(0);
        w.end();
        w.end();
        w.beginSub(kProjection);
        word(map->projection);
        w.end();
        w.beginSub(kAxis);
        w.u2(map->axis);
        w.end();
        // Any other negative index still reaches index() and makes the model bad.
        if (map->imageIndex != -1) {  // -1, no image, is what a block without IMAG keeps
            w.beginSub(kImage);
            index(map->imageIndex);
            w.end();
        }
        level(kWrapWidth, map->wrapWidth);
        level(kWrapHeight, map->wrapHeight);
        if (!map->uvMapName.empty()) {
            w.beginSub(kVertexMap);
            w.s0(map->uvMapName);
            w.end();
        }
        w.end();
    }

    // In this format maps and polygons belong to the point chunk most recently written, so each
    // point list is followed at once by its own vertex maps and polygon lists. Writing all point
    // lists first would bind everything to the last one.
    void writeLayer(const Layer_LWO2& layer) {
        w.begin(kLayer);
        w.u2(layer.number);
        w.u2(0);
        w.vec12(layer.pivot);
        w.s0(layer.name);
        w.end();
        size_t written = 0;
        for (const auto& points : layer.pointLists) {
            w.begin(kPoints);
            for (const Vector3& p : points->points) w.vec12(p);
            w.end();
            for (const auto& map : model.vertexMaps)
                if (map->pointList == points.get()) writeVertexMap(*map);
            for (const auto& polygons : layer.polygonLists) {
                if (polygons->pointList != points.get()) continue;
                writePolygons(*polygons);
                ++written;
            }
        }
        // A polygon list on no point list of this layer has no place in the file.
        if (written != layer.polygonLists.size()) bad = true;
    }

    // Counts the map before writing it; write() compares the total with the model's to find maps
    // whose point list was never reached.
    void writeVertexMap(const VertexMap_LWO2& map) {
        ++mapsWritten;
        w.begin(kVertexMap);
        w.u4(kUV);
        w.u2(2);
        w.s0(map.name);
        for (size_t i = 0; i < map.values.size(); ++i) {
            const UVValue_LWO2& value = map.values[i];
            // Unset points get no record, and each record carries its point index, so gaps
            // survive: with only points 0 and 2 set, two records numbered 0 and 2 are written.
            if (!value.set) continue;
            if (i >= map.pointList->points.size()) bad = true;
            index(static_cast<int64_t>(i));
            w.f4(value.u);
            w.f4(value.v);
        }
        w.end();
    }

    // Writes the polygons, then their surface tags, then the per-polygon UV maps. The last two
    // refer to polygons by position in this list, so they must directly follow it and its order
    // must not change.
    void writePolygons(const PolygonList_LWO2& list) {
        const int64_t pointCount = static_cast<int64_t>(list.pointList->points.size());
        w.begin(kPolygons);
        w.u4(kFace);
        bool tagged = false;
        for (const auto& polygon : list.polygons) {
            int32_t count = polygon->getVertexCount();
            // The upper bits of the 16-bit corner count are flags in this format, hence the limit.
            // Skipping a polygon shifts the positions of those after it, which is acceptable only
            // because bad discards the result. A count of 0 passes and keeps its place.
            if (count < 0 || count > kMaxCorners) {
                bad = true;
                continue;
            }
            w.u2(static_cast<uint16_t>(count));
            for (int i = 0; i < count; ++i) {
                int64_t corner = polygon->getVertexIndex(i);
                // Catches corners past the end of the point list; negative ones are caught by
                // index().
                if (corner >= pointCount) bad = true;
                index(corner);
            }
            tagged = tagged || polygon->surface;
        }
        w.end();
        // The tag chunk appears only when at least one polygon has a surface. Polygons without one
        // are left out of it, and the stored position i keeps the remaining pairs matched.
        if (tagged) {
            w.begin(kPolygonTags);
            w.u4(kSurface);
            for (size_t i = 0; i < list.polygons.size(); ++i) {
                const Surface_LWO2* surface = list.polygons[i]->surface;
                if (!surface) continue;
                auto it = tagOf.find(surface);
                // The surface is not one of the model's own, so it has no tag number to write.
                if (it == tagOf.end()) {
                    bad = true;
                    continue;
                }
                index(static_cast<int64_t>(i));
                w.u2(it->second);
            }
            w.end();
        }
        for (const auto& map : model.polygonVertexMaps) {
            // Matched by address, so a map must point at this very list object and not at an equal
            // copy.
            if (map->polygonList != &list) continue;
            ++polygonMapsWritten;
            w.begin(kPolygonVertexMap);
            w.u4(kUV);
            w.u2(2);
            w.s0(map->name);
            for (const PolygonUV_LWO2& e : map->entries) {
                index(e.pointIndex);
                index(e.polygonIndex);
                w.f4(e.u);
                w.f4(e.v);
            }
            w.end();
        }
    }

    const Model_LWO2& model;
    ChunkWriterLWO2 w;
    std::unordered_map<const Surface_LWO2*, uint16_t> tagOf;
    size_t mapsWritten = 0;
    size_t polygonMapsWritten = 0;
    bool bad = false;
};

} // namespace

// An empty result means failure; a successful one holds at least the form header and type.
std::vector<uint8_t> writeLWO2Bytes(const Model_LWO2& model) {
    return Writer(model).write();
}

bool writeLWO2(const Model_LWO2& model, File& file) {
    std::vector<uint8_t> bytes = writeLWO2Bytes(model);
    // The bytes are built before the file is opened, so a model that cannot be stored leaves the
    // file unopened.
    if (bytes.empty() || !file.openWrite()) return false;
    bool ok = file.write(bytes.data(), 1, bytes.size()) == bytes.size();
    // close() stands first so that it also runs after a short write; with ok first, the && would
    // skip it.
    return file.close() && ok;
}

} // namespace vx3d
