#pragma once
// The descriptor of an accounting dimension and the statement that lists its values.
// Table and column names come from the server's descriptor; only plain names
// ([A-Za-z0-9_]) reach the statement, and the posting-row list is rebuilt from whole
// numbers, so a descriptor or a list can never change what the statement does.
// Qt Core only.

#include <QChar>
#include <QString>

struct TDimenzioLeiroRec
{
    int DIMID = 0;
    int FOTIPUS = 0;
    QString NEV;
    QString TN; // the table holding the values
    QString IO; // the id column
    QChar IT;   // 'C' text, 'N' number, anything else: neither
    QString ON1, ON2;
    // "GROUP BY ON1": a level lists the distinct values of the code column ON1.
    QString ON5;
    QChar OT1, OT2;
    int SN1 = 0, SN2 = 0;
    // With SN1 negative: codes grouped by prefixes of -SN1 characters, down to |SN5|
    // levels; the level below shows whole codes.
    int SN5 = 0;
    QString WT; // the filter table
    QString WO; // the filter table's value column
    QString KTID, KTAB, KID;
};

// A plain SQL name: letters, digits and underscores, not empty.
bool KMIsPlainSqlName(const QString &name);

// The SELECT of the dimension's values (columns id, o1, o2), for the chart of accounts
// of the working year, else restricted to the values the listed posting rows carry.
// False (and an empty text) when a name the statement needs is not a plain name or the
// row list holds anything but whole numbers.
bool KMBuildDimensionValueSql(const TDimenzioLeiroRec &dim, int workingYear, const QString &postingRowIds,
                              QString &sql);
