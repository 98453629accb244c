#pragma once
// A race straight from the start screen's quick-race button while the race
// menus and the race session are still to come: the player in ship 1 against
// the other eleven on the first stock track that loads, started at once.
// Escape returns to the start screen.

// Runs the race; false when no stock track could be loaded (nothing runs).
bool StartQuickRace();
