#pragma once
// The account letters of the customer account window (`TFrmfizfelszuj`): the balance
// notice ("E"), the auditor's balance confirmation ("K", chosen in the notice's question)
// and the payment reminder ("F"), printed from the window's rows with the header and
// footer texts the accountant keeps, one partner a page.

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;
class TZRpcClientDBDataset;

namespace qiro::report {
class TZBandReport;
}

class TFrmfizfelszuj
{
public:
    TFrmfizfelszuj();
    ~TFrmfizfelszuj();

    QString kind;            // "E", "F" or "K"
    int customerId = 0;
    QDate referenceDate;     // the window's end date, else the server's day
    std::unique_ptr<TZRpcClientDBDataset> q_tetelsor1;
    std::unique_ptr<qiro::report::TZBandReport> report;

    // Reads the rows of the account query document (with the balances of every item).
    void LoadRows(const QVariant &params);
    // Builds the report from the rows: one page per partner.
    void BuildReport();
};

// The header and footer memo ids of a letter kind (0, 0 for none).
void LetterMemoIds(const QString &kind, int &headerId, int &footerId);

// "Folyósz. egyeztetés" ("E", asking whether it goes to the auditor) and "Fizetési
// felszólítás" ("F") from the account window's query document; owner is the window.
void PrintAccountLetter(QWidget *owner, const QString &kind, const QVariant &params, int customerId,
                        const QDate &windowEndDate);
