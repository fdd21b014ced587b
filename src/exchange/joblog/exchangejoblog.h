#pragma once
// The server job log, the translator and the exchange registers.

// Fills their slots and menu openers; called by the area's module function.
void RegisterExchangeJobLog();
