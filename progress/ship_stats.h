#pragma once
// The ship table of the database as the roster needs it: each ship's name,
// colour and ratings, read here and handed to TCar::Create.
#include "race/car.h"

// Ship `id`'s row of the "team" table; empty texts and zero ratings for a
// row that is missing.
TShipStats ReadShipStats(int id);
