#pragma once
// The editor's test drive: the track being edited raced at once against the
// computer pilots, saved or not, and back to the editor as it was left.

// Refused with a notice when the track has no complete starting grid or no
// checkpoint line (no race could start or count a lap). The race runs
// under the name kTestDriveTrack (track/track_name.h) from a file written
// for it; its file, lap record and ghost are removed when it ends, and the
// edited track, its name, the camera and the history are as before.
void TestDrive();
