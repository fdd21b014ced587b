// Stepping through the found deals while a deal page is open, printing and exporting the
// shown result view, selecting every row, the grid colouring switch and the buyer's events.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zmessagedlg.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "crm/customerevents.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

void TfrmNcar::buildListNavigation()
{
    // The stepping buttons stand above the pages: they work on every deal page.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlDealListNav"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    bbtn_prev = new TZButton(GetLangText(0, QStringLiteral("Előző")), bar);
    bbtn_prev->setObjectName(QStringLiteral("bbtn_prev"));
    bbtn_next = new TZButton(GetLangText(0, QStringLiteral("Köv.  ")), bar);
    bbtn_next->setObjectName(QStringLiteral("bbtn_next"));
    row->addStretch();
    row->addWidget(bbtn_prev);
    row->addWidget(bbtn_next);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, bar);
    bar->setVisible(false);
    connect(bbtn_prev, &QPushButton::clicked, this, [this] { StepDealList(false); });
    connect(bbtn_next, &QPushButton::clicked, this, [this] { StepDealList(true); });

    // Print, export and select-all stand before the colouring box, in its row.
    QHBoxLayout *buttons = nullptr;
    for (QHBoxLayout *buttonRow : pnlSearchBaseButtons->findChildren<QHBoxLayout *>())
        if (buttonRow->indexOf(cbGridColorsEnabled) >= 0)
            buttons = buttonRow;
    Q_ASSERT(buttons);
    const int at = buttons->indexOf(cbGridColorsEnabled);
    btnPrint = new TZButton(GetLangText(0, QStringLiteral("&Nyomtatás")), pnlSearchBaseButtons);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnExport = new TZButton(GetLangText(0, QStringLiteral("Export")), pnlSearchBaseButtons);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    chk_all = new QCheckBox(GetLangText(1003047, QStringLiteral("Select all items")), pnlSearchBaseButtons);
    chk_all->setObjectName(QStringLiteral("chk_all"));
    buttons->insertWidget(at, chk_all);
    buttons->insertWidget(at, btnExport);
    buttons->insertWidget(at, btnPrint);
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintOrExportResult(true); });
    connect(btnExport, &QPushButton::clicked, this, [this] { PrintOrExportResult(false); });
    // The bulk commands act on the rows chosen together.
    tvSearch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(chk_all, &QAbstractButton::clicked, this, [this](bool checked) {
        if (checked)
            tvSearch->selectAll();
        else
            tvSearch->clearSelection();
    });
    // Switching the colouring empties the list until the next search.
    connect(cbGridColorsEnabled, &QAbstractButton::clicked, this, [this] {
        if (FLoading)
            return;
        qrySearch->Close();
        UpdateToolsForSelectedDeal();
    });

    btnCustomerEvents = new TZButton(QStringLiteral("!"), ceCustomer->parentWidget());
    btnCustomerEvents->setObjectName(QStringLiteral("btnCustomerEvents"));
    btnCustomerEvents->setMaximumWidth(28);
    if (auto *grid = qobject_cast<QGridLayout *>(ceCustomer->parentWidget()->layout())) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(ceCustomer), &r, &c, &rs, &cs);
        // The chooser and the events button share the customer's cell.
        auto *cell = new QHBoxLayout;
        grid->removeWidget(ceCustomer);
        cell->addWidget(ceCustomer, 1);
        cell->addWidget(btnCustomerEvents);
        grid->addLayout(cell, r, c, rs, cs);
    }
    connect(btnCustomerEvents, &QPushButton::clicked, this, [this] {
        if (const int customer = ceCustomer->CustomValue().toInt(); customer > 0)
            ShowCustomerEvents(customer);
    });
}

void TfrmNcar::UpdateStepButtons()
{
    const int rows = qrySearch->Active() ? qrySearch->RecordCount() : 0;
    const int at = qrySearch->Active() ? qrySearch->RecNo() : 0;
    bbtn_next->setEnabled(rows >= 2 && at < rows);
    bbtn_prev->setEnabled(rows >= 2 && at > 1);
}

void TfrmNcar::StepDealList(bool forward)
{
    // A save the checks refuse keeps the user on the deal with the edits: stepping on would
    // reload the page and drop them unseen.
    if (HasFieldChanges() &&
        AppMessageDlg(GetLangText(1008653, QStringLiteral("Valóban véglegesíti a változásokat?")), mtConfirmation,
                      mbYes | mbNo) == mrYes &&
        !SaveCardChanges())
        return;
    const bool rows = qrySearch->Active() && qrySearch->RecordCount() > 0;
    if (rows && FDealLocked)
        UnlockSelectedDeal();
    if (rows) {
        const int at = qrySearch->RecNo() + (forward ? 1 : -1);
        if (at >= 1 && at <= qrySearch->RecordCount()) {
            const QScopedValueRollback<bool> loading(FLoading, true);
            qrySearch->SetRecNo(at);
            tvSearch->SetFocusedRowIndex(at - 1);
        }
    }
    UpdateStepButtons();
    QWidget *page = PageControlMain->currentWidget();
    if (!FDealLocked && rows && page != PageCarSearch && !LockSelectedDeal()) {
        ShowSearchPage();
        return;
    }
    // The new deal is read afresh on the page that is open.
    MarkForReload();
    FResearchOnReturn = false;
    UpdateToolsForSelectedDeal();
    const QScopedValueRollback<bool> loading(FLoading, false);
    EnterDealPage(page);
}

void TfrmNcar::PrintOrExportResult(bool print)
{
    if (!qrySearch->Active() || qrySearch->RecordCount() == 0)
        return;
    // The control the page shows: the grid, the cards, the pivot grid or its chart.
    QWidget *page = pctrlSearchGrids->currentWidget();
    QWidget *control = page == CardGrid           ? static_cast<QWidget *>(CardView)
                       : page == tsPivotView      ? static_cast<QWidget *>(PivotGrid)
                       : page == tsPivotChartView ? static_cast<QWidget *>(PivotChartView)
                                                  : page;
    ShowGridExportPrint(this, control, windowTitle(), SearchCriteriaText, print, !print,
                        QString(), QString(), 2);
}
