#pragma once
// The one GUI event dispatcher every waiting loop drains each frame.

// Handles every pending GUI event: plays the GUI sounds and runs the action
// of the gadget that sent it. 1 when the innermost running loop must end.
int ProcessGUIEvents();
