// The board pages as a browser shows them: Debian's Chromium, headless, on
// the real service, against the game's own list reply.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/page_cache.h"
#include "server/submit_digest.h"
#include "tests/server/store_kinds.h"
#include "tests/support/headless_browser.h"
#include "tests/support/leaderboard_service.h"

namespace {

using servertest::StoreKind;
using testsupport::UrlEscape;

// Text with its tags left out and the character references a serializer
// writes turned back into characters.
std::string TextOf(std::string_view html) {
  std::string text;
  // Walks the markup one character at a time, copying plain characters and handling tags and
  // references as they come.
  for (size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      // A tag is skipped by jumping to its '>', and the loop's ++i then steps past it; a tag with
      // no '>' drops the rest of the input.
      i = html.find('>', i);
      if (i == std::string_view::npos) break;
      continue;
    }
    // Only the five listed references are decoded; any other '&' falls through and is kept as it
    // stands.
    if (html[i] == '&') {
      static const std::pair<std::string_view, char> kReferences[] = {
          {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&#39;", '\''}};
      bool known = false;
      for (const auto& [reference, c] : kReferences) {
        if (html.substr(i, reference.size()) == reference) {
          text += c;
          // Advances one short of the reference's length because the loop's ++i adds the last
          // step: for "&amp;" i moves 4 here, then 1 more.
          i += reference.size() - 1;
          known = true;
          break;
        }
      }
      if (known) continue;
    }
    text += html[i];
  }
  return text;
}

// The cells of each body row of the document's first table: each cell's
// text, and its markup as the browser serialized it.
struct Cell {
  std::string text;
  std::string html;
};
// Reads only the first <tbody> … </tbody> and returns no rows if either tag is missing. Each "<tr"
// before the end starts a row, and each "<td" before that row's "</tr>" starts a cell, so header
// cells are left out.
std::vector<std::vector<Cell>> BodyRows(const std::string& dom) {
  std::vector<std::vector<Cell>> rows;
  const size_t body = dom.find("<tbody>");
  const size_t end = dom.find("</tbody>");
  if (body == std::string::npos || end == std::string::npos) return rows;
  // find returns npos, which is larger than end, when no further row exists, so the loop stops.
  for (size_t tr = dom.find("<tr", body); tr < end; tr = dom.find("<tr", tr + 1)) {
    const size_t trEnd = dom.find("</tr>", tr);
    std::vector<Cell> cells;
    for (size_t td = dom.find("<td", tr); td < trEnd; td = dom.find("<td", td + 1)) {
      // The cell's markup starts after the '>' of its opening tag, which leaves the tag's
      // attributes out.
      const size_t open = dom.find('>', td) + 1;
      const std::string html = dom.substr(open, dom.find("</td>", open) - open);
      cells.push_back({TextOf(html), html});
    }
    rows.push_back(cells);
  }
  return rows;
}

// "01:02:500" back to milliseconds.
std::int64_t ParseShownTime(const std::string& text) {
  int minutes = 0, seconds = 0, ms = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d", &minutes, &seconds, &ms) != 3) return -1;
  return (minutes * 60 + seconds) * std::int64_t{1000} + ms;
}

// Today's date on the system clock, floored to whole days, written as YYYY-MM-DD to compare with
// the board's date column.
std::string UtcDay() {
  using namespace std::chrono;
  const year_month_day day{floor<days>(system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

// Runs once per store kind; each test gets its own database and service, and SetUp starts the
// service on that database.
class BoardPageTest : public ::testing::TestWithParam<StoreKind> {
protected:
  void SetUp() override { ASSERT_TRUE(service_.Start(db_.Db())) << service_.Errors(); }

  // Uses a new client for each request, with a 10 s read timeout; the result is empty if the
  // request fails.
  httplib::Result Get(const std::string& target) {
    httplib::Client client("127.0.0.1", service_.Port());
    client.set_read_timeout(10);
    return client.Get(target);
  }

  // The digest covers the same decimal text sent as laptime, together with the driver, the track
  // and the service's word; the reply body must be exactly "Time submitted!".
  void Submit(const std::string& driver, const std::string& track, std::int64_t ms) {
    const std::string time = std::to_string(ms);
    const auto reply =
        Get("/leaderboards/qb_submittime.php?driver=" + UrlEscape(driver) + "&trackname=" + UrlEscape(track) +
            "&laptime=" + time + "&mdfive=" + leaderboard::SubmitDigest(driver, track, time, service_.Word()));
    ASSERT_TRUE(reply && reply->body == "Time submitted!") << driver;
  }

  // db_ is declared before service_, so it is built first and ready when SetUp hands db_.Db() to
  // the service.
  servertest::TestDatabase db_{GetParam()};
  testsupport::LeaderboardService service_{"testwords", {"--submits-per-minute", "0"}};
};

TEST_P(BoardPageTest, ABrowserShowsTheListReplyWithNamesAsText) {
  // Names holding markup, an ampersand, double quotes, a non-ASCII UTF-8 name and an apostrophe;
  // each must come back as text.
  const std::vector<std::string> odd = {"<script>x", "<b>bold</b>", "A&B \"q\"", "\xc3\x89milie", "it's"};
  // Gives times of 61000, 61997 … 64988 ms.
  for (size_t i = 0; i < odd.size(); ++i) Submit(odd[i], "Lazcon", 61000 + 997 * static_cast<int>(i));
  // This makes 25 Lazcon entries with a list of 20 expected. The five slowest are Driver15 to
  // Driver19 (65015 to 66619 ms), all slower than every odd name, so all the odd names stay
  // listed.
  for (int i = 0; i < 20; ++i) Submit("Driver" + std::to_string(i), "Lazcon", 59000 + 401 * i);
  Submit("Driver3", "Lazcon", 58000);  // a better time replaces the driver's entry
  // A time on another track must not appear on Lazcon's list.
  Submit("Cy", "My Track", 80000);

  const auto list = Get("/leaderboards/qb_leaderboard.php?trackname=Lazcon");
  ASSERT_TRUE(list);
  std::vector<std::pair<std::string, std::int64_t>> listed;
  // The reply is read as repeated name and time fields, each followed by a comma; none of the
  // names used here has a comma.
  for (size_t at = 0; at < list->body.size();) {
    const size_t comma = list->body.find(',', at);
    const size_t next = list->body.find(',', comma + 1);
    listed.emplace_back(list->body.substr(at, comma - at), std::stoll(list->body.substr(comma + 1, next - comma - 1)));
    at = next + 1;
  }
  ASSERT_EQ(listed.size(), 20u);

  const std::string url = service_.BaseUrl() + "/boards/track?trackname=Lazcon";
  const std::string dom = testsupport::BrowserDom(url);
  // No element came out of a name: each is text in its cell.
  EXPECT_EQ(dom.find("<script"), std::string::npos) << dom;
  EXPECT_EQ(dom.find("<b>"), std::string::npos) << dom;
  const std::vector<std::vector<Cell>> rows = BodyRows(dom);
  // The page must show one row per list entry, in the list's order.
  ASSERT_EQ(rows.size(), listed.size()) << dom;
  const std::string today = UtcDay();
  for (size_t i = 0; i < rows.size(); ++i) {
    // The columns are rank, name, time, date and status.
    ASSERT_EQ(rows[i].size(), 5u) << i;
    EXPECT_EQ(rows[i][0].text, std::to_string(i + 1));
    EXPECT_EQ(rows[i][1].text, listed[i].first) << i;
    // The name cell holds no markup; the browser writes the names' '<' as a reference, which
    // TextOf turns back for the comparison above.
    EXPECT_EQ(rows[i][1].html.find('<'), std::string::npos) << rows[i][1].html;
    EXPECT_EQ(ParseShownTime(rows[i][2].text), listed[i].second) << rows[i][2].text;
    EXPECT_EQ(rows[i][3].text, today);  // every time here was set just now
    EXPECT_EQ(rows[i][4].text, "unverified");  // old submits of bare times
  }
  EXPECT_EQ(rows[0][1].text, "Driver3");
  bool scriptShown = false;
  for (const auto& row : rows) scriptShown |= row[1].text == "<script>x";
  EXPECT_TRUE(scriptShown);

  const auto page = Get("/boards/track?trackname=Lazcon");
  ASSERT_TRUE(page);
  // The page may be cached publicly for 5 s, and its Content-Security-Policy denies everything by
  // default.
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(page->get_header_value("Cache-Control"), "public, max-age=5");
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);

  // A screenshot is taken only when the variable is set; its value is joined directly to the file
  // name, so it needs its own trailing separator.
  if (const char* shots = std::getenv("QUORBIT_SHOTS")) {
    testsupport::BrowserScreenshot(url, std::string(shots) + "board-" + servertest::StoreKindName({GetParam(), 0}) +
                                            ".png", 900, 900);
  }
}

// The index names each track with a link the browser follows to its board,
// whatever the name holds.
TEST_P(BoardPageTest, TheIndexLinksEachTracksBoard) {
  Submit("Ann", "Lazcon", 61000);
  Submit("Bob", "Lazcon", 62000);
  Submit("Cy", "My Track & Co", 80000);
  const std::vector<std::vector<Cell>> rows = BodyRows(testsupport::BrowserDom(service_.BaseUrl() + "/boards"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].text, "Lazcon");
  // Lazcon has two entries, Ann and Bob.
  EXPECT_EQ(rows[0][1].text, "2");
  EXPECT_EQ(rows[0][2].text, "\xe2\x80\x93");  // no best lap: only unverified race times
  EXPECT_EQ(rows[1][0].text, "My Track & Co");
  // The href is taken from the serialized markup, where '&' appears as "&amp;", so it is decoded
  // before being requested.
  const std::string& link = rows[1][0].html;
  const size_t href = link.find("href=\"") + 6;
  const std::string target = TextOf(link.substr(href, link.find('"', href) - href));
  const auto board = Get(target);
  ASSERT_TRUE(board) << target;
  EXPECT_EQ(board->status, 200);
  EXPECT_NE(board->body.find("<h1>My Track &amp; Co</h1>"), std::string::npos) << board->body;
  EXPECT_NE(board->body.find("<td>Cy</td>"), std::string::npos) << board->body;

  // A track name holding an encoded "../", or no track name at all, gets 400, while an unknown
  // track gets a normal page saying there are no times.
  EXPECT_EQ(Get("/boards/track?trackname=..%2FLazcon")->status, 400);
  EXPECT_EQ(Get("/boards/track")->status, 400);
  EXPECT_NE(Get("/boards/track?trackname=Nowhere")->body.find("No times yet."), std::string::npos);
}

// Each test runs once per store from BothStores and is named with StoreKindName.
INSTANTIATE_TEST_SUITE_P(Stores, BoardPageTest, servertest::BothStores(), servertest::StoreKindName);

TEST(PageCache, KeepsWholePagesForItsTime) {
  using leaderboard::Reply;
  // Pages are kept for 5 s, with room for 2 of them.
  leaderboard::PageCache cache(std::chrono::seconds(5), 2);
  const auto start = leaderboard::PageCache::Clock::now();
  int made = 0;
  const auto page = [&] { return Reply{200, "page " + std::to_string(++made)}; };
  EXPECT_EQ(cache.Get("a", page, start).body, "page 1");
  EXPECT_EQ(cache.Get("a", page, start + std::chrono::seconds(4)).body, "page 1");
  // At exactly 5 s the page has expired: 4 s still reused page 1, and 5 s makes page 2.
  EXPECT_EQ(cache.Get("a", page, start + std::chrono::seconds(5)).body, "page 2");
  EXPECT_EQ(cache.Get("b", page, start + std::chrono::seconds(5)).body, "page 3");
  // Full: a third page makes room.
  EXPECT_EQ(cache.Get("c", page, start + std::chrono::seconds(6)).body, "page 4");
  // A page made at 6 s is still fresh at 7 s.
  EXPECT_EQ(cache.Get("c", page, start + std::chrono::seconds(7)).body, "page 4");
  // A refusal is never kept, and with no time nothing is.
  const auto refused = [&] { return Reply{503, "Refused: database busy " + std::to_string(++made)}; };
  // A 503 reply is made afresh on each call, and the counter in its body shows that it differs.
  EXPECT_NE(cache.Get("d", refused, start).body, cache.Get("d", refused, start).body);
  // With a lifetime of zero, even a 200 reply is remade on every call.
  leaderboard::PageCache none(std::chrono::seconds(0));
  EXPECT_NE(none.Get("a", page, start).body, none.Get("a", page, start).body);
}

}  // namespace
