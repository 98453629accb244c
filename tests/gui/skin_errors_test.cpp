// Broken skins are logged and survived; a missing path finds nothing and
// every operation on nothing is harmless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Builds an empty skin in a temporary folder, with the Fonts, Panels and Screens subfolders, and
// each test writes only the files it needs. Every log line is collected. TearDown removes the hook
// because it captures this fixture.
class SkinErrors : public ::testing::Test {
protected:
  void SetUp() override {
    gui::SetLogHook([this](const std::string& line) { log_.push_back(line); });
    ASSERT_TRUE(plat::CreateDir(dir_.Path() + "Skin"));
    for (const char* sub : {"Fonts", "Panels", "Screens"}) ASSERT_TRUE(plat::CreateDir(dir_.Path() + "Skin/" + sub));
  }
  void TearDown() override { gui::SetLogHook(nullptr); }

  // The file path is relative to the skin folder.
  void Write(const std::string& file, const std::string& text) {
    ASSERT_TRUE(plat::WriteTextFile(dir_.Path() + "Skin/" + file, text));
  }
  std::string Skin() const { return dir_.Path() + "Skin"; }
  // Matches any part of a line, so the checks can name just the key words.
  bool Logged(const std::string& part) const {
    for (const auto& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  testsupport::TempDir dir_;
  std::vector<std::string> log_;
};

// The smallest screens file: screen s holding panel p, which a panels file must then define.
const char* kScreens = R"(<screens version="1"><screen name="s"><panel name="p"/></screen></screens>)";

TEST_F(SkinErrors, MissingFolderIsLoggedAndRefused) {
  EXPECT_FALSE(gui::LoadSkin(dir_.Path() + "NoSkin"));
  EXPECT_TRUE(Logged("not found"));
}

TEST_F(SkinErrors, MissingFilesAreLogged) {
  // With no files at all, the load fails, logs the missing Fonts.xml and the lack of panels or
  // screens, and finds no gadget.
  EXPECT_FALSE(gui::LoadSkin(Skin()));
  EXPECT_TRUE(Logged("Fonts.xml"));
  EXPECT_TRUE(Logged("no readable panels or screens"));
  EXPECT_EQ(gui::FindGadget("p/b"), nullptr);
}

TEST_F(SkinErrors, MalformedXmlIsLoggedWithItsLineAndTheRestLoads) {
  Write("Panels/a_bad.xml", "<panels version=\"1\">\n<panel name=\"broken\">\n</panels>");
  Write("Panels/b_good.xml", R"(<panels version="1"><panel name="p"><button name="b"/></panel></panels>)");
  Write("Screens/s.xml", kScreens);
  EXPECT_TRUE(gui::LoadSkin(Skin()));
  EXPECT_TRUE(Logged("Panels/a_bad.xml: malformed XML at line 3"));
  EXPECT_EQ(gui::FindGadget("broken"), nullptr);
  EXPECT_NE(gui::FindGadget("p/b"), nullptr);
}

TEST_F(SkinErrors, UnknownElementsAttributesAndValuesAreLoggedAndSkipped) {
  // Each bad attribute, value or element is logged and skipped. The bad x falls back to 0, the
  // unknown element makes no gadget, and the table keeps its one column.
  Write("Panels/p.xml", R"(<panels version="1">
<panel name="p" halign="middle" sparkle="yes">
  <button name="b" x="ten" colour="red"/>
  <wobbler name="w"/>
  <table name="t"><tablecolumn text="A" width="50" wide="1"/><row/></table>
</panel>
<screen name="wrongplace"/>
</panels>)");
  Write("Screens/s.xml", R"(<screens version="1"><screen name="s"><panel name="p"/><panel name="ghost"/></screen></screens>)");
  EXPECT_TRUE(gui::LoadSkin(Skin()));
  for (const char* part : {"halign=\"middle\"", "unknown attribute \"sparkle\"", "x=\"ten\"", "colour \"red\"",
                           "unknown element <wobbler>", "unknown attribute \"wide\"", "unknown element <row>",
                           "unknown element <screen>", "missing panel ghost"}) {
    EXPECT_TRUE(Logged(part)) << part;
  }
  EXPECT_EQ(gui::X(gui::FindGadget("p/b")), 0);
  EXPECT_EQ(gui::FindGadget("p/w"), nullptr);
  EXPECT_EQ(gui::ColumnCount(gui::FindGadget("p/t")), 1);
  // A screen that names a missing panel is logged but can still be switched to.
  EXPECT_TRUE(gui::SwitchScreen("s"));
}

TEST_F(SkinErrors, OtherVersionsAndWrongRootsAreSkipped) {
  // A file with version 2, and one whose root is <screens> inside Panels, are both skipped with a
  // log line.
  Write("Panels/new.xml", R"(<panels version="2"><panel name="future"/></panels>)");
  Write("Panels/root.xml", R"(<screens version="1"/>)");
  Write("Panels/p.xml", R"(<panels version="1"><panel name="p"/></panels>)");
  Write("Screens/s.xml", kScreens);
  EXPECT_TRUE(gui::LoadSkin(Skin()));
  EXPECT_TRUE(Logged("version \"2\""));
  EXPECT_TRUE(Logged("expected a <panels> element"));
  EXPECT_EQ(gui::FindGadget("future"), nullptr);
}

TEST_F(SkinErrors, EntitiesAreNotExpandedFromOutside) {
  // The document declares an external system entity. The label's text must not come to hold that
  // file's content.
  Write("Panels/p.xml", "<?xml version=\"1.0\"?><!DOCTYPE panels [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                        "<panels version=\"1\"><panel name=\"p\"><label name=\"l\" text=\"&x;\"/></panel></panels>");
  Write("Screens/s.xml", kScreens);
  gui::LoadSkin(Skin());
  EXPECT_EQ(gui::Text(gui::FindGadget("p/l")).find("root"), std::string::npos);
}

TEST_F(SkinErrors, MissingPathsFindNothingAndNothingIsHarmless) {
  Write("Panels/p.xml", R"(<panels version="1"><panel name="p"><group name="g"><button name="b"/></group></panel></panels>)");
  Write("Screens/s.xml", kScreens);
  ASSERT_TRUE(gui::LoadSkin(Skin()));
  // A gadget inside a group is found both with and without the group's name in the path.
  EXPECT_NE(gui::FindGadget("p/b"), nullptr);  // found through its group
  EXPECT_NE(gui::FindGadget("p/g/b"), nullptr);
  // Unknown names, an empty path, and leading or trailing slashes all find nothing.
  for (const char* path : {"p/none", "none", "none/b", "", "p/", "/b"}) EXPECT_EQ(gui::FindGadget(path), nullptr) << path;

  // Every setter given a null gadget does nothing. The getters give "", -1, -1 and false, and
  // OpenPopup of an unknown name only logs.
  gui::Gadget* none = nullptr;
  gui::Show(none);
  gui::Hide(none);
  gui::SetText(none, "x");
  gui::SetPosition(none, 1, 2);
  gui::AddRow(none, {"a"});
  gui::SetCellImage(none, 0, 0, nullptr);
  gui::SetSliderValue(none, 3);
  gui::SetChecked(none, true);
  gui::SetEditing(none, true);
  gui::SetActive(none);
  gui::OpenPopup("none");
  EXPECT_TRUE(Logged("no panel none"));
  EXPECT_EQ(gui::Text(none), "");
  EXPECT_EQ(gui::SelectedRow(none), -1);
  EXPECT_EQ(gui::SelectedItem(none), -1);
  EXPECT_FALSE(gui::Checked(none));

  // Operations of another kind do nothing to a gadget.
  gui::Gadget* b = gui::FindGadget("p/b");
  // A button ignores table and combo calls, and the counts and cell text stay empty.
  gui::AddRow(b, {"a"});
  gui::AddItem(b, "a");
  EXPECT_EQ(gui::RowCount(b), 0);
  EXPECT_EQ(gui::ItemCount(b), 0);
  EXPECT_EQ(gui::CellText(b, 0, 0), "");
}

}  // namespace
