#pragma once
// A race straight from the start screen's quick-race button while the race
// menus are still to come: a normal race, the player in ship 1 against the
// other eleven on the first stock track that loads. Afterwards the start
// screen and the title tune come back.

// Runs the race; false when no stock track could be loaded (nothing runs).
bool StartQuickRace();
