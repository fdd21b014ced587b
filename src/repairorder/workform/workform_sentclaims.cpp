// The page "Garancia" of the repair order: the warranty claims of the order handed over
// for sending, and the lines of the chosen one (the jobs' headings drawn apart), each
// line viewed in the claim's item or job dialog; the file sent of a claim and the answer
// files of the online warranty system saved where the user chooses, and that system's
// statuses of the order's claim, read anew on request.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "workshop/owswarranty.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMetaType>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

using namespace qiro::repairorder;

void Tworkform_frm::BuildSentClaimsPage()
{
    auto *outer = new QVBoxLayout(ts_guar);
    pg_guar = WfMake<TZPageControl>(ts_guar, "pg_guar");
    outer->addWidget(pg_guar);
    ts_sent_guar = WfMake<QWidget>(pg_guar, "ts_sent_guar");
    pg_guar->addTab(ts_sent_guar, WfText(2212965, "Elküldött adatok"));
    auto *sentLayout = new QVBoxLayout(ts_sent_guar);
    auto *split = new QSplitter(Qt::Vertical, ts_sent_guar);
    sentLayout->addWidget(split);
    for (int i = 0; i < 2; ++i) {
        m_sentClaimSets[i] = std::make_unique<TZRpcClientDBDataset>();
        m_sentClaimSources[i] = std::make_unique<TDataSource>();
        m_sentClaimSources[i]->SetDataSet(m_sentClaimSets[i].get());
    }
    q_sent_guar_head = m_sentClaimSets[0].get();
    q_sent_guar_item = m_sentClaimSets[1].get();
    gd_sent_guar_head = WfGrid(split, "gd_sent_guar_head", m_sentClaimSources[0].get(),
                               {{"voucher_date", WfText(2212201, "Dátum")},
                                {"send_date", WfText(2212743, "Feladás dátuma")},
                                {"repair_date", WfText(2212207, "Javítás dátuma")},
                                {"send_ser", WfText(2212753, "Igényszám")},
                                {"send_name", WfText(2212754, "Feladta")}});
    auto *lower = new QWidget(split);
    auto *lowerLayout = new QHBoxLayout(lower);
    gd_sent_guar_item = WfGrid(lower, "gd_sent_guar_item", m_sentClaimSources[1].get(),
                               {{"ITEM_NO", WfText(2212188, "Tétel")},
                                {"ART_NUMBER", WfText(2212727, "Cikkszám")},
                                {"DESCRIPTION", WfText(2212189, "Megnevezés")},
                                {"QUANTITY", WfText(2212190, "Mennyiség")},
                                {"list_price", WfText(2212191, "Egységár")},
                                {"netto", WfText(2212193, "Nettó")},
                                {"reconciliation_quantity", WfText(2212745, "Elfogadott mennyiség")}});
    lowerLayout->addWidget(gd_sent_guar_item, 1);
    b_view_guaritem = new TZButton(WfText(2212755, "View"), lower);
    b_view_guaritem->setObjectName(QStringLiteral("b_view_guaritem"));
    b_view_guaritem->setAutoDefault(false);
    b_view_guaritem->setEnabled(false);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(b_view_guaritem);
    buttons->addStretch();
    lowerLayout->addLayout(buttons);
    if (TZcxGridDBColumn *column = gd_sent_guar_item->ColumnByFieldName(QStringLiteral("ART_NUMBER")))
        column->ContentBold = true;
    // The jobs' headings and the notes stand apart from the claimed items.
    gd_sent_guar_item->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        const int position = gd_sent_guar_item->RowPosition(row);
        if (position < 0 || !WfHasRows(q_sent_guar_item))
            return;
        const auto at = [&](const char *name) {
            const TField *f = q_sent_guar_item->FindField(QLatin1String(name));
            return f ? q_sent_guar_item->ValueAt(position, f) : QVariant();
        };
        TSheetRowFacts facts;
        facts.itemType = at("temptype_id").toInt();
        facts.menuType = at("menutype").toInt();
        if (const int style = PayerSheetRowStyle(0, facts, false))
            ApplyGridRowStyle(text, brush, style, selected, gd_sent_guar_item->hasFocus());
    };
    connect(gd_sent_guar_head->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_state.loading)
            q_sent_guar_headAfterScroll();
    });
    const auto viewRule = [this] {
        b_view_guaritem->setEnabled(WfHasRows(q_sent_guar_item) && m_state.owsInUse &&
                                    HasRight(QStringLiteral("guar_req_mod"), false));
    };
    connect(gd_sent_guar_item->selectionModel(), &QItemSelectionModel::currentRowChanged, this, viewRule);
    connect(b_view_guaritem, &QPushButton::clicked, this, [this] { b_view_guaritemClick(); });
    // Showing the page reads the sent claims.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == ts_guar && m_state.workOrderId > 0)
            RefreshSentClaims();
    });
}

void Tworkform_frm::RefreshSentClaims()
{
    {
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        q_sent_guar_head->LoadJsonResult(
            WfCall(QStringLiteral("service.wkf_guar_request_heads"), {m_state.workOrderId}));
        if (WfHasRows(q_sent_guar_head))
            q_sent_guar_head->First();
    }
    q_sent_guar_headAfterScroll();
}

void Tworkform_frm::q_sent_guar_headAfterScroll()
{
    q_sent_guar_item->Close();
    if (WfHasRows(q_sent_guar_head)) {
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        q_sent_guar_item->LoadJsonResult(WfCall(QStringLiteral("service.wkf_guar_request_items"),
                                                {WfField(q_sent_guar_head, "voucher_id").toInt()}));
    }
    b_view_guaritem->setEnabled(WfHasRows(q_sent_guar_item) && m_state.owsInUse &&
                                HasRight(QStringLiteral("guar_req_mod"), false));
}

void Tworkform_frm::b_view_guaritemClick()
{
    if (b_view_guaritem->isEnabled() && WfHasRows(q_sent_guar_item))
        OpenClaimLine(q_sent_guar_item, true);
}

void Tworkform_frm::enable_guarsend()
{
    if (!ts_guar)
        return;
    // Only an order with a job the warranty pays shows its claims, while they are claimed;
    // what the online system adds only where the claim goes to it.
    bool warrantyJob = false;
    const TField *payType = WfHasRows(q_job) ? q_job->FindField(QStringLiteral("WPTYPE_ID")) : nullptr;
    for (int r = 0; payType && r < q_job->RecordCount() && !warrantyJob; ++r) {
        const int kind = q_job->ValueAt(r, payType).toInt();
        warrantyJob = kind == 3 || kind == 5 || kind == 10;
    }
    const bool claim = warrantyJob && ClaimMode();
    const bool ows = claim && OwsMode();
    PageControl1->setTabVisible(PageControl1->indexOf(ts_guar), claim || (warrantyJob && m_state.warrantySending));
    chk_karbantartott->setVisible(claim);
    // The online system's page only where the claims go to it; the sent claims come first.
    ApplyOwsStatusPage();
    ApplyClaimColumns(ows, claim && !ows);
    // The job's warranty code is the other claiming systems' own.
    if (TZcxGridDBColumn *column = g_job->ColumnByFieldName(QStringLiteral("warranty_code")))
        column->SetVisible(claim && !ows);
    pg_guar->setCurrentWidget(ts_sent_guar);
}
