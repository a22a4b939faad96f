#pragma once
// The simulator's `goto`: opens by name the built pages that have no route from the home hub yet (the me page's
// entries, the lists and details reached from pages still to come) and the few that have no ordinary route at all
// (the publish wizard's new mode, the nearby map, the meeting-time steps). It belongs to the simulator only: no page
// of the client offers these entries. Main thread only.

namespace plat {
class CommandShell;
}  // namespace plat

namespace app {

// `goto` lists the pages; `goto NAME [ARGUMENT]` pushes one on the navigation stack on screen.
void addGotoCommand(plat::CommandShell& shell);

}  // namespace app
