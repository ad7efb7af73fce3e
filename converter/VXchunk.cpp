/*
 * Writes a track as nested chunks, depth first. Each derived chunk emits its tag and size word,
 * its own data, the number of filled child slots and then those children. The size word goes out
 * before the data it measures, so getSize has to predict what write will emit. A field added to
 * one therefore needs the same bytes in the other, and the tree must stay unchanged while it is
 * written.
 */
#include "converter/VXchunk.h"

#include "converter/VXvalues.h"

namespace rct2vx {
namespace {

uint32_t sizeOf(const VXchunk* child) {
    return child ? child->getSize() : 0;
}

// Takes two passes because the count precedes the children. An empty slot leaves no mark in the
// output: with only the first and third of four slots filled, it writes 2 and then those two
// chunks.
void writeChildren(VXoutputStream& out, std::initializer_list<const VXchunk*> slots) {
    int32_t filled = 0;
    for (const VXchunk* child : slots) {
        filled += child != nullptr;
    }
    writeInt(out, filled);
    for (const VXchunk* child : slots) {
        if (child) {
            child->write(out);
        }
    }
}

} // namespace

void VXchunk::writeData(VXoutputStream& out) const {
    if (!rawData.empty()) {
        out.writeBytes(rawData.data(), rawData.size());
    }
}

void VXchunk::write(VXoutputStream& out) const {
    VXuint32Value{tag}.write(out);
}

void VXchunk::writeTagAndSize(VXoutputStream& out) const {
    VXchunk::write(out);
    VXuint32Value{getSize()}.write(out);
}

uint32_t VXchunkINFO::getSize() const {
    // The text is measured through the same wrapper that writes it, so whatever the encoding adds
    // is counted too.
    return uint32_t(trackchunks::kAuthorLockSize + VXstringValue{description}.length());
}

void VXchunkINFO::write(VXoutputStream& out) const {
    writeTagAndSize(out);
    out.writeZeros(trackchunks::kAuthorLockSize);
    VXstringValue{description}.write(out);
    writeChildren(out, {});
}

uint32_t VXchunkBEZR::getSize() const {
    // Holds only if each vertex writes exactly kLength bytes; the 4 is the count word between the
    // reserved block and the vertices.
    return uint32_t(kReservedLength + 4 + VXvertex::kLength * vertices.size() + kReservedLength);
}

void VXchunkBEZR::write(VXoutputStream& out) const {
    writeTagAndSize(out);
    out.writeZeros(kReservedLength);
    writeInt(out, int32_t(vertices.size()));
    for (const auto& vertex : vertices) {
        vertex->write(out);
    }
    out.writeZeros(kReservedLength);
    writeChildren(out, {});
}

uint32_t VXchunkSEGM::getSize() const {
    // With no segments this is 4 + 1 + 16 + 16 = 37 bytes. Records are added one by one because
    // their length depends on their kind.
    size_t size = 4 + 1 + kReservedLength + kReservedLength;
    for (const auto& segment : segments) {
        size += segment->length();
    }
    return uint32_t(size);
}

void VXchunkSEGM::write(VXoutputStream& out) const {
    writeTagAndSize(out);
    writeInt(out, int32_t(segments.size()));
    writeBool(out, closed);
    out.writeZeros(kReservedLength);
    for (const auto& segment : segments) {
        segment->write(out);
    }
    out.writeZeros(kReservedLength);
    writeChildren(out, {});
}

uint32_t VXchunkTRCK::getSize() const {
    // Own data: style id, train count and cars word (12), the train records, then the track's
    // tail: eight colours (32) and the reserved block (16). A count of 56 for the fixed part, as
    // one might read the layout, would leave the reserved block's last word out of the size
    // word; this count follows the rule every other chunk of this writer keeps.
    size_t size = 12 + trackchunks::kTrackTailSize;
    for (const auto& train : trains) {
        size += train->length();
    }
    return uint32_t(size + sizeOf(info.get()) + sizeOf(bezr.get()) + sizeOf(segm.get()) + sizeOf(supports.get()));
}

void VXchunkTRCK::write(VXoutputStream& out) const {
    writeTagAndSize(out);
    writeInt(out, styleId);
    writeInt(out, int32_t(trains.size()));
    writeInt(out, carsWord);
    for (const auto& train : trains) {
        train->write(out);
    }
    for (const VXcolour& colour : colours) {
        writeColour(out, colour);
    }
    out.writeZeros(kReservedLength);
    // The slot order here is the order on disk, whatever order the members were filled in.
    writeChildren(out, {info.get(), bezr.get(), segm.get(), supports.get()});
}

uint32_t VXchunkVXIM::getSize() const {
    // kMainDataSize has to cover the version word and the reserved block that write puts before
    // the children.
    return trackchunks::kMainDataSize + sizeOf(trck.get()) + sizeOf(scenery.get());
}

void VXchunkVXIM::write(VXoutputStream& out) const {
    writeTagAndSize(out);
    writeInt(out, version);
    out.writeZeros(kReservedLength);
    writeChildren(out, {trck.get(), scenery.get()});
}

} // namespace rct2vx
