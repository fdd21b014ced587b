#pragma once
// The vehicle-sales registers list their rows and show a row's log only while a row is there.

class TMasterRegisterForm;

void VhcRegisterButtonsFollowRows(TMasterRegisterForm &w);
