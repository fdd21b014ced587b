#pragma once
// The closing list of a cash desk ("Pénztár zárás lista", `TpzlistForm`): one closed
// business day with its vouchers, the balances and the denominations counted at the
// closing. Printed by the closing itself and again on request from the closing query.

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class QWidget;

namespace qiro::report {
class TZBandReport;
}

class TpzlistForm
{
public:
    struct TVoucher
    {
        QString date, direction, number, partner;
        double receipt = 0, payment = 0;
    };
    struct TDenomination
    {
        int pieces = 0;
        double value = 0;
    };

    // Fills the three data sets of the closing from the server: the vouchers
    // (q_tetelek), the closing record (q_nyito) and the denominations (q_cimlet).
    void Load(int cashDeskId, int closingId);
    std::unique_ptr<qiro::report::TZBandReport> Build() const;

    QString title;           // the cash desk's name, then the closing date
    QString dayNumberCaption; // the day number with its wording
    QList<TVoucher> q_tetelek;
    double openingBalance = 0, closingBalance = 0;
    QString closingDate;
    QList<TDenomination> q_cimlet;
    QStringList siteHeader;
    // The denominations start on a new page (system flag pzar_lapd).
    bool denominationsOnNewPage = false;
};

// Builds and prints the list; with choosePrinter the print dialog is shown, otherwise
// the list goes to the default printer.
void PrintCashDeskClosingList(int cashDeskId, int closingId, int dayNumber, bool choosePrinter,
                              const QString &cashDeskName, QWidget *owner = nullptr);
