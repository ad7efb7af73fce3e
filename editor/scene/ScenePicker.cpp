#include "editor/scene/ScenePicker.h"

#include <cmath>
#include <limits>

#include "editor/scene/SceneDrawer.h"
#include "editor/views/EditorView.h"
#include "editor/views/ViewWindow.h"
#include "model/document/TrackDocument.h"
#include "model/pick/PickObject.h"
#include "model/support/STube.h"
#include "model/track/TrackSegment.h"

namespace {

// A hit record of the selection buffer: name count, minimum depth, maximum depth, names.
constexpr size_t kHitHeaderSize = 3;

// The distance of the object's nearest pick point as the view measures it, with that point's
// index; infinity when none can be nearer than limit. Long segments and tubes hold thousands
// of points: a segment is skipped when its first node lies further than its length beyond the
// limit (every point lies within its length of it), a tube when the middle of its line does
// (its points lie evenly on the line between its first and last one, which are interpolated
// here instead of asking the tube for each). The view's distance is a projection, never longer
// than the distance in space.
float nearestPickPoint(const PickObject& object, const EditorView& view, const vx3d::Vector3& position, float limit,
                       int& index) {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const int kind = object.getPickKind();  // asked first: cheaper than a cast on every object
    const auto* segment = kind == PickObject::kPickKindObject ? dynamic_cast<const TrackSegment*>(&object) : nullptr;
    const auto* tube = kind == PickObject::kPickKindTube ? dynamic_cast<const STube*>(&object) : nullptr;
    if (segment != nullptr && segment->getNodeCount() > 0) {
        const vx3d::Matrix4& start = segment->getNode(0).frame;
        const vx3d::Vector3 first(start.m[12], start.m[13], start.m[14]);
        if (view.getDistance(position, first) - segment->length >= limit) {
            return kNone;
        }
    } else if (tube != nullptr) {
        const int count = tube->getPickPointCount();
        const vx3d::Vector3 a = tube->getPickPoint(0);
        const vx3d::Vector3 b = tube->getPickPoint(count - 1);
        const vx3d::Vector3 step = vx3d::Vector3::difference(b, a).scaled(count > 1 ? 1.0f / (count - 1) : 0.0f);
        if (view.getDistance(position, vx3d::Vector3::sum(a, b).scaled(0.5f)) -
                vx3d::Vector3::difference(b, a).length() * 0.5 >= limit) {
            return kNone;
        }
        float best = kNone;
        for (int i = 0; i < count; ++i) {
            const float distance = view.getDistance(position, vx3d::Vector3::sum(a, step.scaled(static_cast<float>(i))));
            if (distance < best) {
                best = distance;
                index = i;
            }
        }
        return best;
    }
    return object.findNearestPickPoint(position, index, &view);
}

// Whether the object's pick point lies in front of its point 0 along the view axis by more
// than the marker sphere's radius.
bool liesInFront(const PickObject& object, int point, const PickDepth& depth) {
    const vx3d::Vector3& normal = depth.eyePlane.normal;
    const double length = normal.length();
    if (!(length > 0.0)) {
        return false;
    }
    const vx3d::Vector3 offset = vx3d::Vector3::difference(object.getPickPoint(point), object.getPickPoint(0));
    const double towardsViewer =
        (double(offset.x) * normal.x + double(offset.y) * normal.y + double(offset.z) * normal.z) / length;
    return towardsViewer > depth.sphereRadius;
}

// Whether the object's pick point lies nearer the press on the screen than its point 0.
bool nearerThePress(const PickObject& object, int point, const PickDepth& depth) {
    return depth.projector->getDistance(depth.press, object.getPickPoint(point)) <
           depth.projector->getDistance(depth.press, object.getPickPoint(0));
}

} // namespace

ScenePicker::ScenePicker(TrackDocument& document, const ViewWindow& window, PickPass& pass)
    : document(document), window(window), pass(pass), selectionBuffer(kSelectionBufferSize) {}

std::vector<PickName>& ScenePicker::startPickNames() {
    pickNames.clear();
    return pickNames;
}

const PickName* ScenePicker::findPickName(uint32_t name) const {
    if (name == 0 || name > pickNames.size()) return nullptr;
    return &pickNames[name - 1];
}

PickObject* ScenePicker::pick(int x1, int y1, int x2, int y2, int& pointIndex, bool markAll) {
    pointIndex = -1;
    if (window.getCurrentView() == nullptr) {
        return nullptr;
    }
    lastPickDepth = pickDepthAt((x1 + x2) / 2, (y1 + y2) / 2);
    pass.beginPicking();
    int hits = pass.select(selectionBuffer, x1, y1, x2, y2);
    PickObject* chosen = nullptr;
    lastHits = nullptr;
    lastHitCount = 0;
    if (hits >= 0) {
        chosen = evaluateHits(hits, selectionBuffer.data(), selectionBuffer.size(), pointIndex, markAll);
        lastHits = &selectionBuffer;
    } else {
        // A rubber band over more pickables than the fixed buffer holds would find nothing:
        // once more with room for a record (one name deep) per table entry.
        largeBuffer.assign((pickNames.size() + 1) * (kHitHeaderSize + 1), 0);
        hits = pass.select(largeBuffer, x1, y1, x2, y2);
        if (hits >= 0) {
            chosen = evaluateHits(hits, largeBuffer.data(), largeBuffer.size(), pointIndex, markAll);
            lastHits = &largeBuffer;
        }
    }
    if (lastHits != nullptr) {
        lastHitCount = hits;
    }
    pass.endPicking();
    return chosen;
}

PickObject* ScenePicker::chooseAmongSelectedHits(int& pointIndex) const {
    pointIndex = -1;
    if (lastHits == nullptr) {
        return nullptr;
    }
    // evaluateHits passes over entries without an object: so do the unselected ones here.
    std::vector<PickName> selectedOnly = pickNames;
    for (PickName& entry : selectedOnly) {
        if (entry.object != nullptr && !entry.object->selected) {
            entry.object = nullptr;
        }
    }
    return evaluateHits(lastHitCount, lastHits->data(), lastHits->size(), selectedOnly, pointIndex, false,
                        lastPickDepth);
}

PickObject* ScenePicker::evaluateHits(int hitCount, const uint32_t* buffer, size_t bufferSize, int& pointIndex,
                                      bool markAll) {
    return evaluateHits(hitCount, buffer, bufferSize, pickNames, pointIndex, markAll, lastPickDepth);
}

PickDepth ScenePicker::pickDepthAt(int x, int y) const {
    PickDepth depth;
    EditorView* view = window.getCurrentView();
    if (view == nullptr) {
        return depth;
    }
    const bool is3D = window.isCurrentView3D();
    depth.eyePlane = view->frustum.planes[vx3d::ViewFrustum::kNearPlane];
    depth.sphereRadius = SceneDrawer::vertexMarkerRadius(*view, is3D);
    if (!is3D) {
        view->screenToWorld(x, y, depth.press, window.getViewportWidth(), window.getViewportHeight());
        depth.projector = view;
    }
    return depth;
}

PickObject* ScenePicker::evaluateHits(int hitCount, const uint32_t* buffer, size_t bufferSize,
                                      const std::vector<PickName>& table, int& pointIndex, bool markAll,
                                      const PickDepth& depth) {
    pointIndex = -1;
    PickObject* chosen = nullptr;
    double bestDepth = 20.0;
    int bestPriority = 0;
    size_t at = 0;
    for (int hit = 0; hit < hitCount; ++hit) {
        if (at + kHitHeaderSize > bufferSize) {
            break;
        }
        const uint32_t nameCount = buffer[at];
        const double hitDepth = buffer[at + 1] * (1.0 / 4294967296.0);
        const size_t names = at + kHitHeaderSize;
        if (nameCount > bufferSize - names) {
            break;  // a record cut off by the buffer's end
        }
        at = names + nameCount;
        if (nameCount == 0) {
            continue;
        }
        const uint32_t name = buffer[names];
        if (name == 0 || name > table.size()) {
            continue;
        }
        const PickName& entry = table[name - 1];
        if (entry.object == nullptr) {
            continue;
        }
        if (markAll) {
            entry.object->selected = true;
        }
        const int priority = entry.object->getPickKind();
        // Between objects the priority and the depth decide. A selected vertex's handle that
        // stands well in front of the vertex (in a side view a handle pointing at the viewer)
        // does not take the press from the vertex, so dragging the vertex stays possible; one
        // beside it (a short handle in the top view, at the vertex's height and so hit at its
        // depth) takes it where the press lies nearer the handle.
        bool takes = hitDepth < bestDepth || priority > bestPriority;
        if (entry.object == chosen && pointIndex == 0 && entry.point > 0) {
            takes = !liesInFront(*entry.object, entry.point, depth) &&
                    (depth.projector != nullptr ? nearerThePress(*entry.object, entry.point, depth) : takes);
        }
        if (takes) {
            bestDepth = hitDepth;
            bestPriority = priority;
            pointIndex = entry.point;
            chosen = entry.object;
        }
    }
    return chosen;
}

PickObject* ScenePicker::findPickObjectAt(const vx3d::Vector3& position, int& pointIndex) {
    EditorView* view = window.getCurrentView();
    if (view == nullptr) {
        return nullptr;
    }
    const float radius = static_cast<float>(view->snapRadius) / view->getScale();
    const int mask = static_cast<int>(view->getPickMask());
    PickObject* nearest = nullptr;
    float nearestDistance = radius;
    const int count = document.selection().getPickObjectCount();
    for (int i = 0; i < count; ++i) {
        bool visible = false;
        PickObject* object = document.selection().getPickObject(i, &visible, mask);
        if (object == nullptr || !visible) {
            continue;
        }
        int point = 0;
        const float distance = nearestPickPoint(*object, *view, position, nearestDistance, point);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = object;
            pointIndex = point;
        }
    }
    return nearest;
}

bool ScenePicker::deselectAll() {
    bool any = false;
    const int count = document.selection().getPickObjectCount();
    for (int i = 0; i < count; ++i) {
        if (PickObject* object = document.selection().getPickObject(i, nullptr, 1)) {
            any = any || object->selected;
            object->selected = false;
        }
    }
    return any;
}
