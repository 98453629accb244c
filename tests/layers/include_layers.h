#pragma once
// Reads the #include lines of the program's folders and finds those that
// point to a higher layer.
#include <string>
#include <vector>

namespace layers {

// Layers lowest first; each is a list of folders. Written as the build
// writes it: "platform gui shell common,track,race,fx,progress ui app".
std::vector<std::vector<std::string>> ParseLayers(const std::string& text);

// One message per include in a .h or .cpp file of a layer's folder (under
// root) that names a folder of a higher layer: file, line, include, layers.
std::vector<std::string> UpwardIncludes(const std::string& root, const std::vector<std::vector<std::string>>& layers);

}  // namespace layers
