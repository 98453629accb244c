#pragma once
// Driving the game's window like a player: clicks and keys with xdotool,
// screenshots with ImageMagick, and where the skin puts the menus' buttons
// (data/Skin/Panels: panels are centred, so the places follow the window).
#include <functional>
#include <string>

#include "platform/pixmap.h"
#include "tests/e2e/game_process.h"

// An X server, xdotool and ImageMagick's import are there.
bool HaveXServer();

// The game's window as the X server shows it, kept as <build>/e2e/<name>.
plat::PixmapPtr Shot(const Window& window, const std::string& name);
// A left click at (x, y) of the window.
void Click(const Window& window, int x, int y);
// A key by its X name, pressed and let go at once (for hits).
void Key(const Window& window, const std::string& key);
// A key held for a third of a second (for loops that look at held keys).
void HoldKey(const Window& window, const std::string& key);
bool LogHas(const GameProcess& game, const std::string& line, size_t from = 0);

// A point of a gadget: its panel (width x height, centred, moved by dx, dy)
// and the point inside the panel.
struct PanelPoint {
  int panelW, panelH, dx, dy, x, y;
};
void ClickAt(const Window& window, const PanelPoint& p);
// Where the point lies in the window.
int WindowX(const Window& window, const PanelPoint& p);
int WindowY(const Window& window, const PanelPoint& p);

namespace menu {
inline constexpr PanelPoint kQuickRace{320, 280, 0, 50, 160, 49};
inline constexpr PanelPoint kOptions{320, 280, 0, 50, 160, 169};
inline constexpr PanelPoint kNormalRace{320, 250, 0, 50, 160, 79};
inline constexpr PanelPoint kEasy{320, 250, 0, 50, 160, 79};
inline constexpr PanelPoint kTrackOk{330, 500, -205, 0, 165, 463};
inline constexpr PanelPoint kShipOk{780, 540, 0, 0, 390, 512};
// Rows of the ship table (34 pixels each below a heading of about 27).
inline PanelPoint ShipRow(int row) { return {780, 540, 0, 0, 200, 46 + 27 + 34 * row + 17}; }
inline constexpr PanelPoint kPausedContinue{320, 300, 0, 0, 160, 75};
inline constexpr PanelPoint kPausedOptions{320, 300, 0, 0, 160, 133};
inline constexpr PanelPoint kResultsContinue{720, 540, 0, 0, 580, 503};
// Low on the button: the leaderboard panel has no button there.
inline constexpr PanelPoint kResultsLeaderboard{720, 540, 0, 0, 140, 515};
inline constexpr PanelPoint kLeaderboardUpload{660, 520, 0, 0, 250, 473};
inline constexpr PanelPoint kLeaderboardGhost{660, 520, 0, 0, 410, 473};
inline constexpr PanelPoint kLeaderboardOk{660, 520, 0, 0, 570, 473};
// The middle of the leaderboard table's first row.
inline constexpr PanelPoint kLeaderboardFirstRow{660, 520, 0, 0, 330, 84};
inline constexpr PanelPoint kOptionsOk{660, 540, 0, 0, 330, 503};
inline constexpr PanelPoint kOptionsMap{660, 540, 0, 0, 45, 232};
inline constexpr PanelPoint kOptionsPause{660, 540, 0, 0, 536, 424};
// The effects slider at a value 0..10.
inline PanelPoint EffectsAt(int value) { return {660, 540, 0, 0, 238 + 244 * value / 10, 145}; }
}  // namespace menu

// The game set for a test race: Settings.ini for a window with debug on, the
// computer pilot flying the player's ship and one lap (Engine.ini).
void SetUpOneLapRace(GameProcess& game);
// One lap of twelve ships, the countdown and a pause, with room for a slow machine.
inline constexpr int kRaceTimeoutMs = 420000;
// The exit button is lit only once the menus are drawn.
bool MenusShown(const Window& window);
// Starts the game, confirms the settings screen with Enter (sent again while
// it stays up, as a key can arrive before the window takes input) and waits
// for the start screen.
bool StartToTheMenus(GameProcess& game, Window& window);
// Clicks the exit button of the start screen; the game's exit status, or -1
// when it did not end in time.
int ExitFromTheMenus(GameProcess& game, const Window& window);

// From the start screen: "Quick Race", "Normal Race", "Easy", the first
// track, the first ship; true once the race engine runs. atScreen, when
// given, is called on each screen of the walk with its name.
bool StartRaceFromTheMenus(const GameProcess& game, const Window& window,
                           const std::function<void(const std::string&)>& atScreen = {});
