#pragma once

namespace woodsupports {

// Every text the plug-in shows, in UTF-8. The library links no engine, so it keeps its own
// English and German sets and picks one by the editor's locale rule.
struct PlugInTexts {
    const char* globalTab;
    const char* segmentTab;
    const char* okButton;
    const char* cancelButton;
    const char* buildModeGroup;
    const char* buildModes[4]; // Disabled, Preview (Simple), Preview (Final), Generate Final
    const char* clearPreviousStructure;
    const char* buildStyleGroup;
    const char* buildStyles[4]; // Simple, Steeple, Cathedral, Chapel
    const char* globalFlagsGroup;
    const char* localFlagsGroup;
    const char* individualSettings;
    const char* left;
    const char* right;
    const char* handrails;
    const char* catwalks;
    const char* wideSupports;
    const char* enableSupports;
    // The two pages word the German one differently.
    const char* globalCollisionDetection;
    const char* segmentCollisionDetection;
    const char* trackNotEditable;
    const char* overBudget; // Generate Final ran past the generation's time budget
};

extern const PlugInTexts kEnglishTexts;
extern const PlugInTexts kGermanTexts;

// True when the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names German.
bool isGermanUserLocale();
// The set of the user's language, looked up at each call.
const PlugInTexts& plugInTexts();

} // namespace woodsupports
