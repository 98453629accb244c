#pragma once
// The ship choice: the table of the team's ships with their ratings, locked
// ones behind a padlock, and OK on it, which runs the race or tournament.

// Fills "pan_chooseship/tbl_ships" from the database's team table (name,
// acceleration, top speed, handling, shield as stored) and selects row 0.
void SetUpShipTable();
// OK: a locked ship gets the notice "CMESSAGE_SHIPLOCKED", no selection (or
// a row without a ship) nothing; otherwise the ship becomes the player's,
// the roster is reset and the race (or the tournament) runs. Afterwards the
// title tune and the start screen come back. False when refused.
bool ShipChosen();
