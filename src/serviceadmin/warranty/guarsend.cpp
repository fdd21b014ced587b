/*
 * Lists warranty vouchers of the current brand and site, puts the selected ones into a package on
 * the server and, for Mercedes, writes the package to a claim file. A search builds its SQL from
 * the filters, and any filter change closes the result. Export marks the selected vouchers in the
 * database, lets a stored procedure build the package from the marks, and then calls
 * WriteClaimFile; resending calls the same method for an existing package. m_wkfId remembers the
 * focused order between searches, and m_refreshing keeps the opening of the query from changing
 * it. The window opens only while a record lock is held.
 */
#include "serviceadmin/warranty/guarsend.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "framework/filehelpers.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/core/mercedesclaim.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/recordlock.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>
#include <tuple>

namespace md = qiro::masterdata;
namespace sa = qiro::serviceadmin;

namespace {

QString gpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Place of the remembered export folder in the profile: showEvent reads it and a successful
// Mercedes export writes it.
const QString kGpProfileSection = QStringLiteral("VNKINI_STORE");
const QString kGpProfileKey = QStringLiteral("gwe_exp_dir");

// The sent-state items of the radio group.
enum
{
    // The values are the item indexes of grgp_exported, so their order must follow the list given
    // to SetItems: yes is 0, no is 1, all is 2.
    gpSent,
    gpNotSent,
    gpAll
};

// The names are given in upper case, as the row maps are keyed. A column that is missing from the
// row gives an empty string.
QString gpStr(const QVariantMap &row, const char *name)
{
    return row.value(QLatin1String(name)).toString();
}

// A missing column, or a value that is not a number, gives 0.
double gpNum(const QVariantMap &row, const char *name)
{
    return row.value(QLatin1String(name)).toDouble();
}

} // namespace

Tguar_send_frm::Tguar_send_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("guar_send_frm"));
    setWindowTitle(gpText(1002136, "Garanciális javítások"));
    TMainForm *main = TMainForm::Instance();
    // Decided once, from the brand text of the main window, and kept for the life of this window.
    // It controls the folder field, the resend button, the parameter of the package procedure and
    // the writing of the file. Without a main window it is false.
    m_mercedes = main && main->e_brand && main->e_brand->text().toUpper().contains(QLatin1String("MERCEDES"));
    m_grid = std::make_unique<TZRpcClientDBQuery>();
    m_grid->Name = QStringLiteral("q_grid");
    m_grid->SetSession(md::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_grid.get());

    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    eRoNumber = new TZEdit(filters);
    eRoNumber->setObjectName(QStringLiteral("eRoNumber"));
    eVin = new TZEdit(filters);
    eVin->setObjectName(QStringLiteral("eVin"));
    eVin->SetCharCase2(TZEdit::ecUpperCase);
    dates = new TZDateIntervalEdit(filters);
    dates->setObjectName(QStringLiteral("dates"));
    grgp_exported = new TZRadioGroup(filters);
    grgp_exported->setObjectName(QStringLiteral("grgp_exported"));
    grgp_exported->setTitle(gpText(1008556, "Átadott"));
    grgp_exported->SetColumns(3);
    grgp_exported->SetItems({gpText(1003718, "Igen"), QStringLiteral("Nem"), QStringLiteral("Mind")});
    // Set before the handlers are connected; a first search therefore looks for vouchers not yet
    // sent.
    grgp_exported->SetItemIndex(gpNotSent);
    btn_search = qiro::workshop::WsButton(filters, "btn_search", 1000038, QStringLiteral("Search"));
    lb_export_dir = SaLabel(filters, 4000858, "Import könyvtár");
    deExportFileDir = new TZDirectoryEdit(filters);
    deExportFileDir->setObjectName(QStringLiteral("deExportFileDir"));
    g->addWidget(SaLabel(filters, 2102372, "Ml. szám"), 0, 0);
    g->addWidget(eRoNumber, 0, 1);
    g->addWidget(SaLabel(filters, 2102373, "Alvázszám"), 0, 2);
    g->addWidget(eVin, 0, 3);
    g->addWidget(SaLabel(filters, 1004915, "Zárás dátuma"), 1, 0);
    g->addWidget(dates, 1, 1, 1, 3);
    g->addWidget(grgp_exported, 0, 4, 2, 1);
    g->addWidget(btn_search, 1, 5);
    g->addWidget(lb_export_dir, 2, 0);
    g->addWidget(deExportFileDir, 2, 1, 1, 3);
    g->setColumnStretch(6, 1);
    // For other brands no file is written, so the folder is neither shown nor checked.
    lb_export_dir->setVisible(m_mercedes);
    deExportFileDir->setVisible(m_mercedes);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    QList<md::TRegisterColumn> columns;
    for (const auto &[field, id, caption] : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"REPAIR_NUMBER", 2102385, "Munkalap szám"},
             {"VIN", 2102386, "Alvázszám"},
             {"CARTYPE_DESC", 2102468, "Modell"},
             {"NO_DISTANCE", 2102469, "Futástelj."},
             {"VOUCHER_DATE", 1003252, "Zárás dátuma"},
             {"RECEPTIONIST_NAME", 2102470, "Munkafelvevő"},
             {"EXPORT_FLAG_S", 1008556, "Átadott"},
             {"SEND_SER", 1003342, "Biz.szám"},
             {"VOUCHER_ID", 0, ""},
             {"GUAR_REQUEST", 1004576, "Gar. igényszám"}}) {
        md::TRegisterColumn c;
        c.field = QString::fromLatin1(field);
        c.textId = id;
        c.caption = QString::fromUtf8(caption);
        c.sorted = c.field == QLatin1String("REPAIR_NUMBER");
        c.visible = c.field != QLatin1String("VOUCHER_ID");
        c.checkBox = c.field == QLatin1String("EXPORT_FLAG_S");
        columns << c;
    }
    tv = md::CreateRegisterView(grid, columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    // Export works on the whole selection, while the work order and resend buttons work on the
    // focused row alone.
    tv->SetMultiSelect(true);
    // The voucher id is the key Export reads, never offered for showing.
    tv->ColumnByFieldName(QStringLiteral("VOUCHER_ID"))->SetVisibleForCustomization(false);

    auto *buttons = new QHBoxLayout;
    btn_list = qiro::workshop::WsButton(this, "btn_list", 1000934, QStringLiteral("&Listáz"));
    btn_workform = qiro::workshop::WsButton(this, "btn_workform", 2102442, QStringLiteral("Munkalap szerk."));
    btn_export_to_gwe = qiro::workshop::WsButton(this, "btn_export_to_gwe", 9000900, QStringLiteral("Export"));
    b_resend = qiro::workshop::WsButton(this, "b_resend", 1012393, QStringLiteral("Csomag újraküldése"));
    chk_allitem = new TZCheckBox(gpText(1003308, "Select all items"), this);
    chk_allitem->setObjectName(QStringLiteral("chk_allitem"));
    btn_close = qiro::workshop::WsButton(this, "btn_close", 1000037, QStringLiteral("Close"));
    for (QWidget *b : std::initializer_list<QWidget *>{btn_list, btn_workform, btn_export_to_gwe, b_resend, chk_allitem})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_close);
    // A resend only writes the file again, which exists for Mercedes alone.
    b_resend->setVisible(m_mercedes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    for (TZEdit *edit : {eRoNumber, eVin})
        connect(edit, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    connect(dates, &TZDateIntervalEdit::OnChange, this, [this] { criteriaChanged(); });
    connect(grgp_exported, &TZRadioGroup::OnChange, this, [this] { criteriaChanged(); });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    // Opening the query can move the current record; during that time rowChanged must not run,
    // because it would overwrite the order that the search is about to look for.
    m_grid->AfterScroll = [this](TDataSet *) {
        if (!m_refreshing)
            rowChanged();
    };
    connect(btn_list, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, true); });
    // Opens the order remembered by rowChanged. The id is 0 until a row has been focused, and then
    // nothing is opened; the focus returns to the grid in both cases.
    connect(btn_workform, &QPushButton::clicked, this, [this] {
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = m_wkfId;
        if (m_wkfId > 0)
            TNeighbourServices::OpenWorkform(request);
        tv->setFocus();
    });
    connect(btn_export_to_gwe, &QPushButton::clicked, this, [this] { btn_export_to_gweClick(); });
    connect(b_resend, &QPushButton::clicked, this, [this] { b_resendClick(); });
    // Changes the grid's selection only, and nothing while the list is closed. The box is not
    // reset by a new search, so it may be ticked while the new list has no such selection.
    connect(chk_allitem, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_grid->Active())
            return;
        if (on)
            tv->SelectAll();
        else
            tv->ClearSelection();
    });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
    resize(1000, 600);
    criteriaChanged();
    FinishCreate();
}

Tguar_send_frm::~Tguar_send_frm() = default;

// A dialog can get several show events, and m_shown limits this set-up to the first. The stored
// folder is read only if the field does not already name an existing directory, and only for
// Mercedes.
void Tguar_send_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_grid->Close();
    if (m_mercedes && !QFileInfo(deExportFileDir->text()).isDir())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            deExportFileDir->setText(dm->ProfileReadString(kGpProfileSection, kGpProfileKey, QString()));
}

void Tguar_send_frm::done(int result)
{
    m_grid->Close();
    TZForm::done(result);
}

// Closes the list because its rows no longer match the filters, and turns off the buttons that
// need a row. Export stays enabled and checks for an open list itself. m_wkfId is left alone, so
// the next search can focus the same order again.
void Tguar_send_frm::criteriaChanged()
{
    if (m_refreshing)
        return;
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    btn_workform->setEnabled(false);
    btn_list->setEnabled(false);
    b_resend->setEnabled(false);
    m_grid->Close();
}

// Builds the query from the filters, opens it and puts the focus back on the remembered order. The
// conditions and their parameters are collected side by side, so that a parameter is set only when
// the SQL names it.
void Tguar_send_frm::btn_searchClick()
{
    m_grid->Close();
    // The set of parameters differs from search to search; without this, one left from an earlier
    // search, such as pvin, would have no place in the new SQL.
    m_grid->Params().clear();
    const int state = grgp_exported->ItemIndex();
    // The sent flag is shown only when both kinds of voucher are listed, and the package number is
    // hidden when only unsent ones are.
    tv->ColumnByFieldName(QStringLiteral("EXPORT_FLAG_S"))->SetVisible(state == gpAll);
    tv->ColumnByFieldName(QStringLiteral("SEND_SER"))->SetVisible(state != gpNotSent);
    QStringList orderConditions;
    QList<QPair<QString, QVariant>> params;
    if (!eRoNumber->text().trimmed().isEmpty()) {
        QString prefix;
        int year = 0, serial = 0;
        // The typed order number is split into the prefix, year and serial by which orders are
        // stored. If it cannot be split, the search ends here with the list closed and Search
        // still enabled.
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm || !dm->SplitVoucherNumber(eRoNumber->text().trimmed(), prefix, year, serial, true))
            return;
        orderConditions << QStringLiteral("wkf_prefix = :pwkf_prefix") << QStringLiteral("wkf_year = :pwkf_year")
                        << QStringLiteral("wkf_serial = :pwkf_serial");
        params << qMakePair(QStringLiteral("pwkf_prefix"), QVariant(prefix))
               << qMakePair(QStringLiteral("pwkf_year"), QVariant(year))
               << qMakePair(QStringLiteral("pwkf_serial"), QVariant(serial));
    }
    // The VIN is compared for equality, so a partial one finds nothing. It is trimmed and put in
    // upper case first.
    if (!eVin->text().trimmed().isEmpty()) {
        orderConditions << QStringLiteral("car_id in (select car_id from car where vin_number = :pvin)");
        params << qMakePair(QStringLiteral("pvin"), QVariant(eVin->text().trimmed().toUpper()));
    }
    // A voucher with status 'f' counts as sent and one with no status as not sent. For both
    // together nvl turns null into a blank, since null would never match the in list. A voucher
    // with another status appears under none of the three choices.
    const QString sentLine = state == gpSent      ? QStringLiteral(" AND h.status = 'f'")
                             : state == gpNotSent ? QStringLiteral(" AND h.status is null")
                                                  : QStringLiteral(" AND nvl(h.status, ' ') in (' ','f')");
    // A date of 0 means an open end. Both bounds are inclusive, and each is tested twice: once for
    // its line of SQL and again for its parameter.
    const TDateTime from = dates->FromDate(), to = dates->ToDate();
    // The left joins keep vouchers that are in no package: for these export_flag_s is 'n' and
    // send_guar_head_id is null, which rowChanged relies on. The flag comes from the package
    // items, while the sent filter looks at the voucher's status. A voucher found in two packages
    // gives two rows. Unused filters leave empty lines in the text. The sort column 4 is
    // repair_number, so a column added before it would change the order.
    m_grid->SetSql({
        QStringLiteral("select h.wkf_id, h.voucher_id, h.voucher_date, prefix_str(wkf.wkf_prefix, wkf.wkf_year, "
                       "wkf.wkf_serial) repair_number, wkf.km_no no_distance, c.vin_number vin, "
                       "cl.cus_link_name receptionist_name, c.cartype_desc,"),
        QStringLiteral("case when si.send_guar_head_id is null then 'n' else 'y' end export_flag_s, wkf.guar_request,"),
        QStringLiteral("replace(prefix_str('SEND_GUAR', sh.head_year, sh.head_serial), 'SEND_GUAR', '') send_ser, "
                       "sh.send_guar_head_id"),
        QStringLiteral("from guar_temp_head h join workform wkf on wkf.wkf_id = h.wkf_id join car c on c.car_id = "
                       "wkf.car_id left join cus_link cl on cl.cus_link_id = wkf.advisor"),
        QStringLiteral("left join send_guar_items si on si.internal_voucher_head_id = h.voucher_id left join "
                       "send_guar_head sh on sh.send_guar_head_id = si.send_guar_head_id"),
        QStringLiteral("where wkf.brand_id = :pbrand_id and wkf.site_id = :pself_site and wkf.wkstat_id <> 10"),
        orderConditions.isEmpty()
            ? QString()
            : QStringLiteral("and h.wkf_id in (select wkf_id from workform where ") +
                  orderConditions.join(QStringLiteral(" and ")) + u')',
        sentLine,
        from != 0 ? QStringLiteral("AND h.voucher_date >= :from_date") : QString(),
        to != 0 ? QStringLiteral("and h.voucher_date <= :to_date") : QString(),
        QStringLiteral("order by 4"),
    });
    md::SetRegisterParam(*m_grid, QStringLiteral("pbrand_id"), qiro::workshop::WsBrandId());
    md::SetRegisterParam(*m_grid, QStringLiteral("pself_site"), qiro::workshop::WsSiteId());
    for (const auto &[name, value] : params)
        md::SetRegisterParam(*m_grid, name, value);
    if (from != 0)
        md::SetRegisterParam(*m_grid, QStringLiteral("from_date"), qiro::ToQDateTime(from));
    if (to != 0)
        md::SetRegisterParam(*m_grid, QStringLiteral("to_date"), qiro::ToQDateTime(to));
    // Stays set until the focus has been restored, so that neither a scroll event nor
    // criteriaChanged acts on a half-finished search.
    m_refreshing = true;
    try {
        m_grid->Open();
    } catch (const std::exception &e) {
        // The flag must be cleared on failure as well; otherwise later filter changes and row
        // moves would be ignored.
        m_refreshing = false;
        md::ShowRegisterError(this, e);
        return;
    }
    // The order is found by WKF_ID through the view's own row order. An order with several
    // vouchers is focused at its first row. If the order is no longer listed, the focus is left
    // where the query put it.
    if (m_wkfId > 0)
        for (int i = 0; i < tv->RowCount(); ++i)
            if (m_grid->ValueAt(tv->RowPosition(i), m_grid->FindField(QStringLiteral("WKF_ID"))).toInt() == m_wkfId) {
                tv->SetFocusedRowIndex(i);
                break;
            }
    m_refreshing = false;
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    // Opening an order needs a row, but the list can be printed or exported even when it is empty.
    btn_workform->setEnabled(!m_grid->IsEmpty());
    btn_list->setEnabled(true);
    // Called by hand because the scroll events during the opening were held back; from here
    // m_wkfId is the order of the row that now has the focus.
    rowChanged();
}

// Takes over the order of the current row and decides on the resend button. A voucher in no
// package has a null SEND_GUAR_HEAD_ID, which reads as an empty string and so as 0, and the button
// stays off. With no row m_wkfId keeps its value.
void Tguar_send_frm::rowChanged()
{
    const bool row = m_grid->Active() && !m_grid->IsEmpty();
    if (row)
        m_wkfId = m_grid->FieldByName(QStringLiteral("WKF_ID"))->AsString().toInt();
    b_resend->setEnabled(row && m_grid->FieldByName(QStringLiteral("SEND_GUAR_HEAD_ID"))->AsString().toInt() > 0);
}

// Goes through checks, marking, package building, file writing and a new search, in that order.
// Everything the user can put right is checked before the first change in the database.
void Tguar_send_frm::btn_export_to_gweClick()
{
    QStringList ids;
    // The selection holds view rows, which are turned into dataset positions to read the voucher
    // id. Rows with a negative position have no record behind them and are skipped. A closed list
    // leaves the ids empty and ends in the message below.
    if (m_grid->Active())
        for (int row : tv->SelectedRows())
            if (const int position = tv->RowPosition(row); position >= 0)
                ids << QString::number(
                    m_grid->ValueAt(position, m_grid->FindField(QStringLiteral("VOUCHER_ID"))).toInt());
    if (ids.isEmpty()) {
        qiro::workshop::WsMessage(1104585, QStringLiteral("Nincs kiválasztva tétel!"));
        tv->setFocus();
        return;
    }
    const QString folder = deExportFileDir->text().trimmed();
    // Checked before the package is built, since a wrong folder found later would leave a package
    // on the server without its file.
    if (m_mercedes && (folder.isEmpty() || !QFileInfo(folder).isDir())) {
        qiro::workshop::WsMessage(
            0, gpText(2102409, "Directory \"%s\" does not found.").replace(QLatin1String("%s"), folder));
        deExportFileDir->setFocus();
        return;
    }
    QList<QPair<QString, QVariant>> marks;
    QStringList names;
    // Each id gets a numbered bind name: ids 812 and 815 give ":v0, :v1" in the SQL, with v0 = 812
    // and v1 = 815. The names and values must come from the same index.
    for (int i = 0; i < ids.size(); ++i) {
        names << QStringLiteral(":v%1").arg(i);
        marks << qMakePair(QStringLiteral("v%1").arg(i), QVariant(ids.at(i).toInt()));
    }
    int packageId = 0;
    try {
        // Only the current selection is marked: earlier marks are cleared first.
        qiro::workshop::WsExec(QStringLiteral("begin update guar_temp_head set send_guar = null where send_guar is "
                                              "not null; update guar_temp_head set send_guar = 'y' where voucher_id "
                                              "in (%1); commit; end;")
                                   .arg(names.join(QStringLiteral(", "))),
                               marks);
        // The procedure gets no voucher ids; the marks committed just before are what carries the
        // selection to it. If it fails, the marks remain until the next export clears them. Of its
        // two results only pid, the id of the new package, is used here.
        const QVariantMap out =
            qiro::workshop::WsProc(QStringLiteral("generate_send_guar"),
                                   {{QStringLiteral("pmercedes"), m_mercedes ? QVariant(QStringLiteral("y")) : QVariant()}},
                                   {QStringLiteral("vnumber"), QStringLiteral("pid")});
        packageId = out.value(QStringLiteral("pid")).toInt();
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return;
    }
    // The package stays on the server when its file fails; it can be written again.
    const bool written = !m_mercedes || WriteClaimFile(packageId);
    // The list is read again even when the file could not be written, because the package already
    // exists on the server by then.
    btn_searchClick();
    tv->setFocus();
    // The folder is remembered only after a file has been written to it. This is the value taken
    // at the start, before the calls.
    if (m_mercedes && written)
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ProfileWriteString(kGpProfileSection, kGpProfileKey, folder);
}

// Writes the file of the package that the focused row belongs to; no new package is made and the
// vouchers are not marked again. The other vouchers of that package go into the file too, whether
// selected or not.
void Tguar_send_frm::b_resendClick()
{
    if (!m_grid->Active() || m_grid->IsEmpty())
        return;
    const int package = m_grid->FieldByName(QStringLiteral("SEND_GUAR_HEAD_ID"))->AsString().toInt();
    if (package > 0)
        WriteClaimFile(package);
}

// Reads a stored package from the database, nested as orders, jobs and the labour, parts and other
// items of each job, turns it into bytes and writes one file. It returns true only when the file
// is in place and the server has been told. Failures are shown here, so callers need no message of
// their own.
bool Tguar_send_frm::WriteClaimFile(int packageId)
{
    using qiro::workshop::WsRow;
    using qiro::workshop::WsRows;
    const QString folder = deExportFileDir->text().trimmed();
    // Checked here as well as in the export, because a resend comes straight to this method and
    // the field can be edited at any time.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        qiro::workshop::WsMessage(
            0, gpText(2102409, "Directory \"%s\" does not found.").replace(QLatin1String("%s"), folder));
        return false;
    }
    try {
        // The part group of the Mercedes brand decides below how each part is numbered, named and
        // priced. If it is null, no part compares equal to it, and all are treated as parts of
        // another group.
        const QVariant partGroup = WsRow(QStringLiteral("select system_num_value('def_artgroup', brand_id) artgroup from "
                                                        "ncar_brand where upper(brand) like 'MERCEDES%'"))
                                       .value(QStringLiteral("ARTGROUP"));
        const QVariantMap head = WsRow(
            QStringLiteral("select h.*, (select c.iso_code from currency c where c.currency_id = "
                           "system_num_value('def_currency')) iso_code, (select sb.dealercode from site_brand sb where "
                           "sb.site_id = :psite and sb.brand_id = :pbrand) dealercode from send_guar_head h where "
                           "h.send_guar_head_id = :pid"),
            {{QStringLiteral("psite"), qiro::workshop::WsSiteId()},
             {QStringLiteral("pbrand"), qiro::workshop::WsBrandId()},
             {QStringLiteral("pid"), packageId}});
        // Thrown to the handlers at the end of this method, which show it and return false.
        if (head.isEmpty())
            throw std::runtime_error(QStringLiteral("The package %1 does not exist.").arg(packageId).toStdString());
        const QString serial = gpStr(head, "MERCEDES_SERIAL").trimmed();
        // The serial becomes the file name as well as a field of the package. If PlainFileName
        // would alter it, the method stops rather than write a file whose name differs from the
        // serial. An empty serial is refused too.
        if (serial.isEmpty() || PlainFileName(serial) != serial) {
            qiro::workshop::WsMessage(
                0, QStringLiteral("A(z) \"%1\" csomagszám nem használható fájlnévként.").arg(serial));
            return false;
        }
        // The counts and sums are taken from the stored package head and not added up again from
        // the items read below.
        sa::TMbPackage package;
        package.dealerCode = gpStr(head, "DEALERCODE");
        package.isoCode = gpStr(head, "ISO_CODE");
        package.mercedesSerial = serial;
        package.wkfCount = head.value(QStringLiteral("WKF_COUNT")).toInt();
        package.jobCount = head.value(QStringLiteral("JOB_COUNT")).toInt();
        package.valueSum = gpNum(head, "VALUE_SUM");
        package.labourSum = gpNum(head, "LABOUR_SUM");
        package.partSum = gpNum(head, "PART_SUM");
        package.subletsSum = gpNum(head, "SUBLETS_SUM");
        QList<sa::TMbOrder> orders;
        // A subquery for the customer's share of one kind of item in a job, with the kind filled
        // in at %1. It takes the smallest multiplier and gives it as a percentage: items with 0.2
        // and 0.5 give 20. A job without items of that kind gives 0, since min over no rows is
        // null.
        const QString share = QStringLiteral(
            "(select nvl(min(i.customer_multiplayer), 0) * 100 from guar_temp_item i where i.guar_temp_job_id = "
            "j.guar_temp_job_id and %1)");
        // One order entry is made for each voucher in the package, so a work order with two
        // vouchers appears twice. The dates come as text in day, month, year order without
        // separators: 5 March 2024 is 05032024. A null date becomes an empty string.
        for (const QVariantMap &w : WsRows(
                 QStringLiteral("select g.voucher_id, g.wkf_id, g.guar_request claim_number, g.vin_number, case when "
                                "g.servicebook is not null then '1' else '0' end servicebook, "
                                "to_char(g.first_install_date, 'ddmmyyyy') first_install_date, to_char(g.car_arrived, "
                                "'ddmmyyyy') car_arrived, g.cus_name, g.wkf_number, g.car_km from send_guar_items s "
                                "join guar_temp_head g on g.voucher_id = s.internal_voucher_head_id where "
                                "s.send_guar_head_id = :pid order by g.wkf_number, g.voucher_id"),
                 {{QStringLiteral("pid"), packageId}})) {
            sa::TMbOrder order;
            order.claimNumber = gpStr(w, "CLAIM_NUMBER");
            order.vin = gpStr(w, "VIN_NUMBER");
            order.serviceBook = gpStr(w, "SERVICEBOOK");
            order.firstInstallDate = gpStr(w, "FIRST_INSTALL_DATE");
            order.carArrived = gpStr(w, "CAR_ARRIVED");
            order.customerName = gpStr(w, "CUS_NAME");
            order.wkfNumber = gpStr(w, "WKF_NUMBER");
            order.carKm = w.value(QStringLiteral("CAR_KM")).toLongLong();
            const QVariant voucher = w.value(QStringLiteral("VOUCHER_ID"));
            // Splits claim_type_code into a damage code of up to seven characters and a flag.
            // "11234567" has eight characters and starts with 1, so the damage code is 1234567 and
            // part_guar is 1. "1234567" has only seven, so it is kept whole and the flag depends
            // on manualreviewcode. A leading '*' is dropped from the damage code, and the flag
            // again follows manualreviewcode. The three shares use item type 2 for labour, 1 for
            // parts and the rest for sublet work.
            for (const QVariantMap &j : WsRows(
                     QStringLiteral(
                         "select j.guar_temp_job_id job_id, j.job_item_no, j.voucher_id, case when "
                         "substr(j.claim_type_code, 1, 1) = '*' or (length(j.claim_type_code) > 7 and "
                         "substr(j.claim_type_code, 1, 1) in ('0', '1')) then substr(j.claim_type_code, 2, 7) else "
                         "substr(j.claim_type_code, 1, 7) end damage_code, j.complaintcode breakdown_indicator, case "
                         "when length(j.claim_type_code) > 7 and substr(j.claim_type_code, 1, 1) in ('0', '1') then "
                         "substr(j.claim_type_code, 1, 1) when j.manualreviewcode is not null then '1' else '0' end "
                         "part_guar, to_char(j.sparepartdate, 'ddmmyyyy') sparepartdate, j.sparepartkm, "
                         "j.replacementtiredotcode, j.replacedtiredotcode, %1 customer_share_labour, %2 "
                         "customer_share_parts, %3 customer_share_sublet from guar_temp_job j join send_guar_items s "
                         "on s.internal_voucher_head_id = j.voucher_id join guar_temp_head g on g.voucher_id = "
                         "j.voucher_id where s.send_guar_head_id = :pid and g.wkf_id = :pwkf_id and j.voucher_id = "
                         ":pvoucher order by j.job_item_no")
                         .arg(share.arg(QStringLiteral("i.witemtype = 2")), share.arg(QStringLiteral("i.witemtype = 1")),
                              share.arg(QStringLiteral("nvl(i.witemtype, 0) not in (1, 2)"))),
                     {{QStringLiteral("pid"), packageId},
                      {QStringLiteral("pwkf_id"), w.value(QStringLiteral("WKF_ID"))},
                      {QStringLiteral("pvoucher"), voucher}})) {
                sa::TMbJob job;
                job.jobItemNo = j.value(QStringLiteral("JOB_ITEM_NO")).toInt();
                job.partGuar = gpStr(j, "PART_GUAR");
                job.damageCode = gpStr(j, "DAMAGE_CODE");
                job.breakdownIndicator = gpStr(j, "BREAKDOWN_INDICATOR");
                job.shareLabour = gpNum(j, "CUSTOMER_SHARE_LABOUR");
                job.shareParts = gpNum(j, "CUSTOMER_SHARE_PARTS");
                job.shareSublet = gpNum(j, "CUSTOMER_SHARE_SUBLET");
                job.replacedTireDotCode = gpStr(j, "REPLACEDTIREDOTCODE");
                job.replacementTireDotCode = gpStr(j, "REPLACEMENTTIREDOTCODE");
                job.sparePartDate = gpStr(j, "SPAREPARTDATE");
                job.sparePartKm = j.value(QStringLiteral("SPAREPARTKM")).toLongLong();
                // The three item queries below are all limited to this job and voucher.
                const QList<QPair<QString, QVariant>> itemParams{{QStringLiteral("pjob"), j.value(QStringLiteral("JOB_ID"))},
                                                                 {QStringLiteral("pvoucher"), voucher}};
                // Labour items, type 2, in item order. Hyphens are removed from the code, so
                // "54-10" goes out as "5410". The braces fill TMbLabour by position, which differs
                // from the column order of the query.
                for (const QVariantMap &l :
                     WsRows(QStringLiteral("select replace(i.item_code, '-', '') labour_code, i.quantyty quantity, case "
                                           "when i.main_item is not null then '1' else '0' end main_item from "
                                           "guar_temp_item i where i.guar_temp_job_id = :pjob and i.voucher_id = "
                                           ":pvoucher and i.witemtype = 2 order by i.item_no"),
                            itemParams))
                    job.labour << sa::TMbLabour{gpStr(l, "LABOUR_CODE"), gpStr(l, "MAIN_ITEM"), gpNum(l, "QUANTITY")};
                // A copy with the part group added, because the labour and other item queries do
                // not name that parameter.
                QList<QPair<QString, QVariant>> partParams = itemParams;
                partParams << qMakePair(QStringLiteral("partgroup"), partGroup);
                // Equal parts are joined: two items of 2 and 3 with the same article, price, main
                // flag and order type give one line of 5, while a different price gives a separate
                // line. A part of the Mercedes group keeps its number, goes without a name and
                // takes the list price. Any other part gets 'ZZ' before its number, its name, and
                // the item price times 1.5: A100 at 200 becomes ZZA100 at 300.
                for (const QVariantMap &p : WsRows(
                         QStringLiteral(
                             "select sum(i.quantyty) quantity, case when a.artgroup_id = :partgroup then a.art_number "
                             "else 'ZZ' || a.art_number end part_number, case when a.artgroup_id = :partgroup then '' "
                             "else artname(def_language(), a.art_id) end part_name, case when a.artgroup_id = "
                             ":partgroup then a.list_price else i.price * 1.5 end price, case when i.main_item is not "
                             "null then '1' else '0' end main_item, case when i.order_type = '1' then '1' else '0' end "
                             "order_type from guar_temp_item i join article a on a.art_id = i.art_id where "
                             "i.guar_temp_job_id = :pjob and i.voucher_id = :pvoucher group by a.art_number, a.art_id, "
                             "a.artgroup_id, i.main_item, a.list_price, i.price, i.order_type order by a.art_number"),
                         partParams))
                    job.parts << sa::TMbPart{gpStr(p, "PART_NUMBER"), gpStr(p, "MAIN_ITEM"), gpStr(p, "ORDER_TYPE"),
                                             gpStr(p, "PART_NAME"), gpNum(p, "QUANTITY"), gpNum(p, "PRICE")};
                // The remaining item types, such as work billed on an outside invoice, with their
                // net amounts. Items with no type at all are left out.
                for (const QVariantMap &x :
                     WsRows(QStringLiteral("select i.external_invumber invoice_number, i.netto, i.description from "
                                           "guar_temp_item i where i.guar_temp_job_id = :pjob and i.voucher_id = "
                                           ":pvoucher and i.witemtype is not null and i.witemtype not in (1, 2) order "
                                           "by i.item_no"),
                            itemParams))
                    job.others << sa::TMbOther{gpStr(x, "INVOICE_NUMBER"), gpStr(x, "DESCRIPTION"), gpNum(x, "NETTO")};
                order.jobs << job;
            }
            orders << order;
        }
        // The complete content is built in memory before the file is opened, so an error in the
        // data does not touch an existing file of the same name.
        const QByteArray bytes = sa::MercedesClaimFile(package, orders);
        // The whole file or none: a failed write leaves no half file behind.
        QSaveFile file(QDir(folder).filePath(serial + QStringLiteral(".i01")));
        // The tests run from left to right, so commit is reached only after all bytes have been
        // accepted. Until commit the data is in a temporary file, and an earlier file with this
        // serial stays as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error(
                QStringLiteral("The file %1 cannot be written: %2").arg(file.fileName(), file.errorString()).toStdString());
        // Comes last, so that the server learns of a package only once its file is in place. If
        // this call fails, the file remains in the folder but the method returns false.
        qiro::workshop::WsProc(QStringLiteral("update_sent_guar_head"), {{QStringLiteral("pid"), packageId}});
    } catch (const sa::EFixedFieldError &e) {
        // Handlers are tried in order, so this one has to stay ahead of the general one for its
        // own message text to be shown.
        qiro::workshop::WsMessage(0, e.Message());
        return false;
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return false;
    }
    return true;
}

// Opens the window modally under a lock, and returns without a window if the lock is not obtained.
// Each export clears the marks of all vouchers in the shared table, so two exports at the same
// time could disturb each other's selection.
void ShowWarrantyPackages(QWidget *owner, const QString &caption)
{
    const QString title = gpText(1004424, "Garancia feladás");
    // The lock object must outlive exec, which keeps the lock for as long as the window is open;
    // its destructor runs on return.
    TRecordLock lock(QStringLiteral("GWE"), 1, title, title);
    if (!lock)
        return;
    Tguar_send_frm window(owner ? owner : QApplication::activeWindow());
    // A caption from the caller replaces the title set in the constructor; an empty one leaves
    // that title.
    if (!caption.isEmpty())
        window.setWindowTitle(caption);
    window.exec();
}
