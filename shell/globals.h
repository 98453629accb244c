#pragma once
// Process-wide state of the shell, shared by every subsystem. Objects owned
// by other subsystems are declared beside their classes: g_Database
// (progress/sqliter.h), g_CurrentTrack (track/track.h), g_Race (race/race_world.h).
#include <array>
#include <string>

extern std::string g_SaveDir;  // per-user save folder, ends with a separator
extern std::string g_DataDir;  // prefix of data paths; empty

extern int g_ScreenW;
extern int g_ScreenH;
extern int g_FullScreen;
extern int g_OffsetX;
extern int g_OffsetY;
extern int g_Debug;
extern int g_Detail;
extern int g_NumStars;

extern int g_UpdatesPerSecond;
extern int g_GameSpeed;
extern int g_UpdateStep;
extern int g_GameClock;
extern int g_PauseOffset;
extern int g_LoopTime;
extern int g_Accumulator;
extern int g_Fps;
extern int g_FrameCount;
extern int g_FpsTime;

extern int g_SettingsDone;  // the start-up settings screen was confirmed
extern int g_JoyCount;

extern int g_RaceType;    // 0 none, 1 race, 2 tournament race, 3 eliminator, 4 survival
extern int g_Difficulty;  // 1 easy, 2 normal, 3 hard

extern float g_MusicVolume;
extern float g_EffectsVolume;

extern std::array<int, 7> g_Keys;
extern std::array<std::string, 300> g_KeyNames;

extern const std::string g_Version;
