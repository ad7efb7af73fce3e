#pragma once

class EditorContext;

// Switching and configuring the editor views.
void OnViewTop(EditorContext& context);
void OnViewFront(EditorContext& context);
void OnViewBack(EditorContext& context);
void OnViewLeft(EditorContext& context);
void OnViewRight(EditorContext& context);
// Select/modify stays only for adding supports, which turns to tubes and beams there.
void OnView3D(EditorContext& context);
void OnViewZoomIn(EditorContext& context);
void OnViewZoomOut(EditorContext& context);
void OnDisplayShowInside3D(EditorContext& context);
void OnDisplayShowGrid(EditorContext& context);
void OnDisplayShowScenery(EditorContext& context);
void OnDisplayShowVertices(EditorContext& context);
void OnDisplayShowSupports(EditorContext& context);
void OnDisplayShowFreeNodes(EditorContext& context);
void OnDisplayShowTies(EditorContext& context);
void OnDisplayShowOrigin(EditorContext& context);
void OnDisplayShowFirstVertex(EditorContext& context);
void OnDisplayShowBlockBorders(EditorContext& context);
void OnDisplayShowShadows(EditorContext& context);
void OnDisplayShowTextures(EditorContext& context);
void OnDisplayShowHeartline(EditorContext& context);
void OnToggleSnap(EditorContext& context);
void OnRideOnCoaster(EditorContext& context);
// Flips the bounding-box display of every selected scene object the view shows; not undoable
// and not a change of the document.
void OnDisplayToggleBoundingBox(EditorContext& context);
