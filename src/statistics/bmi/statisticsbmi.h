#pragma once
// The BMI models, categories and statistics.

// Fills their slots and menu openers; called by the area's module function.
void RegisterStatisticsBmi();
