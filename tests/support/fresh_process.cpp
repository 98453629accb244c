/*
 * Runs the current test again in a spawned copy of this executable, filtered to that one test, and
 * reports its result. The copy knows itself because an environment marker names the current test.
 */
#include "tests/support/fresh_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace testsupport {
namespace {

// The marker's value is the full "Suite.Name" of the test the copy is to run.
constexpr const char* kMarker = "QUORBIT_FRESH_PROCESS_TEST";

std::string CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

bool InFreshProcess() {
  const std::string name = CurrentTestName();
  // Only a marker that names this very test counts, so any other test run in the copy still spawns
  // its own copy.
  if (const char* marker = std::getenv(kMarker); marker && name == marker) return true;

  TempDir tmp;
  const std::string logPath = tmp.Path() + "output.txt";
  const std::string exe = plat::ExecutablePath();
  std::string filter = "--gtest_filter=" + name;
  std::string arg0 = exe;
  // argv points into the local strings, which live until posix_spawn has returned.
  char* const argv[] = {arg0.data(), filter.data(), nullptr};

  std::vector<std::string> env;
  // The copy inherits the whole environment, plus the marker appended last.
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kMarker) + "=" + name);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Standard error goes to the same log file, so the failure report holds both streams in order.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "could not start a fresh copy of " << exe;
    return false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal counts as a failure, as does any non-zero exit code.
  const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(passed) << "the fresh copy failed:\n" << plat::ReadTextFile(logPath).value_or("(no output)");
  // Always false in the parent, even when the copy passed, so the caller returns without running
  // its checks a second time.
  return false;
}

}  // namespace testsupport
