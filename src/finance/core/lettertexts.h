#pragma once
// The texts of the account letters: the date placeholders of their header texts and the
// three strings of the auditor's confirmation footer.

#include <QDate>
#include <QString>
#include <QStringList>

// Every "yyyy" becomes the year, every ".mm." and ".dd." the month and the day between
// dots, without leading zeros ("yyyy.mm.dd." on 5 March 2024: "2024.3.5.").
QString FillLetterDate(const QString &text, const QDate &date);
// The "%s" placeholders in order by the values; nothing else of the text is read as a
// format, and placeholders beyond the values become empty.
QString FillLetterStrings(const QString &text, const QStringList &values);
// The fixed reminder's rule: the first "yyyy" becomes the year, then the first "mm" the
// month and the first "dd" the day, both with two digits ("2024.03.05.").
QString FillReminderDate(const QString &text, const QDate &date);
