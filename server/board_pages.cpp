/*
 * Answers the leaderboard page requests from cache_ and builds a page only on a miss: the lambda
 * borrows a store from pool_, renders the HTML and wraps it with Html, and a StoreError becomes a
 * StoreFailed reply instead.
 */
#include "server/board_pages.h"

#include "server/board_html.h"
#include "server/request_checks.h"

namespace leaderboard {

Reply BoardPages::Html(std::string body) const {
  return {200, std::move(body), "text/html; charset=utf-8", static_cast<int>(cache_.Keep().count())};
}

Reply BoardPages::Index() const {
  return cache_.Get("index", [&] {
    try {
      return Html(IndexHtml(pool_.Borrow()->Tracks(kIndexedTracks)));
    } catch (const StoreError& error) {
      return StoreFailed(error, notes_);
    }
  });
}

Reply BoardPages::Board(const QueryParams& params) const {
  const auto track = SingleParam(params, "trackname");
  // Checked before the cache, so a bad name neither reaches the store nor takes a cache key.
  if (!track || !IsValidTrackName(*track)) return Refused(400, "unknown track name");
  // The "t:" prefix keeps track keys apart from the "index" key.
  return cache_.Get("t:" + std::string(*track), [&] {
    try {
      auto store = pool_.Borrow();
      std::vector<TrackBoard> boards;
      for (BoardKey& key : store->Boards(*track)) {
        std::vector<BoardRow> rows = store->Board(key, kListedRows);
        boards.push_back({std::move(key), std::move(rows)});
      }
      return Html(BoardHtml(*track, boards));
    } catch (const StoreError& error) {
      return StoreFailed(error, notes_);
    }
  });
}

}  // namespace leaderboard
