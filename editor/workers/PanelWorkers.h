#pragma once

// Show Vertex-Panel and Show Support-Tube-Panel: mouse-look is left first, then the panel is
// shown and brought to the front.
void OnViewShowVertexPanel();
void OnViewShowSupportTubePanel();

// Lets a double click in the view open the segment settings and the panels through these
// workers.
void installWorkerSceneHooks();
