/*
 * Changes the edit state kept in EditorOptions: the mode, the support, beam and scenery kinds, the
 * section type, the brush size and the drawing detail. The mode and kind setters pass a small
 * change to changeEditState, which compares the state before and after, then refreshes the
 * interface and the cursor. Cycling the mode and setting the detail write the options themselves.
 * The cursor is worked out from the options by toolCursorKind, so the options must be changed
 * before it is updated.
 */
#include "editor/workers/ModeWorkers.h"

#include <algorithm>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/workers/FileChoosers.h"

namespace {

// Without a scene this answers false, so callers then behave as in a view that is not 3D.
bool in3DView(EditorContext& context) {
    const VXScene* scene = context.getScene();
    return scene != nullptr && scene->isCurrentView3D();
}

// Runs the change of the edit state, then hides the brush when the mode or a kind changed,
// refreshes the interface and shows the tool's cursor.
template <class Change>
void changeEditState(EditorContext& context, Change change) {
    EditorOptions& options = context.getOptions();
    // Only these four values decide whether the brush is hidden. A new section type or brush size
    // alone leaves it as it is, though the interface and cursor are still refreshed.
    const int32_t before[4] = {static_cast<int32_t>(options.editMode), options.SupportKind, options.BeamKind,
                               options.SceneryKind};
    change(options);
    const int32_t after[4] = {static_cast<int32_t>(options.editMode), options.SupportKind, options.BeamKind,
                              options.SceneryKind};
    VXScene* scene = context.getScene();
    if (scene != nullptr && !std::equal(before, before + 4, after)) {
        scene->getSelectionDrag().hideTerraformBrush();
    }
    updateUI();
    updateViewCursor(context);
}

void setMode(EditorContext& context, EditMode mode) {
    changeEditState(context, [mode](EditorOptions& o) { o.editMode = mode; });
}

void setSupportKind(EditorContext& context, EditSupportKind kind) {
    changeEditState(context, [kind](EditorOptions& o) {
        o.SupportKind = kind;
        o.editMode = EditMode::kAddSupport;
    });
}

// The beam kind counts for the cursor only while the support kind is tube or beam, so all three
// values are set together.
void setBeamKind(EditorContext& context, int32_t kind) {
    changeEditState(context, [kind](EditorOptions& o) {
        o.SupportKind = kSupportKindTubeOrBeam;
        o.BeamKind = kind;
        o.editMode = EditMode::kAddSupport;
    });
}

// In the 3D view only the kind changes and the mode stays; elsewhere the mode becomes add-scenery
// as well. The view is asked before the change runs.
void setSceneryKind(EditorContext& context, int32_t kind) {
    const bool in3D = in3DView(context);
    changeEditState(context, [kind, in3D](EditorOptions& o) {
        o.SceneryKind = kind;
        if (!in3D) o.editMode = EditMode::kAddScenery;
    });
}

void setSectionType(EditorContext& context, SectionKind type) {
    changeEditState(context, [type](EditorOptions& o) { o.SectionType = type; });
}

// One level sets three options: the detail itself, the roll step and the length step. The roll
// steps are radians for 1, 5, 10 and 20 degrees, so level 2 gives 10 degrees and a length step of
// 2.0. The level indexes both tables unchecked and must be 0 to 3.
void setDetail(EditorContext& context, int32_t level) {
    static const double kRollSteps[4] = {0.017453292519943295, 0.08726646259971647, 0.17453292519943295,
                                         0.3490658503988659};
    static const float kLengthSteps[4] = {1.0f, 1.5f, 2.0f, 3.0f};
    EditorOptions& options = context.getOptions();
    options.DetailLevel = level;
    options.rollAngleStep = kRollSteps[level];
    options.segmentLengthStep = kLengthSteps[level];
    updateUI();
    context.getPort().invalidateView();
}

} // namespace

void OnEditSelectModify(EditorContext& context) { setMode(context, EditMode::kSelectModify); }
void OnEditAddVertexToEnd(EditorContext& context) { setMode(context, EditMode::kAddVertexAtEnd); }
void OnEditAddVertexBeforeFirst(EditorContext& context) { setMode(context, EditMode::kAddVertexBeforeFirst); }
void OnEditAddSceneryObject(EditorContext& context) { setMode(context, EditMode::kAddScenery); }

void OnEditAddSupport(EditorContext& context) {
    const bool in3D = in3DView(context);
    changeEditState(context, [in3D](EditorOptions& o) {
        o.editMode = EditMode::kAddSupport;
        if (in3D) o.SupportKind = kSupportKindTubeOrBeam;
    });
}

void OnEditTerraform(EditorContext& context) {
    if (in3DView(context)) {
        setMode(context, EditMode::kTerraform);
    } else {
        updateUI();
    }
}

// Sizes other than 1, 3 and 5 are ignored, yet the 3D view still enters terraform mode. Outside it
// the size is stored without a mode change.
void OnSceneryTerraformBrush(EditorContext& context, int32_t size) {
    const bool in3D = in3DView(context);
    changeEditState(context, [size, in3D](EditorOptions& o) {
        if (size == 1 || size == 3 || size == 5) o.terraformBrushSize = size;
        if (in3D) o.editMode = EditMode::kTerraform;
    });
}

void OnCycleEditMode(EditorContext& context) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    // The session opened here must be closed on every path below, so the switch must not return
    // early.
    scene->beginSession(nullptr);
    const bool in3D = scene->isCurrentView3D();
    const TrackDocument* document = scene->getDocument();
    const bool terrain = document != nullptr && document->getTerrainMap() != nullptr;
    EditorOptions& options = context.getOptions();
    const EditMode beforeMode = options.editMode;
    const int32_t beforeKind = options.SupportKind;
    switch (options.editMode) {
    case EditMode::kAddVertexAtEnd: options.editMode = EditMode::kAddScenery; break;
    case EditMode::kAddSupport:
        options.editMode = terrain && in3D ? EditMode::kTerraform : EditMode::kSelectModify;
        break;
    case EditMode::kTerraform: options.editMode = EditMode::kSelectModify; break;
    case EditMode::kAddScenery:
        options.editMode = EditMode::kAddSupport;
        if (in3D) options.SupportKind = kSupportKindTubeOrBeam;
        break;
    // Select/modify and adding before the first vertex both land here, so from either the cycle
    // goes on to supports in 3D or to adding at the end elsewhere.
    default:
        if (in3D) {
            options.editMode = EditMode::kAddSupport;
            options.SupportKind = kSupportKindTubeOrBeam;
        } else {
            options.editMode = EditMode::kAddVertexAtEnd;
        }
        break;
    }
    // Cycling does not touch the beam or scenery kind, so comparing these two values is enough.
    if (beforeMode != options.editMode || beforeKind != options.SupportKind) {
        scene->getSelectionDrag().hideTerraformBrush();
    }
    scene->endSession(nullptr);
    updateViewCursor(context);
    updateUI();
}

void OnSupportsFundamentNode(EditorContext& context) { setSupportKind(context, kSupportKindFundament); }
void OnSupportsNormalTrackNode(EditorContext& context) { setSupportKind(context, kSupportKindRailNode); }
void OnSupportsFreeNode(EditorContext& context) { setSupportKind(context, kSupportKindFreeNode); }
void OnSupportsSingleSupport(EditorContext& context) { setSupportKind(context, kSupportKindSingle); }
void OnSupportsBoxSupport(EditorContext& context) { setSupportKind(context, kSupportKindBox); }
void OnSupportsArcSupport(EditorContext& context) { setSupportKind(context, kSupportKindArc); }
void OnSupports90DegSupport(EditorContext& context) { setSupportKind(context, kSupportKind90Degree); }
void OnSupports180DegSupport(EditorContext& context) { setSupportKind(context, kSupportKind180Degree); }
void OnSupportsDoubleSupport(EditorContext& context) { setSupportKind(context, kSupportKindDouble); }
void OnSupportsLoopingBoxSupport(EditorContext& context) { setSupportKind(context, kSupportKindLoopingBox); }
// The numbers index kByBeam in toolCursorKind, so the order there and here must agree: the L beam
// passes 3 and gets cursor 16.
void OnSupportsMediumTube(EditorContext& context) { setBeamKind(context, 0); }
void OnSupportsLargeTube(EditorContext& context) { setBeamKind(context, 1); }
void OnSupportsThinTube(EditorContext& context) { setBeamKind(context, 2); }
void OnSupportsLBeam(EditorContext& context) { setBeamKind(context, 3); }
void OnSupportsHBeam(EditorContext& context) { setBeamKind(context, 4); }
void OnSupportsXLargeTube(EditorContext& context) { setBeamKind(context, 5); }
void OnSupportsXXLargeTube(EditorContext& context) { setBeamKind(context, 6); }
void OnSupportsLargeWoodenBeam(EditorContext& context) { setBeamKind(context, 7); }
void OnSupportsFlatWoodenBeam(EditorContext& context) { setBeamKind(context, 8); }
void OnSupportsSmallWoodenBeam(EditorContext& context) { setBeamKind(context, 9); }

void OnSceneryTree(EditorContext& context, int32_t kind) {
    // Kind 0 stands for the current scene object, so it is refused here along with all values
    // outside 1 to 10.
    if (kind >= 1 && kind <= 10) {
        setSceneryKind(context, kind);
    }
}

void OnSceneryCurrentSceneObject(EditorContext& context) { setSceneryKind(context, 0); }

void OnSceneryChooseSceneObject(EditorContext& context) {
    // The chooser works on a copy, and the options get it back only when a file was taken. The
    // name is stored before setSceneryKind refreshes the interface.
    std::string name = context.getOptions().currentSceneObjectName;
    if (chooseSceneObjectFile(name)) {
        context.getOptions().currentSceneObjectName = name;
        setSceneryKind(context, 0);
    }
}

void OnSegmentTrack(EditorContext& context) { setSectionType(context, kSectionTrack); }
void OnSegmentStation(EditorContext& context) { setSectionType(context, kSectionStation); }
void OnSegmentLift(EditorContext& context) { setSectionType(context, kSectionLift); }
void OnSegmentTransport(EditorContext& context) { setSectionType(context, kSectionTransport); }
void OnSegmentBrake(EditorContext& context) { setSectionType(context, kSectionBrake); }

void OnDisplayHighDetail(EditorContext& context) { setDetail(context, 0); }
void OnDisplayMediumDetail(EditorContext& context) { setDetail(context, 1); }
void OnDisplayLowDetail(EditorContext& context) { setDetail(context, 2); }
void OnDisplayVeryLowDetail(EditorContext& context) { setDetail(context, 3); }

// Only the kind that belongs to the mode is looked at. A kind outside its table falls back to a
// fixed cursor: 3 for sections, 19 for beams, 23 for other supports. Support kind tube or beam
// goes through the beam table, so beam kind 4 gives 17.
int toolCursorKind(EditMode editMode, int32_t supportKind, int32_t beamKind, int32_t sceneryKind,
                   int32_t sectionType) {
    switch (editMode) {
    case EditMode::kAddVertexAtEnd:
    case EditMode::kAddVertexBeforeFirst: {
        static const int kBySection[5] = {3, 4, 5, 7, 6};  // by SectionKind: track, station, lift, transport, brake
        return sectionType >= 0 && sectionType < 5 ? kBySection[sectionType] : 3;
    }
    case EditMode::kAddSupport: {
        // By support kind 0 .. 11 (2 unused); the tubes and beams by beam kind.
        static const int kBySupport[12] = {10, 12, 12, 11, 0, 23, 28, 25, 27, 26, 24, 29};
        static const int kByBeam[10] = {19, 20, 18, 16, 17, 21, 22, 14, 13, 15};
        if (supportKind == kSupportKindTubeOrBeam) {
            return beamKind >= 0 && beamKind < 10 ? kByBeam[beamKind] : 19;
        }
        return supportKind >= 0 && supportKind < 12 ? kBySupport[supportKind] : 23;
    }
    case EditMode::kAddScenery: return sceneryKind == 0 ? 9 : 8;
    case EditMode::kTerraform: return 30;
    case EditMode::kSelectModify: return 0;
    }
    // Reached only by a mode value that matches no case above, and gives the select/modify cursor.
    return 0;
}

bool updateViewCursor(EditorContext& context) {
    const VXScene* scene = context.getScene();
    UserInterfacePort& ui = context.getPort();
    const EditorOptions& o = context.getOptions();
    // These cases leave the cursor untouched, whereas select/modify sets cursor 0 and then also
    // answers false.
    if (scene == nullptr || scene->getDocument() == nullptr || !scene->isEditable()) {
        return false;
    }
    const int kind = toolCursorKind(o.editMode, o.SupportKind, o.BeamKind, o.SceneryKind, o.SectionType);
    ui.setViewCursor(kind);
    return kind != 0;
}
