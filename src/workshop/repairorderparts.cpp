/*
 * Reads the part movements of one repair order and shows them summed per job line with values and
 * margin, or listed per stock voucher; two smaller windows pick another job and show a repair
 * order's memo. Free functions are the entry points: they create a window, fill its fields, run
 * the query and then show it. The parts and job windows are modal stack objects that own their
 * query and feed the grid through a data source, so a focused grid row is mapped to a dataset
 * position before a field is read. The memo window lives on the heap, deletes itself on closing
 * and is tracked by one guarded pointer.
 */
#include "workshop/repairorderparts.h"

#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::masterdata;

namespace {

// The captions hold accented letters, so the literal is decoded as UTF-8; reading it as Latin-1
// would garble them.
QString roText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// One grid column. The field has to match a quoted alias of the query, because Refresh finds
// columns by that name again; it is plain Latin-1, while the caption is UTF-8.
struct RoColumn
{
    const char *field;
    int id;
    const char *caption;
};

// Columns are created before the data source is attached, so the grid has its fixed set of fields
// when data arrives. The owner deletes the view; the source is only referenced.
TZcxGridDBTableView *roGrid(QWidget *owner, TDataSource *source, std::initializer_list<RoColumn> columns)
{
    auto *view = new TZcxGridDBTableView(owner);
    view->setObjectName(QStringLiteral("tv"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const RoColumn &c : columns) {
        TZcxGridDBColumn *column = view->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(roText(c.id, c.caption));
    }
    view->SetDataSource(source);
    return view;
}

// Call this after SetSql, when the statement with its parameters is in place. The data type comes
// from the variant, so the value must already have the type the SQL compares with: an int for a
// serial, a string for a prefix.
void roParam(TZRpcClientDBQuery *q, const char *name, const QVariant &value)
{
    qiro::Param *p = q->ParamByName(QString::fromLatin1(name));
    p->dataType = qiro::ParamDataTypeOf(value);
    p->value = value;
}

QLineEdit *roShown(QWidget *owner, const char *name)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// The moves of parts issued to repair orders (move type 19), not reversals, on part
// lines of the repair order's jobs; +1 towards a customer link, -1 back from one.
const char *const kMoves =
    "from (select sm.*, case when sm.to_cus_link_id is not null then 1 else -1 end sgn from stock_move sm "
    "where sm.movetype_id = 19 and sm.ref_id is null) m "
    "join work_item wi on wi.witem_id = m.witem_id and wi.witype_id = 1 "
    "join job j on j.job_id = wi.job_id "
    "join workform w on w.wkf_id = j.wkf_id "
    "join article a on a.art_id = m.art_id "
    "left join artgroup ag on ag.artgroup_id = a.artgroup_id "
    "left join art_unit u on u.unit_id = a.unit_id ";
// The repair order is found by the three parts of its number rather than by wkf_id, which is why
// the caller has to split the number first.
const char *const kOfRepairOrder = "where w.wkf_prefix = :wprefix and w.wkf_year = :wyear and w.wkf_serial = :wserial ";

} // namespace

// Both statements use the same moves and the same filter, so their quantities agree; only the
// grouping and the value columns differ. The sign nets returns against issues: 5 issued and 2
// returned, both stored as positive quantities, give 5 - 2 = 3. The voucher form returns constant
// 0 for the three values, and the job form returns 0 as VOUCHER_ID, which b_viewClick takes as no
// voucher.
QString RepairOrderPartsSql(bool perVoucher)
{
    const QString moves = QString::fromLatin1(kMoves);
    const QString ofRepairOrder = QString::fromLatin1(kOfRepairOrder);
    if (perVoucher)
        return QStringLiteral("select ag.code \"ARTGROUP\", a.art_number \"FINISCODE\", a.art_name \"ART_NAME\", "
                              "u.code \"UNITNAME\", sum(m.sgn * m.quantity) \"QTY\", "
                              "max(prefix_str(v.prefix, v.year, v.serial, v.site_code)) \"VOUCHER_NUMBER\", "
                              "max(cl.cus_link_name) \"CUSLINKNAME\", v.smv_id \"VOUCHER_ID\", "
                              "max(nvl(us.displayname, us.username)) \"USR_NAME\", max(v.cre_date) \"CRE_DATE\", "
                              "max(j.job_name) \"DESCRIPTION\", 0 \"NETTO\", 0 \"BRUTTO\", 0 \"ELABE\" ") +
               moves +
               QStringLiteral("join stock_move_voucher v on v.smv_id = m.smv_id "
                              "left join cus_link cl on cl.cus_link_id = nvl(m.to_cus_link_id, m.from_cus_link_id) "
                              "left join users us on us.user_id = v.usr_id ") +
               ofRepairOrder +
               QStringLiteral("group by v.smv_id, a.art_id, ag.code, a.art_number, a.art_name, u.code "
                              "order by v.smv_id, a.art_number");
    // Net and gross are rounded per move and then summed, so a total can differ slightly from
    // rounding the sum once; cost is not rounded here. For quantity 2, unit_mp 1, price 1000,
    // discount 10 and tax rate 27, net is 2 * 1000 * 0.9 = 1800 and gross is 1800 * 1.27 = 2286. A
    // missing unit_mp counts as 1, a missing discount or tax rate as 0. The same part on two item
    // lines of a job stays in two rows, because item_no is in the grouping.
    return QStringLiteral(
               "select ag.code \"ARTGROUP\", a.art_number \"FINISCODE\", a.art_name \"ART_NAME\", u.code \"UNITNAME\", "
               "sum(m.sgn * m.quantity) \"QTY\", "
               "sum(round(m.sgn * m.quantity * nvl(m.unit_mp, 1) * wi.price * (1 - nvl(wi.discount, 0) / 100), :pdec)) "
               "\"NETTO\", "
               "sum(round(m.sgn * m.quantity * nvl(m.unit_mp, 1) * wi.price * (1 - nvl(wi.discount, 0) / 100) * "
               "(1 + nvl(wi.tax_rate, 0) / 100), :pdec)) \"BRUTTO\", "
               "max(j.job_name) \"DESCRIPTION\", "
               "sum(m.sgn * m.quantity * certifiedpurchprice(m.move_id, m.quantity, m.certified_purch_price)) \"ELABE\", "
               "j.job_id \"JOB_ID\", wi.item_no \"ITEM_NO\", 0 \"VOUCHER_ID\" ") +
           moves + ofRepairOrder +
           QStringLiteral("group by j.job_id, wi.item_no, a.art_id, ag.code, a.art_number, a.art_name, u.code "
                          "order by j.job_id, wi.item_no, a.art_number");
}

// The margin relates to net, not to cost: net 2000 and cost 1500 give 500 / 2000 = 25. A net total
// within 1e-9 of zero gives 0, which avoids the division and also covers an empty list.
double RepairOrderMargin(double net, double cost)
{
    return std::abs(net) < 1e-9 ? 0 : (net - cost) / net * 100;
}

// ---------------------------------------------------------------------------------
// Parts taken onto a repair order

Tworkmovelist_frm::Tworkmovelist_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("workmovelist_frm"));
    setWindowTitle(roText(1004803, "Munkalapra kivett anyagok"));
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    // The source keeps a plain pointer to the query. m_source is declared after m_list, so it is
    // destroyed first, while the dataset still exists.
    m_source->SetDataSet(m_list.get());

    auto *head = new QGridLayout;
    int col = 0, row = 0;
    // Creates a read-only field, stores it in the member passed by reference and places it with
    // its label in the next free cell pair.
    const auto shown = [&](QLineEdit *&e, const char *name, const char *caption) {
        e = roShown(this, name);
        auto *label = new QLabel(roText(0, caption), this);
        label->setBuddy(e);
        head->addWidget(label, row, col * 2);
        head->addWidget(e, row, col * 2 + 1);
        // Three pairs fit in a row, so the fourth field starts row 1 at column 0.
        if (++col == 3) {
            col = 0;
            ++row;
        }
    };
    shown(e_wnumber, "e_wnumber", "Workform number");
    shown(e_regnum, "e_regnum", "Regist num");
    shown(e_vin, "e_vin", "VIN.number");
    shown(e_modell, "e_modell", "Modell");
    shown(e_km, "e_km", "Km. ");
    shown(e_first_install, "e_first_install", "First install");
    cb_by_voucher = new QCheckBox(roText(0, "Lista kivét bizonylatonként"), this);
    cb_by_voucher->setObjectName(QStringLiteral("cb_by_voucher"));
    // Six fields leave row at 2 and col at 0, so the check box lands in row 3, below all of them.
    head->addWidget(cb_by_voucher, row + 1, 0, 1, 4);

    // The list is the union of both modes' columns; Refresh shows the ones the current statement
    // fills.
    tv = roGrid(this, m_source.get(),
                {{"ARTGROUP", 0, "Cikkcsoport"},
                 {"FINISCODE", 0, "Finis kód"},
                 {"ART_NAME", 0, "Cikk megnevezés"},
                 {"UNITNAME", 0, "Mértékegység"},
                 {"QTY", 0, "Menny."},
                 {"NETTO", 0, "Nettó"},
                 {"ELABE", 0, "Elábé"},
                 {"BRUTTO", 0, "Bruttó"},
                 {"VOUCHER_NUMBER", 0, "Bizonylatszám"},
                 {"CUSLINKNAME", 0, "Kapcsolt partner"},
                 {"VOUCHER_ID", 0, "Bizonylat azonosító"},
                 {"USR_NAME", 0, "Ügyintéző"},
                 {"CRE_DATE", 0, "Rögzítés dátuma"},
                 {"DESCRIPTION", 1004805, "Description"}});
    Tdata_mod *dm = Tdata_mod::Instance();
    // The article group depends on a system parameter and not on the mode, so it is set once here
    // and Refresh leaves it alone. Without a data module it stays hidden.
    tv->ColumnByFieldName(QStringLiteral("ARTGROUP"))
        ->SetVisible(dm && dm->GetSysParamFlag(QStringLiteral("view_artgroup")));

    p_totals = new QWidget(this);
    auto *totals = new QHBoxLayout(p_totals);
    totals->setContentsMargins(0, 0, 0, 0);
    // The tuples carry the addresses of the member pointers, so the loop can fill the members
    // themselves.
    for (auto [edit, name, caption] : {std::tuple{&e_netto, "e_netto", "Netto"}, std::tuple{&e_brutto, "e_brutto", "Brutto"},
                                       std::tuple{&e_elabe, "e_elabe", "Elabe"}, std::tuple{&e_arres, "e_arres", "Árrés"}}) {
        *edit = roShown(p_totals, name);
        (*edit)->setAlignment(Qt::AlignRight);
        auto *label = new QLabel(roText(0, caption), p_totals);
        label->setBuddy(*edit);
        totals->addWidget(label);
        totals->addWidget(*edit);
    }

    auto *buttons = new QHBoxLayout;
    b_view = NamedButton<TZButton>(this, "b_view", 0, "Bizonylat megtekint");
    b_print = NamedButton<TZButton>(this, "b_print", 0, "Nyomtatás");
    b_xls = NamedButton<TZButton>(this, "b_xls", 1104553, "&XLS file");
    b_close = NamedButton<TZButton>(this, "b_close", 1000142, "Kilép");
    for (TZButton *b : {b_view, b_print, b_xls})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tv, 1);
    layout->addWidget(p_totals);
    layout->addLayout(buttons);
    resize(900, 560);
    // The default size is set before this call, so stored dimensions can replace it.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);

    // Toggling reruns the query. The constructor itself does not load anything, because the parts
    // of the number are not set yet.
    connect(cb_by_voucher, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { PrintOrExport(true); });
    connect(b_xls, &QPushButton::clicked, this, [this] { PrintOrExport(false); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
}

Tworkmovelist_frm::~Tworkmovelist_frm() = default;

// Reloads the list for the mode of the check box, then adapts columns, buttons and totals to it.
// wprefix, wyear and wserial must be set before the call. If opening fails, the error is reported
// and the method returns before anything visible is switched.
void Tworkmovelist_frm::Refresh()
{
    const bool perVoucher = cb_by_voucher->isChecked();
    m_list->Close();
    // The other mode's parameters go with its statement.
    m_list->Params().clear();
    // The statement has to be set before the values are bound, since the parameters belong to it.
    m_list->SetSql({RepairOrderPartsSql(perVoucher)});
    roParam(m_list.get(), "wprefix", wprefix);
    roParam(m_list.get(), "wyear", wyear);
    roParam(m_list.get(), "wserial", wserial);
    // Only the job statement rounds, so :pdec does not occur in the voucher one and is bound just
    // for the former.
    if (!perVoucher)
        roParam(m_list.get(), "pdec", TFormatSettings::Current().CurrencyDecimals);
    // The grid update is ended on both paths; on failure this happens before the error is
    // reported, so the grid is not left locked while the handler runs.
    try {
        tv->BeginUpdateWithCursor();
        m_list->Open();
        tv->EndUpdateWithCursor();
    } catch (const Exception &e) {
        tv->EndUpdateWithCursor();
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // These are constant zeros in the voucher statement, so showing them there would look like
    // real values.
    for (const char *field : {"NETTO", "ELABE", "BRUTTO"})
        tv->ColumnByFieldName(QLatin1String(field))->SetVisible(!perVoucher);
    // Apart from VOUCHER_ID, which is 0 there, the job statement does not select these fields at
    // all.
    for (const char *field : {"VOUCHER_NUMBER", "CUSLINKNAME", "VOUCHER_ID", "USR_NAME", "CRE_DATE"})
        tv->ColumnByFieldName(QLatin1String(field))->SetVisible(perVoucher);
    // Both statements fill this field with max(job_name). In voucher mode, a part that one voucher
    // moved for several jobs therefore shows only one of their names.
    tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"))
        ->SetCaption(perVoucher ? roText(1003262, "Munka") : roText(1004805, "Description"));
    p_totals->setVisible(!perVoucher);
    // A voucher can be opened only from voucher rows, so the default button moves along with the
    // mode: viewing there, printing in the job list.
    b_view->setVisible(perVoucher);
    (perVoucher ? b_view : b_print)->setDefault(true);
    (perVoucher ? b_print : b_view)->setDefault(false);
    // The sums are taken from the rows just loaded, so they match the list. In voucher mode they
    // stay 0, and the panel that shows them is hidden.
    double net = 0, gross = 0, cost = 0;
    if (!perVoucher)
        for (m_list->First(); !m_list->Eof(); m_list->Next()) {
            net += m_list->FieldByName(QStringLiteral("NETTO"))->AsFloat();
            gross += m_list->FieldByName(QStringLiteral("BRUTTO"))->AsFloat();
            cost += m_list->FieldByName(QStringLiteral("ELABE"))->AsFloat();
        }
    // Cost is rounded only for display; the margin below is computed from the unrounded sum.
    const int decimals = TFormatSettings::Current().CurrencyDecimals;
    e_netto->setText(QString::number(net, 'f', decimals));
    e_brutto->setText(QString::number(gross, 'f', decimals));
    e_elabe->setText(QString::number(cost, 'f', decimals));
    e_arres->setText(QString::number(RepairOrderMargin(net, cost), 'f', 2));
    // The summing loop leaves the dataset past its last row, so it is put back on the first one;
    // an empty list is left as it is.
    if (m_list->RecordCount() > 0)
        m_list->First();
    tv->setFocus();
}

// Opens the voucher of the focused row. It does nothing without a focused row or when the row
// carries voucher id 0, as in the job list.
void Tworkmovelist_frm::b_viewClick()
{
    const int row = tv->FocusedRowIndex();
    const int position = row < 0 ? -1 : tv->RowPosition(row);
    if (position < 0)
        return;
    const int voucherId = m_list->ValueAt(position, m_list->FindField(QStringLiteral("VOUCHER_ID"))).toInt();
    if (voucherId > 0)
        TModuleOpeners::Call(this, QStringLiteral("ViewMoveVoucher"), {voucherId}, QStringLiteral("stock"));
}

// Printing and exporting share one routine and differ in the two closing flags, which are always
// opposite. The repair order number is passed as an extra line only for printing.
void Tworkmovelist_frm::PrintOrExport(bool print)
{
    ShowGridExportPrint(this, tv, windowTitle(),
                        print ? roText(0, "Munkalapszám") + QStringLiteral(" : ") + e_wnumber->text() : QString(),
                        print, !print);
}

// Accepting and rejecting a dialog both end here, so the size is saved on either way out.
void Tworkmovelist_frm::done(int result)
{
    if (!m_saved) {
        // Set before the attempt, so a second call does not save again, even after a failure.
        m_saved = true;
        try {
            if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
                crm->SaveFormDimensions(this, QString(), true);
        } catch (const Exception &) {
            // The window closes all the same; only its size is not kept.
        }
    }
    // Stands outside the try block, so a failed save cannot keep the window open.
    TZForm::done(result);
}

// Returns silently without a data module, for a blank number, for one that cannot be split and for
// a serial of 0 or less. Only the split number selects the data; plate, VIN, model, km and
// installation date are just displayed.
void ShowRepairOrderParts(const QString &plate, const QString &vin, const QString &model, const QString &number,
                          double km, const QDateTime &firstInstall, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString prefix;
    int year = 0, serial = 0;
    if (!dm || number.trimmed().isEmpty() || !dm->SplitVoucherNumber(number, prefix, year, serial, false) ||
        serial <= 0)
        return;
    Tworkmovelist_frm w(owner ? owner : QApplication::activeWindow());
    w.e_wnumber->setText(number);
    w.e_regnum->setText(plate);
    w.e_vin->setText(vin);
    w.e_modell->setText(model);
    // Fixed notation keeps long readings whole: 1234567 would appear as 1.23457e+06 in the default
    // format.
    w.e_km->setText(QString::number(km, 'f', 0));
    w.e_first_install->setText(firstInstall.isValid() ? firstInstall.date().toString(QStringLiteral("yyyy.MM.dd.")) : QString());
    w.wprefix = prefix;
    w.wyear = year;
    w.wserial = serial;
    // Runs after the three number parts are assigned, because it binds them, and before exec, so
    // the window opens filled.
    w.Refresh();
    w.exec();
}

// ---------------------------------------------------------------------------------
// Job chooser

Tjob_chose_frm::Tjob_chose_frm(int currentJobId, int kindValue, const QString &plate, const QString &vin,
                               int callerWkfId, QWidget *owner)
    : TZForm(owner), m_currentJobId(currentJobId), m_kindValue(kindValue), m_callerWkfId(callerWkfId), m_plate(plate),
      m_vin(vin)
{
    SetName(QStringLiteral("job_chose_frm"));
    setWindowTitle(roText(1004574, "Chose job!"));
    m_jobs = std::make_unique<TZRpcClientDBQuery>();
    m_jobs->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_jobs.get());
    e_wnumber = roShown(this, "e_wnumber");
    l_note = new QLabel(roText(1004871, "Figyelem! Itt \"menü\"-s munkák nem választhatók!"), this);
    l_note->setObjectName(QStringLiteral("l_note"));
    tv = roGrid(this, m_source.get(), {{"DESCRIPTION", 0, "Munka"}});
    b_other = NamedButton<TZButton>(this, "b_other", 0, "Másik munkalap");
    // Another repair order is looked up by plate or VIN, so the button is offered only when at
    // least one of them is known.
    b_other->setVisible(!plate.isEmpty() || !vin.isEmpty());
    b_ok = NamedButton<TZButton>(this, "b_ok", 0, "OK");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 0, "Mégsem");
    b_ok->setDefault(true);
    auto *top = new QHBoxLayout;
    top->addWidget(e_wnumber, 1);
    top->addWidget(b_other);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(l_note);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(460, 380);
    connect(b_other, &QPushButton::clicked, this, [this] { b_otherClick(); });
    // The window stays open while no job is focused, so an accepted result comes with a job id.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (ChosenJobId() > 0)
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Going through the button keeps its checks: click() has no effect while the button is
    // disabled.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { b_ok->click(); });
}

Tjob_chose_frm::~Tjob_chose_frm() = default;

// Loads the jobs that may be chosen from one repair order: those with orign_id 3 or 4, a status
// below 9 and an id other than the current job. A null status counts as 0 and is kept; a null
// orign_id is dropped. It is called again whenever the user switches to another repair order.
void Tjob_chose_frm::LoadJobs(int wkfId)
{
    m_jobs->Close();
    m_jobs->SetSql({QStringLiteral("select j.job_id \"JOB_ID\", j.job_name \"DESCRIPTION\" from job j "
                                   "where j.wkf_id = :pwkf and j.orign_id in (3, 4) and nvl(j.job_status, 0) < 9 "
                                   "and j.job_id <> :pjob order by j.job_id")});
    roParam(m_jobs.get(), "pwkf", wkfId);
    roParam(m_jobs.get(), "pjob", m_currentJobId);
    try {
        m_jobs->Open();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // A failed open leaves the query inactive, so OK is disabled then just as it is for an empty
    // list.
    b_ok->setEnabled(m_jobs->Active() && m_jobs->RecordCount() > 0);
    // Focusing the first row lets OK work without a prior click in the grid.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
}

// Returns 0 when no row is focused. The value is read by position, so the dataset's own cursor
// need not follow the grid.
int Tjob_chose_frm::ChosenJobId() const
{
    const int row = tv->FocusedRowIndex();
    const int position = row < 0 ? -1 : tv->RowPosition(row);
    return position < 0 ? 0 : m_jobs->ValueAt(position, m_jobs->FindField(QStringLiteral("JOB_ID"))).toInt();
}

// The repair-order chooser belongs to the repair-order area: it is given the plate,
// VIN, the caller's repair order and the statuses it may offer, and writes the chosen
// repair order's id and number back.
void Tjob_chose_frm::b_otherClick()
{
    int wkfId = 0;
    QString number;
    // A kindValue of 2 also admits repair orders in status 2; other kinds are limited to 3 and 4.
    const QVariantList statuses = m_kindValue == 2 ? QVariantList{2, 3, 4} : QVariantList{3, 4};
    // The results come back through the addresses of two local variables, so the call must not
    // return before the choice is finished. The order of the arguments is the contract with the
    // opener.
    TModuleOpeners::Call(this, QStringLiteral("ChooseRepairOrder"),
                         {m_plate, m_vin, m_callerWkfId, statuses, QVariant::fromValue<void *>(&wkfId),
                          QVariant::fromValue<void *>(&number)},
                         QStringLiteral("service"));
    // wkfId is still 0 when nothing was chosen; the number and list shown so far then remain.
    if (wkfId <= 0)
        return;
    e_wnumber->setText(number);
    LoadJobs(wkfId);
}

// Shows the jobs of wkfId first; the user may switch to another repair order inside the dialog, so
// the returned job need not belong to wkfId.
int ChooseRepairOrderJob(int currentJobId, int wkfId, int kindValue, const QString &number, const QString &plate,
                         const QString &vin, int callerWkfId, QWidget *owner)
{
    Tjob_chose_frm w(currentJobId, kindValue, plate, vin, callerWkfId, owner ? owner : QApplication::activeWindow());
    w.e_wnumber->setText(number);
    w.LoadJobs(wkfId);
    if (w.exec() != QDialog::Accepted)
        return -1;
    // The dialog is only hidden after exec, so its grid and query can still be read. An id of 0 is
    // turned into -1, which leaves callers one value for no choice.
    const int job = w.ChosenJobId();
    return job > 0 ? job : -1;
}

// ---------------------------------------------------------------------------------
// Service adviser's memo

namespace {

// A QPointer turns null by itself when the window is destroyed, so closing the window needs no
// reset here.
QPointer<TfrmServiceAdvisorMemo> g_memoWindow;

} // namespace

TfrmServiceAdvisorMemo::TfrmServiceAdvisorMemo(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmServiceAdvisorMemo"));
    setWindowTitle(roText(1100602, "Munkafelvevő megjegyzés"));
    // Closing destroys the window, which also clears g_memoWindow and lets the next call create a
    // new one.
    setAttribute(Qt::WA_DeleteOnClose);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setReadOnly(true);
    b_ok = NamedButton<TZButton>(this, "b_ok", 0, "&Rendben");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
    resize(420, 260);
    connect(b_ok, &QPushButton::clicked, this, [this] { close(); });
}

TfrmServiceAdvisorMemo::~TfrmServiceAdvisorMemo() = default;

TfrmServiceAdvisorMemo *TfrmServiceAdvisorMemo::Current()
{
    return g_memoWindow.data();
}

void ShowServiceAdvisorMemo(int wkfId, QWidget *owner)
{
    // An open window is only brought to the front; the query below is not run for this call.
    if (TfrmServiceAdvisorMemo *open = g_memoWindow.data()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto *w = new TfrmServiceAdvisorMemo(owner ? owner : QApplication::activeWindow());
    g_memoWindow = w;
    try {
        const QVariantMap row = RegisterQueryRow(QStringLiteral("select memo from workform where wkf_id = :pid"),
                                                 {{QStringLiteral("pid"), wkfId}});
        // A missing row or a null memo gives an empty text. The key is in upper case although the
        // statement names the column in lower case.
        w->m_memo->setPlainText(row.value(QStringLiteral("MEMO")).toString());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(w, e);
    }
    // Shown without blocking, so the caller goes on while the memo stays open. After a failed
    // query it appears empty.
    w->show();
}
