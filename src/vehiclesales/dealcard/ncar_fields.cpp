// The deal search's result fields (the user's choice among the offered columns, rebuilt
// into the table, the cards and the pivot), the export of a result to a file, and the
// used-vehicle intake and price entry of the search page.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/format.h"
#include "controls/zbuttons.h"
#include "controls/zduallist.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/filehelpers.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/safieldlist.h"
#include "shell/datamod.h"
#include "vehicles/intake/ucarcreate.h"
#include "vehicles/intake/ucarpurchase.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/core/ncarsearchfields.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {

QString nfText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

void nfMessage(const QString &text)
{
    AppMessageDlg(text, mtWarning, mbOK);
}

} // namespace

void TfrmNcar::buildFieldControls(QWidget *parent, QGridLayout *filters, int row)
{
    lboxFields = new QListWidget(parent);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setVisible(false);
    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;
    btnDefineFields = new TZButton(nfText(1003197, "Define"), parent);
    btnDefineFields->setObjectName(QStringLiteral("btnDefineFields"));
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });

    lbExportFileDir = new QLabel(nfText(4000858, "Export könyvtár"), parent);
    lbExportFileDir->setObjectName(QStringLiteral("lbExportFileDir"));
    deExportFileDir = new TZEdit(parent);
    deExportFileDir->setObjectName(QStringLiteral("deExportFileDir"));
    lbExportFileDir->setBuddy(deExportFileDir);
    auto *fileLabel = new QLabel(nfText(0, "Export fájlnév"), parent);
    e_export_filename = new TZEdit(parent);
    e_export_filename->setObjectName(QStringLiteral("e_export_filename"));
    fileLabel->setBuddy(e_export_filename);
    filters->addWidget(lbExportFileDir, row, 0);
    filters->addWidget(deExportFileDir, row, 1, 1, 2);
    filters->addWidget(fileLabel, row, 3);
    filters->addWidget(e_export_filename, row, 4);
    filters->addWidget(btnDefineFields, row, 5);
}

QStringList TfrmNcar::ChosenSearchFields() const
{
    return SaChosenFields(lboxFields);
}

void TfrmNcar::SetChosenSearchFields(const QStringList &captions)
{
    SaSetChosenFields(lboxFields, dlistdiagFields, captions);
}

void TfrmNcar::InitSearchFieldLists()
{
    InitColumnDefFieldLists(lboxFields, dlistdiagFields, qiro::vhc::NcarSearchColumns(),
                            qiro::vhc::NcarSearchDefaultFields());
}

void TfrmNcar::RebuildSearchColumns()
{
    // The deal's key, state, site and order numbers stand in every row, never shown.
    const QStringList chosen = ChosenSearchFields();
    btnDefineFields->setToolTip(chosen.join(u'\n'));
    // The wait window follows the rebuild, except over a card opened for one deal.
    RebuildColumnDefViews(qiro::vhc::NcarSearchColumns(), chosen, tvSearch, CardView, PivotGrid, dsSearch.get(),
                          FOpenedForOrder ? nullptr : this);
}

void TfrmNcar::btnDefineFieldsClick()
{
    if (!SaDefineFields(lboxFields, dlistdiagFields))
        return;
    // The result stays empty until the next search fills the new columns.
    qrySearch->Close();
    UpdateToolsForSelectedDeal();
    RebuildSearchColumns();
}

bool TfrmNcar::PutExportRequest(qiro::NamedValueDocument &criteria)
{
    const QString name = e_export_filename->text().trimmed();
    if (name.isEmpty())
        return true;
    // The server writes the file under its own folder: only a plain file name goes.
    if (PlainFileName(name) != name || name == QLatin1String("..") || name == QLatin1String(".")) {
        nfMessage(FormatB(GetLangText(1401001, QStringLiteral("Az export fájlnév nem tartalmazhat könyvtárat: %s")),
                          {name}));
        e_export_filename->setFocus();
        return false;
    }
    criteria.put(QStringLiteral("export_filename"), name);
    criteria.put(QStringLiteral("export_fields"), Tdata_mod::GridColumnsToJson(tvSearch));
    return true;
}

void TfrmNcar::btnNewClick()
{
    if (!btnNew->isVisible() || !btnNew->isEnabled())
        return;
    QString basicDataId, ownOrderNumber;
    if (CreateUsedVehicle(basicDataId, ownOrderNumber, false))
        eOwnOrderNumber_Search->setText(ownOrderNumber);
}

void TfrmNcar::btnPurchaseClick()
{
    if (!btnPurchase->isEnabled() || !qrySearch->Active() || qrySearch->RecordCount() == 0)
        return;
    // Only a vehicle taken in and not yet priced gets its purchase price here.
    if (SelectedText("CUSTOMER_STATUS") != u"91") {
        nfMessage(nfText(2204701, "Csak FELVETT állapotú gépkocsi esetén lehetséges!"));
        return;
    }
    if (PurchaseUsedVehicle(this, SelectedBasicDataId(), SelectedText("CAR_GUID")) &&
        PageControlMain->currentWidget() == PageCarSearch)
        btn_searchClick();
}
