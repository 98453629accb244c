#include "app/startup.h"

// Program entry: returns RunGame's result as the exit status.
int main() { return RunGame(); }
