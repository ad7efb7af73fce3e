#pragma once

// Switching and configuring the editor views.
void OnViewTop();
void OnViewFront();
void OnViewBack();
void OnViewLeft();
void OnViewRight();
// Select/modify stays only for adding supports, which turns to tubes and beams there.
void OnView3D();
void OnViewZoomIn();
void OnViewZoomOut();
void OnDisplayShowInside3D();
void OnDisplayShowGrid();
void OnDisplayShowScenery();
void OnDisplayShowVertices();
void OnDisplayShowSupports();
void OnDisplayShowFreeNodes();
void OnDisplayShowTies();
void OnDisplayShowOrigin();
void OnDisplayShowFirstVertex();
void OnDisplayShowBlockBorders();
void OnDisplayShowShadows();
void OnDisplayShowTextures();
void OnDisplayShowHeartline();
void OnToggleSnap();
void OnRideOnCoaster();
// Flips the bounding-box display of every selected scene object the view shows; not undoable
// and not a change of the document.
void OnDisplayToggleBoundingBox();
