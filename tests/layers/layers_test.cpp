/*
 * Checks the source tree against the build's layer table, with a top layer for tools and server
 * added. One test turns each upward include in the real tree into a failure. Another checks that
 * the table and the program's top-level folders match both ways. A third runs UpwardIncludes on a
 * small tree built for the test, fixing which includes count and the exact message text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/layers/include_layers.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Parent folders are made first so nested paths like ui/screens/menu.h can be written. The
// temporary stream is flushed and closed at the end of the statement.
void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

// The programs beside the game (tools, the leaderboard service) sit above
// every layer: they may use any of them, and none may use them.
std::vector<std::vector<std::string>> LayersWithProgramsBeside() {
  auto layers = layers::ParseLayers(QUORBIT_LAYERS);
  // Appended last, so these folders form the highest layer.
  layers.push_back({"tools", "server"});
  return layers;
}

}  // namespace

TEST(Layers, NoSourceIncludesAHigherLayer) {
  const auto layers = LayersWithProgramsBeside();
  // Each message becomes its own failure; an empty result passes.
  for (const std::string& message : layers::UpwardIncludes(QUORBIT_SOURCE_DIR, layers)) ADD_FAILURE() << message;
}

// Every folder of program code is in the table: a new folder cannot slip
// past the check by being left out of it.
TEST(Layers, EveryProgramFolderHasALayer) {
  std::set<std::string> listed;
  for (const auto& layer : LayersWithProgramsBeside()) listed.insert(layer.begin(), layer.end());
  // Top-level folders that hold no program code and so need no layer.
  const std::set<std::string> notProgram = {"bench", "build", "cmake", "data", "scripts", "tests"};
  for (const auto& entry : fs::directory_iterator(QUORBIT_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    // Skips plain files and hidden folders such as ".git".
    if (!entry.is_directory() || name[0] == '.' || notProgram.count(name)) continue;
    EXPECT_TRUE(listed.count(name)) << name << "/ is not in the layer table";
  }
  // The reverse check: a folder in the table that does not exist on disk is also a failure.
  for (const std::string& folder : listed) {
    EXPECT_TRUE(fs::is_directory(fs::path(QUORBIT_SOURCE_DIR) / folder)) << folder << "/ is listed but missing";
  }
}

TEST(Layers, ReportsOnlyIncludesThatPointUp) {
  testsupport::TempDir root;
  WriteFile(root.Path() + "shell/music.cpp",
            "#include \"shell/music.h\"\n"
            "#include <vector>\n"
            "#include \"platform/audio.h\"\n"
            "  #  include \"app/front_end.h\"\n");
  // race including track stays within one layer. "tests" is in no layer, so both lines pass.
  WriteFile(root.Path() + "race/car.cpp", "#include \"track/track.h\"\n#include \"tests/support/x.h\"\n");
  WriteFile(root.Path() + "ui/screens/menu.h", "#include \"app/main.h\"\n");
  const auto layers = layers::ParseLayers("platform shell race,track ui app");
  ASSERT_EQ(layers.size(), 5u);
  EXPECT_EQ(layers[2], (std::vector<std::string>{"race", "track"}));

  // shell comes before ui because folders are walked in name order; the nested header is named by
  // its path below root.
  const std::vector<std::string> expected = {
      "shell/music.cpp:4 includes \"app/front_end.h\": layer shell may not include layer app, which lies above it",
      "ui/screens/menu.h:1 includes \"app/main.h\": layer ui may not include layer app, which lies above it",
  };
  EXPECT_EQ(layers::UpwardIncludes(root.Path(), layers), expected);
}
