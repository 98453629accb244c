#include "ui/gui_events.h"

#include <string>

#include "gui/gui.h"
#include "shell/log.h"
#include "shell/sound_channels.h"
#include "ui/exit_button.h"
#include "ui/quick_race.h"
#include "ui/race_screens.h"

namespace {

// Clicks (button released, table row or combo item chosen), by gadget. Each
// screen's buttons get their own handler here; result is the dispatcher's.
void OnSelect(const gui::Event& event, int& result) {
  if (gui::NameOf(event.source) == "btn_ExitGame") {
    LogWrite("ExitButton");
    result = OnExitButton();
  } else if (gui::PathOf(event.source) == "pan_start/btn_quickrace") {
    StartQuickRace();
  } else {
    OnRaceScreenSelect(gui::PathOf(event.source), result);
  }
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
      default:
        break;
    }
  }
  return result;
}
