/*
 * Turns race times and finishing places into text.
 */
#include "common/text_format.h"

#include <cstdio>

std::string FormatRaceTime(int milliseconds, int shortForm) {
  if (milliseconds < 1) return "--:--:--";
  const int minutes = milliseconds / 60000;
  // Example: 83456 ms gives minutes 1, seconds 23 and millis 456, so "01:23:456", or "23:45" in
  // the short form, which drops the minutes.
  const int seconds = milliseconds / 1000 % 60;
  const int millis = milliseconds % 1000;
  char text[32];
  if (shortForm != 0) {
    std::snprintf(text, sizeof text, "%02d:%02d", seconds, millis / 10);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d:%03d", minutes, seconds, millis);
  }
  return text;
}

std::string OrdinalText(int position) {
  switch (position) {
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return std::to_string(position) + "th";
  }
}
