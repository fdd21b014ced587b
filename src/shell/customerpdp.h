#pragma once
// Customers' data-protection statements: the partner service's consent calls, and the
// checks the document-writing windows and the customer chooser run before a customer
// is used.
//
// Other names callers may know these services by: CheckPdpStatementExists =
// CheckCusPdpStatement; EditCustomerPdpStatement = EditCustomerPdpConsent.

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

// The partner service's consent calls. A failure is shown as a program error and gives
// false with an empty reply. asRows asks for an array of row documents instead of a
// dataset result.
bool GetCustomerGdprData(const QVariant &request, QVariant &reply, bool asRows);
// The reply reduced to its first row when it holds one.
bool GetCustomerGdprDataBase(const QVariant &request, QVariant &reply, bool asRows);
bool GetCustomerGdprDataController(const QVariant &request, QVariant &reply, bool asRows);
bool GetCustomerGdprDataControllerBrand(const QVariant &request, QVariant &reply, bool asRows);
// The reply is the id of the written consent row.
bool WriteCustomerGdprData(const QVariant &document, QVariant &reply);
bool WriteCustomerGdprDataController(const QVariant &document, QVariant &reply);
bool DelCustomerGdprDataController(const QVariant &document, QVariant &reply);

bool IsJaguarPdpBrand(const QString &brand);
bool IsLandRoverPdpBrand(const QString &brand);
bool IsMercedesCrmPdpRequired(const QString &prefix, const QString &brand);
bool IsPrefixReactExport(const QString &prefix);
bool IsPrefixPdpPrintRelevant(const QString &prefix);

// Whether the partner's statement is missing (corporate partners never miss one). A
// failed call counts as not missing, unless documents may only be written with a
// statement: then it counts as missing, so a server error never lets a document through.
bool CusPdpStatementMissing(int customerId, const QString &brand);
// Opens the customer register on the customer; true when the statement is there afterwards.
bool CompleteCusPdpStatement(int customerId, const QString &brand);
// True when the document may be written.
bool CheckCusPdpBeforeVouchering(int customerId, const QString &prefix, const QString &brand);
// True when the customer may be used (the chooser calls it silent).
bool CheckCusPdpStatement(int customerId, bool silent);

// One consent row as the customer card hands it to the consent window.
struct TCusPdpConsent
{
    int id = 0;
    int mode = 1; // 1 modify, 2 view
    int partnerId = 0;
    int retentionDays = 0; // validity of a new permission; 0 or less: no end date
    // Postal letter, e-mail, phone, fax, ZIZ, social network.
    bool marketing[6] = {};
    bool nonMarketing[6] = {};
    bool dataTransmission = false;
    bool statement = false;
    bool corporation = false;
    QDate revocationDate, endDate, beginDate; // invalid: empty
    QString templateName, templateCode;
    int templateId = 0;
    bool ownCompany = false;
    int controllerPartnerId = 0;
    int controllerId = 0;
};
// The consent window, filled by the CRM area at start-up.
std::function<bool(TCusPdpConsent &consent)> &CustomerPdpConsentHook();
// True when the window was closed with OK; the consent then holds what was saved. Until
// the CRM area is in the program, the not-available message and false.
bool EditCustomerPdpConsent(TCusPdpConsent &consent);
