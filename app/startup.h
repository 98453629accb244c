#pragma once
// The program: start-up, the menu loop, and the end.
int RunGame();
