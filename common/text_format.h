#pragma once
// Texts made from numbers for the race display and the result tables.
#include <string>

// "mm:ss:mmm" (minutes at least two digits); with shortForm "ss:cc" (seconds
// and the first two millisecond digits). "--:--:--" for a time below 1.
std::string FormatRaceTime(int milliseconds, int shortForm);
// "1st", "2nd", "3rd", otherwise the number followed by "th".
std::string OrdinalText(int position);
