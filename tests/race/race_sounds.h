#pragma once
// The race fixture with the crash, explosion and announcer sounds loaded
// from the data folder, effect channels that record what they play, an empty
// voice queue and particles switched on, so tests can tell which sound,
// voice or effect an event set off.
#include <memory>

#include "tests/race/race_fixture.h"
#include "tests/shell/recording_channel.h"

class RaceSoundTest : public RaceTest {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<RecordingChannel> effect2_, effect4_;

private:
  int savedDetail_ = 0;
};
