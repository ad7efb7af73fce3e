#pragma once
#include <wx/object.h>

#include <memory>

namespace woodsupports {

// A sheet page's entry in wx's table of run-time classes, under which wx creates the page by
// name. wx's own macros register the name whenever a library holding the class is loaded, and
// assert when it is there already, as it is when the editor loads a second copy of the
// plug-in: this entry registers the name only when no copy did so before, and otherwise
// answers the entry that is there.
class RunTimeClass {
public:
    RunTimeClass(const wxChar* name, const wxClassInfo* base, int size, wxObjectConstructorFn create);
    RunTimeClass(const RunTimeClass&) = delete;
    RunTimeClass& operator=(const RunTimeClass&) = delete;
    ~RunTimeClass();

    // This library's entry, or the one registered before it; should that copy be gone, this
    // library registers its own then.
    wxClassInfo* info() const;

private:
    void registerWhenFree() const;

    const wxChar* name;
    const wxClassInfo* base;
    int size;
    wxObjectConstructorFn create;
    mutable std::unique_ptr<wxClassInfo> own; // null while another copy's entry stands
};

// The constructor wx calls to make a class by its name.
template <class Object>
wxObject* makeByName() {
    return new Object;
}

} // namespace woodsupports
