#pragma once
// The program's areas joined to the core: each area's choosers, windows and menu
// openers registered, and the hooks through which earlier areas reach later ones.
// The developer launcher, the menu crawl and the tests call it at start, so that they
// run the same program; the qiro executable registers the session class at start and
// the areas from their module (areasmodule.cpp) when they join.

void RegisterProgramModules();
// The areas alone, without the session class.
void RegisterProgramAreas();
