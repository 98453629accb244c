/*
 * Shows a modal box on the skin's message panels. MessageBox finds its gadgets, lays them out,
 * fits the box to its text and opens both popups. It then loops, drawing frames and reading Enter,
 * Escape and button clicks, until it has an answer; then it closes the popups and undoes the
 * growth. The frame and click-sound hooks are set through the two setters and kept in one
 * function-local static. Without a frame hook the box clears, refreshes, flips and polls by
 * itself. GrowToText and Shrink are paired through the Grown amount, so the panel returns to the
 * skin's size for the next box.
 */
#include "shell/message_box.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/quit_signal.h"
#include "shell/globals.h"
#include "shell/log.h"

namespace {

// Key codes of Enter and Escape as passed to plat::KeyHit.
constexpr int kVkEnter = 13;
constexpr int kVkEscape = 27;

struct Hooks {
  std::function<void()> frame;
  std::function<void(int)> sound;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

void DrawFrame() {
  if (TheHooks().frame) {
    TheHooks().frame();
    return;
  }
  plat::Cls();
  gui::Refresh();
  plat::Flip(true);
  plat::PollSystem();
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so an item that itself contains "$item" is not
  // expanded again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// Room kept above and below the box when it grows.
constexpr int kScreenMargin = 20;

struct Grown {
  int by = 0;
};

Grown GrowToText(gui::Gadget* fore, gui::Gadget* label, std::initializer_list<gui::Gadget*> below) {
  // Room is the screen height less both margins and the box's current height. Example: screen 600
  // and box 300 give room 260; a label 100 tall whose text needs 180 grows by 80, and one needing
  // 500 by 260.
  const int room = g_ScreenH - 2 * kScreenMargin - gui::Height(fore);
  // A box already taller than the room gives max(room, 0) = 0, so it does not grow.
  const int by = std::clamp(gui::TextHeight(label) - gui::Height(label), 0, std::max(room, 0));
  if (by == 0) return {};
  gui::SetSize(fore, gui::Width(fore), gui::Height(fore) + by);
  gui::SetSize(label, gui::Width(label), gui::Height(label) + by);
  // The buttons and field move down by the same amount so they stay below the lengthened label.
  for (gui::Gadget* g : below) gui::SetPosition(g, gui::X(g), gui::Y(g) + by);
  // Re-centred because the height changed.
  gui::SetPosition(fore, g_ScreenW / 2 - gui::Width(fore) / 2, g_ScreenH / 2 - gui::Height(fore) / 2);
  return {by};
}

void Shrink(gui::Gadget* fore, gui::Gadget* label, std::initializer_list<gui::Gadget*> below, Grown grown) {
  // Shrink does not re-centre; the next MessageBox centres the box when it starts.
  if (grown.by == 0) return;
  gui::SetSize(fore, gui::Width(fore), gui::Height(fore) - grown.by);
  gui::SetSize(label, gui::Width(label), gui::Height(label) - grown.by);
  for (gui::Gadget* g : below) gui::SetPosition(g, gui::X(g), gui::Y(g) - grown.by);
}

}  // namespace

void SetMessageBoxFrame(std::function<void()> frame) { TheHooks().frame = std::move(frame); }
void SetMessageBoxSound(std::function<void(int)> sound) { TheHooks().sound = std::move(sound); }

int MessageBox(const std::string& key, int kind, const std::string& item, const std::string& yesText,
               const std::string& noText, int withField) {
  LogWrite("MessageBox: " + key);
  gui::Gadget* back = gui::FindGadget("pan_messageboxback");
  gui::Gadget* fore = gui::FindGadget("pan_messageboxfore");
  gui::Gadget* label = gui::FindGadget("pan_messageboxfore/lbl_Description");
  gui::Gadget* yes = gui::FindGadget("pan_messageboxfore/btn_yes");
  gui::Gadget* no = gui::FindGadget("pan_messageboxfore/btn_no");
  gui::Gadget* field = gui::FindGadget("pan_messageboxfore/txt_field");
  if (!fore) return 0;  // No box can be shown without its panel; nothing was asked.

  // Keys pressed before the box opened must not answer it.
  plat::FlushKeys();

  gui::SetAlpha(back, 0.5f);
  // The dimming panel is 20 px larger than the screen and shifted by -10, so it covers the edges
  // too.
  gui::SetSize(back, g_ScreenW + 20, g_ScreenH + 20);
  gui::SetPosition(back, -10, -10);

  gui::SetAlpha(fore, 1);
  gui::SetPosition(fore, g_ScreenW / 2 - gui::Width(fore) / 2, g_ScreenH / 2 - gui::Height(fore) / 2);

  gui::Hide(field);
  // A field left editing by an earlier box would swallow Enter and Escape.
  gui::SetEditing(field, false);
  if (withField == 1) {
    gui::SetEditing(field, true);
    gui::SetActive(field);
    gui::Show(field);
  }

  // For yes/no, "yes" sits at the left at x 10; an OK box moves it to the centre below.
  gui::SetPosition(yes, 10, gui::Y(yes));
  if (kind == 1) {
    gui::SetText(yes, yesText.empty() ? gui::LookupText("Yes") : yesText);
    gui::SetText(no, noText.empty() ? gui::LookupText("No") : noText);
    gui::Show(yes);
    gui::Show(no);
  } else {
    gui::SetText(yes, gui::LookupText("OK"));
    gui::SetPosition(yes, gui::Width(fore) / 2 - gui::Width(yes) / 2, gui::Y(yes));
    gui::Show(yes);
    gui::Hide(no);
  }
  gui::SetText(label, ReplaceAll(gui::LookupText(key), "$item", item));
  // A long text (the editor's help, a check's findings) makes the box taller,
  // up to the screen's height, so every line reads; it is put back after.
  const Grown grown = GrowToText(fore, label, {yes, no, field});

  gui::OpenPopup("pan_messageboxback");
  gui::OpenPopup("pan_messageboxfore");

  // -1 means no answer yet; the loop runs until it becomes 0 or 1.
  int result = -1;
  while (result != 0 && result != 1) {
    // A quit signal answers "no" (or closes an OK box) so that the loops
    // around the box can end too.
    if (plat::QuitRequested()) {
      result = 0;
      break;
    }
    DrawFrame();
    // Enter and Escape are ignored while the field is being edited, so they stay with the typed
    // text; if both are hit in one frame, Escape's 0 wins.
    if (!gui::Editing(field)) {
      if (plat::KeyHit(kVkEnter)) result = 1;
      if (plat::KeyHit(kVkEscape)) result = 0;
    }
    gui::Event event;
    // Every queued event is drained in each frame, so a later click in the same batch overrides an
    // earlier answer.
    while (gui::PollEvent(event)) {
      if (event.kind == gui::kEventPopupOpened || event.kind == gui::kEventPopupClosed) {
        if (TheHooks().sound) TheHooks().sound(event.kind);
      } else if (event.kind == gui::kEventSelect) {
        if (TheHooks().sound) TheHooks().sound(event.kind);
        // The null checks stop a missing button from matching an event with a null source.
        if (yes && event.source == yes) result = 1;
        if (no && event.source == no) result = 0;
      }
    }
  }

  // The popups close in the reverse order of opening; flushing drops events queued in the box so
  // the caller's loop does not see them.
  gui::ClosePopup("pan_messageboxfore");
  gui::ClosePopup("pan_messageboxback");
  gui::FlushEvents();
  Shrink(fore, label, {yes, no, field}, grown);
  return result;
}
