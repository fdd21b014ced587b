#pragma once
// The site chooser: one of the dealer's sites, or one of the logged-in user's sites.

#include "controls/zform.h"

#include <QString>

class TChooserGrid;
class TDataSource;
class TZButton;

class TPickSite_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TPickSite_frm(QWidget *owner = nullptr);
    ~TPickSite_frm() override;

    TChooserGrid *tv = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    // Shows the sites and puts the cursor on siteId; sizes the window to the rows.
    void SetSites(TDataSource *sites, int siteId);
    // SITE_ID of the current row, or 0 when there is none.
    int CurrentSiteId() const;

protected:
    void showEvent(QShowEvent *e) override;
};

// Lets the user pick a site: the user's sites (ClientSupportInterface.get_user_sites)
// or, without userSitesOnly, the get_site list with (filter, empty, 0). The cursor
// starts on siteId. True when the user confirmed; siteId then holds the chosen site.
// On cancel false, siteId unchanged. Errors of the server calls pass through.
bool PickSite(int &siteId, const QString &filter, bool userSitesOnly);
