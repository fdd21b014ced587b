#pragma once
// The statistics workbook without a screen: the fixed cells the server's figures go to,
// the error list of unassigned items and the names of the workbook's files.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qiro::statistics {

// One cell of the workbook: its sheet (counted from 1), the department and code of the
// server's reply, the value read from the code and the cell's address in lower case.
struct TEbmCell
{
    int sheet = 0;
    QString department, code, value, address;
};

// Every cell in the order the workbook is filled: department by department, within one
// the codes and columns of the table.
const QList<TEbmCell> &EbmCells();
// The departments of the reply in the order they are written.
QStringList EbmDepartments();

// The period texts the statistics calls take: the first day at its start, the last day
// at 23:59:59.
QString EbmPeriodFrom(const QDate &from);
QString EbmPeriodTo(const QDate &to);

// The workbook file: the folder with a separator, then the name as typed.
QString EbmWorkbookPath(const QString &folder, const QString &fileName);
// The error list beside the workbook: a four-character extension is dropped, then
// "_errors.txt".
QString EbmErrorListPath(const QString &workbook);

// The error list of the reply of the assignment check: per member with a non-zero
// row count its heading, then four blanks and the first element of each row; every line
// ends with LF and CR, in that order. Empty when nothing is unassigned.
QString EbmErrorList(const QVariant &reply);

// The figure of each cell, in the order of EbmCells(), read from the statistics reply; a
// department, code or value the reply lacks gives 0. Each lacking name is listed once in
// missing ("ncar", "part.D39", "ucar.C1.netto"), in the order met, so that the run can say
// so in one message. A null reply gives 0 everywhere and lists nothing.
QList<double> EbmCellValues(const QVariant &reply, QStringList &missing);

} // namespace qiro::statistics
