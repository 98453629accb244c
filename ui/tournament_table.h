#pragma once
// The tournament choice screen ("screen_choosetournament").

// Lists every tournament with its number of races and the medal (or lock)
// it holds on the current difficulty, whose name heads the medal column;
// the first row is selected.
void SetUpTournamentTable();

// OK on the tournament screen: a tournament locked on this difficulty gets
// a notice and the screen stays; otherwise the ship screen follows, the
// tournament staying selected for the run. Nothing without a selection.
void TournamentChosen();
