#pragma once
// The negotiation log's menu openers, its window in the vehicle-sales slot and its
// chooser in the importer's personal-data window.

void RegisterVehicleNegotiationModule();
