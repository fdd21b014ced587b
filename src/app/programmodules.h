#pragma once
// The program's areas joined to the core: each area's choosers, windows and menu
// openers registered, and the hooks through which earlier areas reach later ones.
// The qiro executable calls it at start, and so do the developer launcher and the
// menu crawl, so that they run the same program.

void RegisterProgramModules();
