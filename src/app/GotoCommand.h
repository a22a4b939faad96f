#pragma once
// The simulator's `goto`: opens by name the built pages that no page of the client leads to by an ordinary route
// (the publish wizard's new mode, the hidden standing-requirements row, the nearby map, the meeting-time steps, the
// details of an invitation by id, the invitation search by keyword, the follow lists the me page keeps hidden, the
// people one may want to see, a profile by user id). The hub and the pages it opens lead to everything else. It
// belongs to the simulator only. Main thread only.

namespace plat {
class CommandShell;
}  // namespace plat

namespace app {

// `goto` lists the pages; `goto NAME [ARGUMENT]` pushes one on the navigation stack on screen.
void addGotoCommand(plat::CommandShell& shell);

}  // namespace app
