// The terrain editor's own files: its tool bar strip, window icon, About picture and help page.
#include <algorithm>
#include <cmath>

#include "tools/makeassets/ProceduralNoise.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TerraformerToolbar.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

constexpr Colour kSkyTop{0.25f, 0.45f, 0.85f, 1.0f};
constexpr Colour kSkyLow{0.75f, 0.85f, 0.98f, 1.0f};
constexpr Colour kLand{0.25f, 0.55f, 0.2f, 1.0f};
constexpr Colour kLandHigh{0.55f, 0.5f, 0.4f, 1.0f};
constexpr Colour kSea{0.15f, 0.4f, 0.8f, 1.0f};
constexpr Colour kTrack{0.85f, 0.1f, 0.1f, 1.0f};

// Rolling land under a sky with water in the valleys and a red coaster track along the
// hills: the terrain editor's picture, for the icon and the About box.
void paintLandscape(ImageCanvas& canvas) {
    // Only a single line through the noise, at a fixed second coordinate of 0.3, is sampled below,
    // which turns the two-dimensional noise into a skyline.
    const FractalNoise hills(3, 3);
    const int w = canvas.width(), h = canvas.height();
    // Every measure in this picture is a fraction of the canvas height, so the same painter serves
    // the 32 x 32 icon and the 256 x 128 About picture.
    const float waterLine = 0.3f * float(h);
    for (int x = 0; x < w; ++x) {
        const float u = float(x) / float(w);
        // For noise samples between 0 and 1 the ridge lies between 0.25 and 0.70 of the height.
        // Water therefore shows only where the sample is below about 0.11, since 0.25 + 0.45 *
        // 0.11 just reaches the water line at 0.3. With a sample of 0.5 and h = 128 the ridge is
        // at 60.8 and the track at 60.8 + 10.24, rounded to 71.
        const float ridge = (0.25f + 0.45f * hills.sample(u, 0.3f)) * float(h);
        // The track rides a little above the ridge, never below the water.
        const int track = static_cast<int>(std::lround(std::max(ridge, waterLine) + 0.08f * float(h)));
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 makes the top row reach exactly 1, the full kSkyTop; the canvas
            // must be more than one pixel high.
            const float v = float(y) / float(h - 1);
            Colour c = mix(kSkyLow, kSkyTop, v);
            // The sky is the default and the later tests replace it. Land is tested before water,
            // so the sea fills only the space between a low ridge and the water line.
            if (float(y) <= ridge) {
                // The divisor is the greatest height the ridge reaches for samples up to 1, so
                // only the tallest peaks get the full kLandHigh shade. The shade depends on the
                // pixel's own height and not on its depth below the ridge.
                c = mix(kLand, kLandHigh, std::clamp(float(y) / (0.7f * float(h)), 0.0f, 1.0f));
            } else if (float(y) <= waterLine) {
                c = kSea;
            }
            // Tested last so that the track covers land, sea and sky alike. Multiplying instead of
            // dividing keeps the test exact in integers and lets the thickness grow with the
            // picture: at h = 32 the distance may be at most 1, giving 3 rows, and at h = 128 at
            // most 5, giving 11 rows.
            if (std::abs(y - track) * 24 < h) {
                c = kTrack;
            }
            canvas.at(x, y) = c;
        }
    }
}

// Anchors of the page's sections that the Help menu's web items open, since the project has
// no web site: "terraformer-updates", "tarvelon-updates", "website", "coaster-website".
const char* const kHelpPage = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Tarvelon Terraformer - Help</title>
</head>
<body>
<h1>Tarvelon Terraformer</h1>
<p>The terrain editor shapes the ground, water and textures around a coaster track. It opens a
track file (".vxtrack"), lets you edit the terrain stored in it and saves it back; every other part
of the track stays as it was.</p>
<ul>
<li><a href="#starting">Starting</a></li>
<li><a href="#mouse">Mouse and keys</a></li>
<li><a href="#menus">Menus and tool bar</a></li>
<li><a href="#dialogs">Dialogs</a></li>
<li><a href="#terraformer-updates">Terraformer updates</a></li>
<li><a href="#tarvelon-updates">Tarvelon updates</a></li>
<li><a href="#website">Tarvelon web site</a></li>
<li><a href="#coaster-website">Tarvelon Coaster web site</a></li>
</ul>

<h2 id="starting">Starting</h2>
<p>Start "TarvelonTerraformer" from the program folder, or give it a track file to open:
<code>TarvelonTerraformer "tracks/Tarvelon Demo.vxtrack"</code>. Open a track with File &gt; Open Track...;
when asked "Load terrain from track?" answer Yes to edit the track's own terrain. Save Track writes
the terrain into the track; Ride In Sim saves and starts the simulator on the track.</p>

<h2 id="mouse">Mouse and keys</h2>
<ul>
<li>Left button: mark grid points with the marker brush; drag from a marked point, or hold Delete,
to unmark.</li>
<li>Shift and drag up or down: raise or lower the marked points; Control instead of Shift moves
them more finely, Shift and Control together most finely.</li>
<li>Mouse wheel: raise or lower the marked points; Shift and Control change the step.</li>
<li>Right button: switch between editing mode and camera mode, where the mouse turns the view.</li>
<li>W, A, S, D: move the camera. Space: clear all markers.</li>
</ul>

<h2 id="menus">Menus and tool bar</h2>
<p>The tool bar holds, from the left: New, Open, Save, Undo, Auto Smooth, the marker sizes 1 to 5,
Smooth, Erode, Flatten, Mark Area, Walkway, Waterway, Apply Filter, Convert Primary Markers,
Clear All Markers and Ride In Sim. The tools work on the marked area; Undo takes back the last
change.</p>

<h2 id="dialogs">Dialogs</h2>
<ul>
<li>Terrain &gt; Settings...: ground, detail and water textures (from the "teratextures" folder),
their repeats, the water's reflection and waves, land and water presets, and Terrain Detail for the
number of grid points.</li>
<li>Apply Filter...: a 3 x 3 filter over the heights, with presets.</li>
<li>Adjust Height...: raise, lower or set heights by a typed amount.</li>
<li>Generator... and Create Texture...: a new random terrain and a texture painted from its
heights.</li>
</ul>

<h2 id="terraformer-updates">Terraformer updates</h2>
<p>The terrain editor is part of the Tarvelon Coasters suite: build the suite from its sources to
get the newest version. This help page comes with each build.</p>

<h2 id="tarvelon-updates">Tarvelon updates</h2>
<p>Tarvelon Coasters is built from its sources together with all its data; a new build brings the
editor, the simulator and the terrain editor up to date at once.</p>

<h2 id="website">Tarvelon web site</h2>
<p>Tarvelon Coasters has no web site. Its documentation is the README and the help pages in the
program folder's "help" folder.</p>

<h2 id="coaster-website">Tarvelon Coaster web site</h2>
<p>Coasters are made with the track editor and ridden in the simulator; the sample tracks are in the
program folder's "tracks" folder.</p>
</body>
</html>
)";

} // namespace

void addTerraformerRecipes(std::vector<Recipe>& recipes) {
    // The width comes from the same constants the painter places its pictures by, 20 * 16 = 320
    // pixels, so the canvas always holds the whole strip.
    recipes.push_back(imageRecipe("data/terraformer/toolbar.bmp", kToolbarImageCount * kToolbarImageSide,
                                  kToolbarImageSide, false, paintTerraformerToolbar));
    recipes.push_back(imageRecipe("data/terraformer/icon.png", 32, 32, false, paintLandscape));
    recipes.push_back(imageRecipe("data/terraformer/about.png", 256, 128, false, paintLandscape));
    // The page is text, so its recipe is filled in by hand instead of through imageRecipe.
    Recipe help;
    // The path here and the one in the returned AssetFiles must stay the same, as the first
    // announces the file that the second delivers.
    help.outputs = {"help/terraformer/index.htm"};
    // Needs no capture: kHelpPage points at a string literal, which lives as long as the program.
    help.make = [] { return AssetFiles{{"help/terraformer/index.htm", kHelpPage}}; };
    recipes.push_back(help);
}

} // namespace makeassets
