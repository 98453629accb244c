// The real program and the real leaderboard service on loopback: a one-lap
// race flown by the debug pilot, "Leaderboard" on the results, "Upload"
// under a typed name: the service replays the race's run and lists the time
// as verified, and the game reads it back into the screen's table. "Ghost"
// fetches the listed time's run, and a second race flies it as a ghost.
// Then the same service instance is sent an old submit of a bare time, which
// it refuses and does not list. Screenshots are kept in the build folder
// (e2e/leaderboard_*.png).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/pixmap.h"
#include "progress/http_get.h"
#include "progress/leaderboard_client.h"
#include "tests/e2e/game_process.h"
#include "tests/e2e/menu_clicks.h"
#include "tests/support/leaderboard_service.h"
#include "tests/support/screen_pixels.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string LogTail(const GameProcess& game) {
  const std::string log = ReadFile(game.LogPath());
  return log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
}

// The table's first row shows the selection's colour: the game selects the
// row of the driver it uploaded for once it has read the list back.
bool FirstRowSelected(const Window& window, const plat::PixmapPtr& shot) {
  if (!shot) return false;
  const int x = WindowX(window, menu::kLeaderboardFirstRow), y = WindowY(window, menu::kLeaderboardFirstRow);
  constexpr int kW = 600, kH = 14;
  const int warm = testsupport::CountPixels(*shot, x - kW / 2, y - kH / 2, kW, kH,
                                            [](testsupport::Rgb c) { return c.r > c.b + 50 && c.g > c.b + 20; });
  return warm > kW * kH / 2;
}

// "&" checks that the game escapes the name on its way to the service.
const std::string kDriver = "Ann&Bo";
constexpr const char* kListPath = "/leaderboards/qb_leaderboard.php";

}  // namespace

TEST(EndToEndLeaderboard, ARaceTimeGoesUpAndComesBackAndBadSubmissionsAreRefused) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  // The debug pilot flies the player's ship: a private server's switch lets such runs count.
  testsupport::LeaderboardService service("testwords", {"--accept-pilot-runs"});
  service.AcceptOnlyVerified();
  ASSERT_TRUE(service.Start()) << service.Errors();
  GameProcess game;
  SetUpOneLapRace(game);
  game.SetEngineValue("leaderboardurl", service.BaseUrl());

  Window window;
  ASSERT_TRUE(StartToTheMenus(game, window)) << "start screen not reached";
  ASSERT_TRUE(StartRaceFromTheMenus(game, window, [&](const std::string& screen) {
    if (screen == "chooseship") ClickAt(window, menu::ShipRow(2));  // Gecko
  })) << "no race";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Gecko: "); }, kRaceTimeoutMs)) << "the player's lap never ended";
  const std::string raceLog = ReadFile(game.LogPath());
  const int raceTime = std::atoi(raceLog.c_str() + raceLog.find("Gecko: ") + 7);
  ASSERT_GT(raceTime, 10000) << "a real lap of Lazcon";
  Sleep(1500);
  Shot(window, "leaderboard_results.png");

  // The screen fetches the list at once: the service has none for the track.
  // The results may come up later than the player's finish on a slow
  // machine, so the click is repeated until the list is asked for.
  // A lap faster than the track's record asks the holder's name first.
  bool asked = false, named = false;
  for (int tries = 0; tries < kTimeoutMs / 5000 && !asked; ++tries) {
    if (!named && LogHas(game, "New lap record by the player\r\n")) {
      named = true;
      Sleep(1000);
      Shell("xdotool type --window " + window.id + " --delay 120 'Ann'");
      Sleep(500);
      Key(window, "Return");  // ends the typing
      Sleep(500);
      Key(window, "Return");  // answers the box
    } else if (!LogHas(game, "Finish Race\r\n")) {
      ClickAt(window, menu::kResultsLeaderboard);
    }
    asked = WaitFor([&] {
      return Count(service.Output(), kListPath) == 1 || (!named && LogHas(game, "New lap record by the player\r\n"));
    }, 5000) && Count(service.Output(), kListPath) == 1;
  }
  ASSERT_TRUE(asked) << "no list request; the game's log ends:\n" << LogTail(game);
  // The (empty) reply is logged on the line after the request's.
  ASSERT_TRUE(WaitFor([&] {
    const std::string log = ReadFile(game.LogPath());
    const size_t at = log.find("RetrieveLeaderboard:Lazcon\r\n");
    return at != std::string::npos && log.find("\r\n", at + 28) != std::string::npos;
  }));
  Sleep(1000);
  EXPECT_FALSE(FirstRowSelected(window, Shot(window, "leaderboard_empty.png")));

  // Upload asks the name; Enter ends the typing, the next answers the box.
  ClickAt(window, menu::kLeaderboardUpload);
  Sleep(1000);
  Shell("xdotool type --window " + window.id + " --delay 120 '" + kDriver + "'");
  Sleep(500);
  Shot(window, "leaderboard_name.png");
  Key(window, "Return");
  Sleep(500);
  Key(window, "Return");
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "SubmitLapTime: "); })) << "no upload";
  // A taken upload fetches the list again, then says so in a box.
  const std::string expectedList = kDriver + "," + std::to_string(raceTime) + ",";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, expectedList); }))
      << "the game did not read its time back; the service said:\n" << service.Output() << "\nthe game's log ends:\n"
      << LogTail(game);
  EXPECT_EQ(Count(service.Output(), kListPath), 2u);
  Sleep(1500);
  Shot(window, "leaderboard_submitted.png");
  Key(window, "Return");
  Sleep(1000);
  EXPECT_TRUE(FirstRowSelected(window, Shot(window, "leaderboard_table.png"))) << "no row of the player's upload";

  // The listed time's run, fetched as the ghost of the next race here.
  ClickAt(window, menu::kLeaderboardFirstRow);
  Sleep(500);
  ClickAt(window, menu::kLeaderboardGhost);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "FetchGhost: the run of " + kDriver + " kept"); }))
      << "no ghost; the game's log ends:\n" << LogTail(game);
  EXPECT_NE(service.Output().find("GET /leaderboards/run id="), std::string::npos) << service.Output();
  Sleep(1000);
  Shot(window, "leaderboard_ghost.png");
  Key(window, "Return");
  Sleep(500);

  ClickAt(window, menu::kLeaderboardOk);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Lap record: "); }));
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "RaceEngine Finished\r\n"); }));
  ASSERT_TRUE(WaitFor([&] { return MenusShown(window); })) << "not back at the start screen";

  // The second race: the ghost flies its run beside the player's ship, with
  // the gap to it on the race display.
  const size_t secondFrom = ReadFile(game.LogPath()).size();
  ASSERT_TRUE(StartRaceFromTheMenus(game, window, [&](const std::string& screen) {
    if (screen == "chooseship") ClickAt(window, menu::ShipRow(2));  // Gecko again
  })) << "no second race";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Online ghost: ", secondFrom); }));
  // The ghost's own race logs its finish too: the player's comes after it.
  size_t raceFrom = 0;
  {
    const std::string log = ReadFile(game.LogPath());
    raceFrom = log.find("Online ghost: ", secondFrom);
    EXPECT_GT(std::atoi(log.c_str() + raceFrom + 14), 600) << "the ghost flew no race";
  }
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "GO!", raceFrom) || LogHas(game, "racestarttime", raceFrom); }));
  Sleep(6000);
  Shot(window, "leaderboard_ghost_race.png");
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Gecko: ", raceFrom); }, kRaceTimeoutMs))
      << "the player's second lap never ended";
  Sleep(1500);
  Shot(window, "leaderboard_ghost_results.png");
  bool finished = false;
  for (int tries = 0; tries < kTimeoutMs / 5000 && !finished; ++tries) {
    ClickAt(window, menu::kResultsContinue);
    finished = WaitFor([&] { return LogHas(game, "Finish Race\r\n", raceFrom); }, 5000);
  }
  ASSERT_TRUE(finished) << "Continue did nothing; the game's log ends:\n" << LogTail(game);
  ASSERT_TRUE(WaitFor([&] {
    return LogHas(game, "Lap record: ", raceFrom) || LogHas(game, "New lap record by the player\r\n", raceFrom);
  }));
  if (LogHas(game, "New lap record by the player\r\n", raceFrom)) {
    Sleep(1000);
    Shell("xdotool type --window " + window.id + " --delay 120 'Ann'");
    Sleep(500);
    Key(window, "Return");
    Sleep(500);
    Key(window, "Return");
  }
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "RaceEngine Finished\r\n", raceFrom); }));
  ASSERT_TRUE(WaitFor([&] { return MenusShown(window); })) << "not back at the start screen";
  EXPECT_EQ(ExitFromTheMenus(game, window), 0);

  EXPECT_NE(service.Output().find("POST /leaderboards/run"), std::string::npos) << service.Output();
  EXPECT_NE(service.Output().find("200 \"Time submitted! Verified."), std::string::npos) << service.Output();
  const LeaderboardSettings settings{service.BaseUrl()};
  const HttpReply list = HttpGet(ListAddress(settings, "Lazcon", 1, 1), 30);
  ASSERT_TRUE(list.ok) << list.error;
  EXPECT_EQ(list.body, expectedList);

  // An old submit of a bare time, which any copy of an old game could sign:
  // refused, with its reason, and never listed.
  const HttpReply old = HttpGet(service.BaseUrl() + "/leaderboards/qb_submittime.php?driver=Cy&trackname=Lazcon"
                                "&laptime=1000&mdfive=00000000000000000000000000000000", 30);
  ASSERT_TRUE(old.ok) << old.error;
  EXPECT_EQ(old.body.rfind("Refused: ", 0), 0u) << old.body;
  EXPECT_TRUE(service.Running());
  const HttpReply after = HttpGet(ListAddress(settings, "Lazcon", 1, 1), 30);
  ASSERT_TRUE(after.ok) << "the service stopped answering: " << after.error;
  EXPECT_EQ(after.body, expectedList) << "a refused submission reached the list";
}
