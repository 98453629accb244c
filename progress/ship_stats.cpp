/*
 * Reads one ship's name, colour and four ratings from the team table, one query per value, all
 * through the shared game database.
 */
#include "progress/ship_stats.h"

#include "progress/sql_values.h"

TShipStats ReadShipStats(int id) {
  TShipStats stats;
  stats.name = SQLGetString("name", "team", id);
  stats.colour = SQLGetString("colour", "team", id);
  stats.shield = SQLGetFloat("shield", "team", id);
  stats.handling = SQLGetFloat("handling", "team", id);
  stats.acceleration = SQLGetFloat("acceleration", "team", id);
  stats.topspeed = SQLGetFloat("topspeed", "team", id);
  return stats;
}
