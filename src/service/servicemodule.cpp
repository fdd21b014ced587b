/*
 * Installs two choosers that work on a copy of the current id and answer a cancelled choice with
 * -1 for the brand, 0 for the site.
 */
#include "service/servicemodule.h"

#include "service/chosebrand.h"
#include "service/picksite.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

void RegisterServiceModule()
{
    TMainForm::BrandChooser() = [](QWidget *, int currentBrandId) {
        int brand = currentBrandId;
        return Open_brand_chose(brand) ? brand : -1;
    };
    Tdata_mod::SiteChooser() = [](QWidget *, int currentSiteId) {
        int site = currentSiteId;
        return PickSite(site, QString(), true) ? site : 0;
    };
}
