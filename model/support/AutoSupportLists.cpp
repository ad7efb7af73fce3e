/*
 * Holds the records of a support preview in four independent lists. resize has to come first,
 * since the setters only overwrite existing slots and never grow a list. Each setter checks its
 * numbers where it has floats to check, then hands the record to one shared bounds check.
 */
#include "model/support/AutoSupportLists.h"

#include <bit>
#include <cmath>
#include <new>

using vx3d::Vector3;

namespace {

// A count below 0 leaves the list; a count the memory cannot hold leaves it too, rather than
// ending the program on a plug-in's wish.
template <typename Record>
void resizeList(std::vector<Record>& list, int count) {
    // Cast to size_t, a negative count would become an enormous one.
    if (count < 0) {
        return;
    }
    try {
        // A failed allocation leaves the vector as it was, so its old records and size stay valid
        // and the other lists are still resized.
        list.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
    }
}

template <typename Record>
bool setRecord(std::vector<Record>& list, int index, const Record& record) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return false;
    }
    list[static_cast<size_t>(index)] = record;
    return true;
}

} // namespace

void AutoSupportLists::resize(int nodeCount, int pointCount, int beamCount, int faceCount) {
    resizeList(nodes, nodeCount);
    resizeList(points, pointCount);
    resizeList(beams, beamCount);
    resizeList(faces, faceCount);
}

bool AutoSupportLists::setNode(int index, int32_t type, const Vector3& position, bool firstValueApplies,
                               float firstValue, bool secondValueApplies, float secondValue) {
    // One bad number refuses the whole record, even a value whose applies flag is off, because it
    // would be stored all the same.
    if (!vx3d::isFinite(position) || !std::isfinite(firstValue) || !std::isfinite(secondValue)) {
        return false;
    }
    AutoSupportNode node;
    node.position = position;
    node.firstValue = firstValue;
    node.secondValue = secondValue;
    node.type = type;
    node.firstValueApplies = firstValueApplies ? 1 : 0;
    node.secondValueApplies = secondValueApplies ? 1 : 0;
    return setRecord(nodes, index, node);
}

bool AutoSupportLists::setPoint(int index, const Vector3& position) {
    if (!vx3d::isFinite(position)) {
        return false;
    }
    return setRecord(points, index, position);
}

bool AutoSupportLists::setBeam(int index, const AutoSupportBeam& beam) {
    // The bits are only viewed as a float and stored unchanged: 0x3F800000 is 1.0 and passes,
    // 0x7F800000 is infinity and is refused.
    if (!std::isfinite(std::bit_cast<float>(beam.tubeValue))) {  // the tube's size once generated
        return false;
    }
    return setRecord(beams, index, beam);
}

// Only the slot is checked, so faces may be set before the points they index.
bool AutoSupportLists::setFace(int index, const AutoSupportFace& face) { return setRecord(faces, index, face); }

// With all sizes at 0, every setter answers false until the next resize.
void AutoSupportLists::clear() {
    nodes.clear();
    points.clear();
    beams.clear();
    faces.clear();
}

void AutoSupportLists::swap(AutoSupportLists& other) {
    nodes.swap(other.nodes);
    points.swap(other.points);
    beams.swap(other.beams);
    faces.swap(other.faces);
}
