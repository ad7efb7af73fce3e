#include "plugins/woodsupports/wx/RunTimeClass.h"

namespace woodsupports {

RunTimeClass::RunTimeClass(const wxChar* name, const wxClassInfo* base, int size, wxObjectConstructorFn create)
    : name(name), base(base), size(size), create(create) {
    registerWhenFree();
}

void RunTimeClass::registerWhenFree() const {
    if (!own && wxClassInfo::FindClass(name) == nullptr) {
        own = std::make_unique<wxClassInfo>(name, base, nullptr, size, create); // registers itself
    }
}

// Unloading this copy takes its entry out of the table (wxClassInfo's destructor does).
RunTimeClass::~RunTimeClass() = default;

wxClassInfo* RunTimeClass::info() const {
    registerWhenFree();
    return own ? own.get() : wxClassInfo::FindClass(name);
}

} // namespace woodsupports
