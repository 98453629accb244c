#pragma once
// Reads the skin's XML files into panels and screens. The vocabulary is
// described in data/Skin/README.md. Anything unknown or malformed is logged
// and skipped; what could be read is kept.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gadget.h"

namespace gui {

struct FontEntry {
  std::string name;
  std::string file;
  int size = 14;
};

struct SkinFiles {
  std::vector<FontEntry> fonts;
  std::vector<std::unique_ptr<Gadget>> panels;
  std::map<std::string, std::vector<std::string>, std::less<>> screens;
};

// Each reader takes one file's text; source names the file in log lines.
// False when the text is not well-formed XML of the expected root element.
bool ReadFontsXml(std::string_view xml, std::string_view source, SkinFiles& out);
bool ReadPanelsXml(std::string_view xml, std::string_view source, std::string_view skinFolder, SkinFiles& out);
bool ReadScreensXml(std::string_view xml, std::string_view source, SkinFiles& out);

}  // namespace gui
