#pragma once
// The new-vehicle type catalogue's menu entries: the catalogue, its bulk deletion and the
// duplicate check of its small master tables.

void RegisterNcarCatalogue();
