#pragma once

class EditorContext;

// The Help menu (the web site is in WebSiteWorker.h).
void OnHelpHelp(EditorContext& context);      // "index.html" of the help folder
void OnHelpShowTip(EditorContext& context);   // the tip of the day, on the show-at-start-up option
void OnHelpInfo(EditorContext& context);      // the about box with the version and the view's GL strings
