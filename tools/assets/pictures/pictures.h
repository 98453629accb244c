#pragma once
// The picture groups of the game; each writes its files through Output.
#include "tools/assets/pictures/output.h"
#include "trackbuild/tile_catalogue.h"

namespace pics {

// Media/Tiles/Track: Track_<n>.png with PatTrack_<n>.png and MiniTrack_<n>.png.
void MakeTrackTiles(Output& out, const tilecat::Catalogue& catalogue);
// Media/Tiles/Objects: boost pad, weapon pad, scenery.
void MakeObjectTiles(Output& out);
// Media/Cars/Car_1.png .. Car_12.png.
void MakeShips(Output& out);
// Media/Weapons: projectiles, weapon icons, HUD frames and particles.
void MakeWeapons(Output& out);
// Media/Interface: medals, padlock and the star of the star field.
void MakeInterface(Output& out);
// Inc: splash picture, loading bar and the glow used for wide lines.
void MakeCarried(Output& out);
// Skin pictures (logo, exit button, pointers) and the language flags.
void MakeSkin(Output& out);

// Development aids, not part of the data folder.
void WriteContactSheet(const Output& out, const std::string& path);
void WriteTrackPreview(const tilecat::Catalogue& catalogue, const std::string& path);

}  // namespace pics
