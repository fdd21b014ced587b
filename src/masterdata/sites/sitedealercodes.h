#pragma once
// Interface-specific dealer codes of a site and make ("Interfész specifikus
// márkakereskedői kódok"): one row per interface type the server offers, read and
// written through the server's interface calls.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class Tsite_interface_dealer_code_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tsite_interface_dealer_code_frm(QWidget *owner = nullptr);

    int siteId = 0;
    int brandId = 0;
    // The site's own dealer code, suffix and country code for the make.
    QString defaultCode, defaultSuffix, defaultIsoCode;
};

class Tsite_interface_dealer_code_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsite_interface_dealer_code_insupd_frm(QWidget *owner = nullptr);

    QComboBox *dblcmb_interface_type = nullptr;
    QComboBox *dblcmb_brand = nullptr;
    QComboBox *dblcmb_site = nullptr;
    QLineEdit *eb_dealer_code = nullptr;
    QLineEdit *eb_dealer_suffix = nullptr;
    QLabel *lbl_dealer_suffix = nullptr;
    QLineEdit *e_appkey = nullptr;
    QLabel *lbl_appkey = nullptr;
    QLineEdit *eb_dealer_iso_code = nullptr;
    QCheckBox *cb_is_default_ind = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;

    int recordId = 0;
    int mode = 0;
    bool saved = false;
    QString defaultCode, defaultSuffix, defaultIsoCode;

    void cb_is_default_indClick();
    void btn_OkClick();
    bool write_data();
    // Shows the application key instead of the suffix for interface type 32.
    void ShowAppKeyFor(int interfaceType);
};

namespace qiro::masterdata {
const TRegisterDef &SiteInterfaceDealerCodeRegister();
} // namespace qiro::masterdata

void ShowSiteInterfaceDealerCodes(const QString &dealerCode, const QString &dealerSuffix, const QString &isoCode,
                                  int siteId, int brandId);
int ChooseSiteInterfaceDealerCode(int id, const QString &dealerCode, const QString &dealerSuffix,
                                  const QString &isoCode, int siteId, int brandId, bool chooseMode, bool allowNew,
                                  bool allowModify);
// The edit dialog; true when saved, savedId then holds the row id.
bool EditSiteInterfaceDealerCode(int id, int mode, int &savedId, bool isDefault, const QString &isoCode,
                                 const QString &suffix, const QString &code, const QString &siteIsoCode,
                                 const QString &siteSuffix, const QString &siteCode, int interfaceType, int brandId,
                                 int siteId);
