#pragma once

// The help buttons of the settings dialogs: each opens its page of the help folder in the
// user's browser.
void showTrackSegmentHelp();      // "TarvelonHelpSegmentEditing.html#track"
void showTransportSegmentHelp();  // ... "#transport"
void showLiftSegmentHelp();       // ... "#lift"
void showStationSegmentHelp();    // ... "#station"
void showBrakeSegmentHelp();      // ... "#brake"
void showTerraformingHelp();      // "TarvelonHelpTerraforming.html"
void showElementHelp();          // "TarvelonHelpAdvanced.html#element"
