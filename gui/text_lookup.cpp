/*
 * Keeps one process-wide lookup function; LookupText returns the key unchanged while that function
 * is empty.
 */
#include "gui/text_lookup.h"

namespace gui {
namespace {
TextLookup& Lookup() {
  static TextLookup lookup;
  return lookup;
}
}  // namespace

void SetTextLookup(TextLookup lookup) { Lookup() = std::move(lookup); }

std::string LookupText(const std::string& key) { return Lookup() ? Lookup()(key) : key; }

}  // namespace gui
