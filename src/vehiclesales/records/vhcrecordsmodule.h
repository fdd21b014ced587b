#pragma once
// The deal records' entries for other windows: the deal card's sections and the main
// menu's lists.

void RegisterVhcRecordLists();
