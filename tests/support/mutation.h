#pragma once
// Seeded mutation of a good input, for the loops that show a reader survives
// hostile files. Each loop reads its count from an environment variable (a
// small default keeps the suite quick; long runs set it by hand, under the
// sanitizers) and its seed from the same name + "_SEED".
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

struct MutationRun {
  long runs = 0;
  std::mt19937 rng;
  bool fromEnvironment = false;  // the loop prints its count when set by hand
};

MutationRun MutationRunFromEnv(const std::string& variable, long defaultRuns);

// One to eight random edits: a byte changed (often to one that matters to
// text formats: '<', '>', '"', '=', '&', '\0', '\r', '\n', 0xFF), inserted or
// removed, the rest cut off, or a stretch copied elsewhere.
void Mutate(std::vector<uint8_t>& bytes, std::mt19937& rng);
void Mutate(std::string& text, std::mt19937& rng);

// Prints "<what>: <n> mutated inputs read" when the count came from the
// environment, so a long run reports what it did.
void ReportMutationRun(const MutationRun& run, const char* what);

// Sends standard error to /dev/null for the life of the object: the readers
// report every bad input there, which over a million inputs is only noise.
// Sanitizer reports still go to the real standard error.
class QuietStderr {
public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  int saved_ = -1;
};

}  // namespace testsupport
