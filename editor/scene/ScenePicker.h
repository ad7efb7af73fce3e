#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/scene/PickName.h"
#include "engine/math/Vector3.h"

#include "engine/math/Plane.h"

class PickObject;
class TrackDocument;
class ViewWindow;

// Draws the pickable items of the editing window with their names into a GL selection buffer.
// The scene does it through the driver; a test may answer hit records of its own.
class PickPass {
public:
    virtual ~PickPass() = default;
    // Around one pick: the drawing context is current between the two.
    virtual void beginPicking() = 0;
    virtual void endPicking() = 0;
    // One pass for the window rectangle (y from the top) into the buffer, filling the picker's
    // name table; the hit count, negative when the buffer was too small.
    virtual int select(std::vector<uint32_t>& buffer, int x1, int y1, int x2, int y2) = 0;
};

class PickProjector;

// What decides between a selected vertex and its own handle where both are hit: the view's
// near plane (its normal towards the viewer), the radius of the marker spheres in world units
// and, in the orthographic views, the press as a world point with the view's measure of
// distance on the screen.
struct PickDepth {
    vx3d::Plane eyePlane;
    float sphereRadius = 0.0f;
    const PickProjector* projector = nullptr;  // null: the hits' depths decide
    vx3d::Vector3 press;
};

// Finds the objects of a track document under the mouse: by GL selection over the pick-name
// table that the drawing fills (each pickable item appends its entry and loads the name that is
// the table's new size), or by distance to the pick points as the current view measures it.
class ScenePicker {
public:
    static constexpr size_t kSelectionBufferSize = 51200;  // GL selection entries

    ScenePicker(TrackDocument& document, const ViewWindow& window, PickPass& pass);

    // The object under the window rectangle (y from the top); with markAll every hit object
    // gets selected. pointIndex is the hit's point, -1 for none.
    PickObject* pick(int x1, int y1, int x2, int y2, int& pointIndex, bool markAll);
    // The chosen entry of a selection buffer's hit records (one name deep) over the table.
    PickObject* evaluateHits(int hitCount, const uint32_t* buffer, size_t bufferSize, int& pointIndex,
                             bool markAll);
    // The same over any table: a higher pick kind wins over a nearer hit, a nearer hit over one
    // listed before; name 0, names past the table and records cut off by the buffer's end are
    // ignored. A handle of the vertex already chosen does not take the press from it when it
    // lies in front of the vertex along the view axis by more than the sphere's radius (a side
    // view looking along the track): there the vertex could not be dragged otherwise. Any other
    // handle of it takes the press when it lies nearer the press on the screen (or, without a
    // projector, when its hit is nearer): spheres side by side at one height hit at one depth.
    static PickObject* evaluateHits(int hitCount, const uint32_t* buffer, size_t bufferSize,
                                    const std::vector<PickName>& table, int& pointIndex, bool markAll,
                                    const PickDepth& depth);
    // The nearest pick point to a world position as the current view measures it, within its
    // picking area; null when none is that near.
    PickObject* findPickObjectAt(const vx3d::Vector3& position, int& pointIndex);
    // The view's depth rule for a press at the window rectangle's middle (y from the top).
    PickDepth pickDepthAt(int x, int y) const;
    // Clears every pick object's selected flag; answers whether one was set.
    bool deselectAll();

    // The pick-name table of the last picking pass. A pass starts it afresh and appends to it.
    const std::vector<PickName>& getPickNames() const { return pickNames; }
    std::vector<PickName>& startPickNames();
    // The pick object behind an OpenGL name, null for 0 or a name past the table.
    const PickName* findPickName(uint32_t name) const;

private:
    TrackDocument& document;
    const ViewWindow& window;
    PickPass& pass;
    std::vector<PickName> pickNames;
    std::vector<uint32_t> selectionBuffer;
    PickDepth lastPickDepth;  // of the pick under way
};
