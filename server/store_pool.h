#pragma once
// Store connections shared by the service's worker threads: a request
// borrows one for its duration, so no connection is ever used by two threads
// at once. Connections are opened on demand and kept for reuse; there are
// never more than requests running at the same time. One that lost its
// database server is dropped, and the next request opens a new one.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/score_store.h"

namespace leaderboard {

class StorePool {
public:
  // db as OpenScoreStore takes it. Opens the first connection at once, so a
  // bad database fails at start-up.
  explicit StorePool(std::string db, StoreLimits limits = {});

  class Lease {
  public:
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ScoreStore* operator->() const { return store_.get(); }

  private:
    friend class StorePool;
    Lease(StorePool& pool, std::unique_ptr<ScoreStore> store) : pool_(pool), store_(std::move(store)) {}
    StorePool& pool_;
    std::unique_ptr<ScoreStore> store_;
  };

  // Throws StoreError when a new connection cannot be opened.
  Lease Borrow();

private:
  std::string db_;
  StoreLimits limits_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<ScoreStore>> idle_;
};

}  // namespace leaderboard
