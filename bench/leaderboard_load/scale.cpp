// List requests on quorbit-leaderboard at 64 keep-alive connections, side by
// side in one run: one instance on SQLite, then two instances sharing one
// PostgreSQL (32 connections to each), then one on PostgreSQL for scale.
// Each set-up starts on a fresh database with five full boards; every
// connection asks for a board of the five at random, as fast as it can, for
// the given time. Prints requests per second with p50 and p99 latency;
// exits 1 when a request fails.
//
//   bench_leaderboard_scale [--seconds S] [--connections N]
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/leaderboard_load/load_figures.h"
#include "server/submit_digest.h"
#include "tests/support/leaderboard_service.h"
#include "tests/support/private_postgres.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kTracks = {"Test_Track", "Lazcon", "Narp", "Yuurot", "Babstar"};

struct Outcome {
  std::vector<double> ms;
  int failed = 0;
};

void Seed(int port, const std::string& word) {
  httplib::Client client("127.0.0.1", port);
  for (const std::string& track : kTracks) {
    for (int i = 0; i < 20; ++i) {
      const std::string driver = "Seed" + std::to_string(i);
      const std::string time = std::to_string(90000 + 500 * i);
      client.Get("/leaderboards/qb_submittime.php?driver=" + driver + "&trackname=" + track + "&laptime=" + time +
                 "&mdfive=" + leaderboard::SubmitDigest(driver, track, time, word));
    }
  }
}

// Connection i goes to ports[i % ports.size()].
Outcome Load(const std::vector<int>& ports, int connections, int seconds) {
  std::vector<Outcome> outcomes(static_cast<size_t>(connections));
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  {
    std::vector<std::jthread> clients;
    for (int id = 0; id < connections; ++id) {
      clients.emplace_back([&, id] {
        Outcome& outcome = outcomes[static_cast<size_t>(id)];
        httplib::Client client("127.0.0.1", ports[static_cast<size_t>(id) % ports.size()]);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(10);
        std::mt19937 random(static_cast<unsigned>(id));
        while (Clock::now() < end) {
          const std::string& track = kTracks[random() % kTracks.size()];
          const auto start = Clock::now();
          const auto reply = client.Get("/leaderboards/qb_leaderboard.php?trackname=" + track);
          outcome.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
          if (!reply || reply->status != 200 || reply->body.size() < 20 * 8) ++outcome.failed;
        }
      });
    }
  }
  Outcome total;
  for (Outcome& o : outcomes) {
    total.ms.insert(total.ms.end(), o.ms.begin(), o.ms.end());
    total.failed += o.failed;
  }
  return total;
}

// Starts `instances` services on db, seeds, loads, stops; one line of figures.
bool Measure(const std::string& label, const std::string& db, int instances, int connections, int seconds) {
  std::vector<std::unique_ptr<testsupport::LeaderboardService>> services;
  std::vector<int> ports;
  for (int i = 0; i < instances; ++i) {
    services.push_back(std::make_unique<testsupport::LeaderboardService>(
        "benchword", std::vector<std::string>{"--submits-per-minute", "0", "--max-per-address", "1000"}));
    if (!services.back()->Start(db)) {
      std::fprintf(stderr, "%s: the service did not start: %s\n", label.c_str(), services.back()->Errors().c_str());
      return false;
    }
    ports.push_back(services.back()->Port());
  }
  Seed(ports.front(), services.front()->Word());
  Load(ports, connections, 1);  // warm: connections and database sessions open
  const std::string loadBefore = loadfigures::LoadAverage();
  Outcome outcome = Load(ports, connections, seconds);
  const double rate = static_cast<double>(outcome.ms.size()) / seconds;
  std::printf("%-22s %5d %10.0f %9.2f ms %9.2f ms %7d   load %s\n", label.c_str(), connections, rate,
              loadfigures::Percentile(outcome.ms, 0.5), loadfigures::Percentile(outcome.ms, 0.99), outcome.failed,
              loadBefore.c_str());
  std::fflush(stdout);
  return outcome.failed == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 10;
  int connections = 64;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (flag == "--seconds" && value > 0 && value <= 600) {
      seconds = value;
    } else if (flag == "--connections" && value > 1 && value <= 512) {
      connections = value;
    } else {
      std::fprintf(stderr, "usage: bench_leaderboard_scale [--seconds S] [--connections N]\n");
      return 2;
    }
  }
  // The PostgreSQL server of the run, as the tests start theirs; started
  // before any measuring so that its start-up is not measured.
  testsupport::PrivatePostgres postgres;
  std::printf("%-22s %5s %10s %12s %12s %7s\n", "set-up", "conns", "lists/s", "p50", "p99", "failed");
  bool ok = true;
  {
    testsupport::LeaderboardService folder;  // only for its temporary folder
    ok &= Measure("1 instance, SQLite", folder.Folder() + "bench.db", 1, connections, seconds);
  }
  ok &= Measure("2 instances, PostgreSQL", postgres.NewDatabase(), 2, connections, seconds);
  ok &= Measure("1 instance, PostgreSQL", postgres.NewDatabase(), 1, connections, seconds);
  return ok ? 0 : 1;
}
