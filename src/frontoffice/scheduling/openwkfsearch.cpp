/*
 * Finds the other open repair orders and bookings that belong to a vehicle and lets the user pick
 * one to work with. ChooseOpenRepairOrder queries the rows, and with none it returns at once; in
 * one strict combination of settings it warns and refuses, otherwise it shows the picker. The
 * picker holds the rows twice: as display texts in the grid's dataset and as the original maps in
 * m_rows, matched by position. The chosen original row is copied back into the request.
 */
#include "frontoffice/scheduling/openwkfsearch.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString owText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

// Takes the date part and changes its separators: 2024-03-05T10:20:00 becomes 2024.03.05. An empty
// value stays empty.
QString owDay(const QVariant &value)
{
    return value.toString().left(10).replace(u'-', u'.');
}

} // namespace

Topenwkfserach_frm::Topenwkfserach_frm(const QList<QVariantMap> &rows, QWidget *owner) : TZForm(owner), m_rows(rows)
{
    SetName(QStringLiteral("openwkfserach_frm"));
    setWindowTitle(owText(1011941, "Nyiitott munkalapok"));
    q_openwkf = std::make_unique<TZRpcClientDBDataset>();
    ds_openwkf = std::make_unique<TDataSource>();
    ds_openwkf->SetDataSet(q_openwkf.get());
    // The display rows go into the dataset in the order of m_rows, since rowChanged and choose use
    // a dataset position as an index into m_rows.
    QJsonArray out;
    for (const QVariantMap &r : rows)
        out.append(QJsonArray{r.value(QStringLiteral("ML_SZAM")).toString(), owDay(r.value(QStringLiteral("CRE_DATE"))),
                              owDay(r.value(QStringLiteral("CAR_ARRIVED")))});
    // The columns must stand in the same order as the values in each row array above, because
    // those carry no names. Dates are plain text here, already formatted by owDay.
    QJsonArray cols;
    for (const char *name : {"ML_SZAM", "CRE_DATE", "CAR_ARRIVED"})
        cols.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 30}});
    QVariant parsed;
    JsonParseVar(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), out}})
                                       .toJson(QJsonDocument::Compact)),
                 parsed);
    q_openwkf->LoadJsonResult(parsed);

    auto *layout = new QVBoxLayout(this);
    auto *info = new QLabel(owText(1006082, "A járműnek van más nyitott munkalapja is. Válassza ki, amelyikkel dolgozni akar"),
                            this);
    info->setWordWrap(true);
    layout->addWidget(info);
    g_openwkf = new TZcxGrid(this);
    tv_openwkf = g_openwkf->CreateView();
    tv_openwkf->setObjectName(QStringLiteral("tv_openwkf"));
    tv_openwkf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_openwkf->setSelectionBehavior(QAbstractItemView::SelectRows);
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"ML_SZAM", 1015026, "Munkalap szám"}, {"CRE_DATE", 1015027, "Nyitás dátum"}, {"CAR_ARRIVED", 1015028, "Beérkezés"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv_openwkf->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(owText(c.id, c.caption));
        column->SetWidth(130);
    }
    tv_openwkf->SetDataSource(ds_openwkf.get());
    layout->addWidget(g_openwkf, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_ok = NamedButton(this, "btn_ok", 1000035, "Ok");
    btn_cancel = NamedButton(this, "btn_cancel", 1000149, "&Mégsem");
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons);
    resize(480, 320);
    connect(btn_ok, &QPushButton::clicked, this, &Topenwkfserach_frm::choose);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click obeys the same rule as the button, so a row of another site cannot be taken
    // this way.
    connect(tv_openwkf, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_ok->isEnabled())
            choose();
    });
    connect(tv_openwkf->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Topenwkfserach_frm::rowChanged);
    if (!rows.isEmpty())
        tv_openwkf->setCurrentIndex(tv_openwkf->model()->index(0, 0));
    // Needed for an empty list, where no row becomes current and the handler would not run; it
    // then leaves the OK button disabled.
    rowChanged();
    FinishCreate();
}

// The view outlives the members, being destroyed as a child widget by the base class, so it lets
// go of the data source before ds_openwkf and q_openwkf are destroyed.
Topenwkfserach_frm::~Topenwkfserach_frm()
{
    tv_openwkf->SetDataSource(nullptr);
}

void Topenwkfserach_frm::rowChanged()
{
    // Only a row of the current site may be worked with.
    const QModelIndex index = tv_openwkf->currentIndex();
    // The view's row number is mapped to the position in the dataset, and -1 stands for no current
    // row. Without a data module there is no current site to compare with, and each valid row may
    // be chosen.
    const int position = index.isValid() ? tv_openwkf->RowPosition(index.row()) : -1;
    Tdata_mod *dm = Tdata_mod::Instance();
    btn_ok->setEnabled(position >= 0 && position < m_rows.size() &&
                       (!dm || m_rows.at(position).value(QStringLiteral("SITE_ID")).toInt() == dm->CurrentSiteId()));
}

// Checks the position and the button again, then keeps the original row with its ids and site,
// which the grid does not hold, before closing the dialog.
void Topenwkfserach_frm::choose()
{
    const QModelIndex index = tv_openwkf->currentIndex();
    const int position = index.isValid() ? tv_openwkf->RowPosition(index.row()) : -1;
    if (position < 0 || position >= m_rows.size() || !btn_ok->isEnabled())
        return;
    m_chosen = m_rows.at(position);
    accept();
}

// False comes back only when an existing order forbids going on. Finding nothing and cancelling
// the picker both give true with workOrderId and bookingId at 0, so a caller must look at the ids
// to learn whether something was chosen.
bool ChooseOpenRepairOrder(TOpenRepairOrderChoice &request)
{
    // The results are cleared first, so that values from an earlier call do not remain on the
    // paths that return without a choice.
    request.workOrderId = request.bookingId = 0;
    request.voucherNumber.clear();
    request.created = QDateTime();
    request.carArrived = QDateTime();
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool oneOrder = dm && dm->GetSysParamFlag(QStringLiteral("only_one_ugk_wkf"));
    // The first part finds other orders of the same vehicle with a status up to 9. The second,
    // only in search mode 2, finds orders of vehicles with another VIN under the same own order
    // number; with the one-order setting it takes each status but 10, so 11 would count too. The
    // third adds bookings of status 1 without an order, unless only repair orders are wanted.
    // Orders carry booking id 0 and bookings order id 0, which tells them apart. Sorting by
    // ml_szam is by text.
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral(
            "select ml_szam, wkf_id, adv_book_id, cre_date, car_arrived, site_id from ("
            "select w.wkf_prefix || '/' || w.wkf_year || '/' || w.wkf_serial ml_szam, w.wkf_id, 0 adv_book_id, w.cre_date, "
            "w.visit_date car_arrived, w.site_id from workform w join car c on c.car_id = w.car_id where "
            "c.vin_number = :pvin and w.wkstat_id <= 9 and w.wkf_id <> :pcurrent "
            "union all "
            "select w.wkf_prefix || '/' || w.wkf_year || '/' || w.wkf_serial, w.wkf_id, 0, w.cre_date, w.visit_date, "
            "w.site_id from workform w join car c on c.car_id = w.car_id join vehicle_order v on v.car_guid = c.car_guid "
            "where :pmode = 2 and v.own_order_number = :pown and w.wkf_id <> :pcurrent and ((:pone = 'y' and "
            "w.wkstat_id <> 10) or (:pone <> 'y' and w.wkstat_id <= 9)) and c.vin_number <> :pvin "
            "union all "
            "select :pbooktext, 0, b.adv_book_id, b.cre_date, b.cre_date, b.site_id from advanced_booking b join car c on "
            "c.car_id = b.car_id where :ponly <> 'y' and b.status = 1 and b.wkf_id is null and c.vin_number = :pvin"
            ") order by ml_szam"),
        {{QStringLiteral("pvin"), request.vin},
         {QStringLiteral("pcurrent"), request.currentWorkOrderId},
         {QStringLiteral("pmode"), request.searchMode},
         {QStringLiteral("pown"), request.ownOrderNumber},
         {QStringLiteral("pone"), oneOrder ? QStringLiteral("y") : QStringLiteral("n")},
         {QStringLiteral("pbooktext"), request.bookingText},
         {QStringLiteral("ponly"), request.onlyRepairOrders ? QStringLiteral("y") : QStringLiteral("n")}});
    if (rows.isEmpty())
        return true;
    // Here the picker is not offered: when only orders are wanted in search mode 2 and the
    // one-order setting is on, a single hit is enough to refuse. The message names the first row
    // in sort order.
    if (request.onlyRepairOrders && request.searchMode == 2 && oneOrder) {
        AppMessageDlg(owText(1004849, "A járműhöz már van nyitott munkalap:") + QLatin1Char(' ') +
                          rows.first().value(QStringLiteral("ML_SZAM")).toString(),
                      mtWarning, mbOK);
        return false;
    }
    Topenwkfserach_frm picker(rows, request.owner ? request.owner : QApplication::activeWindow());
    if (picker.exec() != QDialog::Accepted)
        return true;
    const QVariantMap chosen = picker.Chosen();
    request.workOrderId = chosen.value(QStringLiteral("WKF_ID")).toInt();
    request.bookingId = chosen.value(QStringLiteral("ADV_BOOK_ID")).toInt();
    request.voucherNumber = chosen.value(QStringLiteral("ML_SZAM")).toString();
    // The original row still has its date with hyphens, unlike the dotted text in the grid. Only
    // the first ten characters are parsed, so the time of day is lost and the result is midnight;
    // text that does not fit the format gives an invalid QDateTime.
    request.created = QDateTime::fromString(chosen.value(QStringLiteral("CRE_DATE")).toString().left(10),
                                            QStringLiteral("yyyy-MM-dd"));
    request.carArrived = QDateTime::fromString(chosen.value(QStringLiteral("CAR_ARRIVED")).toString().left(10),
                                               QStringLiteral("yyyy-MM-dd"));
    return true;
}
