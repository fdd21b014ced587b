#pragma once
// The customer card's data module: one per open card (several cards may be open),
// holding the card's queries bound to the card's session, the PartyInterface lists
// of the CSI and data-protection dialogs, and the customer helpers: the analysis of a
// customer's name (split by the country's name order, title, suffix and name-day
// suggestions, the name-convention rules), the e-mail shape check and the phone
// number check.
//
// Other names callers may know these services by: CompleteNameParts =
// AnalyzeCustomerName; CheckAndFormatPhoneNumber = CheckPhoneNumber.

#include "framework/customernames.h"
#include "framework/phonenumber.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;
class TDataSource;
class TZMemTable;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZRpcClientDBStoredProc;

struct TFullNameParts
{
    int EditedPart = 0; // 0 none, 1 full name, 2 fore name, 3 surname, 5 birth name
    TNameParts Name;
    QString CustomerType; // "M" private person, "E" sole trader, "T" company, "K" other
    QString Gender;       // "M", "F" or empty
    int CountryId = 0;    // below 1: the default country
    QString CountryName;
    int TitleId = 0;
    int SuffixId = 0;
    QString Salutation;
    QString MotherName;
    TNameParts BirthName;
    int BirthdayMonth = 0;
    int BirthdayDay = 0;
    int NamedayMonth = 0; // 0: none
    int NamedayDay = 0;
};

// What the name analysis reads from the installation. The default reads the server
// through the global data module; tests may hand in their own.
class TCustomerNameSource
{
public:
    struct Title
    {
        int Id = 0;
        QString Description;
    };
    virtual ~TCustomerNameSource() = default;
    virtual int DefaultCountryId() = 0;
    virtual QString DefaultCountryName() = 0;
    // The country's ISO code (the default country's when unknown).
    virtual QString CountryIsoCode(int countryId) = 0;
    virtual bool SurnameFirstFlag() = 0;
    virtual QList<TNameConvRule> NameConvRules(int countryId) = 0;
    virtual QList<Title> Titles() = 0;
    // Gender, month and day of the fore name's name day; false when none.
    virtual bool FindNameday(int countryId, const QString &foreName, QString &gender, int &month, int &day) = 0;
};

class TdmCustomer : public QObject
{
    Q_OBJECT
public:
    explicit TdmCustomer(QObject *owner = nullptr);
    ~TdmCustomer() override;

    // The card's queries; the card sets their SQL texts and opens them.
    TZRpcClientDBQuery *q_cus_title, *q_types, *q_contacts, *q_activity, *q_link_activity, *q_car_park, *q_tender,
        *q_sale_invoice, *qry, *q_custype, *q_cus_address, *q_car_park_own, *q_task, *q_task_status, *q_cusmanager,
        *qr_ziz_enable, *q_cus_contact_type, *q_cus_suffix, *qry_user_searc_crit, *q_partner_outer, *q_cus;
    TZRpcClientDBDataset *q_customer_gdpr_data, *q_customer_csi_data;
    TZMemTable *q_mem_cusaddress;
    TZRpcClientDBStoredProc *stp;
    TDataSource *ds_cus_title, *ds_types, *ds_contacts, *ds_activity, *ds_link_activity, *ds_car_park, *ds_tender,
        *ds_sale_invoice, *ds_custype, *ds_cus_address, *ds_car_park_own, *ds_task, *ds_task_status, *ds_cusmanager,
        *ds_ziz_enable, *ds_cus_contact_type, *ds_cus_suffix, *ds_customer_gdpr_data, *ds_customer_csi_data,
        *ds_partner_outer;

    // Keeps the session and points every query and procedure of the module at it.
    void SetSession(TZRpcClientDBSession *session);
    TZRpcClientDBSession *Session() const;

    // A data source and its data set, both owned by `owner`, filled from the
    // PartyInterface list of the same name.
    TDataSource *GetCsiCategorySource(QObject *owner);
    TDataSource *GetCsiBranchSource(QObject *owner);
    TDataSource *GetGdprChannelSource(QObject *owner);
    // Any error is shown as a program error; false then, with an empty reply.
    bool GetCustomerCsiData(const QVariant &request, QVariant &reply, bool flag);

    // Replaces the source the name analysis reads (null: the server's).
    void SetNameSource(TCustomerNameSource *source);
    // True when the full name splits into a non-empty fore name and surname (a company
    // stops after the rules and counts as true).
    bool AnalyzeCustomerName(TFullNameParts &parts, bool apply);
    bool SplitFullName(const QString &isoCode, TNameParts &parts, bool apply);
    QString JoinName(const QString &isoCode, const QString &foreName, const QString &surName);

private:
    TDataSource *listSource(QObject *owner, const QString &method, const QString &kind);
    void applyRules(TFullNameParts &parts, int countryId);
    void suggestTitle(TFullNameParts &parts, bool suffix);
    void suggestNameday(TFullNameParts &parts, int countryId, const TNameParts &name, bool birthName);

    struct Storage;
    std::unique_ptr<Storage> m_storage;
};

QString GenderText(const QString &gender);
QString CustomerTypeText(const QString &customerType);
// An "@" and a "." anywhere.
bool IsEmailLike(const QString &text);

// A complete number becomes the standard form; an empty text is accepted as it is;
// anything else opens the number check window (Tfrm_PhoneCheck) for the user.
void CheckPhoneNumber(const QString &text, QString &extension, bool &accepted, QString &normalized);
