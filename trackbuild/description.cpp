/*
 * Reads the line-based circuit text into a Description. Each line is split into words after
 * dropping anything from '#', and its first word chooses what the line sets. Numbers must be whole
 * decimal integers. The header must be the first non-blank line. Route and pit words become tile
 * items with an optional turn letter, and pad lines become rows. A missing header, start or route
 * fails once all lines are read.
 */
#include "trackbuild/description.h"

#include <charconv>
#include <sstream>

namespace trackbuild {
namespace {

std::vector<std::string> Words(std::string_view line) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole word must be a decimal int: "12x", "" and "+3" fail, "-5" passes, and a value too
// large for int fails as well.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<RouteItem> Item(std::string_view word, int line) {
  RouteItem item;
  item.line = line;
  // A trailing L or R is the turn letter, so "12L" gives tile 12 turning 'L'; "L" alone leaves
  // nothing to number and fails.
  if (!word.empty() && (word.back() == 'L' || word.back() == 'R')) {
    item.turn = word.back();
    word.remove_suffix(1);
  }
  const auto n = Number(word);
  if (!n || *n < 1) return std::nullopt;
  item.tile = *n;
  return item;
}

std::optional<int> Heading(std::string_view word) {
  if (word == "E") return 0;
  if (word == "S") return 90;
  if (word == "W") return 180;
  if (word == "N") return 270;
  return std::nullopt;
}

}  // namespace

std::optional<Description> ParseDescription(std::string_view text, std::string* error) {
  Description d;
  int lineno = 0;
  bool haveStart = false;
  auto fail = [&](const std::string& why) -> std::optional<Description> {
    if (error) *error = "line " + std::to_string(lineno) + ": " + why;
    return std::nullopt;
  };
  std::istringstream in{std::string(text)};
  for (std::string raw; std::getline(in, raw);) {
    ++lineno;
    const auto w = Words(raw);
    if (w.empty()) continue;
    const std::string& key = w[0];
    // version stays 0 until the header is read, which makes the first non-blank line the header; a
    // second header later falls to the unknown-line branch.
    if (d.version == 0) {
      if (key != "quorbit-track" || w.size() != 2) return fail("expected \"quorbit-track <version>\" first");
      const auto v = Number(w[1]);
      if (!v || *v != kDescriptionVersion) return fail("unsupported version " + w[1]);
      d.version = *v;
    } else if (key == "name" && w.size() == 2) {
      d.name = w[1];
    } else if (key == "colour" && w.size() == 2) {
      const auto c = Number(w[1]);
      if (!c || *c < 1 || *c > 8) return fail("colour must be 1..8");
      d.colour = *c;
    } else if (key == "start" && w.size() == 4) {
      const auto x = Number(w[1]);
      const auto y = Number(w[2]);
      const auto h = Heading(w[3]);
      // The start cell must lie in the 30 by 24 grid: columns 0..29, rows 0..23.
      if (!x || !y || !h || *x < 0 || *x >= 30 || *y < 0 || *y >= 24) return fail("start <column> <row> <E|S|W|N>");
      d.startx = *x;
      d.starty = *y;
      d.heading = *h;
      haveStart = true;
    } else if ((key == "route" || key == "pit") && w.size() >= 2) {
      // Several route or pit lines append in order, so a long route may span lines.
      for (size_t i = 1; i < w.size(); ++i) {
        const auto item = Item(w[i], lineno);
        if (!item) return fail("not a tile: " + w[i]);
        (key == "route" ? d.route : d.pit).push_back(*item);
      }
    } else if (key == "pad" && w.size() >= 4) {
      PadRow row;
      row.line = lineno;
      if (w[1] == "boost") {
        row.kind = PadKind::Boost;
      } else if (w[1] == "weapon") {
        row.kind = PadKind::Weapon;
      } else {
        return fail("pad kind must be boost or weapon");
      }
      const auto item = Number(w[2]);
      if (!item || *item < 1) return fail("pad needs a route position from 1");
      row.item = *item;
      // The size check above guarantees at least one offset.
      for (size_t i = 3; i < w.size(); ++i) {
        const auto off = Number(w[i]);
        if (!off) return fail("not an offset: " + w[i]);
        row.offsets.push_back(*off);
      }
      d.pads.push_back(row);
    } else {
      return fail("unknown or malformed line: " + key);
    }
  }
  // These checks run after the loop, so their message names the last line read.
  if (d.version == 0) return fail("empty description");
  if (!haveStart) return fail("no start line");
  if (d.route.empty()) return fail("no route");
  return d;
}

}  // namespace trackbuild
