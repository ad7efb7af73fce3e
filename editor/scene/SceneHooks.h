#pragma once

// What a double click on a selected object opens: workers of the shell that the scene cannot
// name itself. The window layer installs them; until then the panels open through the
// user-interface port and the segment settings do nothing.
enum class SceneHook { kSegmentSettings = 0, kVertexPanel, kSupportTubePanel, kCount };

using SceneHookFunction = void (*)();
// Null brings the default back.
void setSceneHook(SceneHook hook, SceneHookFunction function);
void runSceneHook(SceneHook hook);
