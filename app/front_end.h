#pragma once
// The menus' frame and loop.

// Menu-star-field scroll value.
extern float g_StarScroll;

// The menu loop: start screen, options, roster, title tune; returns when the
// event dispatcher says so at menu level (the exit button).
void MainLoop();
// One menu frame. fireworks 1 keeps explosions going (tournament results),
// 0 lets an occasional firework go off; drawGui 0 leaves the GUI out (while
// music fades).
void DrawFrontEnd(int fireworks, int drawGui);
// Every 5 s of game time on the start screen, the next credits line as a
// screen message near the bottom.
void ShowCreditsTicker();
