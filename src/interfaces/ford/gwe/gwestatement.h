#pragma once
// The reader of the manufacturer's GWE warranty statement: a fixed-width report of the
// dealer's claims, repair order by repair order, in six sections (paid, returned, under
// review, deleted, scheduled for deletion, held by the dealer). One statement file is
// read into the six repair tables of the GWE data module; every converted field is
// checked and the first bad one stops the reading with a text naming the field.

#include <QDate>
#include <QString>
#include <QTime>

class TZMemTable;

namespace qiro::ford {

// What the reader and the import share for one run (one per process).
struct TGweReaderState
{
    QString statementNo;
    QDate fileCreationDate;
    QTime fileCreationTime;
    // The repair the following lines of section 01 and 02 belong to.
    QString keyRoNumber, keyRprSeqNumber;
    QDate keyRepairDate;
    QString previousSection, previousRecordType;
    // Where the reading stands, for the error log.
    QString fileName;
    int lineNo = 0;
    QString currentLine;
    int allRepairs = 0, paidRepairs = 0, returnedRepairs = 0, underReviewRepairs = 0, deletedRepairs = 0,
        scheduledRepairs = 0, heldRepairs = 0;
    int errorCount = 0;
    QString logFileName = QStringLiteral("gwe.log");

    void ResetCounters();
    // Cleared before the rows go to the server, so that a write error names no file.
    void ClearPosition();
};
TGweReaderState &GweReader();

// The six tables, in the order they are written to the server.
struct TGweRepairTables
{
    TZMemTable *paid = nullptr, *returned = nullptr, *underReview = nullptr, *deleted = nullptr,
               *scheduled = nullptr, *held = nullptr;
};
// The GWE data module's tables.
TGweRepairTables GweRepairTables();

// Defines the columns of the six tables and opens them empty.
void DefineGweRepairTables(const TGweRepairTables &tables);
void DefineGweRepairTables();

// Reads one statement (a file of its own) into the tables; rows added before a failure stay.
void ReadGweStatementFile(const QString &fileName, const TGweRepairTables &tables);
void ReadGweStatementFile(const QString &fileName);

// True when a transmission header of the file carries "GWE" and the kind; reads up to it.
bool IsGweStatementFile(const QString &fileName, const QString &kind);
// The statement number of the fourth line, or empty.
QString ReadGweStatementNo(const QString &fileName);

} // namespace qiro::ford
