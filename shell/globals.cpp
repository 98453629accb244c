/*
 * Defines the shell's shared state with its start values; ReadLoopTiming, for one, replaces the
 * loop timing ones.
 */
#include "shell/globals.h"

std::string g_SaveDir;
std::string g_DataDir;

int g_ScreenW = 800;
int g_ScreenH = 600;
int g_FullScreen = 0;
int g_OffsetX = 0;
int g_OffsetY = 0;
int g_Debug = 0;
int g_Detail = 1;
int g_NumStars = 1;

int g_UpdatesPerSecond = 60;
int g_GameSpeed = 60;
// 1000 / 60 rounded down, the value ReadLoopTiming derives for the default rate.
int g_UpdateStep = 16;
int g_GameClock = 0;
int g_PauseOffset = 0;
int g_LoopTime = 0;
int g_Accumulator = 0;
int g_Fps = 0;
int g_FrameCount = 0;
int g_FpsTime = 0;

int g_SettingsDone = 0;
int g_JoyCount = 0;

int g_RaceType = 0;
int g_Difficulty = 1;

float g_MusicVolume = 1.0f;
float g_EffectsVolume = 1.0f;

std::array<int, 7> g_Keys = {37, 39, 38, 40, 27, 32, 160};
std::array<std::string, 300> g_KeyNames;

const std::string g_Version = "v1.0";
