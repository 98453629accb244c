/*
 * Builds the leaderboard's HTML: IndexHtml and BoardHtml assemble a body from store values, and
 * Page wraps that body in a full document with the shared style sheet and a header link to the
 * index page. Every name from the store passes HtmlEscape before it is shown and QueryEscape
 * before it goes into a link's query. FormatRaceTime and FormatDay turn millisecond counts into
 * the shown times and days, and BoardTitle and BoardTableId derive each board's heading and table
 * id from its key.
 */
#include "server/board_html.h"

#include <chrono>
#include <cstdio>

namespace leaderboard {

namespace {

// Inlined into every page; the nth-child(-n+3) rule highlights the rank cell of each table's first
// three rows.
constexpr std::string_view kStyle =
    "body{margin:0;font:16px/1.4 system-ui,sans-serif;background:#10141f;color:#e8ecf4}"
    "header{background:#1d2640;padding:.6em 1.2em}"
    "header a{color:#ffb347;text-decoration:none;font-weight:600}"
    "main{max-width:40em;margin:1.5em auto;padding:0 1em}"
    "h1{font-size:1.6em;margin:0 0 .6em;overflow-wrap:anywhere}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{padding:.35em .7em;text-align:left;border-bottom:1px solid #2b3553}"
    "th{color:#9aa6c4;font-weight:500}"
    ".num{text-align:right;font-variant-numeric:tabular-nums}"
    "tbody tr:nth-child(-n+3) td:first-child{color:#ffb347;font-weight:700}"
    "td a{color:#8fc1ff}"
    "h2{font-size:1.15em;margin:1.4em 0 .4em;color:#c9d3ea}"
    ".unverified{color:#ff8a80;font-size:.9em}"
    "p.note{color:#9aa6c4;font-size:.9em}";

// Title and body go in as given, so callers pass them already escaped.
std::string Page(std::string_view title, std::string_view body) {
  std::string html;
  html.append("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">")
      .append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">")
      .append("<title>")
      .append(title)
      .append("</title><style>")
      .append(kStyle)
      .append("</style></head>\n<body><header><a href=\"")
      .append(kIndexPagePath)
      .append("\">Quorbit leaderboards</a></header>\n<main>")
      .append(body)
      .append("</main></body></html>\n");
  return html;
}

}  // namespace

// Quotes and apostrophes are replaced too, so the result also fits inside an attribute quoted
// either way; the reserve covers only the unescaped length.
std::string HtmlEscape(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default: html += c;
    }
  }
  return html;
}

std::string QueryEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    // Unsigned, so a byte above 127 gives a high nibble of 8 to 15 for the table; each byte of a
    // multibyte character is escaped on its own, and a space (0x20) becomes %20.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0f];
    }
  }
  return escaped;
}

// Minutes are not wrapped into hours: 3723456 ms gives 62 minutes, 3723 % 60 = 3 seconds and 456
// ms, so "62:03:456".
std::string FormatRaceTime(std::int64_t ms) {
  char text[40];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%03lld", static_cast<long long>(ms / 60000),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

std::string FormatDay(std::int64_t ms) {
  using namespace std::chrono;
  // floor rounds down, so -1 ms falls on the day before 0 ms rather than on the same day.
  const year_month_day day{floor<days>(sys_time<milliseconds>(milliseconds(ms)))};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

std::string IndexHtml(const std::vector<TrackSummary>& tracks) {
  std::string body = "<h1>Tracks</h1>\n";
  // An empty list gives only a note and no table.
  if (tracks.empty()) {
    body.append("<p class=\"note\">No times yet.</p>\n");
    return Page("Quorbit leaderboards", body);
  }
  body.append("<table><thead><tr><th>Track</th><th class=\"num\">Drivers</th><th class=\"num\">Best lap</th></tr>")
      .append("</thead>\n<tbody>\n");
  for (const TrackSummary& track : tracks) {
    body.append("<tr><td><a href=\"")
        .append(kBoardPagePath)
        .append("?trackname=")
        .append(QueryEscape(track.track))
        .append("\">")
        .append(HtmlEscape(track.track))
        .append("</a></td><td class=\"num\">")
        .append(std::to_string(track.drivers))
        .append("</td><td class=\"num\">")
        .append(track.best > 0 ? FormatRaceTime(track.best) : "\xe2\x80\x93")
        .append("</td></tr>\n");
  }
  body.append("</tbody></table>\n");
  // Shown whenever the list is exactly the limit long, the case where the list passed may have
  // been cut at that limit.
  if (static_cast<int>(tracks.size()) == kIndexedTracks) {
    body.append("<p class=\"note\">The ").append(std::to_string(kIndexedTracks)).append(" busiest tracks.</p>\n");
  }
  return Page("Quorbit leaderboards", body);
}

// Best-laps boards come first, then laps 0 as of unknown length; raceType 2 names tournaments, so
// raceType 1 with 3 laps gives "Races of 3 laps" and 1 lap takes the singular.
std::string BoardTitle(const BoardKey& board) {
  if (board.IsBestLaps()) return "Best laps";
  if (board.laps == 0) return "Races of unknown length (unverified)";
  return std::string(board.raceType == 2 ? "Tournament races" : "Races") + " of " + std::to_string(board.laps) +
         (board.laps == 1 ? " lap" : " laps");
}

std::string BoardTableId(const BoardKey& board) {
  if (board.IsBestLaps()) return "board-laps";
  return "board-" + std::to_string(board.raceType) + "-" + std::to_string(board.laps);
}

std::string BoardHtml(std::string_view track, const std::vector<TrackBoard>& boards) {
  // Escaped once and used in both the heading and the page title.
  const std::string name = HtmlEscape(track);
  std::string body = "<h1>" + name + "</h1>\n";
  if (boards.empty()) body.append("<p class=\"note\">No times yet.</p>\n");
  for (const TrackBoard& board : boards) {
    body.append("<h2>").append(HtmlEscape(BoardTitle(board.key))).append("</h2>\n");
    body.append("<table id=\"")
        .append(BoardTableId(board.key))
        .append("\"><thead><tr><th class=\"num\">#</th><th>Driver</th><th class=\"num\">Time</th>")
        .append("<th>Set on</th><th>Run</th></tr></thead>\n<tbody>\n");
    // Ranks restart at 1 for each board and follow the order of its rows, one number per row.
    int rank = 0;
    for (const BoardRow& row : board.rows) {
      body.append("<tr><td class=\"num\">")
          .append(std::to_string(++rank))
          .append("</td><td>")
          .append(HtmlEscape(row.score.driver))
          .append("</td><td class=\"num\">")
          .append(FormatRaceTime(row.score.laptime))
          .append("</td><td>")
          .append(FormatDay(row.setAtMs))
          .append("</td><td>");
      // Unverified rows never link; a verified row links only when it has a run id.
      if (!row.verified) {
        body.append("<span class=\"unverified\">unverified</span>");
      } else if (!row.run.empty()) {
        body.append("<a href=\"")
            .append(kRunFilePath)
            .append("?id=")
            .append(QueryEscape(row.run))
            .append("\">run file</a>");
      }
      body.append("</td></tr>\n");
    }
    body.append("</tbody></table>\n");
  }
  // The note is added even when there are no boards.
  body.append("<p class=\"note\">The fastest ")
      .append(std::to_string(kListedRows))
      .append(" drivers of each board, each with their best time. The service replayed every run with the game's")
      .append(" own rules and lists a time only when the replay made it to the millisecond; times marked")
      .append(" unverified are as a game sent them.</p>\n");
  return Page(name + " \xe2\x80\x94 Quorbit leaderboard", body);
}

}  // namespace leaderboard
