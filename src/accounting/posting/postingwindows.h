#pragma once
// The posting window, the pickers of the accounting master data and the fixed assets.

// Fills their slots and menu openers; called by the area's module function.
void RegisterAccountingPostingWindows();
