#include "ui/editor_test_drive.h"

#include <string>

#include "common/camera.h"
#include "fx/particle.h"
#include "fx/screen_message.h"
#include "gui/text_lookup.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/input.h"
#include "progress/sqliter.h"
#include "race/car.h"
#include "race/ghost_file.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/message_box.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_name.h"
#include "ui/editor_screen.h"
#include "ui/editor_state.h"

namespace {

constexpr int kNormalRace = 1;

// Nothing of a test drive outlives it: no lap record, no ghost lap.
void ForgetTestDrive() {
  const std::string name(kTestDriveTrack);
  plat::DeleteFile(SavedTrackPath(name));
  ForgetGhost(name);
  g_Database.Query("DELETE FROM records WHERE trackname = ?", {name});
}

// What the editor had before the drive: the track's file, its name and lap
// record (leaving the editor stores the record under the name, so the
// drive's must not stay) and the camera.
struct Left {
  std::vector<uint8_t> file;
  std::string name;
  int laprecord = 0;
  std::string lapholder;
  float camx = 0, camy = 0;
};

// The editor as StartEditor sets it up, over the track as it was left.
void BackToEditor(TTrack& track, const Left& left) {
  if (const auto colour = ReadTrackFile(left.file, track)) track.SetTrackColour(*colour);
  track.name = left.name;
  g_Race.laprecord = left.laprecord;
  g_Race.lapholder = left.lapholder;
  g_PlayMode = TPlayMode::kEditorMenu;
  g_Race.racestatus = 1;
  g_EditingTrack = true;
  g_CameraScale = 1.0f;
  g_Race.totallaps = 1000;
  g_CameraX = g_PrevCameraX = left.camx;
  g_CameraY = g_PrevCameraY = left.camy;
  TScreenMessage::ClearAll();
  TParticle::ClearAll();
  plat::SetFont(fnt_Small);
  if (chn_Music) chn_Music->SetVolume(0);
  plat::ShowPointer();
  plat::FlushKeys();
  plat::FlushMouse();
  OpenEditorMenu();
}

}  // namespace

void TestDrive() {
  TTrack* track = g_CurrentTrack.get();
  if (!track || g_Race.cars.empty()) return;
  // Without the grid the ships have nowhere to start; without checkpoints
  // no lap can ever end.
  if (!track->HasCompleteGrid()) {
    MessageBox("CMESSAGE_EDITORREPORT", 0, gui::LookupText("CHECK_GRID"));
    return;
  }
  if (track->l_waylines.empty()) {
    MessageBox("CMESSAGE_EDITORREPORT", 0, gui::LookupText("CHECK_NOCHECKPOINTS"));
    return;
  }
  const Left left{WriteTrackFile(*track), track->name, g_Race.laprecord, g_Race.lapholder, g_CameraX, g_CameraY};
  const std::string drive(kTestDriveTrack);
  ForgetTestDrive();
  if (!plat::ReplaceFile(plat::NormalizePath(SavedTrackPath(drive)), left.file)) {
    LogWrite("TestDrive: could not write the track");
    return;
  }
  LogWrite("TestDrive");
  EditorState& editor = TheEditor();
  // A player who has not raced yet drives the first ship.
  if (!g_Race.PlayersShip()) TCar::SetHumanRacer(g_Race, 1);
  TCar::ResetCarsAll(g_Race, 1);
  g_EditingTrack = false;
  g_RaceType = kNormalRace;
  plat::SetFont(fnt_Large);
  editor.testdriving = true;
  StartRace(drive);
  editor.testdriving = false;
  ForgetTestDrive();
  BackToEditor(*track, left);
  LogWrite("TestDrive over");
}
