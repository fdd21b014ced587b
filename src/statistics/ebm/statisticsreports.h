#pragma once
// EBM, profit sharing and the vehicle statistics details.

// Fills their slots and menu openers; called by the area's module function.
void RegisterStatisticsReports();
