// Saving from the editor: the notices appear as message boxes.
#include "track/track.h"
#include "ui/message_box.h"

int TTrack::SaveTrack(std::string_view trackname) {
  return SaveTrack(trackname, [](const std::string& key) { MessageBox(key, 0); });
}
