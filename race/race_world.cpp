/*
 * Roster lookups for a race world, each a linear scan where the first match in roster order wins,
 * plus the game's own world g_Race.
 */
#include "race/race_world.h"

#include "race/car.h"
#include "track/track.h"

TRaceWorld g_Race;

void TRaceWorld::Add(const TCarPtr& car) {
  // Each ship points back at the world that holds it; copying the world is barred, so this pointer
  // stays valid.
  car->world = this;
  cars.push_back(car);
}

TCarPtr TRaceWorld::PlayersShip() const {
  for (const TCarPtr& car : cars) {
    if (car->controller == 1) return car;
  }
  return nullptr;
}

// Without a player's ship it falls back to ship 1, then to the roster's first.
TCarPtr TRaceWorld::HumanShip() const {
  if (TCarPtr car = PlayersShip()) return car;
  if (TCarPtr car = ShipById(1)) return car;
  return cars.empty() ? nullptr : cars.front();
}

TCarPtr TRaceWorld::ShipById(int id) const {
  for (const TCarPtr& car : cars) {
    if (car->id == id) return car;
  }
  return nullptr;
}

TCarPtr TRaceWorld::ShipAt(int position) const {
  for (const TCarPtr& car : cars) {
    if (car->position == position) return car;
  }
  return nullptr;
}

void TRaceWorld::Sort(TShipOrder order) { SortCars(cars, order, track.get()); }
