// Saving from the editor: the notices appear as message boxes.
#include "shell/message_box.h"
#include "track/track.h"

int TTrack::SaveTrack(std::string_view trackname) {
  return SaveTrack(trackname, [](const std::string& key) { MessageBox(key, 0); });
}
