#pragma once
// The "Márka" check list of the voucher searches: the system's brands with the session's
// brand checked, shown where the main window shows its brand box.

#include <QList>

class TZCheckListBox;

void FillBrandCheckList(TZCheckListBox *list);
// The checked brands; none while the list is hidden.
QList<int> CheckedBrandIds(const TZCheckListBox *list);
