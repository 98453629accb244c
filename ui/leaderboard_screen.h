#pragma once
// The online leaderboard screen ("screen_leaderboards"), opened from the
// results of a normal or tournament race: the best times of the race's board
// (its track, type and lap count) from the service, the player's own time,
// and the upload of the race's run, which the service replays before it
// lists the time. A race the player did not finish has no upload. While a
// request is under way the screen keeps drawing and shows that it is
// connecting; its buttons wait until the reply is in.
#include <functional>
#include <optional>
#include <string>

// Shows the screen with the list fetched, and runs it until its OK button.
// Returns 0.
int SetUpScreen_Leaderboards();

// Fetches the current track's list into "pan_leaderboard/tbl_leaderboard"
// and selects the first row of the driver named highlight. 1 when the reply
// was read to its proper end, else 0 (the rows read so far stay; a failed
// transfer leaves one row saying the service cannot be reached).
int RetrieveLeaderboard(const std::string& highlight);

// True when the race just run on this track can be uploaded: the player
// finished a normal or tournament race and its run was recorded.
bool CanUpload();

// Asks the driver's name (2 to 12 characters; a longer one is cut) and
// uploads the race's run with its time under it (and the track file of a
// player's own track); a taken upload refreshes the list with the player's
// row selected, a refused one shows the service's reason. Nothing when
// CanUpload is false. Returns 0.
int SubmitLapTime();
// The same with the question and the notices (a text key and the text put
// for its "$item") given to functions (for tests): askName returns the typed
// text, or none when nobody can be asked.
int SubmitLapTime(const std::function<std::optional<std::string>()>& askName,
                  const std::function<void(const std::string&, const std::string&)>& notice);

// Fetches the run behind the selected row's time and keeps it as the ghost
// of the next race on this track (session/online_ghost.h); the notices say
// whose ghost waits, or why there is none. Returns 0.
int FetchGhost();
// The same with the notices given to a function (for tests).
int FetchGhost(const std::function<void(const std::string&, const std::string&)>& notice);
