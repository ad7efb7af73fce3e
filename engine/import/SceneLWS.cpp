/*
 * Stores keyed channels, evaluates them at a given time and turns parent codes into pointers. Both
 * evaluate functions only find the first key later than the time; valueBefore then does the
 * interpolation for them, so they agree on rising keys.
 */
#include "engine/import/SceneLWS.h"

#include <cmath>

namespace vx3d {

// An unchanged count keeps the existing keys; any other count discards them and starts with
// default ones. Zero or less leaves keys null, which is why the evaluators test keyCount first.
void ChannelEnvelope_LWS3::setKeyCount(int32_t count) {
    if (count == keyCount) return;
    keys.reset();
    keyCount = count > 0 ? count : 0;
    if (keyCount > 0) keys = std::make_unique<Key[]>(size_t(keyCount));
}

double ChannelEnvelope_LWS3::evaluate(double time) const {
    if (keyCount <= 0) return 0.0;
    int32_t next = 0;
    while (next < keyCount && !(keys[next].time > time)) ++next;
    return valueBefore(next, time);
}

double ChannelEnvelope_LWS3::evaluateSorted(double time) const {
    if (keyCount <= 0) return 0.0;
    int32_t low = 0, high = keyCount;  // the first key later than time
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (keys[middle].time > time) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return valueBefore(low, time);
}

bool ChannelEnvelope_LWS3::keysSorted() const {
    for (int32_t i = 1; i < keyCount; ++i) {
        // Written as a negated <= so that a NaN time counts as unsorted; equal times are allowed.
        if (!(keys[i - 1].time <= keys[i].time)) return false;
    }
    return true;
}

// next: the first key later than time, or keyCount when there is none.
double ChannelEnvelope_LWS3::valueBefore(int32_t next, double time) const {
    int32_t previous;
    if (next == keyCount) {
        next = keyCount - 1;
        previous = next;
    } else {
        previous = next > 0 ? next - 1 : next;
    }
    const Key& a = keys[previous];
    const Key& b = keys[next];
    const double span = b.time - a.time;
    const double d = time - a.time;
    // Before the first key and after the last, a and b are the same key, so the zero span returns
    // its value and avoids the division below. Otherwise keys of 10 at 0 s and 20 at 2 s give 12.5
    // at 0.5 s.
    if (std::abs(span) <= 2.3841858e-7 || d < 0) return a.value;
    if (d > span) return b.value;
    return a.value * (1.0 - d / span) + b.value * (d / span);
}

int Scene_LWS3::resolveParents() {
    std::vector<Node_LWS3*> items;
    for (const auto& o : objects) items.push_back(o.get());
    for (const auto& l : lights) items.push_back(l.get());
    for (const auto& c : cameras) items.push_back(c.get());
    for (Node_LWS3* item : items) {
        if (!item->hasParent) continue;
        const uint32_t kind = item->parentCode >> 28;
        const size_t index = item->parentCode & 0x0FFFFFFFu;
        Node_LWS3* found = nullptr;
        if (kind == 1 && index < objectSlots.size()) found = objectSlots[index];
        if (kind == 2 && index < lights.size()) found = lights[index].get();
        if (kind == 3 && index < cameras.size()) found = cameras[index].get();
        // Only an item naming itself is caught here; longer loops pass and are dealt with when
        // nodes are linked.
        if (found && found != item) item->parent = found;
    }
    return static_cast<int>(items.size());
}

} // namespace vx3d
