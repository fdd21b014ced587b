#include "frontoffice/scheduling/advbooking.h"
#include "base/numbertext.h"

#include "admin/mixedlog.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "crm/customerevents.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/advbookingcalendar.h"
#include "frontoffice/scheduling/advbookingvolm.h"
#include "frontoffice/scheduling/schedulelookups.h"
#include "frontoffice/scheduling/scheduleworkers.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/jobedit.h"
#include "repairorder/jobs/jobfluids.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "service/workshopservices.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/recordlock.h"
#include "shell/sharedprogress.h"
#include "shell/shareddatamod.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/register/vhcform.h"
#include "workshop/jobsearch.h"
#include "shell/xentrycalls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString abText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

QVariant abIdOrMinusOne(int id)
{
    return id > 0 ? id : -1;
}

// An empty text travels as a single blank.
QString abNonEmpty(const QLineEdit *edit)
{
    const QString t = edit->text().trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// A date edit's day as the wire's date text; null when empty.
QVariant abDate(TZDateEdit *edit)
{
    const QDate day = qiro::ToOptionalQDate(edit->Date());
    return day.isValid() ? QVariant(day.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

} // namespace

TADV_BOOKING_FRM::TADV_BOOKING_FRM(TAdvBookingEdit &request, QWidget *owner)
    : TZForm(owner), m_request(request), q_job(std::make_unique<TZRpcClientDBQuery>()),
      q_jobitem(std::make_unique<TZRpcClientDBQuery>()), q_campaign(std::make_unique<TZRpcClientDBQuery>()),
      ds_job(std::make_unique<TDataSource>()), ds_jobitem(std::make_unique<TDataSource>()),
      ds_campaign(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("advbook"));
    setWindowTitle(abText(1004557, "Adv. Booking"));
    ds_job->SetDataSet(q_job.get());
    ds_jobitem->SetDataSet(q_jobitem.get());
    ds_campaign->SetDataSet(q_campaign.get());
    q_campaign->SetSession(qiro::masterdata::RegisterSession());
    q_campaign->SetSql({QStringLiteral(
        "select x.*, case when x.jobno < 1 then x.regno else :pjobtext end status from (select h.campaign_id, nvl(h.campaign_code, ' ') campaign_code, "
        "h.description, (select r.memo from callback_campaign_registration r where r.campaign_id = "
        "h.campaign_id and "
        "r.vin = upper(:PVIN) and r.deleted is null) regno, (select count(*) from job j join "
        "advanced_booking b on "
        "b.adv_book_id = j.adv_book_id join car c on c.car_id = b.car_id where j.campaign_code = "
        "h.campaign_code and "
        "nvl(j.wkstat_id, nvl(j.job_status, 1)) <> 10 and upper(c.vin_number) = upper(:PVIN)) jobno from "
        "callback_campaign_head h where h.deleted is null and nvl(h.valid_from, '1900-01-01 00:00:00') <= "
        ":pdate and "
        "nvl(h.valid_to, '2500-12-31 23:59:59') >= :pdate and exists (select 1 from callback_campaign_item i "
        "where "
        "i.campaign_id = h.campaign_id and get_vin_campain(:PVIN, :pmodel_id, i.from_vin, i.to_vin, "
        "i.model_id) is "
        "not null)) x order by x.campaign_code")});
    q_job->SetSession(qiro::masterdata::RegisterSession());
    q_jobitem->SetSession(qiro::masterdata::RegisterSession());
    q_job->SetSql({QStringLiteral(
        "select j.job_id, nvl(j.description, j.job_name) description, nvl(j.orign_id, 0) orign_id, "
        "paramsname('ORIGN', null, j.orign_id) orignname, nvl(j.wkstat_id, nvl(j.job_status, 1)) wkstat_id, "
        "(select s.code from work_status s where s.wkstat_id = nvl(j.wkstat_id, nvl(j.job_status, 1))) "
        "statusname, "
        "j.wptype_id, paramsname('WORKFORM_PAYTYPE', null, j.wptype_id) ptypename, j.worktype_id, "
        "paramsname('WORK_TYPE', null, j.worktype_id) jobtypename, j.fixed_price, j.job_item_no, "
        "j.gwe_repair_data_type, j.campaign_code from job j where "
        "j.adv_book_id = "
        ":wkfid and nvl(j.wkf_id, 0) = 0 and :plang > 0 order by j.job_id")});
    q_jobitem->SetSql({QStringLiteral(
        "select w.*, paramsname('WORKITEM_TYPE', null, w.witype_id) "
        "itemtypename, "
        "case when w.witype_id = 8 then w.memo else w.description end grid_desc, "
        "round(nvl(w.price, 0), :pdec) + round(nvl(w.price, 0) * nvl(w.tax_rate, 0) / 100, :pdec) brutto, "
        "w.tax_rate tax_value, paramsname('ART_UNIT', null, w.art_unit_id) unitname, case when w.art_id is not "
        "null then freestore(w.art_id) + nvl((select sum(b.reserved_quantity) from buyer_order b where b.witem_id = "
        "w.witem_id), 0) end q_free, nvl((select min(b.buyer_order_id) from buyer_order b where b.witem_id = "
        "w.witem_id), 0) bo_id from work_item w where w.job_id = :jobid and :plang > 0 order by "
        "w.item_no, "
        "w.witem_id")});
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new TZPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ts_basedata = PageControl1->AddPage(abText(1004051, "Base data"));
    ts_basedata->setObjectName(QStringLiteral("ts_basedata"));
    ts_jobs = PageControl1->AddPage(abText(1004052, "Jobs"));
    ts_jobs->setObjectName(QStringLiteral("ts_jobs"));
    layout->addWidget(PageControl1, 1);

    auto *grid = new QGridLayout(ts_basedata);
    const auto edit = [this](const char *name, bool readOnly) {
        auto *e = new QLineEdit(ts_basedata);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };
    const auto label = [this, grid](int row, int column, int id, const char *text) {
        auto *l = new QLabel(abText(id, text), ts_basedata);
        grid->addWidget(l, row, column);
        return l;
    };
    cdb_worktype = new QComboBox(ts_basedata);
    cdb_worktype->setObjectName(QStringLiteral("cdb_worktype"));
    label(0, 0, 1000506, "Work type");
    grid->addWidget(cdb_worktype, 0, 1);
    de_credate = edit("de_credate", true);
    label(0, 2, 2205889, "Utolsó módosítás dátuma");
    grid->addWidget(de_credate, 0, 3);
    e_user = edit("e_user", true);
    label(1, 2, 1003809, "Rögzítette");
    grid->addWidget(e_user, 1, 3);
    cdb_foreman = new QComboBox(ts_basedata);
    cdb_foreman->setObjectName(QStringLiteral("cdb_foreman"));
    cdb_foreman->installEventFilter(this);
    label(1, 0, 1004188, "Foreman");
    grid->addWidget(cdb_foreman, 1, 1);
    de_note = edit("de_note", true);
    dp_note = new QTimeEdit(ts_basedata);
    dp_note->setObjectName(QStringLiteral("dp_note"));
    dp_note->setDisplayFormat(QStringLiteral("HH:mm"));
    label(2, 0, 1004084, "Note date");
    auto *note = new QHBoxLayout;
    note->addWidget(de_note);
    note->addWidget(dp_note);
    grid->addLayout(note, 2, 1);
    m_usernotes = new TZMemo(ts_basedata);
    m_usernotes->setObjectName(QStringLiteral("m_usernotes"));
    m_usernotes->setMaximumHeight(80);
    label(3, 0, 1004361, "Customer notes");
    grid->addWidget(m_usernotes, 3, 1, 1, 3);

    // The vehicle and its customers: plate, VIN and own order number each with its search.
    const auto searched = [this](QLineEdit *field, const char *name, TZButton *&search) {
        search = NamedButton(ts_basedata, name, QStringLiteral("..."));
        search->setFixedWidth(28);
        auto *row = new QHBoxLayout;
        row->addWidget(field);
        row->addWidget(search);
        return row;
    };
    e_licplate = edit("e_licplate", false);
    e_licplate->setMaxLength(10);
    b_car_history = NamedButton(ts_basedata, "b_car_history", 1004561, "Car history");
    label(4, 0, 1001332, "Regist.num");
    QHBoxLayout *plate = searched(e_licplate, "b_car", b_car);
    plate->addWidget(b_car_history);
    grid->addLayout(plate, 4, 1);
    e_vin = edit("e_vin", false);
    e_vin->setMaxLength(17);
    label(4, 2, 1004068, "VIN.number");
    grid->addLayout(searched(e_vin, "b_vin", b_vin), 4, 3);
    ce_model = edit("ce_model", false);
    label(5, 0, 1004065, "Modell");
    grid->addWidget(ce_model, 5, 1);
    e_orderno = edit("e_orderno", false);
    l_orderno = label(5, 2, 1011334, "Saját rend. szám");
    grid->addLayout(searched(e_orderno, "b_orderno", b_orderno), 5, 3);
    QList<std::pair<QPlainTextEdit *, QAbstractButton *>> addressMemos;
    const auto customer = [this, grid, &label, &addressMemos](int row, int id, const char *caption, const char *name,
                                               const char *button, QLineEdit *&field, TZButton *&chooser,
                                               const char *eventsName, int *customerId) {
        label(row, 0, id, caption);
        field = new QLineEdit(ts_basedata);
        field->setObjectName(QLatin1String(name));
        chooser = NamedButton(ts_basedata, button, QStringLiteral("..."));
        chooser->setFixedWidth(28);
        // The customer's history.
        TZButton *events = NamedButton(ts_basedata, eventsName, QStringLiteral("!"));
        events->setFixedWidth(28);
        QFont bold = events->font();
        bold.setBold(true);
        events->setFont(bold);
        connect(events, &QPushButton::clicked, this, [customerId] {
            if (*customerId > 0)
                ShowCustomerEvents(*customerId);
        });
        auto *box = new QHBoxLayout;
        box->addWidget(field);
        box->addWidget(chooser);
        box->addWidget(events);
        // The customer's address, phone and e-mail, read-only.
        auto *address = new QPlainTextEdit(ts_basedata);
        address->setObjectName(QString::fromLatin1(name).replace(QStringLiteral("e_"), QStringLiteral("m_")));
        address->setReadOnly(true);
        address->setMaximumHeight(48);
        box->addWidget(address, 1);
        addressMemos.append({address, events});
        grid->addLayout(box, row, 1, 1, 3);
    };
    customer(6, 1004057, "Payer", "e_payer", "b_payer", e_payer, b_payer, "ZSpb_cusevents", &m_payerId);
    customer(7, 1004058, "Owner", "e_owner", "b_owner", e_owner, b_owner, "ZSpeedButton1", &m_ownerId);
    customer(8, 1004056, "Order", "e_order", "b_order", e_order, b_order, "ZSpeedButton2", &m_orderId);
    m_payer = addressMemos.at(0).first;
    m_owner = addressMemos.at(1).first;
    m_order = addressMemos.at(2).first;
    m_addressButtons = {addressMemos.at(0).second, addressMemos.at(1).second, addressMemos.at(2).second};
    rgp_return_tax = new QGroupBox(abText(1001048, "Áfa visszaigényelhető"), ts_basedata);
    rgp_return_tax->setObjectName(QStringLiteral("rgp_return_tax"));
    rgp_return_tax_items = new QButtonGroup(rgp_return_tax);
    auto *returnTax = new QHBoxLayout(rgp_return_tax);
    int returnTaxIndex = 0;
    for (const char *item : {"Nem", "Részben", "Teljesen"}) {
        auto *radio = new QRadioButton(QString::fromUtf8(item), rgp_return_tax);
        rgp_return_tax_items->addButton(radio, returnTaxIndex++);
        returnTax->addWidget(radio);
    }
    rgp_return_tax_items->button(0)->setChecked(true);
    grid->addWidget(rgp_return_tax, 11, 0, 1, 4);

    // The vehicle's catalogue texts with their pickers, engine, car type, colour, dates
    // and kilometres.
    gb_car = new QGroupBox(abText(1004118, "Car document"), ts_basedata);
    gb_car->setObjectName(QStringLiteral("gb_car"));
    gb_car->setMinimumWidth(460);
    auto *car = new QGridLayout(gb_car);
    const auto picked = [this, car](int row, int column, const char *name, int id, const char *caption,
                                    QLineEdit *&field, TZButton *&picker) {
        auto *label = new QLabel(abText(id, caption), gb_car);
        car->addWidget(label, row, column);
        field = new QLineEdit(gb_car);
        field->setObjectName(QLatin1String(name));
        label->setBuddy(field);
        picker = NamedButton(gb_car, (QByteArray(name) + "_pick").constData(), QStringLiteral("..."));
        picker->setFixedWidth(28);
        auto *box = new QHBoxLayout;
        box->addWidget(field);
        box->addWidget(picker);
        car->addLayout(box, row, column + 1);
    };
    picked(0, 0, "TBrand", 1010194, "&Márka", TBrand, b_brand);
    picked(0, 2, "TModel", 1010190, "Mode&ll", TModel, b_model);
    picked(1, 0, "TType", 1010193, "&Felszereltség", TType, b_type);
    picked(1, 2, "TDesign", 1010202, "&Kivitel", TDesign, b_design);
    picked(2, 0, "e_motorcode", 1004239, "Motor code", e_motorcode, b_motorcode);
    car->addWidget(new QLabel(abText(1004066, "Motor serial"), gb_car), 2, 2);
    e_motorserial = new QLineEdit(gb_car);
    e_motorserial->setObjectName(QStringLiteral("e_motorserial"));
    car->addWidget(e_motorserial, 2, 3);
    car->addWidget(new QLabel(abText(1004858, "FCJ gk.tipus"), gb_car), 3, 0);
    cdb_model = new QComboBox(gb_car);
    cdb_model->setObjectName(QStringLiteral("cdb_model"));
    car->addWidget(cdb_model, 3, 1);
    car->addWidget(new QLabel(abText(1004071, "Year of prod."), gb_car), 3, 2);
    e_prodyear = new QLineEdit(gb_car);
    e_prodyear->setObjectName(QStringLiteral("e_prodyear"));
    car->addWidget(e_prodyear, 3, 3);
    car->addWidget(new QLabel(abText(1004324, "Colour"), gb_car), 4, 0);
    cdb_colour = new QComboBox(gb_car);
    cdb_colour->setObjectName(QStringLiteral("cdb_colour"));
    cdb_colour->installEventFilter(this);
    e_colour = new QLineEdit(gb_car);
    e_colour->setObjectName(QStringLiteral("e_colour"));
    e_colour->setMaxLength(20);
    auto *colour = new QHBoxLayout;
    colour->addWidget(cdb_colour);
    colour->addWidget(e_colour);
    car->addLayout(colour, 4, 1, 1, 3);
    const auto dateEdit = [this, car](int row, int column, const char *name, int id, const char *caption) {
        car->addWidget(new QLabel(abText(id, caption), gb_car), row, column);
        auto *d = new TZDateEdit(gb_car);
        d->setObjectName(QLatin1String(name));
        car->addWidget(d, row, column + 1);
        return d;
    };
    de_firstinstall = dateEdit(5, 0, "de_firstinstall", 1004069, "First install");
    de_sale = dateEdit(5, 2, "de_sale", 1003353, "Eladás dátuma");
    de_greenvalid = dateEdit(6, 0, "de_greenvalid", 1010029, "Zöld k. érv");
    de_carvalid = dateEdit(6, 2, "de_carvalid", 1010030, "Műszaki érv.");
    const auto kilometres = [this, car](int row, int column, const char *name, int id, const char *caption) {
        car->addWidget(new QLabel(abText(id, caption), gb_car), row, column);
        auto *n = new QSpinBox(gb_car);
        n->setObjectName(QLatin1String(name));
        n->setRange(0, 9999999);
        car->addWidget(n, row, column + 1);
        return n;
    };
    ce_avarageusage = kilometres(7, 0, "ce_avarageusage", 1010031, "Átl. km/év");
    ce_servicetime = kilometres(7, 2, "ce_servicetime", 1010032, "Szerviz ciklus (km)");
    // The vehicle document stands beside the booking head.
    grid->addWidget(gb_car, 0, 4, 14, 1, Qt::AlignTop);

    // The mobility module's state and the diagnostic system's work order.
    l_volm_state = new QLabel(QStringLiteral("VOLM státus"), ts_basedata);
    e_volm_state = edit("e_volm_state", true);
    b_volm_datas = NamedButton(ts_basedata, "b_volm_datas", QStringLiteral("VOLM információk"));
    b_classify = NamedButton(ts_basedata, "b_classify", QStringLiteral("Besorol"));
    grid->addWidget(l_volm_state, 12, 0);
    auto *volmRow = new QHBoxLayout;
    volmRow->addWidget(e_volm_state, 1);
    volmRow->addWidget(b_volm_datas);
    volmRow->addWidget(b_classify);
    grid->addLayout(volmRow, 12, 1, 1, 3);
    p_xentry = new QWidget(ts_basedata);
    p_xentry->setObjectName(QStringLiteral("p_xentry"));
    auto *xentryRow = new QHBoxLayout(p_xentry);
    xentryRow->setContentsMargins(0, 0, 0, 0);
    xentryRow->addWidget(new QLabel(abText(1012113, "Xentry azonosító: "), p_xentry));
    e_xentry_id = new QLineEdit(p_xentry);
    e_xentry_id->setObjectName(QStringLiteral("e_xentry_id"));
    e_xentry_id->setReadOnly(true);
    e_xentry_id->setMaxLength(10);
    xentryRow->addWidget(e_xentry_id);
    btn_xentry_edit = NamedButton(p_xentry, "btn_xentry_edit", QStringLiteral("Xentry bizonylat szerkesztése"));
    b_unlink = NamedButton(p_xentry, "b_unlink", QStringLiteral("Xentry bizonylat szétkapcsolása"));
    xentryRow->addWidget(btn_xentry_edit);
    xentryRow->addWidget(b_unlink);
    xentryRow->addStretch(1);
    grid->addWidget(p_xentry, 13, 0, 1, 4);
    p_xentry->hide();

    tv_grid = new TZcxGrid(ts_basedata);
    tv_grid->setObjectName(QStringLiteral("tv_grid"));
    tv = tv_grid->CreateView();
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const auto &[field, id, caption, width] : {std::tuple{"CAMPAIGN_CODE", 1012145, "Kampány kód", 110},
                                                    std::tuple{"DESCRIPTION", 1002049, "Megnevezés", 240},
                                                    std::tuple{"STATUS", 1000044, "Megjegyzés", 160}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(field));
        column->SetCaption(abText(id, caption));
        column->SetWidth(width);
    }
    tv->SetDataSource(ds_campaign.get());
    tv_grid->setMaximumHeight(110);
    b_campaign_not_need = NamedButton(ts_basedata, "b_campaign_not_need", 1000046, "Módosít");
    b_campaign_to_job = NamedButton(ts_basedata, "b_campaign_to_job", 1012280, "Megrendelt muka készítése");
    b_log = NamedButton(ts_basedata, "b_log", 1000505, "&Napló");
    auto *campaignButtons = new QVBoxLayout;
    campaignButtons->addWidget(b_campaign_not_need);
    campaignButtons->addWidget(b_campaign_to_job);
    campaignButtons->addWidget(b_log);
    campaignButtons->addStretch(1);
    grid->addWidget(tv_grid, 10, 0, 1, 3);
    grid->addLayout(campaignButtons, 10, 3);
    auto *buttons = new QHBoxLayout;
    b_advisor = NamedButton(ts_basedata, "b_advisor", 1004363, "Advisor sch");
    b_workers = NamedButton(ts_basedata, "b_workers", 1004854, "Szerviz dolgozók");
    b_storno = NamedButton(ts_basedata, "b_storno", 1004560, "Cancel Adv.Book");
    // The manufacturer's service history is not reached from here.
    b_service_history =
        NamedButton(ts_basedata, "b_service_history", 1004369, "Service history (required internet connection)");
    b_service_history->setEnabled(false);
    b_ok = NamedButton(ts_basedata, "b_ok", 1000035, "Ok");
    b_close = NamedButton(ts_basedata, "b_close", 1000037, "Close");
    b_sent_to_xentry = NamedButton(ts_basedata, "b_sent_to_xentry", 1013360, "XENTRY-be küldés");
    for (TZButton *b : {b_advisor, b_workers, b_storno, b_sent_to_xentry, b_service_history})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    grid->addLayout(buttons, 9, 0, 1, 4);

    auto *jobs = new QVBoxLayout(ts_jobs);
    const auto gridOf =
        [this](const char *name, TZcxGridDBTableView *&view, TDataSource *source,
               std::initializer_list<std::tuple<const char *, int, const char *, int>> columns) {
            auto *grid = new TZcxGrid(ts_jobs);
            grid->setObjectName(QLatin1String(name));
            view = grid->CreateView();
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            for (const auto &[field, id, caption, width] : columns) {
                TZcxGridDBColumn *column = view->CreateColumn();
                column->SetFieldName(QLatin1String(field));
                column->SetCaption(abText(id, caption));
                column->SetWidth(width);
            }
            view->SetDataSource(source);
            return grid;
        };
    g_job_grid = gridOf("g_job_grid", dbg_jobs, ds_job.get(),
                        {{"DESCRIPTION", 1004087, "Description", 260},
                         {"ORIGNNAME", 1004088, "Orign", 90},
                         {"STATUSNAME", 1004089, "Status", 90},
                         {"PTYPENAME", 1004086, "Job pay type", 100},
                         {"JOBTYPENAME", 1004243, "Job type", 100},
                         {"FIXED_PRICE", 1004006, "Fixed price", 90}});
    g_item_grid = gridOf("g_item_grid", dbg_items, ds_jobitem.get(),
                         {{"ITEM_NO", 1004092, "It.no.", 50},
                          {"ITEMTYPENAME", 1004093, "Item type", 90},
                          {"ART_NUMBER", 1004175, "Code", 110},
                          {"GRID_DESC", 1004094, "Description", 220},
                          {"QUANTITY", 1004095, "Quantity", 70},
                          {"UNITNAME", 1004096, "Unit", 50},
                          {"Q_FREE", 1004309, "Stock", 60},
                          {"BRUTTO", 1004535, "Br.price", 90},
                          {"DISCOUNT", 1003232, "Discount%", 70}});
    // A part item not yet issued that the free stock does not cover stands out.
    dbg_items->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        const int position = dbg_items->RowPosition(row);
        TField *part = q_jobitem->Active() ? q_jobitem->FindField(QStringLiteral("ART_ID")) : nullptr;
        if (!part || position < 0 || position >= q_jobitem->RecordCount())
            return;
        const auto value = [this, position](const char *name) {
            TField *f = q_jobitem->FindField(QLatin1String(name));
            return f ? q_jobitem->ValueAt(position, f) : QVariant();
        };
        if (q_jobitem->ValueAt(position, part).toInt() > 0 && value("WKSTAT_ID").toInt() < 7 &&
            value("QUANTITY").toDouble() > value("Q_FREE").toDouble())
            ApplyGridRowStyle(text, brush, 43, selected, dbg_items->hasFocus());
    };
    jobs->addWidget(g_job_grid, 1);
    jobs->addWidget(g_item_grid, 1);
    auto *sums = new QGridLayout;
    // One line per kind of sum, the net and the gross amount in a column each under its heading.
    sums->addWidget(new QLabel(abText(1003072, "Netto"), ts_jobs), 0, 1, Qt::AlignHCenter);
    sums->addWidget(new QLabel(abText(1003074, "Brutto"), ts_jobs), 0, 2, Qt::AlignHCenter);
    const auto sum = [this, sums](int row, int column, const char *name, int id, const char *caption) {
        auto *e = new QLineEdit(ts_jobs);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        if (id)
            sums->addWidget(new QLabel(abText(id, caption), ts_jobs), row, 0);
        sums->addWidget(e, row, column);
        return e;
    };
    ce_part_netto = sum(1, 1, "ce_part_netto", 1004101, "Part");
    ce_labour_netto = sum(2, 1, "ce_labour_netto", 1004102, "Labour");
    ce_sum_netto = sum(3, 1, "ce_sum_netto", 1004103, "Summma");
    ce_part_brutto = sum(1, 2, "ce_part_brutto", 0, nullptr);
    ce_labour_brutto = sum(2, 2, "ce_labour_brutto", 0, nullptr);
    ce_sum_brutto = sum(3, 2, "ce_sum_brutto", 0, nullptr);
    QFont strong = ce_sum_brutto->font();
    strong.setBold(true);
    ce_sum_brutto->setFont(strong);
    jobs->addLayout(sums);
    // The appointment, read-only here, and the estimated price kept on Close.
    auto *estimate = new QHBoxLayout;
    estimate->addWidget(new QLabel(abText(1004084, "Note date"), ts_jobs));
    de_note_1 = new QLineEdit(ts_jobs);
    de_note_1->setObjectName(QStringLiteral("de_note_1"));
    de_note_1->setReadOnly(true);
    dp_note_1 = new QLineEdit(ts_jobs);
    dp_note_1->setObjectName(QStringLiteral("dp_note_1"));
    dp_note_1->setReadOnly(true);
    dp_note_1->setMaximumWidth(70);
    estimate->addWidget(de_note_1);
    estimate->addWidget(dp_note_1);
    estimate->addSpacing(20);
    estimate->addWidget(new QLabel(abText(1004126, "Estameted price"), ts_jobs));
    CurrencyEdit8 = new TZCurrencyEdit(ts_jobs);
    CurrencyEdit8->setObjectName(QStringLiteral("CurrencyEdit8"));
    estimate->addWidget(CurrencyEdit8);
    estimate->addStretch(1);
    jobs->addLayout(estimate);
    auto *jobButtons = new QHBoxLayout;
    btn_new = NamedButton(ts_jobs, "btn_new", 1000032, "New");
    btn_fcj = NamedButton(ts_jobs, "btn_fcj", 1004104, "FCJ menu");
    btn_modify = NamedButton(ts_jobs, "btn_modify", 1000033, "Modify");
    btn_delete = NamedButton(ts_jobs, "btn_delete", 1000034, "Delete");
    btn_close2 = NamedButton(ts_jobs, "btn_close2", 1000035, "Close");
    b_storno_1 = NamedButton(ts_jobs, "b_storno_1", 1004560, "Cancel Adv.Book");
    for (TZButton *b : {btn_new, btn_fcj, btn_modify, btn_delete, b_storno_1})
        jobButtons->addWidget(b);
    jobButtons->addStretch(1);
    jobButtons->addWidget(btn_close2);
    jobs->addLayout(jobButtons);

    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(abText(1004081, "Status"), this));
    e_status = new QLineEdit(this);
    e_status->setObjectName(QStringLiteral("e_status"));
    e_status->setReadOnly(true);
    status->addWidget(e_status);
    status->addWidget(new QLabel(abText(1004082, "Workform number"), this));
    e_wkf_number = new QLineEdit(this);
    e_wkf_number->setObjectName(QStringLiteral("e_wkf_number"));
    e_wkf_number->setReadOnly(true);
    QFont bold = e_wkf_number->font();
    bold.setBold(true);
    e_wkf_number->setFont(bold);
    status->addWidget(e_wkf_number);
    layout->addLayout(status);

    // Creation: the lists, the required fields, the flags the site sets.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        FillScheduleLookupCombo(cdb_worktype, base->GetWorkTypeDS(), "worktype_id", "worktypename");
        FillScheduleLookupCombo(cdb_foreman,
                                dm ? base->GetForemenDS(QString(), dm->CurrentSiteId()) : nullptr,
                                "cus_link_id", "name");
    }
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        FillScheduleLookupCombo(cdb_model, base->GetCarTypeDS(), "cartype_id", "cartypename");
        FillScheduleLookupCombo(cdb_colour, base->GetColourDS(), "colour_id", "description");
    }
    qiro::invoicing::MarkRequired(cdb_worktype);
    qiro::invoicing::MarkRequired(m_usernotes);
    if (dm && dm->GetSysParamFlag(QStringLiteral("advbook_advisor_required")))
        qiro::invoicing::MarkRequired(cdb_foreman);
    rgp_return_tax->setVisible(!(dm && dm->IsCountryCZ()));
    const bool orderNo = dm && (dm->GetSysParamFlag(QStringLiteral("active_ncar_module")) ||
                                dm->GetSysParamFlag(QStringLiteral("active_ucar_module")));
    // The model text comes from the catalogue where the site says so.
    ce_model->setEnabled(!(dm && dm->GetSysParamFlag(QStringLiteral("cartype_desc_from_params"))));
    l_orderno->setVisible(orderNo);
    e_orderno->setVisible(orderNo);
    b_orderno->setVisible(orderNo);
    m_volm = AdvBookingVolmActive();
    for (QWidget *w : std::initializer_list<QWidget *>{l_volm_state, e_volm_state, b_volm_datas, b_classify})
        w->setVisible(m_volm);
    m_xentrySend = HasXentryInterface() && dm && dm->GetSysParamFlag(QStringLiteral("enabled_appointment_wkf"));
    b_sent_to_xentry->setVisible(m_xentrySend);
    if (dm) {
        m_plateSeparator = dm->GetSysParamStr(QStringLiteral("lic_plate_separator"));
        m_oneJob = dm->GetSysParamFlag(QStringLiteral("workform_1_job"));
    }

    // Opening with the caller's values.
    // A new booking starts with the caller's plate and VIN and the work-item editor's
    // remembered kind forgotten.
    qiro::repairorder::LastWorkItemChoices().kind = 0;
    e_licplate->setText(request.licencePlate.toUpper());
    e_vin->setText(request.vin.trimmed().toUpper());
    cdb_worktype->setCurrentIndex(
        std::max(0, cdb_worktype->findData(request.workTypeId > 0 ? request.workTypeId : 1)));
    if (request.carId > 0) {
        read_car(request.carId);
        m_bookingCarId = m_carId;
        m_bookingCarHadPlate = !e_licplate->text().trimmed().isEmpty();
    }
    m_editable = request.editable;
    m_recorder = dm ? dm->LoggedUserData().id : 0;
    m_bookingId = request.bookingId;
    b_workers->setVisible(!request.hideWorkersButton);

    PageControl1->SetOnChanging([this](int, int) { return m_bookingId > 0; });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == ts_jobs) {
            if (!q_job->Active())
                refresh_job(true, true);
            dbg_jobs->setFocus();
        }
    });
    connect(dbg_jobs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                if (m_busy || !index.isValid())
                    return;
                q_job->SetRecNo(dbg_jobs->RowPosition(index.row()) + 1);
                SetJobsFocused(true);
                q_jobAfterScroll();
            });
    connect(dbg_items->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                if (m_busy || !index.isValid())
                    return;
                q_jobitem->SetRecNo(dbg_items->RowPosition(index.row()) + 1);
                SetJobsFocused(false);
                q_jobitemAfterScroll();
            });
    dbg_jobs->installEventFilter(this);
    dbg_items->installEventFilter(this);
    for (TZcxGridDBTableView *view : {dbg_jobs, dbg_items})
        connect(view, &QAbstractItemView::doubleClicked, this, [this, view] {
            SetJobsFocused(view == dbg_jobs);
            if (btn_modify->isEnabled())
                btn_modifyClick();
        });
    connect(tv->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                if (m_busy || !index.isValid())
                    return;
                q_campaign->SetRecNo(tv->RowPosition(index.row()) + 1);
                this->campaignButtons();
            });
    connect(b_campaign_not_need, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_campaign_not_needClick);
    connect(b_campaign_to_job, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_campaign_to_jobClick);
    connect(btn_new, &QPushButton::clicked, this, &TADV_BOOKING_FRM::btn_newClick);
    connect(btn_fcj, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_fcjClick);
    connect(btn_modify, &QPushButton::clicked, this, &TADV_BOOKING_FRM::btn_modifyClick);
    connect(btn_delete, &QPushButton::clicked, this, &TADV_BOOKING_FRM::btn_deleteClick);
    connect(btn_close2, &QPushButton::clicked, this, &TADV_BOOKING_FRM::btn_close2Click);
    connect(b_storno_1, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_storno_1Click);
    connect(b_log, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_logClick);
    connect(b_ok, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_okClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_storno, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_storno_1Click);
    connect(b_advisor, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_advisorClick);
    connect(b_volm_datas, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_volm_datasClick);
    connect(b_classify, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_classifyClick);
    connect(btn_xentry_edit, &QPushButton::clicked, this, &TADV_BOOKING_FRM::btn_xentry_editClick);
    connect(b_unlink, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_unlinkClick);
    connect(b_sent_to_xentry, &QPushButton::clicked, this, &TADV_BOOKING_FRM::b_sent_to_xentryClick);
    connect(b_workers, &QPushButton::clicked, this, [this] { ShowWorkersSchedule(this); });
    for (TZButton *search : {b_car, b_vin, b_orderno})
        connect(search, &QPushButton::clicked, this, [this, search] { e_vinButtonClick(search); });
    e_licplate->installEventFilter(this);
    // The catalogue texts: a typed text forgets its id, leaving it with text and no id
    // opens its picker.
    for (auto [field, picker, kind] : {std::tuple{TBrand, b_brand, 0}, std::tuple{TModel, b_model, 1},
                                       std::tuple{TType, b_type, 2}, std::tuple{TDesign, b_design, 3},
                                       std::tuple{e_motorcode, b_motorcode, 4}}) {
        connect(picker, &QPushButton::clicked, this, [this, kind] { pickCatalogue(kind); });
        connect(field, &QLineEdit::textEdited, this, [this, kind] {
            if (!m_busy)
                m_catalogueIds[kind] = 0;
        });
        connect(field, &QLineEdit::editingFinished, this, [this, field, kind] {
            if (!m_busy && m_catalogueIds[kind] == 0 && !field->text().trimmed().isEmpty() &&
                QApplication::focusWidget() != b_close && isVisible())
                pickCatalogue(kind);
        });
    }
    for (QLineEdit *upper : {e_vin, e_motorserial, e_orderno})
        connect(upper, &QLineEdit::textEdited, this, [upper](const QString &text) {
            const int at = upper->cursorPosition();
            upper->setText(text.toUpper());
            upper->setCursorPosition(at);
        });
    connect(e_vin, &QLineEdit::editingFinished, this, &TADV_BOOKING_FRM::e_vinExit);
    connect(b_car_history, &QPushButton::clicked, this, [this] {
        TRepairHistoryRequest history;
        history.carId = m_carId;
        history.plate = e_licplate->text();
        history.vin = e_vin->text();
        history.ownerId = m_ownerId;
        history.payerId = m_payerId;
        history.ownerName = e_owner->text();
        history.payerName = e_payer->text();
        ShowRepairHistory(history, this);
    });
    connect(b_payer, &QPushButton::clicked, this, [this] {
        const int before = m_payerId;
        chooseCustomer(e_payer, m_payerId);
        if (m_payerId <= 0)
            return;
        // The same payer again on a saved booking: the booking as it was stored.
        if (m_payerId == before && m_bookingId > 0) {
            read_head();
            return;
        }
        // A changed payer becomes the owner where there is none or it is the same customer;
        // an unchanged one fills an empty owner id.
        if (m_payerId != before && (m_ownerId <= 0 || m_ownerId == m_payerId)) {
            m_ownerId = m_payerId;
            e_owner->setText(e_payer->text());
        } else if (m_payerId == before) {
            if (m_ownerId <= 0)
                m_ownerId = m_payerId;
            // A new booking's vehicle with its own customers again.
            if (m_carId > 0)
                read_car(m_carId);
        }
        fillLinkedOrderer();
        showCustomers();
    });
    connect(b_owner, &QPushButton::clicked, this, [this] {
        const int before = m_ownerId;
        chooseCustomer(e_owner, m_ownerId);
        if (m_ownerId > 0 && m_ownerId == before && m_bookingId > 0) {
            read_head();
            return;
        }
        // A newly chosen owner brings its current version.
        if (m_ownerId > 0 && m_ownerId != before)
            m_ownerVer = qiro::masterdata::RegisterQueryRow(
                             QStringLiteral("select cusver(cus_id) cus_ver from customer where cus_id = :owner"),
                             {{QStringLiteral("owner"), m_ownerId}})
                             .value(QStringLiteral("CUS_VER"))
                             .toInt();
        // An empty payer, or the same customer, follows the owner.
        if (m_ownerId > 0 && (m_payerId <= 0 || m_payerId == m_ownerId)) {
            m_payerId = m_ownerId;
            e_payer->setText(e_owner->text());
            fillLinkedOrderer();
        }
        showCustomers();
    });
    connect(b_order, &QPushButton::clicked, this, [this] {
        chooseCustomer(e_order, m_orderId);
        showCustomers();
    });
    for (auto [field, id] :
         {std::pair{e_payer, &m_payerId}, std::pair{e_owner, &m_ownerId}, std::pair{e_order, &m_orderId}}) {
        connect(field, &QLineEdit::textEdited, this, [this, field, id](const QString &text) {
            *id = 0;
            // A typed payer forgets the ordering customer too.
            if (field == e_payer) {
                m_orderId = 0;
                e_order->clear();
            }
            // The customer search opens by itself when the typed text reaches the site's length.
            Tdata_mod *dm = Tdata_mod::Instance();
            const int autoChars = dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
            const qsizetype previous = field->property("typedLength").toLongLong();
            field->setProperty("typedLength", qint64(text.size()));
            if (autoChars > 0 && field->hasFocus() && text.size() == autoChars && text.size() == previous + 1)
                chooserOf(field)->click();
        });
        // Leaving a typed customer without choosing one runs the choice, unless on the way
        // to Close.
        connect(field, &QLineEdit::editingFinished, this, [this, field, id] {
            if (!m_busy && *id <= 0 && !field->text().trimmed().isEmpty() && m_editable && isVisible() &&
                QApplication::focusWidget() != b_close && chooserOf(field)->isEnabled())
                chooserOf(field)->click();
        });
    }
    // Typing into a vehicle's identification forgets the vehicle and its customers.
    for (QLineEdit *identity : {e_licplate, e_vin, e_orderno})
        connect(identity, &QLineEdit::textEdited, this, [this, identity] { forgetCar(identity); });
    connect(e_licplate, &QLineEdit::editingFinished, this, [this] {
        if (!m_busy && m_carId <= 0 && !e_licplate->text().trimmed().isEmpty() &&
            QApplication::focusWidget() != b_close && m_editable && isVisible())
            e_vinButtonClick(e_licplate);
    });
    connect(e_licplate, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = e_licplate->cursorPosition();
        e_licplate->setText(text.toUpper());
        e_licplate->setCursorPosition(at);
    });
    button_enabled();
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    FinishCreate();
}

void TADV_BOOKING_FRM::done(int result)
{
    // The window keeps its size per user.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

TADV_BOOKING_FRM::~TADV_BOOKING_FRM()
{
    DisconnectFieldsFromWindow();
    dbg_jobs->SetDataSource(nullptr);
    dbg_items->SetDataSource(nullptr);
    tv->SetDataSource(nullptr);
}

void TADV_BOOKING_FRM::chooseCustomer(QLineEdit *edit, int &id)
{
    QString text = edit->text();
    const int chosen = TNeighbourServices::ChooseCustomer(this, id, text, 0);
    if (chosen <= 0)
        return;
    id = chosen;
    edit->setText(text);
    m_payerVer = m_payerId > 0 ? m_payerVer : 0;
}

void TADV_BOOKING_FRM::b_carClick()
{
    e_vinButtonClick(e_licplate);
}

void TADV_BOOKING_FRM::e_vinButtonClick(const QObject *sender)
{
    QString plate, vin, orderNo;
    if (sender == e_licplate || sender == b_car) {
        plate = e_licplate->text().trimmed();
    } else if (sender == e_vin || sender == b_vin) {
        vin = e_vin->text().trimmed();
    } else if (sender == e_orderno || sender == b_orderno) {
        orderNo = e_orderno->text().trimmed();
    } else {
        plate = e_licplate->text().trimmed();
        vin = e_vin->text().trimmed();
        orderNo = e_orderno->text().trimmed();
    }
    // A booking without a vehicle, or with a placeholder vehicle without plate, says when
    // nothing was found; one without a vehicle, or with a plated one, takes a single match.
    const bool noCar = m_bookingCarId <= 0;
    const bool showNotFound = noCar || !m_bookingCarHadPlate;
    const bool takeSingle = noCar || m_bookingCarHadPlate;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool checkBrand = dm && dm->GetSysParamFlag(QStringLiteral("main_brand_required"));
    QString spare, guid;
    const int chosen = ChooseVehicle(0, orderNo, vin, plate, spare, guid, 0, takeSingle, showNotFound, false, false,
                                     checkBrand, false);
    // A booking's vehicle without plate is a placeholder the chosen vehicle replaces.
    const int loaded = m_loadedCarId;
    if (loaded > 0 && chosen > 0 && chosen != loaded && m_plateAtEntry.trimmed().isEmpty())
        m_replacedCarId = loaded;
    if (chosen <= 0)
        return;
    read_car(chosen);
    if (m_replacedCarId <= 0 || m_replacedCarId == chosen || m_loadedPayerId <= 0 ||
        m_payerId == m_loadedPayerId)
        return;
    const int answer = AppMessageDlg(
        abText(1012048,
               "A kiválasztott jármű költségviselője eltér az előjegyzésétől. Az előjegyzés költségviselője "
               "maradjon?"),
        mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbCancel, mbYes);
    if (answer == ModalResultOf(mbCancel)) {
        const int placeholder = m_replacedCarId;
        m_replacedCarId = 0;
        read_car(placeholder);
        QScopedValueRollback<bool> busy(m_busy, true);
        e_licplate->setText(m_plateAtEntry);
    } else if (answer == ModalResultOf(mbYes)) {
        m_payerId = m_ownerId = m_orderId = m_loadedPayerId;
        m_payerVer = m_loadedPayerVer;
        e_payer->setText(m_loadedPayerName);
        e_owner->setText(m_loadedPayerName);
        e_order->setText(m_loadedPayerName);
        showCustomers();
    }
}

void TADV_BOOKING_FRM::forgetCar(QLineEdit *typedInto)
{
    if (m_busy || m_carId <= 0)
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    m_carId = 0;
    for (QLineEdit *identity : {e_licplate, e_vin, e_orderno})
        if (identity != typedInto)
            identity->clear();
    ce_model->clear();
    m_brandId = 0;
    m_modell.clear();
    m_equipment.clear();
    m_body.clear();
    m_payerId = m_ownerId = m_orderId = 0;
    for (QLineEdit *customer : {e_payer, e_owner, e_order})
        customer->clear();
    clearVehicle();
    showCustomers();
    q_campaign->Close();
}

TZButton *TADV_BOOKING_FRM::chooserOf(const QLineEdit *field) const
{
    return field == e_payer ? b_payer : field == e_owner ? b_owner : b_order;
}

void TADV_BOOKING_FRM::showCustomers()
{
    QPlainTextEdit *memos[] = {m_payer, m_owner, m_order};
    const int ids[] = {m_payerId, m_ownerId, m_orderId};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap c =
            ids[i] > 0 ? qiro::masterdata::RegisterQueryRow(
                             QStringLiteral("select cus_postcode, cus_city, cus_address, trim(coalesce(cus_tel, '') || ' ' "
                                            "|| coalesce(cus_mobil, '')) phones, inv_email, vip from customer where "
                                            "cus_id = :cusid"),
                             {{QStringLiteral("cusid"), ids[i]}})
                       : QVariantMap();
        const auto v = [&c](const char *name) { return c.value(QLatin1String(name)).toString().trimmed(); };
        if (c.isEmpty()) {
            memos[i]->clear();
            continue;
        }
        ShowCusAddressText(memos[i], m_addressButtons[i], v("CUS_POSTCODE"), v("CUS_ADDRESS"), v("CUS_CITY"),
                           v("PHONES"), QString(), QString(), v("INV_EMAIL"), v("VIP"), QString(), QString());
    }
    // The ordering customer is chosen only for a payer.
    const bool orderer = m_editable && m_payerId > 0;
    e_order->setReadOnly(!orderer);
    b_order->setEnabled(orderer);
}

void TADV_BOOKING_FRM::fillLinkedOrderer()
{
    if (m_orderId > 0 || m_payerId <= 0)
        return;
    // The first customer linked to the payer is the one who orders the work.
    const QVariantMap linked =
        qiro::masterdata::RegisterQueryRow(QStringLiteral("select c.cus_id, c.cus_name from cus_tree t join "
                                                          "customer c on c.cus_id = t.cus_2 where t.cus_1 = "
                                                          ":cusid and t.deleted is null order by t.id"),
                                           {{QStringLiteral("cusid"), m_payerId}});
    if (linked.isEmpty())
        return;
    m_orderId = linked.value(QStringLiteral("CUS_ID")).toInt();
    e_order->setText(linked.value(QStringLiteral("CUS_NAME")).toString().trimmed());
}

void TADV_BOOKING_FRM::read_car(int carId)
{
    const QVariantMap car = qiro::masterdata::RegisterQueryRow(
        QStringLiteral(
            "select c.car_id, c.lic_plate_num, c.vin_number, c.cartype_desc, c.brand_id, c.modell, "
            "c.felszereltseg, c.kivitel, c.order_number, c.payer, c.owner, c.contact_cus_id, c.motor_serial, "
            "c.motor_type, c.cartype_id, c.product_date, c.colour_id, c.colour, c.first_install_date, c.sale_date, "
            "c.green_valid, c.car_valid, c.avarage_usage, c.service_time, c.return_tax, cusver(c.payer) payer_ver, "
            "cusver(c.owner) owner_ver, (select b.brand from "
            "ncar_brand b where b.brand_id = c.brand_id) brandname, (select "
            "p.cus_name "
            "from customer p where p.cus_id = c.payer) payername, (select o.cus_name from customer o where "
            "o.cus_id = c.owner) ownername, (select r.cus_name from customer r where r.cus_id = "
            "c.contact_cus_id) ordername from car c where c.car_id = :car"),
        {{QStringLiteral("car"), carId}});
    if (car.isEmpty())
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    m_carId = carId;
    m_loadedCarId = carId;
    e_licplate->setText(car.value(QStringLiteral("LIC_PLATE_NUM")).toString());
    e_vin->setText(car.value(QStringLiteral("VIN_NUMBER")).toString());
    ce_model->setText(car.value(QStringLiteral("CARTYPE_DESC")).toString());
    // The own order number edit keeps what it holds: it may be what the vehicle was found by.
    m_brandId = car.value(QStringLiteral("BRAND_ID")).toInt();
    m_modell = car.value(QStringLiteral("MODELL")).toString();
    m_equipment = car.value(QStringLiteral("FELSZERELTSEG")).toString();
    m_body = car.value(QStringLiteral("KIVITEL")).toString();
    m_payerId = car.value(QStringLiteral("PAYER")).toInt();
    m_ownerId = car.value(QStringLiteral("OWNER")).toInt();
    m_orderId = car.value(QStringLiteral("CONTACT_CUS_ID")).toInt();
    m_payerVer = car.value(QStringLiteral("PAYER_VER")).toInt();
    m_ownerVer = car.value(QStringLiteral("OWNER_VER")).toInt();
    showReturnTax(car.value(QStringLiteral("RETURN_TAX")).toString());
    e_payer->setText(car.value(QStringLiteral("PAYERNAME")).toString());
    e_owner->setText(car.value(QStringLiteral("OWNERNAME")).toString().trimmed());
    e_order->setText(car.value(QStringLiteral("ORDERNAME")).toString().trimmed());
    showCustomers();
    showVehicle(car);
    set_mainbrand(m_brandId);
    refresh_campaign();
}

void TADV_BOOKING_FRM::showVehicle(const QVariantMap &car)
{
    QScopedValueRollback<bool> busy(m_busy, true);
    const auto v = [&car](const char *name) { return car.value(QLatin1String(name)); };
    // The vehicle keeps its catalogue texts only: a loaded text stands for itself (-1) until
    // it is typed over, and only a typed text is looked up on leaving.
    m_catalogueIds = {m_brandId > 0 ? m_brandId : -1, -1, -1, -1, -1};
    TBrand->setText(v("BRANDNAME").toString().trimmed());
    TModel->setText(v("MODELL").toString().trimmed());
    TType->setText(v("FELSZERELTSEG").toString().trimmed());
    TDesign->setText(v("KIVITEL").toString().trimmed());
    e_motorcode->setText(v("MOTOR_TYPE").toString().trimmed());
    e_motorserial->setText(v("MOTOR_SERIAL").toString().trimmed());
    cdb_model->setCurrentIndex(std::max(0, cdb_model->findData(v("CARTYPE_ID").toInt())));
    e_prodyear->setText(v("PRODUCT_DATE").toString().trimmed());
    cdb_colour->setCurrentIndex(std::max(0, cdb_colour->findData(v("COLOUR_ID").toInt())));
    e_colour->setText(v("COLOUR").toString().trimmed());
    const auto date = [](TZDateEdit *edit, const QVariant &value) {
        const QDateTime at = qiro::frontoffice::ScheduleTimeOf(value);
        edit->SetDate(at.isValid() ? qiro::ToDateTime(at.date()) : NoDate);
    };
    date(de_firstinstall, v("FIRST_INSTALL_DATE"));
    date(de_sale, v("SALE_DATE"));
    date(de_greenvalid, v("GREEN_VALID"));
    date(de_carvalid, v("CAR_VALID"));
    ce_avarageusage->setValue(qRound(v("AVARAGE_USAGE").toDouble()));
    int service = qRound(v("SERVICE_TIME").toDouble());
    // A vehicle without its service interval takes the site's default.
    if (service == 0)
        if (Tdata_mod *dm = Tdata_mod::Instance())
            service = qRound(dm->GetSysParamFloat(QStringLiteral("default_service_period")));
    ce_servicetime->setValue(service);
}

void TADV_BOOKING_FRM::showReturnTax(const QString &value)
{
    if (rgp_return_tax->isHidden())
        return;
    const QString returnTax = value.trimmed();
    rgp_return_tax_items
        ->button(returnTax.isEmpty()                                               ? 0
                 : returnTax.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ? 2
                                                                                   : 1)
        ->setChecked(true);
}

void TADV_BOOKING_FRM::clearVehicle()
{
    QScopedValueRollback<bool> busy(m_busy, true);
    for (QLineEdit *e : {TBrand, TModel, TType, TDesign, e_motorcode, e_motorserial, e_prodyear, e_colour})
        e->clear();
    for (QComboBox *c : {cdb_model, cdb_colour})
        c->setCurrentIndex(0);
    for (TZDateEdit *d : {de_firstinstall, de_sale, de_greenvalid, de_carvalid})
        d->SetDate(NoDate);
    ce_avarageusage->setValue(0);
    ce_servicetime->setValue(0);
    m_catalogueIds = {0, 0, 0, 0, 0};
}

void TADV_BOOKING_FRM::pickCatalogue(int kind)
{
    if (!m_editable)
        return;
    QLineEdit *const fields[] = {TBrand, TModel, TType, TDesign, e_motorcode};
    QLineEdit *field = fields[kind];
    QString name = field->text().trimmed();
    int &slot = m_catalogueIds[kind];
    const int id = std::max(0, slot);
    int chosen = 0;
    switch (kind) {
    case 0:
        chosen = SearchBrand(id, name, false, false, false, false, false, QString(), false);
        break;
    case 1:
        chosen = LookupNcarModel(id, name, false, false, false, false, false, false, TBrand->text());
        break;
    case 2:
        chosen = LookupNcarType(id, name, false, false, false, false, false, TBrand->text(), TModel->text(), QString());
        break;
    case 3:
        chosen = LookupNcarDesign(id, name, false, false, false, false, false, QString(), QString());
        break;
    default:
        chosen = LookupNcarMotorType(id, name, false, false, false, false, false, TBrand->text(), QString(), QString());
        break;
    }
    if (chosen <= 0)
        return;
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        slot = chosen;
        field->setText(name);
    }
    if (kind == 4)
        return;
    if (kind == 0) {
        m_brandId = chosen;
        set_mainbrand(chosen);
    }
    // The free model text follows the catalogue: brand, design, type and model.
    Tdata_mod::ComposeVehicleTypeText(ce_model, true, TBrand, TDesign, TType, TModel, nullptr, nullptr);
}

void TADV_BOOKING_FRM::e_vinExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_busy)
        return;
    dm->ApplyVinReplacement(e_vin);
    // An IVECO session finds the car type by the VIN.
    if (dm->CurrentBrandName().trimmed().toUpper() == u"IVECO" && e_vin->text().trimmed().size() == 17)
        if (const int type = LookupIvecoCarType(e_vin->text().trimmed()); type > 0)
            cdb_model->setCurrentIndex(std::max(0, cdb_model->findData(type)));
}

void TADV_BOOKING_FRM::chooseColour()
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    const int chosen =
        TRepairOrderNeighbours::ChooseColourCode(this, cdb_colour->currentData().toInt(), true, true);
    if (base) {
        base->InvalidateLookupDSAll(QStringLiteral("get_colour"));
        FillScheduleLookupCombo(cdb_colour, base->GetColourDS(), "colour_id", "description");
    }
    if (chosen > 0)
        cdb_colour->setCurrentIndex(std::max(0, cdb_colour->findData(chosen)));
}

void TADV_BOOKING_FRM::set_mainbrand(int brandId)
{
    // The session's brand follows the vehicle's where the main window lets it.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->GetSysParamFlag(QStringLiteral("main_brand_required")) || brandId <= 0 ||
        brandId == dm->CurrentBrandId())
        return;
    TDataSet *brands = dm->BrandList();
    TField *id = brands && brands->Active() ? brands->FindField(QStringLiteral("brand_id")) : nullptr;
    bool listed = false;
    for (int i = 0; id && i < brands->RecordCount() && !listed; ++i)
        listed = brands->ValueAt(i, id).toInt() == brandId;
    if (!listed)
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    dm->SetSessionBrand(brandId, true, 0);
    dm->SetOwnSiteData(QVariant());
    // The advisers are the brand's at the site now; the chosen one stays where listed.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        const QVariant adviser = cdb_foreman->currentData();
        FillScheduleLookupCombo(cdb_foreman, base->GetForemenDS(QString(), dm->CurrentSiteId()), "cus_link_id",
                                "name");
        cdb_foreman->setCurrentIndex(std::max(0, cdb_foreman->findData(adviser)));
    }
}

void TADV_BOOKING_FRM::read_head()
{
    QScopedValueRollback<bool> busy(m_busy, true);
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral(
            "select b.adv_book_id, b.status wkstat_id, b.wkf_id, b.advisor, b.cre_usr advice_usr, b.est_price, "
            "b.cre_date, "
            "b.cus_memo, nvl((select min(ws.w_start) from worker_schedule ws where ws.adv_book_id = "
            "b.adv_book_id and "
            "ws.job_id is null and ws.deleted is null and not exists (select 1 from worker_schedule_volm v "
            "where v.wsch_id = ws.wschd_id and v.volm_state = 'CANCELED')), b.book_date) adate, (select "
            "w.xentry_id from workform w where w.wkf_id = b.wkf_id) xentry_id, (select w.need_sync from "
            "workform w where w.wkf_id = b.wkf_id) need_sync, (select x.browser_url from workform w join "
            "xentry_job x on x.job_id = w.xentry_id where w.wkf_id = b.wkf_id) browserurl, (select "
            "min(ws.wschd_id) from "
            "worker_schedule ws where ws.adv_book_id = b.adv_book_id and ws.job_id is null and ws.deleted is "
            "null) "
            "wschd_id, b.car_id, nvl(c.lic_plate_num, b.lic_plate) lic_plate_num, c.vin_number, "
            "nvl(c.cartype_desc, "
            "b.cartype_desc) cartype_desc, nvl(b.own_order_no, c.order_number) own_order_number, "
            "nvl(c.brand_id, "
            "b.brand_id) c_brand_id, nvl(b.modell, c.modell) modell, c.felszereltseg, c.kivitel, "
            "nvl(c.payer, "
            "b.cus_id) payer, c.owner, cusver(nvl(c.payer, b.cus_id)) payer_ver, cusver(c.owner) owner_ver, "
            "c.return_tax, nvl(b.contact_cus_id, c.contact_cus_id) contact_cus_id, "
            "c.motor_serial, c.motor_type, c.cartype_id, c.product_date, c.colour_id, c.colour, "
            "c.first_install_date, c.sale_date, c.green_valid, c.car_valid, c.avarage_usage, c.service_time, "
            "(select nb.brand from ncar_brand nb where nb.brand_id = nvl(c.brand_id, b.brand_id)) brandname, "
            "(select "
            "p.cus_name from "
            "customer p where p.cus_id = nvl(c.payer, b.cus_id)) payername, (select o.cus_name from customer "
            "o where "
            "o.cus_id = c.owner) ownername, (select r.cus_name from customer r where r.cus_id = "
            "nvl(b.contact_cus_id, "
            "c.contact_cus_id)) ordername, nvl((select l.cus_link_name from cus_link l where l.cus_link_id = "
            "b.cre_usr), (select u.displayname from users u where u.user_id = b.cre_usr)) kiallitotta, "
            "coalesce((select min(j.worktype_id) from job j where j.adv_book_id = b.adv_book_id), "
            "b.worktype_id) worktype_id, (select "
            "w.wkf_prefix || "
            "'/' || w.wkf_year || '/' || w.wkf_serial from workform w where w.wkf_id = b.wkf_id) wkfserial, "
            "(select "
            "s.code from work_status s where s.wkstat_id = b.status) statusname from advanced_booking b left "
            "join car "
            "c on c.car_id = b.car_id where b.adv_book_id = :wkfid"),
        {{QStringLiteral("wkfid"), m_bookingId}});
    if (row.isEmpty())
        return;
    const auto v = [&row](const char *name) { return row.value(QLatin1String(name)); };
    e_user->setText(v("KIALLITOTTA").toString().trimmed());
    m_status = v("WKSTAT_ID").toInt();
    m_wkfId = v("WKF_ID").toInt();
    if (m_status > 1)
        m_editable = false;
    QString statusName;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetLingualText(QStringLiteral("WORK_STATUS"), m_status, 0, QString(), false, statusName);
    e_status->setText(statusName.isEmpty() ? v("STATUSNAME").toString() : statusName);
    e_wkf_number->setText(v("WKFSERIAL").toString().trimmed());
    m_recorder = v("ADVICE_USR").toInt();
    e_licplate->setText(v("LIC_PLATE_NUM").toString());
    e_vin->setText(v("VIN_NUMBER").toString());
    ce_model->setText(v("CARTYPE_DESC").toString());
    e_orderno->setText(v("OWN_ORDER_NUMBER").toString());
    m_carId = v("CAR_ID").toInt();
    m_loadedCarId = m_carId;
    m_plateAtEntry = e_licplate->text();
    m_bookingCarId = m_carId;
    m_bookingCarHadPlate = !m_plateAtEntry.trimmed().isEmpty();
    m_brandId = v("C_BRAND_ID").toInt();
    set_mainbrand(m_brandId);
    m_modell = v("MODELL").toString();
    m_equipment = v("FELSZERELTSEG").toString();
    m_body = v("KIVITEL").toString();
    m_payerId = v("PAYER").toInt();
    m_ownerId = v("OWNER").toInt();
    m_orderId = v("CONTACT_CUS_ID").toInt();
    m_payerVer = v("PAYER_VER").toInt();
    m_ownerVer = v("OWNER_VER").toInt();
    e_payer->setText(v("PAYERNAME").toString().trimmed());
    e_owner->setText(v("OWNERNAME").toString().trimmed());
    e_order->setText(v("ORDERNAME").toString().trimmed());
    showCustomers();
    showVehicle(row);
    m_loadedPayerId = m_payerId;
    m_loadedPayerVer = m_payerVer;
    m_loadedPayerName = e_payer->text();
    de_credate->setText(
        qiro::frontoffice::ScheduleTimeOf(v("CRE_DATE")).toString(QStringLiteral("yyyy.MM.dd HH:mm")));
    const QDateTime appointment = qiro::frontoffice::ScheduleTimeOf(v("ADATE"));
    m_noteDay = appointment.isValid() ? appointment.date() : QDate();
    de_note->setText(m_noteDay.isValid() ? m_noteDay.toString(QStringLiteral("yyyy.MM.dd")) : QString());
    dp_note->setTime(appointment.isValid() ? appointment.time() : QTime(0, 0));
    showNoteOnJobs();
    CurrencyEdit8->SetValue(v("EST_PRICE").toDouble());
    cdb_foreman->setCurrentIndex(std::max(0, cdb_foreman->findData(v("ADVISOR").toInt())));
    m_usernotes->setPlainText(v("CUS_MEMO").toString());
    // The work type comes from the booking's jobs; a booking without jobs keeps its own, so that
    // reopening it (the adviser's calendar saves it on return) does not ask for it again.
    cdb_worktype->setCurrentIndex(std::max(0, cdb_worktype->findData(v("WORKTYPE_ID").toInt())));
    m_creDate = qiro::frontoffice::ScheduleTimeOf(v("CRE_DATE"));
    showReturnTax(v("RETURN_TAX").toString());
    m_headWorkTypeId = v("WORKTYPE_ID").toInt();
    readVolmAndXentry(row);
    refresh_campaign();
}

void TADV_BOOKING_FRM::readVolmAndXentry(const QVariantMap &head)
{
    m_scheduleEntryId = head.value(QStringLiteral("WSCHD_ID")).toString().trimmed();
    if (m_volm) {
        const TAdvBookingVolmState state = ReadAdvBookingVolmState(m_scheduleEntryId);
        e_volm_state->setStyleSheet(
            state.found ? QStringLiteral("background-color: %1").arg(CalendarColor(state.color).name()) : QString());
        e_volm_state->setText(state.statusName);
        m_volmStatus = state.status;
        b_classify->setEnabled(m_editable && AdvBookingVolmClassifiable(m_volmStatus));
        b_volm_datas->setEnabled(!e_volm_state->text().isEmpty());
    }
    e_xentry_id->setText(head.value(QStringLiteral("XENTRY_ID")).toString().trimmed().toUpper());
    m_browserUrl = head.value(QStringLiteral("BROWSERURL")).toString().trimmed();
    p_xentry->setVisible(!e_xentry_id->text().isEmpty());
    // A work order changed since its last synchronisation asks to be sent again.
    QPalette palette = b_sent_to_xentry->palette();
    palette.setColor(QPalette::ButtonText,
                     !p_xentry->isHidden() && !head.value(QStringLiteral("NEED_SYNC")).toString().trimmed().isEmpty()
                         ? QColor(Qt::red)
                         : QApplication::palette().color(QPalette::WindowText));
    b_sent_to_xentry->setPalette(palette);
}

bool TADV_BOOKING_FRM::openBrowserUrl() const
{
    const QUrl url(m_browserUrl);
    const QString scheme = url.scheme().toLower();
    if (m_browserUrl.isEmpty() || !url.isValid() || (scheme != u"http" && scheme != u"https"))
        return false;
    return qiro::OpenUrl(url);
}

void TADV_BOOKING_FRM::b_volm_datasClick()
{
    if (!m_scheduleEntryId.isEmpty())
        ShowAdvBookingVolmData(this, m_scheduleEntryId);
}

void TADV_BOOKING_FRM::b_classifyClick()
{
    if (!m_editable || !AdvBookingVolmClassifiable(m_volmStatus) || m_scheduleEntryId.isEmpty())
        return;
    const int entries = qiro::masterdata::RegisterQueryRow(
                            QStringLiteral("SELECT COUNT(*) db FROM worker_schedule ws WHERE ws.JOB_ID IN (SELECT "
                                           "JOB_ID FROM JOB WHERE adv_book_id = :id)"),
                            {{QStringLiteral("id"), m_bookingId}})
                            .value(QStringLiteral("DB"))
                            .toInt();
    if (entries == 0 &&
        AppMessageDlg(QStringLiteral("Az előjegyzéshez nem rendeltek még szervizdolgozó bejegyzést, biztosan "
                                     "besorolja?"),
                      mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbNo) != ModalResultOf(mbYes))
        return;
    try {
        qiro::masterdata::RegisterSession()->Call(QStringLiteral("VolmInterface.update_volm_stus"),
                                                  {m_scheduleEntryId});
    } catch (const EZClientDBError &error) {
        QString text = QString::fromUtf8(error.what());
        if (QString userPart; Tdata_mod::OraErrorUserPart(text, -20900, userPart))
            text = userPart.trimmed();
        AppMessageDlg(text, mtError, mbOK);
        return;
    }
    m_changed = true;
    read_head();
    button_enabled();
}

void TADV_BOOKING_FRM::btn_xentry_editClick()
{
    openBrowserUrl();
}

void TADV_BOOKING_FRM::b_sent_to_xentryClick()
{
    if (!m_editable || m_bookingId <= 0)
        return;
    if (!Tdata_mod::CheckVinFormat(e_vin->text().trimmed()))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBStoredProc *sp = dm->stpCommon();
    sp->SetStoredProcName(QStringLiteral("verify_frac_length_wkf"));
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pwkf_id")) = {QStringLiteral("pwkf_id"), ftInteger, qiro::ParamType::Input,
                                                  QVariant()};
    sp->ParamByName(QStringLiteral("padvbook_id")) = {QStringLiteral("padvbook_id"), ftInteger,
                                                      qiro::ParamType::Input, m_bookingId};
    sp->ParamByName(QStringLiteral("len")) = {QStringLiteral("len"), ftInteger, qiro::ParamType::Input, 2};
    for (const char *out : {"plen", "pwitem_id", "pjob_id"})
        sp->ParamByName(QString::fromLatin1(out)) = {QString::fromLatin1(out), ftInteger, qiro::ParamType::Output,
                                                     QVariant()};
    sp->ExecProc();
    const int allowed = sp->ParamByName(QStringLiteral("plen")).value.toInt();
    if (allowed != 0) {
        const int job = sp->ParamByName(QStringLiteral("pjob_id")).value.toInt();
        const int item = sp->ParamByName(QStringLiteral("pwitem_id")).value.toInt();
        AppMessageDlg(FormatB(abText(1013027, "A mennyiség tört része nem lehet %s tizedesjegynél hosszabb"),
                              {QString::number(allowed)}),
                      mtWarning, mbOK);
        // The offending item becomes the focused row of the Jobs page.
        PageControl1->setCurrentWidget(ts_jobs);
        if (job != m_jobId) {
            m_jobId = job;
            refresh_job(false, true);
        }
        TField *id = q_jobitem->Active() ? q_jobitem->FindField(QStringLiteral("WITEM_ID")) : nullptr;
        for (int r = 0; id && r < q_jobitem->RecordCount(); ++r)
            if (q_jobitem->ValueAt(dbg_items->RowPosition(r), id).toInt() == item) {
                dbg_items->setCurrentIndex(dbg_items->model()->index(r, 0));
                dbg_items->setFocus();
            }
        return;
    }
    if (m_wkfId <= 0) {
        const int workType =
            dm->GetSysParamFlag(QStringLiteral("wkf_prefix_not_from_advbook_type")) ? 0 : m_headWorkTypeId;
        int order = 0;
        try {
            order = dm->GetPrefixWorkDefaults(workType, m_bookingId, QString(), false, QString(), false, true);
        } catch (const std::exception &error) {
            AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
            return;
        }
        if (order <= 0)
            return;
        m_wkfId = order;
        m_changed = true;
    }
    const bool linkedBefore = !e_xentry_id->text().isEmpty();
    QVariant reply;
    if (!dm->SyncWorkOrderWithXentry(reply, m_wkfId, QString(), e_xentry_id->text(), e_vin->text().trimmed(),
                                     e_licplate->text().trimmed(), 0, false))
        return;
    m_changed = true;
    m_browserUrl = JsonReadStr(reply, QStringLiteral("BrowserUrl"), QString(), false);
    if (!linkedBefore)
        openBrowserUrl();
    read_head();
    refresh_job(true, true);
    refresh_campaign();
    button_enabled();
}

void TADV_BOOKING_FRM::b_unlinkClick()
{
    // Every answer but No goes on.
    if (AppMessageDlg(QStringLiteral("valóban szétkopcolja a XENTRY bizonylatot?"), mtConfirmation,
                      TMsgDlgButtons(mbYes) | mbNo, mbYes) == ModalResultOf(mbNo))
        return;
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("wkfid"), m_bookingId);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        doc.put(QStringLiteral("site_id"), dm->CurrentSiteId());
    TXentryCall call;
    if (!CallXentryMethod(QStringLiteral("unlink_xemtry_job"), QVariant::fromValue(doc), call))
        return;
    m_changed = true;
    e_xentry_id->clear();
    m_browserUrl.clear();
    p_xentry->hide();
}

void TADV_BOOKING_FRM::showNoteOnJobs()
{
    de_note_1->setText(de_note->text());
    dp_note_1->setText(m_noteDay.isValid() ? dp_note->time().toString(QStringLiteral("HH:mm")) : QString());
}

void TADV_BOOKING_FRM::btn_close2Click()
{
    // The estimated price is kept with the booking as the window closes from its jobs.
    if (m_bookingId > 0 && m_editable) {
        TZRpcClientDBQuery q;
        q.SetSession(qiro::masterdata::RegisterSession());
        q.SetSql({QStringLiteral("begin update ADVANCED_BOOKING set EST_PRICE = :price where adv_book_id = "
                                 ":advbookid; commit; end;")});
        q.ParamByName(QStringLiteral("price"))->value = CurrencyEdit8->Value();
        q.ParamByName(QStringLiteral("price"))->dataType = ftFloat;
        q.ParamByName(QStringLiteral("advbookid"))->value = m_bookingId;
        q.ParamByName(QStringLiteral("advbookid"))->dataType = ftInteger;
        q.ExecSQL();
        m_changed = true;
    }
    reject();
}

void TADV_BOOKING_FRM::b_logClick()
{
    if (!q_campaign->Active() || q_campaign->IsEmpty())
        return;
    // Without a record the log lists the registrations of the whole table.
    ShowMixedLog(QStringLiteral("callback_campaign_registration"), 0,
                 e_vin->text() + q_campaign->FieldByName(QStringLiteral("CAMPAIGN_CODE"))->AsString());
}

bool TADV_BOOKING_FRM::write_head()
{
    if (cdb_worktype->currentData().toInt() <= 0) {
        AppMessageDlg(abText(1004578, "A munkatípus megadása kötelező!"), mtWarning, mbOK);
        return false;
    }
    const QVariant noteTime =
        m_noteDay.isValid() ? QVariant(QDateTime(m_noteDay, dp_note->time())) : QVariant();
    QVariantMap out;
    try {
        out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("WRITE_ADVBOOK_AND_CAR"),
            {{QStringLiteral("pCAR_ID"), m_carId > 0 ? QVariant(m_carId) : QVariant()},
             {QStringLiteral("pref_id"), QVariant()},
             {QStringLiteral("pcar_guid"), QVariant()},
             {QStringLiteral("pFUEL_ID"), QVariant()},
             {QStringLiteral("pWHEEL_MATRIX_NUMBER"), QVariant()},
             {QStringLiteral("pservice_time_year"), QVariant()},
             {QStringLiteral("pCARTYPE_ID"), cdb_model->currentData().toInt() > 0 ? cdb_model->currentData()
                                             : m_carId > 0                        ? QVariant(-1)
                                                                                  : QVariant()},
             {QStringLiteral("pPAYER"), abIdOrMinusOne(m_payerId)},
             {QStringLiteral("pPAYER_VER"), abIdOrMinusOne(m_payerVer)},
             {QStringLiteral("pOWNER"), abIdOrMinusOne(m_ownerId)},
             {QStringLiteral("pOWNER_VER"), abIdOrMinusOne(m_ownerVer)},
             {QStringLiteral("pCONTACT_CUS_ID"), m_orderId > 0 ? m_orderId
                                                 : m_carId > 0 ? 0
                                                               : -1},
             {QStringLiteral("pCOLOUR_ID"), cdb_colour->currentData().toInt() > 0 ? cdb_colour->currentData()
                                                                                 : QVariant(-1)},
             {QStringLiteral("pcolour"), abNonEmpty(e_colour)},
             {QStringLiteral("pVIN_NUMBER"), abNonEmpty(e_vin)},
             {QStringLiteral("pCARTYPE_DESC"), abNonEmpty(ce_model)},
             {QStringLiteral("pLIC_PLATE_NUM"), abNonEmpty(e_licplate)},
             {QStringLiteral("pMOTOR_SERIAL"), abNonEmpty(e_motorserial)},
             {QStringLiteral("pMOTOR_TYPE"), abNonEmpty(e_motorcode)},
             {QStringLiteral("PMODELL"), abNonEmpty(TModel)},
             {QStringLiteral("PFELSZERELTSEG"), abNonEmpty(TType)},
             {QStringLiteral("PKIVITEL"), abNonEmpty(TDesign)},
             {QStringLiteral("preturn_tax"), rgp_return_tax_items->checkedId() == 2   ? QStringLiteral("y")
                                             : rgp_return_tax_items->checkedId() == 1 ? QStringLiteral("r")
                                                                                      : QStringLiteral(" ")},
             {QStringLiteral("PBRAND_ID"), abIdOrMinusOne(m_brandId)},
             {QStringLiteral("pPRODUCT_DATE"), e_prodyear->text()},
             {QStringLiteral("pown_order_no"), e_orderno->text()},
             {QStringLiteral("pFIRST_INSTALL"), abDate(de_firstinstall)},
             {QStringLiteral("psale_date"), abDate(de_sale)},
             {QStringLiteral("pgreen_valid"), abDate(de_greenvalid)},
             {QStringLiteral("pcar_valid"), abDate(de_carvalid)},
             {QStringLiteral("pavarage_usage"), ce_avarageusage->value()},
             {QStringLiteral("pservice_time"), ce_servicetime->value()},
             {QStringLiteral("pWKF_ID"), m_bookingId > 0 ? QVariant(m_bookingId) : QVariant()},
             {QStringLiteral("pWPTYPE_ID"), 1},
             {QStringLiteral("pWKSTAT_ID"), m_status},
             {QStringLiteral("pWORKTYPE_ID"), cdb_worktype->currentData().toInt()},
             {QStringLiteral("pADVISOR"),
              cdb_foreman->currentData().toInt() > 0 ? cdb_foreman->currentData() : QVariant()},
             {QStringLiteral("pADVICE_USR"), m_recorder},
             {QStringLiteral("pCUS_MEMO"), m_usernotes->toPlainText()},
             {QStringLiteral("pADVICE_DATE"), noteTime},
             {QStringLiteral("padvice_car_id"),
              m_replacedCarId > 0 ? QVariant(m_replacedCarId) : QVariant()}},
            {QStringLiteral("pnew_id"), QStringLiteral("pWKF_ID")});
    } catch (const EZClientDBError &error) {
        if (error.ErrorCode() != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(error.what()), -20900, 1000996,
                                         QStringLiteral("%s"));
        return false;
    }
    m_carId = out.value(QStringLiteral("pnew_id")).toInt();
    m_bookingId = out.value(QStringLiteral("pWKF_ID")).toInt();
    read_head();
    return true;
}

void TADV_BOOKING_FRM::b_okClick()
{
    b_ok->setFocus();
    if (!m_editable || !RequiredFieldsFilled(PageControl1))
        return;
    const QString plate = e_licplate->text().trimmed();
    if (m_carId <= 0 && !m_plateSeparator.isEmpty() && !plate.isEmpty() &&
        !plate.contains(m_plateSeparator)) {
        AppMessageDlg(
            FormatB(abText(1012018, "A rendszám nem tartalmazza a %s elválasztójelet!"), {m_plateSeparator}),
            mtWarning, mbOK);
        e_licplate->setFocus();
        return;
    }
    if (!write_head())
        return;
    m_changed = true;
    PageControl1->setCurrentWidget(ts_jobs);
    button_enabled();
}

void TADV_BOOKING_FRM::b_advisorClick()
{
    if (!m_editable || m_adviserGiven)
        return;
    const bool isNew = m_bookingId <= 0;
    if (isNew && !e_licplate->text().trimmed().isEmpty()) {
        if (!write_head())
            return;
    } else if (!isNew && m_usernotes->toPlainText().trimmed().isEmpty()) {
        AppMessageDlg(abText(1003589, "A partner panaszának megadása kötelező!"), mtWarning, mbOK);
        m_usernotes->setFocus();
        return;
    }
    ShowAdvBookingCalendar(m_bookingId, cdb_foreman->currentData().toInt(), m_carId, e_licplate->text(),
                           e_payer->text(), ce_model->text() + QLatin1Char('\n') + m_usernotes->toPlainText(),
                           false, this);
    if (m_bookingId <= 0)
        return;
    // The appointment made on the calendar becomes the booking's adviser and time; one the
    // manufacturer's planning cancelled leaves the time empty.
    const QVariantMap entry = qiro::masterdata::RegisterQueryRow(
        QStringLiteral(
            "select ws.cus_link_id, case when exists (select 1 from worker_schedule_volm v where v.wsch_id = "
            "ws.wschd_id and v.volm_state = 'CANCELED') then null else ws.w_start end a_date from "
            "worker_schedule ws where ws.adv_book_id = :b and ws.job_id is null and ws.type_id is null and "
            "ws.deleted is null order by ws.w_start"),
        {{QStringLiteral("b"), m_bookingId}});
    const QDateTime at = qiro::frontoffice::ScheduleTimeOf(entry.value(QStringLiteral("A_DATE")));
    cdb_foreman->setCurrentIndex(
        std::max(0, cdb_foreman->findData(entry.value(QStringLiteral("CUS_LINK_ID")).toInt())));
    m_noteDay = at.isValid() ? at.date() : QDate();
    de_note->setText(m_noteDay.isValid() ? m_noteDay.toString(QStringLiteral("yyyy.MM.dd")) : QString());
    dp_note->setTime(at.isValid() ? at.time() : QTime(0, 0));
    showNoteOnJobs();
    m_changed = true;
    write_head();
}

void TADV_BOOKING_FRM::b_storno_1Click()
{
    if (!m_editable || m_bookingId <= 0)
        return;
    if (AppMessageDlg(abText(1003591, "Biztosan visszavonja az előjegyzést?"), mtConfirmation,
                      TMsgDlgButtons(mbYes) | mbNo, mbNo) != ModalResultOf(mbYes))
        return;
    // A booking linked to the diagnostic system is cancelled there first.
    if (!e_xentry_id->text().isEmpty()) {
        if (!Tdata_mod::CheckVinFormat(e_vin->text().trimmed()))
            return;
        QVariant reply;
        if (!Tdata_mod::Instance()->SyncWorkOrderWithXentry(reply, m_wkfId, QStringLiteral("CANCEL"),
                                                            e_xentry_id->text(), QString(), QString(), 0, false))
            return;
    }
    setstatus(10);
    m_changed = true;
    accept();
}

void TADV_BOOKING_FRM::setstatus(int newStatus)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_ADVBOOK_STATUS"),
                                      {{QStringLiteral("pwkf"), m_bookingId},
                                       {QStringLiteral("old_status"), m_status},
                                       {QStringLiteral("new_status"), newStatus},
                                       {QStringLiteral("psite"), dm ? dm->CurrentSiteId() : 0},
                                       {QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0}});
    m_status = newStatus;
    QString statusName;
    if (dm)
        dm->GetLingualText(QStringLiteral("WORK_STATUS"), m_status, 0, QString(), false, statusName);
    e_status->setText(statusName);
    if (m_status > 1)
        m_editable = false;
    refresh_job(false, true);
    button_enabled();
}

void TADV_BOOKING_FRM::button_enabled()
{
    // The Jobs page: New for a job, or for an item of a job ordered with the booking; one
    // job only where the site keeps one job per order.
    const bool jobRows = q_job->Active() && !q_job->IsEmpty();
    bool newAllowed = m_editable && (m_jobsFocused || (jobRows && jobOrigin() == 3));
    if (m_oneJob && jobRows)
        newAllowed = false;
    btn_new->setEnabled(newAllowed);
    btn_fcj->setEnabled(newAllowed);
    const bool itemRows = q_jobitem->Active() && !q_jobitem->IsEmpty();
    btn_modify->setEnabled(m_editable && (m_jobsFocused ? m_jobId > 0 : itemRows));
    // An item ordered from a buyer order goes with its order, not from here.
    const bool itemOrdered = itemRows && q_jobitem->FieldByName(QStringLiteral("BO_ID"))->AsInteger() > 0;
    btn_delete->setEnabled(m_editable &&
                           (m_jobsFocused ? m_jobId > 0 : itemRows && jobOrigin() == 3 && !itemOrdered));
    b_ok->setEnabled(m_editable);
    b_storno->setEnabled(m_editable && m_bookingId > 0);
    b_storno_1->setEnabled(b_storno->isEnabled());
    CurrencyEdit8->setReadOnly(!m_editable);
    b_sent_to_xentry->setEnabled(m_editable && m_bookingId > 0);
    b_classify->setEnabled(m_editable && AdvBookingVolmClassifiable(m_volmStatus));
    b_advisor->setEnabled(m_editable && !m_adviserGiven);
    if (ts_basedata->isEnabled())
        cdb_foreman->setEnabled(m_editable && HasRight(QStringLiteral("modify_advisor_code"), false) &&
                                !m_adviserGiven);
}

int TADV_BOOKING_FRM::jobOrigin() const
{
    if (!q_job->Active() || q_job->IsEmpty())
        return 0;
    return q_job->FieldByName(QStringLiteral("ORIGN_ID"))->AsInteger();
}

void TADV_BOOKING_FRM::SetJobsFocused(bool jobs)
{
    m_jobsFocused = jobs;
    button_enabled();
    // On the jobs grid a new job is always at hand, the one-job rule notwithstanding: the
    // user chose to be there.
    if (jobs) {
        btn_new->setEnabled(m_editable);
        btn_modify->setEnabled(m_editable && q_job->Active() && !q_job->IsEmpty() && m_jobId > 0);
    }
}

void TADV_BOOKING_FRM::refresh_job(bool reprice, bool relocate)
{
    if (m_bookingId <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        q_jobitem->Close();
        q_job->Close();
        qiro::masterdata::SetRegisterParam(*q_job, QStringLiteral("wkfid"), m_bookingId);
        qiro::masterdata::SetRegisterParam(*q_job, QStringLiteral("plang"),
                                           dm ? dm->CurrentLanguageData().language_id + 1 : 1);
        q_job->Open();
        if (relocate && m_jobId > 0)
            for (int i = 0; i < q_job->RecordCount(); ++i)
                if (q_job->ValueAt(i, q_job->FieldByName(QStringLiteral("JOB_ID"))).toInt() == m_jobId)
                    q_job->SetRecNo(i + 1);
    }
    if (reprice)
        jobprice();
    if (relocate) {
        const int current = q_job->RecNo() - 1;
        for (int r = 0; r < q_job->RecordCount(); ++r)
            if (dbg_jobs->RowPosition(r) == current) {
                QScopedValueRollback<bool> busy(m_busy, true);
                dbg_jobs->setCurrentIndex(dbg_jobs->model()->index(r, 0));
            }
        m_jobId = -1;
        q_jobAfterScroll();
    }
    // Relocated, the scroll handlers have set the buttons, the item grid's own included.
    if (!relocate || m_busy)
        button_enabled();
}

void TADV_BOOKING_FRM::q_jobAfterScroll()
{
    if (m_busy)
        return;
    const int job =
        q_job->Active() && !q_job->IsEmpty() ? q_job->FieldByName(QStringLiteral("JOB_ID"))->AsInteger() : 0;
    if (job == m_jobId && q_jobitem->Active() && m_jobId != 0) {
        button_enabled();
        return;
    }
    m_jobId = job;
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        q_jobitem->Close();
        if (m_jobId > 0) {
            Tdata_mod *dm = Tdata_mod::Instance();
            qiro::masterdata::SetRegisterParam(*q_jobitem, QStringLiteral("jobid"), m_jobId);
            qiro::masterdata::SetRegisterParam(*q_jobitem, QStringLiteral("plang"),
                                               dm ? dm->CurrentLanguageData().language_id + 1 : 1);
            qiro::masterdata::SetRegisterParam(*q_jobitem, QStringLiteral("pdec"), homeDecimals());
            q_jobitem->Open();
        }
    }
    q_jobitemAfterScroll();
}

void TADV_BOOKING_FRM::q_jobitemAfterScroll()
{
    if (m_busy)
        return;
    m_itemId = q_jobitem->Active() && !q_jobitem->IsEmpty()
                   ? q_jobitem->FieldByName(QStringLiteral("WITEM_ID"))->AsInteger()
                   : 0;
    // The open job editor's item buttons follow the current item.
    if (Tjobedit_frm *editor = Tjobedit_frm::Current())
        editor->buttonenabled();
    button_enabled();
    // On the item grid a new item of a job ordered with the booking is always at hand: one
    // job per order limits the jobs, not their items.
    if (!m_jobsFocused)
        btn_new->setEnabled(m_editable && jobOrigin() == 3);
}

int TADV_BOOKING_FRM::homeDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 2;
}

void TADV_BOOKING_FRM::jobprice()
{
    if (m_bookingId <= 0)
        return;
    const QVariantMap out =
        qiro::masterdata::RunRegisterProc(QStringLiteral("JOBPRICE_A"),
                                          {{QStringLiteral("advbookid"), m_bookingId},
                                           {QStringLiteral("pten"), 1},
                                           {QStringLiteral("pdec"), homeDecimals()}},
                                          {QStringLiteral("partnetto"), QStringLiteral("partbrutto"),
                                           QStringLiteral("labnetto"), QStringLiteral("labbrutto")});
    const double partNet = out.value(QStringLiteral("partnetto")).toDouble();
    const double partGross = out.value(QStringLiteral("partbrutto")).toDouble();
    const double labNet = out.value(QStringLiteral("labnetto")).toDouble();
    const double labGross = out.value(QStringLiteral("labbrutto")).toDouble();
    const auto money = [](double v) { return qiro::AmountText(v, 2); };
    ce_part_netto->setText(money(partNet));
    ce_part_brutto->setText(money(partGross));
    ce_labour_netto->setText(money(labNet));
    ce_labour_brutto->setText(money(labGross));
    ce_sum_netto->setText(money(partNet + labNet));
    ce_sum_brutto->setText(money(partGross + labGross));
}

void TADV_BOOKING_FRM::btn_newClick()
{
    if (!btn_new->isEnabled())
        return;
    if (cdb_worktype->currentData().toInt() <= 0) {
        AppMessageDlg(abText(1004578, "A munkatípus megadása kötelező!"), mtWarning, mbOK);
        return;
    }
    if (!m_jobsFocused) {
        // A new item of the current job, of the kind last chosen (labour at first).
        qiro::repairorder::TLastWorkItemChoices &last = qiro::repairorder::LastWorkItemChoices();
        if (last.kind == 0)
            last.kind = 2;
        editItem(true);
        return;
    }
    q_jobitem->Close();
    JobEditRequest request;
    request.owner = this;
    request.callbacks = this;
    request.jobId = 0;
    request.originId = 3;
    request.workTypeId = cdb_worktype->currentData().toInt();
    request.customerId = m_payerId;
    request.status = m_status;
    request.bookingId = m_bookingId;
    request.licencePlate = e_licplate->text();
    request.itemReload = &m_itemReload;
    request.currentItem = &m_itemId;
    if (TRepairOrderNeighbours::EditWorkshopJob(request)) {
        m_jobId = request.jobId;
        refresh_job(true, true);
        // A job may carry a campaign: the campaign list shows it ordered.
        refresh_campaign();
        m_changed = true;
    } else {
        q_jobAfterScroll();
    }
}

void TADV_BOOKING_FRM::fillItemRequest(TWorkItemEditRequest &r, bool forNew)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto job = [this](const char *name) {
        TField *f = q_job->Active() && !q_job->IsEmpty() ? q_job->FindField(QLatin1String(name)) : nullptr;
        return f ? f->Value() : QVariant();
    };
    const int origin = jobOrigin();
    r.owner = this;
    r.items = q_jobitem.get();
    r.jobId = m_jobId;
    r.customerId = m_payerId;
    r.jobStatus = job("WKSTAT_ID").toInt();
    r.payType = job("WPTYPE_ID").toInt();
    r.workTypeId = job("WORKTYPE_ID").toInt();
    r.jobDescription = job("DESCRIPTION").toString().trimmed();
    r.vin = e_vin->text().trimmed();
    r.contentFixed = origin != 3;
    r.editable = m_editable;
    const bool onlyWork = dm && dm->GetSysParamFlag(QStringLiteral("only_work"));
    if (forNew) {
        const qiro::repairorder::TLastWorkItemChoices &last = qiro::repairorder::LastWorkItemChoices();
        r.kind = last.kind;
        r.skillId = last.skill;
        r.bookId = last.bookId;
        r.itemStatus = r.jobStatus;
        r.onlyWorkJob = onlyWork;
        // The work type's default labour category.
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
            if (TDataSet *types = base->GetWorkTypeDS() ? base->GetWorkTypeDS()->DataSet() : nullptr;
                types && types->Active()) {
                TField *id = types->FindField(QStringLiteral("WORKTYPE_ID"));
                TField *category = types->FindField(QStringLiteral("DEF_CATEGORY"));
                for (int i = 0; id && category && i < types->RecordCount(); ++i)
                    if (types->ValueAt(i, id).toInt() == cdb_worktype->currentData().toInt())
                        r.labourCategoryId = types->ValueAt(i, category).toInt();
            }
        return;
    }
    r.onlyWorkJob = onlyWork && (origin == 3 || origin == 4);
    r.contentFixed = origin != 3 && origin != 4;
    const auto v = [this](const char *name) {
        TField *f = q_jobitem->FindField(QLatin1String(name));
        return f ? f->Value() : QVariant();
    };
    r.itemId = v("WITEM_ID").toInt();
    r.itemNo = v("ITEM_NO").toInt();
    r.kind = v("WITYPE_ID").toInt();
    r.partId = v("ART_ID").toInt();
    r.labourCategoryId = v("CAT_ID").toInt();
    r.bookId = v("BOOK_ID").toInt();
    r.unitId = v("ART_UNIT_ID").toInt();
    r.skillId = v("SKILL_ID").isNull() ? -1 : v("SKILL_ID").toInt();
    r.taxId = v("TAX_ID").toInt();
    r.kshId = v("KSH_ID").toInt();
    r.discountId = v("DISCOUNT_ID").toInt();
    r.priceListDiscountId = v("PM_DISCOUNT_ID").toInt();
    r.itemStatus = v("WKSTAT_ID").toInt();
    r.quantity = v("QUANTITY").toDouble();
    r.reserved = v("RESERVED_QUANTITY").toDouble();
    r.issued = v("KIADOTT").toDouble();
    r.price = v("PRICE").toDouble();
    r.discount = v("DISCOUNT").toDouble();
    r.vatPercent = v("TAX_VALUE").toDouble();
    r.referenceSupplierPrice = v("REFENCE_SUPL_PRICE").toDouble();
    r.itemDate = qiro::frontoffice::ScheduleTimeOf(v("ITEM_DATE")).date();
    r.partNumber = v("ART_NUMBER").toString().trimmed();
    r.description = v("DESCRIPTION").toString().trimmed();
    r.summaryType = v("FCJ_CODE").toString().trimmed();
    r.labourCode = v("LABOUR_CODE").toString().trimmed();
    r.labourCode1 = v("LABOUR_CODE_1").toString().trimmed();
    r.memo = v("MEMO").toString();
    r.conditionCode = v("CONDITION_CODE").toString().trimmed();
    r.orderType = v("ORDER_TYPE").toString().trimmed();
    r.orderTypeFixed = v("ORDER_TYPE_FIXED").toString().trimmed();
    r.warrantyCategoryCode = v("GAR_ITEM_CATEGORY_CODE").toString().trimmed();
    r.warrantyReferenceInvoice = v("GAR_REF_INVOICE_NUM").toString().trimmed();
    r.hidePrice = !v("HIDE_PRICE").toString().trimmed().isEmpty();
}

void TADV_BOOKING_FRM::editItem(bool forNew)
{
    TWorkItemEditRequest item;
    fillItemRequest(item, forNew);
    if (!TPartsServices::EditJobWorkItem(item))
        return;
    m_itemId = item.itemId;
    m_changed = true;
    reloadItems();
    jobprice();
}

void TADV_BOOKING_FRM::reloadItems()
{
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        q_jobitem->Close();
        q_jobitem->Open();
        TField *id = q_jobitem->FindField(QStringLiteral("WITEM_ID"));
        for (int i = 0; id && i < q_jobitem->RecordCount(); ++i)
            if (q_jobitem->ValueAt(i, id).toInt() == m_itemId) {
                q_jobitem->SetRecNo(i + 1);
                for (int r = 0; r < q_jobitem->RecordCount(); ++r)
                    if (dbg_items->RowPosition(r) == i)
                        dbg_items->setCurrentIndex(dbg_items->model()->index(r, 0));
            }
    }
    q_jobitemAfterScroll();
}

void TADV_BOOKING_FRM::btn_modifyClick()
{
    if (!btn_modify->isEnabled())
        return;
    if (!m_jobsFocused) {
        if (m_itemId <= 0)
            return;
        Tdata_mod *dm = Tdata_mod::Instance();
        if (dm && !dm->CheckRecordRight(QStringLiteral("WORKITEM_TYPE"),
                                        q_jobitem->FieldByName(QStringLiteral("WITYPE_ID"))->AsInteger(), false))
            return;
        editItem(false);
        return;
    }
    if (m_jobId <= 0)
        return;
    JobEditRequest request;
    request.owner = this;
    request.callbacks = this;
    request.jobId = m_jobId;
    request.status = q_job->FieldByName(QStringLiteral("WKSTAT_ID"))->AsInteger();
    request.workTypeId = q_job->FieldByName(QStringLiteral("WORKTYPE_ID"))->AsInteger();
    request.payTypeId = q_job->FieldByName(QStringLiteral("WPTYPE_ID"))->AsInteger();
    request.originId = jobOrigin();
    request.itemNo = q_job->FieldByName(QStringLiteral("JOB_ITEM_NO"))->AsInteger();
    request.gweRepairDataType = q_job->FieldByName(QStringLiteral("GWE_REPAIR_DATA_TYPE"))->AsString();
    request.campaignCode = q_job->FieldByName(QStringLiteral("CAMPAIGN_CODE"))->AsString();
    request.customerId = m_payerId;
    request.bookingId = m_bookingId;
    request.licencePlate = e_licplate->text();
    request.jobs = q_job.get();
    request.items = q_jobitem.get();
    request.itemReload = &m_itemReload;
    request.currentItem = &m_itemId;
    if (TRepairOrderNeighbours::EditWorkshopJob(request)) {
        refresh_job(true, true);
        refresh_campaign();
    } else {
        q_jobAfterScroll();
    }
    m_changed = true;
}

void TADV_BOOKING_FRM::btn_deleteClick()
{
    if (!m_editable || (m_jobsFocused ? m_jobId <= 0 : m_itemId <= 0))
        return;
    if (AppMessageDlg(abText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation,
                      TMsgDlgButtons(mbYes) | mbNo, mbNo) != ModalResultOf(mbYes))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_jobsFocused) {
        qiro::masterdata::RunRegisterProc(QStringLiteral("DELETE_JOB"),
                                          {{QStringLiteral("pjob"), m_jobId},
                                           {QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0},
                                           {QStringLiteral("pcommit"), QStringLiteral("y")}});
        m_jobId = 0;
        refresh_job(true, true);
        // A deleted campaign job makes its campaign open again.
        refresh_campaign();
    } else {
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("DELETE_WORKITEM"),
            {{QStringLiteral("pitem"), m_itemId}, {QStringLiteral("pcommit"), QStringLiteral("y")}});
        m_itemId = 0;
        {
            QScopedValueRollback<bool> busy(m_busy, true);
            q_jobitem->Close();
            q_jobitem->Open();
        }
        q_jobitemAfterScroll();
        jobprice();
    }
    m_changed = true;
}

void TADV_BOOKING_FRM::b_fcjClick()
{
    if (!btn_fcj->isEnabled())
        return;
    TFcjMenuJobRequest menu;
    const int carType = cdb_model->currentData().toInt();
    menu.carTypeId = carType;
    menu.vin = e_vin->text();
    if (!TWorkshopServices::ChooseFcjMenuJob(menu) || menu.fcjId <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // A vehicle without its menu car type takes the chosen menu's: the next menus are then
    // offered for it.
    if (m_carId > 0 && menu.carTypeId > 0 && carType <= 0) {
        // The booking locks itself, not its vehicle: the vehicle is held for the save.
        const TSaveLock lock(QStringLiteral("CAR"), TSaveLock::CarLockKey(m_carId),
                             windowTitle() + QStringLiteral(" - ") + e_vin->text().trimmed());
        if (lock.Refused())
            return;
        const QVariantMap car = qiro::masterdata::RunRegisterProc(
            QStringLiteral("PKG_CAR.UPDATE_CAR"),
            {{QStringLiteral("pCAR_ID"), m_carId},
             {QStringLiteral("pCARTYPE_ID"), menu.carTypeId},
             {QStringLiteral("pCOMMIT"), QStringLiteral("y")}},
            {QStringLiteral("pNEW_ID")});
        if (const int newId = car.value(QStringLiteral("pNEW_ID")).toInt(); newId > 0)
            m_carId = m_loadedCarId = newId;
        QScopedValueRollback<bool> busy(m_busy, true);
        cdb_model->setCurrentIndex(std::max(0, cdb_model->findData(menu.carTypeId)));
    }
    QVariantMap out;
    try {
        out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("WRITE_FCJ_JOB"),
            {{QStringLiteral("pWKFID"), QVariant()},
             {QStringLiteral("pADV_BOOK_ID"), m_bookingId},
             {QStringLiteral("pFCJID"), menu.fcjId},
             {QStringLiteral("pCUS_ID"), m_payerId > 0 ? QVariant(m_payerId) : QVariant()},
             {QStringLiteral("pLANG"), dm ? dm->CurrentLanguageData().language_id + 1 : 1},
             {QStringLiteral("pDEFSUP"), dm ? dm->GetSysParamInt(QStringLiteral("def_sup")) : 0},
             {QStringLiteral("pWPTYPE_ID"), QVariant()},
             {QStringLiteral("pNCAR_TARTOZEK_ID"), QVariant()},
             {QStringLiteral("FROMSTR"), abText(1005613, "%s -tól")},
             {QStringLiteral("TOSTR"), abText(1005614, "%s -ig")},
             {QStringLiteral("SHORTDATEFORMAT"), QStringLiteral("yyyy.MM.dd")},
             {QStringLiteral("pORDERHEAD"), QVariant()}},
            {QStringLiteral("pJOBITEM"), QStringLiteral("pORDERHEAD")});
    } catch (const EZClientDBError &error) {
        if (error.ErrorCode() != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(error.what()), -20900, 1000996,
                                         QStringLiteral("%s"));
        return;
    }
    m_jobId = out.value(QStringLiteral("pJOBITEM")).toInt();
    m_changed = true;
    if (m_jobId <= 0)
        return;
    // Every fluid of the new menu job needs its part, or the job goes again.
    qiro::repairorder::NoteJobCreatedHere(m_jobId);
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        q_jobitem->Close();
        qiro::masterdata::SetRegisterParam(*q_jobitem, QStringLiteral("jobid"), m_jobId);
        qiro::masterdata::SetRegisterParam(*q_jobitem, QStringLiteral("plang"),
                                           dm ? dm->CurrentLanguageData().language_id + 1 : 1);
        qiro::masterdata::SetRegisterParam(*q_jobitem, QStringLiteral("pdec"), homeDecimals());
        q_jobitem->Open();
    }
    qiro::repairorder::TJobFluidLines fluids;
    fluids.items = q_jobitem.get();
    fluids.jobId = m_jobId;
    fluids.payerId = m_payerId;
    if (qiro::repairorder::ResolveJobFluidLines(fluids) == qiro::repairorder::TJobFluidOutcome::JobDeleted)
        m_jobId = 0;
    refresh_job(true, true);
    button_enabled();
}

void TADV_BOOKING_FRM::refresh_campaign()
{
    q_campaign->Close();
    const QString vin = e_vin->text().trimmed();
    if (!vin.isEmpty()) {
        const QDateTime at = m_creDate.isValid() ? m_creDate : qiro::ClockNow();
        qiro::masterdata::SetRegisterParam(*q_campaign, QStringLiteral("PVIN"), vin);
        qiro::masterdata::SetRegisterParam(*q_campaign, QStringLiteral("pmodel_id"),
                                           m_catalogueIds[1] > 0 ? QVariant(m_catalogueIds[1]) : QVariant());
        qiro::masterdata::SetRegisterParam(*q_campaign, QStringLiteral("pdate"),
                                           at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        qiro::masterdata::SetRegisterParam(*q_campaign, QStringLiteral("pjobtext"),
                                           abText(1012279, "Megrendelt munka készült"));
        QScopedValueRollback<bool> busy(m_busy, true);
        q_campaign->Open();
        // The list stops on the first campaign still to be dealt with.
        TField *jobs = q_campaign->FindField(QStringLiteral("JOBNO"));
        TField *registered = q_campaign->FindField(QStringLiteral("REGNO"));
        int stop = q_campaign->RecordCount();
        for (int i = 0; jobs && registered && i < q_campaign->RecordCount() && stop == q_campaign->RecordCount(); ++i)
            if (q_campaign->ValueAt(i, jobs).toInt() < 1 && q_campaign->ValueAt(i, registered).toString().trimmed().isEmpty())
                stop = i;
        if (stop < q_campaign->RecordCount()) {
            q_campaign->SetRecNo(stop + 1);
            for (int r = 0; r < q_campaign->RecordCount(); ++r)
                if (tv->RowPosition(r) == stop)
                    tv->setCurrentIndex(tv->model()->index(r, 0));
        }
    }
    campaignButtons();
}

void TADV_BOOKING_FRM::campaignButtons()
{
    if (m_busy)
        return;
    const bool rows = q_campaign->Active() && !q_campaign->IsEmpty();
    const bool hasJob = rows && q_campaign->FieldByName(QStringLiteral("JOBNO"))->AsInteger() >= 1;
    const bool registered = rows && !q_campaign->FieldByName(QStringLiteral("REGNO"))->AsString().trimmed().isEmpty();
    const QString code = rows ? q_campaign->FieldByName(QStringLiteral("CAMPAIGN_CODE"))->AsString().trimmed() : QString();
    b_campaign_not_need->setEnabled(m_editable && rows && !hasJob);
    b_campaign_to_job->setEnabled(m_editable && rows && m_bookingId > 0 && m_status <= 4 && !code.isEmpty() &&
                                  !hasJob && !registered);
    b_log->setEnabled(rows);
}

void TADV_BOOKING_FRM::b_campaign_not_needClick()
{
    if (!q_campaign->Active() || q_campaign->IsEmpty())
        return;
    const QString before = q_campaign->FieldByName(QStringLiteral("REGNO"))->AsString();
    const QString reason = TRepairOrderNeighbours::AskCallbackReason(this, before);
    // An unchanged reason writes nothing.
    if (reason == before)
        return;
    qiro::masterdata::RunRegisterProc(
        QStringLiteral("write_callback_registration"),
        {{QStringLiteral("pvin"), e_vin->text().trimmed()},
         {QStringLiteral("pcampaign_code"), q_campaign->FieldByName(QStringLiteral("CAMPAIGN_CODE"))->AsString().trimmed()},
         {QStringLiteral("pdeleted"), reason}});
    m_changed = true;
    refresh_campaign();
}

void TADV_BOOKING_FRM::b_campaign_to_jobClick()
{
    if (!q_campaign->Active() || q_campaign->IsEmpty() || m_bookingId <= 0)
        return;
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        QStringLiteral("INSERT_JOB"),
        {{QStringLiteral("pwkf_id"), QVariant()},
         {QStringLiteral("padv_book_id"), m_bookingId},
         {QStringLiteral("pworktype_id"),
          cdb_worktype->currentData().toInt() > 0 ? cdb_worktype->currentData() : QVariant()},
         {QStringLiteral("pwptype_id"), 1},
         {QStringLiteral("pFIXED_PRICE"), 0},
         {QStringLiteral("pNOTE_FLAG"), QVariant()},
         {QStringLiteral("pDESCRIPTION"), q_campaign->FieldByName(QStringLiteral("DESCRIPTION"))->AsString()},
         {QStringLiteral("pORIGN_ID"), 3},
         {QStringLiteral("pwkstat_id"), 1},
         {QStringLiteral("pDISCOUNT_ID"), QVariant()},
         {QStringLiteral("pDISCOUNT"), 0},
         {QStringLiteral("pmenucode"), QVariant()},
         {QStringLiteral("pksh_id"), QVariant()},
         {QStringLiteral("ptax_id"), QVariant()},
         {QStringLiteral("pbmi_category_id"), 1},
         {QStringLiteral("pjob_type_id"), 1},
         {QStringLiteral("pncar_tartozek_id"), QVariant()},
         {QStringLiteral("pgwe_repair_data_type"), QVariant()},
         {QStringLiteral("campaign_code"),
          q_campaign->FieldByName(QStringLiteral("CAMPAIGN_CODE"))->AsString().trimmed()},
         {QStringLiteral("pcommit"), QStringLiteral("y")}},
        {QStringLiteral("pjob_id")});
    // The campaign's job is the current one.
    if (const int job = out.value(QStringLiteral("pjob_id")).toInt(); job > 0)
        m_jobId = job;
    m_changed = true;
    refresh_job(true, true);
    refresh_campaign();
}

bool TADV_BOOKING_FRM::eventFilter(QObject *watched, QEvent *event)
{
    // The grids: entering one makes it the target; Insert, Ctrl+Enter and Delete run New,
    // Modify and Delete when their buttons allow it.
    if (watched == dbg_jobs || watched == dbg_items) {
        const bool jobs = watched == dbg_jobs;
        if (event->type() == QEvent::FocusIn && m_jobsFocused != jobs) {
            SetJobsFocused(jobs);
            if (!jobs)
                q_jobitemAfterScroll();
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (m_jobsFocused != jobs)
                SetJobsFocused(jobs);
            if (key->key() == Qt::Key_Insert && btn_new->isEnabled()) {
                btn_newClick();
                return true;
            }
            if (enter && (key->modifiers() & Qt::ControlModifier) && btn_modify->isEnabled()) {
                btn_modifyClick();
                return true;
            }
            if (key->key() == Qt::Key_Delete && btn_delete->isEnabled()) {
                btn_deleteClick();
                return true;
            }
        }
    }
    // Entering the plate remembers it: a search that is cancelled puts it back.
    if (watched == e_licplate && event->type() == QEvent::FocusIn && !m_busy)
        m_plateAtEntry = e_licplate->text();
    // Insert on the colour list opens the colour register.
    if (watched == cdb_colour && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && m_editable) {
        chooseColour();
        return true;
    }
    // Delete on the adviser empties it.
    if (watched == cdb_foreman && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && cdb_foreman->isEnabled()) {
        cdb_foreman->setCurrentIndex(0);
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

bool EditAdvBooking(TAdvBookingEdit &request)
{
    // The loading notice stands while the window is made and the booking read and locked;
    // it goes on every way out, the window shown or not.
    // The owner is taken first: the notice must not become the window's parent.
    QWidget *owner = request.owner ? request.owner : QApplication::activeWindow();
    const QString loading = abText(1000900, "Adatok betöltése...");
    HomeroShow(0, 0, 1, 1, loading, loading, QString());
    QCoreApplication::processEvents();
    auto closeNotice = qScopeGuard([] { HomeroClose(); });
    TADV_BOOKING_FRM form(request, owner);
    std::unique_ptr<TRecordLock> lock;
    if (request.bookingId > 0) {
        form.read_head();
        QString info;
        for (const QString &candidate :
             {form.e_licplate->text(), form.e_orderno->text(), form.e_payer->text(), form.e_order->text()})
            if (info.isEmpty() && !candidate.trimmed().isEmpty())
                info = candidate.trimmed();
        lock =
            std::make_unique<TRecordLock>(QStringLiteral("ADVANCED_BOOKING"), request.bookingId,
                                          info.isEmpty() ? QStringLiteral("xxxx") : info,
                                          GetLangText(1003709, QStringLiteral("Az előjegyzés zárolva van")));
        if (!lock->Locked())
            return false;
    }
    if (request.adviserId > 0) {
        form.cdb_foreman->setCurrentIndex(std::max(0, form.cdb_foreman->findData(request.adviserId)));
        form.m_adviserGiven = true;
        if (request.appointment.isValid()) {
            form.m_noteDay = request.appointment.date();
            form.de_note->setText(form.m_noteDay.toString(QStringLiteral("yyyy.MM.dd")));
            form.dp_note->setTime(request.appointment.time());
            form.showNoteOnJobs();
        }
    }
    form.ts_basedata->setEnabled(form.m_editable);
    form.button_enabled();
    form.PageControl1->setCurrentWidget(form.ts_basedata);
    if (request.bookingId > 0)
        form.cdb_worktype->setFocus();
    else
        form.e_licplate->setFocus();
    closeNotice.dismiss();
    HomeroClose();
    form.exec();
    const bool result = form.BookingId() != request.bookingId || form.Changed();
    request.bookingId = form.BookingId();
    return result;
}
