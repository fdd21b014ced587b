#pragma once
// The partner selection routines every module uses: a combo edit holds the partner's
// code and name and, in its custom value, the partner id; an optional memo beside it
// shows the address, phones and e-mail; an optional "!" button shows the VIP level.
// ChooseCustomer turns the typed text into a chosen partner through the partner
// register in choose mode; DisplayCustomer shows a known partner.

#include <QColor>
#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TZCustomComboEdit;
class TfrmCustomer;

// The address parts of a partner as the vehicle invoice reads them.
struct Tadress_rec
{
    QString PostCode, City, County, Address, CountryCode;
};

// How the register opens in choose mode (defaults: what nearly every caller passes).
struct TCustomerChooseOptions
{
    TZCustomComboEdit *CallerEdit = nullptr;
    QPlainTextEdit *InfoMemo = nullptr;
    QAbstractButton *AlertButton = nullptr;
    int InitialCusId = 0;
    bool AllowInsert = true;
    bool AllowModify = true;
    int CustypeCode = 0;
    int LinkedCusId = 0;
    bool CheckTaxData = false;
    bool CheckPdpStatement = false;
    bool ShowTypeWarnings = false;
    int OpenPage = 0;
    bool AcceptSingleHit = true;
    int Placement = 0;
    double HeightFraction = 1.0;
    double WidthFraction = 1.0;
    bool Modal = true;
    QWidget *Owner = nullptr;
    QString BannerText;
    QColor BannerColor; // invalid: no banner
    bool FullChecks = true;
    QString TaxNumber;
    bool QuickEntry = false;
    bool RequireSapPartner = false;
    bool PrivatePersonsOnly = false;
    std::function<void(int)> RecordEvent;
    std::function<void()> CardEvent;
    std::function<void()> CloseEvent;
};

// Code, the "cus_code_char" separator and the trimmed text with one blank after it.
QString JoinCusCodeName(const QString &Text, const QString &Code);
// The part after the separator (all of it without one); trimmed unless KeepBlanks.
QString SplitCusCodeName(const QString &Text, bool KeepBlanks);
// The post code and the city, trimmed, then the county unless it is empty or the city
// itself: the first line of every partner address shown in a memo.
QString CusPostCodeCityLine(const QString &PostCode, const QString &City, const QString &County = QString());
// The memo text of an address (lines separated by a carriage return); the locality
// decides the layout.
QString CusAddressText(const QString &Locality, const QString &PostCode, const QString &Address,
                       const QString &City, const QString &Phones, const QString &CompanyRegNo,
                       const QString &Email, const QString &County, const QString &TaxNumber);
void ShowCusAddressText(QPlainTextEdit *Memo, QAbstractButton *AlertButton, const QString &PostCode,
                        const QString &Address, const QString &City, const QString &Phones,
                        const QString &CompanyRegNo, const QString &PersonNumber, const QString &Email,
                        const QString &Vip, const QString &County, const QString &TaxNumber);
// "2" red, "1" fuchsia, anything else the window text colour.
QColor VipColor(const QString &Vip);
void SetVipButtonColor(QAbstractButton *Button, const QString &Vip);

void LoadCustomerIntoControls(int &CusId, QString &CusGuid, QString &TaxNumber, int VersionId,
                              TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo, QAbstractButton *AlertButton,
                              QLineEdit *PhoneEdit, QLineEdit *MobileEdit, bool MuteChange,
                              Tadress_rec *AddressRec);
void DisplayCustomer(int CusId, int VersionId = 0, TZCustomComboEdit *Edit = nullptr,
                     QPlainTextEdit *InfoMemo = nullptr, QAbstractButton *AlertButton = nullptr,
                     QLineEdit *PhoneEdit = nullptr, QLineEdit *MobileEdit = nullptr, bool MuteChange = false,
                     const QString &CusGuid = QString(), Tadress_rec *AddressRec = nullptr);
// Leaving the partner field with a typed text while chosen() is false (not towards cancel)
// runs choose once the focus has moved.
void ChooseCustomerOnLeave(QLineEdit *Edit, const QWidget *Cancel, std::function<bool()> Chosen,
                           std::function<void()> Choose);
void ClearCustomerSelection(int &CusId, TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo,
                            QAbstractButton *AlertButton);
// Typing in the edit starts a new search: the chosen partner, its details and its alert
// go, the letters typed stay for the chooser.
void ForgetChosenCustomer(int &CusId, TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo,
                          QAbstractButton *AlertButton);
void ClearCustomerControls(TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo, QAbstractButton *AlertButton);
int GetCustomerVersionId(int CusId);

// The card's fields the server validation reads (the choosers send none of them).
struct TPartnerValidationFields
{
    int countryId = 0;
    QString name, postCode, city, address, taxIdentificationNumber, taxNumber, euTaxNumber, groupTaxNumber,
        registryNumber, email, mobile, phone, fax;
};
// The server's validation of a partner: the stored partner of the id, or, given the
// card's fields, what the card holds. Critical errors are shown and give false; warnings
// ask whether to go on. A refusal -20900 is shown and passes; 6550 (no validation
// package) passes silently.
bool ValidatePartnerOnServer(int PartnerId, const TPartnerValidationFields *Fields = nullptr);

// True when a partner was chosen; CusId receives it (0 when none).
bool ChooseCustomer(int &CusId, const TCustomerChooseOptions &Options);
// The card of one partner, modal over the owner; true when it was saved. A partner id
// below 1 opens nothing.
bool ShowCustomerCard(QWidget *owner, int cusId);
bool ChooseCustomer(int &CusId, TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo, QAbstractButton *AlertButton,
                    bool AllowInsert = true, bool AllowModify = true, int CustypeCode = 0, int LinkedCusId = 0,
                    bool CheckTaxData = false, bool CheckPdpStatement = false, bool ShowTypeWarnings = false,
                    int OpenPage = 0, bool AcceptSingleHit = true, int Placement = 0, double HeightFraction = 1.0,
                    double WidthFraction = 1.0, bool Modal = true, QWidget *Owner = nullptr,
                    const QString &TaxNumber = QString(), bool QuickEntry = false, bool RequireSapPartner = false,
                    bool PrivatePersonsOnly = false);
// The finance windows' chooser: the id, the global id and the duplicate tax number.
bool ChoosePaymentPartner(int &CusId, QString &CusGuid, QString &DuplTaxNumber, TZCustomComboEdit *Edit,
                          QPlainTextEdit *InfoMemo, QAbstractButton *AlertButton, bool AllowInsert = true,
                          bool AllowModify = true, int CustypeCode = 0, int LinkedCusId = 0,
                          bool CheckTaxData = false, bool CheckPdpStatement = false, bool ShowTypeWarnings = false,
                          int OpenPage = 0, bool AcceptSingleHit = true, int Placement = 0,
                          double HeightFraction = 1.0, double WidthFraction = 1.0, bool Modal = true,
                          QWidget *Owner = nullptr);
// The chooser with events, usually not modal beside the caller; Form gets the window.
bool ChooseCustomerWithEvents(int &CusId, TfrmCustomer *&Form, const TCustomerChooseOptions &Options);
// The common routine of the choosers: the chosen partner id (0 when none). Refused is
// set when the user's rights refused the choice (shown to the user) before any search.
int OpenCustomerChooser(TfrmCustomer *&Form, QString &Name, QString &DuplTaxNumber,
                        const TCustomerChooseOptions &Options, const QString &SearchText,
                        bool *Refused = nullptr);
