#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <string>

#include "app/credits.h"
#include "app/front_end.h"
#include "app/race_engine.h"
#include "app/settings_screen.h"
#include "app/splash.h"
#include "common/draw.h"
#include "fx/particle.h"
#include "fx/star_field.h"
#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/quit_signal.h"
#include "platform/random.h"
#include "progress/game_database.h"
#include "progress/sqliter.h"
#include "progress/tournament.h"
#include "race/ship_tuning.h"
#include "session/race_engine_hook.h"
#include "shell/config.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "shell/language_file.h"
#include "shell/languages.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/media.h"
#include "shell/menu_loop.h"
#include "shell/message_box.h"
#include "shell/music.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "track/track.h"
#include "ui/gui_events.h"

namespace {

constexpr const char* kSupportAddress = "https://quorbit.example.org/forum";

// Engine.ini's "saveloc" (its case kept: Linux paths are case-sensitive)
// or the documents folder.
std::string ChooseSaveDir() {
  const std::string saveloc = SaveDirFromSaveLoc(LoadStringVariableAsWritten(EngineIniPath(), "saveloc"));
  if (!saveloc.empty()) return saveloc;
  // Not every Linux home has a documents folder yet; without it the save
  // folder could not be made and the game would not start.
  const std::string documents = plat::DocumentsDir();
  plat::CreateDir(documents);
  return documents + "/Quorbit/";
}

void PrepareSaveFolder() {
  for (const char* sub : {"", "Settings/", "Database/", "Tracks/"}) plat::CreateDir(g_SaveDir + sub);
  // What saves cut short by a kill or a crash left behind.
  for (const char* sub : {"", "Settings/", "Database/", "Tracks/", "Ghosts/"}) {
    if (const int removed = plat::RemoveStaleTemporaries(g_SaveDir + sub); removed > 0) {
      LogProblem("Removed " + std::to_string(removed) + " unfinished save(s) from " + g_SaveDir + sub);
    }
  }
  const std::string testTrack = g_SaveDir + "Tracks/Test_Track.trk";
  if (plat::FileExists(testTrack)) return;
  // Made under a temporary name, so a copy cut short never passes for the track.
  const auto bytes = plat::CarriedBytes("incbin::Inc/Tracks/Test_Track.trk");
  if (!bytes || !plat::CreateNewFile(testTrack, *bytes)) LogProblem("Could not copy the test track to " + testTrack);
}

// False when Settings.ini is missing and cannot be written: the save folder
// is unusable.
bool PrepareSettingsFile() {
  if (plat::FileExists(SettingsIniPath())) return true;
  std::printf("Settings.ini doesn't exist. Writing new one. (1)\n");
  std::fflush(stdout);
  WriteDefaultSettings();
  return plat::FileExists(SettingsIniPath());
}

void SetCurrentLanguageFromSettings() {
  TLocale::SetCurrentLocale(LoadStringVariable(SettingsIniPath(), "language"));
}

void InitLanguageAndSkin() {
  LoadLanguageFile("Languages/QB.blf");
  SetCurrentLanguageFromSettings();
  plat::SetMaskColour(255, 0, 255);
  img_LanguageFlag = LoadMediaImage("Media/Nations/NationIm_" + TLocale::getText("Tag_NationId") + ".png");
  LogWrite("Load Skin");
  gui::AddFont("Default", "goodtime.ttf", 14);
  gui::AddFont("Large", "goodtime.ttf", 24);
  gui::LoadSkin("Skin");
  gui::SwitchScreen("screen_settings");
}

void OpenGameWindow() {
  g_ScreenW = static_cast<int>(LoadVariable(SettingsIniPath(), "screenw", 800, 12000));
  g_ScreenH = static_cast<int>(LoadVariable(SettingsIniPath(), "screenh", 600, 12000));
  g_FullScreen = static_cast<int>(LoadVariable(SettingsIniPath(), "fullscreen", 0, 1));
  g_OffsetX = (g_ScreenW - 800) / 2;
  g_OffsetY = (g_ScreenH - 600) / 2;
  SetGraphicsMode(g_FullScreen);
}

void ApplyGuiColours() {
  const std::string ini = EngineIniPath();
  gui::SetColours(LoadStringVariable(ini, "colpanel"), LoadStringVariable(ini, "colbutton"),
                  LoadStringVariable(ini, "coltext"), LoadVariable(ini, "panalpha", 0, 1),
                  LoadStringVariable(ini, "col4"));
  gui::SetResolution(g_ScreenW, g_ScreenH);
}

void LoadFonts() {
  fnt_Small = LoadMediaFont("incbin::Inc/trebucbd.ttf", 14, 4);
  fnt_Large = LoadMediaFont("incbin::Inc/goodtime.ttf", 32, 4);
  plat::SetFont(fnt_Large);
}

void LoadWeaponParticleAndMedalMedia() {
  TParticle::SetUpParticleImage();
  LoadWeaponMedia();
  LoadMedalImages();
}

// False when a quit signal came during loading: it is checked after every
// frame of the loading bar.
bool LoadMediaAndConstants() {
  const std::pair<int, void (*)()> steps[] = {{20, LoadMenuAndRaceSounds}, {30, LoadVoiceSounds},
                                              {60, LoadGlowImage},         {70, LoadShipTuning},
                                              {80, LoadShieldImage},       {90, LoadWeaponParticleAndMedalMedia}};
  for (const auto& [percent, load] : steps) {
    LoadingProgress(percent);
    if (plat::QuitRequested()) return false;
    load();
  }
  LoadingProgress(100);
  g_Detail = static_cast<int>(LoadVariable(SettingsIniPath(), "detail", 0, 1));
  g_Keys = {37, 39, 38, 40, 27, 32, 160};
  g_NumStars = static_cast<int>(LoadVariable(EngineIniPath(), "numstars", 1, 100));
  if (g_Detail == 0) g_NumStars = 8;
  g_CurrentTrack = TTrack::Create();
  TTournament::LoadTournaments();
  LoadingProgress(110);
  FillKeyNames();
  return !plat::QuitRequested();
}

void CreateExitButton() {
  gui::CreateImageButton("btn_ExitGame", "Skin/Graphics/Buttons/QuitSmall.png", 7, 7, 16, 16,
                         gui::FindGadget("pan_exitgame"));
  gui::SetText(gui::FindGadget("pan_title/lbl_version"), g_Version);
}

// The loops have unwound after a quit signal: the database is closed and
// the log's last line names the signal. Exit status 0, as for the exit button.
int EndOnQuitSignal() {
  g_Database.Close();
  LogWrite("End Program: " + plat::SignalName(plat::QuitSignal()));
  return 0;
}

// No window system (no X server, or one that cannot be opened): one line on
// standard error, and an exit status that says the run failed.
int EndWithoutDisplay() {
  g_Database.Close();
  const char* display = std::getenv("DISPLAY");
  const std::string where = display && *display ? std::string("cannot open the X display \"") + display + "\""
                                                : std::string("DISPLAY is not set");
  std::fprintf(stderr,
               "Quorbit: no display: %s (%s); the game needs an X server. To run it without one, as headless "
               "tests do, set SDL_VIDEODRIVER=offscreen.\n",
               where.c_str(), plat::GraphicsError().c_str());
  LogWrite("No display: " + plat::GraphicsError(), kLogError);
  return 2;
}

}  // namespace

int RunGame() {
  // First, before anything starts SDL (which would take SIGINT and SIGTERM
  // as a close request that the menus ignore).
  plat::InstallQuitSignals();
  plat::KeepFreedMemoryForReuse();
  plat::SetDisplayLostHandler([] {
    LogWrite("Display lost: the connection to the X server broke", kLogError);
    g_Database.Close();
  });
  // The language store and the known languages exist before anything else.
  TLocale::initLanguages();
  TLanguages::loadLanguages();
  gui::SetTextLookup([](const std::string& key) { return TLocale::getText(key); });
  // The toolkit only reports faults of the skin; they are never silent.
  gui::SetLogHook([](const std::string& line) { LogProblem("Skin: " + line); });

  plat::SetWindowTitle("Quorbit");
  g_SaveDir = ChooseSaveDir();
  PrepareSaveFolder();
  if (!PrepareSettingsFile()) {
    plat::Notify(std::string("Error 1: Unable to create save folder. Please go to ") + kSupportAddress +
                     " for assistance.",
                 true);
    return 1;
  }
  const GameDatabaseOpening database = OpenGameDatabase(g_SaveDir + "Database\\QB.db");
  if (!database.notice.empty()) plat::Notify(database.notice, false);

  if (!plat::OpenGraphics(600, 400, false, 0, 60)) return EndWithoutDisplay();
  InitLanguageAndSkin();
  plat::HidePointer();
  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  img_Logo = LoadMediaImage("Skin/Graphics/Buttons/LogoQB.png");
  if (!RunSettingsScreen()) {
    if (plat::QuitRequested()) return EndOnQuitSignal();
    g_Database.Close();
    return 0;
  }
  SaveSettings();

  LoadCredits();
  ReadLoopTiming();
  OpenGameWindow();
  if (!plat::GraphicsOpen()) return EndWithoutDisplay();
  plat::GameRandom().Seed(static_cast<uint64_t>(plat::CalendarMillis()));
  plat::FxRandom().Seed(static_cast<uint64_t>(plat::CalendarMillis()) * 31 + 7);

  img_Splash = LoadMediaImage("incbin::Inc/Splash1.jpg");
  img_Flare = LoadMediaImage("incbin::Inc/Flare.png");
  ShowSplash(img_Splash, 250, 0);
  if (plat::QuitRequested()) return EndOnQuitSignal();
  LoadingProgress(0);
  ApplyGuiColours();
  LoadingProgress(10);

  plat::JoyCount();
  plat::HidePointer();
  plat::SetBlend(plat::kLightBlend);
  LoadFonts();
  LogEnable(g_Debug);
  LogWrite("Load Language file");
  LoadLanguageFile("Languages/QB.blf");
  SetCurrentLanguageFromSettings();
  InitAudio();
  if (!LoadMediaAndConstants()) return EndOnQuitSignal();
  CreateExitButton();

  SetMessageBoxFrame([] { DrawFrontEnd(0, 1); });
  SetMessageBoxSound(PlayGuiSound);
  SetMusicFadeFrame([] { DrawFrontEnd(0, 0); });
  SetMenuLoop([](int fireworks) { DrawFrontEnd(fireworks, 1); }, ProcessGUIEvents);
  SetRaceEngine(RaceEngine);
  g_VoiceQueue.clear();
  g_LoopTime = plat::Millisecs();
  g_StarField = StarField::Create(g_NumStars);
  // Shown only while loading; kept, their pictures and textures would stay
  // for the whole game.
  img_Splash.reset();
  img_Flare.reset();
  plat::ReleaseFreedMemory();

  MainLoop();
  if (plat::QuitRequested()) return EndOnQuitSignal();
  LogWrite("End Program");
  return 0;
}
