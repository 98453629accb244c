#include "platform/quit_signal.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

// Puts the default actions back, so that ctest's own signals still end the
// runner after this test.
struct DefaultActionsAfter {
  ~DefaultActionsAfter() {
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
    plat::ResetQuitSignal();
  }
};

}  // namespace

TEST(QuitSignal, EachQuitSignalIsNotedAndTheFirstOneKept) {
  DefaultActionsAfter restore;
  plat::InstallQuitSignals();
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
    plat::ResetQuitSignal();
    EXPECT_FALSE(plat::QuitRequested());
    ASSERT_EQ(raise(s), 0);  // the process goes on: the handler only notes it
    EXPECT_EQ(plat::QuitSignal(), s);
    EXPECT_TRUE(plat::QuitRequested());
  }
  raise(SIGTERM);
  EXPECT_EQ(plat::QuitSignal(), SIGHUP) << "a second signal does not replace the first";
}

TEST(QuitSignal, NamesTheSignal) {
  EXPECT_EQ(plat::SignalName(SIGTERM), "SIGTERM");
  EXPECT_EQ(plat::SignalName(SIGINT), "SIGINT");
  EXPECT_EQ(plat::SignalName(SIGHUP), "SIGHUP");
  EXPECT_EQ(plat::SignalName(SIGUSR1), "signal " + std::to_string(SIGUSR1));
}
