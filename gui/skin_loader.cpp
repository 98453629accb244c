/*
 * Turns the skin's XML files into SkinFiles using libxml2: a list of fonts, panel gadget trees,
 * and a map from each screen to its panel names. Reader holds one file's name for log lines and
 * turns attributes into values, falling back to a default and warning. Unknown elements and bad
 * attributes are logged and skipped rather than stopping the read. Each Read*Xml returns false
 * only when the document cannot be parsed, has the wrong root or has the wrong version.
 */
#include "gui/skin_loader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cstring>
#include <functional>
#include <set>

#include "gui/button.h"
#include "gui/checkbox.h"
#include "gui/combo_box.h"
#include "gui/label.h"
#include "gui/log.h"
#include "gui/panel.h"
#include "gui/picture_gadgets.h"
#include "gui/slider.h"
#include "gui/table.h"
#include "gui/text_field.h"
#include "gui/text_lookup.h"
#include "platform/files.h"

namespace gui {
namespace {

// The root's version attribute must equal this exactly; a missing attribute reads as empty and
// fails.
constexpr std::string_view kVersion = "1";

// Deleters let unique_ptr release libxml2's documents and contexts on every return path.
struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct CtxtDeleter {
  void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// Views libxml2's own name bytes, which stay valid only while the document lives.
std::string_view Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// One file being read: where log lines point, and the checks shared by all elements.
class Reader {
public:
  // Only views are kept, so the source name and folder must outlive the Reader; each reader lives
  // inside the call that receives them.
  Reader(std::string_view source, std::string_view skinFolder) : source_(source), skinFolder_(skinFolder) {}

  // Parses from memory and then checks the root name and version. The returned document owns every
  // node that callers walk.
  DocPtr Parse(std::string_view xml, std::string_view root) {
    std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt) return nullptr;
    // No network, no entity expansion: a skin file only describes layout.
    DocPtr doc(xmlCtxtReadMemory(ctxt.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
      const xmlError* err = xmlCtxtGetLastError(ctxt.get());
      std::string why = err && err->message ? err->message : "unreadable";
      while (!why.empty() && why.back() == '\n') why.pop_back();
      Log(std::string(source_) + ": malformed XML at line " + std::to_string(err ? err->line : 0) + ": " + why);
      return nullptr;
    }
    xmlNode* top = xmlDocGetRootElement(doc.get());
    if (!top || Name(top) != root) {
      Log(std::string(source_) + ": expected a <" + std::string(root) + "> element");
      return nullptr;
    }
    std::string version = Attr(top, "version");
    if (version != kVersion) {
      Log(std::string(source_) + ": skin version \"" + version + "\" is not " + std::string(kVersion) + ", file skipped");
      return nullptr;
    }
    // Ownership passes to the caller, and nodes read from it stay valid until the caller's DocPtr
    // goes.
    return doc;
  }

  // xmlGetProp returns a copy that must be freed with xmlFree. A missing attribute and an empty
  // one both give "", so Has tells them apart.
  std::string Attr(const xmlNode* node, const char* name) const {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string s(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return s;
  }
  bool Has(const xmlNode* node, const char* name) const {
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
  }

  // from_chars must consume the whole text. "12px" stops at 'p', and "", " 5" and "+5" also fail;
  // each of these logs a warning and returns the fallback. An out-of-range value fails the same
  // way.
  int Int(const xmlNode* node, const char* name, int fallback) const {
    if (!Has(node, name)) return fallback;
    std::string s = Attr(node, name);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
      Warn(node, std::string("attribute ") + name + "=\"" + s + "\" is not a whole number");
      return fallback;
    }
    return v;
  }

  // Same whole-text rule as Int. "0.5" reads; "0.5f" warns and falls back.
  float Float(const xmlNode* node, const char* name, float fallback) const {
    if (!Has(node, name)) return fallback;
    std::string s = Attr(node, name);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
      Warn(node, std::string("attribute ") + name + "=\"" + s + "\" is not a number");
      return fallback;
    }
    return v;
  }

  // Only "1", "true", "0" and "false" are read. Anything else, including "yes", warns and keeps
  // the fallback.
  bool Flag(const xmlNode* node, const char* name, bool fallback) const {
    if (!Has(node, name)) return fallback;
    std::string s = Attr(node, name);
    if (s == "1" || s == "true") return true;
    if (s == "0" || s == "false") return false;
    Warn(node, std::string("attribute ") + name + "=\"" + s + "\" is not 0 or 1");
    return fallback;
  }

  // Logs attributes the element does not know.
  void CheckAttributes(const xmlNode* node, const std::set<std::string_view>& allowed) const {
    for (const xmlAttr* a = node->properties; a; a = a->next) {
      std::string_view name = reinterpret_cast<const char*>(a->name);
      if (!allowed.count(name)) Warn(node, "unknown attribute \"" + std::string(name) + "\" on <" + std::string(Name(node)) + ">");
    }
  }

  // The line number is the element's own, so a warning points at the tag and not at the attribute
  // value.
  void Warn(const xmlNode* node, const std::string& text) const {
    Log(std::string(source_) + " line " + std::to_string(xmlGetLineNo(node)) + ": " + text);
  }

  // Paths are relative to the skin folder. No attribute gives null silently; a missing or
  // unreadable file gives null with a warning.
  plat::ImagePtr Picture(const xmlNode* node) const {
    std::string file = Attr(node, "image");
    if (file.empty()) return nullptr;
    std::string path = std::string(skinFolder_) + "/" + file;
    plat::ImagePtr image = plat::FileExists(path) ? plat::LoadImage(path) : nullptr;
    if (!image) Warn(node, "picture " + path + " could not be loaded");
    return image;
  }

  std::string_view skinFolder() const { return skinFolder_; }

private:
  std::string_view source_;
  std::string_view skinFolder_;
};

// These are the attributes every gadget and panel accepts, all of them read by ReadCommon.
const std::set<std::string_view> kCommon = {"name", "x", "y", "width", "height", "text", "font",
                                            "visible", "alpha", "colour", "accent"};

// Copies the common set and adds a gadget kind's own attributes.
std::set<std::string_view> With(std::initializer_list<std::string_view> extra) {
  std::set<std::string_view> s = kCommon;
  s.insert(extra.begin(), extra.end());
  return s;
}

// Missing attributes give a position and size of 0, visible, alpha 1 and no accent. A missing text
// key, font or bad colour leaves the gadget's existing value untouched.
void ReadCommon(const Reader& r, const xmlNode* node, Gadget& g) {
  g.x = r.Int(node, "x", 0);
  g.y = r.Int(node, "y", 0);
  g.width = r.Int(node, "width", 0);
  g.height = r.Int(node, "height", 0);
  std::string key = r.Attr(node, "text");
  // Skin texts are keys, so the gadget stores the looked-up text, not the attribute.
  if (!key.empty()) g.text = LookupText(key);
  if (r.Has(node, "font")) g.font = r.Attr(node, "font");
  g.visible = r.Flag(node, "visible", true);
  g.alpha = r.Float(node, "alpha", 1);
  if (r.Has(node, "colour")) {
    std::string c = r.Attr(node, "colour");
    if (auto rgb = ParseRgb(c)) {
      g.textColour = rgb;
    } else {
      r.Warn(node, "colour \"" + c + "\" is not RRGGBB");
    }
  }
  g.accent = r.Flag(node, "accent", false);
}

// Each axis has its own words for start and end, and both share "center". A missing attribute or
// an unknown word gives kStart; only the unknown word warns.
Anchor ReadAnchor(const Reader& r, const xmlNode* node, const char* attr, const char* start, const char* end) {
  if (!r.Has(node, attr)) return Anchor::kStart;
  std::string s = r.Attr(node, attr);
  if (s == start) return Anchor::kStart;
  if (s == "center") return Anchor::kCentre;
  if (s == end) return Anchor::kEnd;
  r.Warn(node, std::string(attr) + "=\"" + s + "\" is not " + start + ", center or " + end);
  return Anchor::kStart;
}

// Declared ahead because groups recurse: ReadGadget reads a group's children through this, and
// this builds each child through ReadGadget.
void ReadChildren(const Reader& r, const xmlNode* node, Gadget& parent);

void ReadSliderValues(const Reader& r, const xmlNode* node, Slider& s) {
  s.minimum = r.Int(node, "min", 0);
  s.maximum = r.Int(node, "max", 10);
  s.increment = r.Int(node, "increment", 1);
  // The value defaults to the minimum just read, so min="3" with no value starts at 3.
  s.value = r.Int(node, "value", s.minimum);
}

std::unique_ptr<Gadget> ReadComboBox(const Reader& r, const xmlNode* node, std::string name) {
  auto combo = std::make_unique<ComboBox>(std::move(name));
  // At least one list row is kept: rows="0" or "-4" becomes 1.
  combo->listRows = std::max(1, r.Int(node, "rows", 8));
  for (const xmlNode* c = node->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (Name(c) != "comboitem") {
      r.Warn(c, "unknown element <" + std::string(Name(c)) + "> in a combobox");
      continue;
    }
    r.CheckAttributes(c, {"text", "selected"});
    // The selected index is the item's position, so if several items are marked, the last one
    // wins. Marking the 2nd and 3rd gives 2.
    if (r.Flag(c, "selected", false)) combo->selected = static_cast<int>(combo->items.size());
    combo->items.push_back(LookupText(r.Attr(c, "text")));
  }
  return combo;
}

std::unique_ptr<Gadget> ReadTable(const Reader& r, const xmlNode* node, std::string name) {
  auto table = std::make_unique<Table>(std::move(name));
  // A rowheight of 0 is stored as given when the attribute is missing.
  table->rowHeight = r.Int(node, "rowheight", 0);
  for (const xmlNode* c = node->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (Name(c) != "tablecolumn") {
      r.Warn(c, "unknown element <" + std::string(Name(c)) + "> in a table");
      continue;
    }
    r.CheckAttributes(c, {"text", "width", "centre", "imagewidth"});
    TableColumn col;
    std::string key = r.Attr(c, "text");
    if (!key.empty()) col.title = LookupText(key);
    // Columns default to 100 px wide, with no centring and no fixed picture width.
    col.width = r.Int(c, "width", 100);
    col.centre = r.Int(c, "centre", 0);
    col.imageWidth = r.Int(c, "imagewidth", 0);
    table->columns.push_back(col);
  }
  return table;
}

// Builds the gadget of one element; null (logged) for an unknown element.
std::unique_ptr<Gadget> ReadGadget(const Reader& r, const xmlNode* node) {
  std::string_view el = Name(node);
  std::string name = r.Attr(node, "name");
  std::unique_ptr<Gadget> g;
  // Starts with the common set; kinds with extra attributes replace it with a widened copy.
  std::set<std::string_view> allowed = kCommon;
  if (el == "button") {
    g = std::make_unique<Button>(name);
  } else if (el == "imagebutton") {
    auto b = std::make_unique<ImageButton>(name);
    b->image = r.Picture(node);
    g = std::move(b);
    allowed = With({"image"});
  } else if (el == "label") {
    auto l = std::make_unique<Label>(name);
    std::string a = r.Attr(node, "align");
    // Any other value falls back to left, and the next line warns about it.
    l->align = a == "center" ? Align::kCentre : a == "right" ? Align::kRight : Align::kLeft;
    if (!a.empty() && a != "left" && a != "center" && a != "right") r.Warn(node, "align=\"" + a + "\" is not left, center or right");
    l->wrap = r.Flag(node, "wrap", false);
    g = std::move(l);
    allowed = With({"align", "wrap"});
  } else if (el == "textfield" || el == "searchbox") {
    auto t = std::make_unique<TextField>(name, el == "textfield" ? Kind::kTextField : Kind::kSearchBox);
    // Defaults to 64 characters and never goes below 1.
    t->maxLength = static_cast<size_t>(std::max(1, r.Int(node, "maxlength", 64)));
    g = std::move(t);
    allowed = With({"maxlength"});
  } else if (el == "checkbox") {
    auto c = std::make_unique<Checkbox>(name);
    c->checked = r.Flag(node, "checked", false);
    g = std::move(c);
    allowed = With({"checked"});
  } else if (el == "slider" || el == "scrollbar") {
    // Sliders and scroll bars share one class and differ only in their Kind.
    auto s = std::make_unique<Slider>(name, el == "slider" ? Kind::kSlider : Kind::kScrollbar);
    ReadSliderValues(r, node, *s);
    g = std::move(s);
    allowed = With({"min", "max", "value", "increment"});
  } else if (el == "progressbar") {
    auto p = std::make_unique<ProgressBar>(name);
    // Stored as read, without clamping.
    p->fraction = r.Float(node, "value", 0);
    g = std::move(p);
    allowed = With({"value"});
  } else if (el == "combobox") {
    g = ReadComboBox(r, node, name);
    allowed = With({"rows"});
  } else if (el == "image") {
    auto i = std::make_unique<ImageGadget>(name);
    i->image = r.Picture(node);
    g = std::move(i);
    allowed = With({"image"});
  } else if (el == "table") {
    g = ReadTable(r, node, name);
    allowed = With({"rowheight"});
  } else if (el == "canvas") {
    g = std::make_unique<Canvas>(name);
  } else if (el == "date") {
    g = std::make_unique<DateGadget>(name);
  } else if (el == "group") {
    g = std::make_unique<Group>(name);
  } else {
    r.Warn(node, "unknown element <" + std::string(el) + ">");
    return nullptr;
  }
  // A nameless gadget is still built and added; it is only reported.
  if (name.empty()) {
    std::string what = "an element without a name: ";
    what += el;
    r.Warn(node, what);
  }
  // Checked after the kind is known, because the allowed set depends on it.
  r.CheckAttributes(node, allowed);
  ReadCommon(r, node, *g);
  // A picture with no size given takes the picture's own.
  if (auto* i = dynamic_cast<ImageGadget*>(g.get()); i && i->image && g->width == 0 && g->height == 0) {
    g->width = plat::ImageWidth(*i->image);
    g->height = plat::ImageHeight(*i->image);
  }
  // Only groups read child elements here. Children of other kinds are skipped without a warning,
  // apart from combo items and table columns, which their own readers handle.
  if (el == "group") ReadChildren(r, node, *g);
  return g;
}

// Text and comment nodes are skipped. A nested panel is refused, and an element ReadGadget cannot
// build is left out.
void ReadChildren(const Reader& r, const xmlNode* node, Gadget& parent) {
  for (const xmlNode* c = node->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (Name(c) == "panel") {
      r.Warn(c, "a panel cannot sit inside another gadget");
      continue;
    }
    if (auto g = ReadGadget(r, c)) parent.AddChild(std::move(g));
  }
}

// Reads the common attributes, both anchors and the background, then the children. A nameless
// panel is still returned after the warning.
std::unique_ptr<Gadget> ReadPanel(const Reader& r, const xmlNode* node) {
  r.CheckAttributes(node, With({"halign", "valign", "background"}));
  auto panel = std::make_unique<Panel>(r.Attr(node, "name"));
  if (panel->name().empty()) r.Warn(node, "<panel> without a name");
  ReadCommon(r, node, *panel);
  panel->horizontal = ReadAnchor(r, node, "halign", "left", "right");
  panel->vertical = ReadAnchor(r, node, "valign", "top", "bottom");
  std::string background = r.Attr(node, "background");
  // A missing background or "1" keeps the default scheme background.
  if (background == "0") {
    panel->background = Panel::Background::kNone;
  } else if (background == "solid") {
    panel->background = Panel::Background::kSolid;
  } else if (background == "dim") {
    panel->background = Panel::Background::kDim;
  } else if (!background.empty() && background != "1") {
    r.Warn(node, "background=\"" + background + "\" is not 0, 1, solid or dim");
  }
  ReadChildren(r, node, *panel);
  return panel;
}

}  // namespace

// Appends each font that has a name, a file and a positive size; the size defaults to 14. Returns
// true even when every entry was skipped.
bool ReadFontsXml(std::string_view xml, std::string_view source, SkinFiles& out) {
  Reader r(source, "");
  DocPtr doc = r.Parse(xml, "fonts");
  if (!doc) return false;
  // Parse already confirmed the root exists, so its children can be walked directly.
  for (const xmlNode* n = xmlDocGetRootElement(doc.get())->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (Name(n) != "font") {
      r.Warn(n, "unknown element <" + std::string(Name(n)) + ">");
      continue;
    }
    r.CheckAttributes(n, {"name", "file", "size"});
    FontEntry f{r.Attr(n, "name"), r.Attr(n, "file"), r.Int(n, "size", 14)};
    if (f.name.empty() || f.file.empty() || f.size <= 0) {
      r.Warn(n, "a font needs a name, a file and a size above 0");
      continue;
    }
    out.fonts.push_back(f);
  }
  return true;
}

// Appends panels to out, which may already hold panels from earlier calls; those count when
// checking for duplicate names.
bool ReadPanelsXml(std::string_view xml, std::string_view source, std::string_view skinFolder, SkinFiles& out) {
  Reader r(source, skinFolder);
  DocPtr doc = r.Parse(xml, "panels");
  if (!doc) return false;
  for (const xmlNode* n = xmlDocGetRootElement(doc.get())->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (Name(n) != "panel") {
      r.Warn(n, "unknown element <" + std::string(Name(n)) + ">, expected <panel>");
      continue;
    }
    auto panel = ReadPanel(r, n);
    bool taken = false;
    // Names are compared against every panel collected so far. Two nameless panels also clash,
    // since both names are empty.
    for (const auto& p : out.panels) taken = taken || p->name() == panel->name();
    if (taken) {
      r.Warn(n, "a second panel named " + panel->name() + " is ignored");
      continue;
    }
    out.panels.push_back(std::move(panel));
  }
  return true;
}

// Maps each screen's name to its panel names in document order. The names are not checked against
// the loaded panels here.
bool ReadScreensXml(std::string_view xml, std::string_view source, SkinFiles& out) {
  Reader r(source, "");
  DocPtr doc = r.Parse(xml, "screens");
  if (!doc) return false;
  for (const xmlNode* n = xmlDocGetRootElement(doc.get())->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (Name(n) != "screen") {
      r.Warn(n, "unknown element <" + std::string(Name(n)) + ">, expected <screen>");
      continue;
    }
    r.CheckAttributes(n, {"name"});
    std::vector<std::string> panels;
    for (const xmlNode* p = n->children; p; p = p->next) {
      if (p->type != XML_ELEMENT_NODE) continue;
      if (Name(p) != "panel") {
        r.Warn(p, "unknown element <" + std::string(Name(p)) + "> in a screen");
        continue;
      }
      r.CheckAttributes(p, {"name"});
      panels.push_back(r.Attr(p, "name"));
    }
    // A repeated screen name replaces the earlier list, and a nameless screen is stored under the
    // empty name.
    out.screens[r.Attr(n, "name")] = std::move(panels);
  }
  return true;
}

}  // namespace gui
