#pragma once
// The partner registers kept per country on the register pattern: counties, settlements,
// forenames and partner name conversion rules. Their list windows carry a country box
// above the grid (the default country at first); the edit dialogs show the country
// read-only and write it with the row.

#include "masterdata/register/masterregister.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

#define QIRO_COUNTRY_REGISTER_LIST(List)                                                                             \
    class List : public TMasterRegisterForm                                                                        \
    {                                                                                                              \
        Q_OBJECT                                                                                                   \
    public:                                                                                                        \
        explicit List(QWidget *owner = nullptr);                                                                   \
    };

QIRO_COUNTRY_REGISTER_LIST(Tcounty_frm)
QIRO_COUNTRY_REGISTER_LIST(Tdomiciliation_frm)
QIRO_COUNTRY_REGISTER_LIST(Tforename_frm)
QIRO_COUNTRY_REGISTER_LIST(Tcus_name_conv_rules_frm)
#undef QIRO_COUNTRY_REGISTER_LIST

class Tcounty_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcounty_insupd_frm(QWidget *owner = nullptr);
};

class Tdomiciliation_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tdomiciliation_insupd_frm(QWidget *owner = nullptr);
};

class Tforename_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tforename_insupd_frm(QWidget *owner = nullptr);
    QGroupBox *gb_gender = nullptr;
    QRadioButton *rb_male = nullptr;
    QRadioButton *rb_female = nullptr;
    // "M", "F" or empty when neither is checked.
    QString Gender() const;
};

class Tcus_name_conv_rules_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcus_name_conv_rules_insupd_frm(QWidget *owner = nullptr);
    QLineEdit *cmbe_country_code = nullptr;
    QRadioButton *rb_type[3] = {nullptr, nullptr, nullptr}; // private person, sole trader, company
    QRadioButton *rb_gender_male = nullptr, *rb_gender_female = nullptr, *rb_gender_nondefined = nullptr;
    QRadioButton *rb_FULL_NAME = nullptr, *rb_OPT_WHOLE_WORDS_ONLY = nullptr, *rb_OPT_STARTS_WITH = nullptr,
                 *rb_OPT_ENDS_WITH = nullptr;
    QCheckBox *cb_OPT_IGNORE_CASE = nullptr; // ticked: case-sensitive
    int countryId = 0;

    int TypeIndex() const;
    int GenderIndex() const;
    // Keeps type and gender together after one of them changed.
    void Couple(bool typeChanged);
    void cmbe_country_codeButtonClick();

private:
    bool m_coupling = false;
};

namespace qiro::crm {

const qiro::masterdata::TRegisterDef &CountyRegister();
const qiro::masterdata::TRegisterDef &SettlementRegister();
const qiro::masterdata::TRegisterDef &ForenameRegister();
const qiro::masterdata::TRegisterDef &NameConvRuleRegister();

// The country of a country-bound register window (0: none chosen).
int RegisterCountryId(const TMasterRegisterForm &w);
// The country box of a register window: a label, the box `ce_country_code` and its
// chooser button, above the grid. The country comes from the window's extra values
// COUNTRY_CODE_ID and COUNTRY_NAME, else the installation's default country.
void AddCountryBox(TMasterRegisterForm &w);
// Whether the user may open the partner registers (view or edit right, quietly); without
// either both refusals are shown.
bool MayOpenPartnerRegisters();

// Type (0 private person, 1 sole trader, 2 company) and gender (0 male, 1 female, 2 not
// interpreted) of a name rule go together: a company has no gender, a gender makes a
// private person of a company, a person without a gender becomes male.
void CoupleRuleTypeAndGender(int &type, int &gender, bool typeChanged);

} // namespace qiro::crm

// Choosers: the chosen id with its name, else the given id with the arguments unchanged.
int ChooseCounty(int id, const QString &countryName, QString &name, int countryId, bool allowNew = true,
                 bool allowModify = true);
int ChooseSettlement(int id, const QString &countryName, QString &name, int countryId, bool allowNew = true,
                     bool allowModify = true);
// Edit dialogs (mode 0 new, 1 modify, 2 view): true with the id after a save.
bool EditCounty(int id, int langId, int mode, int &newId, int countryId, const QString &countryName,
                const QString &memo, const QString &description);
bool EditSettlement(int id, int langId, int mode, int &newId, int countryId, const QString &countryName,
                    const QString &description);
bool EditForename(int id, int langId, int mode, int &newId, int countryId, const QString &gender,
                  const QString &countryName, const QString &memo, const QString &description);
void ShowCusNameConvRules();
void RegisterCountryRegisterOpeners();
