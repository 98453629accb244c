/*
 * Checks one uploaded run on a prepared Simulator. It decodes the run, then refuses it on a
 * different rules version, a race type other than 1 or 2, or no player's ship. It then loads the
 * run's track, first writing an uploaded track file when bytes are given and the name is not a
 * stock one. An uploaded track must pass the track check, and every track must match the run's
 * digest, before Replay plays the run until the player's race is over. Each refusal returns the
 * verdict filled so far, with replayed false and a reason.
 */
#include "tools/racesim/run_verify.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "race/rules_version.h"
#include "race/run_file.h"
#include "shell/globals.h"
#include "track/track.h"
#include "track/track_digest.h"
#include "track/track_name.h"
#include "track/track_store.h"
#include "trackbuild/check.h"

namespace racesim {

namespace {

// Takes the verdict by value, so fields already filled, such as track and laps, go back with the
// refusal.
verify::Verdict Refused(verify::Verdict verdict, std::string reason) {
  verdict.replayed = false;
  verdict.reason = std::move(reason);
  return verdict;
}

// An uploaded track in the save folder for as long as the check runs: the
// next upload must not find it.
class UploadedTrack {
public:
  UploadedTrack(const std::string& name, std::span<const uint8_t> bytes) {
    // Nothing is written for an empty upload or a stock track's name, so an upload cannot stand in
    // for a stock track; path_ then stays empty and nothing is removed.
    if (bytes.empty() || IsStockTrackName(name)) return;
    plat::CreateDir(g_SaveDir + "Tracks");
    path_ = SavedTrackPath(name);
    written_ = plat::WriteBinaryFile(path_, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  // path_ is set before the write, so the file is removed even after a failed write.
  ~UploadedTrack() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  UploadedTrack(const UploadedTrack&) = delete;
  UploadedTrack& operator=(const UploadedTrack&) = delete;
  bool Written() const { return written_; }

private:
  std::string path_;
  bool written_ = false;
};

}  // namespace

verify::Verdict VerifyRun(Simulator& sim, std::span<const uint8_t> runBytes, std::span<const uint8_t> trackBytes) {
  verify::Verdict verdict;
  std::string why;
  const std::optional<TRunFile> run = DecodeRun(runBytes, why);
  if (!run) return Refused(verdict, "the run file is not readable: " + why);
  const TRunStart& start = run->start;
  verdict.track = start.track;
  verdict.trackDigest = DigestHex(start.trackdigest);
  verdict.raceType = start.racetype;
  verdict.laps = start.laps;
  verdict.autopilot = start.autopilot;
  if (start.rulesversion != kRulesVersion) {
    return Refused(verdict, "the run was raced under rules version " + std::to_string(start.rulesversion) +
                                "; this service replays version " + std::to_string(kRulesVersion));
  }
  if (start.racetype != 1 && start.racetype != 2) return Refused(verdict, "only lapped races have boards");
  if (start.playership == 0) return Refused(verdict, "the run has no player's ship");

  // Lives until VerifyRun returns, so the file is there through loading and replay.
  const UploadedTrack uploaded(start.track, trackBytes);
  verdict.trackUploaded = uploaded.Written();
  TTrack& track = *sim.World().track;
  if (!ReadTrackByName(track, start.track)) {
    return Refused(verdict, "unknown track " + start.track + ": upload the track with the run");
  }
  if (uploaded.Written()) {
    const std::vector<trackbuild::Finding> findings = trackbuild::CheckTrack(track);
    if (!findings.empty()) {
      return Refused(verdict, "the uploaded track is not fit to race: " + trackbuild::Describe(findings.front()));
    }
  }
  if (TrackDigest(track) != start.trackdigest) {
    return Refused(verdict, "the run was raced on other content than this service's track " + start.track);
  }

  const RaceOutcome outcome = sim.Replay(*run, why, true);
  if (outcome.ships.empty()) return Refused(verdict, "the run cannot be replayed: " + why);
  // Only the player's ship supplies times; finishTime stays 0 when the player did not finish.
  for (const ShipResult& ship : outcome.ships) {
    if (ship.id != start.playership) continue;
    verdict.finishTime = ship.finishTime;
    verdict.bestLap = ship.bestLap;
  }
  verdict.replayed = true;
  return verdict;
}

}  // namespace racesim
