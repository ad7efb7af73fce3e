#pragma once
#include <wx/toplevel.h>

#include <vector>

// Where the toolkit has laid out some children of a top-level window when it draws the mapped
// window for the first time (its first picture on the screen), to compare with their places
// later.
class FirstMapLayout {
public:
    struct Place {
        bool shown = false;  // mapped, with a height
        int top = -1;        // pixels below the window's top edge
        int height = 0;
    };

    // Watches from now on: made before the window's first map.
    FirstMapLayout(wxTopLevelWindow& window, std::vector<wxWindow*> children);
    ~FirstMapLayout();
    FirstMapLayout(const FirstMapLayout&) = delete;
    FirstMapLayout& operator=(const FirstMapLayout&) = delete;

    bool mapped() const { return !atTheMap.empty(); }
    // The places at the first map (empty before it) and now.
    const std::vector<Place>& atFirstMap() const { return atTheMap; }
    std::vector<Place> now() const;

private:
    static int onMap(void* widget, void* event, void* self);

    wxTopLevelWindow& window;
    std::vector<wxWindow*> children;
    std::vector<Place> atTheMap;
    unsigned long handler = 0;
};
