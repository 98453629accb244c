// Mutated skin files: each reader survives them, and a skin with one damaged
// file still loads, switches screens and draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/skin_loader.h"
#include "platform/files.h"
#include "tests/support/headless_window.h"
#include "tests/support/mutation.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct SkinFile {
  std::string name;  // below the skin folder
  std::string text;
};

std::vector<SkinFile> ShippedSkinFiles() {
  std::vector<SkinFile> files;
  files.push_back({"Fonts/Fonts.xml", *plat::ReadTextFile("Skin/Fonts/Fonts.xml")});
  for (const char* folder : {"Panels", "Screens"}) {
    for (const std::string& name : plat::ListDir(std::string("Skin/") + folder)) {
      const std::string file = std::string(folder) + "/" + name;
      if (name.ends_with(".xml")) files.push_back({file, *plat::ReadTextFile("Skin/" + file)});
    }
  }
  return files;
}

// QUORBIT_SKIN_FUZZ sets the number of inputs for long runs.
TEST(SkinFiles, SurviveMutation) {
  testsupport::HeadlessWindow window(800, 600);
  const std::vector<SkinFile> shipped = ShippedSkinFiles();
  ASSERT_GE(shipped.size(), 3u);
  // A whole skin to damage one file of at a time: the shipped files, with
  // the shipped pictures and fonts linked in.
  testsupport::TempDir dir(true);
  const std::string skin = dir.Path() + "Skin";
  fs::create_directory(skin);
  for (const auto& entry : fs::directory_iterator("Skin")) {
    const std::string name = entry.path().filename().string();
    if (name == "Panels" || name == "Screens" || name == "Fonts") {
      fs::create_directory(skin + "/" + name);
    } else {
      fs::create_directory_symlink(fs::absolute(entry.path()), skin + "/" + name);
    }
  }
  for (const SkinFile& f : shipped) ASSERT_TRUE(plat::WriteTextFile(skin + "/" + f.name, f.text));
  for (const auto& entry : fs::directory_iterator("Skin/Fonts")) {
    if (entry.path().extension() != ".xml") fs::create_symlink(fs::absolute(entry.path()), skin + "/Fonts/" + entry.path().filename().string());
  }

  gui::SetLogHook([](const std::string&) {});
  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_SKIN_FUZZ", 2000);
  for (long n = 0; n < run.runs; ++n) {
    const SkinFile& file = shipped[run.rng() % shipped.size()];
    std::string text = file.text;
    testsupport::Mutate(text, run.rng);
    gui::SkinFiles read;
    if (file.name.starts_with("Fonts/")) {
      gui::ReadFontsXml(text, file.name, read);
      for (const gui::FontEntry& f : read.fonts) ASSERT_TRUE(!f.name.empty() && !f.file.empty() && f.size > 0);
    } else if (file.name.starts_with("Panels/")) {
      gui::ReadPanelsXml(text, file.name, dir.Path() + "NoPictures", read);
    } else {
      gui::ReadScreensXml(text, file.name, read);
    }
    // Now and then the whole skin with this one file damaged, drawn.
    if (n % 50 == 0) {
      ASSERT_TRUE(plat::WriteTextFile(skin + "/" + file.name, text));
      gui::LoadSkin(skin);
      for (const char* screen : {"screen_settings", "screen_start", "screen_options", "screen_racepaused"}) {
        gui::SwitchScreen(screen);
        gui::Refresh();
      }
      gui::OpenPopup("pan_messageboxfore");
      gui::Refresh();
      gui::ClosePopup("pan_messageboxfore");
      ASSERT_TRUE(plat::WriteTextFile(skin + "/" + file.name, file.text));
    }
  }
  gui::SetLogHook(nullptr);
  testsupport::ReportMutationRun(run, "skin files");
}

}  // namespace
