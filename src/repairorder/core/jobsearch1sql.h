#pragma once
// The statement of the job search: jobs of every repair order with their vehicle, payer
// and repair order, filtered by vehicle, dates, numbers, kinds, the quick-search words
// and the job's state (open, deferred, rejected). Every typed value is a named
// parameter; columns and operators come from the code.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::repairorder {

enum class TJobSearchState { All, Open, Deferred, Rejected };

struct TJobSearch1Filter
{
    QString plate, vin;
    int payerId = 0, ownerId = 0;
    int workTypeId = 0, payTypeId = 0;
    bool fromChecklist = false;
    TJobSearchState state = TJobSearchState::All;
    // Deferred jobs copied into another repair order are left out.
    bool hideCopied = false;
    QString ownOrderNo, damageNo;
    QList<int> foremen;
    QDate noteFrom, noteTo, arrivalFrom, arrivalTo;
    // The repair-order number range, split into prefix, year and serial; an empty prefix
    // leaves its end open.
    QString numberFromPrefix, numberToPrefix;
    int numberFromYear = 0, numberFromSerial = 0, numberToYear = 0, numberToSerial = 0;
    QString quickSearch;
    int languageId = 1;
    // 0: every row.
    int rowLimit = 0;
};

struct TJobSearch1Sql
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

TJobSearch1Sql BuildJobSearch1Sql(const TJobSearch1Filter &filter);

// The quick search runs while typing once the text has two characters and ends with a blank.
bool JobSearch1TypingTriggers(const QString &text);
// The words of a search text (split at blanks).
QStringList JobSearch1Words(const QString &text);
// "&Szűrés" on loaded rows: every word occurs in one of the texts (case-insensitive).
bool JobSearch1RowMatches(const QStringList &texts, const QString &filterText);
// The rows that fit a grid of that height: (height - 8) / row height - 1, at least 1.
int JobSearch1RowsThatFit(int gridHeight, int rowHeight);

} // namespace qiro::repairorder
