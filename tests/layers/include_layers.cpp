#include "tests/layers/include_layers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace layers {

namespace fs = std::filesystem;

namespace {

// Empty pieces are dropped, so doubled, leading or trailing separators add no empty names: "a,,b,"
// gives {"a", "b"}, and empty text gives an empty list.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// Joins the folders with commas, giving the layer back as it was written: {"common", "track"}
// gives "common,track".
std::string LayerName(const std::vector<std::string>& folders) {
  std::string name;
  for (const std::string& folder : folders) name += (name.empty() ? "" : ",") + folder;
  return name;
}

struct Include {
  std::string folder;  // before the first "/"
  std::string rest;
};

// A quoted include with a folder ("race/car.h"); none for <...> or a bare name.
std::optional<Include> ParseInclude(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return std::nullopt;
  const size_t end = line.find('"', at + 1);
  const size_t slash = line.find('/', at + 1);
  // The slash must come before the closing quote. With "car.h" there is no slash, and in "car.h"
  // // a/b the slash comes after the quote, so both give none.
  if (end == std::string::npos || slash == std::string::npos || slash > end) return std::nullopt;
  // "race/car.h" gives folder "race" and rest "car.h"; "ui/screens/menu.h" gives "ui" and
  // "screens/menu.h".
  return Include{line.substr(at + 1, slash - at - 1), line.substr(slash + 1, end - slash - 1)};
}

}  // namespace

// Spaces separate layers and commas separate the folders within one: "shell race,track ui" gives
// three layers, the second being {"race", "track"}.
std::vector<std::vector<std::string>> ParseLayers(const std::string& text) {
  std::vector<std::vector<std::string>> result;
  for (const std::string& layer : Split(text, ' ')) result.push_back(Split(layer, ','));
  return result;
}

std::vector<std::string> UpwardIncludes(const std::string& root, const std::vector<std::vector<std::string>>& layers) {
  // A folder listed twice ends up in the later, higher layer, because the map entry is
  // overwritten.
  std::map<std::string, size_t> layerOf;
  for (size_t i = 0; i < layers.size(); ++i) {
    for (const std::string& folder : layers[i]) layerOf[folder] = i;
  }
  std::vector<std::string> messages;
  // The map is walked in order of folder name, so messages come grouped by folder alphabetically,
  // not by layer.
  for (const auto& [folder, layer] : layerOf) {
    const fs::path dir = fs::path(root) / folder;
    // A listed folder that is missing on disk is skipped here without a message.
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    // Sorted because directory iteration order is unspecified; this keeps the message order stable
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(file);
      int lineNumber = 0;
      for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::optional<Include> include = ParseInclude(line);
        if (!include) continue;
        const auto target = layerOf.find(include->folder);
        // Includes of folders outside the table, such as "tests/...", pass unreported. So do
        // includes of the same or a lower layer; only a strictly higher index counts.
        if (target == layerOf.end() || target->second <= layer) continue;
        // The file is named relative to root with forward slashes, e.g. "ui/screens/menu.h:1".
        messages.push_back(fs::relative(file, root).generic_string() + ":" + std::to_string(lineNumber) +
                           " includes \"" + include->folder + "/" + include->rest + "\": layer " +
                           LayerName(layers[layer]) + " may not include layer " +
                           LayerName(layers[target->second]) + ", which lies above it");
      }
    }
  }
  return messages;
}

}  // namespace layers
