#pragma once
// The menu items of the parts store's small code tables and reports.

void RegisterPartsRegisterOpeners();
