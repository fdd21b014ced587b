#pragma once
// The menu openers of the vehicle parameter registers and lists.

void RegisterVhcParameters();
