// The online ghost's gap: taken at the last checkpoint line both the ghost
// and the player passed, and shown as the display shows it.
#include "race/online_ghost.h"

#include <gtest/gtest.h>

#include "view/race_display.h"

TEST(OnlineGhost, GapIsTakenAtTheLastLineBothPassed) {
  TOnlineGhost ghost;
  ghost.path.resize(100);
  // Three checkpoint lines; the ghost crossed line 1 of its first lap at 10,
  // then lines 2, 3 at 20 and 30, and went back over a line once.
  for (const auto& [laps, line, update] : {std::tuple{-1, 0, 0}, {0, 1, 10}, {0, 2, 20}, {0, 1, 25}, {0, 3, 30}}) {
    TOnlineGhost::Note(ghost.ghostReached, TOnlineGhost::Progress(laps, line, 3), update);
  }
  EXPECT_EQ(ghost.ghostReached, (std::vector<int>{0, 10, 20, 30}));
  EXPECT_FALSE(ghost.Gap());  // the player has not left the grid
  TOnlineGhost::Note(ghost.playerReached, TOnlineGhost::Progress(-1, 0, 3), 0);
  EXPECT_FALSE(ghost.Gap());
  TOnlineGhost::Note(ghost.playerReached, TOnlineGhost::Progress(0, 1, 3), 13);
  EXPECT_EQ(ghost.Gap(), 3);  // three updates behind
  TOnlineGhost::Note(ghost.playerReached, TOnlineGhost::Progress(0, 2, 3), 18);
  EXPECT_EQ(ghost.Gap(), -2);  // ahead
  TOnlineGhost::Note(ghost.playerReached, TOnlineGhost::Progress(0, 3, 3), 40);
  EXPECT_EQ(ghost.Gap(), 10);
  // Past the ghost's last line (it was wrecked): the gap stays where both were.
  TOnlineGhost::Note(ghost.playerReached, TOnlineGhost::Progress(1, 1, 3), 50);
  EXPECT_EQ(ghost.Gap(), 10);
  // A line skipped counts from the update it was passed with the next one.
  std::vector<int> reached;
  TOnlineGhost::Note(reached, 2, 7);
  EXPECT_EQ(reached, (std::vector<int>{7, 7, 7}));

  EXPECT_EQ(FormatGhostGap(1234), "+1.234");
  EXPECT_EQ(FormatGhostGap(-456), "-0.456");
  EXPECT_EQ(FormatGhostGap(0), "-0.000");
  EXPECT_EQ(FormatGhostGap(61005), "+61.005");
}
