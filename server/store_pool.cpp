#include "server/store_pool.h"

namespace leaderboard {

StorePool::StorePool(std::string path, StoreLimits limits) : path_(std::move(path)), limits_(limits) {
  idle_.push_back(std::make_unique<ScoreStore>(path_, limits_));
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
  return Lease(*this, std::make_unique<ScoreStore>(path_, limits_));
}

StorePool::Lease::~Lease() {
  const std::lock_guard lock(pool_.mutex_);
  pool_.idle_.push_back(std::move(store_));
}

}  // namespace leaderboard
