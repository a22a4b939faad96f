#pragma once
// The map stand-in as the simulator works it: the command `locate LAT LON`, which makes that point every later
// location fix and hands it at once to the location services running, and a table of the centres of a few large
// cities for the reverse geocoder and the point-of-interest search. Main thread only.

#include <vector>

#include "platform/standins/map/MapTypes.h"

namespace plat {

class CommandShell;

void addMapCommands(CommandShell& shell);
// Province, city (as the city database spells them) and centre.
const std::vector<GeoCodeCity>& largeCityCentres();

}  // namespace plat
