/*
 * Checks a delivered structure in one pass over links, planks, points and footings, and stops at
 * the first broken rule with a text that carries the offending index. Links and planks come first
 * because they mark what they refer to; only then can the later loops tell an unused point or
 * footing. A second function turns a link end into a position and relies on the indices being
 * valid.
 */
#include "plugins/woodsupports/tests/support/StructureInvariants.h"

#include <cmath>
#include <vector>

namespace woodsupports::testing {
namespace {

std::string at(const char* what, size_t index) {
    return std::string(what) + " " + std::to_string(index);
}

} // namespace

std::string structureFault(const FakeHost& host, bool finite) {
    std::vector<bool> pointUsed(host.points.size(), false);
    std::vector<bool> nodeUsed(host.nodes.size(), false);
    for (size_t i = 0; i < host.beams.size(); ++i) {
        const FakeHost::Beam& beam = host.beams[i];
        for (const auto& [kind, index] : {std::pair{beam.kind1, beam.index1}, std::pair{beam.kind2, beam.index2}}) {
            // The kind picks the list to mark, and other kinds get null. The sign is tested before
            // the cast, as -1 would turn into a huge size_t. With 5 points, kind 2 accepts 0 to 4.
            std::vector<bool>* used = kind == 1 ? &nodeUsed : kind == 2 ? &pointUsed : nullptr;
            if (used == nullptr || index < 0 || size_t(index) >= used->size()) {
                return at("link names nothing:", i);
            }
            (*used)[size_t(index)] = true;
        }
        if (beam.tubeType < 7 || beam.tubeType > 9) {
            return at("tube type outside 7-9: link", i);
        }
        if (beam.owner < 0 || beam.owner > 7) {
            return at("tag outside 0-7: link", i);
        }
        if (finite && !std::isfinite(beam.value)) {
            return at("angle not finite: link", i);
        }
    }
    for (size_t i = 0; i < host.faces.size(); ++i) {
        for (const int32_t corner : host.faces[i].points) {
            if (corner < 0 || size_t(corner) >= host.points.size()) {
                return at("plank corner names nothing: face", i);
            }
            pointUsed[size_t(corner)] = true;
        }
    }
    for (size_t i = 0; i < host.points.size(); ++i) {
        if (!pointUsed[i]) {
            return at("unused point", i);
        }
        if (host.points[i].size() != 3) {
            return at("point never set", i);
        }
        for (const float value : host.points[i]) {
            if (finite && !std::isfinite(value)) {
                return at("point not finite", i);
            }
        }
    }
    for (size_t i = 0; i < host.nodes.size(); ++i) {
        const FakeHost::Node& node = host.nodes[i];
        if (!nodeUsed[i]) {
            return at("unused footing", i);
        }
        // An exact comparison that holds whatever finite says: a height below 0 or a NaN is
        // reported too.
        if (node.position[1] != 0.0f) {
            return at("footing above 0", i);
        }
        if (finite && !(std::isfinite(node.position[0]) && std::isfinite(node.position[2]))) {
            return at("footing not finite", i);
        }
    }
    return {};
}

// Any kind other than 1 is read as a point. The at() calls throw std::out_of_range on a bad index
// or a point with fewer than three values.
Vector3 linkEndPosition(const FakeHost& host, int32_t kind, int32_t index) {
    if (kind == 1) {
        const float* p = host.nodes.at(size_t(index)).position;
        return {p[0], p[1], p[2]};
    }
    const auto& p = host.points.at(size_t(index));
    return {p.at(0), p.at(1), p.at(2)};
}

} // namespace woodsupports::testing
