// Development aids: a contact sheet of every picture on the game's dark
// background, and a small circuit laid from rotated, tinted tiles to check
// that roads join at cell borders.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"
#include "tools/assets/pictures/track_tiles.h"

namespace pics {
namespace {

const Rgb kBackground{0.03, 0.03, 0.07};

// Returns true when any key occurs anywhere in the path. Such pictures are composited with OVER
// and the rest with ADD. For example, "Media/Tiles/Track/PatTrack_3.png" matches "/Pat", and every
// JPEG matches ".jpg".
bool DrawnWithAlpha(const std::string& path) {
  // The GUI, flags, medals and patterns are not light-blended in the game.
  for (const char* key : {"Skin/", "Nations/", "Interface/Super", "Interface/Gold", "Interface/Silver",
                          "Interface/Bronze", "Interface/PadLock", "/Pat", ".jpg"})
    if (path.find(key) != std::string::npos) return true;
  return false;
}

}  // namespace

void WriteContactSheet(const Output& out, const std::string& path) {
  // Each cell is 170 px square: a 150 px picture area, a 10 px left inset, a 4 px top inset and
  // room for the label line under the picture.
  constexpr int kCell = 170, kPic = 150, kCols = 10;
  const int count = static_cast<int>(out.Entries().size());
  // Ceiling division, so a partly filled last row still gets space: 23 entries in 10 columns give
  // 3 rows.
  const int rows = (count + kCols - 1) / kCols;
  Canvas sheet(kCols * kCell, rows * kCell);
  cairo_t* cr = sheet.cr();
  SetColour(cr, kBackground);
  cairo_paint(cr);
  // One star per 2500 px of sheet, so a 1700 x 510 sheet gets 346 stars. The fixed seed 3 makes
  // every run draw the same field.
  StarField(cr, sheet.Width(), sheet.Height(), sheet.Width() * sheet.Height() / 2500, 3);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  for (int i = 0; i < count; ++i) {
    const auto& e = out.Entries()[i];
    const double x0 = (i % kCols) * kCell + 10, y0 = (i / kCols) * kCell + 4;
    const double w = e.picture->Width(), h = e.picture->Height();
    // Fits the longer side into 150 px but never magnifies more than 4x. A 32 x 32 medal gets
    // min(4.6875, 4.6875, 4) = 4, is drawn at 128 px and is centred by (150 - 128) / 2 = 11 px on
    // each side.
    const double s = std::min({kPic / w, kPic / h, 4.0});
    {
      // The block scope ends the translate, scale, source and operator before the label, so the
      // text is drawn unscaled with the default operator.
      SavedState keep(cr);
      cairo_translate(cr, x0 + (kPic - w * s) / 2, y0 + (kPic - h * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, e.picture->surface(), 0, 0);
      // Pictures blown up by more than 1.5x are sampled nearest-neighbour, so their pixels stay
      // sharp instead of smearing.
      if (s > 1.5) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      // With ADD, black parts of a picture leave the star field untouched and bright glow lightens
      // it.
      cairo_set_operator(cr, DrawnWithAlpha(e.path) ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_ADD);
      cairo_paint(cr);
    }
    // The label is the file name after the last slash plus the size, for example "Gold.png 32x32".
    // With no slash, rfind gives npos, npos + 1 wraps to 0, and the whole path is kept.
    const std::string label = e.path.substr(e.path.rfind('/') + 1) + " " + std::to_string(static_cast<int>(w)) + "x" +
                              std::to_string(static_cast<int>(h));
    SetColour(cr, Rgb{0.8, 0.8, 0.8});
    cairo_move_to(cr, x0, y0 + kPic + 12);
    cairo_show_text(cr, label.c_str());
  }
  WritePng(sheet, path, PngKind::Rgb);
}

// Tiles are picked by catalogue number, placed on a 6 x 10 grid of cells, and the whole drawing is
// shrunk to 0.4. Each tile is rotated about its own centre by a multiple of 90 degrees.
void WriteTrackPreview(const tilecat::Catalogue& catalogue, const std::string& path) {
  struct Placed {
    int col, row, number, rotation;
  };
  // A clockwise loop through the grid tiles, plus a pit lane strip below.
  const Placed layout[] = {
      {0, 0, 2, 270}, {1, 0, 12, 0}, {2, 0, 11, 0}, {3, 0, 10, 0}, {4, 0, 9, 0}, {5, 0, 2, 0},
      {5, 1, 1, 90},  {4, 2, 3, 90}, {3, 3, 7, 0},  {1, 2, 5, 0},  {0, 2, 2, 180}, {0, 1, 13, 270},
      {0, 5, 15, 0},  {2, 6, 18, 0}, {3, 5, 16, 0}, {5, 5, 20, 0}, {5, 6, 14, 90},
      {0, 8, 21, 0},  {2, 8, 18, 0}, {3, 8, 22, 0},
  };
  const int cell = catalogue.cell;
  const double scale = 0.4;
  // The canvas covers 6 columns and 10 rows of cells at the reduced scale. The layout uses columns
  // 0..5 and rows 0..8.
  Canvas pic(static_cast<int>(6 * cell * scale), static_cast<int>(10 * cell * scale));
  cairo_t* cr = pic.cr();
  SetColour(cr, kBackground);
  cairo_paint(cr);
  StarField(cr, pic.Width(), pic.Height(), 600, 5);
  cairo_scale(cr, scale, scale);
  const Rgb red{1, 0.1, 0.1};
  for (const Placed& p : layout) {
    const tilecat::Tile* tile = catalogue.FindByNumber(p.number);
    // Numbers missing from the catalogue are skipped, so the preview is still written.
    if (!tile) continue;
    const auto img = DrawTile(*tile, cell);
    // The width alone is used for both centre offsets, so the rotation turns the tile about the
    // middle of its cell only when the tile is square.
    const double size = img->Width();
    // Tinted like the game: the pit lane green, everything else red.
    Canvas tinted(img->Width(), img->Height());
    SetColour(tinted.cr(), tile->Index() == 17 ? Rgb{0, 1, 0} : red);
    // The tile's alpha acts as the mask, giving a one-colour copy of its shape.
    cairo_mask_surface(tinted.cr(), img->surface(), 0, 0);
    // Saved per tile, so each translate and rotate starts again from the shared 0.4 scale.
    SavedState keep(cr);
    cairo_translate(cr, p.col * cell + size / 2, p.row * cell + size / 2);
    // Degrees to radians: 90 becomes pi/2, a clockwise quarter turn because y points down.
    cairo_rotate(cr, p.rotation * std::numbers::pi / 180.0);
    cairo_set_source_surface(cr, tinted.surface(), -size / 2, -size / 2);
    // Additive, so glows that overlap at cell borders brighten instead of hiding each other.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_paint(cr);
  }
  WritePng(pic, path, PngKind::Rgb);
}

}  // namespace pics
