/*
 * Runs replay jobs on a fixed set of threads, each owning one verifier child process fed over a
 * pair of pipes. Submit queues a job with its callback under one mutex and refuses once workers
 * plus queue jobs are in flight. Each Serve thread takes jobs in order, writes the encoded
 * request, reads a four-byte length and then the reply, and calls done outside the lock. A failed
 * write, a short read, the deadline or an undecodable verdict kills the child, and the next job
 * starts a fresh one. The destructor lets the threads drain the queue before joining them.
 */
#include "server/replay_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace leaderboard {

namespace {

// Closes its descriptor on Reset or destruction; a move hands the descriptor over and leaves the
// source at -1, so each one is closed once.
class OwnedFd {
public:
  explicit OwnedFd(int fd = -1) : fd_(fd) {}
  ~OwnedFd() { Reset(); }
  OwnedFd(OwnedFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OwnedFd& operator=(OwnedFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int Get() const { return fd_; }

private:
  int fd_;
};

using Clock = std::chrono::steady_clock;

// Reads exactly n bytes before the deadline; false on the end, an error or the deadline.
bool ReadUntil(int fd, char* out, size_t n, Clock::time_point deadline) {
  size_t got = 0;
  while (got < n) {
    // The time left is recomputed before every wait, so a reply that trickles in slowly still
    // stops at the deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // A time-out returns 0 here; a closed pipe still polls as ready and is caught when read
    // returns 0.
    if (ready <= 0) return false;
    const ssize_t r = ::read(fd, out + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

bool WriteUntil(int fd, const std::vector<uint8_t>& bytes, Clock::time_point deadline) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // An error or hang-up on the pipe means the child has gone, so no write is tried.
    if (ready <= 0 || (p.revents & (POLLERR | POLLHUP)) != 0) return false;
    const ssize_t w = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (w <= 0) return false;
    sent += static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

// One quorbit-verify process and the two pipes to it, started on first use
// and again after it failed.
class ReplayPool::Worker {
public:
  explicit Worker(const ReplaySettings& settings) : settings_(settings) {
    // The worker's temporary files (its database, uploaded tracks) go in a
    // folder of its own, emptied whenever it is killed: a worker stopped at
    // its time limit leaves nothing behind.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorbit-replay-XXXXXX").string();
    // When mkdtemp fails, tempDir_ stays empty and the child is then started with no TMPDIR at
    // all.
    if (mkdtemp(pattern.data())) tempDir_ = pattern;
  }
  ~Worker() {
    Stop();
    std::error_code ignored;
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ignored);
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  ReplayResult Replay(const ReplayJob& job) {
    // The child starts lazily, both on first use and after a Stop left pid_ at -1.
    if (pid_ < 0 && !Start()) return {std::nullopt, "the replay worker cannot be started"};
    // One deadline covers writing the request and reading the whole reply.
    const Clock::time_point deadline = Clock::now() + settings_.timeLimit;
    const std::vector<uint8_t> request = verify::EncodeRequest(
        std::span(reinterpret_cast<const uint8_t*>(job.run.data()), job.run.size()),
        std::span(reinterpret_cast<const uint8_t*>(job.track.data()), job.track.size()));
    char head[4];
    if (!WriteUntil(toWorker_.Get(), request, deadline) || !ReadUntil(fromWorker_.Get(), head, 4, deadline)) {
      // Taken before Stop, so the time spent killing the child cannot turn a broken pipe into a
      // time-out.
      const bool late = Clock::now() >= deadline;
      Stop();
      return {std::nullopt, late ? "the run took too long to replay" : "the replay failed"};
    }
    const uint32_t length = verify::GetU32(reinterpret_cast<const uint8_t*>(head));
    // An oversized length allocates nothing and is refused just below, so a bad header cannot make
    // a huge string.
    std::string text(length <= verify::kMaxReplyBytes ? length : 0, '\0');
    if (length > verify::kMaxReplyBytes || !ReadUntil(fromWorker_.Get(), text.data(), length, deadline)) {
      Stop();
      return {std::nullopt, "the replay failed"};
    }
    std::optional<verify::Verdict> verdict = verify::DecodeVerdict(text);
    // A reply that does not decode leaves the stream out of step, so the child is replaced rather
    // than reused.
    if (!verdict) {
      Stop();
      return {std::nullopt, "the replay failed"};
    }
    return {std::move(verdict), {}};
  }

private:
  bool Start() {
    int in[2], out[2];
    // O_CLOEXEC keeps these ends out of every child; dup2 onto stdin and stdout clears the flag on
    // the two copies this child needs.
    if (::pipe2(in, O_CLOEXEC) != 0) return false;
    OwnedFd inRead(in[0]), inWrite(in[1]);
    // If this pipe fails, inRead and inWrite close the first pipe on return.
    if (::pipe2(out, O_CLOEXEC) != 0) return false;
    OwnedFd outRead(out[0]), outWrite(out[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inRead.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outWrite.Get(), STDOUT_FILENO);
    std::vector<std::string> args = {settings_.verifier};
    if (!settings_.dataDir.empty()) args.insert(args.end(), {"--data", settings_.dataDir});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    // The child gets this process's environment without TMPDIR, which is then set to the worker's
    // own folder.
    for (char** e = environ; *e; ++e) {
      if (std::strncmp(*e, "TMPDIR=", 7) != 0) env.emplace_back(*e);
    }
    if (!tempDir_.empty()) env.push_back("TMPDIR=" + tempDir_);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, settings_.verifier.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    pid_ = pid;
    // The child's ends, inRead and outWrite, close when their owners leave scope, so the parent
    // holds only its own ends and reads end-of-file once the child exits.
    toWorker_ = std::move(inWrite);
    fromWorker_ = std::move(outRead);
    return true;
  }

  void Stop() {
    // Closing the pipes first means a child still blocked on them sees end-of-file or a broken
    // pipe.
    toWorker_.Reset();
    fromWorker_.Reset();
    // waitpid reaps the killed child, so none is left behind, and only then is the folder emptied,
    // with nothing still writing to it.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      std::error_code ignored;
      // Only the contents go; the folder stays for the next child and is removed in the
      // destructor.
      for (const auto& left : std::filesystem::directory_iterator(tempDir_, ignored)) {
        std::filesystem::remove_all(left.path(), ignored);
      }
    }
    pid_ = -1;
  }

  // Refers to the pool's settings, which outlive every Serve thread because the pool joins them in
  // its destructor.
  const ReplaySettings& settings_;
  std::string tempDir_;
  pid_t pid_ = -1;
  OwnedFd toWorker_;
  OwnedFd fromWorker_;
};

ReplayPool::ReplayPool(ReplaySettings settings) : settings_(std::move(settings)) {
  // Each thread builds its own Worker inside Serve, so no child process is shared between threads.
  for (int i = 0; i < settings_.workers; ++i) threads_.emplace_back([this] { Serve(); });
}

ReplayPool::~ReplayPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

bool ReplayPool::Submit(ReplayJob job, std::function<void(ReplayResult)> done) {
  {
    const std::lock_guard lock(mutex_);
    // inFlight_ counts both queued and running jobs: with 2 workers and a queue of 6, the ninth
    // concurrent Submit returns false.
    if (stopping_ || inFlight_ >= settings_.workers + settings_.queue) return false;
    ++inFlight_;
    queue_.push_back({std::move(job), std::move(done)});
  }
  ready_.notify_one();
  return true;
}

void ReplayPool::Serve() {
  // A worker that dies makes our next write raise SIGPIPE: this thread takes
  // it as an error instead (the signal stays blocked here for good).
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  Worker worker(settings_);
  for (;;) {
    Pending pending;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // The queue can be empty on waking only when stopping, so every queued job is served before
      // the thread returns.
      if (queue_.empty()) return;
      pending = std::move(queue_.front());
      queue_.pop_front();
    }
    ReplayResult result = worker.Replay(pending.job);
    // Any SIGPIPE raised meanwhile is taken off so none piles up.
    const timespec now{0, 0};
    // With a zero timeout, sigtimedwait takes one pending SIGPIPE per call and returns -1 once
    // none is left.
    while (sigtimedwait(&pipeSignal, nullptr, &now) > 0) {
    }
    // done runs without the lock, so a slow callback holds up only this thread; inFlight_ drops
    // afterwards, keeping the slot taken until the callback returns.
    pending.done(std::move(result));
    const std::lock_guard lock(mutex_);
    --inFlight_;
  }
}

}  // namespace leaderboard
