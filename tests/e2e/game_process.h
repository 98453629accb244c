#pragma once
// The real game executable run by end-to-end tests: a folder of its own with
// the data folder linked in, its own Engine.ini pointing the save folder
// into it, and a link to the built executable so that its log lands there.
#include <sys/types.h>

#include <string>

class GameProcess {
public:
  GameProcess();
  ~GameProcess();  // kills the game if it still runs, removes the folder
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  const std::string& Folder() const { return folder_; }   // ends with "/"
  const std::string& SaveDir() const { return saveDir_; }  // ends with "/"
  std::string LogPath() const { return folder_ + "quorbit.log"; }
  std::string StdoutPath() const { return folder_ + "stdout.txt"; }

  void Start();
  // The exit status, or -1 when it did not end within timeoutMs.
  int Wait(int timeoutMs);
  bool Running();

private:
  std::string folder_;
  std::string saveDir_;
  pid_t pid_ = -1;
};

// Runs a shell command; its standard output.
std::string Shell(const std::string& command);
