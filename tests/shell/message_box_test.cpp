// The modal message box: its buttons and texts, the optional field, and how
// Enter and Escape answer it. Each frame of the box's loop plays one scripted
// step of input.
#include "shell/message_box.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/quit_signal.h"
#include "shell/globals.h"
#include "tests/support/gui_driver.h"

namespace {

using testsupport::GuiDriver;

// Key codes passed to the driver's Key calls.
constexpr int kEnter = 13, kEscape = 27;

class MessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The screen size is set and screen_start is opened before the lookups, so the box's gadgets
    // exist and can be found by path.
    g_ScreenW = 800;
    g_ScreenH = 600;
    gui::SwitchScreen("screen_start");
    fore_ = gui::FindGadget("pan_messageboxfore");
    yes_ = gui::FindGadget("pan_messageboxfore/btn_yes");
    no_ = gui::FindGadget("pan_messageboxfore/btn_no");
    field_ = gui::FindGadget("pan_messageboxfore/txt_field");
    label_ = gui::FindGadget("pan_messageboxfore/lbl_Description");
    // Each frame runs in this order: the fail-safe Escape after 50 frames, Observe on the first
    // frame before any input, the script step, and then the GUI frame that processes it.
    SetMessageBoxFrame([this] {
      ++frames_;
      if (frames_ > 50) {
        gui_.input().Key(kEscape, true);  // a box the script cannot answer must not hang the test
        gui_.input().Key(kEscape, false);
      }
      if (frames_ == 1) Observe();
      if (frames_ <= static_cast<int>(script_.size())) script_[frames_ - 1]();
      gui_.Frame();
    });
    // Records each sound kind the box asks for instead of playing it.
    SetMessageBoxSound([this](int kind) { sounds_.push_back(kind); });
  }
  void TearDown() override {
    // Removes the frame hook, the sound hook and the text lookup so that later tests see the
    // defaults.
    SetMessageBoxFrame(nullptr);
    SetMessageBoxSound(nullptr);
    gui::SetTextLookup(nullptr);
  }

  // What the box shows in its first frame.
  void Observe() {
    yesText_ = gui::Text(yes_);
    noText_ = gui::Text(no_);
    noShown_ = gui::IsVisible(no_);
    fieldShown_ = gui::IsVisible(field_);
    description_ = gui::Text(label_);
    yesX_ = gui::X(yes_);
    height_ = gui::Height(fore_);
    yesY_ = gui::Y(yes_);
    // Bottom edge of the label, compared with the buttons' top edge in the tall-box test.
    labelBottom_ = gui::Y(label_) + gui::Height(label_);
    bothOpen_ = gui::IsPopupOpen("pan_messageboxback") && gui::IsPopupOpen("pan_messageboxfore");
  }

  std::function<void()> Tap(int vk) {
    return [this, vk] {
      // A tap presses and releases inside one frame.
      gui_.input().Key(vk, true);
      gui_.input().Key(vk, false);
    };
  }
  std::function<void()> Type(std::string text) {
    return [this, text] { gui_.input().Text(text); };
  }
  // A click takes two frames: press, then release.
  void AddClick(gui::Gadget* g) {
    // Clicks at the gadget's centre.
    script_.push_back([this, g] { gui_.input().MouseButton(1, true, GuiDriver::MidX(g), GuiDriver::MidY(g)); });
    script_.push_back([this, g] { gui_.input().MouseButton(1, false, GuiDriver::MidX(g), GuiDriver::MidY(g)); });
  }
  std::function<void()> Idle() {
    return [] {};
  }

  GuiDriver gui_;
  gui::Gadget* fore_ = nullptr;
  gui::Gadget* yes_ = nullptr;
  gui::Gadget* no_ = nullptr;
  gui::Gadget* field_ = nullptr;
  gui::Gadget* label_ = nullptr;
  std::vector<std::function<void()>> script_;
  std::vector<int> sounds_;
  int frames_ = 0;
  std::string yesText_, noText_, description_;
  bool noShown_ = false, fieldShown_ = false, bothOpen_ = false;
  int yesX_ = 0;
  int height_ = 0, yesY_ = 0, labelBottom_ = 0;
};

TEST_F(MessageBoxTest, KindZeroShowsOkEvenWithAYesText) {
  script_ = {Idle(), Tap(kEnter)};
  // Kind 0 shows only a centred OK button, ignoring the yes and no texts it was given. It answers
  // 1 and closes both popups.
  EXPECT_EQ(MessageBox("CMESSAGE_SHIPLOCKED", 0, "", "Sure", "Never"), 1);
  EXPECT_EQ(yesText_, "OK");
  EXPECT_FALSE(noShown_);
  EXPECT_FALSE(fieldShown_);
  // Centred: half the box's width minus half the button's width.
  EXPECT_EQ(yesX_, gui::Width(fore_) / 2 - gui::Width(yes_) / 2);
  EXPECT_TRUE(bothOpen_);
  EXPECT_FALSE(gui::IsPopupOpen("pan_messageboxback"));
  EXPECT_FALSE(gui::IsPopupOpen("pan_messageboxfore"));
}

// A text of many lines (the editor's help) makes the box tall enough to
// show them all above its buttons, within the screen; the next box is of
// the usual size again.
TEST_F(MessageBoxTest, ALongTextMakesTheBoxTaller) {
  // Read before any box opens, as the reference for the usual size.
  const int usual = gui::Height(fore_), usualYes = gui::Y(yes_);
  std::string lines = "Walls";
  for (int i = 0; i < 12; ++i) lines += "\nLine " + std::to_string(i);
  // The message text becomes just $item, so the label shows the 13 lines passed as the item.
  gui::SetTextLookup([](const std::string& key) { return key == "CMESSAGE_EDITORREPORT" ? "$item" : key; });
  script_ = {Tap(kEnter)};
  EXPECT_EQ(MessageBox("CMESSAGE_EDITORREPORT", 0, lines), 1);
  EXPECT_GT(height_, usual);
  EXPECT_LE(height_, g_ScreenH);
  EXPECT_GE(labelBottom_ - gui::Y(label_), gui::TextHeight(label_)) << "every line inside the label";
  EXPECT_LE(labelBottom_, yesY_) << "the lines end above the buttons";
  // frames_ is reset before each further box so that Observe runs again on its first frame.
  frames_ = 0;
  script_ = {Tap(kEnter)};
  EXPECT_EQ(MessageBox("CMESSAGE_EDITORREPORT", 0, "Short"), 1);
  EXPECT_EQ(height_, usual);
  EXPECT_EQ(yesY_, usualYes);
}

TEST_F(MessageBoxTest, OkIsLookedUpLikeTheOtherTexts) {
  // Every other key comes back bracketed, so the plain key OK would show if it were not looked up.
  gui::SetTextLookup([](const std::string& key) { return key == "OK" ? std::string("Aceptar") : "[" + key + "]"; });
  script_ = {Tap(kEnter)};
  EXPECT_EQ(MessageBox("CMESSAGE_SHIPLOCKED", 0), 1);
  EXPECT_EQ(yesText_, "Aceptar");
}

// A quit signal closes the box as "no" at its next frame, so that the loops
// around it can end too.
TEST_F(MessageBoxTest, QuitSignalClosesTheBox) {
  plat::InstallQuitSignals();
  // SIGTERM is raised in frame 2. frames_ stays at 2 because the box ends before it calls the
  // frame hook again.
  script_ = {Idle(), [] { raise(SIGTERM); }, Idle(), Idle()};
  EXPECT_EQ(MessageBox("CMESSAGE_QUITRACE", 1), 0);
  const int noted = plat::QuitSignal();
  // Restores the default handlers and clears the noted signal so that later tests are unaffected.
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
  plat::ResetQuitSignal();
  EXPECT_EQ(noted, SIGTERM);
  EXPECT_EQ(frames_, 2);
  EXPECT_FALSE(gui::IsPopupOpen("pan_messageboxfore"));
}

TEST_F(MessageBoxTest, KindOneLabelsItemAndButtons) {
  gui::SetTextLookup([](const std::string& key) {
    if (key == "CMESSAGE_DELETE") return std::string("Delete $item? Really $item?");
    return "[" + key + "]";
  });
  // A click on no answers 0 and asks for the selection sound once.
  AddClick(no_);
  EXPECT_EQ(MessageBox("CMESSAGE_DELETE", 1, "Loop"), 0);
  EXPECT_EQ(description_, "Delete Loop? Really Loop?");
  EXPECT_EQ(yesText_, "[Yes]");
  EXPECT_EQ(noText_, "[No]");
  EXPECT_TRUE(noShown_);
  EXPECT_EQ(yesX_, 10);
  EXPECT_EQ(sounds_, std::vector<int>{gui::kEventSelect});

  frames_ = 0;
  script_.clear();
  AddClick(yes_);
  // Custom yes and no texts are shown as given, not looked up: the lookup here would bracket them.
  EXPECT_EQ(MessageBox("CMESSAGE_QUITRACE", 1, "", "Go on", "Stay"), 1);
  EXPECT_EQ(yesText_, "Go on");
  EXPECT_EQ(noText_, "Stay");
}

TEST_F(MessageBoxTest, EnterAndEscapeInOneFrameAnswerNo) {
  // Both keys fall in one frame: the answer is no, and the box ends in that same frame.
  script_ = {[this] {
    Tap(kEnter)();
    Tap(kEscape)();
  }};
  EXPECT_EQ(MessageBox("CMESSAGE_QUITRACE", 1), 0);
  EXPECT_EQ(frames_, 1);

  frames_ = 0;
  script_ = {Tap(kEscape)};
  EXPECT_EQ(MessageBox("CMESSAGE_QUITRACE", 1), 0);
}

TEST_F(MessageBoxTest, EnterWhileTheFieldEditsEndsTheEditingOnly) {
  gui::SetText(field_, "");
  // The first Enter, in frame 2, only ends the editing. The second Enter, in frame 4, answers the
  // box, and no events are left queued afterwards.
  script_ = {Type("Ace"), Tap(kEnter), Idle(), Tap(kEnter)};
  EXPECT_EQ(MessageBox("CMESSAGE_NEWRECORD", 0, "", "", "", 1), 1);
  EXPECT_TRUE(fieldShown_);
  EXPECT_EQ(frames_, 4);
  EXPECT_EQ(gui::Text(field_), "Ace");
  EXPECT_FALSE(gui::Editing(field_));
  gui::Event left;
  EXPECT_FALSE(gui::PollEvent(left));  // nothing left queued
}

TEST_F(MessageBoxTest, EscapeWhileTheFieldEditsDoesNotCloseButAButtonDoes) {
  // Escape during editing only stops the editing. The click on no then takes frames 4 and 5.
  script_ = {Type("Zed"), Tap(kEscape), Idle()};
  AddClick(no_);
  EXPECT_EQ(MessageBox("CMESSAGE_UPLOADNAME", 1, "", "", "", 1), 0);
  EXPECT_EQ(frames_, 5);
  EXPECT_FALSE(gui::Editing(field_));

  // A later box without the field hides it and answers Enter at once.
  frames_ = 0;
  script_ = {Tap(kEnter)};
  EXPECT_EQ(MessageBox("CMESSAGE_QUITEDITOR", 1), 1);
  EXPECT_FALSE(fieldShown_);
  EXPECT_EQ(frames_, 1);
}

TEST_F(MessageBoxTest, TheBoxTakesTheClicksNotTheScreenBehind) {
  // The editor button lies below the box.
  gui::Gadget* editor = gui::FindGadget("pan_start/btn_editor");
  // Makes sure the target lies outside the box, so the click is aimed at the screen behind it.
  ASSERT_GT(gui::ScreenY(editor), gui::ScreenY(fore_) + gui::Height(fore_));
  AddClick(editor);
  script_.push_back(Tap(kEscape));
  EXPECT_EQ(MessageBox("CMESSAGE_QUITRACE", 1), 0);
  // The click reaches nothing and plays no sound. Escape then closes the box in frame 3.
  EXPECT_EQ(frames_, 3);
  EXPECT_TRUE(sounds_.empty());
}

}  // namespace
