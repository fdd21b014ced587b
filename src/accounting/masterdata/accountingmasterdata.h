#pragma once
// The accounting master data windows: their menu openers and the pickers they serve.

void RegisterAccountingMasterData();
