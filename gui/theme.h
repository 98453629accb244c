#pragma once
// The colour scheme and the named fonts every gadget draws with.
#include <map>
#include <string>
#include <string_view>

#include "gui/colour.h"
#include "platform/font.h"

namespace gui {

struct Theme {
  Rgb panel{12, 16, 38};
  Rgb button{24, 36, 84};
  Rgb text{226, 240, 255};
  Rgb accent{0, 229, 255};
  float panelAlpha = 0.85f;
  std::map<std::string, plat::FontPtr, std::less<>> fonts;

  // The named font, else "Default", else none.
  plat::FontPtr Font(std::string_view name) const;
};

// Loads a font file for the skin: the name as given, in the skin's "Fonts"
// folder, carried as "incbin::Inc/<name>", then a system font. Logs a
// stand-in; null when nothing loads.
plat::FontPtr LoadSkinFont(std::string_view skinFolder, std::string_view file, int size);

}  // namespace gui
