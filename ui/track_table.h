#pragma once
// The track choice: the table of tracks to race, the track loaded as soon as
// a row is chosen (for the preview), and OK on it.
#include <string>
#include <vector>

// The track names of the tournaments, in tournament order, which head the
// track table.
std::vector<std::string> TournamentTrackNames();

// Fills "pan_choosetrack/tbl_tracks": the tournament tracks (each name once),
// then every ".trk" file of the save folder's "Tracks" folder, as they come
// (a saved track named like a tournament track shows twice). Selects and
// loads the first row.
void SetUpTrackTable(const std::vector<std::string>& tournamentTracks);
// Loads the track of the selected row without music; nothing when none.
void LoadChosenTrack();
// The name in the selected row, "" when none.
std::string ChosenTrackName();
// OK: on to the ship choice, unless no row is selected (nothing happens) or
// the loaded track has no checkpoint lines, which cannot be raced (a notice
// says so and the screen stays). True when it moved on.
bool TrackChosen();
