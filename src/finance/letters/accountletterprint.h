#pragma once
// The print unit of customer-account letters (`print_cus_account`): compensation
// letters (document kind 16) and payment-reminder letters (kind 10) printed through a
// server layout. The caller fills the letter head; the unit answers the layout's field
// names from the head, the current item row, the current footer text and the totals.

#include <QDateTime>
#include <QString>

class TDataSet;

struct THeadRec
{
    int languageId = 0; // language index + 1; 0 none
    QString memo;
    QDateTime documentDate;
    QString prefix;         // selects the footers, named when the prefix has no format
    QString documentNumber;
    int printCount = 0;
    int layoutId = 0;       // 0: by the default format and the language
    int defaultFormatId = 0;
    int direction = 0;      // 2 prints the "comp_" rows, else the "sup_comp_" rows
    int customerId = 0;
    QString customerName, customerCity, customerPostcode, customerAddress, customerCountry, customerKshIco,
        customerCessnum;
    QString customerEmail, customerMobile;
    int supplierId = 0;
    QString supplierName, supplierCity, supplierPostcode, supplierAddress, supplierCountry, supplierKshIco,
        supplierCessnum;
    QString ownName, ownPhone, ownCity, ownPostcode, ownAddress;
    QString ownTaxNumber, ownRegistrationNumber;
    QString bankName, bankAccountNumber, iban, swift;
    QString contactName, kept;
    QString contactEmail, contactPhone, contactMobile, contactPosition;
    QString subject;
};

// The own site, its default bank and the logged-in user as the letter's issuer and contact.
void FillLetterHeadSession(THeadRec &head);
// The partner as the partner register answers for it (Ares.GetCustomerDataByCusID), and the
// logged-in user's name, e-mail and phone as the contact.
void FillLetterHeadPartner(THeadRec &head, int customerId);

struct TLetterTotals
{
    double total = 0, customerSide = 0, supplierSide = 0, relation = 0;
};
// Kind 16: half the sum of the absolute compensated values, the supplier rows (account
// type 2) and the other rows apart; kind 10: the sum of what is still to pay. The
// relation total is the total when one side is nothing.
TLetterTotals ComputeLetterTotals(TDataSet *items, int kind);

// The text of a layout field for the head, the items' current row and the current footer
// row; "*ERR*" for a name the letters do not know.
QString ResolveAccountLetterField(const QString &field, const THeadRec &head, TDataSet *items, TDataSet *footer,
                                  int kind, const TLetterTotals &totals, int pageNumber, int digits, int precision);

// Prints a compensation letter; true when it went out and its print count was stepped.
bool PrintCompensationLetter(const THeadRec &head, TDataSet *items, int kind, bool printerIsDefault,
                             bool directPrint, double difference, const QString &letterGuid);
// Prints a reminder letter, or writes it into pdfFile when one is named; true when it
// went out (its print count stepped with a reminder head id) or was written.
bool PrintReminderLetter(const THeadRec &head, TDataSet *items, int kind, const QString &pdfFile,
                         bool printerIsDefault, bool directPrint, int unused1, int unused2, int reminderHeadId);
