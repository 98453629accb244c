// What the toolkit draws: panels, tables with pictures, the message box's
// dimming, the pointer, and the game's drawing state left as it was. With
// QUORBIT_GUI_SHOTS set to a folder, the frames are also saved there as PNG
// for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/message_box.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/screen_pixels.h"

namespace {

using testsupport::CountPixels;
using testsupport::Rgb;
using testsupport::RgbAt;

// Draws real skin screens into an 800x600 headless window and checks pixels of the grabbed frames.
// The locale texts are static, so they are loaded only when still empty. The GUI resolution and
// the global screen size are both set to 800x600 so that layout and drawing agree.
class GuiDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Ok());
    if (TLocale::texts.empty()) TLocale::LoadFromBLF("Languages/QB.blf");
    // Gadget texts given as keys are looked up in the locale. TearDown clears the lookup so that
    // no later test goes through it.
    gui::SetTextLookup([](const std::string& key) { return TLocale::getText(key); });
    ASSERT_TRUE(gui::LoadSkin("Skin"));
    gui::SetResolution(800, 600);
    g_ScreenW = 800;
    g_ScreenH = 600;
  }
  void TearDown() override { gui::SetTextLookup(nullptr); }

  // A dark sky with a few stars, as the menus have behind them.
  static void Backdrop() {
    plat::SetClsColor(2, 3, 12);
    plat::Cls();
    plat::SetBlend(plat::kAlphaBlend);
    plat::SetAlpha(1);
    // 160 rectangles of 2x2 pixels, spread by multiplying the index modulo the screen size. The
    // grey level c runs from 90 to 249, with blue 20 higher and capped at 255. For example, i = 1
    // gives c = 127 at 173,98.
    for (int i = 0; i < 160; ++i) {
      int c = 90 + (i * 37) % 160;
      plat::SetColor(c, c, c + 20 > 255 ? 255 : c + 20);
      plat::DrawRect(static_cast<float>((i * 173) % 800), static_cast<float>((i * 97 + i * i) % 600), 2, 2);
    }
  }
  // The sky is drawn first, then the driver runs a frame of input, then the GUI draws over the
  // sky, so every shot has stars under the gadgets.
  void Frame() const {
    Backdrop();
    gui_.Frame();
    gui::Draw();
  }
  plat::PixmapPtr Shot(const std::string& name) const {
    plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    // A frame is written to disk only when the environment variable names a folder. The grabbed
    // pixmap is returned either way.
    if (const char* dir = std::getenv("QUORBIT_GUI_SHOTS"); dir && screen) {
      plat::SavePixmapPNG(*screen, std::string(dir) + "/" + name + ".png", 5);
    }
    return screen;
  }

  testsupport::HeadlessWindow window_{800, 600};
  testsupport::GuiDriver gui_;
};

// Bright means a sum of the three channels above 200, so the dark sky colour (2,3,12) never
// counts.
bool Bright(Rgb c) { return c.r + c.g + c.b > 200; }

// Mean of r + g + b over a rectangle.
double Brightness(const plat::Pixmap& p, int x, int y, int w, int h) {
  // w and h must be positive, since the sum is divided by their product.
  double sum = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      Rgb c = RgbAt(p, i, j);
      sum += c.r + c.g + c.b;
    }
  }
  return sum / (w * h);
}

TEST_F(GuiDrawing, StartScreenDrawsItsButtonsAndLeavesTheDrawingStateAlone) {
  gui::SwitchScreen("screen_start");
  gui::SetText(gui::FindGadget("pan_title/lbl_version"), "v1.0");
  // The exit button is added at run time to pan_exitgame, as the game does, so that it is drawn
  // too.
  gui::CreateImageButton("btn_ExitGame", "Skin/Graphics/Buttons/QuitSmall.png", 7, 7, 16, 16,
                         gui::FindGadget("pan_exitgame"));
  gui::Gadget* quick = gui::FindGadget("pan_start/btn_quickrace");
  // Puts the pointer over the quick race button, so the frame also shows the pointer there.
  gui_.MoveTo(testsupport::GuiDriver::MidX(quick), testsupport::GuiDriver::MidY(quick));

  plat::FontPtr gameFont = plat::GetFont();
  // An unusual colour, alpha, blend and scale are set before Refresh. The checks after it prove
  // the GUI put each one back.
  Backdrop();
  plat::SetColor(10, 20, 30);
  plat::SetAlpha(0.25f);
  plat::SetBlend(plat::kLightBlend);
  plat::SetScale(2, 3);
  gui::Refresh();
  int r, g, b;
  plat::GetColor(r, g, b);
  // The colour is packed as r*10000 + g*100 + b: 10,20,30 gives 102030.
  EXPECT_EQ(r * 10000 + g * 100 + b, 102030);
  EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.25f);
  EXPECT_EQ(plat::GetBlend(), plat::kLightBlend);
  float sx, sy;
  plat::GetScale(sx, sy);
  // Scale 2 by 3 must come back, so the product is 6.
  EXPECT_FLOAT_EQ(sx * sy, 6.0f);
  EXPECT_EQ(plat::GetFont(), gameFont);
  // Back to unit scale, so that the frame below is drawn unscaled.
  plat::SetScale(1, 1);

  Frame();
  auto screen = Shot("start_800x600");
  ASSERT_NE(screen, nullptr);
  // A button's face is filled across, and its caption has bright pixels.
  gui::Gadget* tour = gui::FindGadget("pan_start/btn_tournament");
  int bx = gui::ScreenX(tour), by = gui::ScreenY(tour);
  // A point just inside the button is neither bright nor the clear colour, so the face is filled.
  EXPECT_FALSE(Bright(RgbAt(*screen, bx + 6, by + 4)));
  EXPECT_NE(RgbAt(*screen, bx + 6, by + 4), (Rgb{2, 3, 12}));
  int lit = 0;
  // Counts bright pixels along the button's middle row, where the caption lies.
  for (int x = bx; x < bx + gui::Width(tour); ++x) lit += Bright(RgbAt(*screen, x, by + gui::Height(tour) / 2)) ? 1 : 0;
  EXPECT_GT(lit, 5);

  gui::SetResolution(1280, 720);
  Frame();
  Shot("start_1280x720_in_800x600_window");
  // In a 1280-wide layout the expected x is 480 + 30 = 510: 30 pixels in from a 320-wide column
  // centred on the screen.
  EXPECT_EQ(gui::ScreenX(quick), (1280 - 320) / 2 + 30);
}

TEST_F(GuiDrawing, ShipTableShowsPicturesInItsRows) {
  gui::SwitchScreen("screen_chooseship");
  gui::Gadget* ships = gui::FindGadget("pan_chooseship/tbl_ships");
  gui::ClearRows(ships);
  // Columns 1 to 4 are centred at 60, and column 0 is 32 wide for the pictures. The padlock's
  // handle at 16,0 is the middle of its top edge.
  for (int c = 1; c <= 4; ++c) gui::SetColumnCentre(ships, c, 60);
  gui::SetImageWidth(ships, 0, 32);
  plat::ImagePtr padlock = plat::LoadImage("Media/Interface/PadLock.png");
  ASSERT_NE(padlock, nullptr);
  plat::SetImageHandle(*padlock, 16, 0);
  const char* names[] = {"Viper", "Nova", "Comet", "Quasar", "Pulsar", "Orbit", "Zenith", "Vortex",
                         "Nebula", "Photon", "Ion", "Aurora"};
  for (int i = 0; i < 12; ++i) {
    // The figures vary with i: for example i = 5 gives "4.0", "4.5", "3.0", "2.0".
    gui::AddRow(ships, {names[i], std::to_string(2 + i % 3) + ".0", std::to_string(3 + i % 2) + ".5", "3.0",
                        std::to_string(1 + i % 4) + ".0"});
    plat::ImagePtr car = plat::LoadImage("Media/Cars/Car_" + std::to_string(i + 1) + ".png");
    ASSERT_NE(car, nullptr);
    // Rows 0 to 7 show ship pictures, and rows 8 to 11 show the padlock.
    gui::SetCellImage(ships, i, 0, i < 8 ? car : padlock);
  }
  gui::SelectRow(ships, 0);
  gui_.MoveTo(500, 300);
  Frame();
  auto screen = Shot("chooseship");
  ASSERT_NE(screen, nullptr);
  // The ship pictures are the only strongly coloured pixels of the screen.
  int coloured = CountPixels(*screen, [](Rgb c) { return std::abs(c.r - c.b) > 60 || std::abs(c.g - c.b) > 60; });
  // At least 40 strongly coloured pixels per row (12 x 40) are expected, coming from the pictures.
  EXPECT_GT(coloured, 12 * 40);
}

TEST_F(GuiDrawing, OptionsAndAMessageBoxOverThem) {
  gui::SwitchScreen("screen_options");
  // Sets the range and a step of 1 before the value, so the value lands within the range.
  auto set = [](const char* slider, int lo, int hi, int v) {
    gui::Gadget* s = gui::FindGadget(slider);
    gui::SetSliderRange(s, lo, hi);
    gui::SetSliderIncrement(s, 1);
    gui::SetSliderValue(s, v);
  };
  set("pan_options/sld_laps", 1, 5, 2);
  set("pan_options/sld_view", 1, 5, 3);
  set("pan_options/sld_volumefx", 0, 10, 8);
  set("pan_options/sld_volumemusic", 0, 10, 5);
  gui::SetText(gui::FindGadget("pan_options/lbl_lap"), "5");
  gui::SetText(gui::FindGadget("pan_options/lbl_view"), TLocale::getText("Medium"));
  gui::SetText(gui::FindGadget("pan_options/lbl_volumefx"), "80%");
  gui::SetText(gui::FindGadget("pan_options/lbl_volumemusic"), "50%");
  gui::SetChecked(gui::FindGadget("pan_options/chk_map"), true);
  const char* keys[][2] = {{"btn_left", "Cursor Left"}, {"btn_right", "Cursor Right"}, {"btn_up", "Cursor Up"},
                           {"btn_down", "Cursor Down"}, {"btn_pause", "Escape"},        {"btn_shoot", "Space"}};
  for (auto& k : keys) gui::SetText(gui::FindGadget(std::string("pan_options/") + k[0]), k[1]);
  gui_.MoveTo(360, 150);
  Frame();
  auto before = Shot("options");
  ASSERT_NE(before, nullptr);

  int frames = 0;
  plat::PixmapPtr during;
  // MessageBox calls this once per frame while it runs. On the first frame it grabs the shot and
  // sends Escape to leave the field's editing. On the second frame Escape closes the box.
  SetMessageBoxFrame([&] {
    Backdrop();
    gui_.Frame();
    gui::Draw();
    if (++frames == 1) {
      during = Shot("messagebox_over_options");
      gui_.input().Key(27, true);  // leaves the field's editing
      gui_.input().Key(27, false);
    } else if (frames == 2) {
      gui_.input().Key(27, true);
      gui_.input().Key(27, false);
    }
  });
  gui::SetText(gui::FindGadget("pan_messageboxfore/txt_field"), "Ace");
  // The box returns 0 once the second Escape ends it.
  EXPECT_EQ(MessageBox("CMESSAGE_NEWRECORD", 1, "", "", "", 1), 0);
  SetMessageBoxFrame(nullptr);
  ASSERT_NE(during, nullptr);
  // Above the box the options still show, dimmed.
  double was = Brightness(*before, 80, 40, 640, 140), now = Brightness(*during, 80, 40, 640, 140);
  EXPECT_LT(now, was * 0.8);
  EXPECT_GT(now, was * 0.2);
  gui::Gadget* fore = gui::FindGadget("pan_messageboxfore");
  // The box is centred across the 800-pixel screen.
  EXPECT_EQ(gui::ScreenX(fore), 400 - gui::Width(fore) / 2);
}

// Every screen puts its panels on the sky: far more lit pixels than the
// stars alone.
TEST_F(GuiDrawing, EveryScreenDrawsItsPanels) {
  Backdrop();
  auto sky = testsupport::GrabWholeScreen();
  ASSERT_NE(sky, nullptr);
  auto lit = [](Rgb c) { return c.r + c.g + c.b > 60; };
  // The number of lit pixels of the bare sky serves as the baseline for every screen.
  int stars = CountPixels(*sky, lit);
  for (const char* screen : {"screen_settings", "screen_start", "screen_chooseracetype", "screen_choosedifficulty",
                             "screen_choosetrack", "screen_choosetournament", "screen_chooseship", "screen_options",
                             "screen_racepaused", "screen_raceinfo", "screen_tournamentinfo", "screen_leaderboards",
                             "screen_editor"}) {
    ASSERT_TRUE(gui::SwitchScreen(screen));
    Frame();
    auto shot = Shot(screen);
    ASSERT_NE(shot, nullptr);
    // Each screen's panels must add more than 2000 lit pixels to the sky.
    EXPECT_GT(CountPixels(*shot, lit), stars + 2000) << screen;
  }
}

}  // namespace
