// The track editor's help pages: plain HTML in the project's words, opened in the browser by
// Help > Help (index.html) and by the Help buttons of the dialogs at their anchors.
#include <string>

#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

namespace {

// Wraps a body fragment in a complete HTML document, with the title used twice: in the head for
// the browser's tab and as the page's h1. Both arguments go in as they are, without escaping, so a
// literal ampersand or angle bracket in them must already be written as an entity.
std::string page(const std::string& title, const std::string& body) {
    // The closing body tag follows the fragment directly, so each fragment ends with its own
    // newline to keep the tag on a separate line.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
           "</title>\n</head>\n<body>\n<h1>" + title + "</h1>\n" + body + "</body>\n</html>\n";
}

// The links are relative file names, so they work only while all pages lie in one folder and the
// names equal those given in addEditorHelpRecipes. Adjacent literals join without a separator; the
// newline inside each one also keeps the words of neighbouring lines apart.
const char* const kIndex =
    "<p>The Tarvelon Editor lays out a roller coaster as a chain of Bezier vertices. Each pair of\n"
    "neighbouring vertices makes a segment; the segments carry the section settings (station, lift,\n"
    "brake, transport), supports, scenery and the terrain finish the park.</p>\n"
    "<h2>First steps</h2>\n<ol>\n"
    "<li>File &gt; Load opens a track, for instance <code>tracks/Tarvelon Demo.vxtrack</code>.</li>\n"
    "<li>Select/Modify (M) picks vertices, handles and supports; drag them with the left button.\n"
    "Edit &gt; Undo (Ctrl+Z) takes back the last twenty edits.</li>\n"
    "<li>Add Vertex to End (V) adds segments after the last vertex; Connect (C) closes the\n"
    "circuit.</li>\n"
    "<li>Coaster &gt; Start Simulator (F5) saves the track and rides it in the simulator.</li>\n"
    "</ol>\n"
    "<h2>More</h2>\n<ul>\n"
    "<li><a href=\"TarvelonHelpSegmentEditing.html\">Segments and sections</a></li>\n"
    "<li><a href=\"TarvelonHelpAdvanced.html\">Elements, imports and plug-ins</a></li>\n"
    "<li><a href=\"TarvelonHelpTerraforming.html\">Terrain</a></li>\n"
    "</ul>\n";

// The h2 ids are the anchors a caller can jump to, as in TarvelonHelpSegmentEditing.html#brake.
// Changing an id leaves such a link opening at the top of the page instead, with no error.
const char* const kSegmentEditing =
    "<p>Select a segment and open Segment &gt; Segment Settings (G); the dialog follows the\n"
    "segment's section type.</p>\n"
    "<h2 id=\"track\">Track</h2>\n"
    "<p>A plain segment: its roll, the cross-tie spacing and whether it is drawn.</p>\n"
    "<h2 id=\"transport\">Transport</h2>\n"
    "<p>Tyres move the train at the set speed: use them in and beside the stations.</p>\n"
    "<h2 id=\"lift\">Lift</h2>\n"
    "<p>A chain or cable pulls the train up at the lift speed; the train cannot roll back.</p>\n"
    "<h2 id=\"station\">Station</h2>\n"
    "<p>Where riders board: the waiting time, the gates and the platform.</p>\n"
    "<h2 id=\"brake\">Brake</h2>\n"
    "<p>Slows the train to the brake speed; a block brake holds it until the next block is\n"
    "free.</p>\n"
    "<p>Segment Transform (X) gives the selected segments the section type chosen in the Segment\n"
    "menu; Split Up (Y) divides one segment in two.</p>\n"
    "<p><a href=\"index.html\">Back to the start page</a></p>\n";

// This page has three anchors of its own: element, import and plugins.
const char* const kAdvanced =
    "<h2 id=\"element\">Elements</h2>\n"
    "<p>An element is a saved run of segments. Select an unbroken run and choose File &gt; Save\n"
    "Element; File &gt; Insert Element (Ctrl+E) adds one at the end of an open track, mirrored or\n"
    "scaled as the dialog says.</p>\n"
    "<h2 id=\"import\">Imported designs</h2>\n"
    "<p>File &gt; Import RCT track converts a <code>.td4</code> design into a new track named\n"
    "after it. When a track of that name exists already, the first Save asks for a name.</p>\n"
    "<h2 id=\"plugins\">Plug-ins</h2>\n"
    "<p>Plug-ins in the <code>plugins</code> folder add imports, exports, tools and auto-support\n"
    "generators; choose the generator under Supports &gt; Auto Support Generator.</p>\n"
    "<p><a href=\"index.html\">Back to the start page</a></p>\n";

// Without ids, this page can only be opened at its top.
const char* const kTerraforming =
    "<p>In the 3D view choose Edit &gt; Terraform, pick a brush of 1x1, 3x3 or 5x5 cells (keys 1,\n"
    "2, 3) and drag up or down to raise or lower the ground; hold Shift to level the brush's area\n"
    "first. Scenery &gt; Terrain Settings chooses the textures, the water level and the terrain's\n"
    "size.</p>\n"
    "<p><a href=\"index.html\">Back to the start page</a></p>\n";

// The body is kept as a bare pointer until the recipe runs, so it must be non-null and outlive the
// recipe, as the string literals above do.
Recipe helpRecipe(const std::string& name, const std::string& title, const char* body) {
    Recipe recipe;
    recipe.outputs = {"help/" + name};
    // Name and title are captured as copies because the references end before make is called. The
    // key repeats the path declared in outputs: index.html gives help/index.html in both places.
    recipe.make = [name, title, body] { return AssetFiles{{"help/" + name, page(title, body)}}; };
    return recipe;
}

} // namespace

void addEditorHelpRecipes(std::vector<Recipe>& recipes) {
    // This name is also the target of the other pages' links back to the start, so a rename has to
    // reach their bodies too.
    recipes.push_back(helpRecipe("index.html", "Tarvelon Editor Help", kIndex));
    // The titles from here on differ from the link texts in kIndex; only the file names must
    // match.
    recipes.push_back(helpRecipe("TarvelonHelpSegmentEditing.html", "Segments and Sections", kSegmentEditing));
    recipes.push_back(helpRecipe("TarvelonHelpAdvanced.html", "Elements, Imports and Plug-Ins", kAdvanced));
    recipes.push_back(helpRecipe("TarvelonHelpTerraforming.html", "Terrain", kTerraforming));
}

} // namespace makeassets
