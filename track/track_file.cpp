#include "track/track_file.h"

#include "track/track.h"

namespace {

class ByteReader {
public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t Left() const { return bytes_.size() - pos_; }
  // Caller checks Left() first.
  int32_t Int() {
    const uint32_t v = static_cast<uint32_t>(bytes_[pos_]) | static_cast<uint32_t>(bytes_[pos_ + 1]) << 8 |
                       static_cast<uint32_t>(bytes_[pos_ + 2]) << 16 | static_cast<uint32_t>(bytes_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<int32_t>(v);
  }

private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

void PutInt(std::vector<uint8_t>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 24)};
  out.insert(out.end(), bytes, bytes + 4);
}

// Fields after each tag; 0 for tags that have none or are unknown.
size_t FieldsOf(int32_t tag) {
  switch (tag) {
    case 1: return 4;
    case 2: return 5;
    case 3:
    case 4:
    case 5: return 3;
    default: return 0;
  }
}

TWayPointPtr ReadPoint(ByteReader& in) {
  auto p = std::make_shared<TWayPoint>();
  p->id = in.Int();
  p->x = in.Int();
  p->y = in.Int();
  return p;
}

void PutPoints(std::vector<uint8_t>& out, int32_t tag, const TWayPointList& points) {
  for (const auto& p : points) {
    PutInt(out, tag);
    PutInt(out, p->id);
    PutInt(out, p->x);
    PutInt(out, p->y);
  }
}

}  // namespace

// Reading rules. The file comes from the player's folder or anyone's disk, so
// nothing in it is trusted:
// - Fewer bytes than the colour and the whole grid: the file is refused and
//   the track is left as it was.
// - A cell whose parentx or parenty lies outside the grid becomes uncovered
//   (-1, -1): code that follows a covered cell to its anchor may index the
//   grid with it. Valid files never hold such a cell.
// - Tile and object indices are kept as read, so a track made with a larger
//   tile set survives a load and save; users of the grid and the objects go
//   through TTileSet::TrackTile / ObjectTile, which answer null outside the
//   palette.
// - An object with an id below 0 is dropped (an empty pad slot).
// - Racing-line points after the tenth tag 6 have no line to go to and are
//   dropped; the extra tag-6 records are ignored.
// - A record cut short by the end of the file is dropped with the rest of
//   the bytes; the records before it stay.
// - Any other tag is skipped on its own, with no fields.
std::optional<int> ReadTrackFile(std::span<const uint8_t> bytes, TTrack& track) {
  if (bytes.size() < kTrackRecordsOffset) return std::nullopt;
  ByteReader in(bytes);
  const int colour = in.Int();
  for (auto& level : track.tile_level) {
    for (auto& column : level) {
      for (TTileData& cell : column) {
        cell.id = in.Int();
        cell.rotation = in.Int();
        cell.parentx = in.Int();
        cell.parenty = in.Int();
        cell.life = 0;
        if (cell.parentx < 0 || cell.parentx >= kTrackW || cell.parenty < 0 || cell.parenty >= kTrackH) {
          cell.parentx = -1;
          cell.parenty = -1;
        }
      }
    }
  }

  track.l_objects.clear();
  track.l_waylines.clear();
  for (auto& line : track.l_waypoints) line.clear();
  track.l_pitwaypoints.clear();
  track.l_wallpoints.clear();

  size_t racingline = 0;
  while (in.Left() >= 4) {
    const int32_t tag = in.Int();
    if (in.Left() < FieldsOf(tag) * 4) break;
    switch (tag) {
      case 1: {
        auto ob = std::make_shared<TTileData>();
        ob->id = in.Int();
        ob->rotation = in.Int();
        ob->parentx = in.Int();
        ob->parenty = in.Int();
        if (ob->id >= 0) track.l_objects.push_back(std::move(ob));
        break;
      }
      case 2: {
        auto line = std::make_shared<TWayLine>();
        line->id = in.Int();
        line->x1 = in.Int();
        line->y1 = in.Int();
        line->x2 = in.Int();
        line->y2 = in.Int();
        track.l_waylines.push_back(std::move(line));
        break;
      }
      case 3: {
        TWayPointPtr p = ReadPoint(in);
        if (racingline < track.l_waypoints.size()) track.l_waypoints[racingline].push_back(std::move(p));
        break;
      }
      case 4: track.l_pitwaypoints.push_back(ReadPoint(in)); break;
      case 5: track.l_wallpoints.push_back(ReadPoint(in)); break;
      case 6:
        if (racingline < track.l_waypoints.size()) ++racingline;
        break;
      default: break;
    }
  }
  return colour;
}

std::vector<uint8_t> WriteTrackFile(const TTrack& track) {
  std::vector<uint8_t> out;
  out.reserve(kTrackRecordsOffset + 4096);
  PutInt(out, track.i_Colour);
  for (const auto& level : track.tile_level) {
    for (const auto& column : level) {
      for (const TTileData& cell : column) {
        PutInt(out, cell.id);
        PutInt(out, cell.rotation);
        PutInt(out, cell.parentx);
        PutInt(out, cell.parenty);
      }
    }
  }
  for (const auto& ob : track.l_objects) {
    PutInt(out, 1);
    PutInt(out, ob->id);
    PutInt(out, ob->rotation);
    PutInt(out, ob->parentx);
    PutInt(out, ob->parenty);
  }
  for (const auto& line : track.l_waylines) {
    PutInt(out, 2);
    PutInt(out, line->id);
    PutInt(out, line->x1);
    PutInt(out, line->y1);
    PutInt(out, line->x2);
    PutInt(out, line->y2);
  }
  for (const auto& line : track.l_waypoints) {
    PutPoints(out, 3, line);
    PutInt(out, 6);
  }
  PutPoints(out, 4, track.l_pitwaypoints);
  PutPoints(out, 5, track.l_wallpoints);
  return out;
}
