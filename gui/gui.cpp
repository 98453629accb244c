// The toolkit's public operations: thin, null-safe calls onto the toolkit
// and its gadgets.
#include "gui/gui.h"

#include <algorithm>
#include <functional>

#include "gui/button.h"
#include "gui/checkbox.h"
#include "gui/combo_box.h"
#include "gui/label.h"
#include "gui/log.h"
#include "gui/paint.h"
#include "gui/panel.h"
#include "gui/picture_gadgets.h"
#include "gui/skin_loader.h"
#include "gui/slider.h"
#include "gui/table.h"
#include "gui/text_field.h"
#include "gui/toolkit.h"
#include "platform/files.h"

namespace gui {
namespace {

// Every call below goes through the single toolkit returned by TheToolkit.
Toolkit& Tk() { return TheToolkit(); }

// dynamic_cast gives null for a gadget of another class or for null, so each typed call below
// quietly does nothing on the wrong gadget.
template <class T>
T* As(Gadget* g) {
  return dynamic_cast<T*>(g);
}
template <class T>
const T* As(const Gadget* g) {
  return dynamic_cast<const T*>(g);
}

// The match is case-sensitive, so a file ending ".XML" is skipped.
bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Reads every .xml file of a skin sub-folder in name order.
int ReadFolder(const std::string& folder, std::string_view sub,
               const std::function<bool(std::string_view, std::string_view)>& read) {
  // Returns how many files the callback accepted. Unreadable files are logged and skipped, and
  // files the callback rejects are not counted.
  std::string dir = folder + "/" + std::string(sub);
  int files = 0;
  for (const std::string& name : plat::ListDir(dir)) {
    if (!EndsWith(name, ".xml")) continue;
    std::string source = std::string(sub) + "/" + name;
    auto text = plat::ReadTextFile(dir + "/" + name);
    if (!text) {
      Log("cannot read " + dir + "/" + name);
      continue;
    }
    if (read(*text, source)) ++files;
  }
  return files;
}

}  // namespace

// Fonts, panels and screens are read into one SkinFiles, then fonts are loaded and panels and
// screens handed to the toolkit even when some files failed. The result is false when the folder
// is missing, and also when Panels or Screens yielded no accepted file, although in that case the
// skin and pointers are already installed.
bool LoadSkin(std::string_view folderName) {
  std::string folder(folderName);
  if (!plat::DirExists(folder)) {
    Log("skin folder " + folder + " not found");
    return false;
  }
  SkinFiles skin;
  std::string fontsFile = folder + "/Fonts/Fonts.xml";
  if (auto text = plat::ReadTextFile(fontsFile)) {
    ReadFontsXml(*text, "Fonts/Fonts.xml", skin);
  } else {
    Log("cannot read " + fontsFile);
  }
  int panelFiles = ReadFolder(folder, "Panels", [&](std::string_view xml, std::string_view source) {
    return ReadPanelsXml(xml, source, folder, skin);
  });
  int screenFiles = ReadFolder(folder, "Screens", [&](std::string_view xml, std::string_view source) {
    return ReadScreensXml(xml, source, skin);
  });
  for (const FontEntry& f : skin.fonts) {
    // A font that fails to load is left out of the theme without a log entry. One that loads
    // replaces any font of the same name.
    if (auto font = LoadSkinFont(folder, f.file, f.size)) Tk().theme().fonts[f.name] = font;
  }
  Tk().SetSkin(folder, std::move(skin.panels), std::move(skin.screens));
  Tk().pointers().Load(folder);
  if (panelFiles == 0 || screenFiles == 0) {
    Log("skin " + folder + " has no readable panels or screens");
    return false;
  }
  return true;
}

bool AddFont(std::string_view name, std::string_view file, int size) {
  // Font files are taken from the loaded skin's folder, or from "Skin" before any skin is loaded.
  std::string folder = Tk().skinFolder().empty() ? "Skin" : Tk().skinFolder();
  auto font = LoadSkinFont(folder, file, size);
  if (!font) return false;
  Tk().theme().fonts[std::string(name)] = font;
  return true;
}

void SetColours(std::string_view panel, std::string_view button, std::string_view text, float panelAlpha,
                std::string_view accent) {
  Theme& t = Tk().theme();
  // A malformed colour string keeps the theme's current colour and is logged, so one bad value
  // does not disturb the others.
  auto apply = [](Rgb& target, std::string_view value, const char* what) {
    if (auto rgb = ParseRgb(value)) {
      target = *rgb;
    } else {
      Log(std::string("colour ") + what + " \"" + std::string(value) + "\" is not RRGGBB, kept");
    }
  };
  apply(t.panel, panel, "panel");
  apply(t.button, button, "button");
  apply(t.text, text, "text");
  apply(t.accent, accent, "accent");
  // Panel alpha is held to 0..1.
  t.panelAlpha = std::clamp(panelAlpha, 0.0f, 1.0f);
}

void SetResolution(int width, int height) { Tk().SetResolution(width, height); }
int ResolutionWidth() { return Tk().width(); }
int ResolutionHeight() { return Tk().height(); }

Gadget* FindGadget(std::string_view path) { return Tk().Find(path); }
bool SwitchScreen(std::string_view name) { return Tk().SwitchScreen(name); }
std::string CurrentScreenName() { return Tk().screen(); }

// One update followed by one draw.
void Refresh() {
  Update();
  Draw();
}
void Update() { Tk().Update(); }
void Draw() { Tk().Draw(); }

bool PollEvent(Event& event) { return Tk().Poll(event); }
void FlushEvents() { Tk().Flush(); }

void OpenPopup(std::string_view panel) {
  Gadget* p = Tk().Panel(panel);
  if (!p) {
    Log("no panel " + std::string(panel) + " to open");
    return;
  }
  Tk().OpenPopup(p);
}

void ClosePopup(std::string_view panel) {
  if (Gadget* p = Tk().Panel(panel)) Tk().ClosePopup(p);
}

bool IsPopupOpen(std::string_view panel) { return Tk().PopupOpen(Tk().Panel(panel)); }

void SetActive(Gadget* gadget) { Tk().SetActive(gadget); }
Gadget* ActiveGadget() { return Tk().active(); }

Gadget* CreateImageButton(std::string_view name, std::string_view imageFile, int x, int y, int width, int height,
                          Gadget* parent) {
  // Only a panel or a group may hold the new button. A null parent is logged too.
  if (!parent || (parent->kind() != Kind::kPanel && parent->kind() != Kind::kGroup)) {
    Log("image button " + std::string(name) + " needs a panel");
    return nullptr;
  }
  auto button = std::make_unique<ImageButton>(std::string(name));
  std::string file(imageFile);
  // The button is added even when its picture is missing or fails to load. It then draws as a
  // plain captioned button.
  if (plat::FileExists(file)) button->image = plat::LoadImage(file);
  if (!button->image) Log("picture " + file + " for " + std::string(name) + " could not be loaded");
  button->x = x;
  button->y = y;
  button->width = width;
  button->height = height;
  return parent->AddChild(std::move(button));
}

// ---- Any gadget ----

Kind KindOf(const Gadget* g) { return g ? g->kind() : Kind::kPanel; }
// Null gives an empty name.
std::string NameOf(const Gadget* g) { return g ? g->name() : std::string(); }

// A panel gives just its own name, and any gadget below it gives "panel/name", however deep. A
// button inside a group on panel "Main" named "Start" gives "Main/Start".
std::string PathOf(const Gadget* g) {
  if (!g) return {};
  // Groups are not part of a path, as in FindGadget: panel and gadget only.
  const Gadget* panel = g;
  while (panel->parent()) panel = panel->parent();
  return panel == g ? g->name() : panel->name() + "/" + g->name();
}

// Show and Hide change state and queue an event only on a real change, so repeated calls raise
// nothing.
void Show(Gadget* g) {
  if (!g || g->visible) return;
  g->visible = true;
  Tk().Queue(kEventShown, g);
}

void Hide(Gadget* g) {
  if (!g || !g->visible) return;
  g->visible = false;
  Tk().Forget(g);
  Tk().Queue(kEventHidden, g);
}

bool IsVisible(const Gadget* g) { return g && g->visible; }
void SetAlpha(Gadget* g, float alpha) {
  // Alpha is held to 0..1, and null is ignored.
  if (g) g->alpha = std::clamp(alpha, 0.0f, 1.0f);
}
float Alpha(const Gadget* g) { return g ? g->alpha : 0.0f; }

void SetPosition(Gadget* g, int x, int y) {
  if (!g) return;
  g->x = x;
  g->y = y;
  // A panel placed by the program stays where it is put.
  if (auto* p = As<Panel>(g)) {
    p->horizontal = p->vertical = Anchor::kStart;
    Tk().Place(*p);
  }
}

void SetSize(Gadget* g, int width, int height) {
  if (!g) return;
  // Negative sizes become 0, and the toolkit's Place runs for any kind of gadget, not only panels.
  g->width = std::max(0, width);
  g->height = std::max(0, height);
  Tk().Place(*g);
}

int X(const Gadget* g) { return g ? g->x : 0; }
int Y(const Gadget* g) { return g ? g->y : 0; }
int Width(const Gadget* g) { return g ? g->width : 0; }
int Height(const Gadget* g) { return g ? g->height : 0; }
int ScreenX(const Gadget* g) { return g ? g->ScreenX() : 0; }
int ScreenY(const Gadget* g) { return g ? g->ScreenY() : 0; }

void SetText(Gadget* g, std::string_view text) {
  if (!g) return;
  g->text = std::string(text);
  g->TextChanged();
}
std::string Text(const Gadget* g) { return g ? g->text : std::string(); }

int TextHeight(const Gadget* label) {
  const Label* l = As<Label>(label);
  if (!l) return 0;
  const plat::FontPtr font = Tk().theme().Font(l->font);
  // Non-labels give 0. A wrapped label counts the lines WrapText makes at its width, for example 3
  // lines of a 20-pixel font give 60, and an unwrapped label counts one line.
  const size_t lines = l->wrap ? WrapText(font, l->text, l->width).size() : 1;
  return FontHeight(font) * static_cast<int>(lines);
}

// ---- Combo boxes ----

void AddItem(Gadget* combo, std::string_view text) {
  // The selection is left as it was.
  if (auto* c = As<ComboBox>(combo)) c->items.emplace_back(text);
}
void ClearItems(Gadget* combo) {
  if (auto* c = As<ComboBox>(combo)) {
    c->items.clear();
    // Clearing also drops the selection and closes the list if it is open, so no index beyond the
    // items stays in use.
    c->selected = -1;
    if (Tk().openList() == c) Tk().CloseList();
  }
}
int ItemCount(const Gadget* combo) {
  auto* c = As<ComboBox>(combo);
  return c ? static_cast<int>(c->items.size()) : 0;
}
void SelectItem(Gadget* combo, int index) {
  auto* c = As<ComboBox>(combo);
  // −1 clears the selection and other out-of-range indices are ignored. Unlike choosing from the
  // list, this queues no kEventSelect.
  if (c && index >= -1 && index < static_cast<int>(c->items.size())) c->selected = index;
}
int SelectedItem(const Gadget* combo) {
  auto* c = As<ComboBox>(combo);
  return c ? c->selected : -1;
}
std::string ItemText(const Gadget* combo, int index) {
  auto* c = As<ComboBox>(combo);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[index];
}

// ---- Tables ----

void ClearRows(Gadget* table) {
  if (auto* t = As<Table>(table)) t->Clear();
}
void AddRow(Gadget* table, const std::vector<std::string>& cells) {
  if (auto* t = As<Table>(table)) t->AddRow(cells);
}
int RowCount(const Gadget* table) {
  auto* t = As<Table>(table);
  return t ? static_cast<int>(t->rows.size()) : 0;
}
int ColumnCount(const Gadget* table) {
  auto* t = As<Table>(table);
  return t ? static_cast<int>(t->columns.size()) : 0;
}
std::string CellText(const Gadget* table, int row, int column) {
  auto* t = As<Table>(table);
  // Cell returns null for an out-of-range row or column, which gives an empty string here.
  const TableCell* cell = t ? t->Cell(row, column) : nullptr;
  return cell ? cell->text : std::string();
}
void SetCellImage(Gadget* table, int row, int column, plat::ImagePtr image) {
  auto* t = As<Table>(table);
  // Nothing is stored for a cell that does not exist.
  if (TableCell* cell = t ? t->Cell(row, column) : nullptr) cell->image = std::move(image);
}
plat::ImagePtr CellImage(const Gadget* table, int row, int column) {
  auto* t = As<Table>(table);
  const TableCell* cell = t ? t->Cell(row, column) : nullptr;
  return cell ? cell->image : nullptr;
}

namespace {
TableColumn* Column(Gadget* table, int column) {
  auto* t = As<Table>(table);
  // Null for a non-table or an out-of-range column, making the setters below no-ops.
  if (!t || column < 0 || column >= static_cast<int>(t->columns.size())) return nullptr;
  return &t->columns[column];
}
}  // namespace

void SetImageWidth(Gadget* table, int column, int width) {
  // Negative widths are stored as 0, as are negative centres below.
  if (TableColumn* c = Column(table, column)) c->imageWidth = std::max(0, width);
}
void SetColumnCentre(Gadget* table, int column, int width) {
  if (TableColumn* c = Column(table, column)) c->centre = std::max(0, width);
}
void SetColumnHeading(Gadget* table, int column, std::string_view text) {
  if (TableColumn* c = Column(table, column)) c->title = std::string(text);
}
std::string ColumnHeading(const Gadget* table, int column) {
  auto* t = As<Table>(table);
  if (!t || column < 0 || column >= static_cast<int>(t->columns.size())) return "";
  return t->columns[static_cast<size_t>(column)].title;
}
void SelectRow(Gadget* table, int row) {
  // Unlike SelectItem, this goes through Table::Select with the toolkit.
  if (auto* t = As<Table>(table)) t->Select(Tk(), row);
}
int SelectedRow(const Gadget* table) {
  auto* t = As<Table>(table);
  return t ? t->selected : -1;
}

// ---- Sliders, progress ----

void SetSliderValue(Gadget* g, int value) {
  // The value is stored as given, without being held to the slider's range. The range and
  // increment setters below likewise store their values unchecked.
  if (auto* s = As<Slider>(g)) s->value = value;
}
int SliderValue(const Gadget* g) {
  auto* s = As<Slider>(g);
  return s ? s->value : 0;
}
void SetSliderRange(Gadget* g, int minimum, int maximum) {
  if (auto* s = As<Slider>(g)) {
    s->minimum = minimum;
    s->maximum = maximum;
  }
}
void SetSliderIncrement(Gadget* g, int increment) {
  if (auto* s = As<Slider>(g)) s->increment = increment;
}
void SetProgress(Gadget* g, float fraction) {
  // The fraction is held to 0..1.
  if (auto* p = As<ProgressBar>(g)) p->fraction = std::clamp(fraction, 0.0f, 1.0f);
}
float Progress(const Gadget* g) {
  auto* p = As<ProgressBar>(g);
  return p ? p->fraction : 0.0f;
}

// ---- Check boxes, text fields ----

void SetChecked(Gadget* g, bool checked) {
  if (auto* c = As<Checkbox>(g)) c->checked = checked;
}
bool Checked(const Gadget* g) {
  auto* c = As<Checkbox>(g);
  return c && c->checked;
}

void SetEditing(Gadget* field, bool editing) {
  auto* t = As<TextField>(field);
  // Nothing happens for a non-field or when the field is already in the requested mode.
  if (!t || t->editing() == editing) return;
  if (!editing && Tk().active() == t) {
    // Ending it from the program raises no event.
    t->SetEditing(false);
    Tk().SetActive(nullptr);
    return;
  }
  // Every other case, including starting an edit, only switches the field's own mode and leaves
  // the active gadget alone.
  t->SetEditing(editing);
}
bool Editing(const Gadget* field) {
  auto* t = As<TextField>(field);
  return t && t->editing();
}

}  // namespace gui
