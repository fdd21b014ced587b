#pragma once
// The Ford interfaces: EDIFACT, REACT, warranty, XFI and the e-catalogue.

// Fills their slots and menu openers; called by the area's module function.
void RegisterFordInterfaces();
