#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "converter/VXcolour.h"
#include "converter/VXoutputStream.h"
#include "converter/VXtracksegment.h"
#include "converter/VXtrain.h"
#include "converter/VXvertex.h"
#include "model/file/ChunkLayouts.h"

namespace rct2vx {

// The converter's own writer of the track file's chunk tree. Each chunk is written as its tag,
// its size word, its own data, the number of filled child slots and those children in slot
// order. The size word counts the chunk's own data and the size words of its children; the
// children's tags, size words and the child-count words are not counted. Readers of track
// files use the size word only to skip chunks of unknown tags, and every tag here is known.
class VXchunk {
public:
    static constexpr uint32_t kNoTag = 0x2A2A2A2A; // "****"

    explicit VXchunk(uint32_t tag = kNoTag) : tag(tag) {}
    virtual ~VXchunk() = default;

    virtual uint32_t getSize() const { return uint32_t(rawData.size()); }
    virtual void writeData(VXoutputStream& out) const;
    // The base writes the tag only; every chunk writes itself whole, starting with this.
    virtual void write(VXoutputStream& out) const;

    uint32_t tag;
    std::vector<uint8_t> rawData;

protected:
    void writeTagAndSize(VXoutputStream& out) const;
};

// Tags and sizes come from the track file's one layout table (header-only: the converter
// still links nothing of the model).
constexpr uint32_t chunkTag(const char (&letters)[5]) { return trackchunks::makeTag(letters); }

// Every reserved block of the chunks is this long.
inline constexpr size_t kReservedLength = trackchunks::kReservedRun;

class VXchunkINFO : public VXchunk {
public:
    explicit VXchunkINFO(std::string description = {}) : VXchunk(chunkTag("INFO")), description(std::move(description)) {}
    uint32_t getSize() const override;
    void write(VXoutputStream& out) const override;

    std::string description;
};

class VXchunkBEZR : public VXchunk {
public:
    VXchunkBEZR() : VXchunk(chunkTag("BEZR")) {}
    uint32_t getSize() const override;
    void write(VXoutputStream& out) const override;

    std::vector<std::unique_ptr<VXvertex>> vertices;
};

class VXchunkSEGM : public VXchunk {
public:
    VXchunkSEGM() : VXchunk(chunkTag("SEGM")) {}
    uint32_t getSize() const override;
    void write(VXoutputStream& out) const override;

    // Each record is owned once: a segment written twice is held as two copies.
    std::vector<std::unique_ptr<VXtracksegment>> segments;
    bool closed = false;
};

class VXchunkTRCK : public VXchunk {
public:
    VXchunkTRCK() : VXchunk(chunkTag("TRCK")) {}
    uint32_t getSize() const override;
    void write(VXoutputStream& out) const override;

    int32_t styleId = 0;
    int32_t carsWord = 0;
    std::vector<std::unique_ptr<VXtrain>> trains;
    VXcolour colours[8];
    std::unique_ptr<VXchunkINFO> info;
    std::unique_ptr<VXchunkBEZR> bezr;
    std::unique_ptr<VXchunkSEGM> segm;
    std::unique_ptr<VXchunk> supports; // never filled by the converter
};

class VXchunkVXIM : public VXchunk {
public:
    static constexpr int32_t kFormatVersion = 0x01000000;

    explicit VXchunkVXIM(int32_t version = 0) : VXchunk(chunkTag("VXIM")), version(version) {}
    uint32_t getSize() const override;
    void write(VXoutputStream& out) const override;

    int32_t version;
    std::unique_ptr<VXchunkTRCK> trck;
    std::unique_ptr<VXchunk> scenery; // never filled by the converter
};

} // namespace rct2vx
