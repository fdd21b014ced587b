#pragma once
// What the fixed assets' code tables (groups, movement types, depreciation methods) share:
// their list window's captions, and their opening for a user with the view or edit right.

#include "masterdata/register/masterregister.h"

#include <functional>

// "Törölttek is látszanak" and, where the table marks rows deleted by its own button,
// "Töröltté tesz"; the change log and list print are wired by the tables that keep them.
void PrepareAssetCodeTableWindow(TMasterRegisterForm &window, bool markDeletedCaption);
// Opens the table's window modally; without either right the view right's refusal is shown.
void OpenAssetCodeTable(const QString &viewRight, const QString &editRight,
                        const std::function<TMasterRegisterForm *(QWidget *owner)> &create);
