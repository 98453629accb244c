// The real quorbit-leaderboard against clients that are slow, idle, greedy
// or simply many, on loopback. Attackers connect from other loopback
// addresses (127.0.0.2 and up) than the honest client (127.0.0.1), as they
// would from other machines.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/submit_digest.h"
#include "tests/support/leaderboard_service.h"

namespace {

constexpr const char* kListTarget = "/leaderboards/qb_leaderboard.php?trackname=Lazcon";

// One TCP connection to the service from a chosen loopback address.
class RawConnection {
 public:
  RawConnection(int port, const std::string& from = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                 ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return connected_; }
  bool Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // What arrives until the service closes the connection or goes quiet for
  // waitMs; closed tells which.
  std::string Receive(int waitMs, bool* closed = nullptr) {
    std::string text;
    char buffer[4096];
    for (;;) {
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, waitMs) <= 0) break;
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        if (closed) *closed = true;
        return text;
      }
      text.append(buffer, static_cast<size_t>(n));
    }
    if (closed) *closed = false;
    return text;
  }
  // A whole request, the reply read to the end (the service closes it).
  std::string Exchange(const std::string& target, const std::string& headers = {}) {
    if (!Send("GET " + target + " HTTP/1.1\r\nHost: x\r\n" + headers + "Connection: close\r\n\r\n")) return {};
    return Receive(10'000);
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

std::string Address(int n) { return "127.0.0." + std::to_string(n); }

long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

std::string ListFrom127001(int port, double* seconds) {
  const auto start = std::chrono::steady_clock::now();
  RawConnection honest(port);
  const std::string reply = honest.Connected() ? honest.Exchange(kListTarget) : "";
  *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return reply;
}

// 8 connections dribbling a request head and 64 saying nothing hold no
// thread that the next player's list needs.
TEST(LeaderboardHostileClients, SlowAndIdleConnectionsDoNotHoldOthersUp) {
  testsupport::LeaderboardService service;
  ASSERT_TRUE(service.Start()) << service.Errors();
  std::vector<std::unique_ptr<RawConnection>> dribblers;
  std::vector<std::unique_ptr<RawConnection>> idle;
  // 72 connections over 9 addresses: each address within its limit, so every
  // one of them is taken in and held.
  for (int i = 0; i < 72; ++i) {
    auto connection = std::make_unique<RawConnection>(service.Port(), Address(2 + i % 9));
    ASSERT_TRUE(connection->Connected()) << i;
    (i < 8 ? dribblers : idle).push_back(std::move(connection));
  }
  for (auto& dribbler : dribblers)
    ASSERT_TRUE(dribbler->Send("GET /leaderboards/qb_leaderboard.php?trackname=Lazcon HTTP/1.1\r\n"));
  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (auto& dribbler : dribblers) dribbler->Send("X-Slow-" + std::to_string(round) + ": 1\r\n");
    double seconds = 0;
    const std::string reply = ListFrom127001(service.Port(), &seconds);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << "round " << round << ": " << reply;
    // A generous bound: the reply takes milliseconds; held threads took it
    // to the client's time-out.
    EXPECT_LT(seconds, 1.0) << "round " << round;
  }
  EXPECT_TRUE(service.Running());
}

// A head that takes longer than allowed, however busy it keeps its
// connection, loses the connection; an idle one too.
TEST(LeaderboardHostileClients, ARequestHeadHasADeadline) {
  testsupport::LeaderboardService service("testwords", {"--head-seconds", "1"});
  ASSERT_TRUE(service.Start()) << service.Errors();
  RawConnection dribbler(service.Port(), Address(2));
  RawConnection silent(service.Port(), Address(3));
  ASSERT_TRUE(dribbler.Connected() && silent.Connected());
  ASSERT_TRUE(dribbler.Send("GET /leaderboards/qb_leaderboard.php?trackname=Lazcon HTTP/1.1\r\n"));
  const auto start = std::chrono::steady_clock::now();
  bool closed = false;
  for (int i = 0; i < 40 && !closed; ++i) {
    // A byte every 250 ms: never quiet long enough for an idle time-out.
    if (!dribbler.Send("X")) break;
    dribbler.Receive(250, &closed);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(closed || !dribbler.Send("X")) << "still open after " << seconds << " s";
  EXPECT_LT(seconds, 8.0);
  bool silentClosed = false;
  silent.Receive(5000, &silentClosed);
  EXPECT_TRUE(silentClosed);
  // A prompt client is unaffected.
  RawConnection honest(service.Port());
  EXPECT_EQ(honest.Exchange(kListTarget).rfind("HTTP/1.1 200", 0), 0u);
}

TEST(LeaderboardHostileClients, ConnectionsAreCappedPerAddress) {
  testsupport::LeaderboardService service("testwords", {"--max-per-address", "4"});
  ASSERT_TRUE(service.Start()) << service.Errors();
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawConnection>(service.Port(), Address(2)));
    ASSERT_TRUE(held.back()->Connected());
  }
  // Let the service take in the four before the fifth arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  RawConnection fifth(service.Port(), Address(2));
  bool closed = false;
  const std::string reply = fifth.Connected() ? fifth.Exchange(kListTarget) : "";
  fifth.Receive(2000, &closed);
  EXPECT_TRUE(reply.empty()) << reply;
  RawConnection other(service.Port(), Address(3));
  EXPECT_EQ(other.Exchange(kListTarget).rfind("HTTP/1.1 200", 0), 0u);
  held.pop_back();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  RawConnection again(service.Port(), Address(2));
  EXPECT_EQ(again.Exchange(kListTarget).rfind("HTTP/1.1 200", 0), 0u);
}

// 10,000 header lines: refused (431) or cut off, and the memory they would
// have taken is never taken.
TEST(LeaderboardHostileClients, AHeadOfManyHeadersIsRefusedInLittleMemory) {
  testsupport::LeaderboardService service;
  ASSERT_TRUE(service.Start()) << service.Errors();
  RawConnection warmUp(service.Port());
  ASSERT_EQ(warmUp.Exchange(kListTarget).rfind("HTTP/1.1 200", 0), 0u);
  const long before = ResidentKb(service.Pid());
  ASSERT_GT(before, 0);

  std::string head = "GET /leaderboards/qb_leaderboard.php?trackname=Lazcon HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; i < 10'000; ++i) head += "X-Header-" + std::to_string(i) + ": " + std::string(40, 'v') + "\r\n";
  head += "\r\n";
  RawConnection greedy(service.Port(), Address(2));
  greedy.Send(head);  // may fail part way: the service is allowed to hang up
  bool closed = false;
  const std::string reply = greedy.Receive(10'000, &closed);
  EXPECT_TRUE(reply.rfind("HTTP/1.1 431", 0) == 0 || (reply.empty() && closed)) << reply.substr(0, 200);
  EXPECT_EQ(reply.find("HTTP/1.1 200"), std::string::npos);

  const long after = ResidentKb(service.Pid());
  EXPECT_LT(after - before, 5 * 1024) << before << " kB before, " << after << " kB after";
  RawConnection honest(service.Port());
  EXPECT_EQ(honest.Exchange(kListTarget).rfind("HTTP/1.1 200", 0), 0u);
}

TEST(LeaderboardHostileClients, ARangeHeaderIsIgnored) {
  testsupport::LeaderboardService service("testwords", {"--submits-per-minute", "0"});
  ASSERT_TRUE(service.Start()) << service.Errors();
  for (int i = 0; i < 20; ++i) {
    const std::string time = std::to_string(60000 + i);
    const std::string driver = "Driver" + std::to_string(i);
    RawConnection submit(service.Port());
    submit.Exchange(std::string("/leaderboards/qb_submittime.php?driver=") + driver + "&trackname=Lazcon&laptime=" +
                    time + "&mdfive=" + leaderboard::SubmitDigest(driver, "Lazcon", time, service.Word()));
  }
  RawConnection plain(service.Port());
  const std::string whole = plain.Exchange(kListTarget);
  const std::string body = whole.substr(whole.find("\r\n\r\n") + 4);
  ASSERT_NE(body.find("Driver19,60019,"), std::string::npos) << whole;
  for (const std::string range : {"bytes=0-0", "bytes=0-0,0-0,0-0,0-0,0-0,0-0,0-0,0-0", "bytes=-1", "bytes=5-"}) {
    RawConnection ranged(service.Port());
    const std::string reply = ranged.Exchange(kListTarget, "Range: " + range + "\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << range << ": " << reply.substr(0, 200);
    EXPECT_EQ(reply.find("Content-Range"), std::string::npos) << range;
    EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), body) << range;
  }
}

// The limit on submits is per address: one address at its limit leaves
// another's submits alone.
TEST(LeaderboardHostileClients, SubmitsAreLimitedPerAddress) {
  testsupport::LeaderboardService service("testwords", {"--submits-per-minute", "3"});
  ASSERT_TRUE(service.Start()) << service.Errors();
  const auto submit = [&](const std::string& from, const std::string& driver) {
    RawConnection connection(service.Port(), from);
    const std::string reply = connection.Exchange(std::string("/leaderboards/qb_submittime.php?driver=") + driver +
                                                  "&trackname=Lazcon&laptime=61000&mdfive=" +
                                                  leaderboard::SubmitDigest(driver, "Lazcon", "61000", service.Word()));
    return reply.substr(0, reply.find("\r\n"));
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(submit(Address(2), "Ann" + std::to_string(i)), "HTTP/1.1 200 OK") << i;
  EXPECT_EQ(submit(Address(2), "Ann9"), "HTTP/1.1 429 Too Many Requests");
  EXPECT_EQ(submit(Address(3), "Bob"), "HTTP/1.1 200 OK");
}

}  // namespace
