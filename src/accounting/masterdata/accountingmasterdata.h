#pragma once
// The accounting master data windows: their menu openers and the pickers they serve.

class TMasterRegisterForm;

void RegisterAccountingMasterData();
// The captions the accounting registers share: "Felvitel", "Módosítás", "Töröltté tesz",
// "Eseménynapló", "Lista", "Bezárás", "Megfelelő" and "Törölttek is látszanak".
void KMNameRegisterButtons(TMasterRegisterForm &form);
