#pragma once
#include <cstdint>

#include "editor/base/EditorOptions.h"

class EditorContext;

// What the next click in the editing view does: the edit mode, the support, beam and scenery
// kinds, the section type of new segments and the drawing detail. Each worker hides the
// terraform brush when the mode or a kind changed and refreshes the interface.
void OnEditSelectModify(EditorContext& context);
void OnEditAddVertexToEnd(EditorContext& context);
void OnEditAddVertexBeforeFirst(EditorContext& context);
void OnEditAddSceneryObject(EditorContext& context);
void OnEditAddSupport(EditorContext& context);
void OnEditTerraform(EditorContext& context);  // only in the 3D view
void OnSceneryTerraformBrush(EditorContext& context, int32_t size);
// Space: 0 -> 1 -> 4 -> 3 -> 0 in the orthographic views; 0 -> 3 (tubes) -> 5 (with a
// terrain) -> 0 in the 3D view.
void OnCycleEditMode(EditorContext& context);

void OnSupportsFundamentNode(EditorContext& context);
void OnSupportsNormalTrackNode(EditorContext& context);
void OnSupportsFreeNode(EditorContext& context);
void OnSupportsSingleSupport(EditorContext& context);
void OnSupportsBoxSupport(EditorContext& context);
void OnSupportsArcSupport(EditorContext& context);
void OnSupports90DegSupport(EditorContext& context);
void OnSupports180DegSupport(EditorContext& context);
void OnSupportsDoubleSupport(EditorContext& context);
void OnSupportsLoopingBoxSupport(EditorContext& context);
void OnSupportsMediumTube(EditorContext& context);
void OnSupportsLargeTube(EditorContext& context);
void OnSupportsThinTube(EditorContext& context);
void OnSupportsLBeam(EditorContext& context);
void OnSupportsHBeam(EditorContext& context);
void OnSupportsXLargeTube(EditorContext& context);
void OnSupportsXXLargeTube(EditorContext& context);
void OnSupportsLargeWoodenBeam(EditorContext& context);
void OnSupportsFlatWoodenBeam(EditorContext& context);
void OnSupportsSmallWoodenBeam(EditorContext& context);

void OnSceneryTree(EditorContext& context, int32_t kind);  // 1 to 10
void OnSceneryCurrentSceneObject(EditorContext& context);
void OnSceneryChooseSceneObject(EditorContext& context);

void OnSegmentTrack(EditorContext& context);
void OnSegmentStation(EditorContext& context);
void OnSegmentLift(EditorContext& context);
void OnSegmentTransport(EditorContext& context);
void OnSegmentBrake(EditorContext& context);

void OnDisplayHighDetail(EditorContext& context);
void OnDisplayMediumDetail(EditorContext& context);
void OnDisplayLowDetail(EditorContext& context);
void OnDisplayVeryLowDetail(EditorContext& context);

// Sets the tool cursor of the current mode and kind; false (the arrow set in select/modify)
// without a document, outside an editable scene or in select/modify.
bool updateViewCursor(EditorContext& context);
// The tool cursor kind of a mode and its kinds (0 for select/modify).
int toolCursorKind(EditMode editMode, int32_t supportKind, int32_t beamKind, int32_t sceneryKind, int32_t sectionType);
