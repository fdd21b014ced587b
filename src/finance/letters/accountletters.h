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
class TZRpcClientDBQuery;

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

// The letter's rows printed on a payment-letter layout (kind 10), its name as the subject;
// true when it went out.
bool PrintAccountLetterByFormat(TFrmfizfelszuj &letter, int layoutId, const QString &layoutName);

// "Folyósz. egyeztetés" ("E", asking whether it goes to the auditor) and "Fizetési
// felszólítás" ("F") from the account window's query document; owner is the window.
void PrintAccountLetter(QWidget *owner, const QString &kind, const QVariant &params, int customerId,
                        const QDate &windowEndDate);

// The fixed reminder (`TFrmfizfelszolit`): one made payment reminder (its head id) printed
// as a fixed report with the header and footer templates of its type, when the type has no
// layout. printerIsDefault decides the print choice's default button; true when printed.
class TFrmfizfelszolit
{
public:
    TFrmfizfelszolit();
    ~TFrmfizfelszolit();

    int reminderId = 0;
    bool printFlag = false;
    std::unique_ptr<TZRpcClientDBQuery> q_tetelsor1;
    std::unique_ptr<qiro::report::TZBandReport> report;

    // Reads the reminder's listed items.
    void LoadRows();
    // Builds the report from the rows.
    void BuildReport();
    // Reads, builds and prints through the print choice.
    bool BtnlistaClick(QWidget *owner);
};

bool PrintFixedReminder(QWidget *owner, int reminderId, bool printerIsDefault);
