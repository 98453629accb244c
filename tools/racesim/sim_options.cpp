/*
 * Turns racesim's arguments into SimOptions. Every flag except --bench takes the next argument as
 * its value, and numbers are checked against fixed ranges. The first problem returns no options
 * and an error text, which main prints with Usage. A repeated flag keeps its last value, and two
 * combinations are refused once the whole list has been read.
 */
#include "tools/racesim/sim_options.h"

#include <charconv>

namespace racesim {

namespace {

// from_chars must use up the whole text, so "12x", "", " 3" and "+3" fail, as do values outside lo
// to hi or too large for long long.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}

}  // namespace

std::string Usage() {
  return "usage: racesim [--track NAME] [--laps N] [--difficulty 1|2|3] [--type race|eliminator|survival]\n"
         "               [--seed S] [--races K] [--player computer|steady] [--weapons on|off]\n"
         "               [--data DIR] [--record FILE]\n"
         "       racesim --replay FILE [--data DIR]\n"
         "       racesim --bench [--track NAME] [--data DIR]\n";
}

ParseResult ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--bench") {
      options.bench = true;
      continue;
    }
    // A last flag with no value after it is an error, even an unknown flag.
    if (i + 1 >= args.size()) return {std::nullopt, flag + " needs a value"};
    // i moves past the value here, so the loop does not read it as a flag.
    const std::string& value = args[++i];
    long long number = 0;
    if (flag == "--track") {
      if (value.empty()) return {std::nullopt, "--track needs a name"};
      options.track = value;
    } else if (flag == "--data") {
      options.dataDir = value;
    } else if (flag == "--record") {
      if (value.empty()) return {std::nullopt, "--record needs a file"};
      options.recordPath = value;
    } else if (flag == "--replay") {
      if (value.empty()) return {std::nullopt, "--replay needs a file"};
      options.replayPath = value;
    } else if (flag == "--laps") {
      if (!ParseInt(value, 1, 99, number)) return {std::nullopt, "--laps takes 1 to 99"};
      options.laps = static_cast<int>(number);
    } else if (flag == "--difficulty") {
      if (!ParseInt(value, 1, 3, number)) return {std::nullopt, "--difficulty takes 1, 2 or 3"};
      options.difficulty = static_cast<int>(number);
    } else if (flag == "--type") {
      if (value == "race") {
        // race is type 1, eliminator 3 and survival 4; type 2 cannot be chosen from the command
        // line.
        options.raceType = 1;
      } else if (value == "eliminator") {
        options.raceType = 3;
      } else if (value == "survival") {
        options.raceType = 4;
      } else {
        return {std::nullopt, "--type takes race, eliminator or survival"};
      }
    } else if (flag == "--player") {
      if (value != "computer" && value != "steady") return {std::nullopt, "--player takes computer or steady"};
      options.steadyPlayer = value == "steady";
    } else if (flag == "--weapons") {
      if (value != "on" && value != "off") return {std::nullopt, "--weapons takes on or off"};
      options.weapons = value == "on";
    } else if (flag == "--seed") {
      // Seeds range from 0 to INT64_MAX; negative numbers are refused although the field is
      // unsigned.
      if (!ParseInt(value, 0, INT64_MAX, number)) return {std::nullopt, "--seed takes a whole number"};
      options.seed = static_cast<uint64_t>(number);
    } else if (flag == "--races") {
      if (!ParseInt(value, 1, 10000, number)) return {std::nullopt, "--races takes 1 to 10000"};
      options.races = static_cast<int>(number);
    } else {
      return {std::nullopt, "unknown option " + flag};
    }
  }
  // Checked after the loop, so option order does not matter: both --races 2 --record f and
  // --record f --races 2 fail.
  if (!options.recordPath.empty() && options.races != 1) return {std::nullopt, "--record keeps one race: leave --races out"};
  if (!options.recordPath.empty() && !options.replayPath.empty()) return {std::nullopt, "--record and --replay go separately"};
  return {options, ""};
}

}  // namespace racesim
