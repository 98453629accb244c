// Gadgets driven with pushed mouse and key input raise the events the game
// acts on, from the right gadget, with the new state or value.
#include <gtest/gtest.h>

#include "gui/gui.h"
#include "tests/support/gui_driver.h"

namespace {

using testsupport::GuiDriver;

// Key codes as passed to input().Key, with the values of the Windows virtual-key codes for Enter,
// Escape, Backspace, Down and Right.
constexpr int kEnter = 13, kEscape = 27, kBack = 8, kDown = 40, kRight = 39;

// Each test gets a fresh driver. Take returns the events raised since the previous Take, so a Take
// before acting starts the count from zero.
class GadgetEvents : public ::testing::Test {
protected:
  GuiDriver gui_;
};

TEST_F(GadgetEvents, ButtonClickGivesOneSelectFromThatButton) {
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  gui::Gadget* quick = gui::FindGadget("pan_start/btn_quickrace");
  gui_.Frame();
  // Drains the events raised by switching screens and by the first frame.
  gui_.Take();

  // The press alone gives one action from the button and no select.
  gui_.Press(GuiDriver::MidX(quick), GuiDriver::MidY(quick));
  auto pressed = gui_.Take();
  ASSERT_EQ(GuiDriver::OfKind(pressed, gui::kEventAction).size(), 1u);
  EXPECT_EQ(GuiDriver::OfKind(pressed, gui::kEventAction)[0].source, quick);
  EXPECT_TRUE(GuiDriver::OfKind(pressed, gui::kEventSelect).empty());

  // The select comes only on release over the same button.
  gui_.Release(GuiDriver::MidX(quick), GuiDriver::MidY(quick));
  auto selects = GuiDriver::OfKind(gui_.Take(), gui::kEventSelect);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].source, quick);
}

TEST_F(GadgetEvents, ReleaseAwayFromTheButtonSelectsNothing) {
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  gui::Gadget* quick = gui::FindGadget("pan_start/btn_quickrace");
  gui_.Press(GuiDriver::MidX(quick), GuiDriver::MidY(quick));
  // The release lands far from the button, in the bottom-left corner.
  gui_.Release(5, 590);
  EXPECT_TRUE(GuiDriver::OfKind(gui_.Take(), gui::kEventSelect).empty());
}

TEST_F(GadgetEvents, HiddenOrOffScreenGadgetsTakeNoClicks) {
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  gui::Gadget* quick = gui::FindGadget("pan_start/btn_quickrace");
  // A hidden button takes no click. It is shown again so later use of the screen is unaffected.
  gui::Hide(quick);
  gui_.Click(quick);
  EXPECT_TRUE(GuiDriver::OfKind(gui_.Take(), gui::kEventSelect).empty());
  gui::Show(quick);

  // A button of a panel not on the current screen.
  gui::Gadget* easy = gui::FindGadget("pan_choosedifficulty/btn_easy");
  gui_.Click(easy);
  // Whatever events the click raises, none may come from the other screen's button.
  for (const auto& e : gui_.Take()) EXPECT_NE(e.source, easy);
}

TEST_F(GadgetEvents, QuickClickWithinOneFrameStillSelects) {
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  gui::Gadget* options = gui::FindGadget("pan_start/btn_options");
  int x = GuiDriver::MidX(options), y = GuiDriver::MidY(options);
  gui_.input().MouseMove(x, y);
  // Press and release are both queued before one frame, and the frame must still see a full click.
  gui_.input().MouseButton(1, true, x, y);
  gui_.input().MouseButton(1, false, x, y);
  gui_.Frame();
  auto selects = GuiDriver::OfKind(gui_.Take(), gui::kEventSelect);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].source, options);
}

TEST_F(GadgetEvents, CheckBoxToggleGivesActionWithNewState) {
  ASSERT_TRUE(gui::SwitchScreen("screen_options"));
  gui::Gadget* map = gui::FindGadget("pan_options/chk_map");
  // Starts unchecked, so the clicks give data 1 and then 0. Each time the data matches Checked.
  gui::SetChecked(map, false);
  for (bool expected : {true, false}) {
    gui_.Click(map);
    auto actions = GuiDriver::OfKind(gui_.Take(), gui::kEventAction);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].source, map);
    EXPECT_EQ(actions[0].data, expected ? 1 : 0);
    EXPECT_EQ(gui::Checked(map), expected);
  }
}

TEST_F(GadgetEvents, SliderDragGivesActionsWithEachNewValue) {
  ASSERT_TRUE(gui::SwitchScreen("screen_options"));
  gui::Gadget* fx = gui::FindGadget("pan_options/sld_volumefx");
  gui::SetSliderRange(fx, 0, 10);
  gui::SetSliderIncrement(fx, 1);
  gui::SetSliderValue(fx, 0);
  int left = gui::ScreenX(fx), y = GuiDriver::MidY(fx);

  // With the value at 0 the thumb is at the left end, so pressing there changes nothing and raises
  // no action.
  gui_.Press(left + 2, y);  // on the thumb at 0: no change
  EXPECT_TRUE(GuiDriver::OfKind(gui_.Take(), gui::kEventAction).empty());
  // Dragging to the middle of 0..10 gives one action with 5.
  gui_.MoveTo(GuiDriver::MidX(fx), y);
  auto mid = GuiDriver::OfKind(gui_.Take(), gui::kEventAction);
  ASSERT_EQ(mid.size(), 1u);
  EXPECT_EQ(mid[0].source, fx);
  EXPECT_EQ(mid[0].data, 5);
  // Dragging past the right end clamps the value at 10. The single action expected below shows
  // that the release adds none.
  gui_.MoveTo(left + gui::Width(fx) + 40, y);  // past the end
  gui_.Release(left + gui::Width(fx) + 40, y);
  auto end = GuiDriver::OfKind(gui_.Take(), gui::kEventAction);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].data, 10);
  EXPECT_EQ(gui::SliderValue(fx), 10);
}

TEST_F(GadgetEvents, SliderKeysStepByTheIncrementWithinTheRange) {
  ASSERT_TRUE(gui::SwitchScreen("screen_options"));
  gui::Gadget* laps = gui::FindGadget("pan_options/sld_laps");
  gui::SetSliderRange(laps, 1, 5);
  gui::SetSliderValue(laps, 4);
  // With range 1..5, a click at the middle sets 3.
  gui_.Click(laps);  // the click moves it to the middle and gives it the keys
  gui_.Take();
  ASSERT_EQ(gui::SliderValue(laps), 3);
  gui_.Tap(kRight);
  gui_.Tap(kRight);
  gui_.Tap(kRight);
  auto actions = GuiDriver::OfKind(gui_.Take(), gui::kEventAction);
  // Three Right taps step to 4 and then 5. The third tap is at the end of the range and raises
  // nothing.
  ASSERT_EQ(actions.size(), 2u);  // 4, 5, then the end of the range
  EXPECT_EQ(actions[1].data, 5);
}

TEST_F(GadgetEvents, ComboListOpensAndClosesWithChoice) {
  ASSERT_TRUE(gui::SwitchScreen("screen_settings"));
  gui::Gadget* detail = gui::FindGadget("pan_settings/cmb_detail");
  gui::ClearItems(detail);
  gui::AddItem(detail, "Low");
  gui::AddItem(detail, "High");
  gui::SelectItem(detail, 0);
  gui_.Take();

  // Clicking the combo opens its list and raises a popup-opened event from the combo.
  gui_.Click(detail);
  auto opened = gui_.Take();
  ASSERT_EQ(GuiDriver::OfKind(opened, gui::kEventPopupOpened).size(), 1u);
  EXPECT_EQ(GuiDriver::OfKind(opened, gui::kEventPopupOpened)[0].source, detail);

  // The list lies under the box; 34 pixels down is inside its second row
  // for any row height from 18 to 33.
  int rowY = gui::ScreenY(detail) + gui::Height(detail) + 36;
  gui_.ClickAt(GuiDriver::MidX(detail), rowY);
  auto chosen = gui_.Take();
  // Choosing the second row gives a select with index 1, closes the list with one popup-closed
  // event, and makes item 1 the selection.
  auto selects = GuiDriver::OfKind(chosen, gui::kEventSelect);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].source, detail);
  EXPECT_EQ(selects[0].data, 1);
  EXPECT_EQ(GuiDriver::OfKind(chosen, gui::kEventPopupClosed).size(), 1u);
  EXPECT_EQ(gui::SelectedItem(detail), 1);
}

TEST_F(GadgetEvents, ComboListClosesOnClickElsewhereOrEscapeWithoutChoice) {
  ASSERT_TRUE(gui::SwitchScreen("screen_settings"));
  gui::Gadget* screen = gui::FindGadget("pan_settings/cmb_screen");
  gui::Gadget* ok = gui::FindGadget("pan_settings/btn_ok");
  gui::ClearItems(screen);
  gui::AddItem(screen, "Window");
  gui::AddItem(screen, "Full screen");
  gui::SelectItem(screen, 0);

  gui_.Click(screen);
  gui_.Take();
  gui_.Click(ok);  // swallowed by closing the list
  auto outside = gui_.Take();
  // A click outside the open list closes it without a select, and the button under the click gets
  // nothing.
  EXPECT_EQ(GuiDriver::OfKind(outside, gui::kEventPopupClosed).size(), 1u);
  EXPECT_TRUE(GuiDriver::OfKind(outside, gui::kEventSelect).empty());

  gui_.Click(screen);
  // Escape also closes the list without choosing, so item 0 stays selected.
  gui_.Tap(kEscape);
  auto escaped = gui_.Take();
  EXPECT_EQ(GuiDriver::OfKind(escaped, gui::kEventPopupClosed).size(), 1u);
  EXPECT_TRUE(GuiDriver::OfKind(escaped, gui::kEventSelect).empty());
  EXPECT_EQ(gui::SelectedItem(screen), 0);

  // Keys choose in an open list.
  gui_.Click(screen);
  // Down moves within the open list, and Enter chooses item 1.
  gui_.Tap(kDown);
  gui_.Tap(kEnter);
  auto keyed = GuiDriver::OfKind(gui_.Take(), gui::kEventSelect);
  ASSERT_EQ(keyed.size(), 1u);
  EXPECT_EQ(keyed[0].data, 1);
}

TEST_F(GadgetEvents, TableRowClickSelectsAndGivesSelect) {
  ASSERT_TRUE(gui::SwitchScreen("screen_choosetrack"));
  gui::Gadget* tracks = gui::FindGadget("pan_choosetrack/tbl_tracks");
  gui::ClearRows(tracks);
  // 30 rows are more than the table shows at once.
  for (int i = 0; i < 30; ++i) gui::AddRow(tracks, {"Track " + std::to_string(i)});
  gui::SelectRow(tracks, 0);
  gui_.Take();

  // The header takes about one row; the third row lies below it.
  int headerAndRows = gui::ScreenY(tracks) + 24 + 2 * 24 + 12;
  // With 24-pixel header and rows, 24 + 48 + 12 is the middle of row 2. Row heights may differ, so
  // only row 1 or later is required.
  gui_.ClickAt(gui::ScreenX(tracks) + 40, headerAndRows);
  auto selects = GuiDriver::OfKind(gui_.Take(), gui::kEventSelect);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].source, tracks);
  int row = gui::SelectedRow(tracks);
  // The select's data is the index of the row now selected.
  EXPECT_EQ(selects[0].data, row);
  EXPECT_EQ(gui::CellText(tracks, row, 0), "Track " + std::to_string(row));
  EXPECT_GE(row, 1);

  // The keys move the selection past the visible rows; each move selects.
  for (int i = 0; i < 25; ++i) gui_.Tap(kDown);
  // 25 moves from a row of at least 1 stay within the 30 rows, and each move raises one select.
  EXPECT_EQ(gui::SelectedRow(tracks), row + 25);
  EXPECT_EQ(GuiDriver::OfKind(gui_.Take(), gui::kEventSelect).size(), 25u);

  // The wheel scrolls: the top visible row is then a later one.
  gui::SelectRow(tracks, 0);
  gui_.MoveTo(gui::ScreenX(tracks) + 40, gui::ScreenY(tracks) + 60);
  // A negative wheel value scrolls toward later rows, and the frame applies it. The click at the
  // same height then lands on row 5 or later.
  gui_.input().Wheel(-2);
  gui_.Frame();
  gui_.ClickAt(gui::ScreenX(tracks) + 40, gui::ScreenY(tracks) + 60);
  EXPECT_GE(gui::SelectedRow(tracks), 5);
  gui_.Take();

  // Clicking below the last row of a short table chooses nothing.
  gui::ClearRows(tracks);
  gui::AddRow(tracks, {"Only"});
  // 10 pixels above the table's bottom lies below its only row, so nothing is chosen.
  gui_.ClickAt(gui::ScreenX(tracks) + 40, gui::ScreenY(tracks) + gui::Height(tracks) - 10);
  EXPECT_TRUE(GuiDriver::OfKind(gui_.Take(), gui::kEventSelect).empty());
  EXPECT_EQ(gui::SelectedRow(tracks), -1);
}

TEST_F(GadgetEvents, TextFieldTypingAndLeaving) {
  ASSERT_TRUE(gui::SwitchScreen("screen_editor"));
  gui::Gadget* name = gui::FindGadget("pan_editorsavetrack/txt_name");
  gui::SetText(name, "New Track");

  // Entering the field selects its whole text, so the first typing replaces it.
  gui_.Click(name);
  EXPECT_TRUE(gui::Editing(name));
  gui_.Type("Loop");  // replaces the whole text, selected on entry
  // The text goes "Loop", "Loopy", back to "Loop", then "Loops \xC3\xA9".
  gui_.Type("y");
  gui_.Tap(kBack);
  gui_.Type("s \xC3\xA9");  // "s é"
  EXPECT_EQ(gui::Text(name), "Loops \xC3\xA9");
  gui_.Tap(kBack);  // removes the whole two-byte character
  EXPECT_EQ(gui::Text(name), "Loops ");
  gui_.Take();

  // Enter leaves editing and raises one action from the field.
  gui_.Tap(kEnter);
  EXPECT_FALSE(gui::Editing(name));
  auto left = GuiDriver::OfKind(gui_.Take(), gui::kEventAction);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].source, name);

  // Typing after leaving changes nothing; a click elsewhere also leaves.
  gui_.Type("zz");
  // Typing after leaving is ignored, so the text stays "Loops ".
  EXPECT_EQ(gui::Text(name), "Loops ");
  gui_.Click(name);
  gui_.Take();
  gui_.Click(gui::FindGadget("pan_editorcontrols/btn_base"));
  EXPECT_FALSE(gui::Editing(name));
  // The field left and the button pressed raise one action each, as a press alone gives an action.
  EXPECT_EQ(GuiDriver::OfKind(gui_.Take(), gui::kEventAction).size(), 2u);  // field left, button pressed
}

TEST_F(GadgetEvents, PopupTakesInputAboveTheScreen) {
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  gui::Gadget* quick = gui::FindGadget("pan_start/btn_quickrace");
  gui::Gadget* fore = gui::FindGadget("pan_messageboxfore");
  gui::Gadget* yes = gui::FindGadget("pan_messageboxfore/btn_yes");
  gui::Gadget* field = gui::FindGadget("pan_messageboxfore/txt_field");
  // The text field is hidden and the yes button shown, so the box offers a button to click.
  gui::Hide(field);
  gui::Show(yes);
  gui_.Take();

  gui::OpenPopup("pan_messageboxfore");
  EXPECT_TRUE(gui::IsPopupOpen("pan_messageboxfore"));
  EXPECT_TRUE(gui_.Take().empty());  // opening raises no event

  // The screen's button lies outside the box: not reachable now.
  gui::SetPosition(fore, 400, 0);
  // While the popup is open, clicks outside it reach no screen gadget.
  gui_.Click(quick);
  for (const auto& e : gui_.Take()) EXPECT_NE(e.source, quick);
  // A gadget inside the popup still gets clicks and raises its select.
  gui_.Click(yes);
  auto selects = GuiDriver::OfKind(gui_.Take(), gui::kEventSelect);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].source, yes);

  // Closing raises no event, and afterwards the screen's button takes clicks again.
  gui::ClosePopup("pan_messageboxfore");
  EXPECT_FALSE(gui::IsPopupOpen("pan_messageboxfore"));
  EXPECT_TRUE(gui_.Take().empty());
  gui_.Click(quick);
  EXPECT_EQ(GuiDriver::OfKind(gui_.Take(), gui::kEventSelect).size(), 1u);
}

TEST_F(GadgetEvents, ImageButtonMadeAtRunTimeClicks) {
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  gui::Gadget* panel = gui::FindGadget("pan_exitgame");
  // Placed at 7,7 and 16x16 in the panel, the button is then found by the path panel/name.
  gui::Gadget* exit = gui::CreateImageButton("btn_ExitGame", "Skin/Graphics/Buttons/QuitSmall.png", 7, 7, 16, 16, panel);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(gui::FindGadget("pan_exitgame/btn_ExitGame"), exit);
  EXPECT_EQ(gui::KindOf(exit), gui::Kind::kImageButton);
  gui_.Click(exit);
  auto selects = GuiDriver::OfKind(gui_.Take(), gui::kEventSelect);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].source, exit);
  EXPECT_EQ(gui::CreateImageButton("x", "none.png", 0, 0, 1, 1, exit), nullptr);  // not a panel
}

TEST_F(GadgetEvents, ScreenSwitchKeepsTheNameAndRefusesUnknownOnes) {
  ASSERT_TRUE(gui::SwitchScreen("screen_options"));
  // An unknown screen name returns false and leaves the current screen as it was.
  EXPECT_FALSE(gui::SwitchScreen("screen_nowhere"));
  EXPECT_EQ(gui::CurrentScreenName(), "screen_options");
}

}  // namespace

namespace {

// The table operations the game's set-up code relies on.
TEST(TableOperations, RowsCellsSelectionAndColumns) {
  // The driver is built first so that the GUI exists for the table calls.
  testsupport::GuiDriver driver;
  gui::Gadget* t = gui::FindGadget("pan_choosetournament/tbl_tournaments");
  gui::ClearRows(t);
  gui::AddRow(t, {"Rookie Cup", "3"});
  gui::AddRow(t, {"Star League", "5", "extra", "beyond"});
  EXPECT_EQ(gui::RowCount(t), 2);
  EXPECT_EQ(gui::CellText(t, 1, 0), "Star League");
  // Texts beyond the three columns are kept in the row.
  EXPECT_EQ(gui::CellText(t, 1, 3), "beyond");  // kept although there are three columns
  EXPECT_EQ(gui::CellText(t, 0, 2), "");
  // A missing cell, a row past the end and a negative row all give an empty string.
  EXPECT_EQ(gui::CellText(t, 2, 0), "");
  EXPECT_EQ(gui::CellText(t, -1, 0), "");

  gui::SelectRow(t, 1);
  // An index past the rows leaves the selection as it is, while -1 clears it.
  gui::SelectRow(t, 7);  // out of range: ignored
  EXPECT_EQ(gui::SelectedRow(t), 1);
  gui::SelectRow(t, -1);
  EXPECT_EQ(gui::SelectedRow(t), -1);
  gui::SelectRow(t, 0);
  // ClearRows also resets the selection to -1.
  gui::ClearRows(t);
  EXPECT_EQ(gui::SelectedRow(t), -1);
  EXPECT_EQ(gui::RowCount(t), 0);

  gui::SetColumnHeading(t, 2, "hard");
  // A heading for a column past the third is ignored, and the column count stays 3.
  gui::SetColumnHeading(t, 9, "nowhere");
  gui::AddRow(t, {"Rookie Cup", "3"});
  gui::SetCellImage(t, 0, 2, nullptr);  // a cell past the given texts exists for pictures
  gui::SetCellImage(t, 0, 5, nullptr);  // past the columns: ignored
  EXPECT_EQ(gui::ColumnCount(t), 3);
}

}  // namespace
