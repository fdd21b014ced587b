// The deal card's small lists (media links, missing financing documents), and the data
// tabs' change: nothing written while a tab is prepared counts as an edit.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "masterdata/attachments/attachmentframe.h"
#include "controls/formhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/core/ncartools.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Gives the deal key from the current row, or an empty string when the set is missing, closed,
// empty or has no such field. Callers can pass the result on unchecked, but they cannot tell these
// cases apart.
QString slBasicDataId(const TDataSet *d)
{
    if (!d || !d->Active() || d->RecordCount() == 0)
        return QString();
    const TField *f = d->FindField(QStringLiteral("BASIC_DATA_ID"));
    return f ? f->AsString() : QString();
}

// A small list's grid: one description column over its data source.
TZcxGrid *slGrid(QWidget *parent, const char *name, const QString &caption, std::unique_ptr<TDataSource> &source,
                 TDataSet *rows)
{
    // The caller's unique_ptr owns the source while the grid's view works with the raw pointer, so
    // the source has to outlive the grid's use of it. A second call with the same pointer would
    // destroy the source an earlier grid still shows.
    source = std::make_unique<TDataSource>();
    source->SetDataSet(rows);
    auto *grid = new TZcxGrid(parent);
    grid->setObjectName(QLatin1String(name));
    // The column is bound to the field name "description", so a query that fills one of these
    // lists must deliver its text under that alias.
    qiro::masterdata::CreateRegisterView(grid, {{QStringLiteral("description"), 0, caption}}, source.get());
    grid->setMinimumHeight(80);
    return grid;
}

// Re-reads one list into its memory set unless it holds the shown deal already.
void slLoad(TZMemTable *target, bool reload, const char *name, QObject *owner,
            const std::function<void(TZRpcClientDBQuery &)> &prepare)
{
    // A closed set is loaded in any case; an open one only when reload is true. An open set with
    // reload false keeps its rows and costs no query.
    if (!target || (target->Active() && !reload))
        return;
    if (target->Active())
        target->Close();
    // The lists here share this one query object, so it is reset before prepare sets the statement
    // and parameters. Preparing first would lose them in the reset.
    TZRpcClientDBQuery &q = TdmVHC::Instance()->qryCommon();
    ResetQuery(&q);
    prepare(q);
    qiro::vhc::detail::VhcLoadInto(q, target, owner, QLatin1String(name));
}

} // namespace

// Builds the grids over memory sets that the Load methods fill later. The media page and the
// financing page, each with a grid layout, and pctrlCarDataSheets must exist by then. Without the
// data module nothing is built, the attachment and equipment tabs and the tab handlers included.
void TfrmNcar::buildSideLists()
{
    if (!EnsureDmVHC())
        return;
    TdmVHC *vhc = TdmVHC::Instance();
    auto *media = ts_media->findChild<QGridLayout *>();
    gridMediaAdvertising =
        slGrid(ts_media, "gridMediaAdvertising", GetLangText(0, QStringLiteral("Hirdetés megnevezés")),
               dsMediaAdvertising, vhc->mdMediaAdvertising);
    gridMediaCustomerRecommendation =
        slGrid(ts_media, "gridMediaCustomerRecommendation", GetLangText(0, QStringLiteral("Ügyfél név")),
               dsMediaCustomerRecommendation, vhc->mdMediaCustomerRecommendation);
    // Read once before either grid is added, so both land in the same new row: columns 0 to 1 and
    // 2 to 3. Asking again after the first addWidget would push the second grid a row lower.
    const int row = media->rowCount();
    media->addWidget(gridMediaAdvertising, row, 0, 1, 2);
    media->addWidget(gridMediaCustomerRecommendation, row, 2, 1, 2);

    QWidget *financing = findChild<QWidget *>(QStringLiteral("ts_administration_financing"));
    auto *missing = new QGroupBox(GetLangText(0, QStringLiteral("Finanszírozási hiányosságok")), financing);
    missing->setObjectName(QStringLiteral("grpbFinancingMissingDocs"));
    auto *missingRow = new QGridLayout(missing);
    gridFinancingMissingDocRelated =
        slGrid(missing, "gridFinancingMissingDocRelated", GetLangText(0, QStringLiteral("Hiányzó tételek")),
               dsFinancingMissingDocRelated, vhc->mdFinancingMissingDocRelated);
    gridFinancingMissingDocNotRelated =
        slGrid(missing, "gridFinancingMissingDocNotRelated",
               GetLangText(0, QStringLiteral("Meglévő / Nem szükséges tételek")),
               dsFinancingMissingDocNotRelated, vhc->mdFinancingMissingDocNotRelated);
    missingRow->addWidget(gridFinancingMissingDocRelated, 0, 0);
    missingRow->addWidget(gridFinancingMissingDocNotRelated, 0, 2);
    buildMissingDocButtons(missing, missingRow);
    // findChild prefers the nearest match, so a layout set directly on the page is found before
    // missingRow, which sits one level deeper inside the group box.
    auto *financingGrid = financing->findChild<QGridLayout *>();
    financingGrid->addWidget(missing, financingGrid->rowCount(), 0, 1, 4);

    // The equipment belongs to later windows; its tab says so.
    const auto notAvailable = [this](QWidget *&page, const char *name, const char *caption) {
        // page is a reference to the member pointer, so ts_attachment and ts_felszereltsegek are
        // already set when the lambda returns and can be used as parents right after.
        page = new QWidget(pctrlCarDataSheets);
        page->setObjectName(QLatin1String(name));
        pctrlCarDataSheets->addTab(page, GetLangText(0, QString::fromUtf8(caption)));
        return new QVBoxLayout(page);
    };
    // The deal's attachments where the installation keeps attachments.
    QVBoxLayout *attachments = notAvailable(ts_attachment, "ts_attachment", "Mellékletek");
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool attachmentsEnabled = dm && dm->GetSysParamFlag(QStringLiteral("attachment_enabled"));
    // The tab is added even when attachments are off and is then only hidden. The frame is created
    // only when they are on, which is why LoadAttachmentSection tests its pointer.
    pctrlCarDataSheets->setTabVisible(pctrlCarDataSheets->indexOf(ts_attachment), attachmentsEnabled);
    if (attachmentsEnabled) {
        const bool edit = HasRight(QStringLiteral("ncar_func_edit"), false);
        m_attachmentFrame = new Tattachment_frame_frm(this, ts_attachment, edit, edit, false);
        attachments->addWidget(m_attachmentFrame);
    }
    QVBoxLayout *equipment = notAvailable(ts_felszereltsegek, "ts_felszereltsegek", "Felszereltségek");
    pcEquipment = new TZPageControl(ts_felszereltsegek);
    pcEquipment->setObjectName(QStringLiteral("pcEquipment"));
    for (const auto &[name, caption] : {std::pair{"ts_series", "Szériák"}, std::pair{"ts_extras", "Extrák"}}) {
        auto *page = new QWidget(pcEquipment);
        page->setObjectName(QLatin1String(name));
        new QVBoxLayout(page);
        pcEquipment->addTab(page, GetLangText(0, QString::fromUtf8(caption)));
        // Only the extras page is kept in a member, because its visibility is switched later with
        // the deal's kind of vehicle.
        if (QLatin1String(name) == QLatin1String("ts_extras"))
            ts_extras = page;
    }
    equipment->addWidget(pcEquipment);

    // Connected after the tabs are added, since adding or hiding tabs can itself emit
    // currentChanged and would run the handler on a half-built card.
    pctrlCarDataSheets->SetOnChanging([this](int current, int next) { return pctrlCarDataSheetsChanging(current, next); });
    connect(pctrlCarDataSheets, &QTabWidget::currentChanged, this, [this] { pctrlCarDataSheetsChange(); });
}

void TfrmNcar::LoadMediaAdvertisingLinks()
{
    if (!EnsureDmVHC())
        return;
    // The list is read again when FReloadDeal is set or the key differs from m_sideListsDeal. With
    // "A" remembered, a row with key "B" reloads an open list, while "A" without the flag keeps
    // it. The loaders leave m_sideListsDeal unchanged, so loading one list does not make the
    // others look current.
    const QString id = slBasicDataId(qryData.get());
    slLoad(TdmVHC::Instance()->mdMediaAdvertising, FReloadDeal || id != m_sideListsDeal, "qryMediaAdvertising", this,
           [&](TZRpcClientDBQuery &q) { PrepareMediaAdvertisingQuery(&q, id); });
}

void TfrmNcar::LoadMediaRecommendationLinks()
{
    if (!EnsureDmVHC())
        return;
    const QString id = slBasicDataId(qryData.get());
    slLoad(TdmVHC::Instance()->mdMediaCustomerRecommendation, FReloadDeal || id != m_sideListsDeal, "qryMediaCustomerRecommendation", this,
           [&](TZRpcClientDBQuery &q) { PrepareMediaCustRecommQuery(&q, id); });
}

void TfrmNcar::LoadFinancingMissingDocsLinked()
{
    if (!EnsureDmVHC())
        return;
    const QString id = slBasicDataId(qryData.get());
    slLoad(TdmVHC::Instance()->mdFinancingMissingDocRelated, FReloadDeal || id != m_sideListsDeal, "qryFinancingMissingDocRelated", this,
           [&](TZRpcClientDBQuery &q) {
               // Here id is the link's key and the document's own key is financing_missing_doc_id;
               // in the not linked list id is the document's. A document deleted from the master
               // list drops out even if its link is still live.
               qiro::vhc::detail::PrepareVhcQuery(
                   q, {QStringLiteral("select l.id, l.financing_missing_doc_id, l.ncar_basic_data_id, l.ucar_basic_data_id, l.deleted, "
                   "paramsname('FINANCING_MISSING_DOC', NULL, d.id) description from FINANCING_MISSING_DOC d, "
                   "FINANCING_MISSING_DOC_LINK l where l.financing_missing_doc_id = d.id and d.deleted is null and "
                   "l.deleted is null and l.ncar_basic_data_id = :pguid")},
                   {{QStringLiteral("pguid"), id}});
           });
}

void TfrmNcar::LoadFinancingMissingDocsNotLinked()
{
    if (!EnsureDmVHC())
        return;
    const QString id = slBasicDataId(qryData.get());
    slLoad(TdmVHC::Instance()->mdFinancingMissingDocNotRelated, FReloadDeal || id != m_sideListsDeal, "qryFinancingMissingDocNotRelated", this,
           [&](TZRpcClientDBQuery &q) {
               // The complement of the linked list: with documents 1, 2 and 3 and a live link to
               // 2, this one shows 1 and 3. The deal and deletion tests on the link stand inside
               // the subquery, so another deal's link or a deleted one does not hide a document.
               qiro::vhc::detail::PrepareVhcQuery(
                   q, {QStringLiteral("select d.id, d.deleted, paramsname('FINANCING_MISSING_DOC', NULL, d.id) description from "
                   "FINANCING_MISSING_DOC d where d.deleted is null and not exists (select 1 from "
                   "FINANCING_MISSING_DOC_LINK l where l.financing_missing_doc_id = d.id and l.deleted is null and "
                   "l.ncar_basic_data_id = :pguid)")},
                   {{QStringLiteral("pguid"), id}});
           });
}

bool TfrmNcar::pctrlCarDataSheetsChanging(int, int)
{
    // Both flags are cleared in pctrlCarDataSheetsChange, which follows because the change is
    // allowed. A refusal added here would have to return before they are set, or the card would
    // stay in loading state.
    FLoading = true;
    m_dataTabChanging = true;
    return true;
}

void TfrmNcar::pctrlCarDataSheetsChange()
{
    // Runs before the flag is cleared, so on a user's tab change the frames are made while
    // FLoading is still true.
    ensureLaterFrames();
    // Only the loading flag the user's tab change set is cleared; a change made while the
    // card loads keeps it.
    if (m_dataTabChanging) {
        FLoading = false;
        m_dataTabChanging = false;
    }
    QWidget *page = pctrlCarDataSheets->currentWidget();
    if (page == ts_attachment)
        LoadAttachmentSection();
    LoadSectionOfPage(page);
    // Set on each visit so that the previous deal's state does not linger. Without a deal key the
    // extras show; with one they show only for "new", so a used vehicle's deal hides them.
    if (page == ts_felszereltsegek && ts_extras)
        pcEquipment->setTabVisible(pcEquipment->indexOf(ts_extras),
                                   slBasicDataId(qryData.get()).isEmpty() ||
                                       SelectedText("NEW_USED_FLAG") == u"new");
    // The equipment is looked at with the deal's accessories as they stand now.
    if (page == ts_felszereltsegek && qryData->Active() && qryData->RecordCount() > 0)
        RefreshAccessories();
}

void TfrmNcar::LoadAttachmentSection()
{
    // Leaving here keeps whatever filter the frame had before.
    if (!m_attachmentFrame || !qryData->Active() || qryData->RecordCount() == 0)
        return;
    // A new vehicle's deal and a used one's are kept under their own keys.
    TAttachmentFilterRec filter;
    const QString id = slBasicDataId(qryData.get());
    const QString order = ebOwnOrderNumber->text();
    // One pair of keys is filled and the other stays at its default. Any value but "used", an
    // empty one included, takes the second branch. The order number comes from the edit field, so
    // it is the text shown on the card.
    if (SelectedText("NEW_USED_FLAG") == u"used") {
        filter.HgkId = id;
        filter.HgkOrderNumber = order;
    } else {
        filter.UgkId = id;
        filter.UgkOrderNumber = order;
    }
    filter.CusId = ceCustomer->CustomValue().toInt();
    filter.CusName = ceCustomer->text();
    // Attachments change on a deal of the own site until it is closed, or once handed back.
    const bool edit = HasRight(QStringLiteral("ncar_func_edit"), false) &&
                      qiro::vhc::NcarSectionEditable(qiro::vhc::TNcarSectionRule::OpenOrHandedBackOwn,
                                                     SelectedText("CUSTOMER_STATUS").toInt(),
                                                     !SelectedText("OWNSITE").isEmpty());
    // Replaces the rights given when the frame was built, which knew only the user's right and not
    // the deal. Status and site are judged anew on each load, so a user with the right can still
    // get a read-only list.
    m_attachmentFrame->ApplyFilter(filter, edit, edit);
}
