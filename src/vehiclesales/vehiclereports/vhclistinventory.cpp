/*
 * Shows a dialog that lists the vehicle stock as it stood on a chosen day, with two totals below
 * the grid. The search button checks the two dates, then OpenReport packs the filters into a
 * request, has BuildVhcInventory make the statement and its parameters, and opens qryReport, which
 * feeds the grid through dsReport. SumTotals then works out the totals from the same rows and is
 * the one place that enables printing. Toggling the itemised box closes the query and resets the
 * totals, so a new search is needed. ShowRetroactiveStockList sets mode, 1 for new and 2 for used
 * vehicles, before the dialog runs, because the search and the double click depend on it.
 */
#include "vehiclesales/vehiclereports/vhclistinventory.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcinventorysql.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The literals hold accented Hungarian letters in UTF-8, which a Latin-1 conversion would garble.
QString viText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

TfrmVhcListInventory::TfrmVhcListInventory(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVhcListInventory"));
    setWindowTitle(viText(1008663, "Visszamenőleges jármű készlet"));
    // The query and its data source come first because the grid view is handed dsReport when it is
    // created further down.
    qryReport = std::make_unique<TZRpcClientDBQuery>();
    qryReport->Name = QStringLiteral("qryReport");
    qryReport->SetOwner(this);
    qryReport->SetSession(RegisterSession());
    dsReport = std::make_unique<TDataSource>();
    dsReport->SetDataSet(qryReport.get());
    const auto button = [this](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(viText(id, caption), this);
        b->setObjectName(QLatin1String(name));
    };
    lbDateTo = new QLabel(viText(1008915, "Készletérték napja:"), this);
    eDateTo = new TZDateEdit(this);
    eDateTo->setObjectName(QStringLiteral("eDateTo"));
    lbDateInInvTo = new QLabel(viText(1008916, "ELÁBE évzárás dátuma:"), this);
    eDateInInvTo = new TZDateEdit(this);
    eDateInInvTo->setObjectName(QStringLiteral("eDateInInvTo"));
    // lbBrand is still null at this point and is put into the layout later, so this call has to
    // come before the layout is built.
    dbc_brand = CreateVhcReportBrand(this, lbBrand);
    cbxItemized = new QCheckBox(viText(2204241, "Tételesen"), this);
    cbxItemized->setObjectName(QStringLiteral("cbxItemized"));
    button(b_save, "b_save", 1008309, "&Search");
    b_save->setDefault(true);
    button(BtnPrint, "BtnPrint", 1008670, "Nyomtatás");
    button(b_cancel, "b_cancel", -103, "Cancel");
    // The limits reach equally far on both sides of zero, so a negative sum can be held as well.
    // The fields are read-only for the user and are filled through SetValue.
    const auto total = [this](TZCurrencyEdit *&e, const char *name) {
        e = new TZCurrencyEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetDisplayFormat(QStringLiteral(",##0.00;-,##0.00"));
        e->SetMinValue(-1e15);
        e->SetMaxValue(1e15);
        e->setReadOnly(true);
    };
    total(meOsszesen, "meOsszesen");
    total(meSaledOsszesen, "meSaledOsszesen");
    gridReport = new TZcxGrid(this);
    gridReport->setObjectName(QStringLiteral("gridReport"));
    tvGridReport =
        CreateRegisterView(gridReport,
                           {{QStringLiteral("ORDER_NO"), 1008664, QStringLiteral("Rendelési szám"), true},
                            {QStringLiteral("LIC"), 2204561, QStringLiteral("Rendszám")},
                            {QStringLiteral("VIN"), 1008666, QStringLiteral("Alvázszám")},
                            {QStringLiteral("BIZSZAM"), 1008920, QStringLiteral("Besz. szlaszám")},
                            {QStringLiteral("IKTSZAM"), 1008668, QStringLiteral("Ikt. szám")},
                            {QStringLiteral("DATUM"), 1008219, QStringLiteral("Dátum")},
                            {QStringLiteral("SUM_NETTO"), 1008919, QStringLiteral("Besz. nettó")},
                            {QStringLiteral("CUSTOMER_STATUS"), 2204438, QStringLiteral("Vevői státusz")},
                            {QStringLiteral("VEHICLE_CLASS_NAME"), 2205254, QStringLiteral("Jármű jelleg")},
                            {QStringLiteral("TYPE"), 0, QStringLiteral("TYPE"), false, false, false},
                            {QStringLiteral("CUS_STATUS"), 0, QStringLiteral("CUS_STATUS"), false, false, false},
                            {QStringLiteral("MODEL"), 1000696, QStringLiteral("Model")},
                            {QStringLiteral("CUS_STATUS_OLD"), 2204439, QStringLiteral("Vevői státusz a dátum szerint")}},
                           dsReport.get());
    tvGridReport->setObjectName(QStringLiteral("tvGridReport"));
    // These two fields serve the code: TYPE marks the late invoices when rows are painted and
    // summed, and CUS_STATUS is passed to the deal card on a double click. Taking them out of the
    // customisation keeps the user from switching them on as columns. The names must match entries
    // of the list above, as the returned column is used without a check.
    for (const char *hidden : {"TYPE", "CUS_STATUS"})
        tvGridReport->ColumnByFieldName(QLatin1String(hidden))->SetVisibleForCustomization(false);
    TZcxGridDBColumn *netto = tvGridReport->ColumnByFieldName(QStringLiteral("SUM_NETTO"));
    netto->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
    // A plain sum of the column, for the whole grid and for each group. The two total fields under
    // the grid are separate: they come from SumVhcInventory, which is also given the type of each
    // row.
    netto->FooterKind = netto->GroupKind = qiro::grid::skSum;
    tvGridReport->SetFooterVisible(true);
    // A late invoice of a sold vehicle stands out.
    tvGridReport->OnCustomDrawRow = [this](int row, bool, QColor &, QColor &brush) {
        // The painted row is translated to a record position first, and a negative position is
        // left with its normal colour. The query can be closed while the grid is on screen, so the
        // field is looked up only when it is active.
        const int position = tvGridReport->RowPosition(row);
        const TField *field = qryReport->Active() ? qryReport->FindField(QStringLiteral("TYPE")) : nullptr;
        if (position >= 0 && field && qryReport->ValueAt(position, field).toInt() == 2)
            brush = QColor(Qt::cyan);
    };

    auto *filters = new QGridLayout;
    filters->addWidget(lbDateTo, 0, 0);
    filters->addWidget(eDateTo, 0, 1);
    filters->addWidget(lbDateInInvTo, 1, 0);
    filters->addWidget(eDateInInvTo, 1, 1);
    filters->addWidget(lbBrand, 2, 0);
    filters->addWidget(dbc_brand, 2, 1);
    filters->addWidget(cbxItemized, 3, 1);
    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(viText(1008918, "Készletérték összesen:"), this), 0, 0);
    totals->addWidget(meOsszesen, 0, 1);
    totals->addWidget(new QLabel(viText(1008917, "Eladott gépkocsik készletérték módosítása:"), this), 1, 0);
    totals->addWidget(meSaledOsszesen, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_save);
    buttons->addWidget(BtnPrint);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(gridReport, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(1000, 600);

    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(eDateTo, &QLineEdit::editingFinished, this, [this] { eDateToExit(); });
    connect(cbxItemized, &QCheckBox::toggled, this, [this] { cbxItemizedClick(); });
    connect(tvGridReport, &QAbstractItemView::doubleClicked, this, [this] { tvGridReportDblClick(); });
}

TfrmVhcListInventory::~TfrmVhcListInventory()
{
    // The data source and the query are members and are destroyed right after this body, but the
    // child widgets live on until the QWidget base deletes them. Detaching here keeps the view
    // from holding a pointer to a destroyed data source.
    tvGridReport->SetDataSource(nullptr);
}

// Read afresh on each call, and false when there is no data module. The statement and the totals
// both depend on it, so OpenReport and SumTotals ask the same method.
bool TfrmVhcListInventory::InternalVoucherStock() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher"));
}

// Offers the stock day as the year-close date, but only while that field has no valid date. If the
// user enters a stock day, both fields get it; if the stock day is changed afterwards, the
// year-close date stays as it was.
void TfrmVhcListInventory::eDateToExit()
{
    if (VhcReportDay(eDateInInvTo).isValid() || !VhcReportDay(eDateTo).isValid())
        return;
    eDateInInvTo->SetDate(eDateTo->Date());
}

// The itemised choice changes the statement, so rows of the earlier choice are dropped and
// printing is off until the next successful search. The three invoice columns are shown, and
// offered for customisation, in the itemised list only. ShowRetroactiveStockList also calls this
// directly to set the starting state.
void TfrmVhcListInventory::cbxItemizedClick()
{
    BtnPrint->setEnabled(false);
    qryReport->Close();
    const bool itemised = cbxItemized->isChecked();
    for (const char *field : {"BIZSZAM", "IKTSZAM", "DATUM"}) {
        TZcxGridDBColumn *c = tvGridReport->ColumnByFieldName(QLatin1String(field));
        c->SetVisible(itemised);
        c->SetVisibleForCustomization(itemised);
    }
    meOsszesen->SetValue(0);
    meSaledOsszesen->SetValue(0);
}

void TfrmVhcListInventory::b_saveClick()
{
    // Both dates are needed; the empty one takes the focus.
    if (!VhcReportDay(eDateTo).isValid()) {
        eDateTo->setFocus();
        return;
    }
    if (!VhcReportDay(eDateInInvTo).isValid()) {
        eDateInInvTo->setFocus();
        return;
    }
    // A server error raised while the statement is opened is shown to the user here, and the
    // dialog stays open for another try.
    try {
        OpenReport();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void TfrmVhcListInventory::OpenReport()
{
    qryReport->Close();
    qiro::vehiclesales::TVhcInventoryRequest request;
    request.mode = mode;
    // A hidden box counts as unticked. In Qt isVisible is also false until the dialog itself is on
    // screen, so a call made before exec would never ask for the itemised list.
    request.itemised = cbxItemized->isChecked() && cbxItemized->isVisible();
    request.internalVoucherStock = InternalVoucherStock();
    request.stockDate = VhcReportDay(eDateTo);
    request.yearCloseDate = VhcReportDay(eDateInInvTo);
    // The brand narrows the list of new vehicles only; in mode 2, or with nothing chosen, 0 goes
    // into the request.
    request.brandId = mode == 1 && !LookupValueIsEmpty(dbc_brand) ? dbc_brand->KeyValue().toInt() : 0;
    const auto statement = qiro::vehiclesales::BuildVhcInventory(request);
    qryReport->SetSql(statement.sql);
    // The builder returns the parameter names along with their values, so this loop needs no
    // change when another variant of the statement uses other parameters. It has to follow SetSql,
    // which supplies the statement they belong to.
    for (const auto &p : statement.params)
        SetRegisterParam(*qryReport, p.first, p.second);
    qryReport->Open();
    FormatGridColumns(tvGridReport, 2);
    // With no rows the user gets a message and the method ends before SumTotals, which would
    // enable printing.
    if (qryReport->RecordCount() == 0) {
        AppMessageDlg(viText(1008416, "Nem talált adatot"), mtInformation, mbOK);
        BtnPrint->setEnabled(false);
        return;
    }
    SumTotals();
}

// Copies the type and the two amounts of each record into plain rows for SumVhcInventory. A field
// the statement does not return gets a default: type 1, amount 0. SUM_NETTO_PLUS is not a grid
// column and is used just for these totals.
void TfrmVhcListInventory::SumTotals()
{
    QList<qiro::vehiclesales::TVhcInventoryRow> rows;
    const TField *type = qryReport->FindField(QStringLiteral("TYPE"));
    const TField *netto = qryReport->FindField(QStringLiteral("SUM_NETTO"));
    const TField *plus = qryReport->FindField(QStringLiteral("SUM_NETTO_PLUS"));
    for (int r = 0; r < qryReport->RecordCount(); ++r)
        rows.append({type ? qryReport->ValueAt(r, type).toInt() : 1, netto ? qryReport->ValueAt(r, netto).toDouble() : 0,
                     plus ? qryReport->ValueAt(r, plus).toDouble() : 0});
    const auto totals = qiro::vehiclesales::SumVhcInventory(rows, InternalVoucherStock());
    meOsszesen->SetValue(totals.stock);
    meSaledOsszesen->SetValue(totals.soldChange);
    qryReport->First();
    BtnPrint->setEnabled(true);
}

void TfrmVhcListInventory::tvGridReportDblClick()
{
    // Empty when no order number can be read from the focused row, and then the double click does
    // nothing.
    const QString order = GridFocusedFieldValue(tvGridReport, qryReport.get(), QStringLiteral("ORDER_NO")).toString();
    if (order.isEmpty())
        return;
    TNcarDealCardRequest request;
    request.owner = this;
    request.ownOrderNumber = order;
    request.kind = mode == 2 ? QStringLiteral("used") : QStringLiteral("new");
    request.page = 2;
    request.dealState = GridFocusedFieldValue(tvGridReport, qryReport.get(), QStringLiteral("CUS_STATUS")).toInt();
    TVehicleSalesServices::ShowNcarDealCard(request);
}

// Puts the filters into one line of text for the printout: brand, stock day, year-close date,
// parted by commas. A brand box that is hidden or empty adds nothing, nor does a date that is not
// valid. The ampersand in a label marks its shortcut key, so it is removed from the printed text.
void TfrmVhcListInventory::BtnPrintClick()
{
    QStringList parts;
    if (dbc_brand->isVisible() && !LookupValueIsEmpty(dbc_brand))
        parts << QStringLiteral("%1 = %2").arg(lbBrand->text().remove(u'&'), dbc_brand->Text());
    if (VhcReportDay(eDateTo).isValid())
        parts << QStringLiteral("%1 %2").arg(lbDateTo->text().remove(u'&'), eDateTo->text());
    if (VhcReportDay(eDateInInvTo).isValid())
        parts << QStringLiteral("%1 %2").arg(lbDateInInvTo->text().remove(u'&'), eDateInInvTo->text());
    ShowGridExportPrint(this, gridReport, viText(1008672, "Visszamenôleges gépkocsikészlet"),
                        parts.join(QStringLiteral(", ")), true, true, QString(), QString(), 2, 0);
}

void ShowRetroactiveStockList(int mode)
{
    if (!CheckVhcReportRight(mode))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TfrmVhcListInventory window(QApplication::activeWindow());
    window.mode = mode;
    BindVhcReportBrand(window.dbc_brand, window.lbBrand, mode);
    // Itemising is offered only if the installation enables it and does not keep its stock by
    // internal vouchers. Without a data module the box stays hidden.
    window.cbxItemized->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("vhc_list_inventory_itemized_option_enabled")) &&
                                   !window.InternalVoucherStock());
    // The box starts unticked and nothing has toggled it yet, so its handler is run by hand to
    // hide the invoice columns and disable printing before the dialog appears.
    window.cbxItemizedClick();
    window.exec();
}

void ShowNewVehicleRetroactiveStock()
{
    ShowRetroactiveStockList(1);
}

void ShowUsedVehicleRetroactiveStock()
{
    ShowRetroactiveStockList(2);
}
