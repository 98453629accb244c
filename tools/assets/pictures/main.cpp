// Draws every picture of the game.
// Usage: quorbit_pictures <tiles.txt> <datadir> [contact-sheet.png]
#include <cstdio>
#include <exception>
#include <string>

#include "tools/assets/pictures/pictures.h"

// Exit status is 2 for wrong arguments, 1 for a catalogue or drawing failure, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <tiles.txt> <datadir> [contact-sheet.png]\n", argv[0]);
    return 2;
  }
  std::string error;
  const auto catalogue = tilecat::LoadCatalogue(argv[1], &error);
  if (!catalogue) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  try {
    pics::Output out(argv[2]);
    // All groups share one Output, and the order of these calls is the order of the contact sheet.
    pics::MakeTrackTiles(out, *catalogue);
    pics::MakeObjectTiles(out);
    pics::MakeShips(out);
    pics::MakeWeapons(out);
    pics::MakeInterface(out);
    pics::MakeCarried(out);
    pics::MakeSkin(out);
    std::printf("%zu pictures written below %s\n", out.Entries().size(), argv[2]);
    if (argc == 4) {
      const std::string sheet = argv[3];
      pics::WriteContactSheet(out, sheet);
      const auto dot = sheet.rfind('.');
      // "_track" is inserted before the last dot, so "sheet.png" becomes "sheet_track.png". With
      // no dot it is appended at the end.
      pics::WriteTrackPreview(*catalogue, sheet.substr(0, dot) + "_track" + sheet.substr(dot == std::string::npos ? sheet.size() : dot));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
