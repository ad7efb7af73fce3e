#pragma once

// The menus, tool bars and panels follow the scene through the shell's full refresh of the
// command states. The scene asks for it from below the shell: a request waits for the shell's
// next idle moment; refreshUI runs the refresher the shell installs in the context with its
// state table (nothing before that).
void requestUIUpdate();
bool isUIUpdateRequested();
void clearUIUpdateRequest();

class EditorContext;
void refreshUI(EditorContext& context);
