#include "editor/workers/ModeWorkers.h"

#include <algorithm>

#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/workers/FileChoosers.h"

namespace {

bool in3DView() {
    const VXScene* scene = getScene();
    return scene != nullptr && scene->isCurrentView3D();
}

// Runs the change of the edit state, then hides the brush when the mode or a kind changed,
// refreshes the interface and shows the tool's cursor.
template <class Change>
void changeEditState(Change change) {
    EditorOptions& options = editorOptions();
    const int32_t before[4] = {static_cast<int32_t>(options.editMode), options.SupportKind, options.BeamKind,
                               options.SceneryKind};
    change(options);
    const int32_t after[4] = {static_cast<int32_t>(options.editMode), options.SupportKind, options.BeamKind,
                              options.SceneryKind};
    VXScene* scene = getScene();
    if (scene != nullptr && !std::equal(before, before + 4, after)) {
        scene->getSelectionDrag().hideTerraformBrush();
    }
    updateUI();
    updateViewCursor();
}

void setMode(EditMode mode) {
    changeEditState([mode](EditorOptions& o) { o.editMode = mode; });
}

void setSupportKind(EditSupportKind kind) {
    changeEditState([kind](EditorOptions& o) {
        o.SupportKind = kind;
        o.editMode = EditMode::kAddSupport;
    });
}

void setBeamKind(int32_t kind) {
    changeEditState([kind](EditorOptions& o) {
        o.SupportKind = kSupportKindTubeOrBeam;
        o.BeamKind = kind;
        o.editMode = EditMode::kAddSupport;
    });
}

void setSceneryKind(int32_t kind) {
    const bool in3D = in3DView();
    changeEditState([kind, in3D](EditorOptions& o) {
        o.SceneryKind = kind;
        if (!in3D) o.editMode = EditMode::kAddScenery;
    });
}

void setSectionType(SectionKind type) {
    changeEditState([type](EditorOptions& o) { o.SectionType = type; });
}

void setDetail(int32_t level) {
    static const double kRollSteps[4] = {0.017453292519943295, 0.08726646259971647, 0.17453292519943295,
                                         0.3490658503988659};
    static const float kLengthSteps[4] = {1.0f, 1.5f, 2.0f, 3.0f};
    EditorOptions& options = editorOptions();
    options.DetailLevel = level;
    options.rollAngleStep = kRollSteps[level];
    options.segmentLengthStep = kLengthSteps[level];
    updateUI();
    userInterface().invalidateView();
}

} // namespace

void OnEditSelectModify() { setMode(EditMode::kSelectModify); }
void OnEditAddVertexToEnd() { setMode(EditMode::kAddVertexAtEnd); }
void OnEditAddVertexBeforeFirst() { setMode(EditMode::kAddVertexBeforeFirst); }
void OnEditAddSceneryObject() { setMode(EditMode::kAddScenery); }

void OnEditAddSupport() {
    const bool in3D = in3DView();
    changeEditState([in3D](EditorOptions& o) {
        o.editMode = EditMode::kAddSupport;
        if (in3D) o.SupportKind = kSupportKindTubeOrBeam;
    });
}

void OnEditTerraform() {
    if (in3DView()) {
        setMode(EditMode::kTerraform);
    } else {
        updateUI();
    }
}

void OnSceneryTerraformBrush(int32_t size) {
    const bool in3D = in3DView();
    changeEditState([size, in3D](EditorOptions& o) {
        if (size == 1 || size == 3 || size == 5) o.terraformBrushSize = size;
        if (in3D) o.editMode = EditMode::kTerraform;
    });
}

void OnCycleEditMode() {
    VXScene* scene = getScene();
    if (scene == nullptr) {
        return;
    }
    scene->beginSession(nullptr);
    const bool in3D = scene->isCurrentView3D();
    const TrackDocument* document = scene->getDocument();
    const bool terrain = document != nullptr && document->getTerrainMap() != nullptr;
    EditorOptions& options = editorOptions();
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
    default:
        if (in3D) {
            options.editMode = EditMode::kAddSupport;
            options.SupportKind = kSupportKindTubeOrBeam;
        } else {
            options.editMode = EditMode::kAddVertexAtEnd;
        }
        break;
    }
    if (beforeMode != options.editMode || beforeKind != options.SupportKind) {
        scene->getSelectionDrag().hideTerraformBrush();
    }
    scene->endSession(nullptr);
    updateViewCursor();
    updateUI();
}

void OnSupportsFundamentNode() { setSupportKind(kSupportKindFundament); }
void OnSupportsNormalTrackNode() { setSupportKind(kSupportKindRailNode); }
void OnSupportsFreeNode() { setSupportKind(kSupportKindFreeNode); }
void OnSupportsSingleSupport() { setSupportKind(kSupportKindSingle); }
void OnSupportsBoxSupport() { setSupportKind(kSupportKindBox); }
void OnSupportsArcSupport() { setSupportKind(kSupportKindArc); }
void OnSupports90DegSupport() { setSupportKind(kSupportKind90Degree); }
void OnSupports180DegSupport() { setSupportKind(kSupportKind180Degree); }
void OnSupportsDoubleSupport() { setSupportKind(kSupportKindDouble); }
void OnSupportsLoopingBoxSupport() { setSupportKind(kSupportKindLoopingBox); }
void OnSupportsMediumTube() { setBeamKind(0); }
void OnSupportsLargeTube() { setBeamKind(1); }
void OnSupportsThinTube() { setBeamKind(2); }
void OnSupportsLBeam() { setBeamKind(3); }
void OnSupportsHBeam() { setBeamKind(4); }
void OnSupportsXLargeTube() { setBeamKind(5); }
void OnSupportsXXLargeTube() { setBeamKind(6); }
void OnSupportsLargeWoodenBeam() { setBeamKind(7); }
void OnSupportsFlatWoodenBeam() { setBeamKind(8); }
void OnSupportsSmallWoodenBeam() { setBeamKind(9); }

void OnSceneryTree(int32_t kind) {
    if (kind >= 1 && kind <= 10) {
        setSceneryKind(kind);
    }
}

void OnSceneryCurrentSceneObject() { setSceneryKind(0); }

void OnSceneryChooseSceneObject() {
    std::string name = editorOptions().currentSceneObjectName;
    if (chooseSceneObjectFile(name)) {
        editorOptions().currentSceneObjectName = name;
        setSceneryKind(0);
    }
}

void OnSegmentTrack() { setSectionType(kSectionTrack); }
void OnSegmentStation() { setSectionType(kSectionStation); }
void OnSegmentLift() { setSectionType(kSectionLift); }
void OnSegmentTransport() { setSectionType(kSectionTransport); }
void OnSegmentBrake() { setSectionType(kSectionBrake); }

void OnDisplayHighDetail() { setDetail(0); }
void OnDisplayMediumDetail() { setDetail(1); }
void OnDisplayLowDetail() { setDetail(2); }
void OnDisplayVeryLowDetail() { setDetail(3); }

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
    return 0;
}

bool updateViewCursor() {
    const VXScene* scene = getScene();
    UserInterfacePort& ui = userInterface();
    const EditorOptions& o = editorOptions();
    if (scene == nullptr || scene->getDocument() == nullptr || !scene->isEditable()) {
        return false;
    }
    const int kind = toolCursorKind(o.editMode, o.SupportKind, o.BeamKind, o.SceneryKind, o.SectionType);
    ui.setViewCursor(kind);
    return kind != 0;
}
