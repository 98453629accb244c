/*
 * Hands out store connections one request at a time, reusing idle ones and opening another when
 * none is idle.
 */
#include "server/store_pool.h"

namespace leaderboard {

StorePool::StorePool(std::string db, StoreLimits limits) : db_(std::move(db)), limits_(limits) {
  idle_.push_back(OpenScoreStore(db_, limits_));
}

StorePool::Lease StorePool::Borrow() {
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<ScoreStore> store = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(store));
    }
  }
  // Opened after the lock is released, so other threads can borrow and return meanwhile.
  return Lease(*this, OpenScoreStore(db_, limits_));
}

StorePool::Lease::~Lease() {
  if (!store_->Usable()) return;
  const std::lock_guard lock(pool_.mutex_);
  pool_.idle_.push_back(std::move(store_));
}

}  // namespace leaderboard
