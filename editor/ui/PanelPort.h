#pragma once
#include <string>

#include "editor/ui/PanelRecords.h"

// The user-interface port's frame around the editing view: the caption, the menus and the
// view's context menu, the vertex and support-tube panels, and the position bar. Each default
// does nothing and answers false, as before the frame exists.
class PanelPort {
public:
    virtual ~PanelPort() = default;

    // The document's title ("newtrack" or the file name) for the main window's caption.
    virtual void setDocumentTitle(const std::string& title);

    virtual void setMenuItemState(int commandId, bool enabled, bool checked);
    virtual void setMenuItemText(int commandId, const std::string& text);
    virtual bool showContextMenu(int viewX, int viewY);

    virtual void showVertexPanel();
    virtual void showSupportTubePanel();
    virtual bool isSupportTubePanelVisible();
    // The single selected vertex's values, or null when none is.
    virtual void updateVertexPanel(const VertexPanelRecord* record);
    // The selected supports' values, or null; sent only while the panel is visible.
    virtual void updateSupportTubePanel(const BeamSelectionInfo* info);

    // The position bar.
    virtual void showCursorPosition(float x, float y, float z);  // metres
    virtual void setSupportInfoText(const std::string& text, bool singleObject);
    virtual void setSegmentInfoText(const std::string& text, bool singleObject);
    virtual void setVertexInfoText(const std::string& text, bool singleObject);
};
