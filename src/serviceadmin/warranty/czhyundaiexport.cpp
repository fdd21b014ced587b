/*
 * Shows one warranty claim as a form with four tables and turns it into a fixed-field file that is
 * saved locally or also sent through the server. Field tables tie the header controls to TCzClaim
 * members, and the constructor, Claim and ShowClaim loop over these same tables. A claim is filled
 * from a work order or read from an existing file, goes through ShowClaim into m_claim and the
 * controls, and is read back by Claim when SaveToFile builds the bytes. The table rows live in
 * m_claim, while the file number stays in its own edit, outside the claim. Only when m_wkfId is
 * above zero are the number and the export flag written back to a work order.
 */
#include "serviceadmin/warranty/czhyundaiexport.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/filehelpers.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "serviceadmin/common/salookups.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>
#include <tuple>

namespace md = qiro::masterdata;
namespace sa = qiro::serviceadmin;
using sa::TCzClaim;

namespace {

// The header fields: control name, caption, width in the file, the claim's member.
struct TCzText
{
    // The name is both the object name and the key in m_controls, so it has to be unique across
    // all four field tables; a duplicate would replace the earlier control in the map.
    const char *name, *caption;
    int width;
    // The pointer to member lets one loop reach a different field on each pass: with the e_vin
    // row, c.*t.member is c.vin.
    QString TCzClaim::*member;
};
// Counts and odometer readings are held as double like the amount, so a single member pointer type
// covers every numeric field.
struct TCzNumber
{
    const char *name, *caption;
    int width;
    double TCzClaim::*member;
};
// An invalid QDate in the claim means no date; the controls express the same with a zero
// TDateTime.
struct TCzDate
{
    const char *name, *caption;
    QDate TCzClaim::*member;
};
// The caption goes on the box itself, so a check takes no separate label in the header grid.
struct TCzCheck
{
    const char *name, *caption;
    bool TCzClaim::*member;
};

// The row order is the order on screen. A new text field needs only a member in TCzClaim and a row
// here, since creating, reading and showing it all follow from the table.
const TCzText kCzTexts[] = {
    {"e_cislo_dealera", "Číslo dealera", 5, &TCzClaim::dealerNumber},
    {"e_dealerovo_cislo_rh", "Dealerovo číslo RH", 10, &TCzClaim::dealerClaimNumber},
    {"e_cislo_zavady", "Číslo závady", 1, &TCzClaim::defectNumber},
    {"e_rz_vozidla", "RZ vozidla", 9, &TCzClaim::plate},
    {"e_majitel_vozu", "Majitel vozu", 25, &TCzClaim::owner},
    {"e_adresa", "Adresa", 20, &TCzClaim::address},
    {"e_mesto", "Město", 15, &TCzClaim::city},
    {"e_psc", "PSČ", 5, &TCzClaim::postcode},
    {"e_typ_vozu", "Typ vozu", 6, &TCzClaim::vehicleType},
    {"e_vin", "VIN", 17, &TCzClaim::vin},
    {"e_cislo_motoru", "Číslo motoru", 21, &TCzClaim::engineNumber},
    {"e_dealerske_cislo_reklamace_puv", "Dealerské číslo reklamace pův.instal.dílu", 6, &TCzClaim::dealerOriginalClaim},
    {"e_importerovo_rh", "Importérovo číslo RH jeli známé", 6, &TCzClaim::importerClaim},
    {"e_poradove_c_totez", "Pořadové č. téhož hlášení ze slovenska", 2, &TCzClaim::sequence},
    {"e_text_tadku_rh", "Text v řádku RH", 60, &TCzClaim::lineText},
    {"e_stav_zavady", "Stav závady", 1, &TCzClaim::defectState},
    {"e_nazev_dilu", "Název dílu", 15, &TCzClaim::partName},
    {"e_mc_autorizacni_cislo", "MC autorizační číslo", 11, &TCzClaim::mcAuthorisation},
    {"e_kod_umistneni", "Kód umístění", 3, &TCzClaim::locationCode},
    {"e_kod_vyrobce", "Kód výrobce ND", 5, &TCzClaim::makerCode},
    {"e_cislo_dilu", "Číslo dílu", 18, &TCzClaim::partNumber},
    {"e_typ_reklamace", "Typ reklamace", 1, &TCzClaim::claimType},
    {"e_autorizacni_cislo_u_importera", "Autorizační číslo u importéra", 11, &TCzClaim::importerAuthorisation},
    {"e_pwa", "PWA-kod1,PWA-kod2", 2, &TCzClaim::pwa},
    {"e_kod_poskozeni", "Kód poškození", 3, &TCzClaim::damageCode},
    {"e_kod_zavady", "Kód závady", 3, &TCzClaim::defectCode},
    {"e_kod_1_subdodavky", "Kód 1.subdodávky", 3, &TCzClaim::subletCode1},
    {"e_kod_2_subdodavky", "Kód 2.subdodávky", 3, &TCzClaim::subletCode2},
};
const TCzNumber kCzNumbers[] = {
    {"ce_stav_tachometru", "Stav tachometru", 6, &TCzClaim::odometer},
    {"ce_stav_tachometru_pri_puvodni", "Stav tachometru při původní instalaci dílu", 6, &TCzClaim::odometerAtInstall},
    {"ce_pocet_dilu", "Počet dílů", 3, &TCzClaim::partCount},
    {"ce_castka", "Částka řádku CZK (celkom bez DPH)", 9, &TCzClaim::amount},
};
const TCzDate kCzDates[] = {
    {"de_datum_prijmu", "Datum příjmu", &TCzClaim::intakeDate},
    {"de_datum_prodeje", "Datum prodeje ", &TCzClaim::saleDate},
    {"de_datum_opravy", "Datum opravy", &TCzClaim::repairDate},
    {"de_datum_reklamace", "Datum reklamace", &TCzClaim::claimDate},
    {"de_datum_puvodni_instalace_dilu", "Datum původní instalace dílu", &TCzClaim::installDate},
    {"e_datum_zpracovani_u_importera", "Datum zpracovaní u importéra", &TCzClaim::importerDate},
};
const TCzCheck kCzChecks[] = {
    {"chk_auto_z_ciziny", "Auto z ciziny", &TCzClaim::foreignCar},
    {"chk_opakovane_hlaseni", "Opakované hlášení ", &TCzClaim::repeated},
};

// The tables' fields and captions.
const std::initializer_list<std::pair<const char *, const char *>> kCzTableFields[4] = {
    {{"poradi_radku", "Pořadí řádku"}, {"cislo_dilu", "Číslo dílu"}, {"pocet_dilu", "Počet dílů"},
     {"castka_radku", "Částka CZK řádku "}, {"nazev_dilu", "Název dílu"}},
    {{"cislo_radku", "Pořadí řádku"}, {"cislo_pozice", "Číslo pozice"}, {"mnozstvi_hodin", "Množství hodin"},
     {"pocet_vykonu", "Počet výkonů"}, {"castka", "Částka"}, {"kod_laku", "Kód laku"}},
    {{"cislo_radku", "Pořadí řádku"}, {"nazev_subododavky", "Název subdodávky"}, {"castka", "Částka"},
     {"kod_nakladu", "Kód nákladů"}, {"cislo_dilu", "Číslo dílu/výkonu nákladů"}, {"kod_laku", "Kód laku"}},
    {{"text_poznamky", "Text poznámky"}, {"datum_poznamky", "Datum vzniku poznámky "}},
};
// The index is shared: 0 parts, 1 labour, 2 costs, 3 notes. kCzTableFields, the views array in the
// constructor and the AppendRecord calls in showTables rely on the same order.
const char *const kCzTabs[4] = {"Ostatní díly", "Pozice", "Náklady", "Poznámky"};

// Takes a database value that is either a date-time or text. Text that does not convert as a whole
// is tried by its first ten characters, so "2024-03-05 x" still gives 5 March 2024. Null or
// unreadable input gives an invalid QDate, which ShowClaim shows as an empty date.
QDate czDateOf(const QVariant &v)
{
    return v.toDateTime().isValid() ? v.toDateTime().date() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

// Builds the controls from the field tables, then the four grids, then the buttons. ClearForm has
// to wait until the end because ShowClaim looks up every control and fills every table.
Tcz_hyundai_gar_send_temp_frm::Tcz_hyundai_gar_send_temp_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cz_hyundai_gar_send_temp_frm"));
    setWindowTitle(QStringLiteral("Exportálás"));
    auto *head = new QWidget(this);
    auto *g = new QGridLayout(head);
    int cell = 0;
    // Places label and control pairs three to a row, so the grid has six columns. The fifth pair
    // has cell 4 and lands in row 1, columns 2 and 3. The captions are UTF-8 literals with
    // accents, hence fromUtf8.
    const auto place = [&](const char *caption, QWidget *control) {
        const int row = cell / 3, column = (cell % 3) * 2;
        g->addWidget(new QLabel(QString::fromUtf8(caption), head), row, column);
        g->addWidget(control, row, column + 1);
        ++cell;
    };
    for (const TCzText &t : kCzTexts) {
        auto *edit = new TZEdit(head);
        edit->setObjectName(QLatin1String(t.name));
        // The width in the file doubles as the input limit, so an overlong value is stopped in the
        // form and not first when the file is built.
        edit->setMaxLength(t.width);
        m_controls.insert(QLatin1String(t.name), edit);
        place(t.caption, edit);
    }
    for (const TCzNumber &n : kCzNumbers) {
        // The member pointer singles out the amount, which is created with 2 where the odometer
        // readings and the part count get 0.
        TZCustomNumEdit *edit = qiro::workshop::WsNumEdit(head, n.name, n.member == &TCzClaim::amount ? 2 : 0);
        m_controls.insert(QLatin1String(n.name), edit);
        place(n.caption, edit);
    }
    for (const TCzDate &d : kCzDates) {
        auto *edit = new TZDateEdit(head);
        edit->setObjectName(QLatin1String(d.name));
        m_controls.insert(QLatin1String(d.name), edit);
        place(d.caption, edit);
    }
    for (const TCzCheck &c : kCzChecks) {
        auto *box = new TZCheckBox(QString::fromUtf8(c.caption), head);
        box->setObjectName(QLatin1String(c.name));
        m_controls.insert(QLatin1String(c.name), box);
        // Uses the same cell arithmetic as place but fills only the control column, and advances
        // the shared counter so that the next control does not land on top of the box.
        g->addWidget(box, cell / 3, (cell % 3) * 2 + 1);
        ++cell;
    }
    // Deliberately not entered in m_controls: the number is part of the file name and not of the
    // claim, so Claim and ShowClaim leave it alone and ClearForm has to empty it separately.
    e_file_extension = new TZEdit(head);
    e_file_extension->setObjectName(QStringLiteral("e_file_extension"));
    e_file_extension->setMaxLength(5);
    place("Poradové číslo súboru", e_file_extension);

    pc = new QTabWidget(this);
    // Holds the addresses of the view members, so the loop can assign tv_parts, tv_labs,
    // tv_naklady and tv_memos by index.
    TZcxGridDBTableView **views[4] = {&tv_parts, &tv_labs, &tv_naklady, &tv_memos};
    for (int t = 0; t < 4; ++t) {
        m_tables[t] = std::make_unique<TZMemTable>();
        QList<md::TRegisterColumn> columns;
        for (const auto &[field, caption] : kCzTableFields[t]) {
            // Every column is text, numbers and dates included, because showTables formats the
            // values itself. Notes get 999 characters, the other tables 60. The fields must be
            // defined before Open creates the table.
            m_tables[t]->FieldDefs().Add(QString::fromLatin1(field), ftString, t == 3 ? 999 : 60);
            md::TRegisterColumn c;
            c.field = QString::fromLatin1(field).toUpper();
            c.caption = QString::fromUtf8(caption);
            columns << c;
        }
        m_tables[t]->Open();
        m_sources[t] = std::make_unique<TDataSource>();
        m_sources[t]->SetDataSet(m_tables[t].get());
        auto *grid = new TZcxGrid(pc);
        *views[t] = md::CreateRegisterView(grid, columns, m_sources[t].get());
        pc->addTab(grid, QString::fromUtf8(kCzTabs[t]));
    }

    auto *buttons = new QHBoxLayout;
    b_save = qiro::workshop::WsButton(this, "b_save", 0, QString::fromUtf8("Uložiť do súboru"));
    b_send = qiro::workshop::WsButton(this, "b_send", 0, QString::fromUtf8("Odoslať na FTP"));
    b_load = qiro::workshop::WsButton(this, "b_load", 0, QString::fromUtf8("Náčítať existujúci súbor"));
    b_clear = qiro::workshop::WsButton(this, "b_clear", 0, QString::fromUtf8("Vynazať všetko"));
    b_close = qiro::workshop::WsButton(this, "b_close", 0, QString::fromUtf8("Odísť"));
    for (TZButton *b : {b_save, b_send, b_load, b_clear})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(pc, 1);
    layout->addLayout(buttons);
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_send, &QPushButton::clicked, this, [this] { b_sendClick(); });
    connect(b_load, &QPushButton::clicked, this, [this] { b_loadClick(); });
    // Forgetting the work order first matters: a claim typed in after clearing must not write its
    // number back to the work order shown before.
    connect(b_clear, &QPushButton::clicked, this, [this] {
        m_wkfId = 0;
        ClearForm();
    });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    resize(1200, 760);
    ClearForm();
    FinishCreate();
}

// Destroying the unique pointers to the tables and data sources needs their complete types, which
// are included here.
Tcz_hyundai_gar_send_temp_frm::~Tcz_hyundai_gar_send_temp_frm() = default;

// Starts from a copy of m_claim so that the parts, labour, costs and notes survive, then
// overwrites every header field from its control. Text comes back trimmed. The static casts and
// the unchecked lookups hold because the constructor registers each name with the matching control
// type.
TCzClaim Tcz_hyundai_gar_send_temp_frm::Claim() const
{
    TCzClaim c = m_claim;
    for (const TCzText &t : kCzTexts)
        c.*t.member = static_cast<TZEdit *>(m_controls.value(QLatin1String(t.name)))->text().trimmed();
    for (const TCzNumber &n : kCzNumbers)
        c.*n.member = static_cast<TZCustomNumEdit *>(m_controls.value(QLatin1String(n.name)))->Value();
    for (const TCzDate &d : kCzDates) {
        const TDateTime value = static_cast<TZDateEdit *>(m_controls.value(QLatin1String(d.name)))->Date();
        // Zero is the empty date of the control. Without the test it would be converted into a
        // real calendar date and end up in the claim.
        c.*d.member = value != 0 ? qiro::ToQDate(value) : QDate();
    }
    for (const TCzCheck &k : kCzChecks)
        c.*k.member = static_cast<TZCheckBox *>(m_controls.value(QLatin1String(k.name)))->isChecked();
    return c;
}

// Replaces the whole claim, lists included, so a caller that wants to change single fields starts
// from Claim(). The file number and m_wkfId are not touched.
void Tcz_hyundai_gar_send_temp_frm::ShowClaim(const TCzClaim &c)
{
    // Has to come before showTables, which reads the rows from m_claim and not from the parameter.
    m_claim = c;
    for (const TCzText &t : kCzTexts)
        static_cast<TZEdit *>(m_controls.value(QLatin1String(t.name)))->setText(c.*t.member);
    for (const TCzNumber &n : kCzNumbers)
        static_cast<TZCustomNumEdit *>(m_controls.value(QLatin1String(n.name)))->SetValue(c.*n.member);
    for (const TCzDate &d : kCzDates)
        static_cast<TZDateEdit *>(m_controls.value(QLatin1String(d.name)))
            ->SetDate((c.*d.member).isValid() ? qiro::ToDateTime(c.*d.member) : TDateTime(0));
    for (const TCzCheck &k : kCzChecks)
        static_cast<TZCheckBox *>(m_controls.value(QLatin1String(k.name)))->setChecked(c.*k.member);
    showTables();
}

// Rebuilds all four tables from m_claim. They are emptied first, otherwise showing a second claim
// would append its rows to those of the first.
void Tcz_hyundai_gar_send_temp_frm::showTables()
{
    for (auto &t : m_tables)
        t->EmptyTable();
    // Fifteen significant digits hide binary rounding noise and trailing zeros: 0.1 + 0.2 shows as
    // 0.3 and 3.0 as 3. The decimal sign is a point whatever the locale.
    const auto n = [](double v) { return QString::number(v, 'g', 15); };
    // AppendRecord takes the values by position, so each list must follow the field order in
    // kCzTableFields. For parts the name therefore comes last, after count and amount.
    for (const sa::TCzClaimPart &p : m_claim.parts)
        m_tables[0]->AppendRecord({QString::number(p.lineOrder), p.partNumber, n(p.count), n(p.amount), p.name});
    for (const sa::TCzClaimLabour &l : m_claim.labour)
        m_tables[1]->AppendRecord({QString::number(l.line), l.position, n(l.hours), n(l.operations), n(l.amount),
                                   l.paintCode});
    for (const sa::TCzClaimCost &k : m_claim.costs)
        m_tables[2]->AppendRecord({QString::number(k.line), k.subletName, n(k.amount), k.costCode, k.partOrOperation,
                                   k.paintCode});
    for (const sa::TCzClaimNote &m : m_claim.notes)
        m_tables[3]->AppendRecord({m.text, m.date.isValid() ? m.date.toString(QStringLiteral("dd.MM.yyyy")) : QString()});
}

// Leaves a blank claim with only the site's own dealer number, or none when there is no data
// module. m_wkfId is left as it is, so callers set it themselves, as FillFromWorkOrder does just
// before calling this.
void Tcz_hyundai_gar_send_temp_frm::ClearForm()
{
    TCzClaim c;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        c.dealerNumber = dm->OwnSiteData().self_dealer_code;
    e_file_extension->clear();
    ShowClaim(c);
}

// Loads the header and then the items of one job into a local claim that is shown only at the end.
// If the item query throws, the form stays cleared apart from the file number, which is written
// directly to its edit.
void Tcz_hyundai_gar_send_temp_frm::FillFromWorkOrder(int wkfId)
{
    using qiro::workshop::WsRow;
    using qiro::workshop::WsRows;
    m_wkfId = wkfId;
    ClearForm();
    // A work order can have several jobs with a claim type; the descending order puts the one with
    // the highest job_id first, and its id also selects the items below. The customer is a left
    // join, so a car without a payer still loads, with empty name and address.
    const QVariantMap w = WsRow(
        QStringLiteral("select trim(prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial)) wkf_number, w.km_no, "
                       "c.lic_plate_num, c.vin_number, c.motor_serial, p.cus_name, p.cus_address, p.cus_postcode, "
                       "p.cus_city, w.cre_date, w.close_date, c.guarantee_validity_date, (select max(pt.w_start) from "
                       "productive_times pt where pt.job_id = j.job_id) last_work_date, g.claim_type_code, g.naturecode, "
                       "g.sparepartdate, g.sparepartkm, g.causecode, g.approval_codes, g.causal_art_number cart_number, "
                       "g.originalrepairorderno, g.sale_date, j.job_id, w.guar_request from workform w join car c on "
                       "c.car_id = w.car_id left join customer p on p.cus_id = c.payer join job j on j.wkf_id = "
                       "w.wkf_id join job_guar_datas g on g.job_id = j.job_id where w.wkf_id = :pWKF_ID and "
                       "g.claim_type_code is not null order by g.job_id desc"),
        {{QStringLiteral("pWKF_ID"), wkfId}});
    // Without a job that has a claim type the form stays blank, but m_wkfId is already set, so
    // saving still counts as belonging to this work order.
    if (w.isEmpty())
        return;
    // Taken after ClearForm so that it already carries the dealer number; fields the query does
    // not supply keep their blank values.
    TCzClaim c = Claim();
    // The keys of the row are upper case although the query spells its columns in lower case.
    const auto s = [&w](const char *field) { return w.value(QLatin1String(field)).toString().trimmed(); };
    e_file_extension->setText(s("GUAR_REQUEST"));
    c.dealerClaimNumber = s("WKF_NUMBER");
    c.plate = s("LIC_PLATE_NUM");
    c.vin = s("VIN_NUMBER");
    c.odometer = w.value(QStringLiteral("KM_NO")).toDouble();
    c.owner = s("CUS_NAME");
    c.address = s("CUS_ADDRESS");
    c.city = s("CUS_CITY");
    c.postcode = s("CUS_POSTCODE");
    c.saleDate = czDateOf(w.value(QStringLiteral("SALE_DATE")));
    c.repairDate = czDateOf(w.value(QStringLiteral("LAST_WORK_DATE")));
    c.installDate = czDateOf(w.value(QStringLiteral("SPAREPARTDATE")));
    c.odometerAtInstall = w.value(QStringLiteral("SPAREPARTKM")).toDouble();
    c.claimType = s("CLAIM_TYPE_CODE");
    c.damageCode = s("NATURECODE");
    c.defectCode = s("CAUSECODE");
    c.partNumber = s("CART_NUMBER");
    c.dealerOriginalClaim = s("ORIGINALREPAIRORDERNO");
    // The column holds up to two codes split by a comma: "12,4455" gives pwa 12 and importer
    // authorisation 4455. A value without a comma fills pwa only, and anything after a second
    // comma is ignored.
    if (const QString approval = s("APPROVAL_CODES"); !approval.isEmpty()) {
        const QStringList parts = approval.split(u',');
        c.pwa = parts.value(0).trimmed();
        if (parts.size() > 1)
            c.importerAuthorisation = parts.value(1).trimmed();
    }
    for (const QVariantMap &i :
         WsRows(QStringLiteral("select i.witype_id, a.art_number, i.description, i.quantity, i.labour_code, i.price * "
                               "i.quantity netto, i.memo, i.gar_item_category_code, i.gar_ref_invoice_num from "
                               "work_item i left join article a on a.art_id = i.art_id where i.job_id = :pJOB_ID order "
                               "by i.item_no, i.witem_id"),
                {{QStringLiteral("pJOB_ID"), w.value(QStringLiteral("JOB_ID"))}})) {
        const int type = i.value(QStringLiteral("WITYPE_ID")).toInt();
        const QString description = i.value(QStringLiteral("DESCRIPTION")).toString();
        const double netto = i.value(QStringLiteral("NETTO")).toDouble();
        // Line numbers count within each list and not across the job: items of type 1, 2, 1 become
        // part 1, labour 1 and part 2. Types not handled in this chain are left out of the claim.
        if (type == 1) {
            c.parts << sa::TCzClaimPart{i.value(QStringLiteral("ART_NUMBER")).toString(), description,
                                        i.value(QStringLiteral("QUANTITY")).toDouble(), int(c.parts.size()) + 1, netto};
        } else if (type == 2) {
            // When there is no labour code, the position is the description up to its first
            // hyphen: "55100 - Csere" gives 55100. A description without a hyphen is used whole.
            QString position = i.value(QStringLiteral("LABOUR_CODE")).toString().trimmed();
            if (position.isEmpty())
                position = description.section(u'-', 0, 0).trimmed();
            c.labour << sa::TCzClaimLabour{position, QString(), i.value(QStringLiteral("QUANTITY")).toDouble(), 1, netto,
                                           int(c.labour.size()) + 1};
        } else if (type == 3 || type == 4) {
            c.costs << sa::TCzClaimCost{description, i.value(QStringLiteral("GAR_ITEM_CATEGORY_CODE")).toString(),
                                        QString(), QString(), netto, int(c.costs.size()) + 1};
        } else if (type == 8) {
            c.notes << sa::TCzClaimNote{i.value(QStringLiteral("MEMO")).toString(), QDate()};
        }
    }
    ShowClaim(c);
}

// Returns the path written, or an empty string when the claim is refused, the number cannot be
// fetched, the dialog is cancelled or writing fails. Apart from the cancel, the user has already
// been told, so callers just stop.
QString Tcz_hyundai_gar_send_temp_frm::SaveToFile()
{
    // A claim that does not fit the file is refused before it takes a number.
    QByteArray bytes;
    try {
        bytes = sa::CzHyundaiClaimFile(Claim());
    } catch (const sa::EFixedFieldError &e) {
        qiro::workshop::WsMessage(0, e.Message());
        return {};
    }
    try {
        // Only a work order without a number asks for one. It stays in the edit, so cancelling the
        // dialog and saving again reuses it. The bytes built above remain valid because the number
        // does not go into the claim.
        if (m_wkfId > 0 && e_file_extension->text().trimmed().isEmpty())
            e_file_extension->setText(qiro::workshop::WsProc(QStringLiteral("get_qwe_ident_number"),
                                                             {{QStringLiteral("pcommit"), QStringLiteral("y")},
                                                              {QStringLiteral("pnoprefix"), QStringLiteral("y")},
                                                              {QStringLiteral("pbrand_id"), qiro::workshop::WsBrandId()}},
                                                             {QStringLiteral("result")})
                                          .value(QStringLiteral("result"))
                                          .toString());
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return {};
    }
    const TCzClaim claim = Claim();
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Dealer 12345 with number 00017 proposes 12345HGO.00017; b_loadClick gets the number back
    // from the suffix.
    dialog.selectFile(claim.dealerNumber.trimmed() + QStringLiteral("HGO.") + e_file_extension->text().trimmed());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qiro::workshop::WsMessage(0, QStringLiteral("A(z) %1 fájl nem írható: %2").arg(path, file.errorString()));
        return {};
    }
    m_lastFile = path;
    return path;
}

// Records the number on the work order with a null export flag, because the file has only been
// saved; b_sendClick sets the flag to y. If this call fails, the file on disk stays.
void Tcz_hyundai_gar_send_temp_frm::b_saveClick()
{
    if (SaveToFile().isEmpty() || m_wkfId <= 0)
        return;
    try {
        qiro::workshop::WsProc(QStringLiteral("SET_WKF_GWE_EXPORT_FIELD"),
                               {{QStringLiteral("pwkf_id"), m_wkfId},
                                {QStringLiteral("pgwe_export_flag"), QVariant()},
                                {QStringLiteral("pgwe_identification_no"), e_file_extension->text().trimmed()}});
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
}

// Saves locally first, dialog included, and sends the file that was just written under the name
// the user chose there.
void Tcz_hyundai_gar_send_temp_frm::b_sendClick()
{
    const QString path = SaveToFile();
    if (path.isEmpty())
        return;
    // The importer's folder on the server takes plain names only.
    const QString name = QFileInfo(path).fileName();
    // A name that PlainFileName would alter is refused and not silently renamed, so the local and
    // the server copy always share one name.
    if (name.isEmpty() || PlainFileName(name) != name) {
        qiro::workshop::WsMessage(0, QStringLiteral("A(z) \"%1\" fájlnév nem küldhető el.").arg(name));
        return;
    }
    try {
        // The order matters: the file must be in the folder before the server procedure is called
        // with its name, and the flag is set last. An exception skips the remaining steps, so y is
        // written only after both earlier calls have returned.
        Tdata_mod::Instance()->GetAppSession()->GetCopy()->WriteToServer(
            path, QStringLiteral("cz_hyundai/guarantee_export/"), name);
        qiro::workshop::WsCall(QStringLiteral("CZHyundaiInterface.CZHyundaiSendGuaranteeDatas"), {name});
        if (m_wkfId > 0)
            qiro::workshop::WsProc(QStringLiteral("SET_WKF_GWE_EXPORT_FIELD"),
                                   {{QStringLiteral("pwkf_id"), m_wkfId},
                                    {QStringLiteral("pgwe_export_flag"), QStringLiteral("y")},
                                    {QStringLiteral("pgwe_identification_no"), e_file_extension->text().trimmed()}});
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
}

void Tcz_hyundai_gar_send_temp_frm::b_loadClick()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qiro::workshop::WsMessage(0, QStringLiteral("A(z) %1 fájl nem olvasható: %2").arg(path, file.errorString()));
        return;
    }
    // Parsed into a local claim first, so a file that cannot be read as a claim changes nothing in
    // the form.
    TCzClaim claim;
    try {
        claim = sa::ReadCzHyundaiClaim(file.readAll());
    } catch (const Exception &e) {
        // The form keeps what it held.
        qiro::workshop::WsMessage(0, e.Message());
        return;
    }
    // A loaded file is not tied to a work order, so saving or sending it afterwards writes nothing
    // back to one.
    m_wkfId = 0;
    ClearForm();
    // Must follow ClearForm, which empties this edit. The suffix is the part after the last dot.
    e_file_extension->setText(QFileInfo(path).suffix());
    ShowClaim(claim);
}

// Runs the form modally on the stack; it is gone when exec returns. A failed load is reported and
// the window still opens, so a claim can be typed in or read from a file. Without an owner the
// active window becomes the parent.
void ShowCzHyundaiWarrantyExport(int wkfId, QWidget *owner)
{
    Tcz_hyundai_gar_send_temp_frm window(owner ? owner : QApplication::activeWindow());
    try {
        window.FillFromWorkOrder(wkfId);
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(&window, e);
    }
    window.exec();
}
