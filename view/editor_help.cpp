/*
 * Supplies the editor's help text for each layer: a title key, the short mouse hints, and a full
 * help list built from those hints plus lines for the layer and lines common to every layer.
 * Layers 2 to 7 index fixed tables by layer minus 2. Any other layer gets an empty title and no
 * hints, though EditorHelpLines still appends the common lines.
 */
#include "view/editor_help.h"

#include <array>

namespace {

// Only four layer numbers are named; layers 4 and 6 lie in the range as well and pick the
// CheckPoints and Pit Lane entries.
enum Layer { kTrackLayer = 2, kObjectLayer = 3, kRacingLayer = 5, kWallLayer = 7 };

}  // namespace

std::string_view EditorLayerTitleKey(int layer) {
  static constexpr std::array<std::string_view, 6> titles = {"Track Level", "Objects",  "CheckPoints",
                                                             "Racing Line", "Pit Lane", "Walls"};
  // Layer minus 2 indexes the table; for example, layer 5 gives index 3, "Racing Line".
  return layer >= kTrackLayer && layer <= kWallLayer ? titles[static_cast<size_t>(layer - kTrackLayer)]
                                                     : std::string_view();
}

// The player reads these while the mouse is busy on the track; they are
// the editor's own shorthand and stay in English.
const std::vector<std::string_view>& EditorHintLines(int layer) {
  // Indexed by layer minus 2, in the same order as the titles; the table is built once, on first
  // use.
  static const std::array<std::vector<std::string_view>, 6> lines = {{
      {"Left Button:Place Tile", "Right Button: Rotate Tile Right", "Ctrl + Left Button: Delete tile"},
      {"Left Button:Place Tile", "Right Button: Rotate Tile Right", "Shift + Right Button: Rotate Left",
       "Ctrl + Left Button: Delete tile"},
      {"Left Button: Place check point", "Right Button: Remove check point", "Ctrl + Left Button: Adjust check point"},
      {"Left Button: Place way-point", "Right Button: Remove way-point", "Ctrl + Left Button: Adjust way-point",
       "Keys 1 - 9: Change racing line"},
      {"Left Button: Place way-point", "Right Button: Remove way-point", "Ctrl + Left Button: Adjust way-point"},
      {"Left Button: Place wall point", "Right Button: Remove wall point", "Ctrl + Left Button: Adjust wall point",
       "Shift + Left Button: Start new wall"},
  }};
  // Returned by reference, so layers out of range need an empty vector that outlives the call.
  static const std::vector<std::string_view> none;
  return layer >= kTrackLayer && layer <= kWallLayer ? lines[static_cast<size_t>(layer - kTrackLayer)] : none;
}

std::vector<std::string_view> EditorHelpLines(int layer) {
  // A copy, so the lines added below never reach the shared hint table.
  std::vector<std::string_view> help = EditorHintLines(layer);
  // The palette line applies only to layers 2 and 3, the tile-placing ones.
  if (layer == kTrackLayer || layer == kObjectLayer) {
    help.push_back("Palette (right edge): Left Button chooses, Right Button or its top turns the page");
  }
  if (layer == kObjectLayer) {
    help.push_back("Shift + Left Button: Place beneath the others");
    help.push_back("Ctrl + Delete: Remove all pads");
  } else if (layer == kRacingLayer) {
    help.push_back("Key 0: Racing line 0; Delete: Empty the racing line");
  } else if (layer > kObjectLayer) {
    help.push_back("Delete: Remove them all");
  }
  // These three lines end every list, whatever the layer; for example, layer 0 gets only these.
  help.push_back("Cursor keys: Scroll the track");
  help.push_back("Ctrl + Z / Ctrl + Y: Undo / Redo");
  help.push_back("Escape: Options");
  return help;
}
