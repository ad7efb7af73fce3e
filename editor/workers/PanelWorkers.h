#pragma once

class EditorContext;

// Show Vertex-Panel and Show Support-Tube-Panel: mouse-look is left first, then the panel is
// shown and brought to the front.
void OnViewShowVertexPanel(EditorContext& context);
void OnViewShowSupportTubePanel(EditorContext& context);

// Lets a double click in the view open the segment settings and the panels through these
// workers, in the context.
void installWorkerSceneHooks(EditorContext& context);
