/*
 * Helpers for the mutation loops. MutationRunFromEnv reads a run count and seed from the
 * environment. Mutate edits bytes using the caller's generator, so one seed always replays the
 * same sequence of inputs. ReportMutationRun prints the count, and QuietStderr silences file
 * descriptor 2 for its lifetime while keeping sanitizer output visible.
 */
#include "tests/support/mutation.h"

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// Present only in sanitizer builds: where their reports go.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace testsupport {

MutationRun MutationRunFromEnv(const std::string& variable, long defaultRuns) {
  MutationRun run;
  const char* count = std::getenv(variable.c_str());
  const char* seed = std::getenv((variable + "_SEED").c_str());
  // A value that is not a number reads as 0 runs.
  run.runs = count ? std::atol(count) : defaultRuns;
  run.fromEnvironment = count != nullptr;
  // Without the _SEED variable, the fixed default seed makes every suite run mutate identically.
  run.rng.seed(seed ? static_cast<unsigned>(std::atol(seed)) : 20261213u);
  return run;
}

void Mutate(std::vector<uint8_t>& bytes, std::mt19937& rng) {
  static constexpr uint8_t kTelling[] = {'<', '>', '"', '\'', '=', '&', '/', ';', 0, '\r', '\n', 0xFF, 0xFE, 0x80,
                                         '0', '9', '-', '.', 'e', ' '};
  // Picks an index in [0, n) and returns 0 for n == 0, so an empty input never takes a modulo by
  // zero.
  auto any = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    // at may equal size, meaning past the end. Only insert and resize can use that position; the
    // replace, flip and erase cases skip it.
    const size_t at = any(bytes.size() + 1);
    // Half the time the value comes from kTelling; otherwise it is any byte.
    const uint8_t value = rng() % 2 ? kTelling[rng() % sizeof kTelling] : static_cast<uint8_t>(rng());
    switch (rng() % 6) {
      case 0:
        if (at < bytes.size()) bytes[at] = value;
        break;
      case 1:
        if (at < bytes.size()) bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 2: bytes.insert(bytes.begin() + static_cast<long>(at), value); break;
      case 3:
        if (at < bytes.size()) bytes.erase(bytes.begin() + static_cast<long>(at));
        break;
      case 4:
        // at is never above size, so resize only shortens or keeps the length, and it acts on one
        // in four of these picks.
        if (rng() % 4 == 0) bytes.resize(at);  // cut short, now and then
        break;
      default: {  // a stretch copied elsewhere (repeats elements, lines, pages)
        const size_t from = any(bytes.size());
        // The length is 1 to 64 but never runs past the end: with 10 bytes and from 7, at most 3.
        // An empty input gives an empty piece and inserts nothing.
        const size_t length = std::min(bytes.size() - from, any(64) + 1);
        const std::vector<uint8_t> piece(bytes.begin() + static_cast<long>(from),
                                         bytes.begin() + static_cast<long>(from + length));
        // The piece is copied out first because inserting a range of the same vector would use
        // iterators the insert invalidates; its destination is drawn independently of from.
        bytes.insert(bytes.begin() + static_cast<long>(any(bytes.size() + 1)), piece.begin(), piece.end());
        break;
      }
    }
  }
}

void Mutate(std::string& text, std::mt19937& rng) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  Mutate(bytes, rng);
  text.assign(bytes.begin(), bytes.end());
}

void ReportMutationRun(const MutationRun& run, const char* what) {
  if (run.fromEnvironment) std::printf("%s: %ld mutated inputs read\n", what, run.runs);
}

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  // The real stderr is kept as a duplicate before fd 2 is replaced.
  saved_ = ::dup(2);
  // A sanitizer report must still be seen.
  if (__sanitizer_set_report_fd && saved_ >= 0) __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(saved_)));
  // If /dev/null cannot be opened, stderr stays where it was.
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) {
    ::dup2(null, 2);
    ::close(null);
  }
}

QuietStderr::~QuietStderr() {
  // Flushing first sends buffered noise to /dev/null instead of the restored stream.
  std::fflush(stderr);
  if (saved_ >= 0) {
    // Sanitizer reports are pointed back at fd 2 before saved_ is closed and its number freed.
    if (__sanitizer_set_report_fd) __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t{2}));
    ::dup2(saved_, 2);
    ::close(saved_);
  }
}

}  // namespace testsupport
