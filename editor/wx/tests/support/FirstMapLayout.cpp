#include "editor/wx/tests/support/FirstMapLayout.h"

#include <gtk/gtk.h>

FirstMapLayout::FirstMapLayout(wxTopLevelWindow& window, std::vector<wxWindow*> children)
    : window(window), children(std::move(children)) {
    // The first draw of the mapped window paints its first picture, after the layout of the
    // frame clock's cycle (the map notice itself may come before the children have theirs).
    handler = g_signal_connect(window.GetHandle(), "draw", G_CALLBACK(onMap), this);
}

FirstMapLayout::~FirstMapLayout() {
    if (handler != 0) {
        g_signal_handler_disconnect(window.GetHandle(), handler);
    }
}

std::vector<FirstMapLayout::Place> FirstMapLayout::now() const {
    std::vector<Place> places;
    GtkWidget* top = window.GetHandle();
    for (wxWindow* child : children) {
        Place place;
        GtkWidget* widget = child->GetHandle();
        place.height = gtk_widget_get_allocated_height(widget);
        place.shown = gtk_widget_get_mapped(widget) && place.height > 1;
        int x = 0;
        if (!gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &place.top)) {
            place.top = -1;
        }
        places.push_back(place);
    }
    return places;
}

int FirstMapLayout::onMap(void*, void*, void* self) {
    auto* layout = static_cast<FirstMapLayout*>(self);
    if (!layout->mapped() && gtk_widget_get_mapped(static_cast<GtkWidget*>(layout->window.GetHandle()))) {
        layout->atTheMap = layout->now();
    }
    return FALSE;
}
