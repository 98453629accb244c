/*
 * Start-up values: view 3 (zoom 1.0), bomb zoom on, minimap shown.
 */
#include "shell/view_options.h"

int g_View = 3;
int g_BombZoom = 1;
int g_BombZoomUntil = 0;
int g_ShowMiniMap = 1;
