/*
 * Builds and runs a search window for invoice lines, with the criteria on one page and the result
 * grid on the other. Criteria() reads the widgets into one struct, refresh() has the SQL and the
 * columns built from it, opens q_sum, and dbgrid3 shows its rows. A changed criterion normally
 * ends in search_reset(), which closes q_sum so that old rows do not stand beside new criteria;
 * the loading flag mutes this while code fills the widgets. ShowInvoiceItemSearch() opens the
 * window modally, filled by init_form() or by a saved set, and hands back the ids of the chosen
 * lines.
 */
#include "invoicing/search/billlist.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/sqlbuilders.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/countrycode.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/invbookingcode.h"
#include "partners/documentagent.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"
#include <QAction>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;

namespace {

// Invoice types that are only outgoing or only incoming (the direction a type presets).
bool BillListOutgoingOnly(int type)
{
    // A type in neither of the two lists, 7 for example, leaves both directions ticked when
    // init_form() presets it.
    return type == 1 || type == 2 || type == 5 || type == 13 || type == 23;
}

// Shares no number with the outgoing list, and must not: init_form() unticks outgoing for a type
// found here and incoming for a type found there, so a type in both would leave no direction
// ticked. Type 3 gives outgoing off and incoming on.
bool BillListIncomingOnly(int type)
{
    return type == 3 || type == 4;
}

// Returns the query to the caller as owner and creates its data source through the reference. The
// source holds the query's plain address, so the two must be kept together for as long as anything
// reads through the source.
std::unique_ptr<TZRpcClientDBQuery> BillListQuery(QObject *owner, std::unique_ptr<TDataSource> &source)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    // Without the data module the query simply gets no session. The constructor makes the same
    // allowance further down, so the window can still be built then.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    source = std::make_unique<TDataSource>();
    // The address stays valid after the return, because moving a unique_ptr hands over the object
    // and does not move it.
    source->SetDataSet(q.get());
    return q;
}

} // namespace

// Works in a fixed order: widgets, layouts that adopt them, visibility by system flags and rights,
// the result page, and the signal connections near the end. Start values set before the
// connections reach no handler; for those set afterwards the loading flag is still on.
Tbill_list_frm::Tbill_list_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("bill_list_frm"));
    setWindowTitle(GetLangText(1003209, QStringLiteral("Invoice item search")));
    // Stays on until the lists have been ticked at the end. Without it a key change signalled by
    // dbc_invtype would untick chk_allinvtype, although every type has just been ticked.
    loading = true;
    // The captions hold accented letters and are read as UTF-8; the object names are plain ASCII,
    // for which the Latin-1 form is enough.
    const auto check = [this](const char *name, int id, const char *text, bool checked) {
        auto *c = new QCheckBox(GetLangText(id, QString::fromUtf8(text)), this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(checked);
        return c;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto button = [this](const char *name, int id, const char *text) {
        QPushButton *b = inv::NewButton(this, name, id, text);
        // Qt lets a focused push button in a dialog take the Enter key by itself. With that off,
        // Enter goes to the button made default explicitly, which is b_search or, with lines to
        // choose, Okbtn.
        b->setAutoDefault(false);
        return b;
    };
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Both pages are created without a parent; addTab() gives them to the tab widget, which owns
    // them from then on.
    ts_searchcrit = new QWidget;
    ts_result = new QWidget;
    PageControl1->addTab(ts_searchcrit, GetLangText(1003200, QStringLiteral("Search criteries")));
    PageControl1->addTab(ts_result, GetLangText(1003639, QStringLiteral("Invoice data")));

    chk_outgoing = check("chk_outgoing", 1000598, "Kimenő", true);
    chk_incoming = check("chk_incoming", 1000597, "Bejövő", true);
    chk_allinvtype = check("chk_allinvtype", 0, "Összes számla típus", true);
    chk_by_items = check("chk_by_items", 1003046, "tételesen", false);
    chk_by_part = check("chk_by_part", 1057020, "Résznév szerint", false);
    chk_cus_by_part = check("chk_cus_by_part", 0, "Résznév szerint", false);
    chk_quantity = check("chk_quantity", 1010795, "Mennyiség", true);
    chk_netto = check("chk_netto", 1003194, "Nettó összeg", true);
    chk_vat = check("chk_vat", 0, "Áfa", false);
    chk_brutto = check("chk_brutto", 1003074, "Bruttó", false);
    chk_base_netto = check("chk_base_netto", 9664004, "Alap nettó", false);
    chk_discount = check("chk_discount", 2212192, "Kedvezmény", false);
    chk_supl_value = check("chk_supl_value", 0, "Száll.ért.", false);
    chk_rabbat = check("chk_rabbat", 0, "Akt. rabbat", false);
    chk_shop_service = check("chk_shop_service", 9664005, "Bolt/Szerviz", false);
    chk_in_out = check("chk_in_out", 0, "Kimenő/bejövő szla", false);
    chk_has_discount = check("chk_has_discount", 0, "Van engedménye", false);
    chk_settled = check("chk_settled", 0, "kiegyenlitettek", true);
    chk_unsettled = check("chk_unsettled", 0, "kiegyenlitetlenek", true);
    chk_part_settled = check("chk_part_settled", 0, "Részben kiegyenlitett", true);
    chk_over_settled = check("chk_over_settled", 0, "Túl egyenlitett", true);
    chk_by_part_art = check("chk_by_part_art", 1057020, "Résznév szerint", false);
    chk_by_part_searcvalue = check("chk_by_part_searcvalue", 1057020, "Résznév szerint", false);
    chk_notarticle_not = check("chk_notarticle_not", 0, "Árjegyzéken kívüli nem kell", false);
    chk_parts_not = check("chk_parts_not", 1003556, "Cikk nélkül", false);
    chk_not_deposit = check("chk_not_deposit", 0, "Beszámított előleg nem kell", false);
    // Only a loaded criteria set says whether the lines left off the print are wanted.
    cbNON_PRINTABLE_ITEM = check("cbNON_PRINTABLE_ITEM", 0, "Nem nyomtatandó tétel", false);
    // The third state stands for no filter: Criteria() turns partially checked into All, ticked
    // into Yes and unticked into No. With two states only, an untouched box would already exclude
    // lines.
    cbNON_PRINTABLE_ITEM->setTristate(true);
    cbNON_PRINTABLE_ITEM->setCheckState(Qt::PartiallyChecked);
    // An explicit hide() lasts when the box is later put into a layout, so it takes its place in
    // the row without being seen.
    cbNON_PRINTABLE_ITEM->hide();
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto checkCombo = [this](const char *name, const char *key, TDataSource *source) {
        return inv::NewLookupCheckCombo(this, name, key, source);
    };
    // The lists of the criteria: id and description, read once.
    m_lists = std::make_unique<inv::TSearchLists>(this);
    const auto list = [this](const char *sql) { return m_lists->Read(QString::fromUtf8(sql)); };
    const auto combo = [this](const char *name, TDataSource *source) { return inv::NewLookupCombo(this, name, source); };
    // Only the invoice types the user has the right to, named in the user's language.
    q_invtype = BillListQuery(this, ds_invtype);
    // The right is checked inside the SQL, so the record count of this list is the number of types
    // this user may see. Criteria() compares the ticked keys with exactly that count to recognise
    // "all types".
    q_invtype->SetSql({QStringLiteral("select inv_type_id, nvl(paramsname('INV_TYPE', :langid, inv_type_id), "
                                      "description) description from inv_type where get_sm_right(null, 'INV_TYPE', "
                                      "inv_type_id, :usr, null) > 0 order by 2")});
    // The language index is sent raised by one, as refresh() also does for the query builder:
    // index 0 becomes language 1. Without the data module language 1 and user 0 are sent.
    qiro::masterdata::SetRegisterParam(*q_invtype, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*q_invtype, QStringLiteral("usr"), dm ? dm->LoggedUserData().id : 0);
    q_paytype = BillListQuery(this, ds_paytype);
    q_paytype->SetSql({QStringLiteral("select paytype_id, description from paytype order by paytype_id")});
    // Each query has its own try block, so a failure of the first does not keep the second from
    // opening and neither stops the window from being built.
    for (TZRpcClientDBQuery *q : {q_invtype.get(), q_paytype.get()}) {
        try {
            q->Open();
        } catch (const std::exception &) {
            // No list on this server: the criterion offers nothing.
        }
    }
    // The check boxes keep a link to the source behind a plain pointer, and the source belongs to
    // a member of the form. The destructor therefore cuts these links before the members go.
    dbc_invtype = checkCombo("dbc_invtype", "INV_TYPE_ID", ds_invtype.get());
    dbc_paytype = checkCombo("dbc_paytype", "PAYTYPE_ID", ds_paytype.get());
    // This list and the following ones name their key id in the SQL, so the boxes are given the
    // key field ID. Where the column keeps its own name, as for dbc_invtype, dbc_paytype and
    // dbc_statcode, the box must name that column instead.
    dbc_custype = checkCombo("dbc_custype", "ID",
                             list("select custype_id id, description from custype where deleted is null order by 2"));
    dbc_export_type = checkCombo("dbc_export_type", "ID",
                                 list("select item_id id, description from code_list where list_name = "
                                      "'export_type' and deleted is null order by item_id"));
    dbc_brands = checkCombo("dbc_brands", "ID",
                            list("select brand_id id, brand description from ncar_brand where deleted is null "
                                 "order by 2"));
    dbc_costcover = checkCombo("dbc_costcover", "ID",
                               list("select costcover_id id, costcover_code || ' ' || name description from "
                                    "costcover where deleted is null order by 2"));
    q_invbook = BillListQuery(this, ds_invbook);
    // With kind 0 the first half of the condition holds for every row and the codes of both
    // directions are listed; another kind lets through only the codes with that in_out_flag. The
    // query is not opened here, since the rows depend on the direction boxes; invbook_init()
    // passes both on.
    q_invbook->SetSql({QStringLiteral("select book_id id, booking_code || ' ' || nvl(description, '') description "
                                      "from inv_booking_codes where deleted is null and (:kind = 0 or in_out_flag = "
                                      ":kind) order by 2")});
    dbc_jogcim = checkCombo("dbc_jogcim", "ID", ds_invbook.get());
    dbc_taxcode = checkCombo("dbc_taxcode", "ID",
                             list("select tax_id id, code description from taxcode where deleted is null order by 2"));
    dbc_site = combo("dbc_site", list("select site_id id, nvl(site_name, name) description from site where deleted "
                                      "is null order by 2"));
    dbc_artgroup = combo("dbc_artgroup", list("select artgroup_id id, code || ' ' || description description from "
                                              "artgroup where deleted is null order by 2"));
    dbc_statcodetype = combo("dbc_statcodetype", list("select statcodetype_id id, name description from "
                                                      "statcode_type where deleted is null order by 2"));
    q_statcodes = BillListQuery(this, ds_statcodes);
    // Stays closed until a stat code type is chosen, because the parameter has no value before
    // that. dbc_statcodetypeChanged() sets it and opens the query.
    q_statcodes->SetSql({QStringLiteral("select statcode_id, statcode || ' ' || nvl(name, '') description from "
                                        "user_statcode where deleted is null and statcodetype_id = :pstatcode order "
                                        "by statcode")});
    dbc_statcode = checkCombo("dbc_statcode", "STATCODE_ID", ds_statcodes.get());
    chk_hand_statcode = check("chk_hand_statcode", 0, "Kézi statkód", false);
    chk_pdp = check("chk_pdp", 0, "Van konkurens cikke", false);
    e_statcode = edit("e_statcode");
    // Shares its place in the row with dbc_statcode. One of the two is shown at a time, and
    // chk_hand_statcode swaps them.
    e_statcode->hide();
    dbc_searchtype = combo("dbc_searchtype", list("select code id, description from code_list where list_name = "
                                                  "'searchtype' and deleted is null order by item_id"));
    chk_replace = check("chk_replace", 1002220, "Helyettesítőkre is keres", false);
    chk_synonym = check("chk_synonym", 1002242, "Szinonimákra is keres", false);
    chk_by_part_ksh = check("chk_by_part_ksh", 1057020, "Résznév szerint", false);
    dbc_art_bookinggroup = combo("dbc_art_bookinggroup", list("select artgroup_id id, code || ' ' || description "
                                                              "description from art_booking_group where deleted is "
                                                              "null order by 2"));
    dbc_margin = combo("dbc_margin", list("select margin_id id, code || ' ' || description description from margin "
                                          "where deleted is null order by 2"));
    // A type without a name is listed by its number, because nvl falls back to the id turned into
    // text.
    dbc_ksh = combo("dbc_ksh", list("select ksh_type_id id, nvl(paramsname('KSH_TYPE', def_language, ksh_type_id), "
                                    "to_char(ksh_type_id)) description from ksh_type where deleted is null order by "
                                    "2"));
    e_ksh = edit("e_ksh");
    chk_own_insurance = check("chk_own_insurance", 0, "Saját biztosítós", false);
    // The answer is stored as a number in the item data and read back by BillListYesNoAll(), so
    // the caption may be translated freely. The position matters too: index 2 is All here, and
    // b_delete_critClick() sets the same index.
    const auto yesNoAll = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItem(GetLangText(0, QStringLiteral("Igen")), int(inv::TYesNoAll::Yes));
        c->addItem(GetLangText(0, QStringLiteral("Nem")), int(inv::TYesNoAll::No));
        c->addItem(GetLangText(0, QStringLiteral("Mind")), int(inv::TYesNoAll::All));
        c->setCurrentIndex(2);
        return c;
    };
    cb_negative = yesNoAll("cb_negative");
    cb_quick_order_price = yesNoAll("cb_quick_order_price");
    cb_rabbat = new QComboBox(this);
    cb_rabbat->setObjectName(QStringLiteral("cb_rabbat"));
    // The empty first entry means that no margin is compared, and chk_rabbatClick() returns to it.
    // The other entries go into the criteria by their text as the operator, so they must stay as
    // they are and are not translated.
    cb_rabbat->addItems({QString(), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                         QStringLiteral(">="), QStringLiteral(">"), QStringLiteral("<>")});
    const auto number = [this](const char *name, double low) {
        auto *n = new QDoubleSpinBox(this);
        n->setObjectName(QLatin1String(name));
        // Qt's own range for this box ends at 99.99, so a range has to be set before amounts can
        // be entered. The margin box goes down to -1000, the two value limits are as wide below
        // zero as above it.
        n->setRange(low, 999999999999.0);
        n->setDecimals(2);
        return n;
    };
    ce_rabbat = number("ce_rabbat", -1000);
    ne_value_from = number("ne_value_from", -999999999999.0);
    ne_value_to = number("ne_value_to", -999999999999.0);
    e_customer = edit("e_customer");
    e_customerButton = new QToolButton(this);
    e_customerButton->setObjectName(QStringLiteral("e_customerButton"));
    e_customerButton->setText(QStringLiteral("..."));
    ZSpb_cusevents = new QToolButton(this);
    ZSpb_cusevents->setObjectName(QStringLiteral("ZSpb_cusevents"));
    ZSpb_cusevents->setText(QStringLiteral("!"));
    // Opens the events of a chosen partner, so it stays off while customer_id is 0. Choosing a
    // partner through e_customerButtonClick() turns it on, typing into the box turns it off again.
    ZSpb_cusevents->setEnabled(false);
    ce_agent = edit("ce_agent");
    ce_agentButton = new QToolButton(this);
    ce_agentButton->setObjectName(QStringLiteral("ce_agentButton"));
    ce_agentButton->setText(QStringLiteral("..."));
    ce_country = edit("ce_country");
    ce_insurance = edit("ce_insurance");
    ce_insuranceButton = new QToolButton(this);
    ce_insuranceButton->setObjectName(QStringLiteral("ce_insuranceButton"));
    ce_insuranceButton->setText(QStringLiteral("..."));
    e_project = edit("e_project");
    // The box shows the project's name while the search uses project_code, so free typing would
    // let the two drift apart. The event filter still sees the keys, which is how Delete can clear
    // the project.
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    b_prjsel = new QToolButton(this);
    b_prjsel->setObjectName(QStringLiteral("b_prjsel"));
    b_prjsel->setText(QStringLiteral("..."));
    e_shipment_from = edit("e_shipment_from");
    e_shipment_to = edit("e_shipment_to");
    ce_countryButton = new QToolButton(this);
    ce_countryButton->setObjectName(QStringLiteral("ce_countryButton"));
    ce_countryButton->setText(QStringLiteral("..."));
    e_artnumber = edit("e_artnumber");
    e_artnumberButton = new QToolButton(this);
    e_artnumberButton->setObjectName(QStringLiteral("e_artnumberButton"));
    e_artnumberButton->setText(QStringLiteral("..."));
    e_artname = edit("e_artname");
    e_invnumber_from = edit("e_invnumber_from");
    e_invnumber_to = edit("e_invnumber_to");
    e_filing_from = edit("e_filing_from");
    e_filing_to = edit("e_filing_to");
    e_order_no = edit("e_order_no");
    e_item_memo = edit("e_item_memo");
    e_head_memo = edit("e_head_memo");
    e_lic_plate = edit("e_lic_plate");
    e_searchvalue = edit("e_searchvalue");
    ce_inv_partnumber = edit("ce_inv_partnumber");
    // These date boxes can be empty, which a plain QDateEdit cannot express. They are emptied by
    // SetOptionalDate() with an invalid QDate() and read by OptionalDate(); reading date()
    // directly would miss the empty state.
    de_perform_from = inv::NewOptionalDateEdit(this, "de_perform_from");
    de_perform_to = inv::NewOptionalDateEdit(this, "de_perform_to");
    de_create_from = inv::NewOptionalDateEdit(this, "de_create_from");
    de_create_to = inv::NewOptionalDateEdit(this, "de_create_to");
    de_vat_from = inv::NewOptionalDateEdit(this, "de_vat_from");
    de_vat_to = inv::NewOptionalDateEdit(this, "de_vat_to");
    de_deadline_from = inv::NewOptionalDateEdit(this, "de_deadline_from");
    de_deadline_to = inv::NewOptionalDateEdit(this, "de_deadline_to");
    de_rec_cre_from = inv::NewOptionalDateEdit(this, "de_rec_cre_from");
    de_rec_cre_to = inv::NewOptionalDateEdit(this, "de_rec_cre_to");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMaximumHeight(110);
    Button1 = button("Button1", 1003197, "Define");
    b_search = button("b_search", 1005305, "Search");
    b_search->setDefault(true);
    b_close = button("b_close", 1000037, "Close");
    b_delete_crit = button("b_delete_crit", 0, "Feltétel &törlés");
    b_load_crit = button("b_load_crit", 0, "Feltétel betöltés");
    rb_date_choi = button("rb_date_choi", 0, "&---");
    rb_chose_vatdate = button("rb_chose_vatdate", 0, "&---");
    btn_chose_credate = button("btn_chose_credate", 0, "&---");
    btn_chose_deadline = button("btn_chose_deadline", 0, "&---");
    btn_chose_rec_cre_d = button("btn_chose_rec_cre_d", 0, "&---");

    // The labels are made without a parent; the window that owns the layout takes them over when
    // they are added.
    const auto label = [](const char *text) { return new QLabel(GetLangText(0, QString::fromUtf8(text))); };
    const auto row = [&](std::initializer_list<QWidget *> widgets) {
        auto *h = new QHBoxLayout;
        // Line edits and combo boxes get a stretch of 1 and share the spare width; buttons and
        // check boxes get 0 and keep their own size.
        for (QWidget *w : widgets)
            h->addWidget(w, qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ? 1 : 0);
        return h;
    };
    // Puts a from-to pair into columns 0 to 3. With no second box, columns 2 and 3 stay free and
    // the caller may use them: row 12 of the head page holds the order number on the left and the
    // plate number on the right.
    const auto pairRow = [&](QGridLayout *g, int r, const char *text, QWidget *a, QWidget *b) {
        g->addWidget(label(text), r, 0);
        g->addWidget(a, r, 1);
        if (b) {
            g->addWidget(label("-ig"), r, 2);
            g->addWidget(b, r, 3);
        }
    };
    pctrl_searchtabs = new QTabWidget(this);
    pctrl_searchtabs->setObjectName(QStringLiteral("pctrl_searchtabs"));
    ts_head_data = new QWidget;
    ts_item_data = new QWidget;
    pctrl_searchtabs->addTab(ts_head_data, GetLangText(0, QStringLiteral("Számla fej adatok")));
    pctrl_searchtabs->addTab(ts_item_data, GetLangText(0, QStringLiteral("Számla tétel adatok")));

    auto *g = new QGridLayout(ts_head_data);
    g->addWidget(chk_outgoing, 0, 0);
    g->addWidget(chk_incoming, 0, 1);
    g->addWidget(chk_allinvtype, 0, 2);
    g->addWidget(dbc_invtype, 0, 3);
    g->addWidget(new QLabel(GetLangText(2002414, QStringLiteral("Ügyfél"))), 1, 0);
    g->addLayout(row({e_customer, e_customerButton, ZSpb_cusevents, chk_cus_by_part}), 1, 1);
    g->addWidget(label("Fizetési mód"), 1, 2);
    g->addWidget(dbc_paytype, 1, 3);
    g->addWidget(label("Partner típus"), 2, 0);
    g->addWidget(dbc_custype, 2, 1);
    g->addWidget(label("Értékesítés iránya"), 2, 2);
    g->addWidget(dbc_export_type, 2, 3);
    auto *agentLabel = label("Ügynök");
    g->addWidget(agentLabel, 3, 0);
    g->addLayout(row({ce_agent, ce_agentButton}), 3, 1);
    g->addWidget(label("Ország"), 3, 2);
    g->addLayout(row({ce_country, ce_countryButton}), 3, 3);
    pairRow(g, 4, "Számlaszám -tól", e_invnumber_from, e_invnumber_to);
    pairRow(g, 5, "Iktatószám", e_filing_from, e_filing_to);
    pairRow(g, 6, "Teljesítés -tól", de_perform_from, de_perform_to);
    pairRow(g, 7, "Áfa dátum -tól", de_vat_from, de_vat_to);
    pairRow(g, 8, "Számla kelte -tól", de_create_from, de_create_to);
    pairRow(g, 9, "Fizetési határidő -tól", de_deadline_from, de_deadline_to);
    pairRow(g, 10, "Rögzítés dátuma -tól", de_rec_cre_from, de_rec_cre_to);
    // The row numbers repeat those of the date pairs just above, which places each chooser button
    // in column 4 beside its own range. Moving a date pair means changing the number here as well.
    for (const auto &[row, b] : {std::pair{6, rb_date_choi}, std::pair{7, rb_chose_vatdate},
                                 std::pair{8, btn_chose_credate}, std::pair{9, btn_chose_deadline},
                                 std::pair{10, btn_chose_rec_cre_d}})
        g->addWidget(b, row, 4);
    auto *siteLabel = label("Telephely");
    g->addWidget(siteLabel, 11, 0);
    g->addWidget(dbc_site, 11, 1);
    auto *brandLabel = label("Márka");
    g->addWidget(brandLabel, 11, 2);
    g->addWidget(dbc_brands, 11, 3);
    pairRow(g, 12, "Rendelésszám", e_order_no, nullptr);
    g->addWidget(label("Rendszám"), 12, 2);
    g->addWidget(e_lic_plate, 12, 3);
    pairRow(g, 13, "Fej megjegyzés", e_head_memo, nullptr);
    g->addLayout(row({chk_settled, chk_unsettled, chk_part_settled, chk_over_settled}), 14, 0, 1, 4);
    g->addWidget(label("Biztosító"), 15, 0);
    g->addLayout(row({ce_insurance, ce_insuranceButton, chk_own_insurance}), 15, 1);
    auto *projectLabel = label("Projekt");
    g->addWidget(projectLabel, 15, 2);
    g->addLayout(row({e_project, b_prjsel}), 15, 3);
    pairRow(g, 16, "Szállítólevél szám", e_shipment_from, e_shipment_to);
    g->setRowStretch(17, 1);

    auto *gi = new QGridLayout(ts_item_data);
    gi->addWidget(label("Cikkszám"), 0, 0);
    gi->addLayout(row({e_artnumber, e_artnumberButton, chk_by_part_art}), 0, 1);
    gi->addWidget(label("Cikknév"), 0, 2);
    gi->addLayout(row({e_artname, chk_by_part}), 0, 3);
    gi->addWidget(label("Cikkcsoport"), 1, 0);
    gi->addWidget(dbc_artgroup, 1, 1);
    auto *partNumberLabel = label("Számlázási cikkszám");
    gi->addWidget(partNumberLabel, 1, 2);
    gi->addWidget(ce_inv_partnumber, 1, 3);
    gi->addWidget(label("Special search"), 2, 0);
    gi->addWidget(dbc_searchtype, 2, 1);
    gi->addLayout(row({e_searchvalue, chk_by_part_searcvalue}), 2, 3);
    gi->addWidget(label("Statkód típus"), 10, 0);
    gi->addWidget(dbc_statcodetype, 10, 1);
    gi->addLayout(row({dbc_statcode, e_statcode, chk_hand_statcode, chk_pdp}), 10, 3);
    gi->addWidget(label("Jogcím"), 3, 0);
    gi->addWidget(dbc_jogcim, 3, 1);
    gi->addWidget(label("Áfa kód"), 3, 2);
    gi->addWidget(dbc_taxcode, 3, 3);
    gi->addWidget(label("Költséghely"), 4, 0);
    gi->addWidget(dbc_costcover, 4, 1);
    pairRow(gi, 5, "Tétel megjegyzés", e_item_memo, nullptr);
    gi->addLayout(row({chk_notarticle_not, chk_parts_not, chk_not_deposit, cbNON_PRINTABLE_ITEM}), 6, 0, 1, 4);
    gi->addWidget(label("Helyesbítő (negatív) tétel"), 7, 0);
    gi->addWidget(cb_negative, 7, 1);
    gi->addWidget(label("Gyors rendelés eladási ár"), 7, 2);
    gi->addWidget(cb_quick_order_price, 7, 3);
    pairRow(gi, 8, "Tétel értékhatár", ne_value_from, ne_value_to);
    auto *marginLabel = label("Value of rabbat");
    gi->addWidget(marginLabel, 9, 0);
    gi->addLayout(row({cb_rabbat, ce_rabbat}), 9, 1);
    gi->addLayout(row({chk_replace, chk_synonym}), 11, 0, 1, 4);
    gi->addWidget(label("Árréscsoport"), 12, 0);
    gi->addWidget(dbc_margin, 12, 1);
    gi->addWidget(label("Könyvelési csoport"), 12, 2);
    gi->addWidget(dbc_art_bookinggroup, 12, 3);
    auto *kshLabel = label("KSH");
    gi->addWidget(kshLabel, 13, 0);
    gi->addWidget(dbc_ksh, 13, 1);
    gi->addLayout(row({e_ksh, chk_by_part_ksh}), 13, 3);
    gi->setRowStretch(14, 1);

    // The value boxes stand in a block beside the field list, so that their captions are
    // whole and the window keeps its height.
    auto *values = new QGridLayout;
    // Fills the block four to a row. chk_brutto has index 5, so it lands in row 5 / 4 = 1 and
    // column 5 % 4 = 1; the twelve boxes make three full rows.
    int valueIndex = 0;
    for (QCheckBox *c : {chk_quantity, chk_base_netto, chk_discount, chk_netto, chk_vat, chk_brutto, chk_supl_value,
                         chk_rabbat, chk_by_items, chk_shop_service, chk_in_out, chk_has_discount}) {
        values->addWidget(c, valueIndex / 4, valueIndex % 4);
        ++valueIndex;
    }
    auto *fieldsRow = new QHBoxLayout;
    fieldsRow->addLayout(values);
    fieldsRow->addWidget(ListBox1, 1);
    fieldsRow->addWidget(Button1, 0, Qt::AlignTop);
    auto *critButtons = new QHBoxLayout;
    critButtons->addWidget(b_search);
    critButtons->addWidget(b_delete_crit);
    critButtons->addWidget(b_load_crit);
    critButtons->addStretch(1);
    critButtons->addWidget(b_close);
    auto *critLayout = new QVBoxLayout(ts_searchcrit);
    critLayout->addWidget(pctrl_searchtabs, 1);
    critLayout->addLayout(fieldsRow);
    critLayout->addLayout(critButtons);

    // What the system uses and the user may see.
    const bool agents = dm && dm->GetSysParamFlag(QStringLiteral("use_agent"));
    for (QWidget *w : std::initializer_list<QWidget *>{agentLabel, ce_agent, ce_agentButton})
        w->setVisible(agents);
    const bool projects = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{projectLabel, e_project, b_prjsel})
        w->setVisible(projects);
    const bool ksh = dm && dm->GetSysParamFlag(QStringLiteral("use_KSH"));
    for (QWidget *w : std::initializer_list<QWidget *>{kshLabel, dbc_ksh, e_ksh, chk_by_part_ksh})
        w->setVisible(ksh);
    // Hiding the box has an effect beyond the screen: Criteria() sets usesInvoicePartNumbers from
    // whether it is hidden.
    const bool partNumbers = dm && dm->GetSysParamFlag(QStringLiteral("uses_service_invoice_partnumbers"));
    partNumberLabel->setVisible(partNumbers);
    ce_inv_partnumber->setVisible(partNumbers);
    // Purchase values and margins only for those who may see purchase prices.
    const bool purchase = !dm || HasRight(QStringLiteral("can_view_beszerzar"), false);
    for (QWidget *w : std::initializer_list<QWidget *>{chk_supl_value, chk_rabbat, cb_rabbat, ce_rabbat, marginLabel})
        w->setVisible(purchase);
    // chk_rabbat starts unticked, so there is no margin to compare yet. chk_rabbatClick() turns
    // both boxes on when there is.
    cb_rabbat->setEnabled(false);
    ce_rabbat->setEnabled(false);
    // The make starts with the session's; changing it needs its own right.
    SelectAllCheckCombo(dbc_brands);
    // Every brand ticked counts as no filter in BillListTicked(). When the session has a brand,
    // these ticks are cleared and only that brand is set, so the search is narrowed from the
    // start.
    if (dm && dm->CurrentBrandId() > 0) {
        dbc_brands->GetCheckedList()->Clear();
        CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    }
    dbc_brands->setEnabled(!dm || HasRight(QStringLiteral("modify_system_brand"), false));
    (void)siteLabel;
    (void)brandLabel;

    datagrid = new TZcxGrid(ts_result);
    datagrid->setObjectName(QStringLiteral("datagrid"));
    q_sum = BillListQuery(this, ds_sum);
    q_sum->Name = QStringLiteral("q_sum");
    dbgrid3 = datagrid->CreateView();
    dbgrid3->setObjectName(QStringLiteral("dbgrid3"));
    dbgrid3->OptionsCustomize.ColumnFiltering = false;
    dbgrid3->SetFooterVisible(true);
    // init_form() may take this back: a caller who wants a single line gets single selection.
    dbgrid3->SetMultiSelect(true);
    dbgrid3->SetDataSource(ds_sum.get());
    chk_selectall = check("chk_selectall", 1003250, "Összes tétel kijelölése", false);
    b_back = button("b_back", 0, "<== &Vissza");
    Okbtn = button("Okbtn", 0, "Ok");
    cancelbtn = button("cancelbtn", 1000037, "Close");
    b_wiew = button("b_wiew", 1003057, "View");
    b_print = button("b_print", 1006024, "Print");
    b_xls = button("b_xls", 1104553, "&XLS file");
    b_sscsave = button("b_sscsave", 0, "Feltétel mentés");
    btn_cus_group_link = button("btn_cus_group_link", 0, "Partner csop. hozzárendelés");
    btn_cus_group_link->setEnabled(false);
    // Shown only by updateOk(), when a caller opened the window and the result has one row for
    // each invoice line.
    Okbtn->hide();
    auto *resultButtons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{chk_selectall, b_back, b_wiew, b_print, b_xls, b_sscsave,
                                                       btn_cus_group_link})
        resultButtons->addWidget(w);
    resultButtons->addStretch(1);
    resultButtons->addWidget(Okbtn);
    resultButtons->addWidget(cancelbtn);
    auto *resultLayout = new QVBoxLayout(ts_result);
    resultLayout->addWidget(datagrid, 1);
    resultLayout->addLayout(resultButtons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(1000, 720);
    // Holds the grid layout that came with a loaded criteria set. While it is closed or empty,
    // refresh() leaves the columns in their own arrangement.
    m_grid_widhts = std::make_unique<TZMemTable>();
    itemmenu = new QMenu(this);
    itemmenu->setObjectName(QStringLiteral("itemmenu"));
    m_mod_project = itemmenu->addAction(GetLangText(0, QStringLiteral("Project módosítás")));
    m_mod_project->setObjectName(QStringLiteral("m_mod_project"));
    m_mod_agent = itemmenu->addAction(GetLangText(0, QStringLiteral("Ügynök módosítás")));
    m_mod_agent->setObjectName(QStringLiteral("m_mod_agent"));
    m_mod_book = itemmenu->addAction(GetLangText(0, QStringLiteral("Jogcím módosítás")));
    m_mod_book->setObjectName(QStringLiteral("m_mod_book"));
    // With this policy Qt sends customContextMenuRequested instead of handling the right click
    // itself; the connection to itemmenuPopup() further down depends on it.
    dbgrid3->setContextMenuPolicy(Qt::CustomContextMenu);

    // The performance dates start with the previous 30 days.
    applyPreset(de_perform_from, de_perform_to, perform_preset);
    fields = inv::DefaultInvoiceItemFields();
    showFields();

    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    connect(b_back, &QPushButton::clicked, this, [this] { b_closeClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(Okbtn, &QPushButton::clicked, this, [this] {
        // updateOk() decides by these two states whether lines may be chosen, and the double click
        // on a row asks for the same. A hidden button can still be triggered from code, hence the
        // first test.
        if (!Okbtn->isHidden() && Okbtn->isEnabled())
            accept();
    });
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { b_delete_critClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(b_wiew, &QPushButton::clicked, this, [this] { b_wiewClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(b_load_crit, &QPushButton::clicked, this, [this] { b_load_critClick(); });
    connect(btn_cus_group_link, &QPushButton::clicked, this, [this] { btn_cus_group_linkClick(); });
    connect(m_mod_book, &QAction::triggered, this, [this] { m_mod_bookClick(); });
    connect(m_mod_project, &QAction::triggered, this, [this] { m_mod_projectClick(); });
    connect(m_mod_agent, &QAction::triggered, this, [this] { m_mod_agentClick(); });
    connect(ce_agentButton, &QToolButton::clicked, this, [this] { ce_agentButtonClick(); });
    connect(ce_insuranceButton, &QToolButton::clicked, this, [this] { ce_insuranceButtonClick(); });
    // A partner or country typed and not chosen is chosen on leaving the box (not when
    // leaving to close).
    for (const auto &[edit, id, pick] :
         {std::tuple{ce_agent, &agent_id, &Tbill_list_frm::ce_agentButtonClick},
          std::tuple{ce_insurance, &insurance_id, &Tbill_list_frm::ce_insuranceButtonClick},
          std::tuple{ce_country, &country_id, &Tbill_list_frm::ce_countryButtonClick},
          std::tuple{e_customer, &customer_id, &Tbill_list_frm::e_customerButtonClick}})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, id, pick] {
            // A part of the partner's name searches as typed.
            if (edit == e_customer && chk_cus_by_part->isChecked())
                return;
            // Typing sets the id to 0, so text with no id is text that nobody has chosen yet. The
            // signal arrives when the focus has already moved, and focusWidget() then names the
            // place the user went to; going to b_close must not open a chooser on the way out.
            if (!loading && *id <= 0 && !edit->text().trimmed().isEmpty() && QApplication::focusWidget() != b_close)
                (this->*pick)();
        });
    // Delete empties a lookup box.
    for (QComboBox *c : {dbc_artgroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_art_bookinggroup, dbc_searchtype})
        c->installEventFilter(this);
    // While one of these lists is dropped down, Enter chooses in it and must not search
    // (the popup's frame is the list's own child).
    for (QComboBox *c : {dbc_site, dbc_artgroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_art_bookinggroup,
                         dbc_searchtype})
        c->view()->parentWidget()->installEventFilter(this);
    // Choosing a brand makes Search the default again.
    connect(dbc_brands, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { b_search->setDefault(true); });
    connect(b_prjsel, &QToolButton::clicked, this, [this] { b_prjselClick(); });
    connect(e_artnumberButton, &QToolButton::clicked, this, [this] { e_artnumberButtonClick(); });
    // textEdited comes only from the user's typing, not from setText(). That is why a chooser can
    // set the id and then write the name into the box without this handler wiping the id. The
    // other lookup boxes rely on the same difference.
    connect(ce_insurance, &QLineEdit::textEdited, this, [this] {
        insurance_id = 0;
        search_reset();
    });
    connect(e_shipment_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // One number typed alone is copied as the end of the range, so 120 searches from 120 to
        // 120. The user can then change the end; setText() does not raise textEdited there, so no
        // second reset follows.
        e_shipment_to->setText(text);
        if (!text.isEmpty())
            inv::SetOptionalDate(de_perform_from, QDate());
        search_reset();
    });
    for (QLineEdit *e : {e_shipment_to, e_ksh})
        connect(e, &QLineEdit::textEdited, this, [this] { search_reset(); });
    for (QCheckBox *c : {chk_replace, chk_synonym, chk_by_part_ksh, chk_own_insurance})
        connect(c, &QCheckBox::clicked, this, [this] { search_reset(); });
    connect(ce_countryButton, &QToolButton::clicked, this, [this] { ce_countryButtonClick(); });
    connect(ce_agent, &QLineEdit::textEdited, this, [this] {
        agent_id = 0;
        search_reset();
    });
    connect(ce_country, &QLineEdit::textEdited, this, [this] {
        country_id = 0;
        search_reset();
    });
    connect(e_filing_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        e_filing_to->setText(text);
        // A whole filing number needs no performance dates.
        QString prefix;
        // Runs at each keystroke, so most texts seen here are unfinished. The dates are emptied
        // only when the text splits and yields both a prefix and a serial above zero; until then
        // the period stays as it was.
        int year = 0, serial = 0;
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!text.trimmed().isEmpty() && dm && dm->SplitVoucherNumber(text.trimmed(), prefix, year, serial, false) &&
            !prefix.isEmpty() && serial > 0) {
            inv::SetOptionalDate(de_perform_from, QDate());
            inv::SetOptionalDate(de_perform_to, QDate());
        }
        search_reset();
    });
    for (QLineEdit *e : {e_filing_to, e_lic_plate, e_searchvalue, ce_inv_partnumber})
        connect(e, &QLineEdit::textEdited, this, [this] { search_reset(); });
    for (QCheckBox *c : {chk_cus_by_part, chk_settled, chk_unsettled, chk_part_settled, chk_over_settled,
                         chk_by_part_art, chk_by_part_searcvalue, chk_not_deposit, chk_base_netto, chk_discount,
                         chk_supl_value, chk_has_discount})
        connect(c, &QCheckBox::clicked, this, [this] { search_reset(); });
    connect(chk_in_out, &QCheckBox::clicked, this, [this] { chk_in_outClick(); });
    // Connected to the index and not to a click, so it also runs when code sets the box back to
    // its first entry. The stat codes on offer therefore follow the type in each case.
    connect(dbc_statcodetype, &QComboBox::currentIndexChanged, this, [this] { dbc_statcodetypeChanged(); });
    connect(dbc_statcode, &TZDBLookupControl::OnKeyValueChanged, this, [this] { search_reset(); });
    connect(e_statcode, &QLineEdit::textEdited, this, [this] { search_reset(); });
    connect(chk_pdp, &QCheckBox::clicked, this, [this] { search_reset(); });
    // The box that is about to disappear is emptied first, so no hidden entry is left behind when
    // the user later switches back.
    connect(chk_hand_statcode, &QCheckBox::clicked, this, [this](bool checked) {
        // A code typed by hand or codes ticked from the list, never both.
        if (checked)
            dbc_statcode->GetCheckedList()->Clear();
        else
            e_statcode->clear();
        dbc_statcode->setVisible(!checked);
        e_statcode->setVisible(checked);
        search_reset();
    });
    connect(chk_shop_service, &QCheckBox::clicked, this, [this] { chk_shop_serviceClick(); });
    connect(chk_rabbat, &QCheckBox::clicked, this, [this](bool checked) {
        // The margin needs article lines, their net and their purchase value.
        if (checked) {
            // setChecked() does not raise clicked, so the handlers of these three boxes do not
            // run. chk_rabbatClick() below closes the old result for all of them together.
            chk_notarticle_not->setChecked(true);
            chk_netto->setChecked(true);
            chk_supl_value->setChecked(true);
        }
        chk_rabbatClick();
    });
    connect(chk_parts_not, &QCheckBox::clicked, this, [this] { chk_parts_notClick(); });
    connect(chk_notarticle_not, &QCheckBox::clicked, this, [this] { chk_notarticle_notClick(); });
    for (QComboBox *c : {dbc_site, dbc_artgroup, dbc_searchtype, cb_negative, cb_quick_order_price, cb_rabbat,
                         dbc_art_bookinggroup, dbc_margin, dbc_ksh})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { search_reset(); });
    // valueChanged also comes for values set by code, as when chk_rabbatClick() puts the margin
    // back to 0. The extra reset finds the result already closed, and during loading it does
    // nothing.
    for (QDoubleSpinBox *n : {ce_rabbat, ne_value_from, ne_value_to})
        connect(n, &QDoubleSpinBox::valueChanged, this, [this] { search_reset(); });
    for (TZDBCheckComboBox *c : {dbc_custype, dbc_export_type, dbc_brands, dbc_costcover, dbc_jogcim, dbc_taxcode})
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, [this] { search_reset(); });

    connect(dbgrid3, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { itemmenuPopup(pos); });
    // A date typed by hand is no longer the range's preset.
    const struct
    {
        // Ties each date pair to its preset member, its button and its title, so that one loop can
        // connect all five ranges in the same way.
        QDateEdit *from, *to;
        // Points to the form's member for this range. The value -1 means that the dates follow no
        // preset.
        int *preset;
        QPushButton *button;
        const char *title;
    } ranges[] = {
        {de_perform_from, de_perform_to, &perform_preset, rb_date_choi, "Teljesítés"},
        {de_vat_from, de_vat_to, &vat_preset, rb_chose_vatdate, "Áfa dátum"},
        {de_create_from, de_create_to, &create_preset, btn_chose_credate, "Számla kelte"},
        {de_deadline_from, de_deadline_to, &deadline_preset, btn_chose_deadline, "Fizetési határidő"},
        {de_rec_cre_from, de_rec_cre_to, &record_preset, btn_chose_rec_cre_d, "Rögzítés dátuma"},
    };
    for (const auto &r : ranges) {
        for (QDateEdit *d : {r.from, r.to})
            connect(d, &QDateEdit::dateChanged, this, [this, preset = r.preset] {
                // chooseDateRange() turns loading on while it writes dates, so a preset the user
                // has just picked is not overwritten with -1 by its own dates. Only a change from
                // outside that window gets here.
                if (!loading) {
                    *preset = -1;
                    search_reset();
                }
            });
        // The row is captured by copy because the table ends with the constructor. The pointers
        // inside it lead to widgets and members of the form and stay good as long as the form
        // does.
        connect(r.button, &QPushButton::clicked, this, [this, r] {
            chooseDateRange(r.from, r.to, *r.preset, GetLangText(0, QString::fromUtf8(r.title)));
        });
    }
    connect(e_customerButton, &QToolButton::clicked, this, [this] { e_customerButtonClick(); });
    // The chosen partner's history.
    connect(ZSpb_cusevents, &QToolButton::clicked, this, [this] {
        if (customer_id > 0)
            TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {customer_id, false},
                                 QStringLiteral("crm"));
    });
    connect(e_customer, &QLineEdit::textEdited, this, [this] {
        // The earlier choice no longer fits the text, so it is dropped, and with it access to that
        // partner's events. The text itself still goes into the criteria through customerText.
        customer_id = 0;
        ZSpb_cusevents->setEnabled(false);
        search_reset();
    });
    connect(e_invnumber_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Works like the shipment number: the first number is copied as the end, and the user may
        // widen the range afterwards.
        e_invnumber_to->setText(text);
        if (!text.isEmpty())
            inv::SetOptionalDate(de_perform_from, QDate());
        search_reset();
    });
    for (QLineEdit *e : {e_artnumber, e_artname})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            // After a choice both boxes describe the same article. When one is edited the other is
            // emptied, since its old number or name would otherwise stay on as a second condition
            // that no longer belongs to the first.
            if (article_id > 0)
                (e == e_artnumber ? e_artname : e_artnumber)->clear();
            article_id = 0;
            search_reset();
        });
    for (QLineEdit *e : {e_invnumber_to, e_order_no, e_item_memo, e_head_memo})
        connect(e, &QLineEdit::textEdited, this, [this] { search_reset(); });
    for (QCheckBox *c : {chk_outgoing, chk_incoming})
        connect(c, &QCheckBox::clicked, this, [this, c] { directionClick(c); });
    for (QCheckBox *c : {chk_quantity, chk_netto, chk_vat, chk_brutto, chk_by_items, chk_by_part})
        connect(c, &QCheckBox::clicked, this, [this] { search_reset(); });
    connect(chk_allinvtype, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            SelectAllCheckCombo(dbc_invtype);
        else
            dbc_invtype->setFocus();
        search_reset();
    });
    connect(dbc_invtype, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        // A change in the list ends "all types". The loading test exempts the ticks set by the
        // constructor and by b_delete_critClick(), which do select every type.
        if (!loading)
            chk_allinvtype->setChecked(false);
        search_reset();
    });
    connect(chk_selectall, &QCheckBox::clicked, this, [this](bool checked) {
        // Without an open result there are no rows to select; the box can be clicked before a
        // search because it stands on the result page from the start.
        if (!q_sum->Active())
            return;
        if (checked)
            dbgrid3->SelectAll();
        else
            dbgrid3->ClearSelection();
    });
    connect(dbgrid3, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double click chooses the row only where Ok would be accepted. In a window opened from
        // the menu Okbtn is hidden and nothing happens here.
        if (index.isValid() && !Okbtn->isHidden() && Okbtn->isEnabled())
            accept();
    });
    // All ticked is the neutral state for these lists: BillListTicked() and Criteria() turn a full
    // list into no filter.
    SelectAllCheckCombo(dbc_invtype);
    SelectAllCheckCombo(dbc_paytype);
    SelectAllCheckCombo(dbc_taxcode);
    // Needs the direction boxes in their final state and the filled query, so it comes after both.
    // It also opens the booking code list for the first time.
    invbook_init();
    loading = false;
    FinishCreate();
}

// Cuts the grid and the lists off their sources while everything still exists. The sources belong
// to members, which are destroyed right after this body, whereas the widgets are children of the
// form and go later, with its base class. A box left connected would hold a pointer to a source
// already gone in between.
Tbill_list_frm::~Tbill_list_frm()
{
    dbgrid3->SetDataSource(nullptr);
    for (TZDBCheckComboBox *c : {dbc_invtype, dbc_paytype, dbc_custype, dbc_export_type, dbc_brands, dbc_costcover,
                                 dbc_jogcim, dbc_taxcode, dbc_statcode})
        c->SetListSource(nullptr);
}

// Fills the criteria from the caller's arguments. What the caller fixes is marked on the widgets
// themselves, disabled or read-only, and b_delete_critClick() reads those marks to know what to
// keep. It then calls this method again with caller_args, so clearing returns to the caller's
// presets and not to an empty window.
void Tbill_list_frm::init_form(const TInvoiceItemSearchArgs &a)
{
    loading = true;
    if (!a.documentNumber.isEmpty()) {
        e_invnumber_from->setText(a.documentNumber);
        e_invnumber_to->setText(a.documentNumber);
        // The number is enough to find the invoice. With the preset period left in place, an older
        // invoice of that number would be missed.
        inv::SetOptionalDate(de_perform_from, QDate());
        inv::SetOptionalDate(de_perform_to, QDate());
        // A caller's own invoice number stays fixed without a customer; no set may change it.
        e_invnumber_from->setReadOnly(a.customerId <= 0);
        e_invnumber_to->setReadOnly(a.customerId <= 0);
        b_load_crit->setEnabled(a.customerId > 0);
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (a.articleId > 0 && dm) {
        // An id outranks the texts: number and name are looked up by it, and the replacement and
        // synonym wishes are not taken over, since Criteria() leaves both out for a chosen
        // article.
        article_id = a.articleId;
        e_artnumber->setText(dm->GetArticleNumber(a.articleId));
        e_artname->setText(dm->GetArticleName(a.articleId, dm->GetDefLangIndex() + 1));
    } else {
        e_artnumber->setText(a.articleNumber);
        e_artname->setText(a.articleName);
        chk_replace->setChecked(a.withReplacements);
        chk_synonym->setChecked(a.withSynonyms);
    }
    e_order_no->setText(a.orderNumber);
    // Has no widget of its own. The value goes straight into the criteria, so the user does not
    // see it as a filter on the page.
    currency_filter = a.currencyFilter;
    // Runs for both outcomes, enabling as well as disabling, because this method may be called
    // more than once on the same form.
    for (QWidget *w : articleCriteriaWidgets())
        w->setEnabled(a.articleCriteria);
    // A given partner comes first; the pay type counts only without one. Both are locked after
    // being set, so the user can neither change them nor clear them.
    if (a.customerId > 0) {
        customer_id = a.customerId;
        e_customer->setText(inv::CustomerName(a.customerId));
        e_customer->setEnabled(false);
        e_customerButton->setEnabled(false);
    } else if (a.payTypeId > 0) {
        dbc_paytype->GetCheckedList()->Clear();
        CheckComboSelectKeys(dbc_paytype, QString::number(a.payTypeId), QStringLiteral(","), true);
        dbc_paytype->setEnabled(false);
    }
    if (a.invoiceTypeId > 0) {
        // Each direction is dropped only when the type belongs wholly to the other one. Type 4
        // unticks outgoing and keeps incoming, type 1 does the reverse, and type 7 keeps both.
        chk_outgoing->setChecked(!BillListIncomingOnly(a.invoiceTypeId));
        chk_incoming->setChecked(!BillListOutgoingOnly(a.invoiceTypeId));
        chk_outgoing->setEnabled(false);
        chk_incoming->setEnabled(false);
        // The booking codes on offer depend on the direction boxes just set, so the list is
        // refilled now, before the caller's booking code is ticked further down.
        invbook_init();
        dbc_invtype->GetCheckedList()->Clear();
        CheckComboSelectKeys(dbc_invtype, QString::number(a.invoiceTypeId), QStringLiteral(","), true);
        chk_allinvtype->setChecked(false);
    }
    const QList<int> listed = inv::ParseInvoiceTypeList(a.invoiceTypeList);
    if (!listed.isEmpty()) {
        // When a single type was given as well, the list has already been cleared and that type
        // ticked above; clearing it again would lose it.
        if (a.invoiceTypeId <= 0)
            dbc_invtype->GetCheckedList()->Clear();
        QStringList keys;
        for (int t : listed)
            keys << QString::number(t);
        CheckComboSelectKeys(dbc_invtype, keys.join(u','), QStringLiteral(","), true);
        chk_allinvtype->setChecked(false);
    }
    // An empty field list from the caller means the usual fields, not a result without fields.
    fields = a.fields.isEmpty() ? inv::DefaultInvoiceItemFields() : a.fields;
    showFields();
    // Choosing lines needs one row for each line, and updateOk() offers Ok only with this box
    // ticked. The box is therefore locked, so the user cannot turn the result into sums that have
    // nothing to choose.
    chk_by_items->setChecked(a.chooseItems);
    chk_by_items->setEnabled(!a.chooseItems);
    // A caller must ask for several rows; a window not opened by a caller always allows them.
    // opened_by_routine has to be set before this method runs.
    dbgrid3->SetMultiSelect(a.multiSelect || !opened_by_routine);
    chk_selectall->setVisible(a.multiSelect && a.chooseItems);
    // The columns come as bits in one number, and 0 stands for quantity and net. Quantity and VAT
    // together, for example, tick these two boxes and untick net, since each box is set from its
    // own bit.
    const int values = a.valueColumns > 0 ? a.valueColumns : (inv::ivQuantity | inv::ivNetto);
    chk_quantity->setChecked(values & inv::ivQuantity);
    chk_netto->setChecked(values & inv::ivNetto);
    chk_vat->setChecked(values & inv::ivVat);
    chk_brutto->setChecked(values & inv::ivGross);
    chk_base_netto->setChecked(values & inv::ivBaseNetto);
    chk_discount->setChecked(values & inv::ivDiscount);
    // The purchase value only where it may be seen.
    chk_supl_value->setChecked((values & inv::ivPurchase) && !chk_supl_value->isHidden());
    // Asked with isHidden() because this may run before the window is shown, when isVisible()
    // would be false for every box.
    chk_rabbat->setChecked((values & inv::ivMargin) && !chk_rabbat->isHidden());
    chk_notarticle_not->setChecked(a.withoutOffList);
    chk_shop_service->setChecked(a.shopServiceSplit);
    // The partner type narrows a search over many partners, so it is left out when the partner is
    // already fixed. Once set it is locked, and clearing the criteria leaves it alone.
    if (a.customerId <= 0 && a.customerTypeId > 0) {
        dbc_custype->GetCheckedList()->Clear();
        CheckComboSelectKeys(dbc_custype, QString::number(a.customerTypeId), QStringLiteral(","), true);
        dbc_custype->setEnabled(false);
    }
    if (a.bookingCodeId > 0) {
        dbc_jogcim->GetCheckedList()->Clear();
        CheckComboSelectKeys(dbc_jogcim, QString::number(a.bookingCodeId), QStringLiteral(","), true);
    }
    // findData() returns -1 for a group that is not in the list, and max() raises that to 0, the
    // entry that stands for no choice elsewhere in this form.
    if (a.articleGroupId > 0)
        dbc_artgroup->setCurrentIndex(std::max(0, dbc_artgroup->findData(a.articleGroupId)));
    setProject(a.projectCode);
    // Sets the operator and value boxes according to the margin and split boxes filled above. The
    // reset at its end does nothing here, because loading is still on.
    chk_rabbatClick();
    // Only noted here; showEvent() starts the search once the window is up.
    m_searchAtOnce = a.searchAtOnce;
    loading = false;
}

namespace {

// The ticked keys of a list; every key ticked is no filter.
QList<int> BillListTicked(TZDBCheckComboBox *combo)
{
    // Returns an empty list in two cases, nothing ticked and everything ticked, and both mean no
    // filter. Of four rows, two ticked give two ids, while four or none give an empty list. If the
    // data set is not open the count cannot be compared, and the ticked keys are passed on as they
    // are.
    QList<int> out;
    const QStringList keys = CheckComboSelectedKeys(combo);
    const TDataSet *rows = combo->ListDataSet();
    if (rows && rows->Active() && keys.size() >= rows->RecordCount())
        return out;
    for (const QString &k : keys)
        out << k.toInt();
    return out;
}

// Relies on the item data being the enum's own number, as the constructor stores it.
inv::TYesNoAll BillListYesNoAll(const QComboBox *combo)
{
    return inv::TYesNoAll(combo->currentData().toInt());
}

} // namespace

// Only reads the widgets and changes nothing. The filing and shipment numbers are missing from the
// result, because splitting them can fail; refresh() adds them with splitFilingNumbers().
inv::TInvoiceItemCriteria Tbill_list_frm::Criteria() const
{
    inv::TInvoiceItemCriteria c;
    c.outgoing = chk_outgoing->isChecked();
    c.incoming = chk_incoming->isChecked();
    // Every type ticked is no filter (the list holds only the types the user may see).
    const QStringList keys = CheckComboSelectedKeys(dbc_invtype);
    // An empty type list will be read as "no filter", so the full selection is the one case in
    // which the keys are not copied.
    const TDataSet *types = dbc_invtype->ListDataSet();
    if (!(types && types->Active() && keys.size() >= types->RecordCount()))
        for (const QString &k : keys)
            c.invoiceTypes << k.toInt();
    // The list can be empty at this point for two opposite reasons, and the same test tells them
    // apart. Ten of ten ticked leaves it empty on purpose; none of ten ticked gets the type -1,
    // without which the search would return every type.
    if (c.invoiceTypes.isEmpty() && !(types && types->Active() && keys.size() >= types->RecordCount()))
        c.invoiceTypes << -1; // nothing ticked finds nothing
    c.payTypes = BillListTicked(dbc_paytype);
    c.customerId = customer_id;
    c.customerText = e_customer->text();
    c.customerByPart = chk_cus_by_part->isChecked();
    c.customerTypes = BillListTicked(dbc_custype);
    c.agentId = ce_agent->isVisible() || !isVisible() ? agent_id : 0;
    c.exportTypes = BillListTicked(dbc_export_type);
    c.countryId = country_id;
    c.brands = BillListTicked(dbc_brands);
    c.siteId = dbc_site->currentData().toInt();
    c.articleId = article_id;
    c.articleNumber = e_artnumber->text();
    c.articleNumberByPart = chk_by_part_art->isChecked();
    c.articleName = e_artname->text();
    c.articleNameByPart = chk_by_part->isChecked();
    // For a chosen article these criteria keep the struct's own defaults, even if the widgets
    // still show something. A new criterion that describes articles belongs inside this block.
    if (article_id <= 0) {
        c.articleGroupId = dbc_artgroup->currentData().toInt();
        // The first entry stands for no choice, so its data is not sent as a search type.
        c.searchType = dbc_searchtype->currentIndex() > 0 ? dbc_searchtype->currentData().toString() : QString();
        c.searchValue = e_searchvalue->text();
        c.searchValueByPart = chk_by_part_searcvalue->isChecked();
        // The ticked codes and the typed code exclude each other here as well, so only the form
        // that is shown reaches the query.
        if (!chk_hand_statcode->isChecked())
            for (const QString &k : CheckComboSelectedKeys(dbc_statcode))
                c.statCodes << k.toInt();
        c.statCodeText = chk_hand_statcode->isChecked() ? e_statcode->text() : QString();
        c.competitorCode = chk_pdp->isChecked();
        c.withSynonyms = chk_synonym->isChecked();
        c.withReplacements = chk_replace->isChecked();
        c.artBookingGroupId = dbc_art_bookinggroup->currentData().toInt();
        c.marginGroupId = dbc_margin->currentData().toInt();
        c.kshTypeId = dbc_ksh->currentData().toInt();
        c.kshNumber = e_ksh->text();
        c.kshNumberByPart = chk_by_part_ksh->isChecked();
    }
    c.insuranceId = insurance_id;
    c.ownInsurance = chk_own_insurance->isChecked();
    c.projectCode = project_code;
    // Read outside the article block because the type is needed for the stat code column of the
    // result too, and that column may be wanted for a single article as well.
    c.statCodeType = dbc_statcodetype->currentData().toInt();
    c.statCodeTypeName = c.statCodeType > 0 ? dbc_statcodetype->currentText() : QString();
    // Depends on whether the constructor hid the box, not on which tab is in front at the moment.
    c.usesInvoicePartNumbers = !ce_inv_partnumber->isHidden();
    c.invPartNumber = ce_inv_partnumber->text();
    c.withoutOffList = chk_notarticle_not->isChecked();
    c.partsNone = chk_parts_not->isChecked();
    c.noDeposit = chk_not_deposit->isChecked();
    c.negative = BillListYesNoAll(cb_negative);
    c.quickOrderPrice = BillListYesNoAll(cb_quick_order_price);
    c.nonPrintable = cbNON_PRINTABLE_ITEM->checkState() == Qt::PartiallyChecked ? inv::TYesNoAll::All
                     : cbNON_PRINTABLE_ITEM->isChecked()                         ? inv::TYesNoAll::Yes
                                                                                 : inv::TYesNoAll::No;
    c.costCovers = BillListTicked(dbc_costcover);
    c.bookCodes = BillListTicked(dbc_jogcim);
    c.taxCodes = BillListTicked(dbc_taxcode);
    c.invNumberFrom = e_invnumber_from->text();
    c.invNumberTo = e_invnumber_to->text();
    c.orderNo = e_order_no->text();
    c.licPlate = e_lic_plate->text();
    c.itemMemo = e_item_memo->text();
    c.headMemo = e_head_memo->text();
    c.performFrom = inv::OptionalDate(de_perform_from);
    c.performTo = inv::OptionalDate(de_perform_to);
    c.createFrom = inv::OptionalDate(de_create_from);
    c.createTo = inv::OptionalDate(de_create_to);
    c.vatFrom = inv::OptionalDate(de_vat_from);
    c.vatTo = inv::OptionalDate(de_vat_to);
    c.deadlineFrom = inv::OptionalDate(de_deadline_from);
    c.deadlineTo = inv::OptionalDate(de_deadline_to);
    c.recordFrom = inv::OptionalDate(de_rec_cre_from);
    c.recordTo = inv::OptionalDate(de_rec_cre_to);
    c.settled = chk_settled->isChecked();
    c.unsettled = chk_unsettled->isChecked();
    c.partlySettled = chk_part_settled->isChecked();
    c.overSettled = chk_over_settled->isChecked();
    c.currencyId = currency_filter;
    c.byItems = chk_by_items->isChecked();
    c.creditMode = credit_mode;
    // Boxes hidden for want of the right count as unticked.
    const auto ticked = [](const QCheckBox *box, int bit) { return box->isChecked() && box->isEnabled() ? bit : 0; };
    // The state of this one box stands for the right to see purchase prices, and it covers the
    // margin too, because a margin next to a net amount would give the purchase value away.
    const bool purchase = !chk_supl_value->isHidden();
    c.values = ticked(chk_quantity, inv::ivQuantity) | ticked(chk_base_netto, inv::ivBaseNetto) |
               ticked(chk_discount, inv::ivDiscount) | ticked(chk_netto, inv::ivNetto) | ticked(chk_vat, inv::ivVat) |
               ticked(chk_brutto, inv::ivGross) | (purchase ? ticked(chk_supl_value, inv::ivPurchase) : 0) |
               (purchase ? ticked(chk_rabbat, inv::ivMargin) : 0);
    c.shopService = chk_shop_service->isChecked();
    c.inOut = chk_in_out->isChecked();
    // The list of outgoing types is needed only to part the two directions, so the data module is
    // asked only then. It writes the list as text into the variable, and parsing turns it into
    // numbers.
    if (c.inOut) {
        QString outgoing;
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetDepositInvTypeList(outgoing);
        c.outgoingTypes = inv::ParseInvoiceTypeList(outgoing);
    }
    c.valueFrom = ne_value_from->value();
    c.valueTo = ne_value_to->value();
    c.withDiscount = chk_has_discount->isChecked();
    // The box is enabled only while a margin can be compared, see chk_rabbatClick(). Otherwise
    // operator and value keep the struct's defaults, whatever number the box still shows.
    if (cb_rabbat->isEnabled()) {
        c.marginOperator = cb_rabbat->currentText();
        c.marginValue = ce_rabbat->value();
    }
    c.fields = fields;
    return c;
}

// Splits the four filing and shipment numbers into prefix, year and serial and writes them
// straight into the given criteria. An empty box leaves its part untouched. At the first number
// that cannot be split it puts the cursor there and returns false, so the caller must drop the
// criteria: the numbers before it have already been written.
bool Tbill_list_frm::splitFilingNumbers(inv::TInvoiceItemCriteria &c)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    for (const auto &[edit, parts] : {std::pair{e_filing_from, &c.filingFrom}, std::pair{e_filing_to, &c.filingTo},
                                      std::pair{e_shipment_from, &c.shipmentFrom},
                                      std::pair{e_shipment_to, &c.shipmentTo}}) {
        const QString number = edit->text().trimmed();
        if (number.isEmpty() || !dm)
            continue;
        if (!dm->SplitVoucherNumber(number, parts->prefix, parts->year, parts->serial, true)) {
            edit->setFocus();
            return false;
        }
    }
    return true;
}

// Runs the search and returns true once the result is open, even with no rows in it. A message
// tells the user about a wrong entry before the old result is touched; only after these checks are
// the query closed and the columns rebuilt.
bool Tbill_list_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Both permissions are withdrawn first and given back only at the end, so that each early
    // return leaves them off.
    view_allowed = false;
    btn_cus_group_link->setEnabled(false);
    // Items are searched among the invoice types ticked: none ticked is no search.
    if (CheckComboSelectedKeys(dbc_invtype).isEmpty()) {
        // Stops here with a message, although Criteria() has its own answer to an empty list: the
        // type -1 would find nothing and the user would not learn why.
        AppMessageDlg(GetLangText(1011700, QStringLiteral("Nincs kiválasztva számla típus!")), mtWarning, mbOK);
        PageControl1->setCurrentWidget(ts_searchcrit);
        dbc_invtype->setFocus();
        return false;
    }
    // Not const, because splitFilingNumbers() completes it in the next step.
    inv::TInvoiceItemCriteria criteria = Criteria();
    if (!splitFilingNumbers(criteria))
        return false;
    // The returned object carries the SQL lines, the parameters, the columns to show and what may
    // be done with the result. They belong together, so the grid must be rebuilt from the same
    // object that fills q_sum.
    const inv::TInvoiceItemQuery query = inv::BuildInvoiceItemSql(criteria, dm ? dm->GetDefLangIndex() + 1 : 1);
    if (!query.errorText.isEmpty()) {
        AppMessageDlg(GetLangText(query.errorTextId, query.errorText), mtWarning, mbOK);
        // The stat code column needs its type: the items page, on the type box.
        if (query.errorTextId == 1011708) {
            // The outer page comes first, then the inner tab, then the box: the focus is of use
            // only on a box that the user can see.
            PageControl1->setCurrentWidget(ts_searchcrit);
            pctrl_searchtabs->setCurrentWidget(ts_item_data);
            dbc_statcodetype->setFocus();
        }
        return false;
    }
    // The result is closed before its columns are removed and its SQL is replaced, so the grid
    // does not read rows through columns that are going away.
    q_sum->Close();
    // The columns depend on the chosen fields and values, so none is kept from the last search.
    // The first one is deleted each time because the others move up.
    while (dbgrid3->ColumnCount() > 0)
        dbgrid3->DeleteColumn(dbgrid3->GetColumn(0));
    int sortIndex = 0;
    for (const inv::TInvoiceItemColumn &c : query.columns) {
        // Decides which columns sort the result: the first three that are visible and hold no
        // value. Of four plain columns the fourth is no longer a key. SBASE_NETTO and SDISC_VALUE
        // are excluded by name, as they are to be no sort keys even when they are neither summed
        // nor formatted.
        const bool valueColumn = c.summed || c.formatted;
        const bool sortKey = !c.hidden && !valueColumn && c.field != QLatin1String("SBASE_NETTO") &&
                             c.field != QLatin1String("SDISC_VALUE") && sortIndex < 3;
        // The limit of three works only if this call advances sortIndex, since the loop itself
        // does not raise it.
        inv::AddSearchResultColumn(dbgrid3, c.field, GetLangText(0, c.caption), c.hidden, c.summed, c.formatted,
                                   sortKey, sortIndex);
    }
    try {
        q_sum->SetSql(query.lines);
        for (const auto &p : query.params)
            qiro::masterdata::SetRegisterParam(*q_sum, p.first, p.second);
        q_sum->Open();
    } catch (const std::exception &e) {
        // At this point the grid already has the new columns but no rows. The false result keeps
        // b_searchClick() on the criteria page.
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // Comes before the layout of a loaded set, so that the set has the last word on the columns.
    dbgrid3->ApplyArrangement();
    // The layout of a loaded set is laid over every result.
    if (m_grid_widhts->Active() && !m_grid_widhts->IsEmpty())
        Tsscload_frm::ssc_apply_grid_layout(dbgrid3, m_grid_widhts.get());
    view_allowed = query.viewAllowed;
    // Takes the cursor back to the row named by relocate_field and relocate_value when the same
    // search is run again. b_searchClick() empties both first, so a new search looks for no
    // earlier row.
    inv::FocusSearchResultRow(dbgrid3, q_sum.get(), relocate_field, relocate_value);
    // Both conditions are needed: the query must be one with partner data, and the id column must
    // really be in the opened result.
    btn_cus_group_link->setEnabled(query.customerFields && q_sum->FindField(QStringLiteral("CUS_ID")) != nullptr);
    updateOk();
    return true;
}

// Brings the buttons of the result page in line with the state of q_sum. Has to be called after
// each opening or closing of the query; refresh() and search_reset() do so.
void Tbill_list_frm::updateOk()
{
    // Not by isVisible(): the result page may not be shown yet while it is filled.
    const bool choosing = opened_by_routine && chk_by_items->isChecked();
    Okbtn->setVisible(choosing);
    Okbtn->setEnabled(choosing && q_sum->Active() && q_sum->RecordCount() > 0);
    // While there are rows to choose from, Enter confirms the choice. As soon as a criterion
    // changes, search_reset() gives Enter back to Search.
    Okbtn->setDefault(Okbtn->isEnabled());
    b_wiew->setEnabled(view_allowed && q_sum->Active() && q_sum->RecordCount() > 0);
    // Only switches off. Whether the button may be on depends on the query that was built, which
    // refresh() knows and this method does not.
    if (!q_sum->Active())
        btn_cus_group_link->setEnabled(false);
}

// Turns to the result page only after a search that ran. On a failure the user stays with the
// criteria, where refresh() may already have put the cursor on the faulty entry.
void Tbill_list_frm::b_searchClick()
{
    relocate_field.clear();
    relocate_value.clear();
    if (!refresh())
        return;
    PageControl1->setCurrentWidget(ts_result);
    dbgrid3->setFocus();
}

// Leaves in two steps: from the result back to the criteria, and from the criteria out of the
// window. b_close, b_back and the Escape key share it, while cancelbtn closes at once.
void Tbill_list_frm::b_closeClick()
{
    if (PageControl1->currentWidget() == ts_result)
        PageControl1->setCurrentWidget(ts_searchcrit);
    else
        reject();
}

// Called after a change of the criteria. Closing the query empties the grid and, through
// updateOk(), switches off Ok and View, so no line can be chosen from a result that no longer
// matches.
void Tbill_list_frm::search_reset()
{
    // Code that fills many widgets would otherwise reset the search once for each of them. Such
    // code sets loading, clears it again and, where a reset is needed, calls this method once at
    // the end.
    if (loading)
        return;
    q_sum->Close();
    b_search->setDefault(true);
    updateOk();
}

void Tbill_list_frm::directionClick(QCheckBox *clicked)
{
    // At least one direction stays ticked.
    if (!chk_outgoing->isChecked() && !chk_incoming->isChecked())
        (clicked == chk_outgoing ? chk_incoming : chk_outgoing)->setChecked(true);
    invbook_init();
    search_reset();
}

// Must be called by any code that sets the direction boxes itself, because directionClick() runs
// only for the user's clicks and the booking codes would then still be those of the old
// directions.
void Tbill_list_frm::invbook_init()
{
    inv::RefillBookingCodes(q_invbook.get(), dbc_jogcim, chk_outgoing->isChecked(), chk_incoming->isChecked());
}

void Tbill_list_frm::e_customerButtonClick()
{
    // The chooser works on a copy of the typed text and may replace it with the name of its
    // choice. When it returns no id, the method ends before anything is stored, and the typed text
    // stays as a search text.
    QString text = e_customer->text();
    const int id = Tsell_frm::BuyerChooser()(this, customer_id, text);
    if (id <= 0)
        return;
    customer_id = id;
    e_customer->setText(text);
    ZSpb_cusevents->setEnabled(true);
    search_reset();
}

void Tbill_list_frm::ce_agentButtonClick()
{
    // Same course as for the partner: the typed text is offered to the chooser, and only a
    // returned id above zero changes the form.
    QString text = ce_agent->text();
    const int id = Tget_proj_agent_frm::AgentChooser()(this, agent_id, text);
    if (id <= 0)
        return;
    agent_id = id;
    ce_agent->setText(text);
    search_reset();
}

void Tbill_list_frm::ce_insuranceButtonClick()
{
    QString text = ce_insurance->text();
    // Goes through the replaceable function below, not straight to the partner window.
    const int id = InsurerChooser()(this, insurance_id, text);
    if (id <= 0)
        return;
    insurance_id = id;
    ce_insurance->setText(text);
    search_reset();
}

// The one list of widgets that init_form() locks when the caller allows no article criteria. A new
// widget of this kind must be added here, or the user could still change it.
QList<QWidget *> Tbill_list_frm::articleCriteriaWidgets() const
{
    return {e_artnumber, e_artnumberButton, e_artname, chk_by_part_art, chk_by_part, chk_replace, chk_synonym,
            dbc_artgroup, dbc_searchtype, e_searchvalue, chk_by_part_searcvalue, dbc_statcodetype, dbc_statcode,
            chk_hand_statcode, e_statcode, chk_pdp, dbc_margin, dbc_art_bookinggroup, dbc_ksh, e_ksh,
            chk_by_part_ksh};
}

void Tbill_list_frm::e_artnumberButtonClick()
{
    // The picker gets local copies, so cancelling leaves the article and both boxes as they were.
    int id = article_id;
    QString number = e_artnumber->text(), name;
    if (!inv::PickSearchArticle(this, id, number, name))
        return;
    // Clearing the boxes below raises their change signals. With loading on they cause no resets,
    // and one reset follows at the end.
    loading = true;
    article_id = id;
    e_artnumber->setText(number);
    e_artname->setText(name);
    // The article decides alone: the criteria that choose articles are emptied.
    for (QLineEdit *e : {e_searchvalue, e_ksh})
        e->clear();
    // Setting dbc_statcodetype to its first entry also runs dbc_statcodetypeChanged(), which
    // empties the ticked stat codes and closes their list; only its reset is muted by loading.
    for (QComboBox *c : {dbc_artgroup, dbc_art_bookinggroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_searchtype})
        c->setCurrentIndex(0);
    dbc_jogcim->GetCheckedList()->Clear();
    for (QCheckBox *c : {chk_pdp, chk_parts_not})
        c->setChecked(false);
    loading = false;
    search_reset();
}

// Returns a reference to a single function object, created on the first call. Assigning to the
// result replaces the chooser for all later calls in the program, so whoever does it must restore
// the old one if the change is to be temporary.
std::function<int(QWidget *, int, QString &)> &Tbill_list_frm::InsurerChooser()
{
    // The partner type code of the insurers.
    static std::function<int(QWidget *, int, QString &)> chooser = [](QWidget *owner, int currentId, QString &text) {
        return ChoosePartnerOfType(owner, currentId, text, 60);
    };
    return chooser;
}

void Tbill_list_frm::b_prjselClick()
{
    // The projects area's picker writes the chosen code and name through the pointers.
    QString code = project_code, name = e_project->text();
    // Only the code is carried on; setProject() looks up the name again, so the box shows the same
    // name whichever way the code arrived.
    if (!TNeighbourServices::SelectProjectForSearch(this, code, name))
        return;
    setProject(code);
    search_reset();
}

// Keeps code and shown name together and is the only place in this form that writes them. It does
// not reset the search, so callers outside loading have to do that themselves.
void Tbill_list_frm::setProject(const QString &code)
{
    project_code = code.trimmed();
    e_project->setText(inv::SearchProjectName(project_code));
}

bool Tbill_list_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the project box forgets the project.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        watched == e_project) {
        setProject(QString());
        search_reset();
        return true;
    }
    // Handles Delete for the boxes named here and Enter inside the dropped-down lists. dbc_site is
    // watched only through its list and is not among these boxes, so Delete does not empty it.
    if (inv::SearchCriteriaEvent(watched, event, b_search,
                                 {dbc_artgroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_art_bookinggroup,
                                  dbc_searchtype}))
        return true;
    return TZForm::eventFilter(watched, event);
}

void Tbill_list_frm::ce_countryButtonClick()
{
    QString name = ce_country->text(), iso;
    // The ISO code has to be accepted from the chooser but is not used; the search goes by the id
    // alone.
    const int id = ChooseCountryCode(country_id, name, false, false, iso);
    if (id <= 0)
        return;
    country_id = id;
    ce_country->setText(name);
    search_reset();
}

void Tbill_list_frm::dbc_statcodetypeChanged()
{
    // The ticked codes belong to the former type, so they go before the list is read again.
    // Without a type the query stays closed and the box offers nothing.
    dbc_statcode->GetCheckedList()->Clear();
    q_statcodes->Close();
    if (const int type = dbc_statcodetype->currentData().toInt(); type > 0) {
        qiro::masterdata::SetRegisterParam(*q_statcodes, QStringLiteral("pstatcode"), type);
        try {
            q_statcodes->Open();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
    search_reset();
}

void Tbill_list_frm::chk_in_outClick()
{
    // Incoming and outgoing invoices side by side: no list value, discount, purchase
    // value or margin, and both directions.
    const bool on = chk_in_out->isChecked();
    // The boxes are unticked when this split starts and only released when it ends; earlier ticks
    // do not come back.
    for (QCheckBox *c : {chk_base_netto, chk_discount, chk_supl_value, chk_rabbat, chk_shop_service}) {
        if (on)
            c->setChecked(false);
        c->setEnabled(!on);
    }
    if (on) {
        cb_rabbat->setCurrentIndex(0);
        chk_outgoing->setChecked(true);
        chk_incoming->setChecked(true);
        // The directions were set by code, which does not run directionClick(), so the booking
        // codes are refilled here.
        invbook_init();
    }
    // Off in both cases. Starting this split unticks chk_rabbat, and since that box was locked
    // during the split, it is still unticked when the split ends.
    cb_rabbat->setEnabled(false);
    ce_rabbat->setEnabled(false);
    // A caller's fixed invoice type keeps the directions fixed.
    if (!(caller_args.invoiceTypeId > 0 && opened_by_routine)) {
        chk_outgoing->setEnabled(!on);
        chk_incoming->setEnabled(!on);
    }
    search_reset();
}

void Tbill_list_frm::chk_shop_serviceClick()
{
    // The two splits exclude each other. Unticking by code raises no clicked signal, so the
    // handler is called by hand; without that the boxes locked by the other split would stay
    // locked.
    if (chk_shop_service->isChecked() && chk_in_out->isChecked()) {
        chk_in_out->setChecked(false);
        chk_in_outClick();
    }
    // The shop split also decides whether a margin may be compared, so that state is worked out
    // again, and the search is reset with it.
    chk_rabbatClick();
}

void Tbill_list_frm::chk_rabbatClick()
{
    // The margin is compared only without a split.
    const bool compare = chk_rabbat->isChecked() && !chk_shop_service->isChecked();
    cb_rabbat->setEnabled(compare);
    ce_rabbat->setEnabled(compare);
    if (!compare) {
        cb_rabbat->setCurrentIndex(0);
        ce_rabbat->setValue(0);
    }
    search_reset();
}

void Tbill_list_frm::chk_parts_notClick()
{
    // Lines without an article have no article criteria.
    if (chk_parts_not->isChecked()) {
        // Must go together with the boxes: an id left behind would make Criteria() treat the
        // article as still chosen.
        article_id = 0;
        for (QLineEdit *e : {e_artnumber, e_searchvalue, e_ksh})
            e->clear();
        for (QComboBox *c : {dbc_artgroup, dbc_searchtype, dbc_statcodetype, dbc_ksh})
            c->setCurrentIndex(0);
        chk_pdp->setChecked(false);
        // This box asks for lines with an article and contradicts the one just ticked;
        // chk_notarticle_notClick() does the same the other way round.
        chk_notarticle_not->setChecked(false);
    }
    search_reset();
}

void Tbill_list_frm::chk_notarticle_notClick()
{
    if (chk_notarticle_not->isChecked()) {
        // The booking code choice is dropped together with the opposite box, so that neither of
        // them works against the wish for article lines.
        dbc_jogcim->GetCheckedList()->Clear();
        chk_parts_not->setChecked(false);
    }
    search_reset();
}

void Tbill_list_frm::showFields()
{
    ListBox1->clear();
    const QList<QPair<int, QString>> offered = inv::InvoiceItemFieldCaptions();
    // The outer loop goes over the chosen fields, so the list shows them in the user's order and
    // not in the order in which they are offered. An id without a caption is left out.
    for (int f : std::as_const(fields))
        for (const auto &o : offered)
            if (o.first == f)
                ListBox1->addItem(GetLangText(0, o.second));
}

void Tbill_list_frm::Button1Click()
{
    const QList<QPair<int, QString>> offered = inv::InvoiceItemFieldCaptions();
    TZDualListDialog dialog(this);
    dialog.Title = GetLangText(0, QStringLiteral("Mezők"));
    QStringList chosen, available;
    // The dialog knows only texts, so the chosen ids become captions here, in their present order;
    // the rest go to the other side in the order offered.
    for (int f : std::as_const(fields))
        for (const auto &o : offered)
            if (o.first == f)
                chosen << GetLangText(0, o.second);
    for (const auto &o : offered)
        if (!fields.contains(o.first))
            available << GetLangText(0, o.second);
    dialog.SrcItems = available;
    dialog.DstItems = chosen;
    if (!dialog.Execute())
        return;
    QList<int> picked;
    // Turns the captions back into ids by comparing the translated texts, which works only as long
    // as all captions differ in the user's language. The order given in the dialog becomes the
    // order of the fields.
    for (const QString &text : std::as_const(dialog.DstItems))
        for (const auto &o : offered)
            if (GetLangText(0, o.second) == text)
                picked << o.first;
    fields = picked;
    showFields();
    search_reset();
}

void Tbill_list_frm::b_delete_critClick()
{
    // Nearly all widgets change below. The flag saves a reset for each of them and keeps the date
    // handlers from setting the presets to -1.
    loading = true;
    for (QLineEdit *e : {e_artnumber, e_artname, e_order_no, e_item_memo, e_head_memo})
        e->clear();
    // A disabled or read-only widget is one the caller has fixed. The same test protects the
    // invoice numbers, the pay type, the partner type and the line-by-line box below.
    if (e_customer->isEnabled()) {
        customer_id = 0;
        e_customer->clear();
    }
    if (!e_invnumber_from->isReadOnly()) {
        e_invnumber_from->clear();
        e_invnumber_to->clear();
    }
    article_id = 0;
    if (dbc_paytype->isEnabled())
        SelectAllCheckCombo(dbc_paytype);
    // The number must match the period applied right after, as it is what the date chooser later
    // offers as the current choice. The other ranges have no preset and get -1.
    perform_preset = 5;
    create_preset = vat_preset = deadline_preset = record_preset = -1;
    applyPreset(de_perform_from, de_perform_to, perform_preset);
    inv::SetOptionalDate(de_create_from, QDate());
    inv::SetOptionalDate(de_create_to, QDate());
    chk_quantity->setChecked(true);
    chk_netto->setChecked(true);
    for (QCheckBox *c : {chk_vat, chk_brutto, chk_base_netto, chk_discount, chk_supl_value, chk_rabbat,
                         chk_shop_service, chk_in_out, chk_has_discount, chk_by_part, chk_by_part_art,
                         chk_by_part_searcvalue, chk_cus_by_part, chk_notarticle_not, chk_parts_not, chk_not_deposit}) {
        c->setChecked(false);
        // Enabled again as well, because the split into incoming and outgoing may have locked some
        // of these boxes, and its own box is unticked in the same loop.
        c->setEnabled(true);
    }
    for (QCheckBox *c : {chk_settled, chk_unsettled, chk_part_settled, chk_over_settled})
        c->setChecked(true);
    cbNON_PRINTABLE_ITEM->setCheckState(Qt::PartiallyChecked);
    for (QComboBox *c : {dbc_artgroup, dbc_searchtype, dbc_site, cb_rabbat, dbc_statcodetype, dbc_margin, dbc_ksh})
        c->setCurrentIndex(0);
    for (QCheckBox *c : {chk_replace, chk_synonym, chk_by_part_ksh})
        c->setChecked(false);
    for (QCheckBox *c : {chk_hand_statcode, chk_pdp})
        c->setChecked(false);
    e_statcode->clear();
    // Unticking the box by code does not run its handler, so the exchange of the two stat code
    // widgets is done by hand.
    e_statcode->hide();
    dbc_statcode->show();
    cb_negative->setCurrentIndex(2);
    cb_quick_order_price->setCurrentIndex(2);
    // The loop above has unticked chk_rabbat without running its handler, so the comparison is
    // locked here directly.
    cb_rabbat->setEnabled(false);
    ce_rabbat->setEnabled(false);
    for (QDoubleSpinBox *n : {ce_rabbat, ne_value_from, ne_value_to})
        n->setValue(0);
    for (QLineEdit *e : {e_searchvalue, e_lic_plate, ce_inv_partnumber, ce_agent, ce_country})
        e->clear();
    agent_id = 0;
    country_id = 0;
    for (QDateEdit *d : {de_vat_from, de_vat_to, de_deadline_from, de_deadline_to, de_rec_cre_from, de_rec_cre_to})
        inv::SetOptionalDate(d, QDate());
    for (TZDBCheckComboBox *c : {dbc_costcover, dbc_jogcim, dbc_export_type})
        c->GetCheckedList()->Clear();
    if (dbc_custype->isEnabled())
        dbc_custype->GetCheckedList()->Clear();
    // Every VAT code ticked.
    SelectAllCheckCombo(dbc_taxcode);
    if (!e_filing_from->isReadOnly()) {
        e_filing_from->clear();
        e_filing_to->clear();
    }
    if (chk_by_items->isEnabled())
        chk_by_items->setChecked(false);
    if (chk_outgoing->isEnabled()) {
        chk_outgoing->setChecked(true);
        chk_incoming->setChecked(true);
        chk_allinvtype->setChecked(true);
        SelectAllCheckCombo(dbc_invtype);
        invbook_init();
    }
    // The layout belongs to the set that was loaded. If it stayed open, refresh() would go on
    // laying it over results that have nothing to do with the set.
    loaded_ssc_name.clear();
    m_grid_widhts->Close();
    // Cleared before the last part because init_form() sets and clears the flag itself, and
    // because the one reset that follows has to take effect.
    loading = false;
    search_reset();
    // What "cleared" means depends on how the window was opened. With a default set, that set is
    // loaded again; from the menu the usual fields return; for a caller the arguments are applied
    // once more.
    if (!default_ssc_guid.isEmpty()) {
        loaded_ssc_guid = default_ssc_guid;
        load_default_crit();
    } else if (stand_alone) {
        fields = inv::DefaultInvoiceItemFields();
        showFields();
    } else {
        init_form(caller_args);
    }
}

void Tbill_list_frm::chooseDateRange(QDateEdit *from, QDateEdit *to, int &preset, const QString &title)
{
    // The picker works on a copy, so a cancelled choice leaves the stored preset alone. During the
    // call loading is on, because the dates it writes would otherwise mark the range as typed by
    // hand.
    int chosen = preset;
    loading = true;
    const bool ok = inv::ChooseDateRange(this, from, to, chosen, title);
    loading = false;
    if (!ok)
        return;
    preset = chosen;
    search_reset();
}

void Tbill_list_frm::applyPreset(QDateEdit *from, QDateEdit *to, int preset)
{
    inv::ApplyDatePreset(from, to, preset);
}

void Tbill_list_frm::b_wiewClick()
{
    // A focused row with no invoice id, such as one that stands for no single record, gives a null
    // value and is left alone.
    if (!view_allowed || !b_wiew->isEnabled() || rowValue(QStringLiteral("INV_ID")).isNull())
        return;
    int invoiceId = rowValue(QStringLiteral("INV_ID")).toInt();
    const int type = rowValue(QStringLiteral("INV_TYPE_ID")).toInt();
    // The type decides which window opens. Type 13 opens the sales invoice and type 4 the supplier
    // bill; a type in neither list ends in the error message, so a new type has to be added to one
    // of them. The types that are only outgoing are all in the first list, those only incoming in
    // the second.
    static const QList<int> kSales{1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85};
    static const QList<int> kSupplier{3, 4, 6, 12, 14, 21, 86, 87};
    if (kSales.contains(type)) {
        ShowSellInvoice(this, 0, invoiceId, QString(), false, true, false, false, false, false, 0, false, false,
                        QString());
    } else if (kSupplier.contains(type)) {
        // The supplier bill is the finance area's window, shown on its own.
        TModuleOpeners::Call(this, QStringLiteral("OpenSupplierInvoice"), {invoiceId}, QStringLiteral("finance"));
    } else {
        AppMessageDlg(QStringLiteral("Programmer error : bad invtype ") + QString::number(type), mtError, mbOK);
    }
}

// Reads one field of the focused row. Callers test the answer with isNull() before they trust a
// number, because toInt() would turn a missing value into 0.
QVariant Tbill_list_frm::rowValue(const QString &field) const
{
    return inv::FocusedResultValue(dbgrid3, q_sum.get(), field);
}

QStringList Tbill_list_frm::SelectedItemIds() const
{
    QStringList out;
    // The line id is not among the columns of every result. Without it, or with the query closed,
    // the answer is an empty list.
    const TField *id = q_sum->Active() ? q_sum->FindField(QStringLiteral("INVITEM_ID")) : nullptr;
    if (!id)
        return out;
    QList<int> rows = dbgrid3->SelectedRows();
    // With nothing selected, the focused row counts as the choice, so Ok works after merely moving
    // to a line.
    if (rows.isEmpty() && dbgrid3->FocusedRowIndex() >= 0)
        rows << dbgrid3->FocusedRowIndex();
    for (int row : rows) {
        // Row numbers of the view are not positions in the data, as sorting and grouping change
        // them. With a group row and two lines selected, the group row gives a negative position
        // and two ids come back.
        const int position = dbgrid3->RowPosition(row);
        if (position >= 0) // group rows are not items
            out << q_sum->ValueAt(position, id).toString();
    }
    return out;
}

void Tbill_list_frm::keyPressEvent(QKeyEvent *e)
{
    // The main window's part search, with the part number of the row when there is one.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), e->keyCombination())) {
        e->accept();
        QString number;
        // The part number is taken only from a result that is in view. On the criteria page the
        // part search opens with an empty number.
        if (PageControl1->currentWidget() == ts_result && q_sum->Active())
            number = rowValue(QStringLiteral("ART_NUMBER")).toString();
        Tdata_mod::Instance()->ShowPartInfoSearch(number);
        return;
    }
    // Handled before the base class, because Escape in a dialog would close it at once. This way
    // it first leads from the result back to the criteria.
    if (e->key() == Qt::Key_Escape) {
        b_closeClick();
        return;
    }
    // On the result page the key is passed on to the base class and starts no search.
    if (e->key() == Qt::Key_F3 && PageControl1->currentWidget() == ts_searchcrit) {
        b_searchClick();
        return;
    }
    TZForm::keyPressEvent(e);
}

void Tbill_list_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !HasRight(QStringLiteral("inv_info"), false)) {
        // Closing is put off until the event loop runs again, because the window is still in the
        // middle of being shown.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    PageControl1->setCurrentWidget(ts_searchcrit);
    // From the menu the user's default set for this window comes in.
    if (stand_alone && default_ssc_guid.isEmpty() && dm && dm->GetAppSession()) {
        // Runs only until a default set has been found: its id is stored in default_ssc_guid,
        // which makes the condition false at the next showing. The same id lets
        // b_delete_critClick() return to the set.
        QString guid, name;
        if (crm_Data_Mod()->GetDefaultSearchCriteria(SavedCriteriaFormId, guid, name) && !guid.isEmpty()) {
            default_ssc_guid = loaded_ssc_guid = guid;
            loaded_ssc_name = name;
            load_default_crit();
        } else {
            // Without a default set the window starts with all types and the usual fields.
            chk_allinvtype->setChecked(true);
            SelectAllCheckCombo(dbc_invtype);
            fields = inv::DefaultInvoiceItemFields();
            showFields();
        }
    }
    if (m_searchAtOnce) {
        // Cleared before the search starts, so that a further show event does not search again.
        // The timer lets the window appear first, and a slow query then runs with the window
        // already on the screen.
        m_searchAtOnce = false;
        QTimer::singleShot(0, this, [this] { b_searchClick(); });
    }
}

// Opens the window for a caller and waits until it is closed. True comes back only if the user
// pressed Ok on an open result that has line ids; only then is chosenItems written, otherwise it
// keeps what the caller had in it.
bool ShowInvoiceItemSearch(TInvoiceItemSearchArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckRight(QStringLiteral("inv_info")))
        return false;
    Tbill_list_frm form(args.owner ? args.owner : QApplication::activeWindow());
    // These flags must be set before the criteria are filled: init_form() reads opened_by_routine
    // to decide on single or multiple selection.
    form.opened_by_routine = true;
    form.stand_alone = false;
    form.credit_mode = args.creditMode;
    if (!args.criteriaGuid.isEmpty()) {
        // A named set decides the criteria; of the presets only these few count.
        form.default_ssc_guid = form.loaded_ssc_guid = args.criteriaGuid;
        form.load_default_crit();
        form.m_searchAtOnce = args.searchAtOnce;
    } else {
        // A copy is kept because the arguments are needed again later, when the criteria are
        // cleared and when chk_in_outClick() asks whether the invoice type was fixed.
        form.caller_args = args;
        form.init_form(args);
    }
    if (args.searchAtOnce)
        form.refresh();
    // The window opens even if the search before it failed, so the user can correct the criteria
    // and try again.
    const bool ok = form.exec() == QDialog::Accepted;
    bool result = false;
    // Ok alone is not enough: without an open result that contains the line id there is nothing to
    // hand over.
    if (ok && form.q_sum->Active() && form.q_sum->FindField(QStringLiteral("INVITEM_ID"))) {
        args.chosenItems = form.SelectedItemIds();
        result = true;
    }
    // The ids have already been copied out as text, so the query can be closed while the form
    // still exists.
    form.q_sum->Close();
    return result;
}

// The argument struct belongs to the caller and is changed by this call: credit mode, currency
// filter and order number are emptied in it, not just for this search. The other presets are kept
// and work as in ShowInvoiceItemSearch().
bool ChooseOldInvoiceItems(TInvoiceItemSearchArgs &args)
{
    args.creditMode = false;
    args.currencyFilter = 0;
    args.orderNumber.clear();
    return ShowInvoiceItemSearch(args);
}
