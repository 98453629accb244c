#include "app/startup.h"

// Replaced by the real start-up sequence.
int RunGame() { return 0; }
