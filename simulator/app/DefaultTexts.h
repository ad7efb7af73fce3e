#pragma once

// Writes the English default of every text the simulator shows (227 keys, the credit lines
// included) and its default settings into the global property store. Called once at start-up,
// before the configuration and language files are read into the same store, so that their
// values replace the defaults. Logs a warning when there is no store.
void registerDefaultTexts();
