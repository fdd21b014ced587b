/*
 * Runs a search over invoices and internal vouchers of a period and shows one grid row for each
 * document, with five summary figures from a stored procedure below. The SQL is kept as a list of
 * lines in which a search overwrites six marker lines with the current filters before it binds the
 * parameters and opens the query. A changed criterion goes through e_Change, which drops the
 * result, so the rows on screen belong to the criteria in the controls. Saved criteria only fill
 * the controls and park a grid layout; the user still has to start the search.
 */
#include "interfaces/mercedes/mercedesreport.h"

#include "base/format.h"
#include "base/formatsettings.h"
#include "base/numbertext.h"
#include "framework/sessionvalues.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "framework/gridengine.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The two selects; each search writes the six marker lines again.
const char *const mrStatement[] = {
    "select decode(h.inv_type_id, 1, :alk, 2, :wkf) invtype,",
    " case when w.wkf_id is null then h.filing_prefix else prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) end "
    "order_number,",
    " h.filing_prefix, h.inv_id, h.inv_type_id, h.inv_value, h.car_km, h.perform_date, car.vin_number,",
    " car.first_install_date, nvl(cc.iso_code, system_str_value('locality_version')) iso_code, ch.cus_h_postcode,",
    " ch.cus_h_name, ch.cus_h_city, ch.cus_h_address, cust.cus_tel || ' ' || cust.cus_mobil telno,",
    " case when w.wkf_id is null then h.perform_date else trunc(w.cre_date) end order_date,",
    " round(sum(decode(i.booked, 2, i.quantity * nvl(i.q_multiplayer, 1), 0)), 1) hours,",
    " sum(decode(i.booked, 2, i.netto, 0)) lab_netto,",
    " round(sum(decode(i.booked, 2, i.quantity * nvl(i.q_multiplayer, 1) * decode(nvl(i.list_price, 0), 0, i.price, "
    "i.list_price), 0)), :pdec) lab_listprice,",
    " sum(case when is_original_part(i.art_id, '', null, :brand_id, :brand) = 'y' then i.netto else 0 end) "
    "original_netto,",
    " round(sum(case when is_original_part(i.art_id, '', null, :brand_id, :brand) = 'y' then i.quantity * "
    "nvl(i.q_multiplayer, 1) * nvl(i.list_price, 0) else 0 end), :pdec) original_listprice,",
    " sum(case when i.art_id is not null and is_original_part(i.art_id, '', null, :brand_id, :brand) = 'n' and "
    "nvl(bg.art_booking_group_type, '-') <> 'O' then i.netto else 0 end) other_part_netto,",
    " sum(case when bg.art_booking_group_type = 'O' then i.netto else 0 end) oil_netto",
    "from invoice h join inv_item i on i.inv_id = h.inv_id",
    " left join article a on a.art_id = i.art_id left join art_booking_group bg on bg.artgroup_id = "
    "a.art_booking_group_id",
    " left join car on car.car_id = h.car_id left join workform w on w.wkf_id = h.wkf_id",
    " left join cus_history ch on ch.cus_version_id = h.cus_version_id left join country_code cc on "
    "cc.country_code_id = ch.country_code_id",
    " left join customer cust on cust.cus_id = h.cus_id",
    "--fromstr",
    "where h.inv_type_id in (1, 2) and h.perform_date between :pdate_from and :pdate_to and",
    "--wherestr",
    "--brand",
    " 1 = 1",
    "group by h.inv_id",
    "having h.inv_type_id = 2 or :brand_id is null or sum(case when is_original_part(i.art_id, '', null, :brand_id, "
    ":brand) = 'y' then i.netto else 0 end) <> 0",
    "union all",
    "select :wkf invtype, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) order_number,",
    " prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial) filing_prefix, h.voucher_id inv_id, 0 "
    "inv_type_id,",
    " internal_voucher_value(h.voucher_id) inv_value, h.car_km, h.voucher_date perform_date, car.vin_number,",
    " car.first_install_date, nvl(cc.iso_code, system_str_value('locality_version')) iso_code, ch.cus_h_postcode,",
    " ch.cus_h_name, ch.cus_h_city, ch.cus_h_address, cust.cus_tel || ' ' || cust.cus_mobil telno,",
    " trunc(w.cre_date) order_date,",
    " round(sum(decode(i.witemtype, 2, i.quantity * nvl(i.q_multiplayer, 1), 0)), 1) hours,",
    " sum(decode(i.witemtype, 2, i.netto, 0)) lab_netto,",
    " round(sum(decode(i.witemtype, 2, i.quantity * nvl(i.q_multiplayer, 1) * decode(nvl(i.list_price, 0), 0, "
    "i.price, i.list_price), 0)), :pdec) lab_listprice,",
    " sum(case when is_original_part(i.art_id, '', null, :brand_id, :brand) = 'y' then i.netto else 0 end) "
    "original_netto,",
    " round(sum(case when is_original_part(i.art_id, '', null, :brand_id, :brand) = 'y' then i.quantity * "
    "nvl(i.q_multiplayer, 1) * nvl(i.list_price, 0) else 0 end), :pdec) original_listprice,",
    " sum(case when i.art_id is not null and is_original_part(i.art_id, '', null, :brand_id, :brand) = 'n' then "
    "i.netto else 0 end) other_part_netto,",
    " sum(case when bg.art_booking_group_type = 'O' then i.netto else 0 end) oil_netto",
    "from internal_voucher_head h join workform w on w.wkf_id = h.wkf_id join car on car.car_id = h.car_id",
    " join internal_voucher_item i on i.voucher_id = h.voucher_id",
    " left join article a on a.art_id = i.art_id left join art_booking_group bg on bg.artgroup_id = "
    "a.art_booking_group_id",
    " left join customer cust on cust.cus_id = w.payer left join cus_history ch on ch.cus_version_id = "
    "(select max(x.cus_version_id) from cus_history x where x.cus_id = w.payer)",
    " left join country_code cc on cc.country_code_id = ch.country_code_id",
    "--fromstr_i",
    "where h.voucher_date between :pdate_from and :pdate_to and",
    "--wherestr_i",
    "--brand_i",
    " 1 = 1",
    "group by h.voucher_id",
};

// The saved criteria of the report.
constexpr int MercedesReportFormId = 129;

// The order is fixed: 0 to 2 belong to the invoice select and 3 to 5 to the voucher select, and
// listaBitBtnClick addresses them by these indexes. Whole trimmed lines are compared, so "--brand"
// does not match "--brand_i".
const char *const mrMarkers[6] = {"--fromstr", "--wherestr", "--brand", "--fromstr_i", "--wherestr_i", "--brand_i"};

// The money columns: whole numbers for a make that is not Mercedes-Benz.
const char *const mrMoney[] = {"LAB_NETTO",        "LAB_LISTPRICE", "ORIGINAL_NETTO", "ORIGINAL_LISTPRICE",
                               "OTHER_PART_NETTO", "OIL_NETTO",     "INV_VALUE"};

// The null value 0 agrees with the readers of these combos, which take KeyValue().toInt() and
// treat 0 as nothing chosen.
TZDBLookupComboBox *mrCombo(QWidget *owner, const char *name, const char *key, const char *list)
{
    auto *c = new TZDBLookupComboBox(owner);
    c->setObjectName(QLatin1String(name));
    c->SetName(QLatin1String(name));
    c->SetKeyField(QLatin1String(key));
    c->SetListField(QLatin1String(list));
    c->SetNullValue(0);
    return c;
}

QLineEdit *mrFigure(QWidget *owner, const char *name)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The separators are read from the current settings on each call, so a figure follows the settings
// in force when it is written.
QString mrNumber(const QString &pattern, double value)
{
    const TFormatSettings settings = TFormatSettings::Current();
    return qiro::FormatFloatPattern(pattern, value, settings.DecimalSeparator, settings.ThousandSeparator);
}

// The text starts as the number itself, so an id for which the lookup writes nothing shows up as
// its number instead of an empty string.
QString mrText(int id)
{
    QString text = QString::number(id);
    LookupLangText(id, text);
    return text;
}

// On a 24-hour day this gives about 23:59:59.1 of the same date, so the SQL "between" also takes
// documents with a time on the last day. The edit must hold a date; listaBitBtnClick checks that
// before calling.
QDateTime mrEndOfDay(TZDateEdit *edit)
{
    // The whole last day: the date plus 0.99999 of a day.
    return QDateTime(qiro::ToQDate(edit->Date()), QTime(0, 0)).addMSecs(qint64(0.99999 * 86400000.0));
}

} // namespace

// Builds the controls first, then sets the session's defaults, then connects the signals and loads
// the default criteria last. The final calls need the grid, the query and the marker positions, so
// they cannot move up.
Tmercedes_report_frm::Tmercedes_report_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("mercedes_report_frm"));
    setWindowTitle(GetLangText(1011793, QStringLiteral("Alkatrész és munkalap számlák")));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->Name = QStringLiteral("Q_item");
    m_query->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    // Holds the column layout of a saved set from the moment the set is loaded until a search
    // applies it to the grid.
    m_grid_widhts = std::make_unique<TZMemTable>();
    // Each window works on its own copy, because a search overwrites lines in it while the static
    // array must stay intact for the next window.
    for (const char *line : mrStatement)
        m_sql << QString::fromUtf8(line);
    // The positions are found once, here, because the first search replaces the marker texts and
    // they could not be found again. The first matching line wins.
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < m_sql.size() && m_lines[k] < 0; ++i)
            if (m_sql.at(i).trimmed() == QLatin1String(mrMarkers[k]))
                m_lines[k] = i;

    auto *page = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    auto *period = new QGroupBox(GetLangText(1004166, QStringLiteral("Időszak")), this);
    auto *pl = new QHBoxLayout(period);
    dattol = new TZDateEdit(period);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(period);
    datig->setObjectName(QStringLiteral("datig"));
    b_interval = qiro::workshop::WsButton(period, "b_interval", 0, QStringLiteral("&---"));
    pl->addWidget(new QLabel(GetLangText(1005047, QStringLiteral("Dátumtól")), period));
    pl->addWidget(dattol);
    pl->addWidget(new QLabel(GetLangText(1005048, QStringLiteral("Dátumig")), period));
    pl->addWidget(datig);
    pl->addWidget(b_interval);
    filters->addWidget(period, 0, 0, 2, 2);
    dbc_brand = mrCombo(this, "dbc_brand", "BRAND_ID", "BRAND");
    l_brand = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), this);
    dbc_site = mrCombo(this, "dbc_site", "SITE_ID", "SITE_NAME");
    lb_site = new QLabel(GetLangText(1003214, QStringLiteral("Telephely")), this);
    dbc_custype = new TZDBCheckComboBox(this);
    dbc_custype->setObjectName(QStringLiteral("dbc_custype"));
    dbc_custype->SetKeyField(QStringLiteral("CUSTYPE_ID"));
    dbc_custype->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_custype->SetExclusiveSelect(false);
    chk_not = new QCheckBox(GetLangText(1011794, QStringLiteral("Ezek nem")), this);
    chk_not->setObjectName(QStringLiteral("chk_not"));
    filters->addWidget(l_brand, 0, 2);
    filters->addWidget(dbc_brand, 0, 3);
    filters->addWidget(lb_site, 1, 2);
    filters->addWidget(dbc_site, 1, 3);
    filters->addWidget(new QLabel(GetLangText(1001004, QStringLiteral("Partnertípus")), this), 0, 4);
    filters->addWidget(dbc_custype, 0, 5);
    filters->addWidget(chk_not, 1, 5);
    auto *address = new QGroupBox(this);
    address->setObjectName(QStringLiteral("rgrp_address"));
    auto *al = new QVBoxLayout(address);
    rb_address0 = new QRadioButton(GetLangText(1011795, QStringLiteral("Partner címek nélkül")), address);
    rb_address0->setObjectName(QStringLiteral("rb_address0"));
    rb_address1 = new QRadioButton(GetLangText(9971001, QStringLiteral("Partner címekkel")), address);
    rb_address1->setObjectName(QStringLiteral("rb_address1"));
    // This happens before the signals are connected, so the columns are not yet adjusted; the
    // rgrp_addressClick call at the end does that.
    rb_address0->setChecked(true);
    // The switch keeps its texts whole however narrow the filter row gets.
    for (QRadioButton *r : {rb_address0, rb_address1})
        r->setMinimumWidth(r->sizeHint().width());
    al->addWidget(rb_address0);
    al->addWidget(rb_address1);
    filters->addWidget(address, 0, 6, 2, 1);
    listaBitBtn = qiro::workshop::WsButton(this, "listaBitBtn", 1000038, QStringLiteral("Keres"));
    filters->addWidget(listaBitBtn, 1, 7);
    feltetelek = qiro::workshop::WsButton(this, "feltetelek", 1002286, QStringLiteral("Feltételek..."));
    b_sscsave = qiro::workshop::WsButton(this, "b_sscsave", 1002285, QStringLiteral("Feltétel &mentése"));
    // Criteria can be saved only after a search with them has opened without an error;
    // listaBitBtnClick enables the button and e_Change disables it.
    b_sscsave->setEnabled(false);
    filters->addWidget(feltetelek, 0, 8);
    filters->addWidget(b_sscsave, 1, 8);
    page->addLayout(filters);

    // The field names must match the column names of the select. The order matters too: the
    // columns from HOURS to the end get a sum in the footer, so a column that must not be summed
    // belongs before HOURS.
    const QList<TRegisterColumn> columns{
        {QStringLiteral("INVTYPE"), 0, QStringLiteral("Számla típus")},
        {QStringLiteral("ORDER_NUMBER"), 0, QStringLiteral("Megbízás száma")},
        {QStringLiteral("FILING_PREFIX"), 0, QStringLiteral("Számla szám")},
        {QStringLiteral("VIN_NUMBER"), 0, QStringLiteral("Alvázszám")},
        {QStringLiteral("FIRST_INSTALL_DATE"), 0, QStringLiteral("Első üz.hely.")},
        {QStringLiteral("CAR_KM"), 0, QStringLiteral("Km")},
        {QStringLiteral("ISO_CODE"), 0, QStringLiteral("Megrendelő nemzetisége")},
        {QStringLiteral("CUS_H_NAME"), 0, QStringLiteral("Név")},
        {QStringLiteral("CUS_H_POSTCODE"), 0, QStringLiteral("Megrendelő postai ir.száma")},
        {QStringLiteral("CUS_H_CITY"), 0, QStringLiteral("Város")},
        {QStringLiteral("CUS_H_ADDRESS"), 0, QStringLiteral("Cím")},
        {QStringLiteral("TELNO"), 0, QStringLiteral("Telefon")},
        {QStringLiteral("ORDER_DATE"), 0, QStringLiteral("Megbízás megnyitása")},
        {QStringLiteral("PERFORM_DATE"), 0, QStringLiteral("Megbízás lezárása")},
        {QStringLiteral("HOURS"), 0, QStringLiteral("Számlázott munkaóra")},
        {QStringLiteral("LAB_NETTO"), 0, QStringLiteral("Számlázott munkadíj")},
        {QStringLiteral("LAB_LISTPRICE"), 0, QStringLiteral("Munkadíj lista áron")},
        {QStringLiteral("ORIGINAL_NETTO"), 0, QStringLiteral("Gyári alkatrész érték")},
        {QStringLiteral("ORIGINAL_LISTPRICE"), 0, QStringLiteral("Gyári alkatrész lista áron")},
        {QStringLiteral("OTHER_PART_NETTO"), 0, QStringLiteral("Nem gyári alkatrész érték")},
        {QStringLiteral("OIL_NETTO"), 0, QStringLiteral("Számlázott kenőanyag")},
        {QStringLiteral("INV_VALUE"), 0, QStringLiteral("Számla végösszeg")},
    };
    cxGrid1 = new TZcxGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    grid = CreateRegisterView(cxGrid1, columns, m_source.get());
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetFooterVisible(true);
    // The flag turns on at HOURS and stays on, so HOURS and the money columns after it are summed
    // while CAR_KM, which comes earlier, is not.
    bool sums = false;
    for (const TRegisterColumn &c : columns) {
        sums = sums || c.field == QLatin1String("HOURS");
        if (TZcxGridDBColumn *col = grid->ColumnByFieldName(c.field); col && sums)
            col->FooterKind = qiro::grid::skSum;
    }
    // Cells and footers both start with whole numbers. A search later changes only DisplayFormat,
    // so the footer format set here stays in force.
    for (const char *money : mrMoney)
        if (TZcxGridDBColumn *col = grid->ColumnByFieldName(QLatin1String(money)))
            col->DisplayFormat = col->FooterFormat = QStringLiteral(",##0;-,##0");
    page->addWidget(cxGrid1, 1);

    auto *figures = new QGridLayout;
    e_workers = mrFigure(this, "e_workers");
    e_wtime = mrFigure(this, "e_wtime");
    e_store = mrFigure(this, "e_store");
    e_store_listprice = mrFigure(this, "e_store_listprice");
    e_art_no = mrFigure(this, "e_art_no");
    const std::pair<QLineEdit *, const char *> shown[] = {{e_workers, "Dolgozók száma"},
                                                          {e_wtime, "Jelenléti idő"},
                                                          {e_store, "Készlet érték"},
                                                          {e_store_listprice, "Készlet érték lista áron"},
                                                          {e_art_no, "Készleten lévő cikkek száma"}};
    // The label and its edit share a column; the counter moves on only after the edit has been
    // placed below the label.
    int column = 0;
    for (const auto &[edit, label] : shown) {
        figures->addWidget(new QLabel(QString::fromUtf8(label), this), 0, column);
        figures->addWidget(edit, 1, column++);
    }
    page->addLayout(figures);

    auto *buttons = new QHBoxLayout;
    b_view = qiro::workshop::WsButton(this, "b_view", 1001312, QStringLiteral("Megtekint"));
    b_print = qiro::workshop::WsButton(this, "b_print", 1000070, QStringLiteral("Print"));
    b_xls = qiro::workshop::WsButton(this, "b_xls", 1001140, QStringLiteral("&XLS file"));
    b_close = qiro::workshop::WsButton(this, "b_close", 1000037, QStringLiteral("Cancel"));
    for (TZButton *b : {b_view, b_print, b_xls})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    page->addLayout(buttons);

    // The lists and the session's own choices; brand and site only where the main window shows its own.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
        dbc_site->SetListSource(base->GetSiteDS(QString(), QString(), 0));
        dbc_custype->SetListSource(base->GetCustypeDS(QString(), QString()));
    }
    // The keys are set before the signals are connected, so no e_Change runs for them. A default
    // saved set with a brand replaces the brand chosen here.
    if (dm) {
        dbc_brand->SetKeyValue(dm->CurrentBrandId());
        dbc_site->SetKeyValue(dm->OwnSiteId());
    }
    // isHidden() reports whether the widget itself was hidden, not whether it is on screen at the
    // moment, so the answer does not depend on the main window being visible.
    const TMainForm *main = TMainForm::Instance();
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    dbc_brand->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    // Without this right the user cannot pick another brand and the combo keeps the one set by the
    // program.
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    dbc_site->setVisible(siteShown);
    lb_site->setVisible(siteShown);

    for (TZDateEdit *d : {dattol, datig})
        connect(d, &QLineEdit::textChanged, this, [this] { e_Change(); });
    // The casts to the common base class let the braced list hold the plain combos and the check
    // combo together.
    for (TZCustomDBLookupComboBox *l : {static_cast<TZCustomDBLookupComboBox *>(dbc_brand),
                                        static_cast<TZCustomDBLookupComboBox *>(dbc_custype),
                                        static_cast<TZCustomDBLookupComboBox *>(dbc_site)})
        connect(l, &TZDBLookupControl::OnKeyValueChanged, this, [this] { e_Change(); });
    connect(dbc_custype, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { e_Change(); });
    // clicked is emitted for user actions but not for setChecked(), so code that changes the box
    // or the radio buttons has to call e_Change or rgrp_addressClick itself, as Load_Search_Crit
    // does at its end.
    connect(chk_not, &QCheckBox::clicked, this, [this] { e_Change(); });
    for (QRadioButton *r : {rb_address0, rb_address1})
        connect(r, &QRadioButton::clicked, this, [this] { rgrp_addressClick(); });
    connect(b_interval, &QPushButton::clicked, this,
            [this] { ShowDateIntervalDialog(QString(), dattol, datig, m_datePreset, false, true); });
    connect(listaBitBtn, &QPushButton::clicked, this, [this] { listaBitBtnClick(); });
    connect(feltetelek, &QPushButton::clicked, this, [this] { feltetelekClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    // The printed subtitle carries the period and the brand name, while the export below passes
    // the period alone.
    connect(b_print, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, cxGrid1, windowTitle(), datfelt() + u' ' + dbc_brand->Text(), true, false);
    });
    connect(b_xls, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, cxGrid1, windowTitle(), datfelt(), false, true); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    // Keeps the view button in step with the current row whenever the query moves.
    m_query->AfterScroll = [this](TDataSet *) { updateViewButton(); };
    // Brings the address columns and the buttons into their starting state, since no click has
    // happened yet.
    rgrp_addressClick();
    load_default_crit();
    resize(1300, 700);
}

// Defined here because the unique_ptr members need the complete types of the objects they delete,
// and this file includes them.
Tmercedes_report_frm::~Tmercedes_report_frm() = default;

// The default period is set on the first show only, so hiding and showing the window again keeps
// the dates the user entered. Saved criteria contain no dates, so nothing loaded in the
// constructor is overwritten.
void Tmercedes_report_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (std::exchange(m_shown, true))
        return;
    // The previous calendar month.
    m_datePreset = 6;
    // Filling the edits fires textChanged and so e_Change, which does no harm here as no search
    // has run yet.
    ApplyDateIntervalPreset(dattol, datig, m_datePreset);
    dattol->setFocus();
}

// Puts the window into its "not searched" state: query closed, figures at 0, search button on, and
// print, export, view and save off. listaBitBtnClick relies on this state, because after a failed
// search it returns without resetting the buttons.
void Tmercedes_report_frm::e_Change()
{
    m_query->Close();
    for (QLineEdit *e : {e_workers, e_wtime, e_store, e_store_listprice, e_art_no})
        e->setText(QStringLiteral("0"));
    listaBitBtn->setEnabled(true);
    for (TZButton *b : {b_print, b_xls, b_view, b_sscsave})
        b->setEnabled(false);
}

// The select fetches the address fields in either case; the switch only shows or hides four
// columns. Postcode and country code stay visible. It still ends in e_Change, so a new search is
// needed afterwards.
void Tmercedes_report_frm::rgrp_addressClick()
{
    for (const char *field : {"CUS_H_NAME", "CUS_H_CITY", "CUS_H_ADDRESS", "TELNO"})
        if (TZcxGridDBColumn *col = grid->ColumnByFieldName(QLatin1String(field)))
            col->SetVisible(rb_address1->isChecked());
    e_Change();
}

QString Tmercedes_report_frm::datfelt() const
{
    // The language text must contain two "%s" marks. The first replacement removes the first mark,
    // so the second search finds the next one: "%s - %s" with 02.01 and 02.28 becomes "02.01 -
    // 02.28".
    QString format = mrText(1011178);
    return format.replace(format.indexOf(QStringLiteral("%s")), 2, dattol->text())
        .replace(format.indexOf(QStringLiteral("%s")), 2, datig->text());
}

// Checks the input, rewrites the marker lines, binds the parameters and opens the query, then
// fetches the summary figures in a separate call. After a success the button disables itself until
// e_Change turns it on again.
void Tmercedes_report_frm::listaBitBtnClick()
{
    // An empty key converts to 0. A brand is required only where the combo is shown; with the
    // combo hidden and no brand set, the search runs over all brands.
    const int brand = dbc_brand->KeyValue().toInt();
    if (!dbc_brand->isHidden() && brand <= 0) {
        qiro::workshop::WsMessage(2204421, QStringLiteral("Kérem válasszon márkát!"));
        dbc_brand->setFocus();
        return;
    }
    // Both ends are required. The focus goes to the first missing one: with only the start date
    // given it lands on the end date.
    if (dattol->Date() == NoDate || datig->Date() == NoDate) {
        qiro::workshop::WsMessage(1011789, mrText(1011789));
        (dattol->Date() != NoDate ? datig : dattol)->setFocus();
        return;
    }
    // The old result is closed before its SQL and parameters are replaced.
    m_query->Close();
    // The customers having (or, with "Ezek nem", having none of) the chosen types.
    QString filter;
    // With nothing ticked the filter stays empty and the "Ezek nem" box has no effect. Otherwise a
    // correlated count of the customer's type links is compared with 0. Both selects name the
    // customer table cust, so one text fits both.
    const qiro::CheckComboOf types(dbc_custype);
    if (types.CheckedCount() > 0) {
        QString keys;
        AppendCheckComboFilter(types, QString(), QStringLiteral("cl.custype_id"), keys, false, false);
        filter = QStringLiteral("(select count(*) from custype_link cl where ") + keys +
                 QStringLiteral(" and cl.deleted is null and cl.cus_id = cust.cus_id)") +
                 (chk_not->isChecked() ? QStringLiteral(" = 0") : QStringLiteral(" > 0")) + QStringLiteral(" and ");
    }
    // Both selects use the alias h for their head table, so the same condition serves invoices and
    // vouchers. The key is an integer and goes directly into the text.
    const int site = dbc_site->KeyValue().toInt();
    QString siteFilter = site != 0 ? QStringLiteral(" h.site_id = %1 and ").arg(site) : QString();
    // Invoices without a car are kept as well. The brackets hold the "or" together, since "and"
    // binds tighter. In the voucher select the car is an inner join, so there only the brand
    // comparison decides.
    const QString brandLine =
        brand > 0 ? QStringLiteral(" (h.car_id is not null and car.brand_id = :brand_id or h.car_id is null) AND ")
                  : QString();
    // No extra tables are joined, so both from lines become empty. Each non-empty condition below
    // ends in "and", which the fixed " 1 = 1" line closes; with all filters empty the where clause
    // is still valid.
    m_sql[m_lines[0]] = m_sql[m_lines[3]] = QString();
    m_sql[m_lines[1]] = filter + siteFilter;
    m_sql[m_lines[4]] = filter + siteFilter;
    m_sql[m_lines[2]] = m_sql[m_lines[5]] = brandLine;
    const QString brandName = dbc_brand->Text();
    const QDateTime from(qiro::ToQDate(dattol->Date()), QTime(0, 0));
    const QDateTime to = mrEndOfDay(datig);
    const int decimals = qiro::CurrentSessionValues() ? qiro::CurrentSessionValues()->HomeCurrencyDecimals() : 0;
    m_query->SetSql(m_sql);
    // Starts from an empty parameter list, so nothing bound by the previous search remains.
    m_query->SetParams(qiro::Params());
    // No brand is passed as null, and the "having" clause then keeps all invoices. With a brand,
    // type 2 invoices are kept regardless, but a type 1 invoice needs a net value of original
    // parts other than 0: one with only oil on it drops out.
    SetRegisterParam(*m_query, QStringLiteral("brand_id"), brand > 0 ? QVariant(brand) : QVariant());
    // These two words fill the INVTYPE column: "alk" for invoices of type 1, "wkf" for type 2 and
    // for all vouchers.
    SetRegisterParam(*m_query, QStringLiteral("alk"), mrText(1011777));
    SetRegisterParam(*m_query, QStringLiteral("wkf"), mrText(1004264));
    SetRegisterParam(*m_query, QStringLiteral("brand"), brandName);
    SetRegisterParam(*m_query, QStringLiteral("pdate_from"), from);
    SetRegisterParam(*m_query, QStringLiteral("pdate_to"), to);
    // The number of decimals to which the select rounds the two list price sums; without a session
    // it is 0.
    SetRegisterParam(*m_query, QStringLiteral("pdec"), decimals);
    // A make other than Mercedes-Benz shows whole numbers; Mercedes-Benz its currency's own format.
    const bool mercedes = brandName.toUpper().contains(QLatin1String("MERCEDES"));
    for (const char *money : mrMoney)
        if (TZcxGridDBColumn *col = grid->ColumnByFieldName(QLatin1String(money)))
            col->DisplayFormat = mercedes ? QString() : QStringLiteral(",##0;-,##0");
    // On failure the error is shown and the search button stays enabled, so the user can try again
    // with the same criteria.
    try {
        m_query->Open();
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return;
    }
    const bool rows = !m_query->IsEmpty();
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    // The layout is applied after each successful search, not when the set is loaded, and it stays
    // in the table for later searches.
    if (m_grid_widhts->Active() && !m_grid_widhts->IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(grid, m_grid_widhts.get());
    // An empty result can be saved too, because it is the criteria that are stored and not the
    // rows.
    b_sscsave->setEnabled(true);
    listaBitBtn->setEnabled(false);
    // Sets the view button from the final state, whether or not opening the query has scrolled it.
    updateViewButton();
    cxGrid1->update();
    // The figures have their own error handling: if the procedure fails, the message appears and
    // the rows remain usable, with the figures left at the 0 that e_Change wrote.
    try {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(RegisterSession());
        sp.SetStoredProcName(QStringLiteral("mercedes_report_1"));
        // Each assignment replaces the whole parameter, which is why the name is repeated inside.
        // The period is the same as in the query. The customer types are not passed, so the
        // figures do not follow that filter.
        sp.ParamByName(QStringLiteral("pdate_from")) = {QStringLiteral("pdate_from"), ftDateTime,
                                                        qiro::ParamType::Input, from};
        sp.ParamByName(QStringLiteral("pdate_to")) = {QStringLiteral("pdate_to"), ftDateTime, qiro::ParamType::Input,
                                                      to};
        sp.ParamByName(QStringLiteral("pbrand_id")) = {QStringLiteral("pbrand_id"), ftInteger, qiro::ParamType::Input,
                                                       brand > 0 ? QVariant(brand) : QVariant()};
        sp.ParamByName(QStringLiteral("pbrand")) = {QStringLiteral("pbrand"), ftString, qiro::ParamType::Input,
                                                    brandName};
        sp.ParamByName(QStringLiteral("psite")) = {QStringLiteral("psite"), ftInteger, qiro::ParamType::Input,
                                                   site > 0 ? QVariant(site) : QVariant()};
        // The outputs have to be declared before the call so that their values can be read back by
        // name.
        for (const char *out : {"wn", "wjelen", "wssum", "sslist", "artno"})
            sp.ParamByName(QLatin1String(out)) = {QLatin1String(out), ftFloat, qiro::ParamType::Output, QVariant()};
        sp.ExecProc();
        // A null output converts to 0 and is shown as a zero.
        const auto value = [&sp](const char *name) { return sp.ParamByName(QLatin1String(name)).value.toDouble(); };
        // The head count has no decimals and the other figures have two: with "," and "." as
        // separators 1234.5 reads 1,234.50.
        e_workers->setText(mrNumber(QStringLiteral(",##0;-,##0"), value("wn")));
        e_wtime->setText(mrNumber(QStringLiteral(",##0.00;-,##0.00"), value("wjelen")));
        e_store->setText(mrNumber(QStringLiteral(",##0.00;-,##0.00"), value("wssum")));
        e_store_listprice->setText(mrNumber(QStringLiteral(",##0.00;-,##0.00"), value("sslist")));
        e_art_no->setText(mrNumber(QStringLiteral(",##0.00;-,##0.00"), value("artno")));
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
}

// The numbers 10 to 40 and 100 identify the stored items and must match those in Load_Search_Crit;
// changing one side alone would lose the value in sets already saved. Period and site are not
// stored. The set id is kept after OK, so the next save starts from the same set.
void Tmercedes_report_frm::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(MercedesReportFormId, m_setId);
    save.add_int(10, rb_address1->isChecked() ? 1 : 0);
    save.add_lookup_keys(20, dbc_custype);
    save.add_checkbox(30, chk_not->isChecked(), false);
    save.add_int(40, dbc_brand->KeyValue().toInt());
    save.add_grid_layout(100, grid);
    if (save.exec() == QDialog::Accepted)
        m_setId = save.SetId();
}

// Cancelling leaves the criteria and the current result untouched. After OK the dialog object
// serves as the reader of the chosen set, so it has to live until Load_Search_Crit has returned.
void Tmercedes_report_frm::feltetelekClick()
{
    Tsscload_frm load(this);
    load.Set_formid(MercedesReportFormId);
    if (load.exec() != QDialog::Accepted)
        return;
    m_setId = load.SelectedSetId();
    m_setName = load.SelectedSetName();
    Load_Search_Crit(&load);
}

// Looks up the default set of the logged-in user for this form and fills the controls from it.
// Without a data module, a default row or a working query the window simply keeps its current
// settings.
void Tmercedes_report_frm::load_default_crit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    try {
        const QList<QVariantMap> rows = qiro::workshop::WsRows(
            QStringLiteral("select ssc_guid from default_ssc_user where ssc_form_id = :pformid and ssc_user = "
                           ":puserid"),
            {{QStringLiteral("pformid"), MercedesReportFormId},
             {QStringLiteral("puserid"), int(dm->LoggedUserData().id)}});
        if (rows.isEmpty())
            return;
        m_setId = rows.first().value(QStringLiteral("SSC_GUID")).toString();
    } catch (const std::exception &) {
        // Without saved sets the window starts with its own defaults.
        return;
    }
    // The dialog is never shown here; it only opens the set and hands over the values.
    Tsscload_frm load(this);
    if (load.open_ssc(m_setId))
        Load_Search_Crit(&load);
}

// Missing items fall back to defaults: no value under 10 reads as -1 and selects the view without
// addresses. A stored brand of 0 leaves the present brand alone. The closing rgrp_addressClick is
// needed because setChecked() does not emit clicked; it updates the columns and discards the old
// result.
void Tmercedes_report_frm::Load_Search_Crit(Tsscload_frm *load)
{
    (load->get_int(10, -1) > 0 ? rb_address1 : rb_address0)->setChecked(true);
    // The old ticks are removed first so that they do not mix with the types of the loaded set.
    dbc_custype->GetCheckedList()->Clear();
    load->load_lookup_selection(20, dbc_custype, false);
    load->load_checkbox(30, chk_not, false);
    if (const int brand = load->get_int(40, 0); brand > 0)
        dbc_brand->SetKeyValue(brand);
    // The layout is only read into the table here; listaBitBtnClick puts it on the grid after the
    // next search.
    load->load_layout_table(100, m_grid_widhts.get());
    rgrp_addressClick();
}

void Tmercedes_report_frm::updateViewButton()
{
    b_view->setEnabled(m_query->Active() && !m_query->IsEmpty());
}

// INV_ID holds two kinds of id. The voucher select writes a constant 0 as INV_TYPE_ID, so 0 means
// a voucher id, while 1 and 2 come from the invoice table and open the invoice window.
void Tmercedes_report_frm::b_viewClick()
{
    if (!m_query->Active() || m_query->IsEmpty())
        return;
    const int id = m_query->FieldByName(QStringLiteral("INV_ID"))->AsInteger();
    if (m_query->FieldByName(QStringLiteral("INV_TYPE_ID"))->AsInteger() != 0) {
        TSellFormArgs args;
        args.owner = this;
        args.invoiceId = id;
        ShowSellForm(args);
        return;
    }
    int voucher = id;
    ShowInternalVoucher(this, 0, voucher, QString(), false, true, QString());
}

namespace qiro::mercedes {

// Makes the report available under its name. The opener blocks until the window is closed and
// returns true whatever the user did; without an owner the active window becomes the parent.
void RegisterMercedesReport()
{
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_report"), [](QWidget *owner, const QVariantList &) {
        Tmercedes_report_frm window(owner ? owner : QApplication::activeWindow());
        window.ShowModal();
        return true;
    });
}

} // namespace qiro::mercedes
