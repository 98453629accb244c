#pragma once
// The leaderboard pages for browsers: the index of tracks and a track's
// board, from the store through the page cache. HTML replies that a browser
// may keep as long as the cache does.
#include "server/leaderboard_handlers.h"
#include "server/page_cache.h"

namespace leaderboard {

class BoardPages {
public:
  // Without notes database failures are only in the replies.
  BoardPages(StorePool& pool, PageCache& cache, StoreFailureNotes* notes = nullptr)
      : pool_(pool), cache_(cache), notes_(notes) {}

  Reply Index() const;
  // Field trackname, exactly once.
  Reply Board(const QueryParams& params) const;

private:
  Reply Html(std::string body) const;

  StorePool& pool_;
  PageCache& cache_;
  StoreFailureNotes* notes_;
};

}  // namespace leaderboard
