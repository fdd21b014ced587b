#pragma once
// The date and time edits of the schedule entry dialogs: a day with its calendar popup and
// a time of day in hours and minutes, read back together as one moment.

#include <QDateTime>

class QDateEdit;
class QTimeEdit;
class QWidget;

QDateEdit *NewEntryDateEdit(QWidget *parent, const char *name, const QDate &value);
QTimeEdit *NewEntryTimeEdit(QWidget *parent, const char *name, const QTime &value);
// The day and the time's hours and minutes.
QDateTime EntryTime(const QDateEdit *date, const QTimeEdit *time);
