/*
 * Moves terrain between the model and files: terrain files in both directions, track files for
 * reading only. Writing goes from model to TerrainRecord to bytes, and reading goes back the same
 * way. The parse functions work on bytes alone and show nothing; the file functions around them
 * show the messages and hand a good record to applyReadRecord, the one place here where the
 * caller's model is replaced.
 */
#include "terraformer/terrain/TerrainFiles.h"

#include <cstring>
#include <utility>

#include "terraformer/file/ByteReader.h"
#include "terraformer/file/ByteWriter.h"
#include "terraformer/file/FileBytes.h"
#include "terraformer/track/TrackFileReader.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

constexpr uint32_t kTeraTag = makeTag("TERA");
constexpr uint32_t kVximTag = makeTag("VXIM");
// A detail name this short means the detail underlay is off.
constexpr size_t kMinDetailNameLength = 3;

const uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

void showError(const std::string& text) {
    terraformerPort().showMessageBox(text, "Error!", MessageButtons::Ok, MessageIcon::Error);
}

// The record after a tag and size word, followed by the child count's 4 bytes.
bool readRecordAfterTag(ByteReader& in, TerrainRecord& record, std::string* notANumber) {
    // The size word is passed over unread, since serializeRecord writes 0 there and it says
    // nothing about the length.
    in.skip(4);
    TerrainRecord read;
    if (!readTerrainRecord(in, read, notANumber)) {
        return false;
    }
    in.skip(4);
    // Asked after the second skip, so that the child count belongs to what must be readable,
    // although its value is not used.
    if (in.failed()) {
        return false;
    }
    record = std::move(read);
    return true;
}

// The read record becomes the terrain: loaded into a fresh model, swapped in on success.
void applyReadRecord(TerrainModel& model, const TerrainRecord& record) {
    TerrainModel fresh;
    applyTrackTerrain(fresh, record);
    // Stricter than applyTrackTerrain, which turns the detail layer on for any name that is not
    // empty: here a name of 1 or 2 characters also means off.
    fresh.detailEnabled = fresh.detailTexture.size() >= kMinDetailNameLength;
    clearUndoSnapshots(fresh);
    // Replaces the whole object, undo list included, because old snapshots are indexed by the old
    // grid and would not fit the new one.
    model = std::move(fresh);
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    if (!readFileBytes(path, bytes)) {
        showError("Could not open file!");
        return false;
    }
    return true;
}

// The record a terrain file holds of the model.
TerrainRecord terrainFileRecord(const TerrainModel& model) {
    // Unlike storeTerrainInTrack, this leaves the model alone: texture names are copied without
    // adding the folder prefix, and the water texture keeps its name even when water is off.
    TerrainRecord record;
    record.width = model.width;
    record.depth = model.depth;
    record.cellSizeX = model.cellSizeX;
    record.cellSizeZ = model.cellSizeZ;
    record.groundTexture = model.groundTexture;
    record.groundRepeats = model.groundRepeats;
    record.detailTexture = model.detailEnabled ? model.detailTexture : std::string();
    record.detailRepeats = model.detailRepeats;
    record.waterEnabled = model.waterEnabled;
    record.waterLevel = model.waterLevel;
    record.waterTexture = model.waterTexture;
    record.waterRepeats = model.waterRepeats;
    record.waterReflection = model.waterReflection;
    record.wavesFlag = model.wavesEnabled;
    record.waves = model.waves;
    record.heights.reserve(model.points.size());
    for (const Vector3& point : model.points) {
        record.heights.push_back(point.y);
    }
    return record;
}

std::string serializeRecord(const TerrainRecord& record) {
    ByteWriter out;
    // The 12 bytes on top of the record are the tag, the size word and the child count, 4 each.
    out.reserve(static_cast<size_t>(terrainRecordSize(record)) + 12);
    out.writeTag(kTeraTag);
    out.writeInt32(0);
    writeTerrainRecord(out, record);
    out.writeInt32(0);  // child count
    // A member is not moved by a plain return, so without std::move the whole buffer would be
    // copied.
    return std::move(out.bytes);
}

} // namespace

// Does not make the finite check of writeTerrainFile, so bytes come back even for a terrain which
// that function refuses to write.
std::string serializeTerrainFile(const TerrainModel& model) { return serializeRecord(terrainFileRecord(model)); }

bool writeTerrainFile(const TerrainModel& model, const std::string& path) {
    // A value that is not finite would make a file that every reader refuses as damaged.
    const TerrainRecord record = terrainFileRecord(model);
    // The record is built once, so the values checked are the very ones written. The check runs
    // first: when it fails, writeFileBytes is not called and a file already at the path is not
    // touched.
    if (!hasOnlyFiniteValues(record) || !writeFileBytes(path, serializeRecord(record))) {
        showError("Could not create file!");
        return false;
    }
    return true;
}

TerrainFileParse parseTerrainFile(const uint8_t* data, size_t size, TerrainRecord& record,
                                  std::string* notANumber) {
    ByteReader in(data, size);
    // The tag is compared before failed() is asked, but both must pass, so a read that failed is
    // never taken for a match.
    if (in.readUInt32() != kTeraTag || in.failed()) {
        return TerrainFileParse::NotATerrainFile;
    }
    // A grid without points is no terrain to edit.
    TerrainRecord read;
    // hasGrid is asked only of a record that was read completely. A well-formed record without
    // points therefore gives Damaged here, whereas parseTrackTerrain answers NoTerrain for it.
    if (!readRecordAfterTag(in, read, notANumber) || !read.hasGrid()) {
        return TerrainFileParse::Damaged;
    }
    record = std::move(read);
    return TerrainFileParse::Ok;
}

bool readTerrainFile(TerrainModel& model, const std::string& path) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        return false;
    }
    TerrainRecord record;
    std::string notANumber;
    switch (parseTerrainFile(bytesOf(bytes), bytes.size(), record, &notANumber)) {
    case TerrainFileParse::NotATerrainFile:
        terraformerPort().showMessageBox("The file does not appear to be a valid Tarvelon Terrain file!", "Warning!",
                                         MessageButtons::Ok, MessageIcon::Warning);
        return false;
    case TerrainFileParse::Damaged:
        showError(damagedFileMessage("terrain", notANumber));
        return false;
    case TerrainFileParse::Ok:
        break;
    }
    applyReadRecord(model, record);
    return true;
}

TrackTerrainParse parseTrackTerrain(const uint8_t* data, size_t size, TerrainRecord& record,
                                    std::string* notANumber, std::string* reason) {
    ByteReader head(data, size);
    // head only looks at the tag; parseTrackFile gets the data from its first byte again. Once the
    // tag matches, each path returns, so a damaged track or one without terrain never falls
    // through to the byte search below.
    if (head.readUInt32() == kVximTag && !head.failed()) {
        TrackImage image;
        if (parseTrackFile(data, size, image, nullptr, reason, notANumber) != TrackParseResult::Ok) {
            return TrackTerrainParse::Damaged;
        }
        if (!image.terrain.hasGrid()) {
            return TrackTerrainParse::NoTerrain;
        }
        record = std::move(image.terrain);
        return TrackTerrainParse::Ok;
    }
    // Written as p + 4 <= size because size - 4 would wrap for data under 4 bytes. The first match
    // decides: if no valid record follows it, the answer is Damaged and the search does not go on
    // to a later match.
    for (size_t p = 0; p + 4 <= size; ++p) {
        if (std::memcmp(data + p, "TERA", 4) == 0) {
            ByteReader in(data + p + 4, size - p - 4);
            TerrainRecord read;
            if (!readRecordAfterTag(in, read, notANumber)) {
                // The VXIM branch gets its reason from parseTrackFile; this branch has to supply
                // its own, and only if the caller asked for one.
                if (reason != nullptr) {
                    *reason = "Damaged file: Invalid data in TERA";
                }
                return TrackTerrainParse::Damaged;
            }
            if (!read.hasGrid()) {
                return TrackTerrainParse::NoTerrain;
            }
            record = std::move(read);
            return TrackTerrainParse::Ok;
        }
    }
    return TrackTerrainParse::NoTerrain;
}

bool loadTerrainFromTrack(TerrainModel& model, const std::string& path) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        showError(unreadableTrackText("Could not open file!", path, openRefusal(path)));
        return false;
    }
    TerrainRecord record;
    std::string notANumber;
    std::string reason;
    // notANumber and reason serve the Damaged message alone; the other outcomes ignore them.
    switch (parseTrackTerrain(bytesOf(bytes), bytes.size(), record, &notANumber, &reason)) {
    case TrackTerrainParse::NoTerrain:
        terraformerPort().showMessageBox("The track file does not contain any terrain information!", "Information",
                                         MessageButtons::Ok, MessageIcon::Information);
        return false;
    case TrackTerrainParse::Damaged:
        showError(unreadableTrackText(damagedFileMessage("track", notANumber), path, reason));
        return false;
    case TrackTerrainParse::Ok:
        break;
    }
    applyReadRecord(model, record);
    return true;
}

} // namespace terraformer
