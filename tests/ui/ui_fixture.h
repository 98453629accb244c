#pragma once
// The front end's world for ui tests: the real skin at 800x600 on a headless
// window, the starting database and a save folder in a temporary folder, the
// track and the twelve ships. Clicks go through the platform's input and the
// GUI toolkit to the one event dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/temp_dir.h"

class UiTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Clicks the gadget at path and runs the dispatcher once; its result.
  int ClickAndDispatch(const char* path);
  // Answers every message box with Enter at once, keeping its text in
  // notices_ (once per frame drawn, one frame per box).
  void AnswerMessageBoxes();

  testsupport::HeadlessWindow window_{800, 600};
  testsupport::GuiDriver driver_;
  testsupport::TempDir temp_;
  std::vector<std::string> notices_;

private:
  std::string savedSaveDir_;
};
