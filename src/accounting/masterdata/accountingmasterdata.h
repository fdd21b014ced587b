#pragma once
// The accounting master data windows: their menu openers.

void RegisterAccountingMasterData();
