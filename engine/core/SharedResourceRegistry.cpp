/*
 * Keeps the shared resources in one map that the functions here reach through registry(). A lookup
 * hands out a new reference, while registering and unregistering leave the count alone. An entry
 * must therefore go before its object does, which the object's destructor sees to.
 */
#include "engine/core/SharedResourceRegistry.h"

#include <map>

#include "engine/core/SharedResourceObject.h"

namespace vx3d {
namespace {

std::map<std::string, SharedResourceObject*>& registry() {
    static std::map<std::string, SharedResourceObject*> entries;
    return entries;
}

} // namespace

void registerSharedResource(SharedResourceObject* object, const std::string& key) {
    if (!object) {
        return;
    }
    registry().emplace(key, object);
}

SharedResourceObject* findSharedResource(const std::string& key) {
    const auto& entries = registry();
    const auto it = entries.find(key);
    if (it == entries.end()) {
        return nullptr;
    }
    // The creator holds the first reference, so one successful lookup makes the count 2 and both
    // holders must release before the object is deleted.
    ++it->second->refCount;
    return it->second;
}

void unregisterSharedResource(const SharedResourceObject* object) {
    auto& entries = registry();
    // The map is ordered by key, not by object, so every entry is compared. erase returns the next
    // position because the erased iterator is no longer valid.
    for (auto it = entries.begin(); it != entries.end();) {
        it = it->second == object ? entries.erase(it) : std::next(it);
    }
}

int getSharedResourceCount() {
    return static_cast<int>(registry().size());
}

void forEachSharedResource(const std::function<void(const std::string& key, SharedResourceObject* object)>& visit) {
    // A copy, so that a visitor that releases an object (and so unregisters it) is safe.
    const auto entries = registry();
    for (const auto& [key, object] : entries) {
        visit(key, object);
    }
}

void clearSharedResources() {
    registry().clear();
}

} // namespace vx3d
