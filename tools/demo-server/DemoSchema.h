#pragma once
// One schema per kind of record of the demo world: each member a route may store, with its type, its words or range
// and its length (what the page that writes it can give), and how many records or entries one owner may keep. Every
// write of the world passes it; a call whose write would leave a record outside it changes nothing and is refused with
// a clear code. Under the world's call lock, like every part.

#include <string>
#include <vector>

namespace demo {

class WorldStore;

// Every stored record that lies outside its kind's schema, one line each ("kind/id: member: why"); empty when the
// whole world holds to it. The seeds hold to it, and so must the world after any sequence of calls.
std::vector<std::string> schemaFaults(const WorldStore& world);

}  // namespace demo
