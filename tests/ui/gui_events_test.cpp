/*
 * Drives the exit button through the real event dispatcher: on each choice screen a click yields 0
 * and backs out to the start screen, while on the start screen it yields 1, stays there, and
 * closes the database.
 */
#include "ui/gui_events.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/gui.h"
#include "progress/sqliter.h"
#include "shell/log.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/temp_dir.h"

TEST(ExitButton, BacksOutOfChoiceScreensAndQuitsFromTheStart) {
  testsupport::HeadlessWindow window(800, 600);
  testsupport::GuiDriver driver;
  testsupport::TempDir dir;
  gui::Gadget* exit = gui::CreateImageButton("btn_ExitGame", "Skin/Graphics/Buttons/QuitSmall.png", 7, 7, 16, 16,
                                             gui::FindGadget("pan_exitgame"));
  ASSERT_NE(exit, nullptr);
  // An in-memory database gives the start-screen case something to close, which the check after
  // the loop relies on.
  ASSERT_EQ(g_Database.Open(":memory:", 1), 0);

  struct Case {
    const char* screen;
    int result;
    const char* after;
  };
  for (const Case& c : {Case{"screen_chooseship", 0, "screen_start"}, Case{"screen_options", 0, "screen_start"},
                        Case{"screen_choosetrack", 0, "screen_start"}, Case{"screen_start", 1, "screen_start"}}) {
    ASSERT_TRUE(gui::SwitchScreen(c.screen));
    driver.Frame();
    // Flushing drops events left from switching screens, so the dispatch below sees only the
    // click.
    gui::FlushEvents();
    driver.Click(exit);
    EXPECT_EQ(ProcessGUIEvents(), c.result) << c.screen;
    driver.Frame();
    EXPECT_EQ(gui::CurrentScreenName(), c.after) << c.screen;
  }
  EXPECT_FALSE(g_Database.IsOpen()) << "quitting closes the database";
  EXPECT_EQ(ProcessGUIEvents(), 0) << "nothing pending";
}
