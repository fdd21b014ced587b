#pragma once
// Small helpers the reporting windows share: three-state filter boxes
// (grey: no filter), dates as the server's filters take them, and a call of the
// reporting module on the main or the poll session.

#include <QString>
#include <QVariant>

class QCheckBox;
class QWidget;
class TZDateEdit;

QCheckBox *NavTriStateBox(QWidget *parent, const char *name, const QString &text);
// "yyyy-MM-dd", empty when no date is set.
QString NavDateText(TZDateEdit *edit);
QVariant NavInterfaceCall(const QString &method, const QVariantList &args = {}, bool pollSession = false);
