// quorbit-verify: the leaderboard service's replay worker. Reads requests
// (server/verify_protocol.h) on stdin, one after another, replays each run
// with the game's own rules and writes its verdict on stdout. A process of
// its own, so that an upload that upsets the rules costs one worker, never
// the service, and the race's process-wide state is never shared.
//   quorbit-verify [--data DIR]
// Exit status 0 at the end of stdin, 2 for a bad request or start.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "server/verify_protocol.h"
#include "tools/racesim/race_sim.h"
#include "tools/racesim/run_verify.h"

namespace {

// False at the end of the input (or a read error).
bool ReadExactly(std::vector<uint8_t>& out, size_t n) {
  out.resize(n);
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(STDIN_FILENO, out.data() + got, n - got);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

bool WriteAll(const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t w = ::write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
    if (w <= 0) return false;
    sent += static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = QUORBIT_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: quorbit-verify [--data DIR]\n");
      return 2;
    }
  }
  racesim::Simulator sim;
  std::string error;
  if (!sim.Prepare(dataDir, error)) {
    std::fprintf(stderr, "quorbit-verify: %s\n", error.c_str());
    return 2;
  }
  std::vector<uint8_t> head, run, track;
  while (ReadExactly(head, 12)) {
    if (head[0] != 'Q' || head[1] != 'V' || head[2] != 'R' || head[3] != 'Q') return 2;
    const uint32_t runBytes = verify::GetU32(head.data() + 4), trackBytes = verify::GetU32(head.data() + 8);
    if (runBytes > verify::kMaxRunBytes || trackBytes > verify::kMaxTrackBytes) return 2;
    if (!ReadExactly(run, runBytes) || !ReadExactly(track, trackBytes)) return 2;
    const std::string text = verify::EncodeVerdict(racesim::VerifyRun(sim, run, track));
    std::vector<uint8_t> reply;
    verify::PutU32(reply, static_cast<uint32_t>(text.size()));
    reply.insert(reply.end(), text.begin(), text.end());
    if (!WriteAll(reply)) return 2;
  }
  return 0;
}
