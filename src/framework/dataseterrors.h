#pragma once
// The data sets' errors at the program's start: a value a memory table or a grid cell
// refuses, a refused post or cancel of a grid's row reach the user through the program's
// standard exception display, as an error out of any event handler does.

void InstallDataSetErrorDisplay();
