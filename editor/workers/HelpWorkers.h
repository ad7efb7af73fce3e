#pragma once

// The Help menu (the web site is in WebSiteWorker.h).
void OnHelpHelp();      // "index.html" of the help folder
void OnHelpShowTip();   // the tip of the day, on the show-at-start-up option
void OnHelpInfo();      // the about box with the version and the view's GL strings
