/*
 * Parses the tile catalogue's line-based text into a Catalogue and checks it while reading.
 * ParseCatalogue cuts the text into lines, strips '#' comments, splits each line into words and
 * dispatches on the first word. The version header must come first, and 'cell' must precede the
 * tile blocks opened by 'tile' and closed by 'end'. Inside a block, keywords add paths, segments,
 * grid slots and decorations to the open tile, and 'end' runs CheckTile on it. The first error
 * stops parsing with the line number.
 */
#include "trackbuild/tile_catalogue.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "trackbuild/tile_geometry.h"

namespace tilecat {
namespace {

// Splits on spaces, tabs and carriage returns, so CRLF files leave no trailing '\r' on the last
// word; runs of separators give no empty words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// from_chars must consume the whole word and the value must be finite, so "3x", "inf" and "nan"
// are rejected.
bool ToNumber(std::string_view word, double* out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(*out);
}

bool ToInt(std::string_view word, int* out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *out);
  return ec == std::errc() && end == word.data() + word.size();
}

// Reads count numbers starting at words[first].
bool Numbers(const std::vector<std::string_view>& words, size_t first, size_t count, double* out) {
  if (words.size() < first + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!ToNumber(words[first + i], &out[i])) return false;
  return true;
}

// Endpoints within half a pixel on both axes count as touching, which absorbs rounding from the
// arc cosine and sine.
bool Near(Point a, Point b) { return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5; }

// The ends of every path must sit on the openings the path names.
std::string CheckTile(const Tile& tile, int cell) {
  if (tile.paths.empty()) return "tile " + std::to_string(tile.number) + " has no path";
  for (const Path& path : tile.paths) {
    if (path.segments.empty()) return "tile " + std::to_string(tile.number) + " has a path without segments";
    // A path starts at its first segment at t=0 and ends at its last segment at t=1; both ends
    // must land on the named openings.
    const Pose start = SegmentAt(path.segments.front(), 0.0);
    const Pose end = SegmentAt(path.segments.back(), 1.0);
    for (const auto& [name, pose] : {std::pair{path.from, start}, std::pair{path.to, end}}) {
      // "split" and "merge" name no edge, so those ends are not checked against an opening.
      if (name == "split" || name == "merge") continue;
      const auto at = OpeningPoint(name, tile.cells, cell);
      if (!at) return "tile " + std::to_string(tile.number) + ": bad opening " + name;
      if (!Near(*at, Point{pose.x, pose.y}))
        return "tile " + std::to_string(tile.number) + ": path does not meet opening " + name;
    }
  }
  if (tile.gridfirst > 0 && tile.slots.size() != 4)
    return "grid tile " + std::to_string(tile.number) + " needs four slots";
  return "";
}

}  // namespace

const Tile* Catalogue::FindByNumber(int number) const {
  for (const Tile& t : tiles)
    if (t.number == number) return &t;
  return nullptr;
}

std::optional<Catalogue> ParseCatalogue(std::string_view text, std::string* error) {
  Catalogue cat;
  Tile* tile = nullptr;
  std::set<int> numbers;
  int line_no = 0;
  // Every error goes through fail, which prefixes the current line number; error may be null.
  auto fail = [&](const std::string& why) -> std::optional<Catalogue> {
    if (error) *error = "line " + std::to_string(line_no) + ": " + why;
    return std::nullopt;
  };

  size_t pos = 0;
  // Using <= lets a final line without a newline be read; text ending in a newline yields one
  // extra empty line, which is skipped.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_no;
    // Everything from '#' on is dropped, so no value or name can contain '#'.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = Words(line);
    if (w.empty()) continue;
    const std::string_view key = w[0];

    // version stays 0 until the header is read, so the first non-empty line must be the header; a
    // header giving 0 fails the check against kFormatVersion, which is 1.
    if (cat.version == 0) {
      if (key != "quorbit-tiles" || w.size() != 2 || !ToInt(w[1], &cat.version)) return fail("expected 'quorbit-tiles <version>'");
      if (cat.version != kFormatVersion) return fail("unsupported version");
      continue;
    }
    if (key == "cell") {
      if (w.size() != 2 || !ToInt(w[1], &cat.cell) || cat.cell <= 0) return fail("bad cell size");
    } else if (key == "tile") {
      if (tile) return fail("tile inside tile (missing 'end')");
      // CheckTile needs the cell size at each 'end', so 'cell' must come before any tile.
      if (cat.cell <= 0) return fail("'cell' must come before the first tile");
      Tile t;
      // Tiles span 1 to 4 cells per side, and numbers start at 1 because Index is number - 1.
      if (w.size() != 4 || !ToInt(w[1], &t.number) || !ToInt(w[2], &t.cells) || t.number < 1 || t.cells < 1 || t.cells > 4)
        return fail("expected 'tile <number> <cells> <kind>'");
      if (!numbers.insert(t.number).second) return fail("tile number used twice");
      t.kind = std::string(w[3]);
      cat.tiles.push_back(std::move(t));
      // The pointer into cat.tiles stays valid, because no other tile is pushed while one is open:
      // a second 'tile' fails first.
      tile = &cat.tiles.back();
    } else if (!tile) {
      return fail("'" + std::string(key) + "' outside a tile");
    } else if (key == "end") {
      if (w.size() != 1) return fail("'end' takes nothing");
      if (std::string why = CheckTile(*tile, cat.cell); !why.empty()) return fail(why);
      tile = nullptr;
    } else if (key == "name") {
      // The name is the rest of the raw line after the keyword, trimmed, so it may contain spaces.
      const size_t start = line.find("name") + 4;
      std::string_view rest = line.substr(start);
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
      tile->name = std::string(rest);
    } else if (key == "path") {
      Path p;
      if (w.size() != 6 || !ToNumber(w[2], &p.width) || p.width <= 0) return fail("expected 'path <role> <width> <terrain> <from> <to>'");
      if (w[1] == "road") p.role = Path::Role::Road;
      else if (w[1] == "pit") p.role = Path::Role::Pit;
      else return fail("role must be road or pit");
      if (w[3] == "tarmac") p.terrain = Path::Terrain::Tarmac;
      else if (w[3] == "pit") p.terrain = Path::Terrain::PitLane;
      else return fail("terrain must be tarmac or pit");
      p.from = std::string(w[4]);
      p.to = std::string(w[5]);
      tile->paths.push_back(std::move(p));
    } else if (key == "line" || key == "arc") {
      if (tile->paths.empty()) return fail("segment before any path");
      Path& p = tile->paths.back();
      Segment s;
      const bool line_kind = key == "line";
      // A line takes x1 y1 x2 y2 and an arc cx cy r a0 a1, each optionally followed by two widths,
      // so v needs at most 5 + 2 = 7 values.
      const size_t n = 4 + (line_kind ? 0 : 1);
      double v[7];
      if (w.size() != 1 + n && w.size() != 3 + n) return fail("wrong number of values");
      if (!Numbers(w, 1, w.size() - 1, v)) return fail("bad number");
      // Without explicit widths, the segment keeps the path's width at both ends.
      s.width0 = s.width1 = p.width;
      if (w.size() == 3 + n) {
        s.width0 = v[n];
        s.width1 = v[n + 1];
        if (s.width0 <= 0 || s.width1 <= 0) return fail("widths must be positive");
      }
      if (line_kind) {
        s.kind = Segment::Kind::Line;
        s.x1 = v[0]; s.y1 = v[1]; s.x2 = v[2]; s.y2 = v[3];
        if (SegmentLength(s) <= 0) return fail("empty line");
      } else {
        s.kind = Segment::Kind::Arc;
        s.cx = v[0]; s.cy = v[1]; s.r = v[2]; s.a0 = v[3]; s.a1 = v[4];
        if (s.r <= 0 || s.a0 == s.a1) return fail("empty arc");
      }
      // Each new segment must start within half a pixel of where the previous one ends.
      if (!p.segments.empty()) {
        const Pose prev = SegmentAt(p.segments.back(), 1.0);
        const Pose next = SegmentAt(s, 0.0);
        if (!Near(Point{prev.x, prev.y}, Point{next.x, next.y})) return fail("segment does not continue the path");
      }
      p.segments.push_back(s);
    } else if (key == "grid") {
      if (w.size() != 2 || !ToInt(w[1], &tile->gridfirst) || tile->gridfirst < 1) return fail("expected 'grid <first position>'");
    } else if (key == "slot") {
      double v[2];
      if (w.size() != 3 || !Numbers(w, 1, 2, v)) return fail("expected 'slot <x> <y>'");
      tile->slots.push_back(Point{v[0], v[1]});
    } else if (key == "deco") {
      if (w.size() < 2) return fail("expected 'deco <kind> [numbers]'");
      // A deco may carry any number of numeric arguments, including none.
      Deco d{std::string(w[1]), std::vector<double>(w.size() - 2)};
      if (!d.args.empty() && !Numbers(w, 2, d.args.size(), d.args.data())) return fail("bad number");
      tile->decos.push_back(std::move(d));
    } else {
      return fail("unknown keyword '" + std::string(key) + "'");
    }
  }
  // A text with only blank lines and comments never sets the version.
  if (cat.version == 0) return fail("empty catalogue");
  if (tile) return fail("last tile has no 'end'");
  return cat;
}

std::optional<Catalogue> LoadCatalogue(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseCatalogue(text.str(), error);
}

}  // namespace tilecat
