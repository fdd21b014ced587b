#pragma once
// The printed vouchers that list vehicles (the hand-over approval, the transport shipment
// order): a page header on every page with the title and number, the head's fields, the
// list's title, headings over groups of columns and the column headings; a line per
// vehicle; and at the end two signature places at the foot of the last page (a page of
// their own when the lines leave too little).

#include <QList>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <utility>

namespace qiro::report {
class TZBandReport;
}

struct TVhcListVoucherCell
{
    QString text;
    bool bold = false, struck = false;
};

struct TVhcListVoucher
{
    // A thick line above the title.
    bool topLine = false;
    QString title, number;
    // Label and value, one a row under the title.
    QList<std::pair<QString, QString>> headFields;
    QString listTitle;
    bool listTitleCentred = false;
    // A heading over the columns first..last, on the list title's row.
    struct TGroupHeading
    {
        int first = 0, last = 0;
        QString text;
    };
    QList<TGroupHeading> groupHeadings;
    // Left edges (mm from the printable area's left) and headings of the columns; a
    // column's alignment: 0 left, 1 right.
    QList<double> columnLeftMm;
    QStringList columnHeadings;
    QList<int> columnAlignments;
    // The size of the column and group headings.
    int headingPoints = 10;
    QList<QList<TVhcListVoucherCell>> lines;
    // Two signature places: framed boxes with the caption inside, or a line to sign on
    // with the caption under it.
    QString leftSignature, rightSignature;
    bool signatureBoxes = true;
    QString formMark;
};

// A stored day as the voucher shows it (the locale's short date).
QString VhcVoucherDay(const QVariant &value);
// Lays the voucher out on the report (printed even without lines).
void BuildVhcListVoucher(qiro::report::TZBandReport &report, const TVhcListVoucher &voucher);
