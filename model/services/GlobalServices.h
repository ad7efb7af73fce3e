#pragma once

class Properties;
class RCSoundLayer;
class SceneObjectLibrary;

// The process-wide services of the track model, shared by the simulator and the editor: the
// ride sound layer, the global property store (settings and language texts) and the scene
// object library. A program's start-up calls createGlobalServices, then
// loadDefaultProperties; shut-down calls destroyGlobalServices. Main thread only.
//
// createGlobalServices installs the objects into catalogueServices(), through which the
// catalogue and the track model reach them; destroyGlobalServices clears those pointers again.
// Creating twice replaces nothing: the services that exist stay. Destroying deletes the
// library with any scene objects still in it (programs call disposeAll before).
void createGlobalServices();
void destroyGlobalServices();

// The global objects, null outside createGlobalServices .. destroyGlobalServices.
Properties* getGlobalProperties();
RCSoundLayer* getRideSoundLayer();
SceneObjectLibrary* getSceneObjectLibrary();

// Stores the built-in defaults (chain loop sound, ground, three tree kinds) in the global
// property store, then merges "update15/trees/trees.env" from the data files, whose keys
// override the defaults. Without the file the defaults stay. Nothing happens without a store.
void loadDefaultProperties();

// The text the global property store holds under key, or key itself when there is none (or
// no store). The text stays valid while the store's value for key is unchanged; a returned key
// lives as long as the caller's. Captions and messages of both programs go through it.
const char* getLocalizedText(const char* key);
