// quorbit-leaderboard: the online leaderboard the game submits race times to
// and reads a track's best times from.
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/board_pages.h"
#include "server/http_front.h"
#include "server/leaderboard_handlers.h"
#include "server/replay_pool.h"
#include "server/request_log.h"
#include "server/service_options.h"
#include "server/store_failure.h"
#include "server/store_pool.h"
#include "server/submit_limiter.h"

namespace {

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A program installed beside this one.
std::string BesideThisProgram(const std::string& name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? name : (self.parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace leaderboard;
  const ParsedOptions parsed = ParseServiceOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    if (parsed.help) {
      std::cout << UsageText();
      return 0;
    }
    std::cerr << "quorbit-leaderboard: " << parsed.error << "\n" << UsageText();
    return 2;
  }
  const ServiceOptions& options = *parsed.options;

  // Signals are taken by one waiting thread, which stops the server cleanly;
  // every thread started from here on inherits the block.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  RequestLog log(std::cout);
  try {
    StorePool pool(options.db, {options.rowsPerTrack, std::int64_t{options.maxDbMegabytes} << 20});
    // A minute's worth at once: a player who raced several short races
    // uploads them one after another.
    SubmitLimiter limiter(options.submitsPerMinute, options.submitsPerMinute);
    StoreFailureNotes failureNotes(std::cerr);
    ReplayPool replays({options.verifier.empty() ? BesideThisProgram("quorbit-verify") : options.verifier,
                        options.dataDir, options.replayWorkers, options.replayQueue,
                        std::chrono::seconds(options.replaySeconds)});
    const LeaderboardHandlers handlers(pool, options.word, NowMs, &limiter, &failureNotes,
                                       {options.acceptUnverified, options.acceptPilotRuns, &replays});
    PageCache pageCache{std::chrono::seconds(options.pageSeconds)};
    const BoardPages pages(pool, pageCache, &failureNotes);
    HttpFront front(handlers, pages, log,
                    {options.maxPerAddress, options.maxConnections, options.headSeconds, options.threads,
                     options.logEveryList});
    const int port = front.Bind(options.host, options.port);
    if (port < 0) {
      std::cerr << "quorbit-leaderboard: cannot listen on " << options.host << ":" << options.port << ": "
                << front.BindError() << "\n";
      return 1;
    }
    std::thread signalWaiter([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      log.Line("stopping on signal " + std::to_string(signal));
      front.Stop();
    });
    log.Line("quorbit-leaderboard listening on " + options.host + ":" + std::to_string(port) + ", database " +
             DescribeDatabase(options.db));
    const bool served = front.Run();
    // Run also ends when listening fails: wake the waiter so it can be joined.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    if (!served) return 1;
  } catch (const StoreError& error) {
    std::cerr << "quorbit-leaderboard: " << StoreFailureReason(error.failure()) << ": "
              << DescribeDatabase(options.db) << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
