#pragma once
// Gadget texts are text keys; the GUI turns them into what the player reads
// through this hook, which the shell points at the language store.
#include <functional>
#include <string>

namespace gui {

using TextLookup = std::function<std::string(const std::string& key)>;

// An empty function makes keys show as written.
void SetTextLookup(TextLookup lookup);
std::string LookupText(const std::string& key);

}  // namespace gui
