/*
 * Queries a partner's customer and supplier account items, lets the user settle, unlink, resend,
 * print or choose them, and compares them with the ledger. Criteria() reads the controls into one
 * struct, rebuildQuery() turns that into m_params and m_subtitle, and frissit() sends m_params to
 * the server and loads the answer into m_rows, the one data set behind both grids. torol() is the
 * counterpart: it closes the rows and disables the row commands once the list no longer fits the
 * criteria, and rowChanged() enables them again from the marks of the focused row. Commands that
 * change data read what they need from the focused row first, then reload and look the row up
 * again. The free functions at the end check the rights, build the window with a
 * TAccountWindowMode, preset its criteria and register themselves for the other modules.
 */
#include "finance/accounts/customeraccounts.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "documents/output/bigquestion.h"
#include "finance/accounts/accountsettlements.h"
#include "finance/accounts/accountwidgets.h"
#include "finance/accounts/ageinglist.h"
#include "finance/accounts/bookingcompare.h"
#include "finance/accounts/miscitems.h"
#include "finance/common/financeservices.h"
#include "finance/desks/deskgrid.h"
#include "finance/letters/accountletters.h"
#include "finance/letters/accountlist.h"
#include "finance/letters/compensationletter.h"
#include "finance/letters/compensationsearch.h"
#include "finance/letters/importplugin.h"
#include "finance/letters/lateinterest.h"
#include "finance/letters/sentreminders.h"
#include "invoicing/invoicingservices.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The customer type whose partners are insurers: their account list shows the claims.
constexpr int kInsurerCustomerTypeCode = 60;

// The names the user's layouts of the main and the reconciliation grid are kept under.
constexpr const char *kCaGridLayout = "CUS_ACCOUNT_GRID";
// Read at the end of the constructor and written in done() under the same name. Renaming either
// constant leaves the layouts users have already saved unread.
constexpr const char *kCaBookingGridLayout = "CUS_ACCOUNT_BOOKING_GRID";

// A partner, a group or a list of partners narrows the query.
bool caPartnerChosen(const TAccountQueryCriteria &c)
{
    // Ticked groups count while the group box is on, so ids left in the hidden list do not narrow
    // anything. With groupsOn false, groupIds {5} and no partner the result is false, and
    // keresClick() asks before it lists everybody.
    return c.customerId != 0 || !c.customerGuid.isEmpty() || (c.groupsOn && !c.groupIds.isEmpty()) ||
           !c.partnerIds.isEmpty();
}

// The captions hold accented letters, so the literal has to be read as UTF-8; a Latin-1 conversion
// would garble them.
QString caText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Holding one of these is enough to open the window. What may then be searched without a partner
// or changed is decided later by checkAllRight() and checkModRight().
const char *const kRights[] = {"account_query_customer", "account_query_customer_all", "account_query_supplier",
                               "account_query_supplier_all", "account_mod_customer", "account_mod_supplier"};

// Asks quietly, through HasRight() with false; the openers report the refusal themselves, each
// with the right it wants to name.
bool caAnyAccountRight()
{
    for (const char *r : kRights)
        if (HasRight(QLatin1String(r), false))
            return true;
    return false;
}

// Either right opens the customer side. The "_all" one is demanded separately by checkAllRight(),
// when a search names no partner.
bool caCustomerQuery()
{
    return HasRight(QStringLiteral("account_query_customer"), false) ||
           HasRight(QStringLiteral("account_query_customer_all"), false);
}

// Together with caCustomerQuery() this decides whether RG_tipus can be changed by hand and which
// side kindChanged() falls back to.
bool caSupplierQuery()
{
    return HasRight(QStringLiteral("account_query_supplier"), false) ||
           HasRight(QStringLiteral("account_query_supplier_all"), false);
}


// Without the data module two decimals are assumed, as showing too many digits loses nothing. A
// currency_decimal of 0 gives whole amounts in the grids, the totals and the query criteria.
bool caHomeDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm || dm->DefaultCurrencyData().currency_decimal > 0;
}

// The part after the semicolon is the pattern for negative amounts. Both grids take their cell
// format from here, so they follow the home currency in the same way.
QString caAmountFormat()
{
    return caHomeDecimals() ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0");
}

} // namespace

// Works in a fixed order: controls, grids, layout, visibility by mode and rights, signals, and
// only then the starting state. The first torol() and kindChanged() touch nearly all the buttons
// and the bands of the main grid, so they have to stay behind the code that creates these. The
// user's default criteria and grid layouts come last and override what was set before.
TujfolyszForm::TujfolyszForm(QWidget *owner, const TAccountWindowMode &mode) : TZForm(owner), m_mode(mode)
{
    setObjectName(QStringLiteral("ujfolyszForm"));
    setWindowTitle(caText(1005067, "Folyószámla lekérdezés és karbantartás"));
    // The form owns the data sets and the sources; the grids and the partner list receive plain
    // pointers to the sources.
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_customers = std::make_unique<TZRpcClientDBDataset>();
    m_rowSource = std::make_unique<TDataSource>();
    m_customerSource = std::make_unique<TDataSource>();
    m_rowSource->SetDataSet(m_rows.get());
    m_customerSource->SetDataSet(m_customers.get());
    // Hands the widget back, so that creating, naming and storing a control fits in one
    // expression.
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    const auto choice = [&](const char *name, int id, const QStringList &items) {
        auto *box = named(new QComboBox(this), name);
        box->addItems(DeskItems(id, items));
        return box;
    };
    // The item order carries meaning, because the code works with the index: 0 is both sides, 1
    // customers, 2 suppliers. The rights checks, the bands in devChanged() and the saved criteria
    // all depend on it.
    RG_tipus = choice("RG_tipus", 9650001, {QStringLiteral("Mind"), QStringLiteral("Vevő"), QStringLiteral("Szállító")});
    // Index 0 does not narrow the list, 1 is debit and 2 is credit. The index goes into the
    // criteria as it is.
    RG_tk = choice("RG_tk", 9650002, {QStringLiteral("Mind"), QStringLiteral("Tartozik"), QStringLiteral("Követel")});
    // Index 1 is what Criteria() reports as settledToo; index 0 lists the open items.
    RG_kif = choice("RG_kif", 9650003, {QStringLiteral("Rendezetlen"), QStringLiteral("Rendezett is")});
    RG_cash = choice("RG_cash", 9650004,
                     {QStringLiteral("Mind"), QStringLiteral("Pénzforgalmi"), QStringLiteral("Nem pénzforgalmi")});
    RG_payable = choice("RG_payable", 9650005,
                        {QStringLiteral("Mind"), QStringLiteral("Kifizethető"), QStringLiteral("Nem kifizethető")});
    e_partner = named(new TZComboEdit(this), "e_partner");
    m_cim = named(new QPlainTextEdit(this), "m_cim");
    m_cim->setReadOnly(true);
    m_cim->setMaximumHeight(48);
    cb_tobb = named(new QCheckBox(caText(9650006, "Több partner "), this), "cb_tobb");
    cb_cegcsop = named(new QCheckBox(caText(9650007, "Teljes cégcsoport"), this), "cb_cegcsop");
    // Stays closed until a partner with a tax number is known, since the company group is looked
    // up by that number. SetCustomer() and partnerSearch() open it.
    cb_cegcsop->setEnabled(false);
    cb_partnercsop = named(new QCheckBox(caText(9650008, "Partnercsop."), this), "cb_partnercsop");
    dbc_partners = named(new TZDBCheckComboBox(this), "dbc_partners");
    // Criteria() converts the ticked keys to integers, so the key field has to stay the numeric
    // partner id.
    dbc_partners->SetKeyField(QStringLiteral("cus_id"));
    dbc_partners->SetListField(QStringLiteral("cus_name;cim"));
    dbc_partners->SetExclusiveSelect(false);
    dbc_partners->SetListSource(m_customerSource.get());
    dbc_custype = named(new TZDBCheckComboBox(this), "dbc_custype");
    dbc_custype->SetKeyField(QStringLiteral("CUSTYPE_ID"));
    dbc_custype->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_custype->SetExclusiveSelect(false);
    dbc_prefix = named(new TZDBCheckComboBox(this), "dbc_prefix");
    dbc_prefix->SetKeyField(QStringLiteral("inv_prefix"));
    dbc_prefix->SetListField(QStringLiteral("inv_prefix"));
    dbc_prefix->SetExclusiveSelect(false);
    // Both lists share one try block: when the partner types cannot be opened, the prefixes are
    // not attempted either.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        try {
            dbc_custype->SetListSource(base->GetCustypeDS(QString(), QString()));
            OpenLookupListQuiet(dbc_custype);
            dbc_prefix->SetListSource(base->GetInvPrefixDS());
            OpenLookupListQuiet(dbc_prefix);
        } catch (const std::exception &) {
            // Without the lists the two filters stay empty; the query still runs.
        }
    }
    dattol = named(new TZDateEdit(this), "dattol");
    datig = named(new TZDateEdit(this), "datig");
    vdatig = named(new TZDateEdit(this), "vdatig");
    fiztol = named(new TZDateEdit(this), "fiztol");
    fizig = named(new TZDateEdit(this), "fizig");
    // Checked stands for an empty reference date, that is, the state as of today. The handlers of
    // this box and of vdatig, and referenceDateLeft(), keep the two in step.
    cb_mainap = named(new QCheckBox(caText(9650009, "Mai nap"), this), "cb_mainap");
    cb_mainap->setChecked(true);
    datBtn = named(new QPushButton(QStringLiteral("&---"), this), "datBtn");
    fizBtn = named(new QPushButton(QStringLiteral("---"), this), "fizBtn");
    // In a dialog an auto-default button takes over Enter while it has the focus. Switched off
    // here and on the other buttons, it leaves Enter to the search button.
    for (QPushButton *b : {datBtn, fizBtn}) {
        b->setAutoDefault(false);
        b->setMaximumWidth(36);
    }
    e_szszs = named(new QLineEdit(this), "e_szszs");
    e_rendsz = named(new QLineEdit(this), "e_rendsz");
    e_karsz = named(new QLineEdit(this), "e_karsz");
    for (QLineEdit *e : {e_szszs, e_rendsz, e_karsz})
        e->setMaxLength(30);
    mennytol = named(new QLineEdit(this), "mennytol");
    mennyig = named(new QLineEdit(this), "mennyig");
    cb_dev = named(new QCheckBox(caText(9650010, "Adatok devizában"), this), "cb_dev");
    cb_sajat = named(new QCheckBox(caText(9650011, "Csak saját telephely"), this), "cb_sajat");
    cb_kiegy_nem = named(new QCheckBox(caText(9650012, "Kiegyenlítők nem láthatók"), this), "cb_kiegy_nem");
    e_biz_osszeg = named(new QLineEdit(this), "e_biz_osszeg");
    e_kijelolt = named(new QLineEdit(this), "e_kijelolt");
    e_kijelolt_dev = named(new QLineEdit(this), "e_kijelolt_dev");
    for (QLineEdit *e : {e_biz_osszeg, e_kijelolt, e_kijelolt_dev}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    e_kijelolt_dev->setVisible(false);

    // Rows of labelled fields; each row lays its fields out at their own widths.
    auto *criteria = new QVBoxLayout;
    // Returns the line so that a caller can append to it. The partner row uses this: it passes
    // stretch as false and adds the partner and group lists, which then share the free width.
    const auto row = [&](std::initializer_list<std::pair<QString, QWidget *>> fields, bool stretch = true) {
        auto *line = new QHBoxLayout;
        for (const auto &[caption, w] : fields) {
            // No caption means the field belongs to the one before it, as datig does to dattol:
            // the two ends of a range share one label.
            if (!caption.isEmpty())
                line->addWidget(DeskLabel(caption, w));
            line->addWidget(w);
        }
        if (stretch)
            line->addStretch();
        criteria->addLayout(line);
        return line;
    };
    row({{caText(9650013, "Folyószámla:"), RG_tipus},
         {caText(9650015, "Tartozik/Követel:"), RG_tk},
         {caText(9650017, "Rendezettség:"), RG_kif},
         {caText(9650025, "Pénzforgalmi:"), RG_cash},
         {caText(9650026, "Kifizethetőség:"), RG_payable}});
    e_partner->setMinimumWidth(320);
    row({{caText(9650014, "Partner:"), e_partner}, {QString(), cb_tobb}, {QString(), cb_cegcsop},
         {QString(), cb_partnercsop}});
    m_cim->setMinimumWidth(320);
    QHBoxLayout *partners = row({{QString(), m_cim}}, false);
    m_partnersLabel = DeskLabel(caText(9650016, "Partnerek:"), dbc_partners);
    partners->addWidget(m_partnersLabel);
    partners->addWidget(dbc_partners, 1);
    partners->addWidget(DeskLabel(caText(9650018, "Partnercsoport:"), dbc_custype));
    partners->addWidget(dbc_custype, 1);
    row({{caText(1012962, "Bizonylat dátuma"), dattol},
         {QString(), datig},
         {QString(), datBtn},
         {caText(9650019, "Viszonyítási dátum:"), vdatig},
         {QString(), cb_mainap},
         {caText(9650020, "Fizetési határidő:"), fiztol},
         {QString(), fizig},
         {QString(), fizBtn}});
    row({{caText(9650021, "Összeg:"), mennytol},
         {QString(), mennyig},
         {caText(1005156, "Számlaszám"), e_szszs},
         {caText(9650022, "Rendszám:"), e_rendsz},
         {caText(9650023, "Kárszám:"), e_karsz},
         {caText(9650024, "Előtag:"), dbc_prefix}});
    row({{QString(), cb_dev}, {QString(), cb_sajat}, {QString(), cb_kiegy_nem}});
    // The partner-group and several-partner lists show while their box is checked.
    dbc_partners->setVisible(false);
    m_partnersLabel->setVisible(false);
    dbc_custype->setVisible(false);

    // Both grids have to exist before the layout below places them and before anything asks the
    // main grid for a band by its number.
    m_grid = new TZcxGrid(this);
    buildGrid();
    buildBookingGrid();

    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(caText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    keresBtn = button("keresBtn", 1005593, "Keresés");
    keresBtn->setDefault(true);
    kiegyBtn = button("kiegyBtn", 9650027, "Kiegyenlít");
    kapcstorlBtn = button("kapcstorlBtn", 9650028, "Kapcs.törlés");
    bizmegtBtn = button("bizmegtBtn", 1005777, "&Biz.megtekint");
    tablazatBtn = button("tablazatBtn", 9650029, "Táblázat");
    korosodasBtn = button("korosodasBtn", 9790004, "Korosodás Lista");
    bookingBtn = button("bookingBtn", 9790040, "Könyvelés egyeztetés");
    partnerSumBtn = button("partnerSumBtn", 9790041, "Partner összesítőre");
    // The visibility of this button is also a state: shown, it means the window was sent here by
    // the partner comparison through ShowPartnerForReconciliation(). keresClick() and
    // bookingModeChanged() both branch on it.
    partnerSumBtn->setVisible(false);
    deleteOpeningsBtn = button("deleteOpeningsBtn", 9790042, "Könyvelés nytók törlése");
    chk_booking = named(new QCheckBox(caText(9790040, "Könyvelés egyeztetés"), this), "chk_booking");
    // The box holds the reconciliation mode even while it is hidden. bookingBtn merely ticks it,
    // and its toggled signal does the switching.
    chk_booking->setVisible(false);
    cb_booking_diff = named(new QCheckBox(caText(9790033, "Csak eltérőek láthatók"), this), "cb_booking_diff");
    cb_booking_diff->setVisible(false);
    gb_balances = new QGroupBox(caText(9790043, "Egyenlegek"), this);
    gb_balances->setObjectName(QStringLiteral("gb_balances"));
    {
        auto *g = new QGridLayout(gb_balances);
        g->addWidget(new QLabel(caText(9000314, "Modul"), gb_balances), 0, 1);
        g->addWidget(new QLabel(caText(9000313, "Könyvelés"), gb_balances), 0, 2);
        g->addWidget(new QLabel(caText(1005187, "Vevő"), gb_balances), 1, 0);
        g->addWidget(new QLabel(caText(1005188, "Szállító"), gb_balances), 2, 0);
        int i = 0;
        // The loop goes through the addresses of the members, so that it can create the four
        // fields as well as place them. The order module, ledger, module, ledger matches the
        // column arithmetic below.
        for (QLineEdit **e : {&e_m_cus, &e_b_cus, &e_m_sup, &e_b_sup}) {
            *e = new QLineEdit(gb_balances);
            (*e)->setReadOnly(true);
            (*e)->setAlignment(Qt::AlignRight);
            // Row 0 and column 0 hold the captions, hence the two added ones. The third field,
            // e_m_sup with i = 2, lands in row 1 + 2 / 2 = 2 and column 1 + 2 % 2 = 1.
            g->addWidget(*e, 1 + i / 2, 1 + i % 2);
            ++i;
        }
        e_m_cus->setObjectName(QStringLiteral("e_m_cus"));
        e_m_sup->setObjectName(QStringLiteral("e_m_sup"));
        e_b_cus->setObjectName(QStringLiteral("e_b_cus"));
        e_b_sup->setObjectName(QStringLiteral("e_b_sup"));
    }
    gb_balances->setVisible(false);
    gb_balances->setMaximumHeight(130);
    deleteOpeningsBtn->setVisible(false);
    rendezBtn = button("rendezBtn", 9650030, "Rendezettség visszaállítása");
    ujVegyesBtn = button("ujVegyesBtn", 9650060, "&Uj vegyes tétel");
    kiegyVegyesBtn = button("kiegyVegyesBtn", 9650061, "Kiegy. vegyes tétellel");
    ujrakuldBtn = button("ujrakuldBtn", 1005787, "Ujraküldés");
    kifizethetoBtn = button("kifizethetoBtn", 9650034, "Kifizethetőség");
    feltetelSaveBtn = button("feltetelSaveBtn", 9650062, "Feltétel mentés");
    feltetelLoadBtn = button("feltetelLoadBtn", 9650063, "Feltétel betöltés");
    egyeztBtn = button("egyeztBtn", 9740007, "Folyósz. egyeztetés");
    felszBtn = button("felszBtn", 9740008, "Fizetési felszólítás");
    kamatBtn = button("kamatBtn", 9740009, "Késedelmi kamat");
    listaBtn = button("listaBtn", 9740011, "Lista");
    excelBtn = button("excelBtn", 9740012, "Excel importálás");
    compMenuBtn = button("compMenuBtn", 1005972, "Kompenzálás készítés");
    compMenu = named(new QMenu(compMenuBtn), "compMenu");
    const auto compAction = [this](const char *name, int id, const char *caption) {
        QAction *a = compMenu->addAction(caText(id, caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    compRecordAct = compAction("compRecordAct", 1005973, "Beérkezett kompenzáló levél rögzítése");
    compGenerateAct = compAction("compGenerateAct", 1005974, "Kompenzáló levél generálása");
    compSearchAct = compAction("compSearchAct", 1005975, "Kompenzáló levelek lekérdezése, módosítása");
    sentRemindersBtn = button("sentRemindersBtn", 9650075, "Elk. felszólítások");
    deliveryBtn = button("deliveryBtn", 2212742, "Számla kézbesítés");
    okBtn = button("okBtn", 1001271, "OK");
    kilepBtn = button("kilepBtn", 1005022, "Kilép");
    auto *totals = new QHBoxLayout;
    totals->addWidget(DeskLabel(caText(9650031, "Bizonylat teljes összege:"), e_biz_osszeg));
    totals->addWidget(e_biz_osszeg);
    totals->addWidget(DeskLabel(caText(9650032, "Kijelöltek összesen:"), e_kijelolt));
    totals->addWidget(e_kijelolt);
    totals->addWidget(e_kijelolt_dev);
    totals->addStretch();
    totals->addWidget(new QLabel(caText(1010633, "Kiegyenltés töröl <DEL>  Kiegyenlités <INS>"), this));
    // The row commands above, the window's own below.
    auto *rowCommands = new QHBoxLayout;
    for (QPushButton *b : {kiegyBtn, kapcstorlBtn, bizmegtBtn, kiegyVegyesBtn, ujVegyesBtn, ujrakuldBtn,
                           kifizethetoBtn, deliveryBtn})
        rowCommands->addWidget(b);
    rowCommands->addStretch();
    // The reconciliation's commands on a line of their own, on the right.
    auto *bookingCommands = new QHBoxLayout;
    // The compensation letters of the partner: the one beside the window, and their search.
    auto *compCommands = new QHBoxLayout;
    compCommands->addWidget(compMenuBtn);
    compCommands->addStretch();
    bookingCommands->addStretch();
    for (QWidget *w : std::initializer_list<QWidget *>{cb_booking_diff, chk_booking, deleteOpeningsBtn, partnerSumBtn,
                                                        bookingBtn})
        bookingCommands->addWidget(w);
    // The letters and lists of the partner's account.
    auto *letters = new QHBoxLayout;
    for (QPushButton *b : {listaBtn, egyeztBtn, felszBtn, sentRemindersBtn, kamatBtn, excelBtn})
        letters->addWidget(b);
    letters->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {keresBtn, tablazatBtn, korosodasBtn, rendezBtn, feltetelSaveBtn, feltetelLoadBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(kilepBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    // Both grids get the same stretch, but bookingModeChanged() hides one when it shows the other,
    // so the visible one takes the room. The balances stand at the right of the reconciliation
    // grid.
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_grid, 1);
    grids->addWidget(m_bookingGrid, 1);
    grids->addWidget(gb_balances, 0, Qt::AlignTop);
    layout->addLayout(grids, 1);
    layout->addLayout(totals);
    layout->addLayout(rowCommands);
    layout->addLayout(letters);
    layout->addLayout(compCommands);
    layout->addLayout(bookingCommands);
    layout->addLayout(buttons);
    resize(1340, 700);

    // Opening mode: the chooser and the bank export show "OK" instead of the lists.
    const bool picking = m_mode.bankExport || m_mode.choose;
    // The compensation commands further down show this button again in any mode, because OK then
    // writes the chosen rows into the open letter.
    okBtn->setVisible(picking);
    tablazatBtn->setVisible(!picking);
    korosodasBtn->setVisible(!picking);
    bookingBtn->setVisible(!picking);
    // Only ticks the box; bookingModeChanged() may take the tick back when the user gives no end
    // date.
    connect(bookingBtn, &QPushButton::clicked, this, [this] {
        if (!chk_booking->isChecked())
            chk_booking->setChecked(true);
    });
    connect(chk_booking, &QCheckBox::toggled, this, [this] { bookingModeChanged(); });
    connect(partnerSumBtn, &QPushButton::clicked, this, [this] { ShowBookingCompare(this); });
    connect(cb_booking_diff, &QCheckBox::toggled, this, [this] { setBookingFilter(); });
    connect(deleteOpeningsBtn, &QPushButton::clicked, this, &TujfolyszForm::deleteOpenings);
    egyeztBtn->setVisible(!picking);
    felszBtn->setVisible(!picking);
    kamatBtn->setVisible(!picking);
    listaBtn->setVisible(!picking);
    sentRemindersBtn->setVisible(!picking);
    connect(deliveryBtn, &QPushButton::clicked, this, [this] {
        if (deliveryBtn->isEnabled())
            TInvoicingServices::SendInvoice(this, focusedText("inv_id").toInt());
    });
    connect(sentRemindersBtn, &QPushButton::clicked, this, &TujfolyszForm::sentRemindersClick);
    // Bank export without choosing is how EmbedCustomerAccountWindow() places the form inside
    // another window, where leaving is the host's matter.
    if (m_mode.bankExport && !m_mode.choose)
        kilepBtn->setVisible(false);
    grid->Bands(8)->SetVisible(picking);
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module every option counts as switched off.
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    RG_cash->setVisible(flag("use_cash_settlement"));
    // The settlement import plug-in is an installation's own: shown where it is switched on.
    excelBtn->setVisible(!picking && m_mode.maintenance && flag("ford_imp"));
    // The invoice's delivery goes through the exchange interface where it is installed.
    deliveryBtn->setVisible(
        !picking && dm && dm->CheckInterface(QStringLiteral("Qexchange"), QString(), QStringLiteral("rpc")));
    // The compensation commands are shown to those who hold their rights: asking is not
    // a refusal, so it tells the user nothing.
    const bool compEdit = HasRight(QStringLiteral("comp_letter_edit"), false);
    const bool compView = HasRight(QStringLiteral("comp_letter_view"), false);
    compRecordAct->setVisible(compEdit);
    compGenerateAct->setVisible(compEdit);
    compSearchAct->setVisible(compView);
    compMenuBtn->setVisible(!picking && (compEdit || compView));
    connect(compMenuBtn, &QPushButton::clicked, this, [this] {
        if (compMenuBtn->isEnabled())
            compMenu->popup(compMenuBtn->mapToGlobal(QPoint(0, compMenuBtn->height())));
    });
    connect(compSearchAct, &QAction::triggered, this, [this] {
        okBtn->setVisible(true);
        ShowCompLetterSearch(this, m_customerId);
    });
    // The payability of received invoices, where the installation keeps it.
    const bool payable = dm && TInvoicingServices::IsInvoicePayableInfoUsed();
    RG_payable->setVisible(payable);
    grid->Bands(7)->SetVisible(payable);
    // Needs both the installation's setting and the right to edit invoices. Whether the button can
    // be pressed is decided row by row in rowChanged().
    kifizethetoBtn->setVisible(payable && HasRight(QStringLiteral("inv_edit"), false));
    connect(kifizethetoBtn, &QPushButton::clicked, this, [this] {
        if (!kifizethetoBtn->isEnabled())
            return;
        if (TModuleOpeners::Call(this, QStringLiteral("EditInvoicePayableInfo"),
                                 {focusedText("is_payable") == QLatin1String("y"), focusedText("payable_memo"),
                                  focusedText("document_number"), focusedText("inv_id").toInt()},
                                 QStringLiteral("finance")))
            QTimer::singleShot(0, keresBtn, &QPushButton::click);
    });
    grid->Bands(6)->SetVisible(flag("use_variable_symbol"));
    // When transfers are grouped, selecting several rows starts switched off, because no partner
    // has been chosen yet; groupedSelection() turns it on later.
    grid->SetMultiSelect(m_mode.multiSelect && !(m_mode.bankExport && flag("groupped_ebank_item_out")));
    // A user with the right to one side cannot change the kind. caOpenWindow() presets the side he
    // may query.
    RG_tipus->setEnabled(caCustomerQuery() && caSupplierQuery());

    connect(keresBtn, &QPushButton::clicked, this, &TujfolyszForm::keresClick);
    connect(kilepBtn, &QPushButton::clicked, this, [this] {
        // The letter left open beside this window closes with it (through its own question).
        if (Tfrm_compensation *letter = OpenCompLetter())
            letter->close();
        m_rows->Close();
        torol();
        reject();
    });
    // The two actions share one handler and differ in the mode letter passed on: R records a
    // letter received from the partner, G generates one.
    for (auto [a, letterMode] : {std::pair{compRecordAct, "R"}, std::pair{compGenerateAct, "G"}})
        connect(a, &QAction::triggered, this, [this, letterMode] {
            // "OK" writes the chosen rows into the letter beside the window.
            okBtn->setVisible(true);
            // A letter already open beside the window is shown again instead of a new one.
            if (Tfrm_compensation *letter = OpenCompLetter()) {
                letter->show();
                letter->raise();
                return;
            }
            ShowCompLetter(this, m_customerId, m_customerId, false, QString::fromLatin1(letterMode));
        });
    // OK has three meanings, tried in this order: write into an open compensation letter, hand
    // rows to the bank export, or choose rows and close. The letter comes first, so while one is
    // open the other two do not happen.
    connect(okBtn, &QPushButton::clicked, this, [this] {
        if (OpenCompLetter()) {
            compWrite();
            return;
        }
        if (m_mode.bankExport && !m_mode.choose) {
            bankExportOk();
            return;
        }
        if (AccountRowIsDocument(FocusedMarks()) && m_rows->Active() && !m_rows->IsEmpty())
            chooseAndClose();
    });
    connect(kiegyBtn, &QPushButton::clicked, this, &TujfolyszForm::kiegyClick);
    connect(feltetelSaveBtn, &QPushButton::clicked, this, &TujfolyszForm::feltetelSave);
    // The form number has to be the one feltetelSave() stores under, otherwise the saved sets are
    // not offered here.
    connect(feltetelLoadBtn, &QPushButton::clicked, this, [this] {
        Tsscload_frm set(this);
        set.Set_formid(601);
        if (set.exec() == QDialog::Accepted)
            LoadSearchCrit(set);
    });
    connect(kapcstorlBtn, &QPushButton::clicked, this, &TujfolyszForm::torolKiegy);
    connect(bizmegtBtn, &QPushButton::clicked, this, &TujfolyszForm::bizMegtekint);
    connect(kiegyVegyesBtn, &QPushButton::clicked, this, &TujfolyszForm::kiegyVegyes);
    connect(ujrakuldBtn, &QPushButton::clicked, this, &TujfolyszForm::ujrakuld);
    // The list is reloaded only if one is loaded. A new item does not start a query the user has
    // not asked for.
    connect(ujVegyesBtn, &QPushButton::clicked, this, [this] {
        if (checkModRight() && TFinanceServices::ShowMiscDocument(this, QStringLiteral("i"), QString()) &&
            m_rows->Active())
            frissit();
    });
    ujVegyesBtn->setVisible(m_mode.maintenance && MayWriteMiscAccountItems());
    // The ageing list works from the query parameters and needs no loaded rows. They are rebuilt
    // first, because the criteria may have changed since the last search.
    connect(korosodasBtn, &QPushButton::clicked, this, [this] {
        rebuildQuery();
        TFinanceServices::ShowAgeingList(this, m_params, m_subtitle);
    });
    connect(tablazatBtn, &QPushButton::clicked, this, [this] {
        if (!m_rows->Active() && !frissit())
            return;
        ShowGridExportPrint(this, grid, caText(1005066, "Folyószámla"), m_subtitle, true, true);
    });
    connect(rendezBtn, &QPushButton::clicked, this, &TujfolyszForm::resetSorting);
    connect(egyeztBtn, &QPushButton::clicked, this, &TujfolyszForm::egyeztClick);
    connect(felszBtn, &QPushButton::clicked, this, &TujfolyszForm::felszClick);
    connect(kamatBtn, &QPushButton::clicked, this, &TujfolyszForm::kamatClick);
    connect(listaBtn, &QPushButton::clicked, this, [this] { PrintAccountList(*this); });
    connect(excelBtn, &QPushButton::clicked, this, [] { InitImportPlugin(); });
    // Hiding the settling rows also hides the mark columns. Showing the rows again therefore goes
    // through resetSorting(), which brings the columns back.
    connect(cb_kiegy_nem, &QCheckBox::clicked, this, [this] {
        setFilters();
        if (!cb_kiegy_nem->isChecked())
            resetSorting();
    });
    connect(RG_tipus, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    connect(cb_dev, &QCheckBox::clicked, this, [this] { devChanged(); });
    connect(cb_sajat, &QCheckBox::clicked, this, [this] { devChanged(); });
    connect(RG_kif, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Settled items too: debit or credit no longer narrows the list.
        if (index == 1)
            RG_tk->setCurrentIndex(0);
        RG_tk->setVisible(index == 0);
        // The labels of the criteria rows are not kept in members, so the caption is found through
        // its buddy.
        for (QLabel *l : findChildren<QLabel *>())
            if (l->buddy() == RG_tk)
                l->setVisible(index == 0);
        torol();
    });
    for (QComboBox *c : {RG_tk, RG_cash, RG_payable})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { torol(); });
    // textEdited is emitted for typing and not for setText() or clear(), so filling these fields
    // from code leaves the loaded rows alone.
    for (QLineEdit *e : {e_szszs, e_rendsz, e_karsz, mennytol, mennyig})
        connect(e, &QLineEdit::textEdited, this, [this] { torol(); });
    for (TZDateEdit *e : {dattol, datig})
        connect(e, &TZDateEdit::OnChange, this, [this] { torol(); });
    connect(vdatig, &TZDateEdit::OnChange, this, [this] {
        // A balancing document settles the item as it stands today only.
        kiegyVegyesBtn->setVisible(m_mode.maintenance && !vdatig->HasDateText());
        torol();
    });
    // Unticking starts the reference date from the end of the document date range; ticking empties
    // it, which means today.
    connect(cb_mainap, &QCheckBox::clicked, this, [this] {
        if (cb_mainap->isChecked())
            vdatig->SetDate(NoDate);
        else
            vdatig->SetDate(datig->Date());
        torol();
    });
    // The assignment inside the call sets the member and passes it on in one step. feltetelSave()
    // stores the member, so a saved set remembers the preset and not the two dates.
    connect(datBtn, &QPushButton::clicked, this, [this] {
        if (ShowDateIntervalDialog(caText(1012962, "Bizonylat dátuma"), dattol, datig, m_datePreset = 4))
            torol();
    });
    connect(fizBtn, &QPushButton::clicked, this, [this] {
        if (ShowDateIntervalDialog(caText(9650020, "Fizetési határidő:"), fiztol, fizig, m_deadlinePreset = 4))
            torol();
    });
    connect(e_partner, &TZCustomComboEdit::OnButtonClick, this, [this] { partnerSearch(); });
    // Once the name is edited it no longer stands for the partner chosen earlier. His id, guid,
    // tax number and address are dropped together, so that no search can run for the old partner
    // under a new name.
    connect(e_partner, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        m_insurer = 0;
        m_customerGuid.clear();
        m_taxNumber.clear();
        m_cim->clear();
        // Another partner: the partners and groups ticked for the one before go, and so
        // does the letter made beside the window for him.
        dbc_partners->GetCheckedList()->Clear();
        dbc_custype->GetCheckedList()->Clear();
        if (Tfrm_compensation *letter = OpenCompLetter())
            letter->close();
        torol();
    });
    // The several partners looked at change when their list closes or loses its ticks.
    connect(dbc_partners, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { torol(); });
    // Lets eventFilter() see the Delete key on the partner list.
    dbc_partners->installEventFilter(this);
    // clicked stays silent on setChecked(). Code that sets this box and wants the lists to follow
    // has to call severalPartnersToggled() itself, as the company group box and LoadSearchCrit()
    // do.
    connect(cb_tobb, &QCheckBox::clicked, this, [this] {
        if (!m_loadingCriteria)
            severalPartnersToggled();
    });
    // A company group is a several-partner search helped by the tax number. The single partner's
    // id is dropped, but m_taxNumber stays, and partnerSearch() sends it along with the name.
    connect(cb_cegcsop, &QCheckBox::clicked, this, [this] {
        if (m_loadingCriteria)
            return;
        if (cb_cegcsop->isChecked()) {
            m_customerId = 0;
            cb_tobb->setChecked(true);
        } else {
            cb_tobb->setChecked(false);
        }
        severalPartnersToggled();
    });
    // Partner groups and several partners exclude each other; severalPartnersToggled() enforces
    // the same from the other side.
    connect(cb_partnercsop, &QCheckBox::clicked, this, [this] {
        if (cb_partnercsop->isChecked())
            cb_tobb->setChecked(false);
        dbc_custype->setVisible(cb_partnercsop->isChecked());
        severalPartnersToggled();
    });
    // The check of the reference date against the end date runs when the focus leaves the field,
    // so a half-typed date is not judged.
    vdatig->installEventFilter(this);
    // The payment deadline empties the list on a double click only.
    fiztol->installEventFilter(this);
    fizig->installEventFilter(this);
    e_partner->installEventFilter(this);
    grid->installEventFilter(this);
    connect(grid, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    // A double click follows the same priority as OK. In the plain window it opens the settlement
    // of the row, provided rowChanged() has allowed it.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (OpenCompLetter())
            compWrite();
        else if (m_mode.choose)
            chooseAndClose();
        else if (m_mode.bankExport)
            bankExportOk();
        else if (kiegyBtn->isEnabled())
            kiegyClick();
    });
    grid->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // RowPosition() turns a row of the view into a position in m_rows. A negative position has
        // no record behind it and keeps the default colours.
        const int position = grid->RowPosition(row);
        const TField *kind = m_rows->Active() ? m_rows->FindField(QStringLiteral("SORSZ_TIP")) : nullptr;
        if (!kind || position < 0)
            return;
        const int k = m_rows->ValueAt(position, kind).toInt();
        if (m_mode.bankExport) {
            // An item a transfer already pays, and one the bank confirmed, stand out.
            const TField *head = m_rows->FindField(QStringLiteral("head_id"));
            const TField *flag = m_rows->FindField(QStringLiteral("flag"));
            // Tested before head_id, so an item with flag "n" gets the red ground even when it
            // also has a head_id.
            if (flag && m_rows->ValueAt(position, flag).toString() == QLatin1String("n")) {
                text = Qt::black;
                brush = QColor(0xFF, 0x50, 0x50);
                return;
            }
            if (head && !m_rows->ValueAt(position, head).toString().isEmpty()) {
                text = Qt::black;
                brush = QColor(0xCD, 0xFF, 0xCD);
                return;
            }
        }
        // Rows of kinds 1 and 2 are written in navy, to set them off from the documents with kind
        // 0. The grey ground marks the selected ones while the grid has the focus.
        if (k == 1 || k == 2) {
            text = QColor(0, 0, 128);
            if (selected && grid->hasFocus())
                brush = QColor(192, 192, 192);
        }
    };

    // The list starts on the day after the closed period: closed up to 31 December gives 1
    // January. caOpenWindow() sets this date again from its own argument.
    const QDateTime close = dm ? dm->CloseDateFull() : QDateTime();
    if (close.isValid())
        dattol->SetDate(qiro::ToDateTime(close.date().addDays(1)));
    // Brings the window into the state without rows, then kindChanged() corrects the account kind
    // to the user's rights and sets the bands that belong to it.
    torol();
    kindChanged();
    // The user's default set of criteria.
    if (const QString setId = dm ? DefaultSavedSearchSetId(601) : QString(); !setId.isEmpty()) {
        // Loaded after the signals are connected, so a stored account kind that differs from the
        // current one still passes through kindChanged() and its rights.
        Tsscload_frm set(this);
        set.Set_formid(601);
        if (set.open_ssc(setId))
            LoadSearchCrit(set);
    }
    // The user's own layouts of the two grids, as he left them.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadBandedGridLayout(QLatin1String(kCaGridLayout), grid);
            crm->LoadBandedGridLayout(QLatin1String(kCaBookingGridLayout), gridBooking);
        } catch (const std::exception &) {
            // A layout that cannot be read leaves the grids as they are built.
        }
    }
}

// accept() and reject() of a dialog both end in done(), so the layouts are saved whichever way the
// window is left. They are saved before the base class finishes the dialog.
void TujfolyszForm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        // A layout that cannot be written never keeps the window from closing.
        try {
            crm->SaveBandedGridLayout(QLatin1String(kCaGridLayout), grid);
            crm->SaveBandedGridLayout(QLatin1String(kCaBookingGridLayout), gridBooking);
        } catch (const std::exception &) {
        }
    }
    TZForm::done(result);
}

// Stores the criteria under fixed field numbers. LoadSearchCrit() reads the same numbers, so
// changing one here makes the sets already saved lose that value.
void TujfolyszForm::feltetelSave()
{
    Tssc_saveform form(this);
    form.Set_formid(601, QString());
    form.add_int(10, RG_tipus->currentIndex());
    form.add_int(20, RG_kif->currentIndex());
    form.add_int(30, RG_tk->currentIndex());
    // The number of the preset is stored instead of the dates. On loading, the preset is applied
    // anew, so a saved set follows the calendar.
    form.add_int(40, m_datePreset);
    form.add_int(50, m_deadlinePreset);
    form.add_int(60, RG_cash->currentIndex());
    form.add_int(70, RG_payable->currentIndex());
    form.add_int(80, m_customerId);
    form.add_str(90, m_taxNumber);
    form.add_str(100, cb_tobb->isChecked() ? e_partner->text() : m_partnerText);
    form.add_str(120, mennytol->text());
    form.add_str(130, mennyig->text());
    form.add_checkbox(200, cb_kiegy_nem->isChecked(), false);
    form.add_checkbox(210, cb_mainap->isChecked(), false);
    form.add_checkbox(220, cb_dev->isChecked(), false);
    form.add_checkbox(230, cb_sajat->isChecked(), false);
    form.add_checkbox(240, cb_tobb->isChecked(), false);
    form.add_checkbox(250, cb_cegcsop->isChecked(), false);
    form.add_checkbox(260, cb_partnercsop->isChecked(), false);
    form.add_lookup_key_strs(300, dbc_prefix);
    form.add_lookup_keys(310, dbc_custype);
    // The grid's layout travels with the set and is kept apart from the layout that done() saves
    // for the window.
    form.add_banded_grid_layout(500, grid);
    form.exec();
}

// Puts a saved set back into the controls, by the field numbers of feltetelSave(). Values missing
// from the set fall back to the defaults given here or leave the control as it is. It ends by
// applying by hand what the boxes would do on a click, since setting them from code emits no
// click.
void TujfolyszForm::LoadSearchCrit(Tsscload_frm &set)
{
    // A stored index is taken over only if the box has such an item: a 3 stored for a box of three
    // items, whose last index is 2, changes nothing, and neither does a missing value, read as -1.
    const auto index = [&](QComboBox *box, int field) {
        const int i = set.get_int(field, -1);
        if (i >= 0 && i < box->count())
            box->setCurrentIndex(i);
    };
    index(RG_tipus, 10);
    index(RG_kif, 20);
    index(RG_tk, 30);
    // A preset of 0 means none was chosen, and the two dates stay as they are.
    if (const int preset = set.get_int(40, 0); preset > 0) {
        ApplyDateIntervalPreset(dattol, datig, preset);
        m_datePreset = preset;
    }
    if (const int preset = set.get_int(50, 0); preset > 0) {
        ApplyDateIntervalPreset(fiztol, fizig, preset);
        m_deadlinePreset = preset;
    }
    index(RG_cash, 60);
    index(RG_payable, 70);
    // A negative stored id counts as no partner.
    m_customerId = qMax(0, set.get_int(80, 0));
    set.load_edit(120, mennytol);
    set.load_edit(130, mennyig);
    set.load_checkbox(200, cb_kiegy_nem, false);
    set.load_checkbox(210, cb_mainap, true);
    set.load_checkbox(220, cb_dev, false);
    set.load_checkbox(230, cb_sajat, false);
    // The three ways of choosing partners exclude each other: groups win over several partners,
    // and these over a single one. The later branches are not read when an earlier one applies.
    if (set.get_bool(260, false)) {
        cb_partnercsop->setChecked(true);
        dbc_custype->setVisible(true);
        set.load_lookup_selection(310, dbc_custype, false);
    } else if (set.get_bool(240, false)) {
        e_partner->setText(set.get_str(100));
        m_taxNumber = set.get_str(90);
        m_loadingCriteria = true;
        cb_tobb->setChecked(true);
        cb_cegcsop->setChecked(set.get_bool(250, false));
        m_loadingCriteria = false;
        // Called once, after the name and the tax number are in place, because it starts
        // partnerSearch() with both of them.
        severalPartnersToggled();
    } else if (m_customerId > 0) {
        SetCustomer(m_customerId);
    }
    set.load_lookup_selection(300, dbc_prefix, true);
    // Kept in a member, as there may be no rows yet. frissit() applies it after each load, so the
    // layout of the set stays in force for later searches too.
    m_savedLayout = std::make_unique<TZMemTable>();
    set.load_layout_table(500, m_savedLayout.get());
    // Hiding the settling rows and the currency bands hang on clicks of their boxes, so they are
    // brought in line here. devChanged() either reloads a loaded list or clears it.
    setFilters();
    devChanged();
}

// A unique_ptr needs the complete type of what it destroys, and the data set headers are included
// here.
TujfolyszForm::~TujfolyszForm() = default;

// Builds the main grid: the bands first, because columns are assigned to them by number, then the
// columns, the sums and formats, and last the data source.
void TujfolyszForm::buildGrid()
{
    grid = new TZcxGridDBBandedTableView;
    grid->setObjectName(QStringLiteral("grid"));
    m_grid->SetView(grid);
    grid->SetFooterVisible(true);
    grid->SetGroupFootersVisible(true);
    // The place in this list is the band number used by the column calls below, by the constructor
    // and by devChanged(). Bands 4 and 5 hold the currency amounts that belong to 1 and 2. A band
    // inserted in the middle would shift all the numbers after it.
    const struct
    {
        int id;
        const char *caption;
    } bands[] = {{0, ""},          {1005187, "Vevő"}, {1005188, "Szállító"}, {0, ""},        {1005187, "Vevő"},
                 {1005188, "Szállító"}, {9650033, "Változó szimbólum"}, {9650034, "Kifizethetőség"},
                 {9650035, "Bankszámla"}};
    for (const auto &b : bands) {
        TZcxGridBand *band = grid->CreateBand();
        band->Language()->SetDefCaption(b.id ? caText(b.id, b.caption) : QString());
        band->Language()->Changed();
    }
    // Field names are given once here and looked up by name later, so ColumnByFieldName() in the
    // other methods relies on these spellings.
    const auto column = [this](const char *field, int band, int id, const char *caption) {
        TZcxGridDBColumn *c = grid->CreateColumn();
        c->setObjectName(QStringLiteral("grid_") + QLatin1String(field));
        c->SetFieldName(QLatin1String(field));
        // An id of 0 takes the caption as written, without looking up a translation.
        c->SetCaption(id ? caText(id, caption) : QString::fromUtf8(caption));
        grid->SetColumnBandIndex(c, band);
        return c;
    };
    column("record_create_site_code", 0, 9650036, "Telephely");
    column("FELSZTIP", 0, 9650037, "Felsz.");
    column("document_date", 0, 1012962, "Bizonylat dátuma");
    grid->IncSearchItem = column("biz_date", 0, 1012236, "Dátum");
    column("payment_deadline_date", 0, 9650038, "Fizetés hat.");
    column("TIPUS_STR", 0, 9650039, "Típus");
    column("SORSZ_TIP", 0, 9650040, "Sor");
    column("document_number", 0, 9650041, "Bizonylatszám");
    column("BIZSZ_STR", 0, 9650042, "Iktatószám");
    for (const char *f : {"inv_transmission_type", "inv_transmission_state", "inv_download_date", "fizmod_nev"})
        column(f, 0, 0, f)->SetVisible(false);
    column("cus_name", 0, 1006091, "Partner neve");
    column("address", 0, 9650043, "Cím");
    // frissit() shows this column when the items of several partners may be listed and hides it
    // for a single one.
    column("cus_tel", 0, 1006091, "Partner neve");
    column("telj_biz", 0, 0, "");
    column("cus_debit_amount", 1, 9650044, "Összeg szla.");
    column("cus_credit_amount", 1, 9650045, "Összeg bef.");
    column("v_kapcs", 1, 9650046, "Kapcs.");
    column("kiegyenlitendo", 1, 9650047, "Kiegyenlítendő");
    column("sup_debit_amount", 2, 9650044, "Összeg szla.");
    column("sup_credit_amount", 2, 9650048, "Összeg kif.");
    column("s_kapcs", 2, 9650046, "Kapcs.");
    column("kiegyenlitendo1", 2, 9650047, "Kiegyenlítendő");
    column("order_number", 3, 9650049, "Rendelési szám");
    column("MEMO", 3, 1010156, "Megjegyzés");
    column("rendsz", 3, 9650050, "Rendszam");
    column("karszam", 3, 9650051, "Karszam");
    column("bizt_data", 3, 9650052, "Bizt. adat");
    column("currency_iso_code", 3, 9650053, "Deviza");
    column("cus_debit_amount_curr", 4, 9650044, "Összeg szla.");
    column("cus_credit_amount_curr", 4, 9650045, "Összeg bef.");
    column("kiegyenlitendo_curr", 4, 9650047, "Kiegyenlítendő");
    column("sup_debit_amount_curr", 5, 9650044, "Összeg szla.");
    column("sup_credit_amount_curr", 5, 9650048, "Összeg kif.");
    column("kiegyenlitendo1_curr", 5, 9650047, "Kiegyenlítendő");
    column("variable_symbol", 6, 9650033, "Változó szimbólum");
    column("is_payable", 7, 9650034, "Kifizethetőség");
    column("payable_memo", 7, 1010156, "Megjegyzés");
    column("bank_account", 8, 9650035, "Bankszámla");
    for (const char *f : {"cus_debit_amount", "cus_credit_amount", "kiegyenlitendo", "sup_debit_amount",
                          "sup_credit_amount", "kiegyenlitendo1"}) {
        TZcxGridDBColumn *c = grid->ColumnByFieldName(QLatin1String(f));
        // The cells follow the decimals of the home currency, while the sums in the footers are
        // shown in whole units.
        c->DisplayFormat = caAmountFormat();
        c->FooterKind = c->GroupFooterKind = qiro::grid::skSum;
        c->FooterFormat = c->GroupFooterFormat = QStringLiteral(",##0;-,##0");
    }
    for (const char *f : {"cus_debit_amount_curr", "cus_credit_amount_curr", "kiegyenlitendo_curr",
                          "sup_debit_amount_curr", "sup_credit_amount_curr", "kiegyenlitendo1_curr"}) {
        TZcxGridDBColumn *c = grid->ColumnByFieldName(QLatin1String(f));
        // Currency amounts keep two decimals whatever the home currency uses.
        c->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
        c->FooterKind = c->GroupFooterKind = qiro::grid::skSum;
        c->FooterFormat = c->GroupFooterFormat = QStringLiteral(",##0.00;-,##0.00");
    }
    // A settlement stands as a row under the invoice and again under its payment, each
    // with the amount settled: the footers add up the documents' own rows only.
    grid->Engine().setSummaryRows(QStringLiteral("SORSZ_TIP"), 0);
    grid->BandsChanged();
    // Everything optional starts hidden. The constructor shows 6, 7 and 8 by installation and
    // mode, and devChanged() shows 4 and 5 with the currency box.
    for (int b : {4, 5, 6, 7, 8})
        grid->Bands(b)->SetVisible(false);
    grid->SetDataSource(m_rowSource.get());
    // The three columns stay hidden until resetSorting() clears the sort and shows them again.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // A user's sort mixes the settlement rows among the documents: their marks mislead.
        for (const char *f : {"SORSZ_TIP", "v_kapcs", "s_kapcs"})
            grid->ColumnByFieldName(QLatin1String(f))->SetVisible(false);
    });
}

// Chooses a partner by id without the chooser; the openers and LoadSearchCrit() use it. An id of 0
// or below only drops the id and the insurer mark, and leaves the name and address on screen. A
// failed load is reported and the id stays set.
void TujfolyszForm::SetCustomer(int customerId)
{
    m_customerId = customerId;
    computeInsurer();
    if (customerId <= 0)
        return;
    try {
        LoadCustomerIntoControls(m_customerId, m_customerGuid, m_taxNumber, 0, e_partner, m_cim, nullptr, nullptr,
                                 nullptr, true, nullptr);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // The company group box depends on the tax number that the load has just filled in.
    cb_cegcsop->setEnabled(!m_taxNumber.isEmpty());
    groupedSelection();
}

// Takes a snapshot of all the criteria without changing anything, so it can be called just to
// look, as keresClick() and egyeztClick() do before they ask about a missing partner. Empty dates
// and amounts are passed on as the helpers return them.
TAccountQueryCriteria TujfolyszForm::Criteria() const
{
    TAccountQueryCriteria c;
    c.accountKind = RG_tipus->currentIndex();
    c.debitCredit = RG_tk->currentIndex();
    c.cashSettlement = RG_cash->currentIndex();
    c.payable = RG_payable->currentIndex();
    c.bankExport = m_mode.bankExport;
    c.settledToo = RG_kif->currentIndex() == 1;
    c.groupsOn = cb_partnercsop->isChecked();
    // The ticked groups are collected even while the group box is off. Whoever reads groupIds has
    // to look at groupsOn first, as caPartnerChosen() does.
    for (const QString &k : CheckComboSelectedKeys(dbc_custype))
        c.groupIds << k.toInt();
    // The ticks count while the several-partner box is on and its list is loaded.
    // severalPartnersToggled() closes the list when the box goes off, so old ticks cannot narrow a
    // later query.
    if (cb_tobb->isChecked() && m_customers->Active()) {
        const TField *guid = m_customers->FindField(QStringLiteral("cus_guid"));
        const TField *id = m_customers->FindField(QStringLiteral("cus_id"));
        for (const QString &k : CheckComboSelectedKeys(dbc_partners)) {
            c.partnerIds << k.toInt();
            QString g;
            for (int p = 0; guid && id && p < m_customers->RecordCount(); ++p)
                if (m_customers->ValueAt(p, id).toString() == k)
                    g = m_customers->ValueAt(p, guid).toString();
            // One guid is added for each id, empty when none is found, so the two lists stay
            // parallel: the guid at index 2 belongs to the id at index 2.
            c.partnerGuids << g;
        }
    }
    c.customerId = m_customerId;
    c.customerGuid = m_customerGuid;
    c.registrationNumber = e_rendsz->text();
    c.claimNumber = e_karsz->text();
    c.documentNumber = e_szszs->text();
    c.amountFrom = AccountTypedAmount(mennytol);
    c.amountTo = AccountTypedAmount(mennyig);
    c.inCurrency = cb_dev->isChecked();
    c.homeDecimals = caHomeDecimals();
    c.dateFrom = DeskDay(dattol);
    c.dateTo = DeskDay(datig);
    c.referenceDate = DeskDay(vdatig);
    c.deadlineFrom = DeskDay(fiztol);
    c.deadlineTo = DeskDay(fizig);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The server's date is preferred, so that a wrong clock on the workstation does not change the
    // result. The local clock steps in without the data module or when the server's date is not
    // valid.
    c.today = dm ? dm->GetServerDateTime().date() : qiro::ClockNow().date();
    if (!c.today.isValid())
        c.today = qiro::ClockNow().date();
    c.prefixes = CheckComboSelectedKeys(dbc_prefix);
    c.ownSiteOnly = cb_sajat->isChecked();
    c.reconciliation = BookingMode();
    return c;
}

// A search without a partner needs the "_all" right of each side it covers. Kind 1 asks for the
// customer right, kind 2 for the supplier right and kind 0 for both, stopping at the first one
// missing. CheckRight() is used here instead of the quiet HasRight(), because this is a real
// refusal.
bool TujfolyszForm::checkAllRight()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const int kind = RG_tipus->currentIndex();
    if (kind != 2 && !dm->CheckRight(QStringLiteral("account_query_customer_all")))
        return false;
    return kind == 1 || dm->CheckRight(QStringLiteral("account_query_supplier_all"));
}

// The right to one of the sides is enough. When both are missing, both are named, so the user can
// see what to ask for.
bool TujfolyszForm::checkModRight()
{
    if (HasRight(QStringLiteral("account_mod_customer"), false) ||
        HasRight(QStringLiteral("account_mod_supplier"), false))
        return true;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->ShowNoRightMsg(QStringLiteral("account_mod_customer"));
        dm->ShowNoRightMsg(QStringLiteral("account_mod_supplier"));
    }
    return false;
}

// Starts a search on the user's request. Unlike frissit(), it stands guard before the query: it
// sends the reconciliation to its own window, and asks for the right and a confirmation when no
// partner narrows the list.
void TujfolyszForm::keresClick()
{
    if (Busy())
        return;
    // In the reconciliation the partner comparison opens first. The items themselves are listed
    // here only when the window was sent back for one partner, which the visible partnerSumBtn
    // shows, and no partners are ticked in the list.
    if (BookingMode() && (!partnerSumBtn->isVisible() || !CheckComboSelectedKeys(dbc_partners).isEmpty())) {
        ShowBookingCompare(this);
        return;
    }
    // While this is set, eventFilter() ignores the focus leaving the partner field; otherwise the
    // question below would set off a partner search or a rights check of its own. The guard resets
    // the flag on each of the returns.
    m_searching = true;
    const std::unique_ptr<bool, void (*)(bool *)> done(&m_searching, [](bool *b) { *b = false; });
    const TAccountQueryCriteria c = Criteria();
    const bool partnerChosen = caPartnerChosen(c);
    if (!partnerChosen) {
        // The right is checked before the question, so a user who may not list everybody is not
        // asked whether he wants to.
        if (!checkAllRight())
            return;
        if (BigQuestionText(this,
                            caText(1005350, "Nincs partner kiválasztva. Biztosan listázza az összes partner tételeit?"),
                            QString(), QString(), true, false, false, caText(1007101, "Nem"), QString(),
                            caText(1007100, "Igen"), mrNo, 0, mrYes, 1) != mrYes)
            return;
    }
    // A search of the user starts at the first row. The reloads inside other commands keep the
    // focused row instead, because they call frissit() directly.
    if (frissit() && m_rows->RecordCount() > 0) {
        grid->ClearSelection();
        grid->SetFocusedRowIndex(0);
    }
    grid->setFocus();
}

// Runs the query and brings the whole window in line with its result. It returns false when a load
// is already under way or the call fails; an empty result is a success. On failure the rows stay
// closed, the error is shown and the search button works again.
bool TujfolyszForm::frissit()
{
    if (m_busy)
        return false;
    m_busy = true;
    // The guid has to be read before the rows are closed; positions mean nothing after a reload.
    QString remembered;
    if (m_rows->Active() && !m_rows->IsEmpty())
        remembered = focusedText("guid");
    // After a successful load the button stays disabled until torol() runs, as the same criteria
    // would bring the same list. A failed load enables it again below.
    keresBtn->setEnabled(false);
    m_rowCustomerId = 0;
    // An emptied name field means every partner. Without this the id of the last one would go on
    // narrowing the query unseen.
    if (e_partner->text().trimmed().isEmpty() && !cb_tobb->isChecked()) {
        m_customerId = 0;
        m_customerGuid.clear();
    }
    m_rows->Close();
    grid->setEnabled(false);
    // Many partners show the partner column first; one partner shows the memo there.
    const bool many = cb_partnercsop->isChecked() || cb_tobb->isChecked() || e_partner->text().trimmed().isEmpty();
    grid->ColumnByFieldName(QStringLiteral("cus_tel"))->SetVisible(many);
    gridBooking->ColumnByFieldName(QStringLiteral("cus_tel"))->SetVisible(cb_tobb->isChecked());
    grid->ColumnByFieldName(QStringLiteral("MEMO"))->SetVisible(true);
    rebuildQuery();
    bool ok = true;
    {
        // The wait window goes again whatever the call ends with.
        ShowConnectingWindow();
        ConnectingWindow()->setWindowTitle(caText(1001434, "Kérem várjon!"));
        // Nothing is owned here. The pointer is there because unique_ptr calls its deleter for a
        // non-null one, and the deleter hides the wait window.
        const std::unique_ptr<void, void (*)(void *)> hide(this, [](void *) { HideConnectingWindow(); });
        try {
            m_rows->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
                QStringLiteral("current_accounting.get_account"), {m_params}));
        } catch (const std::exception &e) {
            ok = false;
            m_rows->Close();
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
    m_busy = false;
    if (!ok) {
        keresBtn->setEnabled(true);
        return false;
    }
    // Applied after each load for as long as a saved set with a layout is in use.
    if (m_savedLayout && m_savedLayout->Active() && !m_savedLayout->IsEmpty())
        Tsscload_frm::ssc_apply_banded_layout(grid, m_savedLayout.get());
    setFilters();
    // The layout comes first, then the filter, which may hide the mark columns whatever the layout
    // says about them, and then the rows are arranged by the outcome.
    grid->ApplyArrangement();
    const bool rows = m_rows->RecordCount() > 0;
    for (QLineEdit *e : {e_biz_osszeg, e_kijelolt, e_kijelolt_dev})
        e->clear();
    grid->setEnabled(rows);
    tablazatBtn->setEnabled(rows);
    egyeztBtn->setEnabled(rows);
    // Reminders and late interest concern customers' debts, so the list has to be of the customer
    // kind alone; index 0, both sides, is not enough.
    felszBtn->setEnabled(rows && RG_tipus->currentIndex() == 1);
    kamatBtn->setEnabled(rows && RG_tipus->currentIndex() == 1);
    listaBtn->setEnabled(rows);
    // A compensation letter is made for the chosen partner's items.
    compMenuBtn->setEnabled(rows && m_customerId > 0);
    // The row that had the focus is found again by guid. If it is gone from the list, the focus
    // stays where the load left it.
    if (!remembered.isEmpty())
        locateBy(QStringLiteral("guid"), remembered);
    if (BookingMode()) {
        FormatGridColumns(gridBooking, caHomeDecimals() ? 2 : 0);
        setBookingFilter();
        b_compare_ballances();
    }
    // Comes last, because it enables the row commands that torol() had disabled, and it has to see
    // the focus set above. It is called directly, so the buttons are right even if the focused row
    // did not change.
    rowChanged();
    return true;
}

// Moves the focus to the first row of the view whose field has this value, compared as text. The
// rows of the view are searched and not those of the data set, so an item hidden by the filter is
// not found; the focus and the selection then stay as they were.
bool TujfolyszForm::locateBy(const QString &field, const QString &value)
{
    for (int r = 0; r < grid->RowCount(); ++r) {
        const int position = grid->RowPosition(r);
        const TField *f = m_rows->FindField(field);
        if (f && position >= 0 && m_rows->ValueAt(position, f).toString() == value) {
            grid->ClearSelection();
            grid->SetFocusedRowIndex(r);
            return true;
        }
    }
    return false;
}

// Writes the selected items into the compensation letter open beside the window. The letter's head
// has to be written first, as its items belong to it. The focused row is tested once before the
// loop, and if the letter does not accept it, nothing is written at all.
void TujfolyszForm::compWrite()
{
    Tfrm_compensation *letter = OpenCompLetter();
    if (!letter || !m_rows->Active() || m_rows->IsEmpty() || !letter->head_write())
        return;
    const auto number = [this](int position, const char *field) {
        const TField *f = m_rows->FindField(QLatin1String(field));
        return f && position >= 0 ? m_rows->ValueAt(position, f).toDouble() : 0.0;
    };
    const int focused = grid->RowPosition(grid->FocusedRowIndex());
    // The open amounts of the two sides are added, so the test needs no knowledge of which side
    // the row is on. A missing column counts as 0.
    if (letter->get_comp_letter(int(number(focused, "account_id")),
                                number(focused, "kiegyenlitendo") + number(focused, "kiegyenlitendo1")) <= 0) {
        letter->ref_res();
        return;
    }
    // Without a selection the focused row alone is written.
    QList<int> rows = grid->SelectedRows();
    if (rows.isEmpty())
        rows << grid->FocusedRowIndex();
    for (const int row : std::as_const(rows)) {
        const int position = grid->RowPosition(row);
        const int account = int(number(position, "account_id"));
        const bool customerSide = int(number(position, "customer_account_type_id")) == 1;
        // This window shows a supplier item's open amount as a debit (below zero); the letter
        // keeps both sides' invoices above zero, as the invoice choice writes them.
        const double sign = customerSide ? 1 : -1;
        // A supplier item open with -500 becomes -1 * -500 = 500, a customer item open with 300
        // stays 300. The currency amount below gets the same sign.
        const double value = sign * number(position, customerSide ? "kiegyenlitendo" : "kiegyenlitendo1");
        // The focused row has already been tested above and is not tested again. The others are
        // left out one by one when the letter does not accept them, without stopping the rest.
        if (account <= 0 || (row != grid->FocusedRowIndex() &&
                             letter->get_comp_letter(account, number(position, "kiegyenlitendo") +
                                                                  number(position, "kiegyenlitendo1")) <= 0))
            continue;
        const auto field = [&](const char *name) {
            const TField *f = m_rows->FindField(QLatin1String(name));
            return f ? m_rows->ValueAt(position, f) : QVariant();
        };
        // A failed write ends the loop. The rows written before it stay, and the letter is
        // refreshed below so that it shows them.
        if (!letter->WriteAccountRow(customerSide, account, value,
                                     sign * number(position, customerSide ? "kiegyenlitendo_curr"
                                                                           : "kiegyenlitendo1_curr"),
                                     field("document_number").toString(), field("biz_date"),
                                     field("currency_iso_code").toString(), number(position, "biz_osszeg")))
            break;
    }
    letter->ref_res();
}

// Gives an empty string when there are no rows, no such column or no record under the focus.
// Callers convert it straight away, so for them a missing value is 0 or an empty guid, and they
// need no test of their own.
QString TujfolyszForm::focusedText(const char *field) const
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return QString();
    const int position = grid->RowPosition(grid->FocusedRowIndex());
    const TField *f = m_rows->FindField(QLatin1String(field));
    return f && position >= 0 ? m_rows->ValueAt(position, f).toString() : QString();
}

// Gathers what the AccountRow... rules need to judge a row. With no row focused all the marks are
// 0, empty or an invalid date.
TAccountRowMarks TujfolyszForm::FocusedMarks() const
{
    TAccountRowMarks m;
    m.documentType = focusedText("document_type_id").toInt();
    m.rowKind = focusedText("SORSZ_TIP").toInt();
    m.linkGuid = focusedText("kapcs_id");
    m.openingItem = focusedText("opening_year").toInt() != 0;
    m.originalGuid = focusedText("original_guid");
    m.cashSettlement = focusedText("cash_settlement") == QLatin1String("y");
    // The first ten characters are the date: "2024-03-05T00:00:00" is cut to "2024-03-05".
    // Anything unreadable gives an invalid date.
    m.settlementDate = QDate::fromString(focusedText("kiegydat").left(10), Qt::ISODate);
    return m;
}

// Makes the parameters and the subtitle from one snapshot, so that the heading of a printout
// describes the same query. The insurer mark follows the groups when they are in use: one group is
// looked up, several clear the mark, and without groups the mark of the chosen partner stays.
void TujfolyszForm::rebuildQuery()
{
    const TAccountQueryCriteria c = Criteria();
    m_params = BuildAccountQuery(c);
    // One partner group chosen: the list is an insurer's when the group is the insurers'.
    if (c.groupsOn && c.groupIds.size() == 1)
        computeInsurer(c.groupIds.first());
    else if (c.groupsOn && !c.groupIds.isEmpty())
        m_insurer = 0;
    // The language texts are gathered here and handed over, so the function that builds the
    // subtitle needs no lookups.
    TAccountSubtitleTexts t;
    t.partnerText = e_partner->text();
    t.shortDateFormat = qiro::ShortDateQtFormat();
    t.referenceOpen = caText(1005443, "Viszonyítási dátum");
    t.referenceClose = caText(1005444, "állapot szerint");
    t.openOnly = caText(1005445, "Rendezetlen tételek");
    t.settledToo = caText(1005446, "Rendezett tételekkel együtt");
    t.deadlineUpTo = caText(1005451, "fizetési határidőig");
    t.deadlineBetween = caText(1005452, "közötti fizetési határidővel");
    m_subtitle = BuildAccountSubtitle(c, t);
}

// Builds the second view of the same rows, with the module's amounts beside those of the ledger,
// whose fields start with "b_". It gets no data source here; bookingModeChanged() attaches it when
// the reconciliation starts and takes it away at the end.
void TujfolyszForm::buildBookingGrid()
{
    m_bookingGrid = new TZcxGrid(this);
    gridBooking = new TZcxGridDBBandedTableView;
    gridBooking->setObjectName(QStringLiteral("gridBooking"));
    m_bookingGrid->SetView(gridBooking);
    gridBooking->SetFooterVisible(true);
    gridBooking->SetGroupFootersVisible(true);
    // The selection is what the balances are summed from and what deleteOpenings() works on.
    gridBooking->SetMultiSelect(true);
    for (const auto &[id, caption] : {std::pair{0, ""}, std::pair{9000314, "Modul"}, std::pair{9000313, "Könyvelés"}}) {
        TZcxGridBand *band = gridBooking->CreateBand();
        band->Language()->SetDefCaption(id ? caText(id, caption) : QString());
        band->Language()->Changed();
    }
    const auto column = [this](const char *field, int band, int id, const char *caption) {
        TZcxGridDBColumn *c = gridBooking->CreateColumn();
        c->setObjectName(QStringLiteral("gridBooking_") + QLatin1String(field));
        c->SetFieldName(QLatin1String(field));
        c->SetCaption(caText(id, caption));
        gridBooking->SetColumnBandIndex(c, band);
        return c;
    };
    column("record_create_site_code", 0, 9650036, "Telephely");
    column("biz_date", 0, 1012236, "Dátum");
    column("TIPUS_STR", 0, 9650039, "Típus");
    column("document_number", 0, 9650041, "Bizonylatszám");
    column("BIZSZ_STR", 0, 9650042, "Iktatószám");
    column("MEMO", 0, 1010156, "Megjegyzés");
    column("cus_tel", 0, 9650043, "Cím")->SetVisible(false);
    column("cus_debit_amount", 1, 9790044, "Vevő tartozik");
    column("cus_credit_amount", 1, 9790045, "Vevő követel");
    column("sup_debit_amount", 1, 9790046, "Szállító tartozik");
    column("sup_credit_amount", 1, 9790047, "Szállító követel");
    column("b_cus_debit_amount", 2, 9790044, "Vevő tartozik");
    column("b_cus_credit_amount", 2, 9790045, "Vevő követel");
    column("b_sup_debit_amount", 2, 9790046, "Szállító tartozik");
    column("b_sup_credit_amount", 2, 9790047, "Szállító követel");
    column("account_number", 2, 9790048, "Főkönyvi számlaszám");
    for (const char *f : {"cus_debit_amount", "cus_credit_amount", "sup_debit_amount", "sup_credit_amount",
                          "b_cus_debit_amount", "b_cus_credit_amount", "b_sup_debit_amount", "b_sup_credit_amount"}) {
        TZcxGridDBColumn *c = gridBooking->ColumnByFieldName(QLatin1String(f));
        c->DisplayFormat = caAmountFormat();
        c->FooterKind = c->GroupFooterKind = qiro::grid::skSum;
        // Unlike in the main grid, the sums keep the decimals of the cells, since the point here
        // is to see small differences.
        c->FooterFormat = c->GroupFooterFormat = c->DisplayFormat;
    }
    gridBooking->BandsChanged();
    gridBooking->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        const int p = gridBooking->RowPosition(row);
        // With the filter for differences on, the rows shown are all of the marked kind, and
        // colouring them would say nothing.
        if (p < 0 || !m_rows->Active() || cb_booking_diff->isChecked())
            return;
        const TField *f = m_rows->FindField(QStringLiteral("booking_diff"));
        if (f && m_rows->ValueAt(p, f).toString() == QLatin1String("y"))
            ApplyGridRowStyle(text, brush, 43, selected, gridBooking->hasFocus());
    };
    // Summing is skipped while the balances are hidden; they are shown only where the accounting
    // interface is installed.
    connect(gridBooking->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (gb_balances->isVisible())
            b_compare_ballances();
    });
    m_bookingGrid->setVisible(false);
}

// The box itself is the only store of the mode, so there is no flag beside it to keep in step.
bool TujfolyszForm::BookingMode() const
{
    return chk_booking && chk_booking->isChecked();
}

// Switches the window between the item list and the reconciliation with the ledger. Entering
// forces the criteria the comparison needs, hides those that would narrow it and starts a search.
// Leaving shows and enables the controls again but does not bring back the values they had before.
void TujfolyszForm::bookingModeChanged()
{
    const bool on = chk_booking->isChecked();
    QWidget *filters[] = {e_szszs, e_rendsz, e_karsz, mennytol, mennyig, dbc_prefix};
    // A field goes with its caption.
    const auto showWithCaption = [this](QWidget *w, bool visible) {
        w->setVisible(visible);
        for (QLabel *l : findChildren<QLabel *>())
            if (l->buddy() == w)
                l->setVisible(visible);
    };
    const auto showFilters = [&](bool visible) {
        for (QWidget *w : filters)
            showWithCaption(w, visible);
    };
    if (on) {
        // Coming from the partner comparison the end date is already set, and the question is left
        // out.
        if (!partnerSumBtn->isVisible()) {
            const QDate end = AskBookingCompareEndDate(this);
            if (!end.isValid()) {
                // The signal is blocked, because unticking would otherwise call this method again
                // and run the part that leaves the mode, which was never entered.
                QSignalBlocker block(chk_booking);
                chk_booking->setChecked(false);
                return;
            }
            datig->SetDate(qiro::ToDateTime(end));
        }
        torol();
        showFilters(false);
        for (QWidget *w : std::initializer_list<QWidget *>{cb_kiegy_nem, RG_kif, RG_tipus, m_grid, rendezBtn,
                                                           cb_partnercsop, cb_sajat, cb_dev, korosodasBtn, listaBtn})
            showWithCaption(w, false);
        m_bookingGrid->setVisible(true);
        cb_booking_diff->setVisible(true);
        chk_booking->setVisible(true);
        bookingBtn->setEnabled(false);
        const bool ledger = Tdata_mod::Instance() && Tdata_mod::Instance()->CheckInterface(QStringLiteral("accounting"));
        gb_balances->setVisible(ledger);
        deleteOpeningsBtn->setVisible(ledger);
        // From here on both views read m_rows; the main grid is hidden but keeps its source.
        gridBooking->SetDataSource(m_rowSource.get());
        // A document stands in the ledger whether it is settled or not, so settled items are
        // included. A change from 0 also runs the box's own handler, which resets and hides the
        // debit and credit choice.
        RG_kif->setCurrentIndex(1);
        {
            // Blocked so that kindChanged(), with its clearing and its changes to the main grid's
            // bands, does not run in the middle of the switch.
            QSignalBlocker block(RG_tipus);
            RG_tipus->setCurrentIndex(0);
        }
        cb_kiegy_nem->setChecked(true);
        cb_partnercsop->setChecked(false);
        cb_sajat->setChecked(false);
        cb_mainap->setChecked(false);
        vdatig->setEnabled(false);
        const QDate to = DeskDay(datig);
        // The comparison runs from the start of the year the end date falls in: an end of 30 June
        // 2024 gives 1 January 2024. The field is then closed, so that the range cannot be moved
        // by hand.
        if (to.isValid())
            dattol->SetDate(qiro::ToDateTime(QDate(to.year(), 1, 1)));
        dattol->setEnabled(false);
        for (QLineEdit *e : {e_szszs, e_rendsz, e_karsz, mennytol, mennyig})
            e->clear();
        dbc_prefix->GetCheckedList()->Clear();
        RG_cash->setCurrentIndex(0);
        RG_payable->setCurrentIndex(0);
        // Queued, so that the search starts after this method has finished rearranging the window.
        // It goes through the button and so through the checks of keresClick().
        if (keresBtn->isEnabled())
            QTimer::singleShot(0, keresBtn, &QPushButton::click);
        return;
    }
    // A window that came from the partner comparison keeps the box in sight for switching back and
    // forth; otherwise the button is the way in again.
    bookingBtn->setEnabled(!partnerSumBtn->isVisible());
    chk_booking->setVisible(partnerSumBtn->isVisible());
    gridBooking->SetDataSource(nullptr);
    m_bookingGrid->setVisible(false);
    cb_booking_diff->setVisible(false);
    gb_balances->setVisible(false);
    deleteOpeningsBtn->setVisible(false);
    showFilters(true);
    for (QWidget *w : std::initializer_list<QWidget *>{cb_kiegy_nem, RG_kif, RG_tipus, m_grid, rendezBtn,
                                                       cb_partnercsop, cb_sajat, cb_dev, korosodasBtn, listaBtn})
        showWithCaption(w, true);
    cb_kiegy_nem->setChecked(false);
    vdatig->setEnabled(true);
    dattol->setEnabled(true);
    torol();
}

// An empty list of conditions shows all rows, so unticking the box needs no branch of its own. The
// filter works on the loaded rows and asks nothing from the server.
void TujfolyszForm::setBookingFilter()
{
    std::vector<qiro::grid::FilterCondition> filter;
    if (cb_booking_diff->isChecked() && gridBooking->DataSource())
        filter.push_back({QStringLiteral("booking_diff"), qiro::grid::FilterCondition::Equals, QStringLiteral("y")});
    gridBooking->SetFilterConditions(filter);
    gridBooking->viewport()->update();
}

// Sums debit minus credit over the selected rows, for customers and suppliers and for the module
// and the ledger apart. The sums are kept in Decimal, because the last line tests them for exactly
// zero: in doubles 0.1 + 0.2 - 0.3 leaves a tiny remainder.
void TujfolyszForm::b_compare_ballances()
{
    qiro::Decimal mCus, mSup, bCus, bSup;
    if (m_rows->Active()) {
        const auto value = [this](int p, const char *f) {
            const TField *field = m_rows->FindField(QLatin1String(f));
            return field ? qiro::Decimal::FromDouble(m_rows->ValueAt(p, field).toDouble()) : qiro::Decimal();
        };
        for (int r : gridBooking->SelectedRows()) {
            const int p = gridBooking->RowPosition(r);
            if (p < 0)
                continue;
            // A row with 1500 debit and one with 1500 credit add up to 0; missing columns count as
            // zero.
            mCus = mCus + value(p, "cus_debit_amount") - value(p, "cus_credit_amount");
            mSup = mSup + value(p, "sup_debit_amount") - value(p, "sup_credit_amount");
            bCus = bCus + value(p, "b_cus_debit_amount") - value(p, "b_cus_credit_amount");
            bSup = bSup + value(p, "b_sup_debit_amount") - value(p, "b_sup_credit_amount");
        }
    }
    QLocale hu(QLocale::Hungarian);
    const int decimals = caHomeDecimals() ? 2 : 0;
    e_m_cus->setText(hu.toString(mCus.ToDouble(), 'f', decimals));
    e_m_sup->setText(hu.toString(mSup.ToDouble(), 'f', decimals));
    e_b_cus->setText(hu.toString(bCus.ToDouble(), 'f', decimals));
    e_b_sup->setText(hu.toString(bSup.ToDouble(), 'f', decimals));
    // Each of the four balances has to be zero. With nothing selected they are as well, and
    // deleteOpenings() then answers with its warning.
    deleteOpeningsBtn->setEnabled(mCus.IsZero() && mSup.IsZero() && bCus.IsZero() && bSup.IsZero());
}

// Deletes the selected opening items of the ledger, provided they balance out, and reloads the
// list. The enabled state of the button is not relied on: the ledger balance is summed again over
// the rows that will really be sent, which may be fewer than those selected.
void TujfolyszForm::deleteOpenings()
{
    qiro::Decimal bCus, bSup;
    QVariantList ids;
    const TField *kind = m_rows->FindField(QStringLiteral("bizonylattipus"));
    const TField *kont = m_rows->FindField(QStringLiteral("kont_id"));
    const auto value = [this](int p, const char *f) {
        const TField *field = m_rows->FindField(QLatin1String(f));
        return field ? qiro::Decimal::FromDouble(m_rows->ValueAt(p, field).toDouble()) : qiro::Decimal();
    };
    if (m_rows->Active() && kind && kont)
        for (int r : gridBooking->SelectedRows()) {
            const int p = gridBooking->RowPosition(r);
            // Rows of another kind, or without a ledger entry id, are passed over without a
            // message. Selecting a whole range is therefore fine as long as it holds at least one
            // opening item.
            if (p < 0 || m_rows->ValueAt(p, kind).toString() != QLatin1String("N") ||
                m_rows->ValueAt(p, kont).toLongLong() == 0)
                continue;
            bCus = bCus + value(p, "b_cus_debit_amount") - value(p, "b_cus_credit_amount");
            bSup = bSup + value(p, "b_sup_debit_amount") - value(p, "b_sup_credit_amount");
            ids << m_rows->ValueAt(p, kont).toLongLong();
        }
    if (ids.isEmpty()) {
        AppMessageDlg(caText(1012909, "Nincs kijelölt főkönyvi nyitó tétel!"), mtWarning, mbOK);
        return;
    }
    // The two sides are tested apart: 200 left on the customers and -200 on the suppliers is
    // refused, although together they make zero.
    if (!bCus.IsZero() || !bSup.IsZero()) {
        AppMessageDlg(caText(1012910, "A kijelölt főkönyvi nyitó tételek egyenlege nem nulla!"), mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(caText(9001159, "Törli a kijelölt főkönyvi nyitó tételeket?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    QVariant array;
    JsonNewArrayOf(ids, array);
    try {
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("accounting.delete_0_balance_opening_items"),
                                                     {array});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The reload happens after a successful deletion only; a failure has returned above with the
    // rows unchanged.
    frissit();
}

// Shows the items of one partner of the comparison in this window. The earlier partner and the
// several-partner box go first, then the dates are set, and the mode is switched on before the
// partner is loaded, because typing and switching would clear the list anyway.
void TujfolyszForm::ShowPartnerForReconciliation(const QString &customerGuid, const QDate &from, const QDate &to)
{
    e_partner->clear();
    cb_tobb->setChecked(false);
    dattol->SetDate(from.isValid() ? qiro::ToDateTime(from) : NoDate);
    datig->SetDate(to.isValid() ? qiro::ToDateTime(to) : NoDate);
    vdatig->SetDate(to.isValid() ? qiro::ToDateTime(to) : NoDate);
    if (!chk_booking->isChecked()) {
        // The comparison's dates stand: the mode comes on without the end-date question.
        partnerSumBtn->setVisible(true);
        chk_booking->setChecked(true);
    }
    // The comparison knows the partner by guid, so the id starts at 0. Copies are handed to the
    // load, and the members are set from them afterwards.
    int id = 0;
    QString guid = customerGuid;
    try {
        LoadCustomerIntoControls(id, guid, m_taxNumber, 0, e_partner, m_cim, nullptr, nullptr, nullptr, true, nullptr);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    m_customerId = id;
    m_customerGuid = guid.isEmpty() ? customerGuid : guid;
    m_rows->Close();
    // Called directly, so the query runs at once. After a successful load the search button is
    // disabled, and the click that bookingModeChanged() has queued then does nothing.
    keresClick();
    raise();
    activateWindow();
}

// Empties the list because it no longer belongs to the criteria, and leaves the criteria as they
// are. Commands that need rows are disabled here; frissit() enables those that work on the whole
// list, rowChanged() those that work on one row.
void TujfolyszForm::torol()
{
    m_rows->Close();
    for (QPushButton *b : {kiegyBtn, kapcstorlBtn, bizmegtBtn, okBtn, tablazatBtn, kiegyVegyesBtn,
                           ujrakuldBtn, kifizethetoBtn, egyeztBtn, felszBtn, kamatBtn, listaBtn, deliveryBtn,
                           compMenuBtn})
        b->setEnabled(false);
    // A changed criterion makes a new search worthwhile, and frissit() had left the button
    // disabled.
    keresBtn->setEnabled(true);
    for (QLineEdit *e : {e_biz_osszeg, e_kijelolt, e_kijelolt_dev})
        e->clear();
}

// Corrects the chosen account kind to one the user may query, then clears the list and adjusts the
// bands. A user with the supplier right alone who lands on 1 is moved to 2, one with the customer
// right alone goes from 2 to 1.
void TujfolyszForm::kindChanged()
{
    const int kind = RG_tipus->currentIndex();
    const bool customer = caCustomerQuery(), supplier = caSupplierQuery();
    int wanted = kind;
    // "Mind" is given up only by a user who may query neither side: with one side's right
    // the search itself says which "all" right is missing.
    if (kind == 0 && !customer && !supplier)
        wanted = 1;
    // The branches exclude each other, so there is no going round in circles: with neither right a
    // 0 becomes 1 above, then 2 here, and stays there.
    if (wanted == 1 && !customer)
        wanted = 2;
    else if (wanted == 2 && !supplier)
        wanted = 1;
    if (wanted != kind) {
        // Blocked so that the correction does not call this method a second time.
        QSignalBlocker block(RG_tipus);
        RG_tipus->setCurrentIndex(wanted);
    }
    torol();
    // The ageing list is made for one side, so "both" switches it off.
    korosodasBtn->setEnabled(RG_tipus->currentIndex() != 0);
    devChanged();
}

// Brings the amount bands in line with the account kind and the currency box. It also serves the
// own-site box, which changes no band but makes the loaded rows out of date in the same way.
void TujfolyszForm::devChanged()
{
    // A click on a loaded list reloads it at once, and sender() tells such a call from one made
    // outside any signal. kindChanged() has closed the rows before it comes here, so changing the
    // kind clears the list and waits for a search.
    if (m_rows->Active() && sender())
        frissit();
    else
        torol();
    const int kind = RG_tipus->currentIndex();
    // Kind 0 shows both sides. With kind 1 and the currency box ticked, bands 1 and 4 are visible,
    // 2 and 5 hidden.
    const bool cus = kind != 2, sup = kind != 1, dev = cb_dev->isChecked();
    grid->Bands(1)->SetVisible(cus);
    grid->Bands(2)->SetVisible(sup);
    grid->Bands(4)->SetVisible(cus && dev);
    grid->Bands(5)->SetVisible(sup && dev);
    e_kijelolt_dev->setVisible(dev);
}

// Finds the partner for the typed name, in one of two ways. With the several-partner box on, the
// server returns all matches for the name and tax number, and they fill the tick list. Otherwise
// the chooser opens and one partner is taken from it.
void TujfolyszForm::partnerSearch()
{
    if (cb_tobb->isChecked()) {
        m_partnerText = e_partner->text();
        try {
            m_customers->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
                QStringLiteral("ClientSupportInterface.get_cus_name"), {m_partnerText, m_taxNumber}));
            dbc_partners->SetListSource(m_customerSource.get());
            OpenLookupListQuiet(dbc_partners);
            // All the matches start ticked; the user takes away the ones he does not want.
            SelectAllCheckCombo(dbc_partners);
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
        // The first match stands in as the single partner for the insurer mark and for the
        // commands that pass on m_customerId. The query gets the ticked partners besides. Nothing
        // found gives 0.
        m_customerId = m_customers->RecordCount() > 0
                           ? m_customers->ValueAt(0, m_customers->FindField(QStringLiteral("cus_id"))).toInt()
                           : 0;
        computeInsurer();
        torol();
        return;
    }
    int id = 0;
    QString guid, tax;
    // A partner chosen before stays when the chooser is closed without another.
    const QString chosenText = e_partner->text(), chosenAddress = m_cim->toPlainText();
    const bool hadPartner = m_customerId != 0;
    if (ChoosePaymentPartner(id, guid, tax, e_partner, m_cim, nullptr, false, false, 0, 0, false, false, false, 0,
                             true, 0, 1.0, 1.0, true, this)) {
        m_customerId = id;
        m_customerGuid = guid;
        m_taxNumber = tax;
    } else if (hadPartner) {
        e_partner->setText(chosenText);
        m_cim->setPlainText(chosenAddress);
        return;
    } else {
        // With no partner before and none chosen now, the typed text goes too, so that the field
        // does not show a name that narrows nothing.
        m_customerId = 0;
        e_partner->clear();
    }
    computeInsurer();
    cb_cegcsop->setEnabled(!m_taxNumber.isEmpty());
    // A partner without a tax number has no company group to search, so both boxes that a group
    // search ticks are cleared.
    if (!cb_cegcsop->isEnabled() && cb_cegcsop->isChecked()) {
        cb_cegcsop->setChecked(false);
        cb_tobb->setChecked(false);
    }
    groupedSelection();
    torol();
}

// Changes nothing outside the grouped bank export, where the setting made in the constructor
// stands. It is called after a single partner has been set.
void TujfolyszForm::groupedSelection()
{
    // A grouped transfer pays one partner: several rows only once a single partner is chosen.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_mode.bankExport && dm && dm->GetSysParamFlag(QStringLiteral("groupped_ebank_item_out")))
        grid->SetMultiSelect(m_mode.multiSelect && !cb_tobb->isChecked() && m_customerId > 0);
}

// Brings the lists, labels and columns in line with the partner boxes. Switching several partners
// on looks them up at once if a name or tax number is there to search by; switching it off forgets
// the partners found and the chosen id.
void TujfolyszForm::severalPartnersToggled()
{
    torol();
    const bool several = cb_tobb->isChecked();
    if (several)
        cb_partnercsop->setChecked(false);
    dbc_partners->setVisible(several);
    m_partnersLabel->setVisible(several);
    // The reconciliation grid names each row's partner while several are looked at.
    gridBooking->ColumnByFieldName(QStringLiteral("cus_tel"))->SetVisible(several);
    // When the lookup uses a tax number, the label says so, because the matches may then have
    // names unlike the typed one.
    m_partnersLabel->setText(!m_taxNumber.isEmpty()
                                 ? caText(1000685, "Adószám") + QStringLiteral(": ") + m_taxNumber
                                 : caText(9650016, "Partnerek:"));
    dbc_custype->setVisible(cb_partnercsop->isChecked());
    if (!several) {
        m_customerId = 0;
        m_partnerText.clear();
        // Criteria() takes ticked partners from an open list only, so closing it also makes the
        // ticks ineffective.
        m_customers->Close();
    } else if (!e_partner->text().trimmed().isEmpty() || !m_taxNumber.isEmpty()) {
        partnerSearch();
    }
}

// Decides which row commands can be used on the focused row. The double click and the Insert and
// Delete keys look at the buttons set here, so a rule changed here holds for them too. Without
// rows all the marks are empty and the commands go off.
void TujfolyszForm::rowChanged()
{
    const bool rows = m_rows->Active() && !m_rows->IsEmpty();
    const TAccountRowMarks m = FocusedMarks();
    // Set before ujrakuldBtn, which builds on the state of this button.
    kiegyBtn->setEnabled(rows && m_mode.maintenance && AccountRowSettleable(m));
    ujrakuldBtn->setEnabled(kiegyBtn->isEnabled() && m.documentType > 0);
    // Payability belongs to received invoices: document type 1 on the supplier side, type 2, with
    // something still open. A supplier invoice with kiegyenlitendo1 at 0 leaves the button off.
    kifizethetoBtn->setEnabled(rows && m_mode.maintenance && m.documentType == 1 &&
                               focusedText("customer_account_type_id").toInt() == 2 &&
                               focusedText("kiegyenlitendo1").toDouble() != 0);
    kapcstorlBtn->setEnabled(rows && m_mode.maintenance && AccountRowUnlinkable(m));
    okBtn->setEnabled(rows && m_mode.maintenance && AccountRowIsDocument(m));
    bizmegtBtn->setEnabled(rows);
    kiegyVegyesBtn->setEnabled(rows && m_mode.maintenance);
    // Only the issued invoices of the kinds that are delivered to the partner.
    static const QList<int> deliveredKinds{1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85};
    // isVisibleTo() is true for a button that was not hidden, even while the window itself is not
    // on screen yet; isVisible() would be false during opening.
    deliveryBtn->setEnabled(rows && deliveryBtn->isVisibleTo(this) && m.documentType == 1 &&
                            deliveredKinds.contains(focusedText("inv_type_id").toInt()));
    // In the reconciliation a row without an account type has nothing here that could be opened or
    // sent again. This overrides what was set above for the two buttons.
    if (BookingMode()) {
        const bool own = rows && focusedText("customer_account_type_id").toInt() != 0;
        ujrakuldBtn->setEnabled(own);
        bizmegtBtn->setEnabled(own);
    }
    if (rows) {
        QLocale hu(QLocale::Hungarian);
        e_biz_osszeg->setText(hu.toString(focusedText("biz_osszeg").toDouble(), 'f', caHomeDecimals() ? 2 : 0));
        // The list may hold many partners, so the partner of the row is kept apart from
        // m_customerId, the one chosen in the criteria.
        m_rowCustomerId = focusedText("customer_id").toInt();
    }
    kijeloltSzamol();
}

// Adds up the selected rows, in the home currency and in the items' own. Decimal keeps the cents
// exact over many rows. With no rows or no selection both fields show zero.
void TujfolyszForm::kijeloltSzamol()
{
    qiro::Decimal sum, sumCurr;
    if (m_rows->Active()) {
        const TField *o = m_rows->FindField(QStringLiteral("ossz"));
        const TField *oc = m_rows->FindField(QStringLiteral("ossz_curr"));
        for (int r : grid->SelectedRows()) {
            const int position = grid->RowPosition(r);
            if (position < 0)
                continue;
            if (o)
                sum = sum + qiro::Decimal::FromVariant(m_rows->ValueAt(position, o));
            if (oc)
                sumCurr = sumCurr + qiro::Decimal::FromVariant(m_rows->ValueAt(position, oc));
        }
    }
    QLocale hu(QLocale::Hungarian);
    e_kijelolt->setText(hu.toString(sum.ToDouble(), 'f', caHomeDecimals() ? 2 : 0));
    e_kijelolt_dev->setText(hu.toString(sumCurr.ToDouble(), 'f', 2));
}

// Hides the rows with SORSZ_TIP 1 while the box is ticked. The filter works on the loaded rows, so
// no query is needed. The mark columns are hidden here but not shown again; resetSorting() does
// that.
void TujfolyszForm::setFilters()
{
    std::vector<qiro::grid::FilterCondition> filter;
    if (cb_kiegy_nem->isChecked()) {
        qiro::grid::FilterCondition f;
        f.fieldName = QStringLiteral("SORSZ_TIP");
        f.op = qiro::grid::FilterCondition::NotEquals;
        f.value = 1;
        filter.push_back(f);
        for (const char *field : {"SORSZ_TIP", "v_kapcs", "s_kapcs"})
            grid->ColumnByFieldName(QLatin1String(field))->SetVisible(false);
    }
    grid->SetFilterConditions(filter);
}

// Goes back to the order in which the server sent the rows, where settlements stand with their
// documents and the mark columns make sense again. The focused row is found again by guid, because
// its place in the view changes.
void TujfolyszForm::resetSorting()
{
    const QString remembered = focusedText("guid");
    for (int i = 0; i < grid->ColumnCount(); ++i)
        grid->GetColumn(i)->SetSortOrder(qiro::grid::SortOrder::None);
    if (!cb_kiegy_nem->isChecked())
        for (const char *f : {"SORSZ_TIP", "v_kapcs", "s_kapcs"})
            grid->ColumnByFieldName(QLatin1String(f))->SetVisible(true);
    grid->ApplyArrangement();
    if (!remembered.isEmpty())
        locateBy(QStringLiteral("guid"), remembered);
}

// Keeps the reference date from lying before the end of the document dates, and ticks the box for
// today when the field is empty or holds today's date.
void TujfolyszForm::referenceDateLeft()
{
    const QDate reference = DeskDay(vdatig), to = DeskDay(datig);
    // With an end date of 31 March, a reference date of 15 March is raised to 31 March and the
    // user is told. If either date is empty, there is nothing to compare.
    if (reference.isValid() && to.isValid() && reference < to) {
        vdatig->SetDate(datig->Date());
        AppMessageDlg(caText(1006217, "A viszonyítási dátum nem lehet korábbi a záró dátumnál!"), mtWarning, mbOK);
    }
    const QDate now = DeskDay(vdatig);
    // setChecked() emits no click, so the handler of the box does not run and the date in the
    // field stays.
    cb_mainap->setChecked(!now.isValid() || now == qiro::ClockNow().date());
}

// Handles what the controls have no signal for. Where it returns true the event is used up and the
// control does not see it; the other branches act and then let the event go on to the control.
bool TujfolyszForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vdatig && event->type() == QEvent::FocusOut)
        referenceDateLeft();
    if ((watched == fiztol || watched == fizig) && event->type() == QEvent::MouseButtonDblClick)
        torol();
    if (watched == dbc_partners && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        torol();
    // Text left in the field without a chosen partner is removed on a click, so that a new name
    // can be typed straight away. The click itself still goes on.
    if (watched == e_partner && event->type() == QEvent::MouseButtonPress && m_customerId == 0 &&
        !cb_tobb->isChecked())
        e_partner->clear();
    // Inside the transfer batch the partner is the batch's: a click passes the field by,
    // backwards with Shift held.
    if (watched == e_partner && event->type() == QEvent::MouseButtonPress && m_mode.bankExport) {
        const bool back = static_cast<QMouseEvent *>(event)->modifiers() & Qt::ShiftModifier;
        for (QWidget *w = back ? e_partner->previousInFocusChain() : e_partner->nextInFocusChain();
             w && w != e_partner; w = back ? w->previousInFocusChain() : w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) && w->window() == this) {
                w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        return true;
    }
    // Enter on a partner's name typed and not yet chosen looks that partner up: the list
    // of every partner is not what was asked for.
    if (watched == e_partner && event->type() == QEvent::KeyPress && m_customerId == 0 && !cb_tobb->isChecked() &&
        !e_partner->text().trimmed().isEmpty()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            partnerSearch();
            return true;
        }
    }
    // A load or a search can take the focus away by itself; the two flags keep that from counting
    // as the user leaving the field.
    if (watched == e_partner && event->type() == QEvent::FocusOut && !m_busy && !m_searching) {
        // Leaving towards the exit or the partner boxes decides nothing yet.
        QWidget *to = QApplication::focusWidget();
        if (to != kilepBtn && to != cb_tobb && to != cb_partnercsop && isVisible()) {
            // An empty field means every partner, so the missing right is reported early, before a
            // search. A typed name with no partner behind it is looked up instead.
            if (e_partner->text().trimmed().isEmpty())
                QTimer::singleShot(0, this, [this] {
                    // A message or a chooser opened inside the focus event would disturb the focus
                    // change still going on, so it waits for the event loop. By then the window
                    // may have been closed.
                    if (isVisible())
                        checkAllRight();
                });
            else if (m_customerId == 0)
                QTimer::singleShot(0, this, [this] {
                    // The conditions are tested again, because a partner may have been chosen or
                    // the text emptied before the timer ran.
                    if (isVisible() && m_customerId == 0 && !e_partner->text().trimmed().isEmpty())
                        partnerSearch();
                });
        }
    }
    if (watched == grid) {
        const QEvent::Type t = event->type();
        if (t == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            // In choosing mode Enter takes the rows. Elsewhere Ctrl+Enter opens the document, and
            // Enter alone is left to the grid.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_mode.maintenance &&
                (m_mode.choose || (k->modifiers() & Qt::ControlModifier))) {
                if (m_mode.choose)
                    chooseAndClose();
                else
                    bizMegtekint();
                return true;
            }
            // The buttons' state stands for the rules of rowChanged(), so the keys can do no more
            // than the buttons can.
            if (k->key() == Qt::Key_Delete && kapcstorlBtn->isEnabled()) {
                torolKiegy();
                return true;
            }
            if (k->key() == Qt::Key_Insert && kiegyBtn->isEnabled()) {
                kiegyClick();
                return true;
            }
        }
        // The filter sees the key before the grid does. The sum therefore waits until the grid has
        // changed its selection.
        if (t == QEvent::KeyPress || t == QEvent::KeyRelease)
            QTimer::singleShot(0, this, [this] { kijeloltSzamol(); });
    }
    return TZForm::eventFilter(watched, event);
}

// Gives positions in m_rows, not rows of the view. Without a selection the focused row counts as
// chosen, and rows with no record behind them are left out.
QList<int> TujfolyszForm::ChosenPositions() const
{
    QList<int> out;
    if (!m_rows->Active() || m_rows->IsEmpty())
        return out;
    QList<int> rows = grid->SelectedRows();
    if (rows.isEmpty())
        rows << grid->FocusedRowIndex();
    for (int r : rows)
        if (const int p = grid->RowPosition(r); p >= 0)
            out << p;
    return out;
}

// Hands the chosen items to the host through its callback; without a callback OK does nothing. The
// reload afterwards fetches head_id and flag again, from which the row colours are drawn.
void TujfolyszForm::bankExportOk()
{
    if (!OnBankExportOk || m_busy || !m_rows->Active() || m_rows->IsEmpty())
        return;
    OnBankExportOk();
    frissit();
}

// Turns the chosen rows into objects for the caller, who does not see the data set. A column
// missing from the result gives 0 or an empty text. The amounts go through Decimal and not through
// double.
QVariantList TujfolyszForm::ChosenRows() const
{
    QVariantList out;
    const auto value = [this](int position, const char *field) {
        const TField *f = m_rows->FindField(QLatin1String(field));
        return f ? m_rows->ValueAt(position, f) : QVariant();
    };
    for (int p : ChosenPositions()) {
        TAccountChoiceRow c;
        c.accountId = value(p, "account_id").toLongLong();
        c.invoiceId = value(p, "inv_id").toLongLong();
        c.customerId = value(p, "customer_id").toLongLong();
        c.value = qiro::Decimal::FromVariant(value(p, "ossz"));
        c.valueCurr = qiro::Decimal::FromVariant(value(p, "ossz_curr"));
        c.accountType = value(p, "customer_account_type_id").toInt();
        c.variableSymbol = value(p, "variable_symbol").toString();
        c.currencyCode = value(p, "currency_iso_code").toString();
        c.itemDate = value(p, "biz_date").toString();
        c.filingNumber = value(p, "BIZSZ_STR").toString();
        c.insurerData = value(p, "bizt_data").toString();
        out << AccountChoiceObject(c);
    }
    return out;
}

// Accepts without closing the rows, because OpenCustomerAccountWindow() reads them through
// ChosenRows() after exec() has returned.
void TujfolyszForm::chooseAndClose()
{
    if (m_rows->Active() && !m_rows->IsEmpty())
        accept();
}

// Opens the settlements of the focused item. The conditions are tested here again, whatever the
// state of the button the call came through. The list is reloaded when the editor returns true,
// and the document is then looked up by its number, which was read beforehand.
void TujfolyszForm::kiegyClick()
{
    if (!m_rows->Active() || m_rows->IsEmpty() || !AccountRowSettleable(FocusedMarks()) || !checkModRight())
        return;
    const QString number = focusedText("document_number");
    if (EditAccountSettlements(this, focusedText("kiegyid"), DeskDay(vdatig))) {
        frissit();
        locateBy(QStringLiteral("document_number"), number);
    }
}

// Removes the settlement the focused row stands for. The refusals come first, in order: no right,
// an opening item without its origin, a link held by a compensation letter, a date in a closed
// period. Only then is the user asked, and nothing has been changed up to that point.
void TujfolyszForm::torolKiegy()
{
    if (!checkModRight())
        return;
    const TAccountRowMarks m = FocusedMarks();
    if (m.openingItem && m.originalGuid.isEmpty()) {
        ShowOpeningItemWithoutOrigin();
        return;
    }
    // Both are read now, because after the reload the focus may be on another row. guid is the row
    // itself, item the document it settles.
    const QString guid = focusedText("guid"), item = focusedText("kiegyid");
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        if (AccountLinkHeldByLetter(QStringLiteral("compensal.get_comp_acc_id"), guid))
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // A result of 0 means the date is still open. 1011211 stands for the closed period of incoming
    // invoices; any other value means the general one, and the message shows the closing date that
    // applies.
    if (const int closed = AccountLinkClosedPeriodTextId(m, dm->CloseDateFull().date(), dm->CloseDateInInv().date())) {
        const QDate close = closed == 1011211 ? dm->CloseDateInInv().date() : dm->CloseDateFull().date();
        const QString format = qiro::ShortDateQtFormat();
        // Each place of the text takes its own value, in order.
        AppMessageDlg(AdvFormat(caText(closed, closed == 1011211
                                                   ? "A kiegyenlítés dátuma (%s) a bejövő számlák lezárt időszakába esik (%s)!"
                                                   : "A kiegyenlítés dátuma (%s) lezárt időszakba esik (%s)!"),
                                {m.settlementDate.toString(format), close.toString(format)}),
                      mtError, mbOK);
        return;
    }
    // A compensation row goes straight to the receipt check and the question about its item;
    // a link asks first: Yes removes it and ends, No goes on to them; any other row only reloads.
    const bool compensationRow = m.rowKind == 3 && m.documentType == 6;
    // Stays false for a link removed in the next step and for a row that has no link; both then go
    // straight to the reload.
    bool goOn = compensationRow;
    if (!compensationRow && !m.linkGuid.isEmpty()) {
        if (AppMessageDlg(caText(1005352, "Törli a kiegyenlítés kapcsolatát?"), mtConfirmation, mbYes | mbNo) ==
            mrYes) {
            if (!RunAccountLinkRemoval(this, QStringLiteral("current_accounting.delete_cus_acc_relation"), m.linkGuid))
                return;
        } else {
            goOn = true;
        }
    }
    if (goOn) {
        try {
            if (AccountLinkOfMergedReceipt(focusedText("invoice_document_guid"), focusedText("cash_document_item_guid"))) {
                reject();
                return;
            }
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
    }
    // Only document type 6 gets the second question. For another type the No given above ends in a
    // plain reload.
    const bool removeCompensation = goOn && m.documentType == 6;
    if (removeCompensation &&
        BigQuestionText(this, caText(1005733, "Törli a kompenzálási bizonylat tételét?"), QString(), QString(), true,
                        false, false, caText(-101, "Igen"), QString(), caText(-100, "Nem"), 6, 0, 7, 2) == 6 &&
        !RunAccountLinkRemoval(this, QStringLiteral("compensation_document.delete_comp_document_item"),
                               focusedText("comp_document_item_guid")))
        return;
    frissit();
    // If the row has gone with its link, the focus moves to the item it had settled.
    if (focusedText("guid") != guid)
        locateBy(QStringLiteral("guid"), item);
}

// Opens the document behind the focused row. The ids of all the possible kinds are gathered, and
// the document type says which one of them counts.
void TujfolyszForm::bizMegtekint()
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return;
    TAccountDocumentRef ref;
    ref.documentType = focusedText("document_type_id").toInt();
    ref.accountType = focusedText("customer_account_type_id").toInt();
    ref.invoiceId = focusedText("inv_id").toInt();
    ref.bankItemGuid = focusedText("bank_document_item_guid");
    ref.cashGuid = focusedText("cash_document_guid");
    ref.miscGuid = focusedText("misc_document_guid");
    ref.compItemGuid = focusedText("comp_document_item_guid");
    // A compensation made by a letter shows the letter itself.
    if (const QString letter = focusedText("comp_letter_head_guid"); ref.documentType == 6 && !letter.isEmpty()) {
        const int customer = focusedText("customer_id").toInt();
        ShowCompLetter(this, customer, customer, true, QStringLiteral("S"), letter);
        return;
    }
    ShowAccountDocument(this, ref);
}

// Settles the focused item with a new miscellaneous document over its amount, with the item's
// document number as the memo. After success the list is reloaded and the item found again by that
// number.
void TujfolyszForm::kiegyVegyes()
{
    if (!m_rows->Active() || m_rows->IsEmpty() || !checkModRight())
        return;
    // A settlement row has nothing open: its amounts are 0 and nothing is made.
    if (!AccountRowIsDocument(FocusedMarks()))
        return;
    TBalancingMiscDocument r;
    r.owner = this;
    r.customerId = focusedText("customer_id").toInt();
    r.accountType = focusedText("customer_account_type_id").toInt();
    r.variableSymbol = focusedText("variable_symbol");
    r.memo = focusedText("document_number");
    r.currencyIsoCode = focusedText("currency_iso_code");
    r.amountInCurrency = focusedText("ossz_curr").toDouble();
    r.amount = focusedText("ossz").toDouble();
    // An item with nothing in either currency needs no balancing document.
    if (r.amount == 0 && r.amountInCurrency == 0)
        return;
    const QString number = r.memo;
    if (SettleWithNewMiscDocument(focusedText("guid"), r)) {
        frissit();
        locateBy(QStringLiteral("document_number"), number);
    }
}

// Sends the focused document out once more through the synchronisation procedure of its kind. A
// document kind without a procedure ends quietly.
void TujfolyszForm::ujrakuld()
{
    if (!m_rows->Active() || m_rows->IsEmpty() || !Tdata_mod::Instance()->HasSupportLevel1Role(true))
        return;
    // The synchronisation procedure of each document kind and the guid it sends.
    static const struct
    {
        int kind;
        const char *procedure, *field;
    } byGuid[] = {{3, "pkg_bank_document.SYNC_BANK_document", "bank_document_guid"},
                  {4, "pkg_cash_document.SYNC_CASH_document", "cash_document_guid"},
                  {6, "pkg_comp_misc_document.SYNC_compensation_document", "comp_document_item_guid"},
                  {5, "pkg_comp_misc_document.SYNC_misc_document", "misc_document_guid"}};
    const int kind = focusedText("document_type_id").toInt();
    QString procedure;
    QList<QPair<QString, QVariant>> params;
    // Invoices are named by their numeric id, the other kinds by guid, which is why they are not
    // in the table.
    if (kind == 1) {
        procedure = QStringLiteral("SYNC_INVOICE");
        params = {{QStringLiteral("pID"), focusedText("inv_id").toInt()},
                  {QStringLiteral("pSEND_ALL_ENABLED"), QVariant()},
                  {QStringLiteral("pCHANGES_DEST_ID"), QVariant()},
                  {QStringLiteral("pOVERWRITE"), 1},
                  {QStringLiteral("pcommit"), QStringLiteral("y")}};
    }
    // Kind 4, for example, runs the cash document's procedure with the value of
    // cash_document_guid.
    for (const auto &b : byGuid)
        if (b.kind == kind) {
            procedure = QLatin1String(b.procedure);
            params = {{QStringLiteral("pguID"), focusedText(b.field)},
                      {QStringLiteral("pCOMMIT"), QStringLiteral("y")},
                      {QStringLiteral("pOVERWRITE"), 1}};
        }
    if (procedure.isEmpty())
        return;
    try {
        qiro::masterdata::RunRegisterProc(procedure, params);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

namespace {

// The opener's common part: the rights, the window and its starting criteria.
TujfolyszForm *caOpenWindow(QWidget *owner, const QString &partnerText, const QDate &fromDate, int debitCreditIndex,
                            int accountKindIndex, const TAccountWindowMode &mode, int customerId)
{
    // CheckRight() is asked here for its message, as the quiet test has already failed.
    if (!caAnyAccountRight()) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->CheckRight(QStringLiteral("account_query_customer_all"));
        return nullptr;
    }
    auto *w = new TujfolyszForm(owner ? owner : QApplication::activeWindow(), mode);
    // A user who may query one side only opens on that side: the kind box is closed to
    // him, and "Mind" would send his search for the other side's all-partners right.
    if (accountKindIndex == 0 && caCustomerQuery() != caSupplierQuery())
        accountKindIndex = caCustomerQuery() ? 1 : 2;
    // The constructor may have loaded the user's default criteria; the values of the caller are
    // set over them from here on.
    w->RG_tipus->setCurrentIndex(accountKindIndex);
    w->RG_tk->setCurrentIndex(debitCreditIndex);
    // Without a date the start is emptied, so the day after the closed period that the constructor
    // put there does not stay by accident.
    w->dattol->SetDate(fromDate.isValid() ? qiro::ToDateTime(fromDate) : NoDate);
    // setText() does not count as editing, so it drops no partner. The customer is set after it,
    // since loading him fills the same field.
    w->e_partner->setText(partnerText);
    if (customerId > 0)
        w->SetCustomer(customerId);
    return w;
}

} // namespace

// Places the form inside a host window for the bank export, starting with the credit items of the
// suppliers. It returns null when the user has no account right. The host is the parent and so
// destroys the form with itself.
TujfolyszForm *EmbedCustomerAccountWindow(QWidget *host)
{
    TAccountWindowMode mode;
    mode.bankExport = true;
    TujfolyszForm *w = caOpenWindow(host, QString(), QDate(), 2, 2, mode, 0);
    if (!w)
        return nullptr;
    // Turns the dialog into an ordinary child widget, so that it can take its place in the host's
    // layout.
    w->setWindowFlags(Qt::Widget);
    if (host->layout())
        host->layout()->addWidget(w);
    return w;
}

// Opens the window in any of its modes. True comes back only from a modal window that was
// accepted, with a selection list given and at least one row chosen; the rows are appended to what
// the list already holds. A window that is not modal returns false at once and deletes itself when
// closed.
bool OpenCustomerAccountWindow(QWidget *owner, const QString &partnerText, const QDate &fromDate,
                               QVariantList *selection, bool modal, int debitCreditIndex, int accountKindIndex,
                               bool multiSelect, bool chooseMode, int customerId, bool bankExport)
{
    TAccountWindowMode mode;
    mode.choose = chooseMode;
    mode.multiSelect = multiSelect;
    mode.bankExport = bankExport;
    TujfolyszForm *w = caOpenWindow(owner, partnerText, fromDate, debitCreditIndex, accountKindIndex, mode, customerId);
    if (!w)
        return false;
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    if (!modal) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return false;
    }
    if (chooseMode) {
        // A partner text without a customer: the several-partner search runs on it, and the
        // list loads by itself when it found partners (or when a customer was given).
        w->cb_tobb->setChecked(false);
        const bool several = !partnerText.isEmpty() && customerId == 0;
        // Runs once the event loop of exec() has started, so the window is already up when the
        // partner lookup begins. The box was unticked above because click() flips it: it has to
        // start off to end up on.
        QTimer::singleShot(0, w, [w, several, customerId] {
            if (several)
                w->cb_tobb->click();
            if (customerId > 0 || (several && !CheckComboSelectedKeys(w->dbc_partners).isEmpty()))
                w->keresBtn->click();
        });
    }
    bool chosen = false;
    // The rows have to be read before the window is deleted, since they are taken from its data
    // set.
    if (w->exec() == QDialog::Accepted && selection) {
        const QVariantList rows = w->ChosenRows();
        *selection << rows;
        chosen = !rows.isEmpty();
    }
    delete w;
    return chosen;
}

// The usual way in: a modal window for maintenance with debit and credit both shown, several rows
// selectable, and the dates starting on the day after the closed period, or open when there is
// none.
void ShowCustomerAccountsFor(QWidget *owner, const QString &partnerText, int customerId, int accountKindIndex)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDateTime close = dm ? dm->CloseDateFull() : QDateTime();
    OpenCustomerAccountWindow(owner, partnerText, close.isValid() ? close.date().addDays(1) : QDate(), nullptr,
                              true, 0, accountKindIndex, true, false, customerId);
}

// Shows the open items of one customer for looking at only. The partner cannot be changed, and the
// mode without maintenance keeps the commands that alter items disabled in rowChanged().
void ShowCustomerAccountOfCustomer(QWidget *owner, int customerId, const QDate &upTo)
{
    if (!caAnyAccountRight()) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QStringLiteral("account_query_customer"));
        return;
    }
    TAccountWindowMode mode;
    mode.maintenance = false;
    TujfolyszForm w(owner ? owner : QApplication::activeWindow(), mode);
    w.RG_tipus->setCurrentIndex(1);
    w.RG_kif->setCurrentIndex(0);
    w.RG_tk->setCurrentIndex(0);
    w.cb_tobb->setChecked(false);
    w.cb_tobb->setVisible(false);
    w.cb_partnercsop->setChecked(false);
    w.cb_partnercsop->setVisible(false);
    w.SetCustomer(customerId);
    w.e_partner->setEnabled(false);
    w.m_cim->setEnabled(false);
    w.vdatig->SetDate(NoDate);
    w.cb_mainap->setChecked(true);
    // With an end date the list goes back without a lower limit; otherwise the start stays as the
    // constructor or the default criteria left it.
    if (upTo.isValid()) {
        w.datig->SetDate(qiro::ToDateTime(upTo));
        w.dattol->SetDate(NoDate);
        w.cb_mainap->setChecked(false);
    }
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

// Opens the ageing list for items due in a range of deadlines. A hidden form serves to build the
// query, so the criteria are turned into parameters by the same code as in the window itself.
void ShowDueItemsAgeingFor(QWidget *owner, int side, const QDate &referenceDate, const QDate &deadlineFrom,
                           const QDate &deadlineTo)
{
    if (!caAnyAccountRight()) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->CheckRight(QStringLiteral("account_query_customer_all"));
        return;
    }
    // The window is never shown: it makes the query of the due list's criteria.
    TujfolyszForm w(owner ? owner : QApplication::activeWindow(), TAccountWindowMode());
    // Anything other than 2 is taken as the customer side, because the ageing list needs exactly
    // one side.
    w.RG_tipus->setCurrentIndex(side == 2 ? 2 : 1);
    w.RG_tk->setCurrentIndex(0);
    w.dattol->SetDate(NoDate);
    const auto day = [](const QDate &d) { return d.isValid() ? qiro::ToDateTime(d) : NoDate; };
    w.cb_mainap->setChecked(!referenceDate.isValid());
    w.vdatig->SetDate(day(referenceDate));
    w.fiztol->SetDate(day(deadlineFrom));
    w.fizig->SetDate(day(deadlineTo));
    // Has to follow the last of the settings above, as Params() and Subtitle() return what this
    // call has made.
    w.rebuildQuery();
    QVariant query = w.Params();
    TFinanceServices::ShowAgeingList(owner, query, w.Subtitle());
}

// Makes the windows reachable for other modules, by name through TModuleOpeners and by function
// through the slots of TFinanceServices. Until this has run, those ways in do not lead here.
void RegisterCustomerAccounts()
{
    TModuleOpeners::Register(QStringLiteral("Open_ujfolysz"), [](QWidget *owner, const QVariantList &) {
        ShowCustomerAccountsFor(owner, QString(), 0, 0);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowCustomerAccounts"), [](QWidget *owner, const QVariantList &) {
        ShowCustomerAccountsFor(owner, QString(), 0, 0);
        return true;
    });
    // The partner card: {customer id, up-to date (0: none)}.
    TModuleOpeners::Register(QStringLiteral("ShowCustomerAccount"), [](QWidget *owner, const QVariantList &args) {
        // value() gives an invalid variant for a missing argument, so a shorter list will do.
        // Whatever is not a date, the 0 included, means no end date.
        const QVariant upTo = args.value(1);
        ShowCustomerAccountOfCustomer(owner, args.value(0).toInt(),
                                      upTo.typeId() == QMetaType::QDate ? upTo.toDate() : QDate());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowCustomerAccountOfCustomer"),
                             [](QWidget *owner, const QVariantList &args) {
                                 const QVariant upTo = args.value(1);
                                 ShowCustomerAccountOfCustomer(owner, args.value(0).toInt(),
                                                               upTo.typeId() == QMetaType::QDate ? upTo.toDate()
                                                                                                 : QDate());
                                 return true;
                             });
    TFinanceServices::ShowCustomerAccountsForSlot() = [](QWidget *owner, const QString &text, int id, int kind) {
        ShowCustomerAccountsFor(owner, text, id, kind);
    };
    TFinanceServices::ShowAgeingListSlot() = &ShowAgeingListFor;
    TFinanceServices::ShowDueItemsAgeingSlot() = &ShowDueItemsAgeingFor;
    // An id opens the view of that one customer; without one the general window opens.
    TFinanceServices::ShowCustomerAccountsSlot() = [](QWidget *owner, int id) {
        if (id > 0)
            ShowCustomerAccountOfCustomer(owner, id, QDate());
        else
            ShowCustomerAccountsFor(owner, QString(), 0, 0);
    };
}

// Prints the reconciliation letter for the loaded list. Without a partner it would go to
// everybody, so this is confirmed first, with Cancel as the preset answer.
void TujfolyszForm::egyeztClick()
{
    const TAccountQueryCriteria c = Criteria();
    const bool partnerChosen = caPartnerChosen(c);
    if (!partnerChosen &&
        AppMessageDlg(caText(1005350, "Nincs partner kiválasztva. Biztosan listázza az összes partner tételeit?"),
                      mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return;
    if (!m_rows->Active() || m_rows->RecordCount() == 0)
        return;
    PrintAccountLetter(this, QStringLiteral("E"), m_params, m_customerId, qiro::ToOptionalQDate(datig->Date()));
}

// Prints payment reminders, or passes on to the reminders window where the installation uses
// reminder types. In that case no loaded rows are needed, only the partner.
void TujfolyszForm::felszClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Installations that keep reminder types send their reminders from the reminders window.
    if (dm && dm->GetSysParamFlag(QStringLiteral("felsz_tipus"))) {
        TModuleOpeners::Call(this, QStringLiteral("Open_felszolitas"), {m_customerId}, QStringLiteral("finance"));
        return;
    }
    if (!m_rows->Active() || m_rows->RecordCount() == 0)
        return;
    // A reminder is about open items only.
    if (RG_kif->currentIndex() == 1) {
        // The change of the box closes the rows through its handler, so they have to be loaded
        // again before printing. If nothing is open, no letter is made.
        RG_kif->setCurrentIndex(0);
        if (!frissit() || m_rows->RecordCount() == 0)
            return;
    }
    PrintAccountLetter(this, QStringLiteral("F"), m_params, m_customerId, qiro::ToOptionalQDate(datig->Date()));
}

// Sets m_insurer to the insurers' type code, or to 0 when it does not apply. A group id above 0
// tests that group alone; otherwise the partner's own links to groups are searched, without the
// deleted ones. A failed query is reported and leaves 0.
void TujfolyszForm::computeInsurer(int groupId)
{
    m_insurer = 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    if ((groupId <= 0 && m_customerId <= 0) || !dm || !dm->qryCommon())
        return;
    TZRpcClientDBQuery *q = dm->qryCommon();
    q->Close();
    // max() returns one row even when nothing matches, so there is a row to read the code from in
    // either case.
    q->SetSql(
        {groupId > 0
             ? QStringLiteral("select max(t.custype_code) code from custype t where t.custype_code = :pcode "
                              "and t.custype_id = :pid")
             : QStringLiteral("select max(t.custype_code) code from custype t, custype_link l where "
                              "l.custype_id = t.custype_id and l.deleted is null and t.custype_code = "
                              ":pcode and l.cus_id = :pid")});
    q->ParamByName(QStringLiteral("pcode"))->value = kInsurerCustomerTypeCode;
    q->ParamByName(QStringLiteral("pcode"))->dataType = ftInteger;
    q->ParamByName(QStringLiteral("pid"))->value = groupId > 0 ? groupId : m_customerId;
    q->ParamByName(QStringLiteral("pid"))->dataType = ftInteger;
    try {
        q->Open();
        m_insurer = q->FieldByName(QStringLiteral("code"))->AsInteger();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // The query object is shared through the data module, so it is not left open for the next
    // user.
    q->Close();
}

// Lists the reminders already sent, for the partner and, if a row is focused, for its document.
// Without rows the document's details stay empty and only the partner is passed.
void TujfolyszForm::sentRemindersClick()
{
    QString guid, kind, site, number;
    if (m_rows->Active() && !m_rows->IsEmpty()) {
        // The document of the row: the first of its sources that it has.
        for (const auto &[field, letter] :
             {std::pair{"invoice_document_guid", "S"}, std::pair{"invoice_document_item_guid", "D"},
              std::pair{"bank_document_item_guid", "B"}, std::pair{"cash_document_item_guid", "P"},
              std::pair{"comp_document_item_guid", "V"}, std::pair{"misc_document_guid", "E"}}) {
            // The order decides when a row has several sources. A row with no invoice guid but a
            // bank item guid ends with kind "B", and the cash, compensation and miscellaneous
            // fields are not looked at.
            guid = focusedText(field);
            if (!guid.isEmpty()) {
                kind = QString::fromLatin1(letter);
                break;
            }
        }
        site = focusedText("record_create_site_code");
        number = focusedText("document_number");
    }
    ShowSentDemandNotes(this, m_customerId, guid, kind, site, number, 0);
}

// Besides a loaded list this needs one partner's id; frissit() has already limited the button to
// the customer kind. The payment deadlines of the criteria go along as the period.
void TujfolyszForm::kamatClick()
{
    // The interest is computed for one partner's invoices.
    if (!m_rows->Active() || m_rows->RecordCount() == 0 || m_customerId == 0)
        return;
    const QDate from = qiro::ToOptionalQDate(fiztol->Date()), to = qiro::ToOptionalQDate(fizig->Date());
    PrintLateInterestList(this, m_params, e_partner->text(), RG_kif->currentIndex(), qiro::ShortDateText(to),
                          qiro::ShortDateText(from));
}
