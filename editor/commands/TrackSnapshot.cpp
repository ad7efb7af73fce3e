#include "editor/commands/TrackSnapshot.h"

#include "model/document/TrackDocument.h"
#include "model/pick/PickObject.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/ResamplingHold.h"
#include "model/track/TrackSegment.h"

namespace {

// Holds the document's terrain map aside while it lives and gives it back at the end.
class TerrainAside {
public:
    explicit TerrainAside(TrackDocument& document) : document(document), map(document.takeTerrainMap()) {}
    ~TerrainAside() { document.setTerrainMap(std::move(map)); }
    TerrainAside(const TerrainAside&) = delete;
    TerrainAside& operator=(const TerrainAside&) = delete;

private:
    TrackDocument& document;
    std::unique_ptr<TerrainMap> map;
};

constexpr int kEveryPickObject = 1;  // the pick mask that shows everything

} // namespace

std::unique_ptr<TrackSnapshot> TrackSnapshot::take(TrackDocument& document, std::string& errorText) {
    auto snapshot = std::make_unique<TrackSnapshot>();
    {
        const TerrainAside aside(document);
        if (document.saveToFile(snapshot->image, errorText) != 0) {
            return nullptr;
        }
    }
    snapshot->recordSideState(document);
    return snapshot;
}

bool TrackSnapshot::restore(TrackDocument& document, std::string& errorText) {
    int result = 0;
    {
        const TerrainAside aside(document);
        result = document.load(image);
    }
    if (result != 0) {
        errorText = document.getLastError();
        return false;
    }
    applySideState(document);
    // A loaded instance knows only its model's name until it is bound again.
    if (SceneObjectLibrary* library = getSceneObjectLibrary()) {
        library->bindInstances(document);
    }
    return true;
}

void TrackSnapshot::recordSideState(const TrackDocument& document) {
    const int count = document.selection().getPickObjectCount();
    for (int i = 0; i < count; ++i) {
        const PickObject* object = document.selection().getPickObject(i, nullptr, kEveryPickObject);
        if (object != nullptr && (object->selected || object->showBoundingBox)) {
            pickFlags.push_back({i, object->selected, object->showBoundingBox});
        }
    }
    const int vertices = document.spline().getVertexCount();
    rolls.resize(static_cast<size_t>(vertices));
    relativeRolls.resize(static_cast<size_t>(vertices));
    for (int i = 0; i < vertices; ++i) {
        const BezrVertex& vertex = *document.spline().getVertex(i);
        rolls[static_cast<size_t>(i)] = vertex.getRoll();
        relativeRolls[static_cast<size_t>(i)] = vertex.getRelativeRollFlag() ? 1 : 0;
    }
    autoSupports = document.supports().getAutoSupports();
}

void TrackSnapshot::applySideState(TrackDocument& document) const {
    // The image was written from the same document, so its objects come back in the same pick
    // order; a loaded document starts with every flag clear.
    for (const PickFlags& flags : pickFlags) {
        if (PickObject* object = document.selection().getPickObject(flags.pickIndex, nullptr, kEveryPickObject)) {
            object->selected = flags.selected;
            object->showBoundingBox = flags.showBoundingBox;
        }
    }
    const int vertices = document.spline().getVertexCount();
    if (static_cast<size_t>(vertices) == rolls.size()) {
        // The file keeps rolls as floats; where the double differs, the vertex gets it back.
        // The segments on both sides are held and so sampled again once each, in track order.
        std::vector<uint8_t> changed(static_cast<size_t>(vertices), 0);
        for (int i = 0; i < vertices; ++i) {
            const BezrVertex& vertex = *document.spline().getVertex(i);
            changed[static_cast<size_t>(i)] = vertex.getRoll() != rolls[static_cast<size_t>(i)] ||
                                              vertex.getRelativeRollFlag() != (relativeRolls[static_cast<size_t>(i)] != 0);
        }
        ResamplingHold hold;
        for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
            if (changed[static_cast<size_t>(s)] != 0 || changed[static_cast<size_t>((s + 1) % vertices)] != 0) {
                hold.hold(*document.spline().getSegment(s));
            }
        }
        for (int i = 0; i < vertices; ++i) {
            if (changed[static_cast<size_t>(i)] == 0) {
                continue;
            }
            BezrVertex& vertex = *document.spline().getVertex(i);
            vertex.restoreRoll(rolls[static_cast<size_t>(i)]);
            vertex.setRelativeRoll(relativeRolls[static_cast<size_t>(i)] != 0);
        }
    }
    document.supports().restoreAutoSupports(autoSupports);
}
