#pragma once
// Service marketing campaigns ("Szerviz marketing kampányok"): coded workshop actions
// with a validity period, on the register pattern. The list shows the campaigns valid
// today unless "Nem érv. is" is ticked; importer campaigns are changed and deleted only
// in importer mode; campaigns of the make FORD can be marked for the manufacturer's
// REACT sales reporting when the system sends them there. Codes and descriptions are
// unique in any letter case.

#include "masterdata/register/masterregister.h"

#include <QDate>

class QCheckBox;
class TZDateEdit;

class Tsrv_marketing_campaign_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tsrv_marketing_campaign_frm(QWidget *owner = nullptr);
    QCheckBox *cbx_not_valid_too = nullptr; // "Nem érv. is": the campaigns not valid today too
    void cbx_not_valid_tooClick();
};

class Tsrv_marketing_campaign_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tsrv_marketing_campaign_insupd_frm(QWidget *owner = nullptr);
    // The validity may be left open at either end (empty edits).
    TZDateEdit *deVALIDITY_DATE_FROM = nullptr;
    TZDateEdit *deVALIDITY_DATE_TO = nullptr;
    void SetValidity(const QDate &from, const QDate &to);
    QDate ValidFrom() const; // null when empty
    QDate ValidTo() const;
};

namespace qiro::crm {
const qiro::masterdata::TRegisterDef &SrvMarketingCampaignRegister();
// The make of the main window is FORD and the system sends campaigns to REACT.
bool SrvCampaignReactOffered();
} // namespace qiro::crm

// The menu's opening: the list to browse, creating and changing allowed.
void OpenSrvMarketingCampaigns();
// The list (right "srv_mkt_campaign_maintenance"); as a chooser unless browse, the
// chosen campaign's id with its description in `description`; the given id otherwise.
int ShowSrvMarketingCampaigns(int id, QString &description, bool allowNew, bool allowModify, bool browse);
// Mode 0 new, 1 modify, 2 view; true when the campaign was saved, newId its id.
bool EditSrvMarketingCampaign(int id, int mode, const QString &guid, const QString &code, const QString &description,
                              const QString &memo, bool deleted, bool importerFlag, bool reactFlag,
                              const QDate &validFrom, const QDate &validTo, int &newId);
void RegisterSrvMarketingCampaignOpeners();
