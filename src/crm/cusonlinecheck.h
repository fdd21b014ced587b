#pragma once
// A partner's name, address, postcode, city, company registration number and VAT
// numbers compared with the public business register the application server reaches
// (its Ares interface): the differences side by side, the user choosing which register
// values to take over.

#include "controls/zform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TZButton;

// How one row is compared: the partner's value against the register's.
struct TRegisterFieldRule
{
    int limit = 999; // a register value this long or longer never counts as different
    bool cut = false;   // the partner's value is cut to the register value's length
    bool fill = false;  // an empty register value counts as equal
    bool strip = false; // blanks do not count
};

bool RegisterFieldDiffers(const QString &partnerValue, const QString &registerValue, const TRegisterFieldRule &rule);

// The register values of a partner, in the rows' order.
struct TCusRegisterData
{
    QString name, address, postcode, city, ico, vatnum, euVatnum;
};

class Tcus_online_check_frm : public TZForm
{
    Q_OBJECT
public:
    enum Row
    {
        rowName,
        rowAddress,
        rowPostcode,
        rowCity,
        rowIco,
        rowVat,
        rowEuVat,
        rowCount
    };

    Tcus_online_check_frm(QWidget *owner, const QString &locality);

    QLineEdit *e_left[rowCount] = {};
    QLineEdit *e_right[rowCount] = {};
    QCheckBox *chk[rowCount] = {};
    QLabel *l_row[rowCount] = {};
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;

    int CustomerId = 0;
    QString CountryCode;
    bool DifferencesFound = false;
    bool Confirmed = false;

    void LoadPartnerData();
    bool LoadRegisterData();
    void CompareRegisterFields();
    void CompareRegisterField(int row);
    void btn_OkClick();
    // A row's value after the check: the register's when its box is ticked.
    QString ChosenValue(int row) const;
    bool IsSk() const { return m_locality == QLatin1String("SK"); }

private:
    QString m_locality;
};

bool CheckCusOnlineRegister(int customerId);
bool CompareCusWithRegister(int customerId, QString &ico, QString &name, bool okAllowed, QString &euVatnum,
                            QString &vatnum, QString &city, QString &postcode, QString &address);
