// The three orders of the roster and the sort that applies them.
#include <algorithm>

#include "race/car.h"
#include "race/race_world.h"
#include "track/track.h"

namespace {

// How far each ship is along its lap, asked again and again while one
// roster is sorted; no ship moves during a sort, so each is measured once.
class LapProgress {
public:
  double Get(const TCar& car, const TTrack& track) {
    for (const Entry& e : entries_) {
      if (e.car == &car) return e.along;
    }
    // The map is brought up to date once a sort, not once a ship.
    if (!map_) map_ = &track.LapMap();
    const double along = map_->Along(car.lastwayline, car.x, car.y);
    entries_.push_back({&car, along});
    return along;
  }

private:
  struct Entry {
    const TCar* car;
    double along;
  };
  std::vector<Entry> entries_;
  const TLapMap* map_ = nullptr;
};

// 1 when other ranks ahead of self, -1 when not (which keeps the order).
int RaceOrder(const TCar& self, const TCar& other, const TTrack* track, LapProgress& progress) {
  if (other.lapscomplete == -1) return -1;
  if (other.damage >= 100) return -1;
  if (other.lapscomplete < self.lapscomplete) return -1;
  if (other.lapscomplete > self.lapscomplete) return 1;
  if (other.lastwayline < self.lastwayline) return -1;
  if (other.lastwayline > self.lastwayline) return 1;
  if (!track) return -1;
  // Level on laps and checkpoints: further along the racing line leads; a
  // dead heat keeps the order, so places do not swap back and forth.
  return progress.Get(other, *track) > progress.Get(self, *track) ? 1 : -1;
}

int FinishOrder(const TCar& self, const TCar& other) {
  // Ships without a finish time go behind every finisher, in their previous order.
  const int a = other.racefinishtime > 0 ? other.racefinishtime : other.position + 999999999;
  const int b = self.racefinishtime > 0 ? self.racefinishtime : self.position + 999999999;
  if (a < b) return 1;
  if (a > b) return -1;
  // The same ms: whoever reached the line first. Among ships without a time
  // (the grid of a first race) the number each drew for the race decides.
  if (self.racefinishtime > 0) return other.finishcrossing < self.finishcrossing ? 1 : -1;
  return self.randno >= other.randno ? -1 : 1;
}

}  // namespace

int TCar::Compare(const TCar& other, TShipOrder order) const {
  switch (order) {
    case TShipOrder::kFinish:
      return FinishOrder(*this, other);
    case TShipOrder::kRace: {
      LapProgress progress;
      return RaceOrder(*this, other, world ? world->track.get() : nullptr, progress);
    }
    case TShipOrder::kPoints:
      return pts < other.pts ? 1 : -1;
  }
  return 0;
}

void SortCars(std::vector<TCarPtr>& cars, TShipOrder order, const TTrack* track) {
  // Bottom-up merge: the race order is not a strict ordering (a destroyed
  // ship loses only when it stands on the right), so the merge steps are
  // part of the result and must stay exactly these.
  const size_t n = cars.size();
  std::vector<TCarPtr> merged(n);
  LapProgress progress;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        const int sign = order == TShipOrder::kRace ? RaceOrder(*cars[i], *cars[j], track, progress)
                                                    : cars[i]->Compare(*cars[j], order);
        merged[k++] = sign <= 0 ? cars[i++] : cars[j++];
      }
      while (i < mid) merged[k++] = cars[i++];
      while (j < hi) merged[k++] = cars[j++];
    }
    cars.swap(merged);
  }
}
