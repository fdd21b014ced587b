#include "frontoffice/scheduling/entrytimeedits.h"

#include <QDateEdit>
#include <QTimeEdit>

QDateEdit *NewEntryDateEdit(QWidget *parent, const char *name, const QDate &value)
{
    auto *edit = new QDateEdit(value, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    return edit;
}

QTimeEdit *NewEntryTimeEdit(QWidget *parent, const char *name, const QTime &value)
{
    auto *edit = new QTimeEdit(value, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

QDateTime EntryTime(const QDateEdit *date, const QTimeEdit *time)
{
    return QDateTime(date->date(), QTime(time->time().hour(), time->time().minute()));
}
