#pragma once
// What the editor tells the player about a layer: its title (a text key)
// and the mouse and keys that work on it.
#include <string_view>
#include <vector>

// The text key of the layer's title ("Track Level" ... "Walls"); empty for
// a layer the editor does not have.
std::string_view EditorLayerTitleKey(int layer);
// The short hint shown at the screen's foot while editing.
const std::vector<std::string_view>& EditorHintLines(int layer);
// Everything that works on the layer, for the Help box: the hint and the
// keys every layer shares.
std::vector<std::string_view> EditorHelpLines(int layer);
