#pragma once
// Runs the current test again in a new copy of the test program, for
// libraries that read their settings once per process (OpenAL).
//
//   TEST(Suite, Name) {
//     if (!testsupport::InFreshProcess()) return;  // the copy ran the checks
//     ... the checks, in the copy ...
//   }
namespace testsupport {

// True inside the copy. Outside it, starts the copy, waits for it and
// reports its failures (with its output) as this test's; then false.
bool InFreshProcess();

}  // namespace testsupport
