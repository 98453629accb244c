#pragma once
// The program: start-up, the menu loop, and the end. Returns the exit status.
int RunGame();
