/*
 * Builds two modal windows: one lists repair visits and exports them to a file, the other lists
 * claims from gwe_repairs_temp and shows one claim at a time on a read-only page. In both, Search
 * builds the SQL text and a matching parameter list with the small helpers, openWith runs them,
 * and the grid shows q_grid through ds_grid. A changed filter closes q_grid and enables
 * btn_search, and a finished search disables it, so an enabled search button means that the list
 * does not match the filters. The openers at the end take the lock or check the right before a
 * window is built.
 */
#include "interfaces/ford/gwe/gwewindows.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "framework/ui/globaldata.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/core/gwefields.h"
#include "serviceadmin/warranty/gweexport.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

// The literals hold accented letters, so they are decoded as UTF-8; reading them as Latin-1 would
// garble the captions.
QString gwwText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The caller owns the query through the returned pointer. Without a data module it comes back with
// no session assigned here.
std::unique_ptr<TZRpcClientDBQuery> gwwQuery(QObject *owner)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    return q;
}

// A date range filter: two date edits and the "&---" button of the interval dialog.
void addDateRange(QWidget *window, QGridLayout *filters, int row, const QString &caption, TZDateEdit *&from,
                  TZDateEdit *&to, const char *fromName, const char *toName)
{
    // Both edits are created here and handed back through the reference parameters, so the
    // caller's members are set once this returns. The button gets the first edit's name plus
    // "_dates", for example "deRepairDateFrom_dates".
    from = new TZDateEdit(window);
    from->setObjectName(QLatin1String(fromName));
    to = new TZDateEdit(window);
    to->setObjectName(QLatin1String(toName));
    auto *button = NamedButton(window, (QByteArray(fromName) + "_dates").constData(), QStringLiteral("&---"));
    filters->addWidget(new QLabel(caption, window), row, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(from);
    line->addWidget(new QLabel(QStringLiteral("-"), window));
    line->addWidget(to);
    line->addWidget(button);
    line->addStretch();
    filters->addLayout(line, row, 1);
    // Capturing by value copies the two edit pointers out of the reference parameters, which is
    // why the edits must be created before this line. The preset starts at -1 on each click and
    // what the dialog leaves in it is dropped, so no earlier choice is carried over.
    QObject::connect(button, &QPushButton::clicked, window, [caption, from, to] {
        int preset = -1;
        ShowDateIntervalDialog(caption, from, to, preset);
    });
}

QDate dateOf(TZDateEdit *edit)
{
    return qiro::ToOptionalQDate(edit->Date());
}

// The date conditions on a column, each a bound value: from the day's start, to its end.
void addDateConditions(QString &sql, qiro::workshop::TWsParams &params, const char *column, TZDateEdit *from,
                       TZDateEdit *to, const char *name)
{
    // Each end is optional: an empty or invalid date adds neither text nor parameter and leaves
    // that side open. With the 1st to the 5th of a month, the bounds are the 1st at 00:00:00 and
    // the 5th at 23:59:59, so a record of the 5th at 16:30 is still found. The name becomes the
    // parameters "<name>_from" and "<name>_to" and must be unique within one statement.
    const QDate first = dateOf(from), last = dateOf(to);
    if (first.isValid()) {
        sql += QStringLiteral(" and %1 >= :%2_from").arg(QLatin1String(column), QLatin1String(name));
        params.append({QStringLiteral("%1_from").arg(QLatin1String(name)), QDateTime(first, QTime(0, 0))});
    }
    if (last.isValid()) {
        sql += QStringLiteral(" and %1 <= :%2_to").arg(QLatin1String(column), QLatin1String(name));
        params.append({QStringLiteral("%1_to").arg(QLatin1String(name)), QDateTime(last, QTime(23, 59, 59))});
    }
}

// A case-insensitive part of a text column, bound.
void addContains(QString &sql, qiro::workshop::TWsParams &params, const char *column, const QString &value,
                 const char *name)
{
    // A blank filter adds no condition, so it does not limit the list. The text is bound, but %
    // and _ typed by the user still act as wildcards of LIKE.
    if (value.trimmed().isEmpty())
        return;
    // Both sides are put in upper case by the database. The quoted per cent signs are not followed
    // by a digit, so arg() leaves them alone and replaces only %1 and %2.
    sql += QStringLiteral(" and upper(%1) like '%' || upper(:%2) || '%'")
               .arg(QLatin1String(column), QLatin1String(name));
    params.append({QLatin1String(name), value.trimmed()});
}

// Runs a new statement on a query that may still be open: close, set the text, bind, open. The
// parameters come after the text because their names refer to the placeholders in it, so each name
// in the list must occur in the SQL.
void openWith(TZRpcClientDBQuery &q, const QString &sql, const qiro::workshop::TWsParams &params)
{
    q.Close();
    q.SetSql({sql});
    for (const auto &[name, value] : params)
        md::SetRegisterParam(q, name, value);
    q.Open();
}

// Gives an invalid QVariant when the query is closed or empty or has no such field. Callers build
// on that: toInt() turns it into 0, toString() into an empty text, and relocate() does nothing
// with it.
QVariant currentValue(const TZRpcClientDBQuery &q, const char *field)
{
    if (!q.Active() || q.IsEmpty())
        return {};
    const TField *f = q.FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// Puts the cursor back on the row it stood on, when that is still listed.
void relocate(TZRpcClientDBQuery &q, const char *field, const QVariant &key)
{
    // The key has to be read before the query is reopened, because the old row is gone afterwards.
    // If the row is no longer in the result, the outcome of Locate is ignored.
    if (key.isValid() && !key.isNull() && q.Active())
        q.Locate(QLatin1String(field), key, {});
}

// A row of buttons: those on the left, a stretch, those on the right.
void addButtonRow(QVBoxLayout *layout, const QList<QWidget *> &left, const QList<QWidget *> &right)
{
    auto *row = new QHBoxLayout;
    for (QWidget *button : left)
        row->addWidget(button);
    row->addStretch();
    for (QWidget *button : right)
        row->addWidget(button);
    layout->addLayout(row);
}

} // namespace

// ---- the repair visits to send --------------------------------------------------------

Tford_gwe_data_send_frm::Tford_gwe_data_send_frm(QWidget *owner) : TZForm(owner)
{
    // The query and its data source are made first because the grid view is bound to ds_grid. The
    // signals are connected last, when the widgets their handlers use exist.
    setObjectName(QStringLiteral("ford_gwe_data_send_frm"));
    setWindowTitle(gwwText(2102441, "GWE - Javítási látogatás lista"));
    EnsureGWEDataModule();
    q_grid = gwwQuery(this);
    ds_grid = std::make_unique<TDataSource>();
    ds_grid->SetDataSet(q_grid.get());

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    eRoNumber = new TZEdit(this);
    eRoNumber->setObjectName(QStringLiteral("eRoNumber"));
    eVin = new TZEdit(this);
    eVin->setObjectName(QStringLiteral("eVin"));
    filters->addWidget(new QLabel(gwwText(0, "Ml. szám"), this), 0, 0);
    filters->addWidget(eRoNumber, 0, 1);
    filters->addWidget(new QLabel(gwwText(0, "Alvázszám"), this), 1, 0);
    filters->addWidget(eVin, 1, 1);
    addDateRange(this, filters, 2, gwwText(0, "Javítás dátum"), deRepairDateFrom, deRepairDateTo,
                 "deRepairDateFrom", "deRepairDateTo");
    rbNonExportedWkf = new QRadioButton(gwwText(0, "Nem átadott"), this);
    rbNonExportedWkf->setObjectName(QStringLiteral("rbNonExportedWkf"));
    // The list starts with the visits not yet sent. This is set before toggled is connected, so it
    // does not trigger invalidate().
    rbNonExportedWkf->setChecked(true);
    rbExportedWkf = new QRadioButton(gwwText(0, "Átadott"), this);
    rbExportedWkf->setObjectName(QStringLiteral("rbExportedWkf"));
    auto *sent = new QHBoxLayout;
    sent->addWidget(rbNonExportedWkf);
    sent->addWidget(rbExportedWkf);
    sent->addStretch();
    btn_search = NamedButton(this, "btn_search", 1000038, "Keres");
    sent->addWidget(btn_search);
    filters->addLayout(sent, 3, 1);
    filters->setColumnStretch(1, 1);
    layout->addLayout(filters);

    grid = new TZcxGrid(this);
    using Column = md::TRegisterColumn;
    // The key is a hidden column. CurrentWorkformId() and the repositioning after a search read
    // WKF_ID from the query, not from the view.
    Column id{QStringLiteral("WKF_ID"), 0, QStringLiteral("WKF_ID")};
    id.visible = false;
    tv = md::CreateRegisterView(
        grid,
        {id, Column{QStringLiteral("REPAIR_NUMBER"), 0, gwwText(0, "Munkalap szám"), true},
         Column{QStringLiteral("REPAIR_DATE"), 0, gwwText(0, "Javítás dátum")},
         Column{QStringLiteral("NO_DISTANCE"), 0, gwwText(0, "Futástelj.")},
         Column{QStringLiteral("VIN"), 0, gwwText(0, "Alvázszám")},
         Column{QStringLiteral("RECEPTIONIST_NAME"), 0, gwwText(0, "Munkafelvevő")},
         Column{QStringLiteral("FULL_MODEL_DESC"), 0, gwwText(0, "Modell")}},
        ds_grid.get());
    tv->setObjectName(QStringLiteral("tv"));
    layout->addWidget(grid, 1);

    auto *exportPanel = new QHBoxLayout;
    deExportFileDir = new TZDirectoryEdit(this);
    deExportFileDir->setObjectName(QStringLiteral("deExportFileDir"));
    btn_export_to_gwe = NamedButton(this, "btn_export_to_gwe", 0, "Küldés a GWE-be");
    exportPanel->addWidget(new QLabel(gwwText(0, "Export könyvtár"), this));
    exportPanel->addWidget(deExportFileDir, 1);
    exportPanel->addWidget(btn_export_to_gwe);
    layout->addLayout(exportPanel);

    btn_list = NamedButton(this, "btn_list", 0, "&Listáz");
    btn_workform = NamedButton(this, "btn_workform", 0, "Munkalap szerk.");
    btn_ok = NamedButton(this, "btn_ok", 1000036, "OK");
    btn_close = NamedButton(this, "btn_close", 1000037, "Bezár");
    addButtonRow(layout, {btn_list, btn_workform}, {btn_ok, btn_close});

    connect(btn_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(btn_export_to_gwe, &QPushButton::clicked, this, [this] { ExportToGwe(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_list, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, true); });
    // The row is looked up at the moment of the click; a closed or empty list gives 0, and then no
    // work order is opened.
    connect(btn_workform, &QPushButton::clicked, this, [this] {
        const int wkfId = CurrentWorkformId();
        if (wkfId <= 0)
            return;
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = wkfId;
        TNeighbourServices::OpenWorkform(request);
    });
    // One handler serves every filter. It closes the query, so rows found with the old filters
    // cannot be opened or sent again from the grid.
    const auto stale = [this] { invalidate(); };
    connect(eRoNumber, &QLineEdit::textChanged, this, stale);
    connect(eVin, &QLineEdit::textChanged, this, stale);
    connect(deRepairDateFrom, &TZDateEdit::OnChange, this, stale);
    connect(deRepairDateTo, &TZDateEdit::OnChange, this, stale);
    // One of the two radio buttons is enough: they exclude each other under the same parent, so
    // choosing either one toggles this one too.
    connect(rbNonExportedWkf, &QRadioButton::toggled, this, stale);
    resize(1000, 600);
}

Tford_gwe_data_send_frm::~Tford_gwe_data_send_frm()
{
    // The query is closed while the data source and the grid still exist; members and child
    // widgets are destroyed only after this body.
    q_grid->Close();
}

void Tford_gwe_data_send_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The setup below runs on the first showing only, so a window that is hidden and shown again
    // keeps its list and its folder.
    if (m_shown)
        return;
    m_shown = true;
    q_grid->Close();
    // The remembered folder is read only if the field does not already name an existing directory;
    // an empty field does not. ExportToGwe() writes the same profile key after an export.
    if (!QFileInfo(deExportFileDir->text()).isDir())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            deExportFileDir->setText(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"),
                                                           QStringLiteral("gwe_exp_dir"), QString()));
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
}

void Tford_gwe_data_send_frm::invalidate()
{
    // Enabling the button is more than a convenience: it marks the list as out of date until
    // Search() disables it again.
    q_grid->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
}

int Tford_gwe_data_send_frm::CurrentWorkformId() const
{
    // Returns 0 when no row is current, so callers test for a value above 0 before using it.
    return currentValue(*q_grid, "WKF_ID").toInt();
}

void Tford_gwe_data_send_frm::Search()
{
    // A row to return to exists when the list is still open, as when ExportToGwe() calls this.
    // After a filter change the query is closed, the key is invalid and the cursor is not moved.
    const QVariant previous = currentValue(*q_grid, "WKF_ID");
    // A work order is listed if at least one of its jobs has a gwe_repair_data_type and a work
    // item with a division of the bound type. A missing export flag counts as 'n', so an order
    // whose flag is null appears among those not sent. The :langid placeholder occurs twice in the
    // text but is bound once by name.
    QString sql = QStringLiteral(
        "select distinct w.wkf_id, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) repair_number, "
        "w.wkf_prefix, "
        "w.wkf_serial, w.wkf_year, w.close_date repair_date, w.km_no no_distance, c.vin_number vin, "
        "cl.cus_link_id receptionist_id, cl.gwe_user_id receptionist_code, cl.cus_link_name "
        "receptionist_name, "
        "ct.code || ' - ' || nvl(paramsname('CAR_TYPE', :langid, ct.cartype_id), ct.description) "
        "full_model_desc, "
        "nvl(paramsname('CAR_TYPE', :langid, ct.cartype_id), ct.description) model_desc, ct.code model_code, "
        "w.gwe_export_flag "
        "from workform w join car c on c.car_id = w.car_id left join cus_link cl on cl.cus_link_id = "
        "w.advisor "
        "left join car_type ct on ct.cartype_id = c.cartype_id "
        "where exists (select 1 from job j join work_item i on i.job_id = j.job_id where j.wkf_id = w.wkf_id "
        "and "
        "j.gwe_repair_data_type is not null and exists (select 1 from witem_divide d where d.witem_id = "
        "i.witem_id "
        "and d.wptype_id = :pwptype_id)) "
        "and w.brand_id in (select brand_id from ncar_brand where upper(brand) = 'FORD') "
        "and nvl(w.gwe_export_flag, 'n') = :pexported");
    qiro::workshop::TWsParams params{{QStringLiteral("langid"), qiro::workshop::WsLangId()},
                                     {QStringLiteral("pwptype_id"), 3},
                                     {QStringLiteral("pexported"), rbExportedWkf->isChecked()
                                                                       ? QStringLiteral("y")
                                                                       : QStringLiteral("n")}};
    const QString number = eRoNumber->text().trimmed();
    // The displayed number is split into prefix, year and serial, and the three stored columns are
    // compared instead of the composed text. If it cannot be split, the search ends here before
    // the query is touched, and the search button stays enabled.
    if (!number.isEmpty()) {
        QString prefix;
        int year = 0, serial = 0;
        if (!Tdata_mod::Instance()->SplitVoucherNumber(number, prefix, year, serial, true))
            return;
        sql += QStringLiteral(
            " and w.wkf_prefix = :pprefix and w.wkf_year = :pyear and w.wkf_serial = :pserial");
        params.append({QStringLiteral("pprefix"), prefix});
        params.append({QStringLiteral("pyear"), year});
        params.append({QStringLiteral("pserial"), serial});
    }
    addContains(sql, params, "c.vin_number", eVin->text(), "pvin");
    addDateConditions(sql, params, "w.close_date", deRepairDateFrom, deRepairDateTo, "prepair");
    // The sort goes by position: 2 is repair_number, the composed number. A column put before it
    // in the select list would change the order of the rows.
    sql += QStringLiteral(" order by 2");
    openWith(*q_grid, sql, params);
    relocate(*q_grid, "WKF_ID", previous);
    btn_search->setEnabled(false);
}

void Tford_gwe_data_send_frm::ExportToGwe()
{
    const QString folder = deExportFileDir->text().trimmed();
    // The folder and the dealer codes are checked before anything is written, so a wrong setting
    // ends the export with neither a changed flag nor a file.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        TZGlobalData::Instance()->ShowMessage(
            FormatB(gwwText(2102409, "Directory \"%s\" does not found."), {deExportFileDir->text()}));
        deExportFileDir->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString dealer = qiro::serviceadmin::GweDealerCode(dm->OwnSiteData().self_dealer_code);
    const QString suffix = qiro::serviceadmin::GweDealerSuffix(dm->OwnSiteData().self_dealer_code_suffix);
    // Exactly 5 and 2 characters are required because both parts go into the file name. The
    // message below gets the same two numbers as arguments, so they have to be changed together.
    if (dealer.size() != 5 || suffix.size() != 2) {
        TZGlobalData::Instance()->ShowMessage(FormatB(
            gwwText(2102455, "Kérem állítsa be a helyes Dealer kódot (%d karakter) és a Dealer utótagot (%d "
                             "karakter) a Telephely karbantartásban !"),
            {5, 2}));
        return;
    }
    // Stays 0 for visits not yet sent, where no single work order is picked. A repeated sending
    // handles one order, the current row of the grid.
    int wkfId = 0;
    if (rbExportedWkf->isChecked()) {
        wkfId = CurrentWorkformId();
        if (wkfId <= 0) {
            TZGlobalData::Instance()->ShowMessage(
                gwwText(2200193, "Kérem válasszon egy újraküldhető munkalapot !"));
            tv->setFocus();
            return;
        }
        // Null puts the order back among those not sent, because Search() reads a null flag as
        // 'n'. This has to happen before the export call below.
        qiro::workshop::WsExec(
            QStringLiteral("update workform set gwe_export_flag = null where wkf_id = :pwkf_id"),
            {{QStringLiteral("pwkf_id"), wkfId}});
    }
    // The name has 5 + 2 characters of dealer code and suffix and 12 digits of time, 19 in all,
    // followed by "_gwe.imp". The time goes down to the second, so a later export gets a name of
    // its own.
    const QString fileName =
        QDir(folder).filePath(dealer + suffix + qiro::ClockNow().toString(QStringLiteral("yyMMddHHmmss")) +
                              QStringLiteral("_gwe.imp"));
    // The export receives the work order id and the repair date range, with the same day bounds as
    // the list; a null QDateTime stands for an open end. The order number and VIN filters narrow
    // the list but are not passed on.
    const QDate from = dateOf(deRepairDateFrom), to = dateOf(deRepairDateTo);
    GweExportWorkforms(fileName, wkfId, from.isValid() ? QDateTime(from, QTime(0, 0)) : QDateTime(),
                       to.isValid() ? QDateTime(to, QTime(23, 59, 59)) : QDateTime());
    // Reads the list again, since the export may have changed which orders belong in it.
    Search();
    tv->setFocus();
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("gwe_exp_dir"),
                           deExportFileDir->text());
}

// ---- the returned claims --------------------------------------------------------------

namespace {

// One claim state: the section code as stored in the table, the language text id and the default
// caption.
struct TGweStatus
{
    const char *code;
    int id;
    const char *text;
};
// The order matters: Search() of the claims window pairs entry i with check box i. The codes also
// form the parameter names ps01 to ps05 in its SQL, so a new entry needs a "when" branch there, a
// check box and a higher loop limit.
const TGweStatus GweStatuses[] = {{"01", 2102377, "Elismert igények"},
                                  {"02", 2102378, "Visszaküldött igények"},
                                  {"03", 2102379, "Feldolgozás alatt"},
                                  {"04", 2102380, "Törölt igények"},
                                  {"05", 2102381, "Törlésre kijelölt igények"}};

// Formats with two decimals and no thousands separator. QString::number writes a point whatever
// the locale, and it is then replaced by the configured separator: 1234.5 becomes "1234.50", or
// "1234,50" with a comma. Null gives an empty text, which keeps it apart from a real zero, shown
// as "0.00".
QString amountText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    QString text = QString::number(value.toDouble(), 'f', 2);
    return text.replace(u'.', TFormatSettings::Current().DecimalSeparator);
}

} // namespace

// Translates a stored section code for the details page. Spaces are trimmed first, so "01 " is
// found as "01"; a code not in the table, such as "06", comes back as it is, in line with the else
// branch of the list's SQL.
QString GweClaimStatusText(const QString &section)
{
    const QString code = section.trimmed();
    for (const TGweStatus &status : GweStatuses)
        if (code == QLatin1String(status.code))
            return gwwText(status.id, status.text);
    return code;
}

Tford_gwe_data_receive_frm::Tford_gwe_data_receive_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_gwe_data_receive_frm"));
    setWindowTitle(gwwText(2102448, "GWE - Visszaküldött igények lista"));
    EnsureGWEDataModule();
    // Two queries are used so that reading one claim in full leaves the list and its cursor alone.
    // Only q_grid feeds the grid; q_details is opened briefly in ShowDetails() and has no data
    // source.
    q_grid = gwwQuery(this);
    q_details = gwwQuery(this);
    ds_grid = std::make_unique<TDataSource>();
    ds_grid->SetDataSet(q_grid.get());

    auto *layout = new QVBoxLayout(this);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages);

    // The list page.
    auto *listPage = new QWidget(pages);
    auto *listLayout = new QVBoxLayout(listPage);
    auto *top = new QHBoxLayout;
    auto *filters = new QGridLayout;
    const auto edit = [listPage](TZEdit *&target, const char *name) {
        target = new TZEdit(listPage);
        target->setObjectName(QLatin1String(name));
    };
    edit(eStatementNo, "eStatementNo");
    edit(eRoNumber, "eRoNumber");
    edit(eVin, "eVin");
    filters->addWidget(new QLabel(gwwText(0, "Ügyletszám"), listPage), 0, 0);
    filters->addWidget(eStatementNo, 0, 1);
    filters->addWidget(new QLabel(gwwText(0, "Ml. szám"), listPage), 1, 0);
    filters->addWidget(eRoNumber, 1, 1);
    filters->addWidget(new QLabel(gwwText(0, "Alvázszám"), listPage), 2, 0);
    filters->addWidget(eVin, 2, 1);
    addDateRange(listPage, filters, 3, gwwText(0, "Javítás dátum"), deRepairDateFrom, deRepairDateTo,
                 "deRepairDateFrom", "deRepairDateTo");
    addDateRange(listPage, filters, 4, gwwText(0, "Státusz dátum"), deStatusDateFrom, deStatusDateTo,
                 "deStatusDateFrom", "deStatusDateTo");
    top->addLayout(filters, 1);
    auto *statuses = new QGroupBox(gwwText(0, "Státuszok"), listPage);
    auto *statusLayout = new QVBoxLayout(statuses);
    // Each box starts checked, so the first search covers all five states. The boxes are ticked
    // before their signals are connected further down.
    const auto box = [&](TZCheckBox *&target, const char *name, int id, const char *text) {
        target = new TZCheckBox(gwwText(id, text), statuses);
        target->setObjectName(QLatin1String(name));
        target->setChecked(true);
        statusLayout->addWidget(target);
    };
    box(cbPaid, "cbPaid", 2102377, "Elismert igények");
    box(cbReturned, "cbReturned", 2102378, "Visszaküldött igények");
    box(cbUnderReview, "cbUnderReview", 0, "Feldolgozás alatti igények");
    box(cbDelete, "cbDelete", 2102380, "Törölt igények");
    box(cbScheduledForDeletion, "cbScheduledForDeletion", 2102381, "Törlésre kijelölt igények");
    top->addWidget(statuses);
    listLayout->addLayout(top);
    grid = new TZcxGrid(listPage);
    using Column = md::TRegisterColumn;
    tv = md::CreateRegisterView(grid,
                                {Column{QStringLiteral("STATUS"), 0, gwwText(0, "Státusz")},
                                 Column{QStringLiteral("DEALER"), 0, gwwText(0, "Dealer kód")},
                                 Column{QStringLiteral("STATEMENT_NO"), 0, gwwText(0, "Ügyletszám"), true},
                                 Column{QStringLiteral("RO_NUMBER"), 0, gwwText(0, "Munkalap szám")},
                                 Column{QStringLiteral("VIN"), 0, gwwText(0, "Alvázszám")},
                                 Column{QStringLiteral("REPAIR_DATE"), 0, gwwText(0, "Javítás dátum")},
                                 Column{QStringLiteral("PROC_DATE"), 0, gwwText(0, "Státusz dátum")}},
                                ds_grid.get());
    tv->setObjectName(QStringLiteral("tv"));
    listLayout->addWidget(grid, 1);
    btn_search = NamedButton(listPage, "btn_search", 1000038, "Keres");
    btn_details = NamedButton(listPage, "btn_details", 0, "Részletek");
    btn_list = NamedButton(listPage, "btn_list", 0, "&Listáz");
    btn_ok = NamedButton(listPage, "btn_ok", 1000036, "OK");
    btn_close = NamedButton(listPage, "btn_close", 1000037, "Bezár");
    addButtonRow(listLayout, {btn_search, btn_details, btn_list}, {btn_ok, btn_close});
    // The list must be added first: page 0 is the list and page 1 the details, and the buttons,
    // ShowDetails() and keyPressEvent() switch by these numbers.
    pages->addWidget(listPage);

    // The details page "Adatok", read-only.
    auto *detailPage = new QWidget(pages);
    detailPage->setObjectName(QStringLiteral("Adatok"));
    auto *detailLayout = new QVBoxLayout(detailPage);
    auto *form = new QFormLayout;
    // The first text of each pair is the column name, the label's object name and its key in the
    // details map. Its ending or beginning also selects the format in ShowDetails(), so a new date
    // column has to end in _DATE and a new amount has to start with COST_ or end in _AMOUNT.
    // STATUS is not read as a column but derived from SECTION.
    const std::pair<const char *, const char *> fields[] = {
        {"STATEMENT_NO", "Ügyletszám"},     {"RO_NUMBER", "Munkalap szám"},
        {"REPAIR_DATE", "Javítás dátum"},   {"PROC_DATE", "Státusz dátum"},
        {"RPR_SEQ_NUMBER", "Javítás szám"}, {"STATUS", "Státusz"},
        {"DEALER_CODE", "Kereskedés kód"},  {"SUBDEALER_CODE", "Alkereskedés kód"},
        {"REPAIR_AMOUNT", "Jav. összegek"}, {"VAT_RATE", "ÁFA %"},
        {"VAT_AMOUNT", "ÁFA összeg"},       {"COST_CUSTOMER", "Ügyfél fizet"},
        {"COST_FORD", "Ford fizet"},        {"COST_PART", "Alkatrész"},
        {"COST_LABOUR", "Munkadíj"},        {"COST_OTHER", "Egyéb"}};
    for (const auto &[field, caption] : fields) {
        auto *value = new QLabel(detailPage);
        value->setObjectName(QLatin1String(field));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(gwwText(0, caption), value);
        details.insert(QLatin1String(field), value);
    }
    detailLayout->addLayout(form);
    detailLayout->addStretch();
    btn_prior = NamedButton(detailPage, "btn_prior", 0, "Előző");
    btn_next = NamedButton(detailPage, "btn_next", 0, "Következő");
    btn_cancel = NamedButton(detailPage, "btn_cancel", 1000041, "Mégsem");
    addButtonRow(detailLayout, {btn_prior, btn_next}, {btn_cancel});
    pages->addWidget(detailPage);

    connect(btn_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(btn_details, &QPushButton::clicked, this, [this] { ShowDetails(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { ShowDetails(); });
    connect(btn_list, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, true); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Goes back to the list without closing the window. The grid cursor is then on the claim last
    // viewed, because paging moves the list's own query.
    connect(btn_cancel, &QPushButton::clicked, this, [this] { pages->setCurrentIndex(0); });
    connect(btn_next, &QPushButton::clicked, this, [this] { MoveDetails(1); });
    connect(btn_prior, &QPushButton::clicked, this, [this] { MoveDetails(-1); });
    const auto stale = [this] { invalidate(); };
    for (QLineEdit *e : {static_cast<QLineEdit *>(eStatementNo), static_cast<QLineEdit *>(eRoNumber),
                         static_cast<QLineEdit *>(eVin)})
        connect(e, &QLineEdit::textChanged, this, stale);
    for (TZDateEdit *d : {deRepairDateFrom, deRepairDateTo, deStatusDateFrom, deStatusDateTo})
        connect(d, &TZDateEdit::OnChange, this, stale);
    for (TZCheckBox *c : {cbPaid, cbReturned, cbUnderReview, cbDelete, cbScheduledForDeletion})
        connect(c, &QCheckBox::toggled, this, stale);
    resize(1000, 600);
}

Tford_gwe_data_receive_frm::~Tford_gwe_data_receive_frm()
{
    q_grid->Close();
}

void Tford_gwe_data_receive_frm::invalidate()
{
    q_grid->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
}

void Tford_gwe_data_receive_frm::Search()
{
    const QVariant previous = currentValue(*q_grid, "ID");
    // The always present "id is not null" lets each filter be added with a leading "and". The
    // state text is worked out in the SQL from bound captions, and a section without a caption
    // shows its bare code.
    QString sql = QStringLiteral(
        "select id, statement_no, file_creation_date, proc_date, repair_date, dealer_code, subdealer_code, "
        "dealer_code || nvl(subdealer_code, '') dealer, geographic_sales_area, section, record_type, "
        "ro_number, "
        "rpr_seq_number, vin, online_batch_indc, repair_amount, vat_rate, vat_amount, cost_part, "
        "cost_labour, "
        "cost_other, cost_customer, cost_ford, paid_memo, adjustment_comment, error_memo, system_or_dealer, "
        "sched_delete_date, case trim(section) when '01' then :ps01 when '02' then :ps02 when '03' then "
        ":ps03 "
        "when '04' then :ps04 when '05' then :ps05 else trim(section) end status "
        "from gwe_repairs_temp where id is not null");
    qiro::workshop::TWsParams params;
    // Binds the captions in the user's language to :ps01 to :ps05, the names the case expression
    // expects.
    for (const TGweStatus &status : GweStatuses)
        params.append({QStringLiteral("ps") + QLatin1String(status.code), gwwText(status.id, status.text)});
    addContains(sql, params, "statement_no", eStatementNo->text(), "pstatement_no");
    addContains(sql, params, "ro_number", eRoNumber->text(), "pro_number");
    addContains(sql, params, "vin", eVin->text(), "pvin");
    addDateConditions(sql, params, "repair_date", deRepairDateFrom, deRepairDateTo, "prepair");
    addDateConditions(sql, params, "proc_date", deStatusDateFrom, deStatusDateTo, "pproc");
    // Sections 06 and 09 have no check box and are listed whatever is ticked. They also keep the
    // list below from ever being empty, so "in ()" cannot arise when no box is checked.
    QStringList sections{QStringLiteral("06"), QStringLiteral("09")};
    // Same order as GweStatuses, because the loop takes the code by the index of the box.
    const TZCheckBox *boxes[] = {cbPaid, cbReturned, cbUnderReview, cbDelete, cbScheduledForDeletion};
    for (int i = 0; i < 5; ++i)
        if (boxes[i]->isChecked())
            sections << QLatin1String(GweStatuses[i].code);
    QStringList names;
    // Each section gets its own numbered placeholder. With only the paid and deleted boxes ticked,
    // the sections are 06, 09, 01 and 04, bound to :psection0 to :psection3.
    for (int i = 0; i < sections.size(); ++i) {
        names << QStringLiteral(":psection%1").arg(i);
        params.append({QStringLiteral("psection%1").arg(i), sections.at(i)});
    }
    sql += QStringLiteral(" and trim(section) in (%1) order by statement_no, ro_number, id")
               .arg(names.join(u','));
    openWith(*q_grid, sql, params);
    relocate(*q_grid, "ID", previous);
    btn_search->setEnabled(false);
}

void Tford_gwe_data_receive_frm::ShowDetails()
{
    // An enabled search button means the filters have changed since the last search, so there is
    // no valid row to show. The same test covers double click, button and keyboard, which all end
    // up here.
    if (btn_search->isEnabled() || !q_grid->Active() || q_grid->IsEmpty())
        return;
    // The claim is read again by its id. If the row has gone in the meantime, each value comes
    // back invalid and the labels are cleared, so nothing of the claim shown before remains.
    openWith(*q_details, QStringLiteral("select * from gwe_repairs_temp where id = :pid"),
             {{QStringLiteral("pid"), currentValue(*q_grid, "ID")}});
    for (auto it = details.begin(); it != details.end(); ++it) {
        const QString &name = it.key();
        if (name == QLatin1String("STATUS")) {
            it.value()->setText(GweClaimStatusText(currentValue(*q_details, "SECTION").toString()));
            continue;
        }
        const QVariant value = currentValue(*q_details, name.toLatin1().constData());
        QString text;
        // The format follows from the column name: dates in the short date format, the VAT rate as
        // an amount with " %", COST_ and _AMOUNT columns with two decimals, the rest as plain
        // text. VAT_RATE needs its own branch because it matches none of the patterns.
        if (name.endsWith(QLatin1String("_DATE")))
            text = value.isNull() ? QString()
                                  : FormatDateTimeText(TFormatSettings::Current().ShortDateFormat,
                                                       qiro::ToDateTime(value.toDateTime()));
        else if (name == QLatin1String("VAT_RATE"))
            text = value.isNull() ? QString() : amountText(value) + QStringLiteral(" %");
        else if (name.startsWith(QLatin1String("COST_")) || name.endsWith(QLatin1String("_AMOUNT")))
            text = amountText(value);
        else
            text = value.toString();
        it.value()->setText(text);
    }
    q_details->Close();
    pages->setCurrentIndex(1);
    updateMoves();
}

void Tford_gwe_data_receive_frm::updateMoves()
{
    // Record numbers start at 1. With three rows, row 1 allows only the next button and row 3 only
    // the prior one; with a single row or a closed list both are off.
    const int count = q_grid->Active() ? q_grid->RecordCount() : 0;
    const int row = q_grid->Active() ? q_grid->RecNo() : 0;
    btn_next->setEnabled(count >= 2 && row < count);
    btn_prior->setEnabled(count >= 2 && row > 1);
}

void Tford_gwe_data_receive_frm::MoveDetails(int step)
{
    if (!q_grid->Active())
        return;
    // The limits are tested here as well, because the page keys arrive without going through the
    // buttons. On row 3 of 3 a step of 1 gives 4, and nothing moves.
    const int target = q_grid->RecNo() + step;
    if (target < 1 || target > q_grid->RecordCount())
        return;
    // Moves the cursor of the list itself; ShowDetails() then takes the id from the new current
    // row and updates the two buttons.
    q_grid->SetRecNo(target);
    ShowDetails();
}

void Tford_gwe_data_receive_frm::keyPressEvent(QKeyEvent *event)
{
    // On the details page the page keys are consumed even at the first or last claim, where
    // MoveDetails() does nothing.
    if (pages->currentIndex() == 1 && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        MoveDetails(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    // On the list page only Ctrl with Enter, on the main or the numeric pad, opens the details. A
    // plain Enter goes on to the base form.
    if (pages->currentIndex() == 0 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier)) {
        ShowDetails();
        return;
    }
    TZForm::keyPressEvent(event);
}

// ---- openers ---------------------------------------------------------------------------

void OpenGweRepairVisitList()
{
    // The window opens only with the record lock in hand. If the lock is refused, the function
    // returns before the unlocking object exists, so a lock held by someone else is not released
    // from here.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm ||
        !dm->LockRecord(QStringLiteral("GWE"), 1, gwwText(2102456, "GWE - Javítási látogatás lista zárolás"),
                        gwwText(2102457, "GWE - Javítási látogatás listát más szerkeszti !")))
        return;
    // The lock goes on every way out, also when the window fails.
    struct Unlock
    {
        Tdata_mod *dm;
        // Runs when the function is left, which is after ShowModalForm has returned, so the lock
        // covers the whole time the window is open.
        ~Unlock() { dm->UnlockRecord(QStringLiteral("GWE"), 1); }
    } unlock{dm};
    ShowModalForm([](QWidget *owner) {
        auto *window = new Tford_gwe_data_send_frm(owner);
        // Both openers hide the OK button and leave Close as the visible way out.
        window->btn_ok->hide();
        return window;
    });
}

void OpenGweReturnedClaims()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Either the support role or the GWE right is enough. The right is checked only when the role
    // is missing, and without both the window silently does not open.
    if (!dm || (!dm->HasSupportLevel1Role(false) && !dm->CheckRight(QStringLiteral("GWE"))))
        return;
    ShowModalForm([](QWidget *owner) {
        auto *window = new Tford_gwe_data_receive_frm(owner);
        window->btn_ok->hide();
        return window;
    });
}
