#pragma once
// The "Márka" check list of the voucher searches: the system's brands with the session's
// brand checked, shown where the main window shows its brand box.

#include <QList>

class QComboBox;
class TZCheckListBox;

void FillBrandCheckList(TZCheckListBox *list);
// The checked brands; none while the list is hidden.
QList<int> CheckedBrandIds(const TZCheckListBox *list);
// The part groups of the one brand the list checks (every group for none or several) after
// an empty entry, their ids as item data; the chosen group kept where it still belongs.
void FillBrandArtGroups(QComboBox *box, const TZCheckListBox *brands);
