#pragma once
// Registers the CRM windows with the main menu's openers.

void RegisterCrmModule();
