#include "frontoffice/reception/zcfmschedulesearch.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString ssText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Every live slot of every service type with its workplace where it has one; a filter
// that is null lets every row through. The typed texts arrive only as parameters.
const char *const kSearchSql =
    "select q.queue_id, q.schedule_date, q.temp_lic_plate_num, q.temp_model, q.temp_cus_name, q.temp_cus_tel, "
    "q.customer_memo, get_user_name((select l.usr_id from cus_link l where l.cus_link_id = q.cus_link_id)) "
    "worker_name, t.zcfm_display_name, q.service_type_id, paramsname('ZCFM_SERVICE_TYPE', :pLangID, "
    "q.service_type_id) service_type_name from zcfm_queue q left join terminal t on t.terminal_id = q.terminal_id "
    "where q.record_deleted is null and (:pFromDate is null or q.schedule_date >= :pFromDate) and (:pToDate is "
    "null or trunc(q.schedule_date) <= :pToDate) and (:pLicPlateNum is null or upper(q.temp_lic_plate_num) like "
    "upper(:pLicPlateNum)) and (:pCusName is null or upper(q.temp_cus_name) like upper(:pCusName)) and (:pFullText "
    "is null or upper(q.temp_lic_plate_num) like upper(:pFullText) or upper(q.temp_cus_name) like upper(:pFullText) "
    "or upper(q.temp_model) like upper(:pFullText) or upper(q.temp_cus_tel) like upper(:pFullText) or "
    "upper(q.temp_motortype) like upper(:pFullText) or upper(q.customer_memo) like upper(:pFullText) or "
    "upper(q.other_memo) like upper(:pFullText)) order by q.schedule_date, q.queue_id";

} // namespace

TZCFM_schedule_search_frm::TZCFM_schedule_search_frm(QWidget *owner)
    : TZForm(owner), qry_search(std::make_unique<TZRpcClientDBQuery>()), ds_search(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("ZCFM_schedule_search_frm"));
    setWindowTitle(ssText(2002402, "Időpont keresés"));
    qry_search->SetSession(qiro::masterdata::RegisterSession());
    qry_search->SetSql({QString::fromLatin1(kSearchSql)});
    ds_search->SetDataSet(qry_search.get());

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    e_name = edit("e_name");
    e_lic_plate = edit("e_lic_plate");
    e_fulltext = edit("e_fulltext");
    filters->addWidget(new QLabel(ssText(2002405, "Név"), this), 0, 0);
    filters->addWidget(e_name, 0, 1, 1, 3);
    filters->addWidget(new QLabel(ssText(1001301, "Rendszám"), this), 1, 0);
    filters->addWidget(e_lic_plate, 1, 1, 1, 3);
    filters->addWidget(new QLabel(ssText(2002404, "Fulltext"), this), 2, 0);
    filters->addWidget(e_fulltext, 2, 1, 1, 3);
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    btn_set_date = NamedButton(this, "btn_set_date", QStringLiteral("&---"));
    filters->addWidget(new QLabel(ssText(2002403, "Időszak"), this), 3, 0);
    filters->addWidget(de_from, 3, 1);
    filters->addWidget(de_to, 3, 2);
    filters->addWidget(btn_set_date, 3, 3);
    btn_search = NamedButton(this, "btn_search", 1000038, "Search");
    filters->addWidget(btn_search, 4, 3);
    layout->addLayout(filters);

    cxg_search = new TZcxGrid(this);
    const auto column = [](const char *field, int id, const char *caption, int width) {
        qiro::masterdata::TRegisterColumn c;
        c.field = QLatin1String(field);
        c.textId = id;
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        return c;
    };
    cxg_searchTV1 = qiro::masterdata::CreateRegisterView(
        cxg_search,
        {column("SCHEDULE_DATE", 2002407, "Időpont", 120), column("ZCFM_DISPLAY_NAME", 2002412, "Munkahely", 90),
         column("WORKER_NAME", 2002413, "Dolgozó", 120), column("TEMP_LIC_PLATE_NUM", 1001301, "Rendszám", 80),
         column("TEMP_CUS_NAME", 2002414, "Ügyfél", 150), column("TEMP_MODEL", 1003780, "Jármű típusa", 120),
         column("TEMP_CUS_TEL", 3000056, "Telefonszám", 100), column("CUSTOMER_MEMO", 2002416, "Ügyfél kérései", 200)},
        ds_search.get());
    cxg_searchTV1->setObjectName(QStringLiteral("cxg_searchTV1"));
    cxg_searchTV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxg_searchTV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(cxg_search, 1);
    auto *buttons = new QHBoxLayout;
    btn_ok = NamedButton(this, "btn_ok", 2002406, "Megjeleníteni");
    btn_cancel = NamedButton(this, "btn_cancel", -103, "&Mégsem");
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons);
    resize(1000, 520);

    connect(btn_search, &QPushButton::clicked, this, &TZCFM_schedule_search_frm::btn_searchClick);
    connect(btn_set_date, &QPushButton::clicked, this, &TZCFM_schedule_search_frm::btn_set_dateClick);
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxg_searchTV1, &QAbstractItemView::doubleClicked, this, &TZCFM_schedule_search_frm::cxg_searchTV1DblClick);
    connect(cxg_searchTV1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    qry_search->SetRecNo(cxg_searchTV1->RowPosition(index.row()) + 1);
            });

    // From three days back to a month ahead; nothing to show before a search.
    const QDate today = qiro::ClockNow().date();
    de_from->SetDate(qiro::ToDateTime(today.addDays(-3)));
    de_to->SetDate(qiro::ToDateTime(today.addDays(30)));
    btn_ok->setEnabled(false);
    FinishCreate();
}

TZCFM_schedule_search_frm::~TZCFM_schedule_search_frm()
{
    cxg_searchTV1->SetDataSource(nullptr);
}

void TZCFM_schedule_search_frm::btn_searchClick()
{
    const auto contains = [](const QLineEdit *edit) {
        const QString text = edit->text();
        return text.isEmpty() ? QVariant() : QVariant(u'%' + text + u'%');
    };
    const auto day = [](TZDateEdit *edit) {
        const QDate date = qiro::ToOptionalQDate(edit->Date());
        return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QVariant();
    };
    qry_search->Close();
    const QList<QPair<QString, QVariant>> params = {{QStringLiteral("pLangID"), qiro::masterdata::RegisterLanguageId()},
                                                    {QStringLiteral("pFromDate"), day(de_from)},
                                                    {QStringLiteral("pToDate"), day(de_to)},
                                                    {QStringLiteral("pLicPlateNum"), contains(e_lic_plate)},
                                                    {QStringLiteral("pCusName"), contains(e_name)},
                                                    {QStringLiteral("pFullText"), contains(e_fulltext)}};
    for (const auto &p : params)
        qiro::masterdata::SetRegisterParam(*qry_search, p.first, p.second);
    try {
        qry_search->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    const bool rows = RowCount() > 0;
    if (rows)
        cxg_searchTV1->setCurrentIndex(cxg_searchTV1->model()->index(0, 0));
    btn_ok->setEnabled(rows);
}

void TZCFM_schedule_search_frm::cxg_searchTV1DblClick()
{
    if (btn_ok->isEnabled())
        accept();
}

void TZCFM_schedule_search_frm::btn_set_dateClick()
{
    ShowDateIntervalDialog(ssText(2002403, "Időszak"), de_from, de_to, m_datePreset);
}

int TZCFM_schedule_search_frm::RowCount() const
{
    return qry_search->Active() ? qry_search->RecordCount() : 0;
}

int TZCFM_schedule_search_frm::QueueId() const
{
    return RowCount() > 0 ? qry_search->FieldByName(QStringLiteral("QUEUE_ID"))->AsInteger() : 0;
}

int TZCFM_schedule_search_frm::ServiceTypeId() const
{
    return RowCount() > 0 ? qry_search->FieldByName(QStringLiteral("SERVICE_TYPE_ID"))->AsInteger() : 0;
}

QDateTime TZCFM_schedule_search_frm::ScheduleDate() const
{
    if (RowCount() <= 0)
        return {};
    return qry_search->FieldByName(QStringLiteral("SCHEDULE_DATE"))->AsDateTime();
}

bool ChooseZCFMAppointment(int &serviceTypeId, QDateTime &scheduleDate, int &queueId, QWidget *owner)
{
    TZCFM_schedule_search_frm form(owner ? owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted || form.QueueId() <= 0)
        return false;
    serviceTypeId = form.ServiceTypeId();
    scheduleDate = form.ScheduleDate();
    queueId = form.QueueId();
    return true;
}
