#pragma once
// The site register ("Telephelyek"): the dealer's own, central and other sites, with
// the site editor for a new, changed or viewed site, and the site chooser.

#include "masterdata/register/masterregister.h"

class QCheckBox;

class Tsite_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tsite_frm(QWidget *owner = nullptr);

    // Only sites that run this system.
    QCheckBox *chk_DMS_EXISTS = nullptr;

    void chk_DMS_EXISTSClick();
    // New (modify false) and Modify through the site editor.
    void EditCurrent(bool modify);
};

namespace qiro::masterdata {
const TRegisterDef &SiteRegister();
} // namespace qiro::masterdata

// The register as chooser: on OK the site id, code and name; else the given id.
int ChooseSite(int siteId, QString &siteCode, QString &siteName, bool allowNew, bool allowModify,
               bool onlySystemSites, bool onlySystemSitesEnabled);
