/*
 * Runs a modal grid dialog for one choice of site. PickSite takes the data source from the shared
 * lookup module, SetSites binds it and places the cursor, and once the modal loop ends
 * CurrentSiteId reads the row the cursor was left on. The caller's id is written only after an
 * accepted dialog with a positive id.
 */
#include "service/picksite.h"

#include "controls/zbuttons.h"
#include "rpc/dataset.h"
#include "service/choosergrid.h"
#include "shell/basedatasmodul.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

namespace {
// Rows the grid shows without scrolling at most (the header is one more).
constexpr int MaxVisibleSiteRows = 20;
} // namespace

TPickSite_frm::TPickSite_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("PickSite_frm"));
    setWindowTitle(QStringLiteral("Válasszon Telephelyet!"));
    Language()->SetLanguageID(1003964);

    tv = new TChooserGrid(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetColumns({{QStringLiteral("SITE_NAME"), QStringLiteral("Név")},
                    {QStringLiteral("CYTY"), QStringLiteral("Város")},
                    {QStringLiteral("ADDRESS"), QStringLiteral("Cím")}});

    QHBoxLayout *buttons = CreateOkCancelRow(this, &b_ok, &b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(560, 300);

    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double click on a row closes the window as accepted; an invalid index leaves it open.
        if (index.isValid())
            done(QDialog::Accepted);
    });
    FinishCreate();
}

TPickSite_frm::~TPickSite_frm() = default;

void TPickSite_frm::SetSites(TDataSource *sites, int siteId)
{
    tv->SetDataSource(sites);
    tv->LocateRow(QStringLiteral("SITE_ID"), siteId);
    // The window keeps its other parts and gives the grid room for its rows.
    const int rows = tv->model()->rowCount();
    // Pending layout work is applied first, so that tv->height() is the grid's real height. The
    // resize then swaps that height for the wanted one: in a window 300 high with a grid of 250,
    // the other parts take 50, so a wanted grid height of 180 gives a window of 230.
    layout()->activate();
    resize(width(), height() - tv->height() + TChooserGrid::HeightFor(rows, MaxVisibleSiteRows));
}

int TPickSite_frm::CurrentSiteId() const
{
    const int row = tv->CurrentDataRow();
    return row < 0 ? 0 : tv->ValueAt(row, QStringLiteral("SITE_ID")).toInt();
}

void TPickSite_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    tv->setFocus();
}

bool PickSite(int &siteId, const QString &filter, bool userSitesOnly)
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    if (!lookups)
        return false;
    // The filter counts only for the dealer's list; the user's own sites are fetched without it.
    TDataSource *sites = userSitesOnly ? lookups->GetUserSitesDS() : lookups->GetSiteDS(filter, QString(), 0);
    auto form = std::make_unique<TPickSite_frm>(QApplication::activeWindow());
    form->SetSites(sites, siteId);
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    const int chosen = form->CurrentSiteId();
    // Accepting with no current row gives 0, which is treated like a cancel.
    if (chosen <= 0)
        return false;
    siteId = chosen;
    return true;
}
