#pragma once
// The pick list of the calendar windows ("Kérem válasszon a listából"): when a cell holds
// several entries, the user chooses one of their lines.

#include "controls/zform.h"

#include <QDateTime>
#include <QStringList>

class QListWidget;
class TZButton;

class Tselect_sch_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tselect_sch_item_frm(const QStringList &lines, QWidget *owner = nullptr);

    QListWidget *lb_items = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;
};

// The index of the chosen line (the first is selected at the start), -1 on Cancel.
int SelectScheduleItem(QWidget *owner, const QStringList &lines);

// An entry's line in the pick list: description, start time and date, " - ", end time and
// date (times "hh:mm", dates in the short date format).
QString ScheduleItemLine(const QString &description, const QDateTime &start, const QDateTime &end);
