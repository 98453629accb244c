// Load test of quorbit-leaderboard on loopback: a fixed number of concurrent
// clients, each sending a fixed number of requests (90 % lists, 10 % submits,
// keep-alive connections), then a check that every accepted submission is in
// the database. Prints requests per second, latencies and the load average;
// exits 1 when a submission is lost or a request gets no reply.
//
//   bench_leaderboard_load [--clients N] [--requests N] [--submit-percent P]
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/sqlite_score_store.h"
#include "server/submit_digest.h"
#include "tests/support/leaderboard_service.h"

namespace {

using Clock = std::chrono::steady_clock;

// The tracks that the clients and the seeding pick from; each becomes a board that the final check
// reads back.
const std::vector<std::string> kTracks = {"Test_Track", "Lazcon", "Narp", "Yuurot", "Babstar"};

// Defaults that ParseArgs overrides. requests counts per client, so the total sent is clients
// times requests: 40000 by default.
struct Settings {
  int clients = 8;
  int requests = 5000;  // per client
  int submitPercent = 10;
};

// One submit as sent. It is kept only when the service accepts it, to be checked against the
// database at the end.
struct Submission {
  std::string track;
  std::string driver;
  std::int64_t time;
};

// One client's tallies. Latencies are recorded for every request, including those that got no
// reply, while lists, submits and refused count only replies.
struct ClientResult {
  std::vector<Submission> accepted;
  std::vector<double> listMs;
  std::vector<double> submitMs;
  int lists = 0;
  int submits = 0;
  int refused = 0;
  int failed = 0;  // no reply, or a list that is not one
};

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// The time's text goes both into the query and into the digest with the service's word, so the two
// match when the service checks them.
std::string SubmitTarget(const Submission& s, const std::string& word) {
  const std::string time = std::to_string(s.time);
  return "/leaderboards/qb_submittime.php?driver=" + testsupport::UrlEscape(s.driver) +
         "&trackname=" + testsupport::UrlEscape(s.track) + "&laptime=" + time +
         "&mdfive=" + leaderboard::SubmitDigest(s.driver, s.track, time, word);
}

// Seeded with 1000 plus id, so each client's sequence of tracks, drivers and times repeats from
// run to run and differs between clients.
ClientResult RunClient(int id, int port, const Settings& settings, const std::string& word) {
  ClientResult result;
  result.listMs.reserve(static_cast<size_t>(settings.requests));
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);  // as libcurl, the game's client, does
  client.set_connection_timeout(10);
  client.set_read_timeout(10);
  std::mt19937 random(static_cast<unsigned>(1000 + id));
  for (int i = 0; i < settings.requests; ++i) {
    const std::string& track = kTracks[random() % kTracks.size()];
    // With the default 10, the values 0 to 9 out of 0..99 make a submit.
    const bool submit = static_cast<int>(random() % 100) < settings.submitPercent;
    // A few drivers per client, each submitting several times: the best must win.
    std::string driver = "L";
    // Names are like L3_17: the id keeps the clients' drivers apart, and with 40 names per client
    // each one repeats, so the best-time rule is exercised.
    driver.append(std::to_string(id)).append("_").append(std::to_string(random() % 40));
    // Times fall in 60000..119999.
    const Submission s{track, driver, 60000 + static_cast<std::int64_t>(random() % 60000)};
    const auto start = Clock::now();
    const auto reply = submit ? client.Get(SubmitTarget(s, word))
                              : client.Get("/leaderboards/qb_leaderboard.php?trackname=" + track);
    (submit ? result.submitMs : result.listMs)
        .push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!reply) {
      ++result.failed;
      continue;
    }
    if (submit) {
      ++result.submits;
      if (reply->body.find("Time submitted!") != std::string::npos) {
        result.accepted.push_back(s);
      } else {
        ++result.refused;
      }
    } else {
      ++result.lists;
      // A list counts as failed when its status is not 200 or a non-empty body does not end with a
      // comma; an empty body passes.
      if (reply->status != 200 || (!reply->body.empty() && reply->body.back() != ',')) ++result.failed;
    }
  }
  return result;
}

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

bool ParseArgs(int argc, char** argv, Settings& settings) {
  // Flags come in pairs. A non-number reads as 0, which only --submit-percent takes.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (flag == "--clients" && value > 0 && value <= 256) {
      settings.clients = value;
    } else if (flag == "--requests" && value > 0 && value <= 1'000'000) {
      settings.requests = value;
    } else if (flag == "--submit-percent" && value >= 0 && value <= 100) {
      settings.submitPercent = value;
    } else {
      return false;
    }
  }
  // An even argc means a flag without its value: "prog --clients 8 --requests" gives 4 and fails.
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ParseArgs(argc, argv, settings)) {
    std::fprintf(stderr, "usage: bench_leaderboard_load [--clients N] [--requests N] [--submit-percent P]\n");
    // Status 2 is for bad arguments, apart from the 1 for a failed run.
    return 2;
  }
  // All clients share one address: the per-address limits are out of the way.
  testsupport::LeaderboardService service("loadwords",
                                          {"--submits-per-minute", "0", "--max-per-address", "10000"});
  if (!service.Start()) {
    std::fprintf(stderr, "the service did not start: %s\n", service.Errors().c_str());
    return 1;
  }
  // Full boards to list from the start.
  {
    httplib::Client client("127.0.0.1", service.Port());
    for (const std::string& track : kTracks) {
      // Twenty seeded times per track, 90000 to 99500. Their replies are not checked, and the Seed
      // names cannot match a client's driver.
      for (int i = 0; i < 20; ++i) {
        client.Get(SubmitTarget({track, "Seed" + std::to_string(i), 90000 + 500 * i}, service.Word()));
      }
    }
  }

  const std::string loadBefore = LoadAverage();
  std::vector<ClientResult> results(static_cast<size_t>(settings.clients));
  const auto start = Clock::now();
  {
    // The jthreads join as the block ends, so the elapsed time covers every client up to its last
    // reply. Each thread writes only its own slot of results.
    std::vector<std::jthread> clients;
    for (int id = 0; id < settings.clients; ++id) {
      clients.emplace_back([&, id] { results[static_cast<size_t>(id)] = RunClient(id, service.Port(), settings, service.Word()); });
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::string loadAfter = LoadAverage();
  // Stopped after the timing, so its shutdown is not counted; its exit status is part of the pass
  // test.
  const int stopStatus = service.Stop();

  ClientResult total;
  for (ClientResult& r : results) {
    total.lists += r.lists;
    total.submits += r.submits;
    total.refused += r.refused;
    total.failed += r.failed;
    total.accepted.insert(total.accepted.end(), r.accepted.begin(), r.accepted.end());
    total.listMs.insert(total.listMs.end(), r.listMs.begin(), r.listMs.end());
    total.submitMs.insert(total.submitMs.end(), r.submitMs.begin(), r.submitMs.end());
  }

  // Each driver's best accepted time per track must be what the database holds.
  std::map<std::pair<std::string, std::string>, std::int64_t> best;
  for (const Submission& s : total.accepted) {
    auto [it, fresh] = best.try_emplace({s.track, s.driver}, s.time);
    // Keeps the lowest accepted time per track and driver, which the store's Best must return.
    if (!fresh) it->second = std::min(it->second, s.time);
  }
  leaderboard::SqliteScoreStore store(service.DbPath());
  int lost = 0;
  for (const auto& [key, time] : best) {
    if (store.Best(key.first, key.second) != time) ++lost;
  }

  // The rate divides every request sent, failed ones included, by the wall time.
  const int requests = settings.clients * settings.requests;
  std::printf("clients %d, requests %d (%d lists, %d submits: %zu accepted, %d refused), %d failed\n",
              settings.clients, requests, total.lists, total.submits, total.accepted.size(), total.refused,
              total.failed);
  std::printf("%.2f s, %.0f requests/s\n", seconds, requests / seconds);
  for (auto* kind : {&total.listMs, &total.submitMs}) {
    const auto slow = std::count_if(kind->begin(), kind->end(), [](double ms) { return ms >= 500; });
    std::printf("  %-7s latency p50 %.2f ms, p99 %.2f ms, max %.2f ms, %td at 500 ms or more\n",
                kind == &total.listMs ? "list" : "submit", Percentile(*kind, 0.5), Percentile(*kind, 0.99),
                Percentile(*kind, 1.0), slow);
  }
  std::printf("accepted submissions checked: %zu driver bests, %d lost; service exit %d\n", best.size(), lost,
              stopStatus);
  std::printf("load average before %s, after %s\n", loadBefore.c_str(), loadAfter.c_str());
  // A refused submit also fails the run, as does any lost best, failed request or non-zero service
  // exit.
  return lost == 0 && total.failed == 0 && total.refused == 0 && stopStatus == 0 ? 0 : 1;
}
