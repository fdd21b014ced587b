/*
 * Decides whether a vehicle deal may go on while repair orders of the vehicle are still open.
 * CheckOpenWorkforms builds the window and calls Prepare, which picks the blocking parameter, runs
 * the query and reports whether there are rows; only then is the window shown. The dialog result
 * is the verdict: accepted lets the operation continue and rejected stops it. Prepare must run
 * before the window is shown, because the constructor leaves the query without SQL and parameters.
 */
#include "vehiclesales/usedcard/vhcopenworkforms.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString owText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The repair orders of the vehicle under prefixes of the deal's origin, without the
// invoiced, cancelled, closed-without-invoice and done ones.
const char *const owListSql =
    "select w.wkf_id, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkf_number, w.wkstat_id, "
    "paramsname('WORK_STATUS', :plang_id, w.wkstat_id) wkf_status, w.car_arrived, w.cre_date "
    "from workform w, car c, prefix p "
    "where c.car_id = w.car_id and c.car_guid = :pguid and p.prefix_value = w.wkf_prefix "
    "and p.car_orign_id = :pcar_orign_id "
    "and w.wkstat_id not in (:pstat_id_invoiced, :pstat_id_storno, :pstat_id_without_v, :pstat_id_done) "
    "order by 2";

} // namespace

Tvhc_open_workforms_frm::Tvhc_open_workforms_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vhc_open_workforms_frm"));
    setWindowTitle(owText(2204801, "Nyitott munkalapok"));
    setMinimumSize(500, 300);
    qryReport = std::make_unique<TZRpcClientDBQuery>();
    qryReport->Name = QStringLiteral("qryReport");
    qryReport->SetOwner(this);
    qryReport->SetSession(RegisterSession());
    dsReport = std::make_unique<TDataSource>();
    dsReport->SetDataSet(qryReport.get());
    auto *layout = new QVBoxLayout(this);
    lInfo = new QLabel(this);
    lInfo->setObjectName(QStringLiteral("lInfo"));
    lNote = new QLabel(owText(2204802, "A művelet nem lehetséges!"), this);
    lNote->setObjectName(QStringLiteral("lNote"));
    lNote->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    layout->addWidget(lInfo);
    layout->addWidget(lNote);
    gridReport = new TZcxGrid(this);
    gridReport->setObjectName(QStringLiteral("gridReport"));
    tvGridReport = CreateRegisterView(gridReport,
                                      {{QStringLiteral("WKF_NUMBER"), 1004256, QStringLiteral("Munkalap szám"), true},
                                       {QStringLiteral("WKF_STATUS"), 1004251, QStringLiteral("Állapot")},
                                       {QStringLiteral("CAR_ARRIVED"), 1004261, QStringLiteral("Gk.megérkezett")},
                                       {QStringLiteral("CRE_DATE"), 1004774, QStringLiteral("Nyitás dátum")}},
                                      dsReport.get());
    layout->addWidget(gridReport, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_next = new TZButton(owText(2204803, "&Tovább"), this);
    b_next->setObjectName(QStringLiteral("b_next"));
    b_exit = new TZButton(owText(0, "&Kilépés"), this);
    b_exit->setObjectName(QStringLiteral("b_exit"));
    // Enter therefore stops the operation; going on takes a deliberate choice of the other button.
    b_exit->setDefault(true);
    buttons->addWidget(b_next);
    buttons->addWidget(b_exit);
    layout->addLayout(buttons);
    // The handler reads m_blocked at the time of the click, because Prepare sets it after this
    // connection is made. Even if the button were triggered while blocked, the result would be a
    // rejection.
    connect(b_next, &QPushButton::clicked, this, [this] {
        if (m_blocked)
            reject();
        else
            accept();
    });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvGridReport, &QAbstractItemView::doubleClicked, this, [this] { tvGridReportDblClick(); });
}

// Placed here because deleting the query and the source through unique_ptr needs their complete
// types.
Tvhc_open_workforms_frm::~Tvhc_open_workforms_frm() = default;

// The result says whether open orders exist, not whether they block. With blocking switched on and
// no open order, it returns false and the operation goes on.
bool Tvhc_open_workforms_frm::Prepare(const TOpenWorkformsCheck &check)
{
    lInfo->setText(FormatB(owText(2204804, "A(z) %s rendelés számú gépkocsihoz tartozik nyitott munakalap."),
                           {check.ownOrderNumber}));
    // Origin 1 is a new vehicle and every other value is treated as used; operation 1 is invoicing
    // and every other value a release. Origin 1 with operation 2 thus reads
    // ncar_release_only_closed_wkf.
    const bool newVehicle = check.origin == 1;
    const bool invoicing = check.operation == 1;
    const char *flag = newVehicle ? (invoicing ? "ncar_inv_only_closed_wkf" : "ncar_release_only_closed_wkf")
                                  : (invoicing ? "ucar_inv_only_closed_wkf" : "ucar_release_only_closed_wkf");
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module the parameter cannot be read, and the list does not block.
    m_blocked = dm && dm->GetSysParamFlag(QLatin1String(flag));
    b_next->setEnabled(!m_blocked);
    lNote->setVisible(m_blocked);
    qryReport->Close();
    qryReport->SetSql({QString::fromUtf8(owListSql)});
    qryReport->SetParams(qiro::Params());
    SetRegisterParam(*qryReport, QStringLiteral("plang_id"), RegisterLanguageId());
    // The prefix table codes the origin differently from the check: a new vehicle, 1 there, is
    // looked up as 2, and a used one as 3.
    SetRegisterParam(*qryReport, QStringLiteral("pcar_orign_id"), newVehicle ? 2 : 3);
    SetRegisterParam(*qryReport, QStringLiteral("pguid"), check.vehicleGuid);
    // These four values fill the query's exclusion list. An order in any status outside 10, 12, 14
    // and 19 counts as open, so a further closing status would need its own parameter in the SQL
    // as well.
    SetRegisterParam(*qryReport, QStringLiteral("pstat_id_invoiced"), 12);
    SetRegisterParam(*qryReport, QStringLiteral("pstat_id_storno"), 10);
    SetRegisterParam(*qryReport, QStringLiteral("pstat_id_without_v"), 14);
    SetRegisterParam(*qryReport, QStringLiteral("pstat_id_done"), 19);
    qryReport->Open();
    return qryReport->RecordCount() > 0;
}

// Works on the focused row: its view index is turned into a record position, and a row without a
// record or a positive order id opens nothing.
void Tvhc_open_workforms_frm::tvGridReportDblClick()
{
    const TField *id = qryReport->FindField(QStringLiteral("WKF_ID"));
    const int row = tvGridReport->RowPosition(tvGridReport->FocusedRowIndex());
    if (!id || row < 0)
        return;
    const int workOrder = qryReport->ValueAt(row, id).toInt();
    if (workOrder <= 0)
        return;
    // The list is not read again after this, so the rows and the blocking state remain as Prepare
    // found them.
    TWorkformOpenRequest request;
    request.owner = this;
    request.workOrderId = workOrder;
    TNeighbourServices::OpenWorkform(request);
}

bool CheckOpenWorkforms(const TOpenWorkformsCheck &check)
{
    Tvhc_open_workforms_frm window(check.owner ? check.owner : QApplication::activeWindow());
    // With nothing open the window is never shown and the caller continues at once.
    if (!window.Prepare(check))
        return true;
    return window.exec() == QDialog::Accepted;
}
