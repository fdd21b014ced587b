#pragma once

class QObject;
class QWidget;

// The accounting data modules, the posting item editor and the start-up of the accounting module.

// Fills their slots and menu openers; called by the area's module function.
void RegisterAccountingCore();

// The session's factory of the two accounting data modules (TKMDataModule, TKMAppServer),
// the one place they are made: both together, on a database session that has none yet.
void MakeAccountingModules(QObject *session);

// The accounting start-up after the accounting login of a user: the user id, the
// accounting flags and formats, the close dates, the own company and site, and the
// posting-check texts (again on every change of the language).
void StartAccounting(int accountingUserId);
// The accounting flags, locality and amount formats, and the own company and site.
void LoadAccountingSettings();
// The close-date warnings of the main window from the close dates of kinds 7 and 5 and
// the accounting parameters; nothing without the accounting data module.
void ShowAccountingCloseDateWarnings(QWidget *mainWindow);
