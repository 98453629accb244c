#pragma once
// Gives each test an empty language store with "en" as default and current
// language, as at program start, and puts it back that way afterwards.
#include <gtest/gtest.h>

#include "shell/locale.h"

class FreshLocale : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    TLocale::texts.clear();
    TLocale::SetDefaultLocale("en");
    TLocale::SetCurrentLocale("en");
    TLocale::initLanguages();
  }
};
