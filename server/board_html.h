#pragma once
// The leaderboard as a browser shows it: an index of tracks and a page per
// track with its boards. Plain HTML with a little CSS of its own and no scripts;
// every value from the table is escaped, so a name is always shown as text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/score_store.h"

namespace leaderboard {

inline constexpr const char* kIndexPagePath = "/boards";
inline constexpr const char* kBoardPagePath = "/boards/track";
// Tracks named on the index: boards are made by naming a track, so the
// busiest come first and the rest are left off.
inline constexpr int kIndexedTracks = 200;

// &, <, >, " and ' as character references.
std::string HtmlEscape(std::string_view text);
// Every byte but letters, digits and "-._~" as %XX, for a link's query.
std::string QueryEscape(std::string_view text);
// A race time as the game shows it: minutes (at least two digits), seconds
// and milliseconds joined by ":" ("01:01:000").
std::string FormatRaceTime(std::int64_t ms);
// The UTC day of a time in milliseconds since 1970: "2026-12-14".
std::string FormatDay(std::int64_t ms);

std::string IndexHtml(const std::vector<TrackSummary>& tracks);
// Where a kept run's file is served (the same path as the game's run upload).
inline constexpr const char* kRunFilePath = "/leaderboards/run";

struct TrackBoard {
  BoardKey key;
  std::vector<BoardRow> rows;
};
// "Best laps", "Races of 3 laps", "Tournament races of 5 laps".
std::string BoardTitle(const BoardKey& board);
// The id of the board's table on the page: "board-laps", "board-1-3".
std::string BoardTableId(const BoardKey& board);
// Each board of the track with its rows, a link to each run's file.
std::string BoardHtml(std::string_view track, const std::vector<TrackBoard>& boards);

}  // namespace leaderboard
