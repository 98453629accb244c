#pragma once
// Counting and cutting UTF-8 text by characters (code points), so that a cut
// never splits one. Names typed by the player are limited this way.
#include <string>
#include <string_view>

int CodePointCount(std::string_view text);
// The first `count` characters of text (all of it when shorter).
std::string FirstCodePoints(std::string_view text, int count);
