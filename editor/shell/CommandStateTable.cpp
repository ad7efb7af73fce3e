/*
 * Keeps the enabled, checked and radio state of the editor's commands and pushes it to the menus
 * and panels. Code names a command by a state key; initCommandStateTable fills the map from keys
 * to command ids and has to run first, because until then the setters drop their calls. updateUI
 * is the full refresh: it reads the scene, the document and the options, and its helpers derive
 * each command's state and pass it to the setters. The setters record flags by command id, where
 * the isCommand queries read them. updateSelectionInfo is a separate refresh that writes the
 * descriptions of the selected support, segment and vertex.
 */
#include "editor/shell/CommandStateTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "editor/base/DisplayFormat.h"
#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/LanguageTable.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/SupportPanelInfo.h"
#include "editor/ui/PanelRecords.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/DDDEditorView.h"
#include "engine/core/Properties.h"
#include "model/services/GlobalServices.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/SNode.h"
#include "model/support/STube.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

// One slot for each 16-bit command id, which matches the mask in slotOf; a smaller count would let
// a masked id index past the vectors.
constexpr size_t kFlagCount = 65536;
constexpr size_t kUndoTextCapacity = 1024;  // 1023 characters and the terminator

// The four flag vectors are indexed by command id, while commandOfKey is indexed by state key. The
// flags are kept here because a menu update sends enabling and check mark together, so changing
// one needs the stored value of the other.
struct CommandStateTable {
    std::vector<uint8_t> enabled = std::vector<uint8_t>(kFlagCount, 0);
    std::vector<uint8_t> checked = std::vector<uint8_t>(kFlagCount, 0);
    std::vector<uint8_t> radio = std::vector<uint8_t>(kFlagCount, 0);
    // Whether the refresh ever set a command's enabling: one it never sets (Show Warnings, the
    // views, the detail levels) keeps its menu item enabled when its check mark changes.
    std::vector<uint8_t> enablingSet = std::vector<uint8_t>(kFlagCount, 0);
    // Zero marks a key without a command, which is why the setters treat id 0 as nothing to do.
    std::array<int32_t, kCommandStateKeyCount> commandOfKey{};
    bool mapped = false;
};

// The table is built on first use, so it exists even when a setter or a query runs before
// initCommandStateTable.
CommandStateTable& table() {
    static CommandStateTable instance;
    return instance;
}

// The scene's own views, or the neutral answer without a scene.
EditorViewFacts sceneViewFacts() {
    const VXScene* scene = getScene();
    if (scene == nullptr) {
        return {};
    }
    return {scene->isCurrentView3D(), scene->getSelectionDrag().isMoveOpen()};
}
// Holds a usable function at all times: it starts with the default, and setEditorViewFactsProvider
// replaces null with the default. updateUI can therefore call it without a test.
EditorViewFactsProvider viewFactsProvider = &sceneViewFacts;

// The command id of a key, 0 for none.
int32_t commandOf(int32_t key) {
    const CommandStateTable& t = table();
    // Before initialisation and for a key out of range the answer is 0, so a stray key is ignored
    // and does not read outside the array.
    return t.mapped && key >= 0 && key < kCommandStateKeyCount ? t.commandOfKey[static_cast<size_t>(key)] : 0;
}

// Keeps the low 16 bits, so whatever id comes in gives an index from 0 to 65535. Ids that differ
// by 65536 share a slot: 65541 lands on slot 5.
size_t slotOf(int32_t commandId) { return static_cast<size_t>(commandId) & 0xFFFF; }

void setRadioAndEnabled(int32_t key, bool radio, bool enabled) {
    setCommandRadio(key, radio);
    setCommandEnabled(key, enabled);
}

// Undo and Redo: enabled and captioned while the history can step.
void updateUndoRedo(const VXScene& scene, bool editable) {
    // All three conditions have to hold: an editable scene, undo switched on and a step in the
    // history. The same flag decides the enabling and the wording, so a greyed item does not name
    // a step.
    const bool canUndo = editable && scene.undoEnabled && scene.canUndo();
    const bool canRedo = editable && scene.undoEnabled && scene.canRedo();
    setCommandEnabled(kStateUndo, canUndo);
    setCommandEnabled(kStateRedo, canRedo);
    const std::string undoCaption = canUndo ? scene.getUndoCaption() : std::string();
    const std::string redoCaption = canRedo ? scene.getRedoCaption() : std::string();
    // A null caption selects the plain wording; an empty caption string would still go through the
    // format with a caption.
    const std::string undoText =
        formatUndoText("edit.menu.undo2", "edit.menu.undo1", canUndo ? &undoCaption : nullptr);
    const std::string redoText =
        formatUndoText("edit.menu.redo2", "edit.menu.redo1", canRedo ? &redoCaption : nullptr);
    // The finished text is also stored in the global properties when they exist. The menu item
    // gets it in either case.
    if (Properties* properties = getGlobalProperties()) {
        properties->set("edit.menu.undo", undoText);
        properties->set("edit.menu.redo", redoText);
    }
    setCommandText(kStateUndo, undoText);
    setCommandText(kStateRedo, redoText);
}

void updateEditState(EditorOptions& options, const EditorViewFacts& view, bool terrain) {
    // Terraforming cannot stay the current mode once the terrain is gone. This changes the shared
    // options, and it has to happen before updateTrackCommands, which marks the current mode from
    // the same field.
    if (!terrain && options.editMode == EditMode::kTerraform) {
        options.editMode = EditMode::kSelectModify;
    }
    // Levels 0 to 3 map to four consecutive keys from kStateHighDetail, so the keys have to keep
    // the order of the levels. Enabling is left alone here.
    for (int level = 0; level < 4; ++level) {
        setCommandRadio(kStateHighDetail + level, options.DetailLevel == level);
    }
    // The sizes match the ones brushCommand passes on. A size outside this list leaves all three
    // brushes unmarked.
    const int brushSizes[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        setRadioAndEnabled(kStateTerraformBrush1x1 + i, options.terraformBrushSize == brushSizes[i],
                           terrain && view.currentViewIs3D);
    }
    // Kinds 1 to 10 belong to the tree keys, so kind 1 falls on kStateTree1 itself. Kind 0 stands
    // for the current scene object and is handled just below.
    for (int kind = 1; kind <= 10; ++kind) {
        setCommandRadio(kStateTree1 + kind - 1, options.SceneryKind == kind);
    }
    setRadioAndEnabled(kStateCurrentSceneObject, options.SceneryKind == 0, !options.currentSceneObjectName.empty());
    // With no object chosen, the item keeps its previous text and is disabled by the call above.
    if (!options.currentSceneObjectName.empty()) {
        setCommandText(kStateCurrentSceneObject, options.currentSceneObjectName);
    }
    // The Segment menu's order: track, station, transport, lift, brake.
    const SectionKind sectionOfKey[] = {kSectionTrack, kSectionStation, kSectionTransport, kSectionLift, kSectionBrake};
    for (int i = 0; i < 5; ++i) {
        setCommandRadio(kStateSegmentTrack + i, options.SectionType == sectionOfKey[i]);
    }
    setCommandChecked(kStateShowWarnings, options.warnings);
    setCommandEnabled(kStateShowInside3D, true);
    setCommandChecked(kStateShowInside3D, options.inside3DShown);

    // The order follows the node keys starting at kStateFundamentNode. These commands, like the
    // supports at the end of this function, are disabled while a 3D view is current.
    const EditSupportKind nodeKinds[] = {kSupportKindFundament, kSupportKindRailNode, kSupportKindFreeNode};
    for (int i = 0; i < 3; ++i) {
        setRadioAndEnabled(kStateFundamentNode + i, options.SupportKind == nodeKinds[i], !view.currentViewIs3D);
    }
    for (int beam = 0; beam < 10; ++beam) {
        // BeamKind counts only while the support kind is a tube or beam; without that test a beam
        // would stay marked next to a chosen node or support.
        setRadioAndEnabled(kStateMediumTube + beam,
                           options.SupportKind == kSupportKindTubeOrBeam && options.BeamKind == beam, true);
    }
    // Walks the enum from single support to looping box and uses the distance from the start as
    // key offset. A new kind inside that range needs a key at the same position.
    for (int kind = kSupportKindSingle; kind <= kSupportKindLoopingBox; ++kind) {
        setRadioAndEnabled(kStateSingleSupport + kind - kSupportKindSingle, options.SupportKind == kind,
                           !view.currentViewIs3D);
    }
}

void updateVertexPanelFrom(const BezrVertex* vertex) {
    if (vertex == nullptr) {
        userInterface().updateVertexPanel(nullptr);
        return;
    }
    const VertexPanelRecord record = vertexPanelRecordOf(*vertex);
    // The record is a local variable, so the pointer is valid just for the duration of this call.
    userInterface().updateVertexPanel(&record);
}

// The rows that read the current view: its display flags, snap, which view is current, the
// ride and what the view shows selected.
void updateViewCommands(const VXScene& scene, const EditorOptions& options, const EditorViewFacts& facts,
                        bool editable) {
    // Without a current view the function leaves early, and the rows it covers keep the state of
    // the previous refresh.
    const EditorView* view = scene.getCurrentView();
    if (view == nullptr) {
        return;
    }
    // An open move of the selection blocks the display toggles, so they cannot be switched in the
    // middle of a drag.
    const bool free = !facts.selectionMoveOpen;
    // Pairs a key with two member functions of the view: whether the view has this display option
    // at all, and whether it is switched on now.
    struct Toggle {
        int32_t key;
        bool (EditorView::*offers)() const;
        bool (EditorView::*shown)() const;
    };
    const Toggle toggles[] = {
        {kStateShowGrid, &EditorView::offersGrid, &EditorView::isGridShown},
        {kStateShowScenery, &EditorView::offersScenery, &EditorView::isSceneryShown},
        {kStateShowVertices, &EditorView::offersVertices, &EditorView::areVerticesShown},
        {kStateShowSupports, &EditorView::offersSupports, &EditorView::areSupportsShown},
        {kStateShowTies, &EditorView::offersTies, &EditorView::areTiesShown},
        {kStateShowOrigin, &EditorView::offersOrigin, &EditorView::isOriginShown},
        {kStateShowFirstVertex, &EditorView::offersFirstVertex, &EditorView::isFirstVertexShown},
        {kStateShowBlockBorders, &EditorView::offersBlockBorders, &EditorView::areBlockBordersShown},
        {kStateShowShadows, &EditorView::offersShadows, &EditorView::areShadowsShown},
    };
    // Enabling and check mark are independent, so an option that is on keeps its mark even while
    // its command is greyed.
    for (const Toggle& toggle : toggles) {
        setCommandEnabled(toggle.key, free && (view->*toggle.offers)());
        setCommandChecked(toggle.key, (view->*toggle.shown)());
    }
    // Free nodes depend on the supports: the command needs a view that offers and shows supports,
    // and the mark also disappears when supports are hidden.
    const bool supports = view->offersSupports() && view->areSupportsShown();
    setCommandEnabled(kStateShowFreeNodes, free && supports);
    setCommandChecked(kStateShowFreeNodes, view->areFreeNodesShown() && view->areSupportsShown());
    setCommandEnabled(kStateShowTextures, free);
    setCommandChecked(kStateShowTextures, view->areTexturesDisplayed());
    setCommandEnabled(kStateShowHeartline, true);
    setCommandChecked(kStateShowHeartline, view->showHeartline);
    setCommandChecked(kStateSnap, view->snap);
    // The view keys follow the scene's order of views: top, front, back, left, right, 3D.
    for (int index = 0; index < VXScene::kViewCount; ++index) {
        // Compares addresses, so the mark goes to the slot whose view is the current one. The view
        // keys have to stay consecutive in the order given above.
        setCommandRadio(kStateViewTop + index, scene.getView(index) == view);
    }
    const bool visibleSelection = scene.hasVisibleSelection();
    setCommandEnabled(kStateTransformSelectedBeams, visibleSelection && editable);
    const DDDEditorView* ride = scene.get3DView();
    setCommandEnabled(kStateRideOnCoaster, facts.currentViewIs3D || options.inside3DShown);
    setCommandChecked(kStateRideOnCoaster, ride != nullptr && ride->riding);
    const TrackDocument* document = scene.getDocument();
    const bool simulating = document != nullptr && document->trains().simulation().running != 0;
    // Deleting needs both a visible selection in the scene and a selection in the document; the
    // bounding box command below gets by with the visible one. A running simulation blocks both.
    setCommandEnabled(kStateDelete, free && !simulating && visibleSelection && document != nullptr &&
                                        document->selection().hasSelection());
    setCommandEnabled(kStateToggleBoundingBox, free && !simulating && visibleSelection);
}

// The support-tube panel hears of the selection only while it is shown.
void updateSupportTubePanelFrom(const TrackDocument* document) {
    PanelPort& panels = userInterface();
    if (!panels.isSupportTubePanelVisible()) {
        return;
    }
    if (document == nullptr) {
        panels.updateSupportTubePanel(nullptr);
        return;
    }
    // Collected after the visibility test, so a hidden panel costs no pass over the selection.
    const BeamSelectionInfo info = makeBeamSelectionInfo(*document);
    panels.updateSupportTubePanel(&info);
}

// Covers the commands that depend on the track, its selection and the edit mode. A missing
// document is turned into neutral values first (open track, no segments, nothing selected), so the
// later lines need few null tests of their own.
void updateTrackCommands(const TrackDocument* document, const EditorOptions& options, const EditorViewFacts& view,
                         bool editable) {
    const bool closed = document != nullptr && document->spline().isClosed();
    const bool simulating = document != nullptr && document->trains().simulation().running != 0;
    const int segments = document != nullptr ? document->spline().getSegmentCount() : 0;
    int several = 0;
    BezrVertex* vertex = document != nullptr ? document->selection().getSelectedVertex(nullptr, &several) : nullptr;
    int severalSegments = 0;
    TrackSegment* segment =
        document != nullptr ? document->selection().getSelectedSegment(nullptr, &severalSegments) : nullptr;
    // True for one selected segment and for several. Settings and Make Straight accept either,
    // while Split Up needs exactly one and tests the pointer.
    const bool anySegment = segment != nullptr || severalSegments != 0;
    // Stricter than the flag of the same name in updateViewCommands, since a running simulation
    // counts as blocking too.
    const bool free = !view.selectionMoveOpen && !simulating;

    updateVertexPanelFrom(vertex);
    setCommandEnabled(kStateStartSimulation, document != nullptr && !simulating);
    setCommandEnabled(kStateStopSimulation, document != nullptr && simulating);
    // Enables a whole run of keys, from kStateRollZero through kStateLockHandles, so a key added
    // between them takes on the rule that one vertex must be selected.
    for (int key = kStateRollZero; key <= kStateLockHandles; ++key) {
        setCommandEnabled(key, vertex != nullptr);
    }
    setCommandChecked(kStateContinuousRolling, vertex != nullptr && vertex->hasContinuousRoll());
    setCommandChecked(kStateLockHandles, vertex != nullptr && vertex->hasLockedHandles());
    // The first vertex has no predecessor to roll against, so the command is off for it and its
    // mark is suppressed. Coming after the loop, this rule wins if the key lies in the loop's
    // range.
    setCommandEnabled(kStateRelativeRolling, vertex != nullptr && !vertex->isFirst());
    setCommandChecked(kStateRelativeRolling, vertex != nullptr && vertex->getRelativeRollFlag() && !vertex->isFirst());
    for (int key : {kStateTerrainSettings, kStateCoasterSettings, kStateTrackInfo, kStateClearAutoSupports,
                    kStateSelectAll, kStateDeleteInvalidReferences}) {
        setCommandEnabled(key, editable);
    }
    setCommandEnabled(kStateSegmentSettings, editable && anySegment);
    setCommandEnabled(kStateMakeStraight, editable && anySegment);
    setCommandEnabled(kStateSplitUp, editable && segment != nullptr);
    // Looks for a selected segment whose section kind differs from the chosen one, because
    // changing a segment to its own kind would do nothing. With lift chosen, one selected brake
    // segment is enough, and the loop stops there.
    bool otherSection = false;
    if (document != nullptr) {
        for (int i = 0; i < segments && !otherSection; ++i) {
            const TrackSegment* s = document->spline().getSegment(i);
            otherSection = s->selected && s->getSection() != nullptr && s->getSection()->getKind() != options.SectionType;
        }
    }
    setCommandEnabled(kStateSegmentTransform, editable && otherSection);
    setCommandEnabled(kStateSaveElement,
                      editable && document != nullptr && document->selection().isSelectionContiguous());
    setCommandEnabled(kStateInsertElement, editable && !closed);

    setRadioAndEnabled(kStateSelectModify, options.editMode == EditMode::kSelectModify, true);
    setRadioAndEnabled(kStateAddSupport, options.editMode == EditMode::kAddSupport, true);
    // Vertices can be added at either end only while the track is open, since a closed track has
    // no free end.
    setRadioAndEnabled(kStateAddVertexToEnd, options.editMode == EditMode::kAddVertexAtEnd, !closed && !view.currentViewIs3D);
    setRadioAndEnabled(kStateAddVertexBeforeFirst, options.editMode == EditMode::kAddVertexBeforeFirst, !closed && !view.currentViewIs3D);
    setRadioAndEnabled(kStateAddSceneryObject, options.editMode == EditMode::kAddScenery, !view.currentViewIs3D);
    const bool terrain = document != nullptr && document->getTerrainMap() != nullptr;
    // Uses the same condition as the brushes in updateEditState, so the mode and its brush sizes
    // become available together.
    setRadioAndEnabled(kStateTerraform, options.editMode == EditMode::kTerraform, terrain && view.currentViewIs3D);

    // Closing the track takes an open track with at least three segments: two leave the command
    // off. Connect and Disconnect test opposite values of closed, so they are not enabled
    // together.
    setCommandEnabled(kStateConnect, free && !closed && segments >= 3);
    setCommandEnabled(kStateDisconnect, free && closed);
    setCommandEnabled(kStateSetFirst, free && closed && vertex != nullptr);
    setCommandEnabled(kStateSmooth, free && (vertex != nullptr || anySegment));
}

} // namespace

// Puts the table into its starting state and connects it to the program context. Calling it again
// clears the flags but sends nothing to the menus.
void initCommandStateTable() {
    CommandStateTable& t = table();
    std::fill(t.enabled.begin(), t.enabled.end(), 0);
    std::fill(t.checked.begin(), t.checked.end(), 0);
    std::fill(t.radio.begin(), t.radio.end(), 0);
    std::fill(t.enablingSet.begin(), t.enablingSet.end(), 0);
    for (const CommandStatePair& pair : kCommandStatePairs) {
        // Indexes without a range test, so each key in kCommandStatePairs has to be below
        // kCommandStateKeyCount.
        t.commandOfKey[static_cast<size_t>(pair.key)] = pair.commandId;
    }
    t.mapped = true;
    clearUIUpdateRequest();
    // From here on the program context can trigger a refresh through updateUI, which is why
    // registration comes after the map is complete.
    programContext().setUIRefresher(&updateUI);
}

void setCommandEnabled(int32_t key, bool enabled) {
    const int32_t id = commandOf(key);
    if (id == 0) {
        return;
    }
    table().enabled[slotOf(id)] = enabled ? 1 : 0;
    // Remembers that enabling is under the control of the refresh; from now on setCommandChecked
    // uses the stored flag and no longer assumes enabled.
    table().enablingSet[slotOf(id)] = 1;
    userInterface().setMenuItemState(id, enabled, table().checked[slotOf(id)] != 0);
}

void setCommandChecked(int32_t key, bool checked) {
    const int32_t id = commandOf(key);
    if (id == 0) {
        return;
    }
    table().checked[slotOf(id)] = checked ? 1 : 0;
    // A check mark never changes enabling.
    const bool enabled = table().enablingSet[slotOf(id)] == 0 || table().enabled[slotOf(id)] != 0;
    userInterface().setMenuItemState(id, enabled, checked);
}

// Stores the flag without telling the user interface; it is read back through isCommandRadio.
void setCommandRadio(int32_t key, bool radio) {
    const int32_t id = commandOf(key);
    if (id != 0) {
        table().radio[slotOf(id)] = radio ? 1 : 0;
    }
}

void setCommandText(int32_t key, const std::string& text) {
    const int32_t id = commandOf(key);
    if (id != 0) {
        userInterface().setMenuItemText(id, text);
    }
}

// The three queries take command ids, not state keys. A command that was never set reads as false,
// even if its menu item is shown enabled.
bool isCommandEnabled(int32_t commandId) { return table().enabled[slotOf(commandId)] != 0; }
bool isCommandChecked(int32_t commandId) { return table().checked[slotOf(commandId)] != 0; }
bool isCommandRadio(int32_t commandId) { return table().radio[slotOf(commandId)] != 0; }

// Returns the former provider so that a caller can put it back later; passing null restores the
// one that asks the scene.
EditorViewFactsProvider setEditorViewFactsProvider(EditorViewFactsProvider provider) {
    const EditorViewFactsProvider previous = viewFactsProvider;
    viewFactsProvider = provider != nullptr ? provider : &sceneViewFacts;
    return previous;
}

void updateUIIfRequested() {
    if (isUIUpdateRequested()) {
        updateUI();
    }
}

std::string formatUndoText(const char* withCaptionKey, const char* withoutCaptionKey, const std::string* caption) {
    std::string text;
    if (caption != nullptr) {
        std::string format;
        // Escape sequences in the translated format are resolved before the caption is inserted,
        // so backslashes in the caption itself are left as they are.
        unescapeText(getFormatText(withCaptionKey), format);
        text = formatDisplayText(kUndoTextCapacity, format.c_str(), caption->c_str());
    } else {
        text = translateToString(withoutCaptionKey, true);
    }
    // Applies the limit to both branches, since the translated text without a caption has not
    // passed through the capacity of formatDisplayText.
    if (text.size() > kUndoTextCapacity - 1) {
        text.resize(kUndoTextCapacity - 1);
    }
    return text;
}

// Recomputes all command states in one pass. Without a scene the states stay as they are, but the
// pending request is cleared all the same, so updateUIIfRequested does not repeat a refresh that
// has nothing to read.
void updateUI() {
    VXScene* scene = getScene();
    if (scene != nullptr) {
        // Paired with endSession at the end of the block; an early return added in between would
        // leave the session open.
        scene->beginSession(nullptr);
        EditorOptions& options = editorOptions();
        EditorViewFacts view = viewFactsProvider();
        // The provider can add to these facts but not deny them: if the scene reports a 3D view or
        // an open move, that holds whatever the provider answered.
        view.currentViewIs3D = view.currentViewIs3D || scene->isCurrentView3D();
        view.selectionMoveOpen = view.selectionMoveOpen || scene->getSelectionDrag().getPickState().moveOpen;
        const TrackDocument* document = scene->getDocument();
        const bool editable = scene->isEditable();
        // Runs first because it may change the edit mode that updateTrackCommands reads.
        updateEditState(options, view, document != nullptr && document->getTerrainMap() != nullptr);
        setCommandEnabled(kStateAutoSupports, scene->getPlugInRegistry().getCurrentAutoSupportPlugIn() != nullptr && editable);
        updateUndoRedo(*scene, editable);
        updateTrackCommands(document, options, view, editable);
        updateViewCommands(*scene, options, view, editable);
        updateSupportTubePanelFrom(document);
        scene->endSession(nullptr);
    }
    clearUIUpdateRequest();
}

std::string formatRollText(double rollRadians) {
    const double degrees = rollRadians * 57.29577951308232;
    // The cast to int cuts toward zero, so about half a degree is added away from zero first. 44.7
    // becomes 45.2 and shows 45; -10.7 becomes about -11.2 and shows -11.
    const double rounded = degrees >= 0.0 ? degrees + 0.5 : degrees - 0.4999999999999998;
    // The two bytes are the degree sign in UTF-8. The space after them also ends the hex escape,
    // which would otherwise take in following hex digits.
    return std::to_string(static_cast<int>(rounded)) + "\xC2\xB0 Roll";
}

namespace {

constexpr size_t kInfoCapacity = 256;  // 255 characters and the terminator

// Indexed by the type of an STube, 0 to 9. The bound in supportText is written as a number, so a
// new entry needs a change there too.
const char* const kBeamNameKeys[] = {
    "edit.gui.supinfo.mtube",      "edit.gui.supinfo.ltube",          "edit.gui.supinfo.stube",
    "edit.gui.supinfo.lbeam",      "edit.gui.supinfo.hbeam",          "edit.gui.supinfo.xltube",
    "edit.gui.supinfo.xxltube",    "edit.gui.supinfo.woodenpost",     "edit.gui.supinfo.woodenhandrail",
    "edit.gui.supinfo.woodenribbon",
};

// Indexed by the type of a RailSCon, 0 to 8. The null entry for type 1 has no text of its own and
// ends in the "SCon" fallback.
const char* const kRailNodeKeys[] = {
    "edit.gui.supinfo.normal", nullptr, "edit.gui.supinfo.single", "edit.gui.supinfo.struct",
    "edit.gui.supinfo.arc",    "edit.gui.supinfo.sup90", "edit.gui.supinfo.sup180", "edit.gui.supinfo.double",
    "edit.gui.supinfo.boxtube",
};

std::string nothingText(bool several) {
    return getLocalizedText(several ? "edit.gui.info.multipleselected" : "edit.gui.info.noselected");
}

// Tests the concrete class step by step, and the first match decides the text. A support that
// matches none of them is described as "SCon".
std::string supportText(const Support& support, const UnitSystem& units) {
    if (dynamic_cast<const FundamentSCon*>(&support) != nullptr) {
        return getLocalizedText("edit.gui.supinfo.footer");
    }
    if (dynamic_cast<const FreeSCon*>(&support) != nullptr) {
        return getLocalizedText("edit.gui.supinfo.freenode");
    }
    if (const auto* tube = dynamic_cast<const STube*>(&support)) {
        const char* name = tube->type >= 0 && tube->type < 10 ? getLocalizedText(kBeamNameKeys[tube->type]) : "Tube";
        // Stays zero while either end node is missing, so a half-attached tube still gets a
        // description.
        float length = 0.0f;
        if (tube->getNodeA() != nullptr && tube->getNodeB() != nullptr) {
            // The straight distance between the two nodes; conversion to the user's unit happens
            // when the text is formatted.
            length = static_cast<float>(
                vx3d::Vector3::difference(tube->getNodeB()->getPosition(), tube->getNodeA()->getPosition()).length());
        }
        return formatDisplayText(kInfoCapacity, getFormatText("edit.gui.supinfo.tube").c_str(), name,
                                 static_cast<double>(units.toDisplayLength(length)), units.getLengthUnitName());
    }
    if (dynamic_cast<const SCatwalk*>(&support) != nullptr) {
        return getLocalizedText("edit.gui.supinfo.catwalk");
    }
    if (const auto* rail = dynamic_cast<const RailSCon*>(&support)) {
        const int32_t type = rail->getType();
        const char* key = type >= 0 && type <= 8 ? kRailNodeKeys[type] : nullptr;
        return key != nullptr ? getLocalizedText(key) : "SCon";
    }
    return "SCon";
}

// Track and unknown kinds share the default, so the caller gets a valid key for whatever value it
// passes.
const char* segmentKey(int sectionKind) {
    switch (sectionKind) {
        case kSectionStation:
            return "edit.gui.seginfo.station";
        case kSectionLift:
            return "edit.gui.seginfo.lift";
        case kSectionTransport:
            return "edit.gui.seginfo.transport";
        case kSectionBrake:
            return "edit.gui.seginfo.brake";
        default:
            return "edit.gui.seginfo.track";
    }
}

} // namespace

// Fills the three info texts of the panel. It returns early without a scene or a unit system,
// because lengths cannot be written without units; without a document the old texts stay.
void updateSelectionInfo() {
    VXScene* scene = getScene();
    const UnitSystem* units = editorOptions().unitSystem.get();
    if (scene == nullptr || units == nullptr) {
        return;
    }
    scene->beginSession(nullptr);
    PanelPort& panels = userInterface();
    const TrackDocument* document = scene->getDocument();
    if (document != nullptr) {
        // Receives from the lookup whether more than one item is selected, which chooses between
        // the "multiple" and "none" texts. It is set back to zero before each further lookup so
        // that one answer does not colour the next.
        int several = 0;
        const Support* support = document->selection().getSingleSelectedSupport(&several);
        // The second argument tells the panel whether the text describes a real item or just
        // reports that there is no single selection.
        panels.setSupportInfoText(support != nullptr ? supportText(*support, *units) : nothingText(several != 0),
                                  support != nullptr);

        several = 0;
        const TrackSegment* segment = document->selection().getSelectedSegment(nullptr, &several);
        if (segment != nullptr) {
            // A segment without a section is described as plain track.
            const int kind = segment->getSection() != nullptr ? segment->getSection()->getKind() : kSectionTrack;
            panels.setSegmentInfoText(formatDisplayText(kInfoCapacity, getFormatText(segmentKey(kind)).c_str(),
                                                        static_cast<double>(units->toDisplayLength(segment->length)),
                                                        units->getLengthUnitName()),
                                      true);
        } else {
            panels.setSegmentInfoText(nothingText(several != 0), false);
        }

        several = 0;
        const BezrVertex* vertex = document->selection().getSelectedVertex(nullptr, &several);
        panels.setVertexInfoText(vertex != nullptr ? formatRollText(vertex->getRoll()) : nothingText(several != 0),
                                 vertex != nullptr);
    }
    scene->endSession(nullptr);
}
