// The service's replays: how many 3-lap, 12-ship races one replay worker
// (quorbit-verify) verifies per second of its CPU time, and list requests
// per second at 64 keep-alive connections on a service whose workers are
// replaying uploads all the while. Races are flown by racesim's steady
// player and recorded first. Exits 1 when a replay or a request fails.
//
//   bench_leaderboard_verify [--races N] [--seconds S] [--connections N]
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "race/run_file.h"
#include "bench/leaderboard_load/load_figures.h"
#include "server/verify_protocol.h"
#include "tests/support/leaderboard_service.h"
#include "tools/racesim/race_sim.h"

// Handed to posix_spawn so that the replay worker runs with the benchmark's own environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One recorded race: `run` holds the encoded run bytes, used both as the upload body and inside
// the worker's request. `finish` is the player's finish time from the simulation, which a verdict
// must match.
struct Race {
  std::string run;
  int finish = 0;
};

// Flies `count` races on Lazcon with seeds 100, 101 and so on, so every run of the benchmark
// records the same set.
std::vector<Race> Record(int count) {
  racesim::Simulator sim;
  std::string error;
  const std::string here = std::filesystem::current_path().string();
  if (!sim.Prepare(QUORBIT_DATA_DIR, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  // Puts the working folder back to what it was before Prepare, so later relative paths resolve as
  // at start-up.
  std::filesystem::current_path(here);
  std::vector<Race> races;
  racesim::SimOptions options;
  options.track = "Lazcon";
  options.laps = 3;
  options.steadyPlayer = true;
  for (int i = 0; i < count; ++i) {
    const racesim::RaceOutcome outcome = sim.Run(options, 100 + static_cast<uint64_t>(i), error);
    const std::vector<uint8_t> bytes = EncodeRun(outcome.run);
    Race race{std::string(bytes.begin(), bytes.end())};
    for (const racesim::ShipResult& ship : outcome.ships) {
      // If more than one ship were flagged as the player, the last one's time would be kept.
      if (ship.player) race.finish = ship.finishTime;
    }
    races.push_back(race);
  }
  return races;
}

// User plus system CPU time of the child processes that have ended and been waited for. For
// example, 1 s and 500000 µs of user time with 0 s and 250000 µs of system time gives 1.75. The
// microsecond sum may pass 1e6, and the division handles that.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One worker given `replays` requests (the races in turn), to its end: the
// CPU seconds it used, or a negative number when a verdict was not replayed.
double WorkerCpu(const std::vector<Race>& races, int replays) {
  // The benchmark writes requests into in[1], which the worker reads as stdin. The worker writes
  // verdicts to its stdout, out[1], which the benchmark reads from out[0].
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The worker must not hold the write end of its own input, or closing in[1] later would never
  // give it end of file.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string program = std::string(QUORBIT_BINARY_DIR) + "/server/quorbit-verify";
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  // Taken before the spawn. RUSAGE_CHILDREN grows only once a child has been waited for, so the
  // difference after waitpid is this worker's CPU alone.
  const double before = ChildrenCpuSeconds();
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent keeps only the ends it uses. If out[1] stayed open here, a read could not see end
  // of file when the worker dies.
  close(in[0]);
  close(out[1]);
  bool ok = true;
  // Races are reused in turn once `replays` exceeds their number. With 0 replays the worker only
  // starts and exits, which gives its start-up cost.
  for (int i = 0; i < replays && ok; ++i) {
    const Race& race = races[static_cast<size_t>(i) % races.size()];
    const std::vector<uint8_t> request = verify::EncodeRequest(
        std::span(reinterpret_cast<const uint8_t*>(race.run.data()), race.run.size()), {});
    ok = write(in[1], request.data(), request.size()) == static_cast<ssize_t>(request.size());
    // Each verdict comes as a 4-byte length, then that many bytes of text. The loop below collects
    // short reads, and a read of 0 or -1 ends it as a failure.
    uint8_t head[4];
    ok = ok && read(out[0], head, 4) == 4;
    std::string text(ok ? verify::GetU32(head) : 0, '\0');
    size_t got = 0;
    while (ok && got < text.size()) {
      const ssize_t r = read(out[0], text.data() + got, text.size() - got);
      ok = r > 0;
      got += r > 0 ? static_cast<size_t>(r) : 0;
    }
    const auto verdict = verify::DecodeVerdict(text);
    // A verdict counts only if the run was replayed and gave exactly the recorded finish time.
    ok = ok && verdict && verdict->replayed && verdict->finishTime == race.finish;
  }
  // Closing the worker's input lets it finish. waitpid then reaps it so that its CPU shows up in
  // RUSAGE_CHILDREN.
  close(in[1]);
  close(out[0]);
  waitpid(pid, nullptr, 0);
  return ok ? ChildrenCpuSeconds() - before : -1;
}

}  // namespace

int main(int argc, char** argv) {
  int raceCount = 20, seconds = 10, connections = 64;
  // Flags are read in pairs, and a lone trailing argument is ignored. atoi gives 0 for a
  // non-number, which fails every check and exits with 2.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (flag == "--races" && value > 0) {
      raceCount = value;
    } else if (flag == "--seconds" && value > 0) {
      seconds = value;
    } else if (flag == "--connections" && value > 0 && value <= 256) {
      connections = value;
    } else {
      std::fprintf(stderr, "usage: bench_leaderboard_verify [--races N] [--seconds S] [--connections N]\n");
      return 2;
    }
  }
  std::printf("load average before: %s\n", loadfigures::LoadAverage().c_str());
  const std::vector<Race> races = Record(raceCount);

  // The worker's start (data, tile set, database) is paid once per process:
  // measured apart and taken off.
  const double startCpu = WorkerCpu(races, 0);
  // This also pays one start, which is why startCpu is subtracted below. For example, startCpu 0.3
  // s and allCpu 2.3 s over 20 races give 0.1 s per replay: 10 replays per CPU second, 100 ms
  // each.
  const double allCpu = WorkerCpu(races, raceCount);
  if (startCpu < 0 || allCpu < 0) {
    std::fprintf(stderr, "a replay failed\n");
    return 1;
  }
  const double perReplay = (allCpu - startCpu) / raceCount;
  std::printf("replays of a 3-lap 12-ship race (Lazcon): %d in %.2f CPU s after a start of %.3f CPU s\n", raceCount,
              allCpu - startCpu, startCpu);
  std::printf("  %.1f replays verified per CPU second (%.1f ms each)\n", 1 / perReplay, perReplay * 1000);

  // Lists at 64 connections while two uploaders keep the replay workers busy.
  // A claimed time 1 ms off is replayed in full and refused, so a run can be
  // sent again and again.
  testsupport::LeaderboardService service("benchword",
                                          {"--submits-per-minute", "0", "--max-per-address", "1000", "--replay-queue",
                                           "64"});
  service.AcceptOnlyVerified();
  if (!service.Start()) {
    std::fprintf(stderr, "the service did not start: %s\n", service.Errors().c_str());
    return 1;
  }
  // `stop` ends the uploaders, and `replayed` counts only replies whose body contains "replays
  // to".
  std::atomic<bool> stop{false};
  std::atomic<int> replayed{0}, uploadFailures{0};
  std::vector<std::jthread> uploaders;
  for (int u = 0; u < 2; ++u) {
    uploaders.emplace_back([&, u] {
      httplib::Client client("127.0.0.1", service.Port());
      client.set_read_timeout(60);
      // Uploader u starts at race u, so the two uploaders send different races at the same moment.
      for (size_t i = static_cast<size_t>(u); !stop; ++i) {
        const Race& race = races[i % races.size()];
        const auto reply = client.Post("/leaderboards/run?driver=Bench&trackname=Lazcon&laptime=" +
                                           std::to_string(race.finish + 1),
                                       race.run, "application/octet-stream");
        // Replies that come back after `stop` is set are not counted as failures.
        if (reply && reply->body.find("replays to") != std::string::npos) {
          ++replayed;
        } else if (!stop) {
          ++uploadFailures;
        }
      }
    });
  }
  // Each client pushes only into its own vector, so no locking is needed. The vectors are merged
  // after all threads have joined.
  std::vector<std::vector<double>> latencies(static_cast<size_t>(connections));
  std::atomic<int> failed{0};
  const auto begin = Clock::now();
  const auto end = begin + std::chrono::seconds(seconds);
  {
    std::vector<std::jthread> clients;
    for (int id = 0; id < connections; ++id) {
      clients.emplace_back([&, id] {
        httplib::Client client("127.0.0.1", service.Port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(10);
        while (Clock::now() < end) {
          const auto start = Clock::now();
          const auto reply = client.Get("/leaderboards/qb_leaderboard.php?trackname=Lazcon&laps=3");
          latencies[static_cast<size_t>(id)].push_back(
              std::chrono::duration<double, std::milli>(Clock::now() - start).count());
          if (!reply || reply->status != 200) ++failed;
        }
      });
    }
  }
  // The measured time is used rather than `seconds`, since requests in flight at `end` finish
  // later.
  const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
  // Read before stopping the uploaders, so replays finished while they wind down are left out.
  const int replaysInWindow = replayed.load();
  stop = true;
  // Destroying the jthreads joins them. Each uploader leaves once its current post returns, which
  // can take up to its 60-second read timeout.
  uploaders.clear();
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::printf("lists at %d connections while replays run: %.0f requests/s, p50 %.2f ms, p99 %.2f ms"
              " (%d replays meanwhile, %.1f/s)\n",
              connections, static_cast<double>(all.size()) / elapsed, loadfigures::Percentile(all, 0.5), loadfigures::Percentile(all, 0.99),
              replaysInWindow, replaysInWindow / elapsed);
  std::printf("load average after: %s\n", loadfigures::LoadAverage().c_str());
  if (failed > 0 || uploadFailures > 0) {
    std::fprintf(stderr, "%d list requests and %d uploads failed\n", failed.load(), uploadFailures.load());
    return 1;
  }
  return 0;
}
