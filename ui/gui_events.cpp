#include "ui/gui_events.h"

#include <string>

#include "gui/gui.h"
#include "shell/log.h"
#include "shell/sound_channels.h"
#include "ui/editor_events.h"
#include "ui/exit_button.h"
#include "ui/menu_flow.h"
#include "ui/options_screen.h"
#include "ui/progress_screens.h"
#include "ui/race_screens.h"

namespace {

// Clicks (button released, table row or combo item chosen), by gadget; each
// screen's module runs its own. result is the dispatcher's.
void OnSelect(const gui::Event& event, int& result) {
  if (gui::NameOf(event.source) == "btn_ExitGame") {
    LogWrite("ExitButton");
    result = OnExitButton();
    return;
  }
  const std::string path = gui::PathOf(event.source);
  if (OnMenuSelect(path) || OnOptionsSelect(path) || OnEditorSelect(path, result) ||
      OnRaceScreenSelect(path, result)) {
    return;
  }
  OnProgressScreenSelect(path, result);
}

}  // namespace

int ProcessGUIEvents() {
  int result = 0;
  gui::Event event;
  while (gui::PollEvent(event)) {
    switch (event.kind) {
      case gui::kEventPopupOpened:
      case gui::kEventPopupClosed:
        PlayGuiSound(event.kind);
        break;
      case gui::kEventSelect:
        PlayGuiSound(event.kind);
        OnSelect(event, result);
        break;
      case gui::kEventAction:
        // Check boxes and sliders; a button's press waits for its release.
        OnOptionsAction(event.source);
        break;
      default:
        break;
    }
  }
  return result;
}
