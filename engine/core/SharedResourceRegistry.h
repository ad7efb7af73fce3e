#pragma once
#include <functional>
#include <string>

namespace vx3d {

class SharedResourceObject;

// The process-wide map from a creation key to a shared resource, ordered by byte-wise key
// comparison. Keys read ">>" + result type + ">" + creating function + "(" + arguments, e.g.
// ">>vx3d::Texture*>vx3d::Texture(data\\sky.tga". The registry holds no reference: it never
// raises, releases or deletes. Several keys may name one object; one key names at most one.
// Main thread only.

// Inserts (key, object) unless the key is present: the first registration wins.
void registerSharedResource(SharedResourceObject* object, const std::string& key);

// The object under key with its count raised by one (the caller owns that reference), or null.
SharedResourceObject* findSharedResource(const std::string& key);

// Removes every entry that names the object.
void unregisterSharedResource(const SharedResourceObject* object);

// For engine shut-down: the number of entries, a visit of every entry in key order, and
// emptying the map without releasing anything.
int getSharedResourceCount();
void forEachSharedResource(const std::function<void(const std::string& key, SharedResourceObject* object)>& visit);
void clearSharedResources();

} // namespace vx3d
