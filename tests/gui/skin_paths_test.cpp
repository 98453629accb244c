// The real skin provides every screen and gadget path the game looks up,
// each with the kind the game uses it as.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "shell/locale.h"
#include "tests/support/gui_driver.h"

namespace {

using gui::Kind;

// One expected lookup: a "panel/gadget" path or a bare panel name, and the kind the game treats it
// as.
struct PathCase {
  const char* path;
  Kind kind;
};

// Two tests read this table: one checks that each path exists with its kind, the other that it
// fits on an 800x600 screen. A new entry is checked both ways.
constexpr PathCase kPaths[] = {
    // start-up settings
    {"pan_settings/btn_ok", Kind::kButton},
    {"pan_settings/cmb_language", Kind::kComboBox},
    {"pan_settings/cmb_screen", Kind::kComboBox},
    {"pan_settings/cmb_detail", Kind::kComboBox},
    {"pan_settings/cmb_res", Kind::kComboBox},
    {"pan_settings/lbl_detail", Kind::kLabel},
    {"pan_settings/lbl_joypad", Kind::kLabel},
    // title and exit
    {"pan_exitgame", Kind::kPanel},
    {"pan_title/lbl_title", Kind::kLabel},
    {"pan_title/lbl_version", Kind::kLabel},
    // start and choices
    {"pan_start/btn_quickrace", Kind::kButton},
    {"pan_start/btn_tournament", Kind::kButton},
    {"pan_start/btn_options", Kind::kButton},
    {"pan_start/btn_editor", Kind::kButton},
    {"pan_chooseracetype/btn_normalrace", Kind::kButton},
    {"pan_chooseracetype/btn_eliminator", Kind::kButton},
    {"pan_chooseracetype/btn_survival", Kind::kButton},
    {"pan_choosedifficulty/btn_easy", Kind::kButton},
    {"pan_choosedifficulty/btn_normal", Kind::kButton},
    {"pan_choosedifficulty/btn_hard", Kind::kButton},
    {"pan_choosetrack/btn_ok", Kind::kButton},
    {"pan_choosetournament/btn_ok", Kind::kButton},
    {"pan_chooseship/btn_ok", Kind::kButton},
    {"pan_choosetrack/tbl_tracks", Kind::kTable},
    {"pan_choosetournament/tbl_tournaments", Kind::kTable},
    {"pan_chooseship/tbl_ships", Kind::kTable},
    // race
    {"pan_racepaused", Kind::kPanel},
    {"pan_raceinfo", Kind::kPanel},
    {"pan_tournamentinfo", Kind::kPanel},
    {"pan_racepaused/btn_quit", Kind::kButton},
    {"pan_racepaused/btn_options", Kind::kButton},
    {"pan_racepaused/btn_replay", Kind::kButton},
    {"pan_racepaused/btn_continue", Kind::kButton},
    {"pan_raceinfo/btn_leaderboards", Kind::kButton},
    {"pan_raceinfo/btn_continue", Kind::kButton},
    {"pan_tournamentinfo/btn_continue", Kind::kButton},
    {"pan_raceinfo/lbl_title", Kind::kLabel},
    {"pan_tournamentinfo/lbl_title", Kind::kLabel},
    {"pan_raceinfo/tbl_info", Kind::kTable},
    {"pan_tournamentinfo/tbl_info", Kind::kTable},
    // editor
    {"pan_editorcontrols/btn_base", Kind::kButton},
    {"pan_editorcontrols/btn_track", Kind::kButton},
    {"pan_editorcontrols/btn_objects", Kind::kButton},
    {"pan_editorcontrols/btn_checkp", Kind::kButton},
    {"pan_editorcontrols/btn_racing", Kind::kButton},
    {"pan_editorcontrols/btn_pit", Kind::kButton},
    {"pan_editorcontrols/btn_walls", Kind::kButton},
    {"pan_editornewtrack/btn_newtrack", Kind::kButton},
    {"pan_editorloadtrack/btn_loadtrack", Kind::kButton},
    {"pan_editorloadtrack/btn_deletetrack", Kind::kButton},
    {"pan_editorsavetrack/btn_savetrack", Kind::kButton},
    {"pan_editorcontinue/btn_continue", Kind::kButton},
    {"pan_editorexit/btn_exit", Kind::kButton},
    {"pan_editorhelp/btn_help", Kind::kButton},
    {"pan_editorloadtrack", Kind::kPanel},
    {"pan_editorloadtrack/tbl_load", Kind::kTable},
    {"pan_editorsavetrack/txt_name", Kind::kTextField},
    // options
    {"pan_options", Kind::kPanel},
    {"pan_options/sld_laps", Kind::kSlider},
    {"pan_options/sld_view", Kind::kSlider},
    {"pan_options/sld_volumefx", Kind::kSlider},
    {"pan_options/sld_volumemusic", Kind::kSlider},
    {"pan_options/lbl_lap", Kind::kLabel},
    {"pan_options/lbl_view", Kind::kLabel},
    {"pan_options/lbl_volumefx", Kind::kLabel},
    {"pan_options/lbl_volumemusic", Kind::kLabel},
    {"pan_options/chk_map", Kind::kCheckbox},
    {"pan_options/chk_fullscreen", Kind::kCheckbox},
    {"pan_options/chk_bomb", Kind::kCheckbox},
    {"pan_options/btn_left", Kind::kButton},
    {"pan_options/btn_right", Kind::kButton},
    {"pan_options/btn_up", Kind::kButton},
    {"pan_options/btn_down", Kind::kButton},
    {"pan_options/btn_pause", Kind::kButton},
    {"pan_options/btn_shoot", Kind::kButton},
    {"pan_options/btn_ok", Kind::kButton},
    // leaderboard
    {"pan_leaderboard/tbl_leaderboard", Kind::kTable},
    {"pan_leaderboard/btn_refresh", Kind::kButton},
    {"pan_leaderboard/btn_upload", Kind::kButton},
    {"pan_leaderboard/btn_ok", Kind::kButton},
    {"pan_leaderboard/lbl_time", Kind::kLabel},
    // message box
    {"pan_messageboxback", Kind::kPanel},
    {"pan_messageboxfore", Kind::kPanel},
    {"pan_messageboxfore/lbl_Description", Kind::kLabel},
    {"pan_messageboxfore/btn_yes", Kind::kButton},
    {"pan_messageboxfore/btn_no", Kind::kButton},
    {"pan_messageboxfore/txt_field", Kind::kTextField},
};

// Names passed to SwitchScreen. Each must both switch and read back unchanged.
constexpr const char* kScreens[] = {
    "screen_settings",       "screen_start",        "screen_chooseracetype", "screen_choosedifficulty",
    "screen_choosetrack",    "screen_choosetournament", "screen_chooseship",  "screen_options",
    "screen_racepaused",     "screen_raceinfo",     "screen_tournamentinfo", "screen_leaderboards",
    "screen_editor",
};

TEST(SkinPaths, EveryPathTheGameUsesHasItsKind) {
  testsupport::GuiDriver driver;
  for (const PathCase& c : kPaths) {
    // Attaches the path to any failure in this pass of the loop, so the failing entry is named.
    SCOPED_TRACE(c.path);
    gui::Gadget* g = gui::FindGadget(c.path);
    // ASSERT ends the test at the first missing path, because KindOf and PathOf would otherwise
    // get a null gadget.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(gui::KindOf(g), c.kind);
    // The path read back is the one looked up, also for gadgets in a group.
    EXPECT_EQ(gui::PathOf(g), c.path);
  }
}

TEST(SkinPaths, EveryScreenSwitchesByName) {
  testsupport::GuiDriver driver;
  for (const char* screen : kScreens) {
    // A false return means the name was not taken; the name is added to the failure message.
    EXPECT_TRUE(gui::SwitchScreen(screen)) << screen;
    // Catches a name that is accepted but leads to a different screen.
    EXPECT_EQ(gui::CurrentScreenName(), screen);
  }
}

// Every panel the game uses must be on a screen or be a pop-up; each
// gadget path must lie inside an 800x600 screen when its panel is placed.
TEST(SkinPaths, GadgetsFitTheSmallestScreen) {
  testsupport::GuiDriver driver;
  for (const PathCase& c : kPaths) {
    SCOPED_TRACE(c.path);
    gui::Gadget* g = gui::FindGadget(c.path);
    ASSERT_NE(g, nullptr);
    // The skip comes after the null check, so this panel must still exist even though its size is
    // not checked.
    if (std::string(c.path) == "pan_messageboxback") continue;  // sized by the game
    EXPECT_GE(gui::ScreenX(g), 0);
    EXPECT_GE(gui::ScreenY(g), 0);
    // The right edge is ScreenX plus Width. A gadget at x 700 with width 120 ends at 820 and
    // fails.
    EXPECT_LE(gui::ScreenX(g) + gui::Width(g), 800);
    EXPECT_LE(gui::ScreenY(g) + gui::Height(g), 600);
  }
}

// A key missing from the language file would show as "@" and the key.
TEST(SkinPaths, EveryTextKeyOfTheSkinIsInTheLanguageFile) {
  testsupport::GuiDriver driver;
  // Loaded only when texts are empty, so a language already loaded in this process is kept.
  if (TLocale::texts.empty()) TLocale::LoadFromBLF("Languages/QB.blf");
  // Without texts, every key below would fail and hide the real cause.
  ASSERT_FALSE(TLocale::texts.empty());
  std::vector<std::string> keys;
  // Records each key the skin asks for while still returning the real text. keys is captured by
  // reference.
  gui::SetTextLookup([&keys](const std::string& key) {
    keys.push_back(key);
    return TLocale::getText(key);
  });
  // Keys are gathered only during this load, while the hook is set.
  ASSERT_TRUE(gui::LoadSkin("Skin"));
  // Removed at once, so later lookups cannot push into keys after it goes out of scope.
  gui::SetTextLookup(nullptr);
  // More than 50 keys shows the hook really ran. A count near zero would let the loop below pass
  // without checking anything.
  EXPECT_GT(keys.size(), 50u);
  // Each recorded key must be in the language file. A key asked for twice is checked twice.
  for (const std::string& key : keys) EXPECT_TRUE(TLocale::texts.count(key)) << key;
}

}  // namespace
