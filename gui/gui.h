#pragma once
// The skinned GUI toolkit: screens made of panels, panels holding gadgets,
// all read from the XML files of a skin folder (see data/Skin/README.md).
// One Refresh per frame reads the mouse and keys, draws the current screen,
// the open pop-ups and the pointer, and queues events that the game polls.
//
// Gadgets belong to the toolkit; a Gadget* stays valid until the next
// LoadSkin. Every gadget operation accepts nullptr and then does nothing (or
// returns the neutral value), so a path missing from the skin cannot crash
// the game. Texts written in the skin are text keys looked up through
// gui/text_lookup.h when the gadget is made; texts set by the program are
// shown as given.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"

namespace gui {

class Gadget;

enum class Kind {
  kPanel,
  kButton,
  kImageButton,
  kLabel,
  kTextField,
  kScrollbar,
  kCheckbox,
  kProgressBar,
  kComboBox,
  kImage,
  kTable,
  kSearchBox,
  kCanvas,
  kDate,
  kSlider,
  kGroup,
};

// Event kinds, numbered as the game expects them.
enum EventKind {
  kEventScreenSwitched = 1,
  kEventAction = 11,        // button pressed, check box toggled, slider/scroll moved, text field left
  kEventSelect = 12,        // button released over it, combo item or table row chosen
  kEventPopupOpened = 13,   // a combo box's list opened
  kEventPopupClosed = 14,   // that list closed
  kEventHidden = 15,
  kEventShown = 16,
  kEventMouseOver = 21,
};

struct Event {
  int kind = 0;
  Gadget* source = nullptr;
  // Check state, slider/scroll value, chosen item or row; 0 otherwise.
  int data = 0;
};

// ---- Set-up ----------------------------------------------------------------

// Where the toolkit reports what goes wrong (bad skin files, missing fonts or
// pictures). Until set, lines go to standard error.
void SetLogHook(std::function<void(const std::string&)> hook);

// Loads the skin from a folder ("Skin"): "Fonts/Fonts.xml", every panel in
// "Panels", every screen in "Screens" and the pointer pictures. Replaces the
// skin loaded before (its gadgets are gone). Problems are logged; false when
// the folder or a required file could not be read at all.
bool LoadSkin(std::string_view folder);

// Adds or replaces a font by name. The file is looked for as given, in the
// skin's "Fonts" folder and as a carried "incbin::Inc/" file; a readable
// system font stands in when none is found (logged). False when no font at all
// could be loaded.
bool AddFont(std::string_view name, std::string_view file, int size);

// Colours as "RRGGBB" texts; panelAlpha 0..1. An unreadable colour keeps the
// one before. Applies to every panel and gadget.
void SetColours(std::string_view panel, std::string_view button, std::string_view text,
                float panelAlpha, std::string_view accent);

// The drawing size the layout adapts to; panels anchored right or bottom (or
// centred) move with it.
void SetResolution(int width, int height);
int ResolutionWidth();
int ResolutionHeight();

// ---- Screens, events, frame ------------------------------------------------

// "panel/gadget", or a bare panel name for the panel; nullptr when absent.
Gadget* FindGadget(std::string_view path);

// Shows the named screen from the next refresh; false (and logged) when the
// skin has no such screen. Open pop-ups stay open.
bool SwitchScreen(std::string_view name);
std::string CurrentScreenName();

// Update then Draw: one call per frame.
void Refresh();
// Reads the mouse and keys and queues events.
void Update();
// Draws the current screen, the open pop-ups and the pointer.
void Draw();

// Takes the oldest queued event; false when the queue is empty.
bool PollEvent(Event& event);
void FlushEvents();

// Opens a panel as a pop-up above the screen (the last opened is on top and
// alone takes the mouse); raises no event. Unknown names are logged.
void OpenPopup(std::string_view panel);
void ClosePopup(std::string_view panel);
bool IsPopupOpen(std::string_view panel);

// Gives a text field the keyboard; nullptr takes the keyboard from any gadget.
void SetActive(Gadget* gadget);
Gadget* ActiveGadget();

// Makes an image button on a panel at run time; nullptr when the parent is
// not a panel or group. A missing picture leaves a plain framed button.
Gadget* CreateImageButton(std::string_view name, std::string_view imageFile, int x, int y,
                          int width, int height, Gadget* parent);

// ---- Any gadget --------------------------------------------------------------

Kind KindOf(const Gadget* g);  // kPanel for nullptr
std::string NameOf(const Gadget* g);
// "panel/gadget" (or the panel's name); empty for nullptr.
std::string PathOf(const Gadget* g);

void Show(Gadget* g);
void Hide(Gadget* g);
bool IsVisible(const Gadget* g);
void SetAlpha(Gadget* g, float alpha);
float Alpha(const Gadget* g);
// Position relative to the parent (a panel's is on the screen).
void SetPosition(Gadget* g, int x, int y);
void SetSize(Gadget* g, int width, int height);
int X(const Gadget* g);
int Y(const Gadget* g);
int Width(const Gadget* g);
int Height(const Gadget* g);
// Where the gadget is drawn on the screen now.
int ScreenX(const Gadget* g);
int ScreenY(const Gadget* g);

// Labels, buttons, text fields, check boxes, panels (title).
void SetText(Gadget* g, std::string_view text);
std::string Text(const Gadget* g);
// The height a label's text takes in its font, wrapped at the label's
// width when it wraps; 0 for other gadgets.
int TextHeight(const Gadget* label);

// ---- Combo boxes -----------------------------------------------------------

void AddItem(Gadget* combo, std::string_view text);
void ClearItems(Gadget* combo);
int ItemCount(const Gadget* combo);
// -1 clears the choice; out of range is ignored. Raises no event.
void SelectItem(Gadget* combo, int index);
int SelectedItem(const Gadget* combo);  // -1 none
std::string ItemText(const Gadget* combo, int index);

// ---- Tables ----------------------------------------------------------------

void ClearRows(Gadget* table);
void AddRow(Gadget* table, const std::vector<std::string>& cells);
int RowCount(const Gadget* table);
int ColumnCount(const Gadget* table);
std::string CellText(const Gadget* table, int row, int column);
// A picture drawn before the cell's text; nullptr removes it.
void SetCellImage(Gadget* table, int row, int column, plat::ImagePtr image);
plat::ImagePtr CellImage(const Gadget* table, int row, int column);
// Width kept for the pictures of a column (0: the picture's own width).
void SetImageWidth(Gadget* table, int column, int width);
// Centres the column's cells and heading on a line this many pixels right of
// the column's left edge; 0 aligns them left.
void SetColumnCentre(Gadget* table, int column, int width);
void SetColumnHeading(Gadget* table, int column, std::string_view text);
std::string ColumnHeading(const Gadget* table, int column);
// -1 clears the selection; out of range is ignored. Scrolls the row into
// view; raises no event.
void SelectRow(Gadget* table, int row);
int SelectedRow(const Gadget* table);  // -1 none

// ---- Sliders, scroll bars, progress bars --------------------------------------

// The value is kept inside the range by user input; a value set by the
// program outside the range is kept and drawn at the nearer end.
void SetSliderValue(Gadget* g, int value);
int SliderValue(const Gadget* g);
void SetSliderRange(Gadget* g, int minimum, int maximum);
void SetSliderIncrement(Gadget* g, int increment);
// Progress bars: 0..1.
void SetProgress(Gadget* g, float fraction);
float Progress(const Gadget* g);

// ---- Check boxes -------------------------------------------------------------

void SetChecked(Gadget* g, bool checked);
bool Checked(const Gadget* g);

// ---- Text fields ---------------------------------------------------------------

// Text() and SetText() read and write the field. Editing is on while the
// player types into it; Enter or Escape ends it (raising kEventAction).
void SetEditing(Gadget* field, bool editing);
bool Editing(const Gadget* field);

}  // namespace gui
