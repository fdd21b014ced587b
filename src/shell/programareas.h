#pragma once
// The areas above the shell join the program when they are first needed. The program
// opens them as a module once its login dialog is drawn (the dialog does not wait for
// them to load) or, for a login without the dialog, before the steps after the login.
// The developer launcher, the menu crawl and the tests link them and register them at
// start: they set no joiner.

#include <functional>

namespace qiro {

// Set by the program before its first session: opens the areas and registers them,
// raising an Exception with the reason when they cannot be opened.
std::function<void()> &ProgramAreasJoiner();

// Runs the joiner on the first call; later calls do nothing. The current session, made
// before the areas joined, then gets what the areas give every session they find made.
// When the areas cannot be opened the program says why and ends: nothing after the
// login could work without them.
void JoinProgramAreas();

} // namespace qiro
