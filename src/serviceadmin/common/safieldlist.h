#pragma once
// The chosen-field list of the service administration's search windows: the texts of the
// list box, the list set with the field dialog's two lists beside it, and the field
// dialog run over them.

#include <QStringList>

class QListWidget;
class TZDualListDialog;

QStringList SaChosenFields(const QListWidget *list);
// The chosen list, and the dialog's available list filled with the rest.
void SaSetChosenFields(QListWidget *list, TZDualListDialog *dialog, const QStringList &texts);
// Runs the field dialog; true when the chosen list was replaced.
bool SaDefineFields(QListWidget *list, TZDualListDialog *dialog);
