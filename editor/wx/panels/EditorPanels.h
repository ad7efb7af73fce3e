#pragma once

class wxWindow;
class VertexPanel;
class SupportTubePanel;

// The main frame's two panels: createEditorPanels makes both as hidden tool windows of the
// frame and lets a double click in the view open them (and the segment settings) through the
// workers. The port's panel operations reach them through the two getters (null before they
// are made and after the frame has destroyed them).
void createEditorPanels(wxWindow* frame);
VertexPanel* getVertexPanel();
SupportTubePanel* getSupportTubePanel();
