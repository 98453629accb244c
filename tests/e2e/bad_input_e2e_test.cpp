// The program's answers to a broken installation, run without an X server:
// each of these happens before any window is needed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/game_process.h"

namespace fs = std::filesystem;

TEST(BrokenInstall, SaveFolderThatCannotBeCreatedStopsWithError1) {
  GameProcess game;
  game.SetSaveLoc("/proc/quorbit-no-such-place/");
  game.Start(false);
  EXPECT_EQ(game.Wait(60000), 1);
  EXPECT_NE(ReadFile(game.StdoutPath()).find("Settings.ini doesn't exist. Writing new one. (1)"), std::string::npos);
  const std::string err = ReadFile(game.StderrPath());
  EXPECT_NE(err.find("Error 1: Unable to create save folder. Please go to "), std::string::npos) << err;
  EXPECT_NE(err.find(" for assistance."), std::string::npos) << err;
}

TEST(BrokenInstall, MissingLanguageFileIsTheOneStop) {
  GameProcess game({"Languages"});
  game.Start(false);
  EXPECT_EQ(game.Wait(60000), 1);
  const std::string err = ReadFile(game.StderrPath());
  EXPECT_NE(err.find("blf file 'Languages/QB.blf' not found"), std::string::npos) << err;
  // The save folder was prepared before.
  EXPECT_TRUE(fs::exists(game.SaveDir() + "Database/QB.db"));
}

TEST(BrokenInstall, MissingEngineIniUsesTheDocumentsFolder) {
  GameProcess game;
  fs::remove(game.Folder() + "Settings/Engine.ini");
  game.Start(false);
  // Without Engine.ini "saveloc" is empty: the save folder goes into the
  // documents folder (HOME is the game's folder here, without "Documents").
  const std::string settings = game.Folder() + "Documents/Quorbit/Settings/Settings.ini";
  const std::string database = game.Folder() + "Documents/Quorbit/Database/QB.db";
  // Settings.ini is written before the database is copied: wait for both.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(fs::exists(settings) && fs::exists(database)) && std::chrono::steady_clock::now() < deadline &&
         game.Running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(fs::exists(settings));
  EXPECT_TRUE(fs::exists(database));
  EXPECT_FALSE(fs::exists(game.SaveDir()));
}
