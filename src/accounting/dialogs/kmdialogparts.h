#pragma once
// The controls the accounting dialogs make alike: a caption with its text id, a button
// that is no default button, a check box.

#include <QString>

class QWidget;
class TZButton;
class TZCheckBox;
class TZCtrlCaption;

void KMSetCaption(TZCtrlCaption *link, int id, const QString &text);
TZButton *KMMakeButton(QWidget *parent, const char *name, int id, const char *text);
TZCheckBox *KMMakeCheckBox(QWidget *parent, const char *name, int id, const char *text);
