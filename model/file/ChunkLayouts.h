#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/files/FourLetterTag.h"

// The track file's chunk framing and every chunk kind's own-data layout, written down once.
// Header-only and free of any library (it includes only the standard library and the engine's
// header-only tag maker): the model's readers and writers, the terrain editor's
// raw walker and the converter's writer take their sizes from here without linking the model.
// The meaning of each field stays with its reader; this says only how many bytes stand where.
//
// Framing of every chunk: tag (four letters, first in the most significant byte), size word
// (everything after it: own data, child count, and 8 + size for each child), own data, child
// count, children. Every number big-endian.
namespace trackchunks {

using vx3d::makeTag;

inline constexpr uint32_t kHeadSize = 8;  // tag and size word
inline constexpr uint32_t kChildCountSize = 4;
// The reserved run around every record list.
inline constexpr uint32_t kReservedRun = 16;

// Fixed parts of the own data, in bytes.
inline constexpr uint32_t kMainDataSize = 20;        // VXIM: version, two flag bytes, reserved
inline constexpr uint32_t kTrainHeadSize = 8;        // TRCK train: flag and 7 reserved, before its name
inline constexpr uint32_t kTrainColoursSize = 16;    // TRCK train: four colours after its name
inline constexpr uint32_t kTrackTailSize = 48;       // TRCK: eight colours .. tunnel colour, 3 reserved
inline constexpr uint32_t kAuthorLockSize = 16;      // INFO: user name and password fields
inline constexpr uint32_t kVertexRecordSize = 60;    // BEZR
inline constexpr uint32_t kSegmentCommonSize = 33;   // SEGM record before its block length word
inline constexpr uint32_t kSegmentRecordSize = 37;   // with the block length word
inline constexpr uint32_t kSupportsDataSize = 32;    // SUPP
inline constexpr uint32_t kFooterRecordSize = 92;    // FUND
inline constexpr uint32_t kConnectorRecordSize = 24; // RASC, per connector
inline constexpr uint32_t kFreeNodeRecordSize = 28;  // FREN
inline constexpr uint32_t kTubeRecordSize = 48;      // TUBE
inline constexpr uint32_t kCatwalkFieldsSize = 24;   // CATW record before its extension length
inline constexpr uint32_t kSceneryRecordSize = 64;   // SCEN
inline constexpr uint32_t kSceneObjectFixedSize = 80; // SCOB record after its two strings
inline constexpr uint32_t kPointRecordSize = 12;     // vrtx

// Section kinds of SEGM and the own length of each kind's block; other kinds have none.
inline constexpr int32_t kStationKind = 1;
inline constexpr int32_t kLiftKind = 2;
inline constexpr int32_t kTransportKind = 3;
inline constexpr int32_t kBrakeKind = 4;
inline constexpr uint32_t kStationBlockLength = 126;
inline constexpr uint32_t kLiftBlockLength = 36;
inline constexpr uint32_t kTransportBlockLength = 28;
inline constexpr uint32_t kBrakeBlockLength = 50;

constexpr uint32_t sectionBlockLength(int32_t kind) {
    switch (kind) {
    case kStationKind: return kStationBlockLength;
    case kLiftKind: return kLiftBlockLength;
    case kTransportKind: return kTransportBlockLength;
    case kBrakeKind: return kBrakeBlockLength;
    default: return 0;
    }
}

// One step of an own-data layout.
enum class Op : uint8_t {
    Bytes,         // `bytes` bytes of fields or reserved
    String,        // int32 length, then that many bytes
    List,          // int32 count, `bytes` bytes, then count records: the steps up to the matching End
    End,
    Extension,     // uint32 length, then that many bytes: room a record keeps for later fields
    SectionBlock,  // uint32 length at least the block length of the record's first int32 (its
                   // section kind), then that many bytes: a later version's longer block is
                   // stepped over whole
    Grid,          // columns x rows floats, the two int32 that open the own data; none unless
                   // both are at least 1
};

struct Step {
    Op op;
    uint32_t bytes = 0;
};

inline constexpr Step kVximLayout[] = {{Op::Bytes, kMainDataSize}};
// Style id, train count, cars per train, the trains, then the colours and settings.
inline constexpr Step kTrckLayout[] = {{Op::Bytes, 4}, {Op::List, 4}, {Op::Bytes, kTrainHeadSize}, {Op::String},
                                       {Op::Bytes, kTrainColoursSize}, {Op::End}, {Op::Bytes, kTrackTailSize}};
inline constexpr Step kInfoLayout[] = {{Op::Bytes, kAuthorLockSize}, {Op::String}};
inline constexpr Step kBezrLayout[] = {{Op::Bytes, kReservedRun}, {Op::List}, {Op::Bytes, kVertexRecordSize},
                                       {Op::End}, {Op::Bytes, kReservedRun}};
// Segment count, closed flag and a reserved run before the records.
inline constexpr Step kSegmLayout[] = {{Op::List, 1 + kReservedRun}, {Op::Bytes, kSegmentCommonSize},
                                       {Op::SectionBlock}, {Op::End}, {Op::Bytes, kReservedRun}};
inline constexpr Step kSuppLayout[] = {{Op::Bytes, kSupportsDataSize}};
inline constexpr Step kFundLayout[] = {{Op::Bytes, kReservedRun}, {Op::List}, {Op::Bytes, kFooterRecordSize},
                                       {Op::End}, {Op::Bytes, kReservedRun}};
// Per segment a list of connectors.
inline constexpr Step kRascLayout[] = {{Op::Bytes, kReservedRun}, {Op::List}, {Op::List},
                                       {Op::Bytes, kConnectorRecordSize}, {Op::End}, {Op::End},
                                       {Op::Bytes, kReservedRun}};
inline constexpr Step kFrenLayout[] = {{Op::Bytes, kReservedRun}, {Op::List}, {Op::Bytes, kFreeNodeRecordSize},
                                       {Op::End}, {Op::Bytes, kReservedRun}};
inline constexpr Step kTubeLayout[] = {{Op::Bytes, kReservedRun}, {Op::List}, {Op::Bytes, kTubeRecordSize},
                                       {Op::End}, {Op::Bytes, kReservedRun}};
inline constexpr Step kCatwLayout[] = {{Op::Bytes, kReservedRun}, {Op::List}, {Op::Bytes, kCatwalkFieldsSize},
                                       {Op::Extension}, {Op::End}, {Op::Bytes, kReservedRun}};
inline constexpr Step kScenLayout[] = {{Op::Bytes, kReservedRun}, {Op::List}, {Op::Bytes, kSceneryRecordSize},
                                       {Op::End}, {Op::Bytes, kReservedRun}};
// Instance name, model file name, transform, pivot, flag and reserved.
inline constexpr Step kScobLayout[] = {{Op::Bytes, kReservedRun}, {Op::List}, {Op::String}, {Op::String},
                                       {Op::Bytes, kSceneObjectFixedSize}, {Op::End}, {Op::Bytes, kReservedRun}};
// Sides and cell sizes, ground texture and repeat, detail texture, repeat, water flag and
// level, water texture, repeat, reflection, waves flag and value, 10 reserved, the heights.
inline constexpr Step kTeraLayout[] = {{Op::Bytes, 16}, {Op::String}, {Op::Bytes, 4}, {Op::String},
                                       {Op::Bytes, 9},  {Op::String}, {Op::Bytes, 20}, {Op::Grid},
                                       {Op::Bytes, kReservedRun}};
inline constexpr Step kVrtxLayout[] = {{Op::List}, {Op::Bytes, kPointRecordSize}, {Op::End}};
// The environment name and a second text no reader uses.
inline constexpr Step kEnvcLayout[] = {{Op::Bytes, kReservedRun}, {Op::String}, {Op::String},
                                       {Op::Bytes, kReservedRun}};

// A chunk kind of the track file: its tag, the tag of the chunk it is written under (0 for the
// root) and its own data. The table lists them in writing order.
struct ChunkKind {
    uint32_t tag;
    uint32_t parent;
    std::span<const Step> layout;
};

inline constexpr ChunkKind kChunkKinds[] = {
    {makeTag("VXIM"), 0, kVximLayout},
    {makeTag("TRCK"), makeTag("VXIM"), kTrckLayout},
    {makeTag("INFO"), makeTag("TRCK"), kInfoLayout},
    {makeTag("BEZR"), makeTag("TRCK"), kBezrLayout},
    {makeTag("SEGM"), makeTag("TRCK"), kSegmLayout},
    {makeTag("SUPP"), makeTag("TRCK"), kSuppLayout},
    {makeTag("FUND"), makeTag("SUPP"), kFundLayout},
    {makeTag("RASC"), makeTag("SUPP"), kRascLayout},
    {makeTag("FREN"), makeTag("SUPP"), kFrenLayout},
    {makeTag("TUBE"), makeTag("SUPP"), kTubeLayout},
    {makeTag("CATW"), makeTag("SUPP"), kCatwLayout},
    {makeTag("SCEN"), makeTag("VXIM"), kScenLayout},
    {makeTag("SCOB"), makeTag("SCEN"), kScobLayout},
    {makeTag("TERA"), makeTag("VXIM"), kTeraLayout},
    {makeTag("CSTM"), makeTag("VXIM"), {}},  // a container without own data
    {makeTag("vrtx"), makeTag("CSTM"), kVrtxLayout},
    {makeTag("ENVC"), makeTag("VXIM"), kEnvcLayout},
};

constexpr const ChunkKind* findChunkKind(uint32_t tag) {
    for (const ChunkKind& kind : kChunkKinds) {
        if (kind.tag == tag) {
            return &kind;
        }
    }
    return nullptr;
}

namespace detail {

// The End that closes the List at `list`.
constexpr size_t endOfList(std::span<const Step> steps, size_t list) {
    int open = 0;
    for (size_t i = list; i < steps.size(); ++i) {
        if (steps[i].op == Op::List) {
            ++open;
        } else if (steps[i].op == Op::End && --open == 0) {
            return i;
        }
    }
    return steps.size();
}

// The fewest bytes steps [begin, end) take: what a record of a list needs at least.
constexpr uint64_t leastBytes(std::span<const Step> steps, size_t begin, size_t end) {
    uint64_t total = 0;
    for (size_t i = begin; i < end; ++i) {
        switch (steps[i].op) {
        case Op::Bytes: total += steps[i].bytes; break;
        case Op::List: total += 4 + steps[i].bytes; i = endOfList(steps, i); break;
        case Op::End:
        case Op::Grid: break;
        case Op::String:
        case Op::Extension:
        case Op::SectionBlock: total += 4; break;
        }
    }
    return total;
}

template <class Cursor, class OnRecord>
bool walkSteps(std::span<const Step> steps, size_t begin, size_t end, Cursor& in, const Cursor& ownData,
               const Cursor& record, OnRecord& onRecord, bool outermost) {
    for (size_t i = begin; i < end && !in.failed(); ++i) {
        const Step& step = steps[i];
        switch (step.op) {
        case Op::Bytes: in.skip(step.bytes); break;
        case Op::String: in.skip(in.readInt32()); break;
        case Op::Extension: in.skip(static_cast<uint32_t>(in.readInt32())); break;
        case Op::SectionBlock: {
            Cursor kindAt = record;
            const int32_t kind = kindAt.readInt32();
            const uint32_t length = static_cast<uint32_t>(in.readInt32());
            if (length < sectionBlockLength(kind)) {
                return false;
            }
            in.skip(length);
            break;
        }
        case Op::Grid: {
            Cursor sides = ownData;
            const int64_t columns = sides.readInt32();
            const int64_t rows = sides.readInt32();
            if (columns >= 1 && rows >= 1) {
                // Beyond 2^40 points no 32-bit chunk holds them; the bound keeps the product in range.
                if (columns * rows > (int64_t{1} << 40)) {
                    return false;
                }
                in.skip(columns * rows * 4);
            }
            break;
        }
        case Op::List: {
            const size_t last = endOfList(steps, i);
            const int64_t count = in.readInt32();
            in.skip(step.bytes);
            const uint64_t least = leastBytes(steps, i + 1, last);
            if (in.failed() || count < 0 || !in.has(count * static_cast<int64_t>(least))) {
                return false;
            }
            for (int64_t r = 0; r < count; ++r) {
                const Cursor start = in;
                if (outermost) {
                    onRecord(start);
                }
                if (!walkSteps(steps, i + 1, last, in, ownData, start, onRecord, false)) {
                    return false;
                }
            }
            i = last;
            break;
        }
        case Op::End: break;
        }
    }
    return !in.failed();
}

} // namespace detail

// Steps the cursor over a chunk's own data by its layout and answers whether it fits: a
// negative count, a length beyond the bytes or a section block shorter than its kind fails.
// onRecord gets a copy of the cursor at the start of each record of the outermost list, for
// a reader that takes values from it. The cursor needs readInt32, skip, has and failed, reads
// nothing past its end and stays failed once it failed.
template <class Cursor, class OnRecord>
bool walkOwnData(std::span<const Step> layout, Cursor& in, OnRecord&& onRecord) {
    const Cursor ownData = in;
    return detail::walkSteps(layout, 0, layout.size(), in, ownData, ownData, onRecord, true);
}

template <class Cursor>
bool walkOwnData(std::span<const Step> layout, Cursor& in) {
    return walkOwnData(layout, in, [](const Cursor&) {});
}

// Where one chunk's own data lies in a file, as a reader walked it: for checking that two
// readers agree.
struct OwnDataSpan {
    uint32_t tag = 0;
    uint64_t begin = 0;
    uint64_t end = 0;
    bool operator==(const OwnDataSpan&) const = default;
};

} // namespace trackchunks
