#pragma once
#include <string>

// Opens page of the help folder in the user's browser, at anchor when it is not empty; a
// missing page, a missing browser or a failed start is reported in an error box.
void openHelpPage(const std::string& page, const std::string& anchor);

// The help buttons of the settings dialog models, over openHelpPage and so over the port: each opens its page of the help folder in the
// user's browser.
void showTrackSegmentHelp();      // "TarvelonHelpSegmentEditing.html#track"
void showTransportSegmentHelp();  // ... "#transport"
void showLiftSegmentHelp();       // ... "#lift"
void showStationSegmentHelp();    // ... "#station"
void showBrakeSegmentHelp();      // ... "#brake"
void showTerraformingHelp();      // "TarvelonHelpTerraforming.html"
void showElementHelp();          // "TarvelonHelpAdvanced.html#element"
