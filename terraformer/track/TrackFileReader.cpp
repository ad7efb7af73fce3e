#include "terraformer/track/TrackFileReader.h"

#include "engine/files/TrackLoadMessage.h"
#include "engine/platform/PathHelpers.h"
#include "terraformer/file/ByteReader.h"
#include "terraformer/file/FileBytes.h"
#include "terraformer/track/TrackChunkReaders.h"
#include "terraformer/track/TrackSampling.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

// A track file nests four deep (VXIM, TRCK, SUPP, FUND); anything far deeper is damage, and
// the bound keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 16;

// The refusals in the words of the track model's reader for the same fault, which
// vx3d::describeTrackLoadFailure explains to the user: every program says the same of a file.
constexpr const char* kEndsEarly = "Could not read from file";
constexpr const char* kDamaged = "Damaged file";

// Why a terrain chunk was refused, told from its first fields as the model's reader tells it.
std::string terrainRefusal(ByteReader in) {
    const int32_t width = in.readInt32();
    const int32_t depth = in.readInt32();
    const float cellSizeX = in.readFloat();
    const float cellSizeZ = in.readFloat();
    if (!in.failed() && width > 0 && depth > 0) {
        if (width > TerrainRecord::kMaxSide || depth > TerrainRecord::kMaxSide) {
            return "Damaged file: Invalid terrain size in TERA";
        }
        if (!(cellSizeX > 0.0f) || !(cellSizeZ > 0.0f)) {
            return "Damaged file: Invalid cell size in TERA";
        }
    }
    return "Damaged file: Invalid data in TERA";
}

std::string ownDataRefusal(uint32_t tag, const ByteReader& ownData) {
    switch (tag) {
    case makeTag("TERA"):
        return terrainRefusal(ownData);
    case makeTag("BEZR"):
        return "Damaged file: Invalid vertex list in BEZR";
    case makeTag("SEGM"):
        return "Damaged file: Invalid segment list in SEGM";
    case makeTag("RASC"):
        return "Damaged file: Invalid rail supports in RASC";
    default:
        return kDamaged;
    }
}

struct TreeWalk {
    TrackImage& image;
    const uint8_t* fileStart;
    const uint8_t* fileEnd;
    std::vector<trackchunks::OwnDataSpan>* spans;
    std::string* notANumber;
    bool terrainFound = false;
    std::string refusal;  // why the walk stopped, when it did

    // A chunk that runs past its parent: where the parent ends with the file, the file was cut.
    bool refuseOverrun(const ByteReader& parent) {
        refusal = parent.current() + parent.remaining() == fileEnd ? kEndsEarly : kDamaged;
        return false;
    }

    // Reads one known chunk's own data by its tag. depth 1 is a child of VXIM.
    bool readOwnData(uint32_t tag, ByteReader& in, int depth) {
        switch (tag) {
        case makeTag("VXIM"):
            in.skip(TrackImage::kMainDataSize);  // only the root's own data counts
            return !in.failed();
        case makeTag("TRCK"):
            return readTrckChunk(in, image);
        case makeTag("BEZR"):
            return readBezrChunk(in, image);
        case makeTag("SEGM"):
            return readSegmChunk(in, image);
        case makeTag("TERA"): {
            // Only VXIM's own terrain is the track's; one elsewhere stays inside its kept parent.
            TerrainRecord record;
            if (!readTeraChunk(in, record, notANumber)) {
                return false;
            }
            if (depth == 1) {
                image.terrain = std::move(record);
                terrainFound = true;
            }
            return true;
        }
        default:
            return skipOwnData(tag, in);
        }
    }

    // Notes where a chunk's own data lay, when asked to.
    void noteOwnData(uint32_t tag, const ByteReader& ownData, const ByteReader& after) {
        if (spans != nullptr) {
            spans->push_back({tag, static_cast<uint64_t>(ownData.current() - fileStart),
                              static_cast<uint64_t>(after.current() - fileStart)});
        }
    }

    // Walks the chunk that starts at the reader's position; its tag comes back in tag.
    bool walkChunk(ByteReader& parent, int depth, uint32_t& tag) {
        const ByteReader head = parent;
        tag = parent.readUInt32();
        const int64_t size = static_cast<uint32_t>(parent.readInt32());
        if (parent.failed()) {
            return refuseOverrun(head);
        }
        if (!parent.has(size)) {
            return refuseOverrun(parent);
        }
        ByteReader in(parent.current(), static_cast<size_t>(size));
        parent.skip(size);
        if (!isKnownChunkTag(tag)) {
            return true;
        }
        const ByteReader ownData = in;
        if (!readOwnData(tag, in, depth)) {
            refusal = ownDataRefusal(tag, ownData);
            return false;
        }
        noteOwnData(tag, ownData, in);
        return walkChildren(in, depth + 1, nullptr);
    }

    // Reads a child count and walks that many children within in. With kept set, each child
    // but TERA is kept as its bytes.
    bool walkChildren(ByteReader& in, int depth, std::vector<KeptChunk>* kept) {
        const ByteReader countAt = in;
        const int32_t count = in.readInt32();
        if (in.failed()) {
            return refuseOverrun(countAt);
        }
        if (count > 0 && depth > kMaxDepth) {
            refusal = "Damaged file: Invalid chunk nesting";
            return false;
        }
        // A count of 0 or less has no children; each child takes at least its 8-byte head, so
        // the loop ends with the bytes whatever the count says.
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t* start = in.current();
            uint32_t tag = 0;
            if (!walkChunk(in, depth, tag)) {
                return false;
            }
            if (kept == nullptr) {
                continue;
            }
            if (tag == makeTag("TERA")) {
                image.terrainPosition = kept->size();
            } else {
                kept->push_back({tag, std::string(reinterpret_cast<const char*>(start),
                                                  static_cast<size_t>(in.current() - start))});
            }
        }
        return true;
    }
};

// Where a terrain is written into a track that had none: after SCEN, else after TRCK, as the
// track editor orders VXIM's children.
size_t defaultTerrainPosition(const std::vector<KeptChunk>& kept) {
    for (const uint32_t wanted : {makeTag("SCEN"), makeTag("TRCK")}) {
        for (size_t i = kept.size(); i > 0; --i) {
            if (kept[i - 1].tag == wanted) {
                return i;
            }
        }
    }
    return 0;
}

void showReadError(const std::string& headline, const std::string& path, const std::string& refusal) {
    terraformerPort().showMessageBox(unreadableTrackText(headline, path, refusal), "Error!", MessageButtons::Ok,
                                     MessageIcon::Warning);
}

TrackParseResult refuse(TrackParseResult result, const std::string& why, std::string* reason) {
    if (reason != nullptr) {
        *reason = why;
    }
    return result;
}

} // namespace

TrackParseResult parseTrackFile(const uint8_t* data, size_t size, TrackImage& out,
                                std::vector<trackchunks::OwnDataSpan>* spans, std::string* reason,
                                std::string* notANumber) {
    ByteReader file(data, size);
    const uint32_t tag = file.readUInt32();
    if (file.failed()) {
        return refuse(TrackParseResult::NotATrackFile, kEndsEarly, reason);
    }
    if (tag != makeTag("VXIM")) {
        return refuse(TrackParseResult::NotATrackFile, "Unknown file format", reason);
    }
    const int64_t rootSize = static_cast<uint32_t>(file.readInt32());
    if (file.failed() || !file.has(rootSize)) {
        return refuse(TrackParseResult::Damaged, kEndsEarly, reason);
    }
    TrackImage image;
    ByteReader root(file.current(), static_cast<size_t>(rootSize));
    TreeWalk walk{image, data, data + size, spans, notANumber, false, {}};
    const ByteReader rootData = root;
    if (!readVximChunk(root, image)) {
        return refuse(TrackParseResult::Damaged, kDamaged, reason);
    }
    walk.noteOwnData(makeTag("VXIM"), rootData, root);
    if (!walk.walkChildren(root, 1, &image.keptChunks)) {
        return refuse(TrackParseResult::Damaged, walk.refusal, reason);
    }
    // Segment i joins vertex i and the next: there is no segment without its vertex.
    if (image.segmentCount > static_cast<int64_t>(image.vertices.size())) {
        return refuse(TrackParseResult::Damaged, "Damaged file: Invalid segment count in SEGM", reason);
    }
    if (!walk.terrainFound) {
        image.terrainPosition = defaultTerrainPosition(image.keptChunks);
    }
    out = std::move(image);
    return TrackParseResult::Ok;
}

bool readTrackFile(TrackImage& image, const std::string& path) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        showReadError("Could not open file!", path, openRefusal(path));
        return false;
    }
    TrackImage read;
    std::string refusal;
    std::string notANumber;
    switch (parseTrackFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), read, nullptr, &refusal,
                           &notANumber)) {
    case TrackParseResult::NotATrackFile:
        showReadError("File is not a Tarvelon Track file!", path, refusal);
        return false;
    case TrackParseResult::Damaged:
        showReadError(damagedFileMessage("track", notANumber), path, refusal);
        return false;
    case TrackParseResult::Ok:
        break;
    }
    sampleTrackSegments(read);
    image = std::move(read);
    return true;
}

std::string unreadableTrackText(const std::string& headline, const std::string& path, const std::string& refusal) {
    return headline + "\n" + vx3d::describeUnreadableTrack(path, refusal);
}

std::string openRefusal(const std::string& path) {
    // No reader text for a file that is not there: the user is told it was not found.
    return vx3d::system::fileExists(path) ? "Could not open file to read" : "";
}

std::string damagedFileMessage(const char* kind, const std::string& notANumber) {
    const std::string file = std::string("The ") + kind + " file is damaged";
    return notANumber.empty() ? file + "!" : file + ": " + notANumber + " is not a number!";
}

} // namespace terraformer
