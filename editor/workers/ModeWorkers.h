#pragma once
#include <cstdint>

#include "editor/base/EditorOptions.h"

// What the next click in the editing view does: the edit mode, the support, beam and scenery
// kinds, the section type of new segments and the drawing detail. Each worker hides the
// terraform brush when the mode or a kind changed and refreshes the interface.
void OnEditSelectModify();
void OnEditAddVertexToEnd();
void OnEditAddVertexBeforeFirst();
void OnEditAddSceneryObject();
void OnEditAddSupport();
void OnEditTerraform();  // only in the 3D view
void OnSceneryTerraformBrush(int32_t size);
// Space: 0 -> 1 -> 4 -> 3 -> 0 in the orthographic views; 0 -> 3 (tubes) -> 5 (with a
// terrain) -> 0 in the 3D view.
void OnCycleEditMode();

void OnSupportsFundamentNode();
void OnSupportsNormalTrackNode();
void OnSupportsFreeNode();
void OnSupportsSingleSupport();
void OnSupportsBoxSupport();
void OnSupportsArcSupport();
void OnSupports90DegSupport();
void OnSupports180DegSupport();
void OnSupportsDoubleSupport();
void OnSupportsLoopingBoxSupport();
void OnSupportsMediumTube();
void OnSupportsLargeTube();
void OnSupportsThinTube();
void OnSupportsLBeam();
void OnSupportsHBeam();
void OnSupportsXLargeTube();
void OnSupportsXXLargeTube();
void OnSupportsLargeWoodenBeam();
void OnSupportsFlatWoodenBeam();
void OnSupportsSmallWoodenBeam();

void OnSceneryTree(int32_t kind);  // 1 to 10
void OnSceneryCurrentSceneObject();
void OnSceneryChooseSceneObject();

void OnSegmentTrack();
void OnSegmentStation();
void OnSegmentLift();
void OnSegmentTransport();
void OnSegmentBrake();

void OnDisplayHighDetail();
void OnDisplayMediumDetail();
void OnDisplayLowDetail();
void OnDisplayVeryLowDetail();

// Sets the tool cursor of the current mode and kind; false (the arrow set in select/modify)
// without a document, outside an editable scene or in select/modify.
bool updateViewCursor();
// The tool cursor kind of a mode and its kinds (0 for select/modify).
int toolCursorKind(EditMode editMode, int32_t supportKind, int32_t beamKind, int32_t sceneryKind, int32_t sectionType);
