#pragma once
// A track by name: read from the carried stock tracks or the save folder,
// and written to the save folder.
#include <functional>
#include <string>
#include <string_view>

#include "track/track.h"

// Reads the carried "Inc/Tracks/<name>.trk" or else the saved one into
// `track` and sets its name and the extent of its used cells. An unsafe name
// or a missing or unreadable file leaves the track erased (an unsafe name not
// even that) and `name` as it was. True when read.
bool ReadTrackByName(TTrack& track, std::string_view trackname);

// Writes g_SaveDir + "Tracks/<name>.trk". 0 when refused (unsafe name,
// starting grid not complete) or not written, 1 when written. Each notice
// (a text key) goes to `notice`.
int SaveTrack(const TTrack& track, std::string_view trackname,
              const std::function<void(const std::string&)>& notice);
