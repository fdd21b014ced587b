#pragma once
// The new-vehicle ordering windows in the slots of the vehicle sales services.

void RegisterVehicleOrderingModule();
