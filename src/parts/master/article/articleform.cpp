/*
 * Shows the article window: a searchable list of parts and an editor for one part, used as a
 * register, as a chooser that returns a part id, or straight as an editor. An editing session
 * holds a record lock and runs under the flags m_new, m_modify, m_created and m_changed; it ends
 * by saving, by cancelling, or by taking a part over from a price list. A new part is first
 * inserted empty on the server and then edited like an existing one, so cancelling has to delete
 * it again. While code fills the fields, m_suppress keeps the change handlers quiet.
 */
#include "parts/master/article/articleform.h"

#include "admin/mixedlog.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/lookuphelpers.h"
#include "controls/scrollpage.h"
#include "controls/zbuttons.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "parts/common/partsgrid.h"
#include "shell/texteditordialog.h"
#include "workshop/owspseudocode.h"
#include "parts/common/partsguard.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/core/articleprices.h"
#include "parts/core/articlerecord.h"
#include "parts/core/partlistquery.h"
#include "parts/core/stockquery.h"
#include "parts/master/article/articlesearchdata.h"
#include "parts/master/article/storeminmax.h"
#include "parts/master/article/purchpricehistory.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/gridexportprint.h"
#include "shell/recordlock.h"
#include "shell/savedsearch.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMetaObject>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QDate>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using namespace qiro::masterdata;

namespace {

QString afText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

Tdata_mod *afData()
{
    return Tdata_mod::Instance();
}

// Reads as off when there is no data module, so optional features stay hidden then.
bool afFlag(const char *code)
{
    Tdata_mod *dm = afData();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

int afInt(const char *code)
{
    Tdata_mod *dm = afData();
    return dm ? dm->GetSysParamInt(QString::fromLatin1(code)) : 0;
}

// Appends to the list without clearing it, so a refill needs a clear first. The leading blank
// entry carries id 0, which is how an unset list is recognised elsewhere. The query has to name
// its columns id and description.
void afFill(QComboBox *c, const QString &sql)
{
    c->addItem(QString(), 0);
    for (const QVariantMap &row : RegisterQueryRows(sql))
        c->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
}

// An id that is not in the list selects the first entry. A part whose group is marked deleted
// therefore shows a blank group, since the group list leaves deleted ones out.
void afSelect(QComboBox *c, int id)
{
    const int index = c->findData(id);
    c->setCurrentIndex(index >= 0 ? index : 0);
}

// The range starts at 0, so negative quantities and prices cannot be typed, and 0 serves as not
// given. Values are rounded to the decimals set here: with 4 decimals a stored 0.00004 is shown as
// 0.
QDoubleSpinBox *afNumber(QWidget *parent, const char *name, int decimals)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDecimals(decimals);
    e->setRange(0, 1e9);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return e;
}

} // namespace

// The supplier as the part shows it: the name, then the postcode with the city and the address.
QString ArticleSupplierText(int supplierId, const QString &knownName)
{
    // No supplier means an empty text and no query. Callers use this to clear the field together
    // with the id.
    if (supplierId <= 0)
        return QString();
    const QVariantMap row = RegisterQueryRow(QStringLiteral("select cus_name, cus_postcode zip, cus_city city, "
                                                            "cus_address address from customer where cus_id = :c"),
                                             {{QStringLiteral("c"), supplierId}});
    // A name the caller has read already wins over the one in the customer record; the query still
    // runs for the address.
    QString shown = knownName.isEmpty() ? row.value(QStringLiteral("CUS_NAME")).toString() : knownName;
    // Missing parts leave double blanks after the join, which simplified removes: a postcode 1234
    // without a city but with a street gives the postcode, one blank and the street. If nothing is
    // left, the comma is not added either.
    const QString address = QStringList{row.value(QStringLiteral("ZIP")).toString(),
                                        row.value(QStringLiteral("CITY")).toString(),
                                        row.value(QStringLiteral("ADDRESS")).toString()}
                                .join(u' ')
                                .simplified();
    if (!address.isEmpty())
        shown += QStringLiteral(", ") + address;
    return shown;
}


// Builds both pages, connects the page change and puts the caller's criteria into the search
// fields, but does not search: that is left to Open or to the user. The list page has to be built
// before the editor page, because building the latter ends by setting the editor's buttons from
// the state of the list's Modify button.
Tarticle_frm::Tarticle_frm(const TArticleWindowArgs &args, bool chooser, QWidget *owner)
    : TZForm(owner), m_chooser(chooser), m_editMode(args.editMode), m_allowNew(args.allowNew),
      m_allowModify(args.allowModify), m_purchasePrice(args.purchasePrice)
{
    SetName(QStringLiteral("article_frm"));
    setWindowTitle(args.captionTextId ? GetLangText(args.captionTextId, QString()) : afText(1002001, "Part"));
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    m_uniqueSiteSupplier = afFlag("partnumber_unique_site_supplier");

    pg_main = new QTabWidget(this);
    buildListPage();
    buildEditorPage();
    b_close = NamedButton<TZButton>(this, "b_close", 1000142, "Kilép");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pg_main, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_close);
    layout->addLayout(bottom);
    resize(960, 640);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        // The stored size is applied over the design size set just before, so a failure here
        // leaves a usable window.
        try {
            crm->LoadFormDimensions(this);
        } catch (const Exception &) {
            // The design size stands.
        }
    }
    // The base data are taller than a small screen leaves under the page tabs: they scroll.
    ScrollPageContent(ts_base_data);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(pg_main, &QTabWidget::currentChanged, this, [this](int index) {
        // Page changes made by code are marked with m_suppress and must not start or end a
        // session.
        if (m_suppress)
            return;
        if (pg_main->widget(index) == ts_artsearch) {
            // Leaving the editor ends its session; staying keeps the editor page.
            if ((m_new || m_modify) && !cancell(true)) {
                // The page is already changed when this signal comes, so a refused leave has to
                // switch back. Without the flag that switch would run this handler again.
                m_suppress = true;
                pg_main->setCurrentWidget(ts_art_data);
                m_suppress = false;
            }
            return;
        }
        // The editor opens from a page click when the list is open with rows and its search button
        // is off, or when a session is running. In the other cases there is no settled current
        // part, and the list page is put back.
        if (!(m_list->Active() && m_list->RecordCount() > 0 && !btn_search->isEnabled()) && !m_new && !m_modify) {
            m_suppress = true;
            pg_main->setCurrentWidget(ts_artsearch);
            m_suppress = false;
            return;
        }
        run([this] { enterEditor(); });
    });

    // The criteria are filled under the flag, so that handlers which honour it do not take them
    // for the user's input.
    m_suppress = true;
    Esearchcode->setText(args.number);
    e_searchname->setText(args.name);
    if (args.partGroupId > 0)
        CheckComboSelectKeys(dcb_ag_search, QString::number(args.partGroupId), QStringLiteral(","), true);
    e_eurocode_search->setText(args.euroCode);
    e_searchvalue_search->setText(args.searchValue);
    afSelect(dcb_repl_search, args.replacementId);
    if (args.searchTypeId > 0)
        afSelect(dcb_searchtype_search, args.searchTypeId);
    // The caller's supplier serves twice: as a search criterion and as the default supplier, which
    // B_new_recClick keeps for a new part where numbers are unique per site and supplier.
    m_defSupplierId = args.supplierId;
    m_critSupplierId = args.supplierId;
    m_givenPartId = args.partId;
    m_suppress = false;
    if (args.statCodeTypeId > 0) {
        // The type's code list opens; a given code is then checked in it.
        afSelect(dcb_statcodetype_search, args.statCodeTypeId);
        // The caller gives the code as text, while the check list works with ids. min() returns a
        // row even without a match, holding null, so an unknown code gives an empty text and
        // checks nothing.
        if (!args.statCode.trimmed().isEmpty()) {
            const QString code = RegisterQueryRow(QStringLiteral("select min(statcode_id) id from user_statcode where "
                                                                 "statcodetype_id = :t and statcode = :c"),
                                                  {{QStringLiteral("t"), args.statCodeTypeId},
                                                   {QStringLiteral("c"), args.statCode.trimmed()}})
                                     .value(QStringLiteral("ID"))
                                     .toString();
            if (!code.isEmpty())
                CheckComboSelectKeys(dbc_statcode, code, QStringLiteral(","), true);
        }
    }
    if (args.invoicePartNumbers)
        ts_search_data->UseInvoicePartNumbers(args.invoicePartNumbers);
    B_new_rec->setEnabled(m_allowNew);
    // In the register there is no caller waiting for a part, so the button that returns one is
    // hidden.
    b_ok->setVisible(m_chooser);
    // Nothing is current before the first search.
    for (TZButton *b : {b_mod_rec, b_del_rec, b_ok, b_log, b_store, b_storemove, b_send, b_multifunc, b_print, b_xls,
                        b_concatenate, btn_lastfinish, b_print_barcode})
        b->setEnabled(false);
}

Tarticle_frm::~Tarticle_frm() = default;

void Tarticle_frm::run(const std::function<void()> &work)
{
    RunPartsAction(this, work);
}

// Creates the editor's tabs and fields, fills the lists and then connects the handlers, in that
// order, so that filling does not count as editing. The last step puts the page into its read-only
// state. It reads b_mod_rec, which is not made here, so the list page must exist already.
void Tarticle_frm::buildEditorPage()
{
    ts_art_data = new QWidget(pg_main);
    pg_main->addTab(ts_art_data, afText(1002003, "Article data"));
    auto *tabs = new QTabWidget(ts_art_data);
    pg_art_data = tabs;
    auto *base = new QWidget(tabs);
    ts_base_data = base;
    tabs->addTab(base, afText(1002004, "Base data"));
    ts_search_data = new TArticleSearchDataPage(tabs);
    tabs->addTab(ts_search_data, afText(1002042, "Searh data"));
    // A change on the search data tab is tracked apart from m_changed: endSession uses it to
    // decide whether the part has to be sent on.
    ts_search_data->OnDetailsChanged = [this] { m_detailsChanged = true; };
    // The barcode is shown on two tabs. The value from the search data is copied to the base data
    // here, so that a later save does not write the old one back.
    ts_search_data->OnBarcodeChanged = [this](const QString &barcode) {
        m_suppress = true;
        e_barcode->setText(barcode);
        m_suppress = false;
    };
    // The replacement code and the numbers the part replaced or was replaced by.
    ts_replacement = new QWidget(tabs);
    ts_replacement->setObjectName(QStringLiteral("ts_replacement"));
    tabs->addTab(ts_replacement, afText(1002214, "Replacement history"));
    dbc_replacement = new QComboBox(ts_replacement);
    dbc_replacement->setObjectName(QStringLiteral("dbc_replacement"));
    // The entry with -1 stands for no replacement code: readRecord selects it for a null and
    // saveReplacement writes null for it. It has to be the first entry, because afSelect falls
    // back to the first one.
    dbc_replacement->addItem(QString(), -1);
    afFill(dbc_replacement, QStringLiteral("select item_id id, description from code_list where list_name = "
                                           "'replacement' order by item_id"));
    m_replaceHistory = std::make_unique<TZRpcClientDBQuery>();
    m_replaceHistory->SetSession(RegisterSession());
    // Finds the rows in which the part's number stands in one of the three columns. Each place has
    // its own parameter name, so the number must be set for n, n2 and n3 before opening.
    m_replaceHistory->SetSql({QStringLiteral("select original_art, old_art, new_art from replace_art where "
                                             "original_art = :n or old_art = :n2 or new_art = :n3 order by 1, 2")});
    m_replaceHistorySource = std::make_unique<TDataSource>();
    m_replaceHistorySource->SetDataSet(m_replaceHistory.get());
    dbg_replace_history = PartsListGrid(ts_replacement, "dbg_replace_history", m_replaceHistorySource.get(),
                                        {{"ORIGINAL_ART", 1002005, "Art number"},
                                         {"OLD_ART", 1057064, "Régi cikkszám"},
                                         {"NEW_ART", 1057065, "Új cikkszám"}});
    {
        auto *l = new QVBoxLayout(ts_replacement);
        auto *top = new QHBoxLayout;
        top->addWidget(new QLabel(afText(1057059, "Csere fajta"), ts_replacement));
        top->addWidget(dbc_replacement, 1);
        l->addLayout(top);
        l->addWidget(dbg_replace_history, 1);
    }
    // The part's attachments, changed only in modify mode.
    if (afFlag("attachment_enabled")) {
        ts_attachment = new QWidget(tabs);
        ts_attachment->setObjectName(QStringLiteral("ts_attachment"));
        tabs->addTab(ts_attachment, afText(2204338, "Csatolmányok"));
        attachment_frame = EmbedAttachmentFrame(ts_attachment, TAttachmentOwner::Article, 0);
    }
    // The other tabs are filled when they are visited, not when the part is read. This keeps
    // stepping through the list quick, but each branch has to check for itself whether what it
    // shows belongs to the present part.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget *page = pg_art_data->widget(index);
        if (m_suppress || page == ts_base_data)
            return;
        // The other pages hang on a part: without one the base data stay.
        if (m_partId <= 0) {
            m_suppress = true;
            pg_art_data->setCurrentWidget(ts_base_data);
            m_suppress = false;
            return;
        }
        if (page == ts_replacement) {
            run([this] {
                // The query is closed first, so that it is opened anew with the number now in the
                // field.
                m_replaceHistory->Close();
                const QString number = Ecode->text().trimmed();
                for (const char *n : {"n", "n2", "n3"})
                    SetRegisterParam(*m_replaceHistory, QString::fromLatin1(n), number);
                m_replaceHistory->Open();
            });
            dbc_replacement->setEnabled(m_modify);
            // The code is saved later only if this tab was seen while modifying. A visit in
            // read-only mode does not count, since nothing could be changed there.
            if (m_modify)
                m_replacementVisited = true;
            return;
        }
        if (page == ts_attachment) {
            if (attachment_frame) {
                TAttachmentFilterRec filter;
                SetAttachmentOwner(filter, TAttachmentOwner::Article, m_partId, Ecode->text().trimmed());
                // Attachments can be changed only within a modify session and with the right of
                // their own; otherwise the frame gets the same filter but no editing.
                const bool edit = m_modify && HasRight(QStringLiteral("attachment_edit"), false);
                run([this, filter, edit] { attachment_frame->ApplyFilter(filter, edit, edit); });
            }
            return;
        }
        if (page != ts_search_data)
            return;
        run([this] {
            // m_searchDataPartId tells which part the tab holds. Returning to the tab within the
            // same session changes just its editability, because loading again would replace what
            // it shows. readRecord sets the id to 0 to force a load.
            if (m_searchDataPartId != m_partId) {
                ts_search_data->SetPartContext(Dcb_artgroup->currentData().toInt(), m_created);
                ts_search_data->Load(m_partId, Ecode->text().trimmed(), Ename->text(), m_modify);
                m_searchDataPartId = m_partId;
            } else {
                ts_search_data->SetEditable(m_modify);
            }
        });
    });
    auto *form = new QGridLayout(base);
    Ecode = new TZEdit(base);
    Ecode->setObjectName(QStringLiteral("Ecode"));
    Ecode->SetCharCase2(TZEdit::ecUpperCase);
    Ecode->setMaxLength(40);
    Ename = new QLineEdit(base);
    Ename->setObjectName(QStringLiteral("Ename"));
    Ename->setMaxLength(100);
    e_barcode = new QLineEdit(base);
    e_barcode->setObjectName(QStringLiteral("e_barcode"));
    e_defsup = new QLineEdit(base);
    e_defsup->setObjectName(QStringLiteral("e_defsup"));
    e_defsup->setReadOnly(true);
    ce_ksh = new QLineEdit(base);
    ce_ksh->setObjectName(QStringLiteral("ce_ksh"));
    ce_ksh->setReadOnly(true);
    ce_sellprice = new QLineEdit(base);
    ce_sellprice->setObjectName(QStringLiteral("ce_sellprice"));
    ce_sellprice->setReadOnly(true);
    b_defsup = NamedButton<TZButton>(base, "b_defsup", 1057027, "...");
    b_ksh = NamedButton<TZButton>(base, "b_ksh", 1057027, "...");
    b_sellprice = NamedButton<TZButton>(base, "b_sellprice", 1002027, "Sell price modify");
    ce_storeprice = new QLineEdit(base);
    ce_storeprice->setObjectName(QStringLiteral("ce_storeprice"));
    ce_storeprice->setReadOnly(true);
    rb_date_choi = NamedButton<TZButton>(base, "rb_date_choi", QStringLiteral("&---"));
    const auto combo = [base](const char *name) {
        auto *c = new QComboBox(base);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    Dcb_artgroup = combo("Dcb_artgroup");
    dcb_booking_group = combo("dcb_booking_group");
    dcb_tax = combo("dcb_tax");
    dcb_store_unit = combo("dcb_store_unit");
    dcb_purchase_unit = combo("dcb_purchase_unit");
    dcb_package_unit = combo("dcb_package_unit");
    afFill(Dcb_artgroup, QStringLiteral("select artgroup_id id, code || ' ' || description description from artgroup "
                                        "where deleted is null order by 2"));
    afFill(dcb_booking_group, QStringLiteral("select artgroup_id id, code || ' ' || description description from "
                                             "art_booking_group where deleted is null order by 2"));
    afFill(dcb_tax, QStringLiteral("select tax_id id, code description from taxcode where deleted is null order by 2"));
    // The unit is shown under its name from paramsname where there is one, otherwise under its
    // code.
    const QString units = QStringLiteral("select unit_id id, nvl(paramsname('ART_UNIT', 1, unit_id), code) "
                                         "description from art_unit order by 2");
    for (QComboBox *c : {dcb_store_unit, dcb_purchase_unit, dcb_package_unit})
        afFill(c, units);
    e_purchase_mult = afNumber(base, "e_purchase_mult", 4);
    e_purchase_div = afNumber(base, "e_purchase_div", 4);
    e_package_mult = afNumber(base, "e_package_mult", 4);
    e_package_div = afNumber(base, "e_package_div", 4);
    e_min_order = afNumber(base, "e_min_order", 2);
    e_net_weight = afNumber(base, "e_net_weight", 3);
    ce_max_supl_price = afNumber(base, "ce_max_supl_price", 2);
    dbc_margin = combo("dbc_margin");
    afFill(dbc_margin, QStringLiteral("select margin_id id, code || ' ' || description description from margin where "
                                      "deleted is null order by 2"));
    chk_permanent = new QCheckBox(afText(1057005, "Állandó"), base);
    chk_permanent->setObjectName(QStringLiteral("chk_permanent"));
    chk_price_import_blocked = new QCheckBox(afText(1057021, "Ár import blokkolva"), base);
    chk_price_import_blocked->setObjectName(QStringLiteral("chk_price_import_blocked"));
    chk_sprint_order = new QCheckBox(afText(1012866, "Sprintbe NEM elküldendő"), base);
    chk_sprint_order->setObjectName(QStringLiteral("chk_sprint_order"));
    e_group_margin = new QLineEdit(base);
    e_group_margin->setObjectName(QStringLiteral("e_group_margin"));
    e_group_margin->setReadOnly(true);
    e_group_margin->setFocusPolicy(Qt::NoFocus);
    gb_ford = new QGroupBox(afText(1057066, "Gyártói adatok"), base);
    gb_ford->setObjectName(QStringLiteral("gb_ford"));
    e_ford_eurocode = new QLineEdit(gb_ford);
    e_ford_eurocode->setObjectName(QStringLiteral("e_ford_eurocode"));
    e_ford_eurocode->setMaxLength(20);
    ce_ford_return_price = afNumber(gb_ford, "ce_ford_return_price", 2);
    {
        auto *l = new QFormLayout(gb_ford);
        l->addRow(afText(1057057, "Euro kód"), e_ford_eurocode);
        l->addRow(afText(1057058, "Csere ár"), ce_ford_return_price);
    }
    gb_ford->setVisible(false);
    m_memo = new TZMemo(base);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_hospice_memo = new TZMemo(base);
    m_hospice_memo->setObjectName(QStringLiteral("m_hospice_memo"));
    int r = 0;
    // Adds one labelled line and advances r, which is captured by reference. After a call the line
    // just made is therefore r - 1, and the code below relies on that to fetch a label it wants to
    // hide or restyle. A new line must not be slipped in between such a pair.
    const auto row = [&](int id, const char *caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        auto *l = new QLabel(afText(id, caption), base);
        l->setBuddy(a);
        form->addWidget(l, r, 0);
        form->addWidget(a, r, 1);
        if (b)
            form->addWidget(b, r, 2);
        if (c)
            form->addWidget(c, r, 3);
        ++r;
    };
    row(1000389, "Cikkszám", Ecode);
    row(1000154, "Megnevezés", Ename);
    row(1002104, "Cikkcsoport", Dcb_artgroup);
    row(1057002, "Könyvelési csoport", dcb_booking_group);
    row(1057022, "ÁFA kód", dcb_tax);
    row(1002080, "Me.egység", dcb_store_unit);
    // Builds the two directions of a unit conversion, multiply and divide, side by side with a
    // button to swap them. The references to the row and label pointers are how the created
    // widgets get into the members. The number fields exist already and are moved under their row,
    // so hiding the row hides the field too. The divide row starts hidden.
    const auto conversion = [base](QWidget *&multiplyRow, QLabel *&multLabel, QDoubleSpinBox *mult,
                                   QWidget *&divideRow, QLabel *&divLabel, QDoubleSpinBox *div, TZButton *&swap,
                                   const char *prefix) {
        auto *panel = new QWidget(base);
        auto *h = new QHBoxLayout(panel);
        h->setContentsMargins(0, 0, 0, 0);
        const auto one = [panel, h](QWidget *&rowWidget, QLabel *&label, QDoubleSpinBox *value, const QString &name,
                                    const QString &sign) {
            rowWidget = new QWidget(panel);
            rowWidget->setObjectName(name);
            auto *l = new QHBoxLayout(rowWidget);
            l->setContentsMargins(0, 0, 0, 0);
            label = new QLabel(rowWidget);
            l->addWidget(label);
            l->addWidget(new QLabel(sign, rowWidget));
            value->setParent(rowWidget);
            l->addWidget(value, 1);
            h->addWidget(rowWidget, 1);
        };
        one(multiplyRow, multLabel, mult, QStringLiteral("p_%1_multiply").arg(QLatin1String(prefix)),
            QStringLiteral("= ×"));
        one(divideRow, divLabel, div, QStringLiteral("p_%1_divider").arg(QLatin1String(prefix)), QStringLiteral("= ÷"));
        swap = NamedButton<TZButton>(panel, QStringLiteral("b_%1_swap").arg(QLatin1String(prefix)).toLatin1().constData(),
                                     QStringLiteral("<->"));
        h->addWidget(swap);
        divideRow->setVisible(false);
        return panel;
    };
    // The purchase and package units under their common title.
    l_alt_units = new QLabel(afText(1002010, "Alternatív mennyiségi egységek"), base);
    l_alt_units->setObjectName(QStringLiteral("l_alt_units"));
    {
        QFont bold = l_alt_units->font();
        bold.setBold(true);
        l_alt_units->setFont(bold);
    }
    form->addWidget(l_alt_units, r++, 0, 1, 4);
    row(1057023, "Beszerzési egység", dcb_purchase_unit,
        conversion(p_purchase_multiply, l_purchase_mult, e_purchase_mult, p_purchase_divider, l_purchase_div,
                   e_purchase_div, b_purchase_swap, "purchase"));
    row(1057024, "Csomagolási egység", dcb_package_unit,
        conversion(p_package_multiply, l_package_mult, e_package_mult, p_package_divider, l_package_div,
                   e_package_div, b_package_swap, "package"));
    row(1002030, "Min.order q.", e_min_order);
    row(1057025, "Nettó tömeg", e_net_weight);
    row(1057003, "Alapért. szállító", e_defsup, b_defsup);
    row(1002008, "KSH", ce_ksh, b_ksh);
    // The label has no member of its own, so it is fetched from the line just added; it is needed
    // when the whole line is hidden without use_KSH.
    QWidget *l_ksh = form->itemAtPosition(r - 1, 0)->widget();
    row(1002026, "Sell price", ce_sellprice, b_sellprice);
    row(1002245, "Margin", dbc_margin);
    row(1002107, "Cikkcsoprt árrés csoportja", e_group_margin);
    row(1002025, "Nyilv. ár", ce_storeprice, rb_date_choi);
    l_storeprice = qobject_cast<QLabel *>(form->itemAtPosition(r - 1, 0)->widget());
    // The stock price and its history are for those who may see purchase prices.
    m_canViewPurchase = HasRight(QStringLiteral("can_view_beszerzar"), false);
    if (!m_canViewPurchase)
        for (QWidget *w : {form->itemAtPosition(r - 1, 0)->widget(), static_cast<QWidget *>(ce_storeprice),
                           static_cast<QWidget *>(rb_date_choi)})
            w->setVisible(false);
    row(1012511, "Max. besz. ár.", ce_max_supl_price);
    if (!afFlag("use_KSH")) {
        l_ksh->setVisible(false);
        ce_ksh->setVisible(false);
        b_ksh->setVisible(false);
    }
    p_pseudo = new QWidget(base);
    ce_pseudocode = new TZComboEdit(p_pseudo);
    ce_pseudocode->setObjectName(QStringLiteral("ce_pseudocode"));
    ce_pseudocode->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    e_pseudo_name = new QLineEdit(p_pseudo);
    e_pseudo_name->setObjectName(QStringLiteral("e_pseudo_name"));
    e_pseudo_name->setReadOnly(true);
    e_pseudo_unit = new QLineEdit(p_pseudo);
    e_pseudo_unit->setObjectName(QStringLiteral("e_pseudo_unit"));
    e_pseudo_unit->setReadOnly(true);
    {
        auto *l = new QHBoxLayout(p_pseudo);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(ce_pseudocode, 1);
        l->addWidget(e_pseudo_name, 2);
        l->addWidget(e_pseudo_unit);
    }
    b_barcode_gen = NamedButton<TZButton>(base, "b_barcode_gen", 1012475, "Vonalkód generálása");
    b_memo = NamedButton<TZButton>(base, "b_memo", QStringLiteral("..."));
    b_hospice_memo = NamedButton<TZButton>(base, "b_hospice_memo", QStringLiteral("..."));
    row(1010980, "Vonalkód", e_barcode, b_barcode_gen);
    row(1012477, "Pszeudo cikkszám", p_pseudo);
    {
        // Pseudo parts are a manufacturer's warranty matter.
        const TMainForm *mainForm = TMainForm::Instance();
        // Upper case makes the brand test below independent of how the name is written; without a
        // main form the text is empty and the parameter alone decides.
        const QString brand =
            mainForm && mainForm->e_brand ? mainForm->e_brand->text().toUpper() : QString();
        const bool pseudoShown = afFlag("ows_enabled") || brand.contains(QStringLiteral("MERCEDES")) ||
                                 brand.contains(QStringLiteral("SMART"));
        form->itemAtPosition(r - 1, 0)->widget()->setVisible(pseudoShown);
        // The fields exist even when hidden, and the pseudo part is still read and saved with the
        // record, so saving a part does not lose its link where the line is not shown.
        p_pseudo->setVisible(pseudoShown);
    }
    form->addWidget(chk_permanent, r, 1);
    form->addWidget(chk_price_import_blocked, r, 2);
    form->addWidget(chk_sprint_order, r++, 3);
    form->addWidget(gb_ford, r++, 1, 1, 3);
    l_stamps = new QLabel(base);
    l_stamps->setObjectName(QStringLiteral("l_stamps"));
    l_stamps->setWordWrap(true);
    form->addWidget(l_stamps, r++, 1, 1, 3);
    row(1000044, "Megjegyzés", m_memo, b_memo);
    row(1057026, "Elfekvő megjegyzés", m_hospice_memo, b_hospice_memo);
    // The small buttons beside their fields keep their size; the fields take the width.
    for (QWidget *b : std::initializer_list<QWidget *>{b_defsup, b_ksh, rb_date_choi, b_memo, b_hospice_memo}) {
        // The fixed width needs the alignment set with it, else the grid would place the narrow
        // buttons in the middle of a wide cell.
        b->setMaximumWidth(40);
        form->setAlignment(b, Qt::AlignLeft | Qt::AlignTop);
    }
    form->setColumnStretch(1, 1);

    b_save = NamedButton<TZButton>(ts_art_data, "b_save", 1000035, "Ok");
    b_cancel = NamedButton<TZButton>(ts_art_data, "b_cancel", 1003569, "Mégsem");
    b_modify_record = NamedButton<TZButton>(ts_art_data, "b_modify_record", 1000046, "Módosít");
    b_prev_record = NamedButton<TZButton>(ts_art_data, "b_prev_record", 1013081, "Prev. record");
    b_next_record = NamedButton<TZButton>(ts_art_data, "b_next_record", 1013082, "Next record");
    b_minmax = NamedButton<TZButton>(ts_art_data, "b_minmax", 1002036, "Seat min-max quantity");
    b_store_data = NamedButton<TZButton>(ts_art_data, "b_store_data", 1002044, "Store");
    b_storemove_data = NamedButton<TZButton>(ts_art_data, "b_storemove_data", 1003249, "Készletmozgás");
    b_supplier_data = NamedButton<TZButton>(ts_art_data, "b_supplier_data", 1002035, "Supplier art data");
    b_buyer_numbers = NamedButton<TZButton>(ts_art_data, "b_buyer_numbers", 1011337, "Vevői cikkszámok");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_prev_record);
    buttons->addWidget(b_next_record);
    buttons->addWidget(b_modify_record);
    for (TZButton *b : {b_minmax, b_store_data, b_storemove_data, b_supplier_data, b_buyer_numbers})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_save);
    buttons->addWidget(b_cancel);
    auto *page = new QVBoxLayout(ts_art_data);
    page->addWidget(tabs, 1);
    page->addLayout(buttons);

    // Every edit of a base-data field marks the part changed.
    for (QLineEdit *e : {static_cast<QLineEdit *>(Ecode), Ename, e_barcode, e_ford_eurocode})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_suppress)
                m_changed = true;
        });
    // A group that asks for upper-case names turns what is typed into upper case.
    connect(Ename, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The early return for text that is upper case already matters while typing in the middle
        // of the name: setText puts the cursor at the end, so it is called just when something
        // changes and the position is put back.
        if (!m_nameUpperCase || text == text.toUpper())
            return;
        const int pos = Ename->cursorPosition();
        Ename->setText(text.toUpper());
        Ename->setCursorPosition(pos);
    });
    // textChanged and not textEdited, since the button that makes a barcode has to follow values
    // set by code as well.
    connect(e_barcode, &QLineEdit::textChanged, this, [this] { showBarcodeButton(); });
    // A barcode belongs to one part only.
    connect(e_barcode, &QLineEdit::editingFinished, this, [this] {
        const QString value = e_barcode->text().trimmed();
        // Going to Cancel skips the check, or a duplicate barcode would pull the focus back and
        // get in the way of leaving.
        if (value.isEmpty() || !(m_new || m_modify) || b_cancel->hasFocus())
            return;
        run([this, value] {
            Tdata_mod *dm = Tdata_mod::Instance();
            // Search type 3 is one of the two types that readRecord takes the barcode from. The
            // part's own id goes along with the value, so that its own barcode can be told from
            // another part's.
            if (dm && !dm->CheckArtSearchValueUnique(m_partId, QStringLiteral("3"), value))
                e_barcode->setFocus();
        });
    });
    connect(ce_pseudocode, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { choosePseudoPart(); }); });
    connect(ce_pseudocode, &QLineEdit::textEdited, this, [this] {
        // The shown number, name and unit belong to the id. As soon as the number is typed over,
        // the id is dropped, so the old link cannot be saved under a new text.
        m_pseudoPartId = 0;
        e_pseudo_name->clear();
        e_pseudo_unit->clear();
        m_changed = true;
    });
    // Leaving the edit for another control of the window, not for the chooser it opened.
    connect(ce_pseudocode, &QLineEdit::editingFinished, this, [this] {
        if ((m_new || m_modify) && m_pseudoPartId <= 0 && !ce_pseudocode->text().trimmed().isEmpty() &&
            !b_cancel->hasFocus() && isActiveWindow() && !m_choosingPseudo)
            run([this] { choosePseudoPart(); });
    });
    // A scanner types its prefix, the code and its suffix: on the base data of a part
    // being edited the code is the barcode.
    if (afInt("barcode_prefix") != 0 && afFlag("use_barcode")) {
        // The parameters hold character codes, so 42 would stand for an asterisk. Scanning is set
        // up only when a prefix is given and barcodes are in use.
        SetScanPrefix(QString(QChar(afInt("barcode_prefix"))));
        SetScanPostfix(QString(QChar(afInt("barcode_suffix"))));
        OnScan = [this](QObject *, const QString &code) {
            if (!(m_new || m_modify) || pg_main->currentWidget() != ts_art_data ||
                pg_art_data->currentWidget() != ts_base_data)
                return;
            e_barcode->setText(code.trimmed());
            m_changed = true;
            // setText does not report that editing has finished. The signal is sent by hand, so a
            // scanned code goes through the same uniqueness check as a typed one.
            emit e_barcode->editingFinished();
        };
    }
    connect(b_barcode_gen, &QPushButton::clicked, this, [this] {
        // The part's own number becomes the barcode. The button is shown in a session while the
        // barcode is empty, so it does not overwrite one.
        e_barcode->setText(Ecode->text().trimmed());
        m_changed = true;
    });
    for (const auto &[button, memo] : {std::pair{b_memo, m_memo}, std::pair{b_hospice_memo, m_hospice_memo}})
        connect(button, &QPushButton::clicked, this, [this, memo] {
            // The result 1 is taken as confirmed. Closing the editor in another way does not mark
            // the part as changed.
            if (EditMemoInTextEditor(memo) == 1)
                m_changed = true;
        });
    connect(dbc_replacement, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_suppress)
            m_changed = true;
    });
    connect(ce_max_supl_price, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!m_suppress)
            run([this] { proposeSellPrice(); });
    });
    for (QComboBox *c : {dcb_booking_group, dcb_tax, dcb_store_unit, dcb_purchase_unit, dcb_package_unit, dbc_margin})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_suppress)
                m_changed = true;
        });
    for (QDoubleSpinBox *e :
         {e_purchase_mult, e_purchase_div, e_package_mult, e_package_div, e_min_order, e_net_weight, ce_ford_return_price})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!m_suppress)
                m_changed = true;
        });
    for (QCheckBox *c : {chk_permanent, chk_price_import_blocked, chk_sprint_order})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!m_suppress)
                m_changed = true;
        });
    for (QPlainTextEdit *m : {m_memo, m_hospice_memo})
        connect(m, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_suppress)
                m_changed = true;
        });
    // A typed blank or "%" never reaches the number; blanks of a pasted one become "_".
    connect(Ecode, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The cursor moves back by the number of characters removed: for AB%1 with the cursor
        // after the percent sign, position 3 becomes 2. qMax keeps it from going below 0 when more
        // was removed than stood before it.
        if (text.contains(u'%') || text.contains(u' ')) {
            const int pos = Ecode->cursorPosition();
            QString cleaned = text;
            cleaned.remove(u'%').remove(u' ');
            Ecode->setText(cleaned);
            Ecode->setCursorPosition(qMax(0, pos - int(text.size() - cleaned.size())));
        }
    });
    connect(Ecode, &QLineEdit::editingFinished, this, [this] {
        // Outside a session the number is only shown, and a move to Cancel must not be held up by
        // a message.
        if (Ecode->text().trimmed().isEmpty() || b_cancel->hasFocus() || !(m_new || m_modify))
            return;
        // Blanks can still be present when the number was set by code, as setText does not pass
        // through the cleaning of typed text. A supplier's AB 12 becomes AB_12 here.
        if (Ecode->text().contains(u' '))
            Ecode->setText(Ecode->text().trimmed().replace(u' ', u'_'));
        // Another part's number is refused at once (and again by the save's checks).
        run([this] {
            // A new part's number is free where numbers are unique per site and supplier.
            if (m_uniqueSiteSupplier && m_created)
                return;
            const int other = otherPartWithNumber(Ecode->text(), m_uniqueSiteSupplier);
            if (other > 0) {
                AppMessageDlg(afText(1003442, "Ez a cikkszám már létezik!"), mtWarning, mbOK);
                Ecode->setFocus();
                return;
            }
            // This comes last because taking over price list data can end the session and replace
            // the current part; nothing after it may rely on the part that was being edited.
            if (!m_uniqueSiteSupplier)
                adoptFromPriceList();
        });
    });
    // Connected without a test of m_suppress on purpose of the callee: applyGroupDefaults does a
    // part of its work in suppressed changes too and looks at the flag itself.
    connect(Dcb_artgroup, &QComboBox::currentIndexChanged, this, [this] { run([this] { applyGroupDefaults(); }); });
    for (QComboBox *c : {Dcb_artgroup, dcb_store_unit, dcb_purchase_unit, dcb_package_unit})
        c->installEventFilter(this);
    // A conversion: the stock unit itself is 1 to 1 and fixed; another unit starts
    // from nothing and takes a factor of 1 or more in one direction.
    const auto unitChanged = [this](QComboBox *unit, QWidget *multiplyRow, QWidget *divideRow, QDoubleSpinBox *mult,
                                    QDoubleSpinBox *div, TZButton *swap) {
        if (m_suppress)
            return;
        // A unit equal to the stock unit converts 1 to 1 and its factors are locked. For another
        // unit both factors start at 0 and the user fills one: with pieces in stock and a carton
        // of 12, one direction gets 12 and the other stays 0.
        const int id = unit->currentData().toInt();
        const bool stockUnit = id > 0 && id == dcb_store_unit->currentData().toInt();
        mult->setValue(stockUnit ? 1 : 0);
        div->setValue(stockUnit ? 1 : 0);
        const bool editable = unit->isEnabled() && id > 0 && !stockUnit;
        mult->setEnabled(editable);
        div->setEnabled(editable);
        swap->setEnabled(editable);
        // isHidden tells whether a row was hidden explicitly. isVisible would also be false while
        // the tab or window is not showing, and would then open a second direction by mistake.
        if (stockUnit) {
            multiplyRow->setVisible(true);
            divideRow->setVisible(false);
        } else if (id > 0 && multiplyRow->isHidden() && divideRow->isHidden()) {
            divideRow->setVisible(true);
        }
        m_changed = true;
    };
    // The lambda is captured by copy, because the local one is gone when the signal arrives.
    connect(dcb_purchase_unit, &QComboBox::currentIndexChanged, this, [=, this] {
        unitChanged(dcb_purchase_unit, p_purchase_multiply, p_purchase_divider, e_purchase_mult, e_purchase_div,
                    b_purchase_swap);
    });
    connect(dcb_package_unit, &QComboBox::currentIndexChanged, this, [=, this] {
        unitChanged(dcb_package_unit, p_package_multiply, p_package_divider, e_package_mult, e_package_div,
                    b_package_swap);
    });
    connect(dcb_store_unit, &QComboBox::currentIndexChanged, this, [this] { stockUnitChanged(); });
    connect(b_purchase_swap, &QPushButton::clicked, this, [this] {
        swapConversion(dcb_purchase_unit, p_purchase_multiply, p_purchase_divider, e_purchase_mult, e_purchase_div);
    });
    connect(b_package_swap, &QPushButton::clicked, this, [this] {
        swapConversion(dcb_package_unit, p_package_multiply, p_package_divider, e_package_mult, e_package_div);
    });
    struct ConversionEdit
    {
        QDoubleSpinBox *edit;
        TZButton *swap;
    };
    for (const ConversionEdit &c : {ConversionEdit{e_purchase_mult, b_purchase_swap},
                                    ConversionEdit{e_purchase_div, b_purchase_swap},
                                    ConversionEdit{e_package_mult, b_package_swap},
                                    ConversionEdit{e_package_div, b_package_swap}})
        connect(c.edit, &QDoubleSpinBox::editingFinished, this, [this, edit = c.edit, swap = c.swap] {
            // Zero is let through as not filled in. A factor such as 0.5 is refused: the same
            // relation is entered as 2 in the other direction, and the swap below opens that one.
            if (!edit->isEnabled() || edit->value() == 0 || edit->value() >= 1)
                return;
            // A factor below 1 is entered the other way round.
            AppMessageDlg(afText(1012989, "Az átváltás értéke legalább 1 legyen: adja meg a másik irányban!"),
                          mtWarning, mbOK);
            swap->click();
        });
    connect(b_save, &QPushButton::clicked, this, [this] { run([this] { b_saveClick(); }); });
    connect(b_cancel, &QPushButton::clicked, this, [this] {
        run([this] {
            // False means that the user chose to go on editing or that the record failed its
            // checks, so the window stays where it is.
            if (!cancell(true))
                return;
            // In edit mode the caller asked for this one part, so there is no list to return to
            // and the window closes without a result. Otherwise the list page comes back; the
            // session has ended by now, so the page change asks nothing.
            if (m_editMode)
                reject();
            else
                pg_main->setCurrentWidget(ts_artsearch);
        });
    });
    connect(b_modify_record, &QPushButton::clicked, this, [this] { run([this] { b_mod_recClick(); }); });
    connect(b_prev_record, &QPushButton::clicked, this, [this] { run([this] { moveRecord(-1); }); });
    connect(b_next_record, &QPushButton::clicked, this, [this] { run([this] { moveRecord(1); }); });
    connect(b_minmax, &QPushButton::clicked, this, [this] { run([this] { b_minmaxClick(); }); });
    connect(b_store_data, &QPushButton::clicked, this, [this] { run([this] { showStore(true); }); });
    connect(b_storemove_data, &QPushButton::clicked, this, [this] { run([this] { showStoreMoves(true); }); });
    connect(b_supplier_data, &QPushButton::clicked, this, [this] { run([this] { b_supplier_dataClick(); }); });
    connect(b_buyer_numbers, &QPushButton::clicked, this, [this] { run([this] { b_buyer_numbersClick(); }); });
    connect(b_defsup, &QPushButton::clicked, this, [this] { run([this] { chooseDefaultSupplier(); }); });
    // The default supplier may be typed: typing clears the chosen one; its chooser opens on
    // the typed text once the installation's number of characters is typed, or on leaving
    // the edit with a text but no supplier.
    const auto typed = std::make_shared<qsizetype>(0);
    connect(e_defsup, &QLineEdit::textEdited, this, [this, typed](const QString &text) {
        // The length before this keystroke is kept between calls in the shared counter and
        // replaced here in one step. TypedToAutoSearchLength gets both, which lets it react to
        // reaching the length and not to every further character.
        const qsizetype was = std::exchange(*typed, text.length());
        if (e_defsup->isReadOnly())
            return;
        // A typed name is no supplier yet. With the id at 0, leaving the field opens the chooser,
        // and the former supplier cannot be saved under the new text.
        m_defSupplierId = 0;
        m_changed = true;
        if (TypedToAutoSearchLength(text, was))
            run([this] { chooseDefaultSupplier(); });
    });
    connect(e_defsup, &QLineEdit::editingFinished, this, [this] {
        if (!e_defsup->isReadOnly() && m_defSupplierId <= 0 && !e_defsup->text().trimmed().isEmpty() &&
            !b_cancel->hasFocus() && isActiveWindow() && !m_choosingSupplier)
            run([this] { chooseDefaultSupplier(); });
    });
    connect(b_ksh, &QPushButton::clicked, this, [this] { run([this] { chooseKsh(); }); });
    connect(b_sellprice, &QPushButton::clicked, this, [this] { run([this] { b_sellpriceClick(); }); });
    connect(rb_date_choi, &QPushButton::clicked, this, [this] {
        // The history belongs to the part whose data are in the fields, hence the loaded id and
        // not the list's current one.
        if (m_loadedPartId > 0)
            ShowPurchPriceHistory(m_loadedPartId, Ecode->text().trimmed() + u' ' + Ename->text().trimmed(), this);
    });
    // Done last, when the fields and buttons it touches have been created.
    setEditorEditable(false);
}

// Switches the base data between showing and editing. It first sets the fields as a block and then
// narrows this down by rights, by stock movements and by the installation's settings, so the later
// lines must stay behind the loop. It reads the session flags, m_supplyNo and the lists' present
// values; callers therefore set the flags and read the record before calling it.
void Tarticle_frm::setEditorEditable(bool on)
{
    ce_pseudocode->setEnabled(on);
    for (QWidget *w : std::initializer_list<QWidget *>{Ecode, Ename, e_barcode, Dcb_artgroup, dcb_booking_group, dcb_tax,
                                                        dbc_margin, ce_max_supl_price,
                                                        dcb_store_unit, dcb_purchase_unit, dcb_package_unit,
                                                        e_purchase_mult, e_purchase_div, e_package_mult,
                                                        e_package_div, e_min_order, e_net_weight, chk_permanent,
                                                        chk_price_import_blocked, chk_sprint_order, e_ford_eurocode,
                                                        ce_ford_return_price, m_memo, m_hospice_memo})
        w->setEnabled(on);
    // Not while the part is locked for editing.
    rb_date_choi->setVisible(m_canViewPurchase && !on);
    for (TZButton *b : {b_memo, b_hospice_memo})
        b->setEnabled(on);
    // Depends on m_new and m_modify and not on the argument, which is one reason why the flags
    // have to be set first.
    showBarcodeButton();
    if (on) {
        // A new part keeps the group it was made with, since its row has been inserted with that
        // group's defaults.
        Dcb_artgroup->setEnabled(HasRight(QStringLiteral("partgroup_modify"), false) && !m_created);
        dcb_booking_group->setEnabled(HasRight(QStringLiteral("part_bookinggroup_modify"), false));
        const bool units = HasRight(QStringLiteral("modify_article_unit"), false);
        // Stock already received in a unit keeps that unit.
        dcb_store_unit->setEnabled(units && m_supplyNo <= 0);
        // A purchase or package unit is locked once there have been movements and the unit is set;
        // one that is still empty may be added later.
        for (QComboBox *c : {dcb_purchase_unit, dcb_package_unit})
            c->setEnabled(units && !(m_supplyNo > 0 && c->currentData().toInt() > 0));
        // The block above has enabled the factors as a whole. They are closed again where the unit
        // is locked, empty, or the stock unit itself, whose 1 to 1 must not change.
        for (const auto &[unit, mult, div, swap] :
             {std::tuple{dcb_purchase_unit, e_purchase_mult, e_purchase_div, b_purchase_swap},
              std::tuple{dcb_package_unit, e_package_mult, e_package_div, b_package_swap}}) {
            const int id = unit->currentData().toInt();
            const bool editable = unit->isEnabled() && id > 0 && id != dcb_store_unit->currentData().toInt();
            mult->setEnabled(editable);
            div->setEnabled(editable);
            swap->setEnabled(editable);
        }
    } else {
        b_purchase_swap->setEnabled(false);
        b_package_swap->setEnabled(false);
    }
    // The supplier is fixed where it is part of what makes a number unique, and where the caller
    // has prescribed it. The text field follows the button, so typing and choosing are open or
    // closed together.
    b_defsup->setEnabled(on && !m_uniqueSiteSupplier && !m_supplierLocked);
    e_defsup->setReadOnly(!b_defsup->isEnabled());
    b_ksh->setEnabled(on);
    b_sellprice->setEnabled(m_partId > 0);
    b_save->setEnabled(on);
    b_save->setDefault(on);
    // Modify in the editor follows the list's button, so the conditions for modifying are kept in
    // one place.
    b_modify_record->setEnabled(!on && b_mod_rec->isEnabled());
    if (dbgrid && m_list)
        showRecordButtons();
}

// Shows the direction that has a value. With a multiplier of 12 and a divider of 0 only the
// multiply row appears; a record with both values shows both rows.
void Tarticle_frm::showConversionRows(QDoubleSpinBox *mult, QWidget *multiplyRow, QDoubleSpinBox *div,
                                      QWidget *divideRow)
{
    multiplyRow->setVisible(mult->value() != 0);
    divideRow->setVisible(div->value() != 0);
    // A conversion without either value offers the multiplier.
    if (mult->value() == 0 && div->value() == 0)
        multiplyRow->setVisible(true);
}

// Turns the conversion to its other direction. The value left behind is set to 0, so that two
// directions do not hold at once: with 12 in the multiply row the swap leaves 0 there and opens
// the divide row for a new figure. For the stock unit the values stay, as both are the fixed 1.
void Tarticle_frm::swapConversion(QComboBox *unit, QWidget *multiplyRow, QWidget *divideRow, QDoubleSpinBox *mult,
                                  QDoubleSpinBox *div)
{
    const int id = unit->currentData().toInt();
    const bool other = id != dcb_store_unit->currentData().toInt();
    // Read before the rows are switched; isHidden also gives the right answer while the tab is not
    // showing.
    const bool multiplying = !multiplyRow->isHidden();
    if (multiplying) {
        if (other)
            mult->setValue(0);
        multiplyRow->setVisible(false);
        divideRow->setVisible(true);
        if (div->isEnabled())
            div->setFocus();
    } else {
        if (other)
            div->setValue(0);
        divideRow->setVisible(false);
        multiplyRow->setVisible(true);
        if (mult->isEnabled())
            mult->setFocus();
    }
    m_changed = true;
}

// The conversion rows name the stock unit in their labels, so these follow the list even in
// suppressed changes, while the changed mark is left to the user's own choice.
void Tarticle_frm::stockUnitChanged()
{
    const QString name = dcb_store_unit->currentText();
    for (QLabel *l : {l_purchase_mult, l_purchase_div, l_package_mult, l_package_div})
        l->setText(name);
    if (!m_suppress)
        m_changed = true;
}

// A group is stock-kept when its stored field holds something, whatever the value. An unknown
// group gives an empty row and counts as not stock-kept.
bool Tarticle_frm::groupStored(int groupId) const
{
    if (groupId <= 0)
        return false;
    return !RegisterQueryRow(QStringLiteral("select stored from artgroup where artgroup_id = :g"),
                             {{QStringLiteral("g"), groupId}})
                .value(QStringLiteral("STORED"))
                .toString()
                .isEmpty();
}

// Sends the part on through a server procedure, but only on systems whose SYSTEM_TYPE is 4 or 5.
// Elsewhere it does nothing, so callers need not ask first.
void Tarticle_frm::send_artice(int partId)
{
    const int systemType = afInt("SYSTEM_TYPE");
    if (partId <= 0 || (systemType != 4 && systemType != 5))
        return;
    RunRegisterProc(QStringLiteral("send_article_to_vuv"), {{QStringLiteral("pid"), partId}});
}

// The ids that a group action works on. A grid row is turned into its position in the data set
// first, since the two need not agree; rows without a position are left out. With nothing selected
// the current part stands in, so the result is empty only if there is no part at all.
QList<int> Tarticle_frm::SelectedPartIds() const
{
    QList<int> ids;
    const TField *f = m_list->FindField(QStringLiteral("ART_ID"));
    if (!f)
        return ids;
    for (int row : dbgrid->SelectedRows()) {
        const int position = dbgrid->RowPosition(row);
        if (position >= 0)
            ids << m_list->ValueAt(position, f).toInt();
    }
    if (ids.isEmpty() && m_partId > 0)
        ids << m_partId;
    return ids;
}

// Moves the selected parts to one group with a single server call. The server may take some parts
// and refuse others, and names the refused ones in its reply. The list is read again in both
// cases.
void Tarticle_frm::changeSelectedPartGroup()
{
    if (!HasRight(QStringLiteral("part_edit"), true))
        return;
    const QList<int> ids = SelectedPartIds();
    if (ids.isEmpty())
        return;
    TPartGroupChoice choice;
    choice.owner = this;
    // The group is only to be chosen here, so the chooser opens without the means to add or change
    // groups.
    choice.newAllowed = false;
    choice.modifyAllowed = false;
    const int group = TNeighbourServices::ChoosePartGroup(choice);
    if (group <= 0)
        return;
    QVariantList articles;
    for (int id : ids)
        articles << id;
    QVariant list, document;
    JsonNewArrayOf(articles, list);
    JsonNewObject(document);
    JsonPut(document, QStringLiteral("articles"), list);
    JsonPut(document, QStringLiteral("partgroup_id"), group);
    const QVariant reply =
        RegisterSession()->Call(QStringLiteral("ClientSupportInterface.set_article_common_datas"), {document});
    // The parts whose movements forbid the group's stock-kept property stay in their group.
    const QString refused = JsonReadStr(reply, QStringLiteral("refused"));
    // An empty text means that the server took the whole selection. Otherwise the parts named stay
    // as they were while the rest has moved.
    if (!refused.isEmpty())
        AppMessageDlg(afText(1013068, "A \"Készletezett\" tulajdonság nem módosítható, mert van már forgalma") +
                          QStringLiteral("\n") + refused,
                      mtWarning, mbOK);
    ReFresh();
}

// Reads one part with its group, supplier, pseudo part and stock figures in a single query and
// puts it into the fields. It also resets what is remembered about the tabs, so they load afresh
// for this part. It starts no session and takes no lock, and so serves for viewing and for
// modifying.
void Tarticle_frm::readRecord(int partId)
{
    // The subqueries bring values that the part's row does not hold. supply_no counts the stock
    // movements of types 1, 2 and 8 and later decides whether units may change; the barcode is the
    // smallest search value of type 3 or EAN, so a part with several shows one of them.
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral(
            "select a.art_number, a.artgroup_id, a.art_booking_group_id, a.margin_id, a.ksh_id, a.tax_id, "
            "a.def_supplier, c.cus_name cusname, a.storeprice, a.price_valid, a.eurocode ford_eurocode, "
            "a.ford_return_price, a.unit_id store_unit_id, a.purchase_unit_id, a.purchase_mp purchase_unit_multiplier, "
            "a.purchase_unit_divider, a.package_unit_id, a.package_mp package_unit_multiplier, "
            "a.package_unit_divider, a.min_order_quantity, a.net_weight, a.permanent, a.sprint_order, "
            "a.price_import_blocked, a.replacement_id, a.memo, a.hospice_memo, a.art_name artname, "
            "a.max_supl_price, g.stored, a.deleted, g.margin_id group_margin_id, g.artgroup_type_code, "
            "g.art_name_upper_case, "
            "a.groupped_barcode, a.need_print_barcode, a.create_date, a.create_user, nvl((select t.name from "
            "site t where t.code = a.create_site), a.create_site) create_site, a.last_modify_date, "
            "a.last_modify_user, nvl((select t.name from site t where t.code = a.last_modify_site), "
            "a.last_modify_site) last_modify_site, freestore(a.art_id) free_store, full_stock_store(a.art_id) "
            "full_store, "
            "a.pseudo_part_id, (select "
            "p.part_number from ows_pseudo_code p where p.id = a.pseudo_part_id) pseudo_partnumber, (select "
            "p.art_name from ows_pseudo_code p where p.id = a.pseudo_part_id) pseudo_partname, (select "
            "nvl(paramsname('ART_UNIT', 1, p.unit_id), u.code) from ows_pseudo_code p left join art_unit u on "
            "u.unit_id = p.unit_id where p.id = a.pseudo_part_id) pseudo_unit, GET_KSH_DESCRIPTION(a.ksh_id, 1) "
            "kshnumber, (select count(*) from storemove m where m.art_id = a.art_id and m.movetype_id in (1, 2, 8)) "
            "supply_no, "
            "(select min(s.searchvalue) from art_search s where s.art_id = "
            "a.art_id and upper(s.searchtype_code) in ('3', 'EAN')) barcode from article a left join artgroup g on "
            "g.artgroup_id = a.artgroup_id left join customer c on c.cus_id = a.def_supplier where a.art_id = "
            ":artid"),
        {{QStringLiteral("artid"), partId}});
    // The rows come with upper-case column names. A null gives an empty text, 0 or 0.0, so the
    // three readers need no tests of their own.
    const auto s = [&r](const char *f) { return r.value(QString::fromLatin1(f)).toString(); };
    const auto i = [&r](const char *f) { return r.value(QString::fromLatin1(f)).toInt(); };
    const auto d = [&r](const char *f) { return r.value(QString::fromLatin1(f)).toDouble(); };
    // Setting the lists sends their change signals. Without the flag the group would bring in its
    // defaults over the values just read, and the part would count as changed.
    m_suppress = true;
    Ecode->setText(s("ART_NUMBER").trimmed());
    Ename->setText(s("ARTNAME"));
    afSelect(Dcb_artgroup, i("ARTGROUP_ID"));
    afSelect(dcb_booking_group, i("ART_BOOKING_GROUP_ID"));
    afSelect(dcb_tax, i("TAX_ID"));
    afSelect(dcb_store_unit, i("STORE_UNIT_ID"));
    afSelect(dcb_purchase_unit, i("PURCHASE_UNIT_ID"));
    afSelect(dcb_package_unit, i("PACKAGE_UNIT_ID"));
    e_purchase_mult->setValue(d("PURCHASE_UNIT_MULTIPLIER"));
    e_purchase_div->setValue(d("PURCHASE_UNIT_DIVIDER"));
    e_package_mult->setValue(d("PACKAGE_UNIT_MULTIPLIER"));
    e_package_div->setValue(d("PACKAGE_UNIT_DIVIDER"));
    // Needed by setEditorEditable, so the record has to be read before the editor is opened for
    // changes.
    m_supplyNo = i("SUPPLY_NO");
    showConversionRows(e_purchase_mult, p_purchase_multiply, e_purchase_div, p_purchase_divider);
    showConversionRows(e_package_mult, p_package_multiply, e_package_div, p_package_divider);
    e_min_order->setValue(d("MIN_ORDER_QUANTITY"));
    e_net_weight->setValue(d("NET_WEIGHT"));
    // These flags are on for the text y and off for null or another value.
    chk_permanent->setChecked(s("PERMANENT") == QLatin1String("y"));
    chk_price_import_blocked->setChecked(s("PRICE_IMPORT_BLOCKED") == QLatin1String("y"));
    chk_sprint_order->setChecked(s("SPRINT_ORDER") == QLatin1String("y"));
    e_ford_eurocode->setText(s("FORD_EUROCODE"));
    ce_ford_return_price->setValue(d("FORD_RETURN_PRICE"));
    gb_ford->setVisible(i("ARTGROUP_TYPE_CODE") == 1);
    m_grouppedBarcode = !s("GROUPPED_BARCODE").isEmpty();
    m_needPrintBarcode = !s("NEED_PRINT_BARCODE").isEmpty();
    // A flagged stock price is drawn red.
    if (l_storeprice)
        l_storeprice->setStyleSheet(s("PRICE_VALID").isEmpty() ? QString() : QStringLiteral("color: red;"));
    // Takes the date from the first ten characters of an ISO value: 2024-03-05T10:20:30 becomes
    // 2024.03.05. An unreadable date or one before 1900, such as 1899-12-30, is shown as nothing.
    const auto day = [&s](const char *f) {
        const QDate d = QDate::fromString(s(f).left(10), Qt::ISODate);
        return d.isValid() && d.year() >= 1900 ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
    };
    // The eight values go in with one call of arg, which replaces the places in a single pass; a
    // percent sign in a user's name is thus not taken for a place. The final clean-up removes the
    // gaps of empty values.
    l_stamps->setText(afText(1057067, "Létrehozva: %1 %2 %3, módosítva: %4 %5 %6, szabad / teljes készlet: %7 / %8")
                          .arg(day("CREATE_DATE"), s("CREATE_USER"), s("CREATE_SITE"), day("LAST_MODIFY_DATE"),
                               s("LAST_MODIFY_USER"), s("LAST_MODIFY_SITE"), s("FREE_STORE"), s("FULL_STORE"))
                          .simplified());
    m_memo->setPlainText(s("MEMO").trimmed().isEmpty() ? QString() : s("MEMO"));
    m_hospice_memo->setPlainText(s("HOSPICE_MEMO"));
    e_barcode->setText(s("BARCODE"));
    m_defSupplierId = i("DEF_SUPPLIER");
    e_defsup->setText(ArticleSupplierText(m_defSupplierId, s("CUSNAME")));
    m_kshId = i("KSH_ID");
    afSelect(dbc_margin, i("MARGIN_ID"));
    // The price as loaded is what proposeSellPrice compares a newly typed one with, so it must not
    // follow the field.
    m_loadedMaxPrice = d("MAX_SUPL_PRICE");
    m_storePrice = d("STOREPRICE");
    m_pseudoPartId = i("PSEUDO_PART_ID");
    ce_pseudocode->setText(s("PSEUDO_PARTNUMBER"));
    e_pseudo_name->setText(s("PSEUDO_PARTNAME"));
    e_pseudo_unit->setText(s("PSEUDO_UNIT"));
    // Null and the code 0 differ here, so null is turned into -1, the list's entry for no code.
    m_loadedReplacement = s("REPLACEMENT_ID").isEmpty() ? -1 : i("REPLACEMENT_ID");
    afSelect(dbc_replacement, m_loadedReplacement);
    m_replacementVisited = false;
    m_replaceHistory->Close();
    ce_storeprice->setText(s("STOREPRICE").isEmpty() ? QString() : QString::number(m_storePrice, 'f', 2));
    ce_max_supl_price->setValue(m_loadedMaxPrice);
    m_groupMarginId = i("GROUP_MARGIN_ID");
    showGroupMargin(m_groupMarginId);
    m_nameUpperCase = !s("ART_NAME_UPPER_CASE").isEmpty();
    ce_ksh->setText(s("KSHNUMBER"));
    // Marks whose data the fields hold. enterEditor skips the query while this is the current
    // part, so setting it to 0 elsewhere is the way to force a new read.
    m_loadedPartId = partId;
    m_loadedGroupId = i("ARTGROUP_ID");
    // The search data tab still holds the former part; 0 makes its next visit load this one.
    m_searchDataPartId = 0;
    // Search data and replacement history exist for stock-kept groups, so the tabs are hidden for
    // others. The pages stay in place and keep their index.
    pg_art_data->setTabVisible(pg_art_data->indexOf(ts_search_data), !s("STORED").isEmpty());
    pg_art_data->setTabVisible(pg_art_data->indexOf(ts_replacement), !s("STORED").isEmpty());
    m_suppress = false;
}

// The one place where the fields become a record, shared by the check, the update and the insert
// of a new part. Supplier, customs number, pseudo part and the two barcode flags come from
// members, because their fields show a text or there is no field. A new field must be added here
// and in readRecord, else it is shown but not saved.
TArticleRecord Tarticle_frm::recordFromFields() const
{
    TArticleRecord r;
    r.partId = m_partId;
    r.number = Ecode->text();
    r.name = Ename->text();
    r.partGroupId = Dcb_artgroup->currentData().toInt();
    r.bookingGroupId = dcb_booking_group->currentData().toInt();
    r.taxId = dcb_tax->currentData().toInt();
    r.defSupplierId = m_defSupplierId;
    r.kshId = m_kshId;
    r.marginId = dbc_margin->currentData().toInt();
    r.maxSupplierPrice = ce_max_supl_price->value();
    r.storeUnitId = dcb_store_unit->currentData().toInt();
    // The order is the unit, the multiplier, the divider; the package unit below follows the same
    // pattern.
    r.purchase = {dcb_purchase_unit->currentData().toInt(), e_purchase_mult->value(), e_purchase_div->value()};
    r.package = {dcb_package_unit->currentData().toInt(), e_package_mult->value(), e_package_div->value()};
    r.minOrderQuantity = e_min_order->value();
    r.netWeight = e_net_weight->value();
    r.permanent = chk_permanent->isChecked();
    r.priceImportBlocked = chk_price_import_blocked->isChecked();
    r.sprintOrder = chk_sprint_order->isChecked();
    r.euroCode = e_ford_eurocode->text().trimmed();
    r.returnPrice = ce_ford_return_price->value();
    r.grouppedBarcode = m_grouppedBarcode;
    r.needPrintBarcode = m_needPrintBarcode;
    r.memo = m_memo->toPlainText();
    r.hospiceMemo = m_hospice_memo->toPlainText();
    r.barcode = e_barcode->text().trimmed();
    r.pseudoCode = ce_pseudocode->text().trimmed();
    r.pseudoPartId = m_pseudoPartId;
    return r;
}

// Checks the fields before a save and leads the user to the first fault. What needs the server is
// asked here and put into the context, while VerifyArticle decides the result. On failure it shows
// the message, opens the tab with the field and sets the focus, and the callers must then not
// write.
bool Tarticle_frm::verify()
{
    const TArticleRecord r = recordFromFields();
    TArticleVerifyContext ctx;
    ctx.modifyMode = m_modify;
    ctx.groupStored = groupStored(r.partGroupId);
    if (m_modify && !r.number.trimmed().isEmpty()) {
        // With numbers unique per site and supplier, only stock-kept parts of the same
        // supplier on the own site share a number.
        ctx.otherPartWithNumber = otherPartWithNumber(r.number.trimmed(), m_uniqueSiteSupplier && ctx.groupStored);
    }
    // The required code types depend on the group now chosen, which may differ from the one the
    // part was loaded with.
    if (m_modify && m_partId > 0)
        ctx.missingRequiredStatcodeType = TArticleSearchDataPage::MissingRequiredStatcodeType(m_partId, r.partGroupId);
    const TArticleCheck check = VerifyArticle(r, ctx);
    if (check.ok())
        return true;
    // Statistical codes are on another tab, so this case goes there and does not share the focus
    // handling below. The name of the missing type is put before the message.
    if (check.field == TArticleField::Statcodes) {
        AppMessageDlg(ctx.missingRequiredStatcodeType + GetLangText(check.textId, check.defaultText), mtWarning, mbOK);
        pg_main->setCurrentWidget(ts_art_data);
        pg_art_data->setCurrentWidget(ts_search_data);
        ts_search_data->FocusStatcodes();
        return false;
    }
    AppMessageDlg(GetLangText(check.textId, check.defaultText), mtWarning, mbOK);
    pg_main->setCurrentWidget(ts_art_data);
    pg_art_data->setCurrentWidget(ts_base_data);
    QWidget *focus = nullptr;
    // A field without a case here still gets its message and the base data tab, but no focus. The
    // conversions lead to their multiplier field.
    switch (check.field) {
    case TArticleField::Number: focus = Ecode; break;
    case TArticleField::Name: focus = Ename; break;
    case TArticleField::PartGroup: focus = Dcb_artgroup; break;
    case TArticleField::Tax: focus = dcb_tax; break;
    case TArticleField::StoreUnit: focus = dcb_store_unit; break;
    case TArticleField::PseudoCode: focus = ce_pseudocode; break;
    case TArticleField::PurchaseConversion: focus = e_purchase_mult; break;
    case TArticleField::PackageConversion: focus = e_package_mult; break;
    default: break;
    }
    if (focus)
        focus->setFocus();
    return false;
}

// Runs after each change of the group list, whether by the user or by code. The first part, the
// required stock unit and the visible tabs, follows the group in both cases. The second part
// brings in the group's defaults and asks the server whether the change is allowed; it is for real
// changes only and is skipped under m_suppress or without a group.
void Tarticle_frm::applyGroupDefaults()
{
    const int group = Dcb_artgroup->currentData().toInt();
    // Whatever sets the group: a stock-kept group asks for a stock unit, and only such a
    // part has search data and a replacement history.
    const bool newStored = groupStored(group);
    // The marking is made once and then switched. It is created only when a stock-kept group first
    // needs it, and a group that is not stock-kept turns it off again.
    TZCustomRequiredField *unit = GetRequiredField(dcb_store_unit);
    if (!unit && newStored)
        unit = MarkRequiredControl(dcb_store_unit);
    if (unit)
        unit->SetRequired(newStored);
    pg_art_data->setTabVisible(pg_art_data->indexOf(ts_search_data), newStored);
    pg_art_data->setTabVisible(pg_art_data->indexOf(ts_replacement), newStored);
    if (m_suppress || group <= 0)
        return;
    const QVariantMap g = RegisterQueryRow(
        QStringLiteral("select stored, default_booking_group, art_unit_id, def_supplier, def_tax_id, def_ksh_id, "
                       "GET_KSH_DESCRIPTION(def_ksh_id, 1) kshnumber, def_margin_id, artgroup_type_code, "
                       "art_name_upper_case, code || ' ' || description groupname, (select cus_name from customer "
                       "where cus_id = artgroup.def_supplier) cusname from artgroup where artgroup_id = :g"),
        {{QStringLiteral("g"), group}});
    const bool stored = !g.value(QStringLiteral("STORED")).toString().isEmpty();
    // Puts the list back to the group the part was loaded with. The flag keeps this from bringing
    // in defaults again, and the two tabs are set for that group.
    const auto backToLoadedGroup = [this] {
        m_suppress = true;
        afSelect(Dcb_artgroup, m_loadedGroupId);
        m_suppress = false;
        const bool loadedStored = groupStored(m_loadedGroupId);
        pg_art_data->setTabVisible(pg_art_data->indexOf(ts_search_data), loadedStored);
        pg_art_data->setTabVisible(pg_art_data->indexOf(ts_replacement), loadedStored);
    };
    // Moving between a stock-kept group and one that is not changes the nature of the part, so the
    // server is asked, with the old state as an argument. An answer with text is a refusal. A part
    // just being made has no loaded part yet when its defaults are first applied, and is not asked
    // about.
    if (m_loadedPartId > 0 && m_loadedGroupId > 0 && stored != groupStored(m_loadedGroupId)) {
        const QVariant answer = RegisterSession()->Call(QStringLiteral("stock.article_stored_may_modify"),
                                                        {m_partId, groupStored(m_loadedGroupId) ? QStringLiteral("Y")
                                                                                                : QString()});
        if (!answer.toString().isEmpty()) {
            AppMessageDlg(afText(1013068, "A \"Készletezett\" tulajdonság nem módosítható, mert van már forgalma"),
                          mtWarning, mbOK);
            backToLoadedGroup();
            return;
        }
    }
    m_suppress = true;
    // On an existing part a value that is already chosen stays, and the group fills the gaps. A
    // new part takes the group's values as they are, also after an earlier group has filled them.
    if (dcb_booking_group->currentData().toInt() <= 0 || m_created)
        afSelect(dcb_booking_group, g.value(QStringLiteral("DEFAULT_BOOKING_GROUP")).toInt());
    if (dcb_store_unit->currentData().toInt() <= 0 || m_created)
        afSelect(dcb_store_unit, g.value(QStringLiteral("ART_UNIT_ID")).toInt());
    // The customs number and the tax code follow the group without regard to what was there
    // before.
    m_kshId = g.value(QStringLiteral("DEF_KSH_ID")).toInt();
    ce_ksh->setText(g.value(QStringLiteral("KSHNUMBER")).toString().trimmed());
    // The flag is lifted for the time of the message below and set again after it.
    m_suppress = false;
    const int tax = g.value(QStringLiteral("DEF_TAX_ID")).toInt();
    if (tax == 0)
        AppMessageDlg(afText(1012057, "A cikkcsoportnak nincs ÁFA kódja: %s")
                          .replace(QStringLiteral("%s"), g.value(QStringLiteral("GROUPNAME")).toString()),
                      mtWarning, mbOK);
    m_suppress = true;
    afSelect(dcb_tax, tax);
    m_groupMarginId = g.value(QStringLiteral("DEF_MARGIN_ID")).toInt();
    showGroupMargin(m_groupMarginId);
    gb_ford->setVisible(g.value(QStringLiteral("ARTGROUP_TYPE_CODE")).toInt() == 1);
    // The group's supplier comes in when the group is stock-kept and there is no supplier yet, or
    // when the part is new. It must not touch a supplier that the caller has prescribed or that
    // belongs to the number's uniqueness.
    if (!m_uniqueSiteSupplier && !m_supplierLocked && ((stored && m_defSupplierId <= 0) || m_created)) {
        m_defSupplierId = g.value(QStringLiteral("DEF_SUPPLIER")).toInt();
        e_defsup->setText(ArticleSupplierText(m_defSupplierId, g.value(QStringLiteral("CUSNAME")).toString()));
    }
    m_nameUpperCase = !g.value(QStringLiteral("ART_NAME_UPPER_CASE")).toString().isEmpty();
    // A name typed before the group was chosen is converted here; later typing is handled by the
    // name field's own handler.
    if (m_nameUpperCase)
        Ename->setText(Ename->text().toUpper());
    m_suppress = false;
    // Where parts are kept per brand, the server says whether the part may go to the
    // group of another brand.
    const TMainForm *mainForm = TMainForm::Instance();
    if (mainForm && mainForm->e_brand && !mainForm->e_brand->isHidden() && m_loadedPartId > 0 &&
        m_loadedGroupId > 0 && m_loadedGroupId != group) {
        // An empty reason means consent. A text is the server's explanation, which goes into the
        // message before the former group is put back.
        const QString reason =
            RegisterQueryRow(QStringLiteral("select change_artcile_artgroup(:a, :g) reason from dual"),
                             {{QStringLiteral("a"), m_partId}, {QStringLiteral("g"), group}})
                .value(QStringLiteral("REASON"))
                .toString();
        if (!reason.isEmpty()) {
            AppMessageDlg(afText(1011696, "A cikkcsoport nem módosítható: %s").replace(QStringLiteral("%s"), reason),
                          mtWarning, mbOK);
            backToLoadedGroup();
            return;
        }
    }
    // The group's required code types are listed afresh.
    ts_search_data->SetPartContext(group, m_created);
    // The tab is loaded again only if it already shows this part; otherwise its first visit does
    // it.
    if (m_searchDataPartId == m_partId && m_partId > 0)
        ts_search_data->Load(m_partId, Ecode->text().trimmed(), Ename->text(), m_modify);
    m_changed = true;
}

// Looks for another live part with the same number and returns its id, or 0. min() gives null when
// there is none, which reads as 0. The part itself is excluded, so its own number is no conflict.
int Tarticle_frm::otherPartWithNumber(const QString &number, bool perSupplier) const
{
    QList<QPair<QString, QVariant>> params{{QStringLiteral("n"), number}, {QStringLiteral("a"), m_partId}};
    // The supplier parameter is added together with the condition that names it, so the parameters
    // given and the text of the query match.
    if (perSupplier)
        params.append({QStringLiteral("sup"), m_defSupplierId});
    return RegisterQueryRow(QStringLiteral("select min(art_id) id from article where art_number = :n and art_id <> :a "
                                           "and deleted is null") +
                                (perSupplier ? QStringLiteral(" and def_supplier = :sup and site_id = self_site")
                                             : QString()),
                            params)
        .value(QStringLiteral("ID"))
        .toInt();
}

// Takes over the supplier that the caller prescribes. Where numbers are unique per site and
// supplier, one missing from the suppliers' register is refused, and ShowArticleWindow then
// returns without a part; an accepted one is locked against change. Elsewhere it is taken as a
// starting value.
bool Tarticle_frm::TakeCriteriaSupplier(int supplierId)
{
    const TPartSupplierCheck supplier = CheckPartSupplier(supplierId);
    if (m_uniqueSiteSupplier) {
        if (!supplier.listed) {
            AppMessageDlg(afText(1057018, "A %s partner nem található az alkatrész szállítók törzsben!")
                              .replace(QStringLiteral("%s"), supplier.named),
                          mtWarning, mbOK);
            return false;
        }
        // The caller's supplier is the only one the window may use.
        ce_def_suppl_search->setReadOnly(true);
        b_def_suppl_search->setEnabled(false);
        m_supplierLocked = true;
    }
    m_critSupplierId = supplierId;
    m_defSupplierId = supplierId;
    m_suppress = true;
    ce_def_suppl_search->setText(ArticleSupplierText(supplierId, supplier.name));
    m_suppress = false;
    return true;
}

void Tarticle_frm::showGroupMargin(int groupMarginId)
{
    e_group_margin->setText(
        groupMarginId > 0
            ? RegisterQueryRow(QStringLiteral("select code || ' ' || description d from margin where margin_id = :m"),
                               {{QStringLiteral("m"), groupMarginId}})
                  .value(QStringLiteral("D"))
                  .toString()
            : QString());
}

void Tarticle_frm::chooseDefaultSupplier()
{
    // The chooser takes the focus from the edit: leaving it then must not open another.
    if (m_choosingSupplier)
        return;
    m_choosingSupplier = true;
    // The guard resets the flag on each way out, also when the chooser throws; otherwise the
    // chooser could not be opened again.
    const auto done = qScopeGuard([this] { m_choosingSupplier = false; });
    TPartSupplierChoice choice;
    choice.owner = this;
    Tdata_mod *dm = afData();
    choice.brandId = dm ? dm->CurrentBrandId() : 0;
    choice.currentSupplierId = m_defSupplierId;
    choice.searchText = e_defsup->text();
    const int id = TPartsServices::ChoosePartSupplier(choice);
    // Giving up changes nothing, so a typed text stays in the field with the supplier still unset.
    if (id <= 0)
        return;
    m_defSupplierId = id;
    e_defsup->setText(ArticleSupplierText(m_defSupplierId, choice.supplierName));
    m_changed = true;
}

void Tarticle_frm::chooseKsh()
{
    int kind = 0;
    QString kindName, number, description;
    const int id = ChooseKshNumber(m_kshId, false, false, false, kind, kindName, number, description);
    // The number's parts are returned through the variables above and are used only after a real
    // choice.
    if (id <= 0)
        return;
    m_kshId = id;
    ce_ksh->setText(QStringList{kindName, number, description}.join(QStringLiteral(", ")));
    m_changed = true;
}

// Opens the prices of the part for viewing or, within a modify session, for changing. The prices
// are kept by that window and not by this one's save, so the shown price is read again afterwards.
void Tarticle_frm::b_sellpriceClick()
{
    if (m_partId <= 0)
        return;
    TArticleSellPricesRequest request;
    request.owner = this;
    request.partId = m_partId;
    request.supplierId = m_defSupplierId;
    request.partText = Ecode->text().trimmed() + u' ' + Ename->text();
    request.purchasePrice = m_purchasePrice;
    request.modifyPrices = request.modifyMargins = m_modify;
    TPartsServices::EditArticleSellPrices(request);
    readSellPrice();
}

void Tarticle_frm::readSellPrice()
{
    // The price valid now (an open end counts as 2999.12.31), raised by the stock's
    // sale price multiplier in percent.
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select round_c(price * (1 + nvl(system_num_value('sellprice_multiplayer_stock'), 0) / 100), "
                       "2) price, margin_id from sell_price where art_id = :partid and valid_from <= sysdate and "
                       "nvl(valid_to, to_date('2999.12.31', 'yyyy.mm.dd')) >= sysdate order by valid_from desc"),
        {{QStringLiteral("partid"), m_partId}});
    ce_sellprice->setText(row.value(QStringLiteral("PRICE")).toString());
}

// Works out a sell price when the highest purchase price is changed and shows it in the read-only
// field. It is a proposal: recordFromFields does not carry a sell price, so saving the part does
// not store it.
void Tarticle_frm::proposeSellPrice()
{
    if (m_loadedPartId <= 0)
        return;
    QMap<int, double> margins;
    for (const QVariantMap &row :
         RegisterQueryRows(QStringLiteral("select margin_id, margin_value from margin where deleted is null")))
        margins.insert(row.value(QStringLiteral("MARGIN_ID")).toInt(), row.value(QStringLiteral("MARGIN_VALUE")).toDouble());
    // Both the part's own margin and the group's go in, together with the percentages by id; an
    // unset one is passed as 0.
    const double percent = ArticleMarginPercent(dbc_margin->currentData().toInt(), m_groupMarginId, margins);
    const std::optional<double> price = ProposedSellPrice(ce_max_supl_price->value(), m_loadedMaxPrice, percent);
    // No proposal leaves the shown price as it is.
    if (!price)
        return;
    Tdata_mod *dm = afData();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    ce_sellprice->setText(QString::number(Tdata_mod::RoundDecimals(decimals, *price), 'f', decimals == 3 ? 1 : decimals));
}

// Shows the current part in the editor for reading. During a session it returns at once, as
// reading the record again would overwrite what the user has typed.
void Tarticle_frm::enterEditor()
{
    if (m_new || m_modify)
        return;
    m_suppress = true;
    pg_main->setCurrentWidget(ts_art_data);
    m_suppress = false;
    // Leaving the editor and coming back to the same part costs no query.
    if (m_partId > 0 && m_partId != m_loadedPartId) {
        readRecord(m_partId);
        readSellPrice();
    }
    setEditorEditable(false);
    b_modify_record->setEnabled(b_mod_rec->isEnabled());
    showRecordButtons();
}

// Sets the two step buttons from the focused row: at row 0 of 10 only Next is on, at row 9 only
// Previous. With no focused row both are off.
void Tarticle_frm::showRecordButtons()
{
    // While the list is open, not past its ends, and not while a new part is being made.
    const int row = dbgrid->FocusedRowIndex();
    const bool open = m_list->Active() && row >= 0 && !m_new;
    b_prev_record->setEnabled(open && row > 0);
    b_next_record->setEnabled(open && row + 1 < dbgrid->RowCount());
}

void Tarticle_frm::moveRecord(int step)
{
    // The target row is checked before cancell is asked, so at the end of the list the user gets
    // no question about saving. If the question is answered with Cancel, the row stays.
    const int row = dbgrid->FocusedRowIndex() + step;
    if (!m_list->Active() || row < 0 || row >= dbgrid->RowCount() || !cancell(true))
        return;
    dbgrid->SetFocusedRowIndex(row);
    enterEditor();
}

// Starts a new part. An empty row is inserted first, so that the part has an id for its search
// data, prices and lock, and then it is edited like an existing one with m_created set. The order
// counts: the flags, the emptied fields, the group's defaults, the insert, the lock, and last the
// opening of the fields.
void Tarticle_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled() || !HasRight(QStringLiteral("part_edit"), true))
        return;
    // The first checked group of the search becomes the new part's group, and after that the
    // installation's default. With neither, the part is not started, unless the parameter allows
    // one without a group.
    int group = CheckComboSelectedKeys(dcb_ag_search).value(0).toInt();
    if (group < 1 && !afFlag("new_part_without_default_artgroup")) {
        group = afInt("def_artgroup");
        if (group < 1) {
            AppMessageDlg(afText(1012421, "Nincs alapértelmezett cikkcsoport!"), mtWarning, mbOK);
            return;
        }
    }
    // cancell puts this id back when the new part is given up, so that the part shown before is
    // current again.
    m_savedPartId = m_partId;
    m_new = true;
    m_suppress = true;
    pg_main->setCurrentWidget(ts_art_data);
    for (QLineEdit *e : {static_cast<QLineEdit *>(Ecode), Ename, e_barcode, e_defsup, e_ford_eurocode})
        e->clear();
    m_memo->clear();
    m_hospice_memo->clear();
    ce_ford_return_price->setValue(0);
    for (QCheckBox *c : {chk_permanent, chk_price_import_blocked, chk_sprint_order})
        c->setChecked(false);
    m_grouppedBarcode = m_needPrintBarcode = false;
    for (QComboBox *c : {dcb_booking_group, dcb_tax, dcb_store_unit, dcb_purchase_unit, dcb_package_unit, dbc_margin})
        c->setCurrentIndex(0);
    // Where numbers are unique per supplier the supplier is kept, because the user cannot choose
    // one in the editor then.
    m_defSupplierId = m_uniqueSiteSupplier ? m_defSupplierId : 0;
    // With no loaded part the checks on changing the group of an existing part do not apply to the
    // defaults that follow.
    m_loadedPartId = 0;
    m_loadedGroupId = 0;
    // Set before the defaults are applied, since for a new part they replace values and do not
    // just fill gaps.
    m_created = true;
    afSelect(Dcb_artgroup, group);
    m_suppress = false;
    // The choice above was made under the flag and did only the first part of the work. This call
    // brings in the defaults once, after the other fields have been emptied.
    applyGroupDefaults();
    if (!m_uniqueSiteSupplier && m_defSupplierId <= 0 && afInt("def_sup") != 0 && groupStored(group))
        m_defSupplierId = afInt("def_sup");
    TArticleRecord blank = recordFromFields();
    // Oracle takes an empty text as null, while a single blank is a value. The real number and
    // name follow with the update when the user saves.
    blank.number = QStringLiteral(" ");
    blank.name = QStringLiteral(" ");
    QVariantMap out;
    try {
        out = RunRegisterProc(QStringLiteral("insert_article"), ArticleWriteParams(blank, true, true, RegisterLanguageId()),
                              {QStringLiteral("part_id")});
    } catch (...) {
        // No part exists on the server in this case, so the flags are cleared before the page is
        // changed and the error is passed on. Otherwise leaving the page would ask about saving a
        // part that is not there.
        m_new = false;
        m_created = false;
        m_suppress = true;
        pg_main->setCurrentWidget(ts_artsearch);
        m_suppress = false;
        throw;
    }
    // From here on the row exists, so m_new gives way to m_modify with m_created. It is m_created
    // that tells cancell to delete the row again.
    m_partId = out.value(QStringLiteral("part_id")).toInt();
    m_loadedPartId = m_partId;
    m_loadedGroupId = group;
    m_new = false;
    m_lock = std::make_unique<TRecordLock>(QStringLiteral("ARTICLE"), m_partId, afText(1003714, "Új cikk"),
                                           afText(1003711, "Cikk létrehozása"));
    if (!m_lock->Locked()) {
        // Without the lock there is no session: the part is shown but cannot be edited.
        m_lock.reset();
        setEditorEditable(false);
        return;
    }
    m_modify = true;
    m_changed = false;
    m_suppress = true;
    // After a search without hits the criteria become the new part's number and name: a search for
    // ABC1 that found nothing starts a part ABC1. With rows in the list the fields start empty.
    const bool listHasRows = m_list->Active() && m_list->RecordCount() > 0;
    Ecode->setText(listHasRows ? QString() : Esearchcode->text().trimmed());
    Ename->setText(listHasRows ? QString() : e_searchname->text().trimmed());
    m_suppress = false;
    setEditorEditable(true);
    Ecode->setFocus();
}

// Opens the current part for modifying. The lock is taken first and the record read after it, so
// the fields show the state that the lock protects and not one that another user was still
// changing.
void Tarticle_frm::b_mod_recClick()
{
    if (!HasRight(QStringLiteral("part_edit"), true) || m_partId <= 0)
        return;
    m_suppress = true;
    pg_main->setCurrentWidget(ts_art_data);
    m_suppress = false;
    const QString info = m_rowNumber.isEmpty() ? afText(1003714, "Új cikk") : m_rowNumber;
    m_lock = std::make_unique<TRecordLock>(QStringLiteral("ARTICLE"), m_partId, info, afText(1003710, "Cikk módosítása"));
    readRecord(m_partId);
    // The record has been read all the same, so without the lock the user sees the current data in
    // read-only form.
    if (!m_lock->Locked()) {
        m_lock.reset();
        setEditorEditable(false);
        return;
    }
    // Reading the record must not count as a change, so the mark is cleared once the fields are
    // filled. setEditorEditable comes after the flags because it reads them.
    m_modify = true;
    m_changed = false;
    setEditorEditable(true);
    Ecode->setFocus();
}

// Ends a session in each of its outcomes: saved, given up or taken over. The lock goes, details
// changed on the search data tab are sent on, and the flags are cleared before the fields are
// closed. The sending uses m_partId, so that has to hold the right part when this is called.
void Tarticle_frm::endSession()
{
    m_lock.reset();
    if (m_detailsChanged)
        send_artice(m_partId);
    m_detailsChanged = false;
    m_new = m_modify = m_created = m_changed = false;
    setEditorEditable(false);
}

// Saves after a question and a check, then ends the session. In edit mode the window closes with
// the part as its result, otherwise the list returns and is read again. A failed check and the
// refusal handled below leave the session open.
void Tarticle_frm::b_saveClick()
{
    if (!m_modify)
        return;
    const int question = m_created ? 1000691 : 1000690;
    if (AppMessageDlg(afText(question, m_created ? "Menti az új cikket?" : "Menti a cikk módosításait?"),
                      mtConfirmation, mbYes | mbNo, mbYes) != mrYes)
        return;
    if (!verify())
        return;
    try {
        RunRegisterProc(QStringLiteral("update_article"),
                        ArticleWriteParams(recordFromFields(), false, m_created, RegisterLanguageId()));
        // The replacement code has a statement of its own, outside update_article. It comes
        // second, so that a refused update leaves it unwritten.
        saveReplacement();
    } catch (const Exception &e) {
        // A refusal of the server keeps the editor with what was typed and its lock.
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        // This code is a refusal whose text comes from the server and is shown to the user. Other
        // errors are passed on; in both cases endSession is not reached.
        if (code != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1000996, QStringLiteral("%s"));
        return;
    }
    // The number and name are copied before the session ends; they become the result that a caller
    // reads through RowNumber and RowName.
    const QString number = Ecode->text().trimmed();
    const QString name = Ename->text();
    const int saved = m_partId;
    endSession();
    send_artice(saved);
    m_rowNumber = number;
    m_rowName = name.trimmed();
    if (m_editMode) {
        // Tells closeEvent that there is nothing left to ask about.
        m_closingAfterSave = true;
        accept();
        return;
    }
    m_suppress = true;
    // An enabled search button means that the criteria have not been searched yet. The saved
    // number is then used as the criterion, so that the list about to be read contains the part.
    if (btn_search->isEnabled())
        Esearchcode->setText(number);
    pg_main->setCurrentWidget(ts_artsearch);
    m_suppress = false;
    ReFresh();
}

// Settles an open session before the window does something else. True means that the way is free:
// there was no session, or it was saved or given up. False means that the user wants to go on or
// that the record failed its check. With ask set, changes are put to the user with Yes, No and
// Cancel; callers must stop on false.
bool Tarticle_frm::cancell(bool ask)
{
    if (!m_new && !m_modify)
        return true;
    // No is the starting answer, so an unchanged part is left without a question and without
    // writing.
    int answer = mrNo;
    if (ask && (m_new || (m_modify && m_changed))) {
        answer = AppMessageDlg(afText(1002275, "Valóban elmenti a változtatásokat?"), mtConfirmation,
                               mbYes | mbNo | mbCancel, mbYes);
        if (answer == mrCancel)
            return false;
    }
    if (answer == mrYes && m_modify) {
        if (!verify())
            return false;
        RunRegisterProc(QStringLiteral("update_article"),
                        ArticleWriteParams(recordFromFields(), false, m_created, RegisterLanguageId()));
        saveReplacement();
        // A thrown error in the steps above skips endSession, so the lock and the typed data stay.
        send_artice(m_partId);
    } else if (m_modify && m_created) {
        // The part made by New and never saved goes again (only while it is still empty).
        RunRegisterProc(QStringLiteral("delete_empty_article"),
                        {{QStringLiteral("pid"), m_partId}, {QStringLiteral("pflag"), QStringLiteral("y")}});
        // The deleted part's id must not stay current. The loaded id is cleared too, so that the
        // next visit of the editor reads the former part again.
        m_partId = m_savedPartId;
        m_loadedPartId = 0;
    }
    endSession();
    return true;
}

// Switches the part's deleted mark in either direction, depending on its present state in the
// list. The row itself stays in the table, so the same button brings a part back. The conditions
// on stock and orders apply to deleting alone.
void Tarticle_frm::b_del_recClick()
{
    if (!HasRight(QStringLiteral("part_edit"), true) || m_partId <= 0)
        return;
    const bool deleted = !m_list->FieldByName(QStringLiteral("DELETED"))->AsString().isEmpty();
    if (!deleted) {
        // Both figures are read from the server at this moment, as the list may be older. Their
        // reasons are collected, so the user sees both at once.
        const QVariantMap q = RegisterQueryRow(
            QStringLiteral("select (select nvl(sum(quantyty), 0) from store where art_id = :a) stock, "
                           "supplier_order_sum(:a) sorders from dual"),
            {{QStringLiteral("a"), m_partId}});
        QStringList reasons;
        if (q.value(QStringLiteral("STOCK")).toDouble() > 0)
            reasons << afText(1011764, "van készlete");
        if (q.value(QStringLiteral("SORDERS")).toDouble() > 0)
            reasons << afText(1011765, "van nyitott szállítói rendelése");
        if (!reasons.isEmpty()) {
            AppMessageDlg(afText(1011763, "Nem törölhető mert %s").replace(QStringLiteral("%s"), reasons.join(QStringLiteral(", "))),
                          mtWarning, mbOK);
            return;
        }
    }
    if (AppMessageDlg(deleted ? afText(1001095, "Restoring deleted record - are you sure?")
                              : afText(1001094, "Marking record to delete - are you sure?"),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    {
        // The lock lives only in this block. It covers the update and is gone before the list is
        // read again.
        TRecordLock lock(QStringLiteral("ARTICLE"), m_partId, m_rowNumber, afText(1003710, "Cikk módosítása"));
        if (!lock.Locked())
            return;
        TZRpcClientDBQuery work;
        work.SetSession(RegisterSession());
        // The block commits by itself, so the mark is permanent when the call returns. The empty
        // text sent for restoring is null for Oracle, which is how a part that is not deleted is
        // recorded.
        work.SetSql({QStringLiteral("begin update article set deleted = :pdeleted where art_id = :partid; commit; end;")});
        SetRegisterParam(work, QStringLiteral("pdeleted"), deleted ? QVariant(QString()) : QVariant(QStringLiteral("y")));
        SetRegisterParam(work, QStringLiteral("partid"), m_partId);
        work.ExecSQL();
    }
    const int row = dbgrid->FocusedRowIndex();
    ReFresh();
    // The part may have left the list, so the focus goes to the same position or to the last row:
    // with row 9 focused and 9 rows left it goes to row 8.
    if (dbgrid->RowCount() > 0)
        dbgrid->SetFocusedRowIndex(qMin(row, dbgrid->RowCount() - 1));
}

// Carries out what the arguments ask for before the window is shown, and returns whether it has to
// be shown. In edit mode true means that a part is in the editor. Otherwise false means that the
// given part was found by its id and can be returned without the window.
bool Tarticle_frm::Open(TArticleWindowArgs &args)
{
    const bool criteria = args.partId > 0 || !args.number.isEmpty() || !args.name.isEmpty() ||
                          !args.searchValue.isEmpty() || args.searchTypeId > 0;
    // With criteria given the search is made right here, so the button is off as after a search;
    // without them it waits for the user.
    btn_search->setEnabled(!criteria);
    if (m_editMode) {
        m_partId = args.partId;
        if (args.allowNew && args.partId <= 0) {
            B_new_rec->setEnabled(true);
            B_new_recClick();
            // m_modify is set only at the end of a successful start, so it stands for the insert
            // and the lock having worked.
            return m_modify;
        }
        // Straight into the editor: the given part is modified whatever the list allows.
        m_allowModify = true;
        b_mod_recClick();
        return m_partId > 0;
    }
    if (criteria) {
        if (!ReFresh())
            return true;
        // A part asked for by id needs no choice by the user. Number and name can match several
        // parts, so with those the window is shown.
        if (args.partId > 0)
            return false;
    }
    return true;
}

void Tarticle_frm::closeEvent(QCloseEvent *event)
{
    if (!m_closingAfterSave) {
        bool ok = false;
        try {
            // If saving fails, ok stays false and the window remains open with what was typed.
            ok = cancell(true);
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
        if (!ok) {
            event->ignore();
            return;
        }
    }
    TZForm::closeEvent(event);
}

// Each way of closing the dialog with a result passes here, so the size is saved for accepted and
// rejected windows alike.
void Tarticle_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->SaveFormDimensions(this, QString(), true);
        } catch (const Exception &) {
            // The size is only a convenience: the window closes all the same.
        }
    }
    TZForm::done(result);
}

void Tarticle_frm::keyPressEvent(QKeyEvent *event)
{
    // In the editor these keys step through the parts. They are consumed even when there is no
    // further part, so they do not scroll the page at the ends of the list.
    if (pg_main->currentWidget() == ts_art_data &&
        (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        TZButton *step = event->key() == Qt::Key_PageDown ? b_next_record : b_prev_record;
        if (step->isEnabled())
            step->click();
        return;
    }
    if (event->key() == Qt::Key_Insert && pg_main->currentWidget() == ts_artsearch && B_new_rec->isEnabled()) {
        B_new_rec->click();
        return;
    }
    // Delete marks a part only when the grid has the focus; in a text field the key must keep its
    // usual meaning.
    if (event->key() == Qt::Key_Delete && dbgrid->hasFocus() && b_del_rec->isEnabled()) {
        b_del_rec->click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier) &&
        b_mod_rec->isEnabled()) {
        b_mod_rec->click();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Opens the window for keeping the register, without returning a part. A failure in loading the
// saved criteria is reported, and the window opens all the same.
void ShowArticleRegister(QWidget *owner)
{
    TArticleWindowArgs args;
    args.allowNew = args.allowModify = HasRight(QStringLiteral("part_edit"), false);
    Tarticle_frm w(args, false, owner ? owner : QApplication::activeWindow());
    try {
        w.LoadDefaultCriteria();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
    }
    w.exec();
}

// Runs the window as a chooser or editor and returns the part's id, or 0 when nothing was chosen,
// saved or allowed. The number and name go back through args and are filled only on success, so a
// caller must test the id before using them.
int ShowArticleWindow(TArticleWindowArgs &args)
{
    // Either right is enough to enter; changing a part is checked again where a session starts.
    if (!HasRight(QStringLiteral("part_inf"), false) && !HasRight(QStringLiteral("part_edit"), false)) {
        if (Tdata_mod *dm = afData())
            dm->ShowNoRightMsg(QStringLiteral("part_inf,part_edit"));
        return 0;
    }
    Tarticle_frm w(args, true, args.owner ? args.owner : QApplication::activeWindow());
    bool show = true;
    try {
        // The supplier comes first because Open may search or start a new part at once, and both
        // can depend on it.
        if (args.supplierId > 0 && !w.TakeCriteriaSupplier(args.supplierId))
            return 0;
        show = w.Open(args);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
        // An editor without its part is of no use, so it gives up. A chooser is still shown after
        // the error has been reported, as the user can search by hand.
        if (args.editMode)
            return 0;
    }
    if (args.editMode) {
        if (!show)
            return 0;
        if (w.exec() != QDialog::Accepted)
            return 0;
        args.outNumber = w.RowNumber();
        args.outName = w.RowName();
        return w.CurrentPartId();
    }
    // When the part was found by its id the window is skipped, and the current part is returned as
    // if it had been chosen.
    if (show && w.exec() != QDialog::Accepted)
        return 0;
    args.outNumber = w.RowNumber();
    args.outName = w.RowName();
    return w.CurrentPartId();
}

void Tarticle_frm::b_minmaxClick()
{
    if (m_partId <= 0)
        return;
    // A part kept at a maximum is a part the store keeps for good.
    double maximum = 0;
    // The limits can be changed only within a modify session. The maximum comes back through the
    // last argument and counts only if the window was confirmed.
    if (EditStoreMinMax(this, m_partId, m_modify, m_storePrice, maximum) && maximum > 0)
        chk_permanent->setChecked(true);
}

// Clears the slow-moving code of the selected parts by writing null for that one code type; the
// parts' other codes are of other types and are not named in the call.
void Tarticle_frm::clearSelectedHospice()
{
    if (!HasRight(QStringLiteral("part_edit"), true))
        return;
    const QList<int> ids = SelectedPartIds();
    if (ids.isEmpty())
        return;
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    const int type = HospiceStatcodeTypeId();
    // One call per list of at most 2000 characters, not one per part.
    for (const QString &list : qiro::parts::ChunkIdLists(texts))
        RunRegisterProc(QStringLiteral("write_article_statcodes"), {{QStringLiteral("partid_s"), list},
                                                                    {QStringLiteral("pstatcodetype_id"), type},
                                                                    {QStringLiteral("pstatcode_id"), QVariant()}});
    ReFresh();
}

void Tarticle_frm::showStore(bool editorPage)
{
    if (!HasRight(QStringLiteral("store_inf"), true) || m_partId <= 0)
        return;
    TStoreItemsRequest request;
    request.owner = this;
    request.partId = m_partId;
    // From the editor the request uses what the fields show, which may not be saved yet. From the
    // list it uses the data of the current row.
    request.partGroupId = editorPage ? Dcb_artgroup->currentData().toInt() : m_rowGroupId;
    request.partNumber = editorPage ? Ecode->text().trimmed() : m_rowNumber;
    request.partName = editorPage ? Ename->text().trimmed() : m_rowName;
    // The site, the store place and the locator.
    request.columnItems = QStringLiteral("0,6,7");
    TPartsServices::ChooseStoreItems(request);
}

void Tarticle_frm::showStoreMoves(bool editorPage)
{
    if (!HasRight(QStringLiteral("store_inf"), true) || m_partId <= 0)
        return;
    TArticleStoreMovesRequest request;
    request.owner = this;
    request.articleId = m_partId;
    request.partNumber = editorPage ? Ecode->text().trimmed() : m_rowNumber;
    request.partName = editorPage ? Ename->text().trimmed() : m_rowName;
    request.fieldList = {17, 16, 18, 2, 4, 0};
    TPartsServices::ShowArticleStoreMoves(request);
}

// Shows the supplier's data for the part and lets the user take a supplier part from there. The
// choice replaces the default supplier and the number, and the number then runs through the same
// checks as a typed one.
void Tarticle_frm::b_supplier_dataClick()
{
    if (m_partId <= 0)
        return;
    TSupplierPartDataRequest request;
    request.owner = this;
    request.supplierId = m_defSupplierId;
    request.partNumber = Ecode->text().trimmed();
    request.select = true;
    request.modify = m_modify;
    request.kshText = ce_ksh->text();
    request.kshId = m_kshId;
    request.unitId = dcb_store_unit->currentData().toInt();
    request.partGroupId = Dcb_artgroup->currentData().toInt();
    if (!TPartsServices::ShowSupplierPartData(request))
        return;
    // The chosen supplier part's number, taken as if typed: its checks run on leaving.
    m_defSupplierId = request.supplierId;
    // Tells adoptFromPriceList that this number came from the supplier's own data. It is valid
    // just for the signal sent below and is cleared right after it, so a number typed later is
    // asked about as usual.
    m_supplierDataNumber = request.partNumber.trimmed();
    Ecode->setText(request.partNumber);
    m_changed = true;
    // setText does not send this signal, so it is sent by hand to run the cleaning, the duplicate
    // check and the price list step.
    emit Ecode->editingFinished();
    m_supplierDataNumber.clear();
}

void Tarticle_frm::b_buyer_numbersClick()
{
    if (m_partId <= 0)
        return;
    TCustomerPartDataRequest request;
    request.owner = this;
    request.articleId = m_partId;
    request.articleText = Ecode->text().trimmed() + u' ' + Ename->text().trimmed();
    request.editable = m_modify;
    request.searchOnShow = true;
    TPartsServices::OpenCustomerPartData(request);
}

// Lets an input field of another window pick a part: the text and id go in as criteria and come
// back as the choice. A text that is still there after the first step is looked up as a part
// number and replaces the id. Giving up clears the text and sets the id to 0, so the two stay in
// step.
int PickArticleIntoEdit(QWidget *owner, int &partId, QString &text, bool keepText, bool allowNew, bool allowModify,
                        int supplierId)
{
    // A field that already holds a part shows number and name together, which is no number to
    // search for, so it is emptied unless the caller asks to keep it.
    if (!keepText && partId != 0)
        text.clear();
    if (!text.trimmed().isEmpty())
        partId = RegisterQueryRow(QStringLiteral("select min(art_id) id from article where art_number = :n"),
                                  {{QStringLiteral("n"), text.trimmed()}})
                     .value(QStringLiteral("ID"))
                     .toInt();
    TArticleWindowArgs args;
    args.owner = owner;
    args.number = text.trimmed();
    args.partId = partId;
    args.supplierId = supplierId;
    args.allowNew = allowNew;
    args.allowModify = allowModify;
    const int id = ShowArticleWindow(args);
    text = id > 0 ? args.outNumber + u' ' + args.outName : QString();
    partId = id;
    return id;
}

void Tarticle_frm::showBarcodeButton()
{
    b_barcode_gen->setVisible((m_new || m_modify) && e_barcode->text().trimmed().isEmpty());
}

// Offers to take over the data of a price list entry with the typed number. A new part is deleted
// again and the part resolved from the price list takes its place; an existing part gets the
// entry's data merged into it. True means that the session has ended and the list was read again,
// after which the part is opened for modifying if it was found.
bool Tarticle_frm::adoptFromPriceList()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a chosen supplier the installation's default one is used; with neither there is no
    // price list to look in.
    const int supplier = m_defSupplierId > 0 ? m_defSupplierId : (dm ? dm->GetSysParamInt(QStringLiteral("def_sup")) : 0);
    const QString number = Ecode->text().trimmed();
    if (!dm || supplier <= 0 || number.isEmpty())
        return false;
    // A number chosen in the supplier part data window is the price list's own: it is
    // taken over without asking.
    const bool fromSupplierData = !m_supplierDataNumber.isEmpty() && m_supplierDataNumber == number;
    if (!fromSupplierData) {
        const int entries =
            RegisterQueryRow(QStringLiteral("select count(*) n from supplier_ref where artnumber = :n and cus_id = :c"),
                             {{QStringLiteral("n"), number}, {QStringLiteral("c"), supplier}})
                .value(QStringLiteral("N"))
                .toInt();
        if (entries == 0)
            return false;
        const QString supplierName = RegisterQueryRow(QStringLiteral("select cus_name n from customer where cus_id = :c"),
                                                      {{QStringLiteral("c"), supplier}})
                                         .value(QStringLiteral("N"))
                                         .toString();
        if (AppMessageDlg(afText(1002277, "A cikkszám szerepel a(z) %s árlistájában. Átveszi az árlista adatait?")
                              .replace(QStringLiteral("%s"), supplierName),
                          mtConfirmation, mbYes | mbNo, mbYes) != mrYes)
            return false;
    }
    int partId = m_partId;
    if (m_created) {
        // The empty part made by New goes; the price list's part takes its place.
        dm->UnlockRecord(QStringLiteral("ARTICLE"), m_partId);
        RunRegisterProc(QStringLiteral("delete_empty_article"),
                        {{QStringLiteral("pid"), m_partId}, {QStringLiteral("pflag"), QStringLiteral("y")}});
        int discount = 0, marketing = 0;
        // From here on partId is another part than m_partId, which still holds the deleted one
        // until the list has been read again.
        partId = dm->ResolveItemArticle(supplier, 0, number, nullptr, discount, marketing);
    } else {
        try {
            RunRegisterProc(QStringLiteral("MIX_CUSART_ARTICLE"), {{QStringLiteral("pid"), m_partId},
                                                                   {QStringLiteral("pcus"), supplier},
                                                                   {QStringLiteral("pcode"), number},
                                                                   {QStringLiteral("plang"), RegisterLanguageId()},
                                                                   {QStringLiteral("puser"), dm->LoggedUserData().id}});
        } catch (const Exception &) {
            AppMessageDlg(afText(1002269, "Az árlista adatainak átvétele nem sikerült!"), mtError, mbOK);
            // The merge failed, so the session goes on with the part as typed.
            return false;
        }
    }
    // Cleared first, so that nothing later takes the part for an unsaved new one and deletes it.
    // The session has to end before the page is changed, or the page handler would ask about
    // saving.
    m_created = false;
    endSession();
    // The list shows the adopted part, which opens for modifying.
    pg_main->setCurrentWidget(ts_artsearch);
    m_suppress = true;
    Esearchcode->setText(number);
    e_searchname->clear();
    m_suppress = false;
    // Hands the part's id to the list as well as its number, so that the search can find this very
    // part.
    m_givenPartId = partId;
    if (ReFresh() && m_partId > 0)
        b_mod_recClick();
    return true;
}

void Tarticle_frm::saveReplacement()
{
    // The replacement code is the page's own statement, written when the page was seen.
    if (!m_replacementVisited)
        return;
    const int chosen = dbc_replacement->currentData().toInt();
    TZRpcClientDBQuery work;
    work.SetSession(RegisterSession());
    work.SetSql({QStringLiteral("begin update article set replacement_id = :prepl where art_id = :partid; commit; end;")});
    // The list's -1 becomes null; a code, 0 included, is written as it is.
    SetRegisterParam(work, QStringLiteral("prepl"), chosen >= 0 ? QVariant(chosen) : QVariant());
    SetRegisterParam(work, QStringLiteral("partid"), m_partId);
    work.ExecSQL();
    // Written once per visit: the tab has to be opened again in a session before the next save
    // writes the code.
    m_replacementVisited = false;
}

void Tarticle_frm::choosePseudoPart()
{
    if (!(m_new || m_modify))
        return;
    // The typed number goes in as the search text, and the chosen one comes back in the same
    // variable with its name and unit.
    QString number = ce_pseudocode->text().trimmed(), name, unitName;
    int id = 0, unitId = 0;
    // The chooser takes the focus from the field. The flag stops the field's own leaving handler
    // from opening a second one.
    m_choosingPseudo = true;
    const bool chosen = ChooseOwsPseudoCode(number, name, unitName, id, unitId, false, this);
    m_choosingPseudo = false;
    if (!chosen)
        return;
    // The pseudo part is counted in one of the part's own units.
    const QList<int> units{dcb_store_unit->currentData().toInt(), dcb_purchase_unit->currentData().toInt(),
                           dcb_package_unit->currentData().toInt()};
    // The test for a missing unit is needed by itself: a part without a purchase unit has 0 in the
    // list, so a pseudo part without a unit would otherwise match it.
    if (unitId <= 0 || !units.contains(unitId)) {
        AppMessageDlg(afText(1012478, "A(z) %s pszeudo cikk mennyiségi egysége nem egyezik a cikk egyik egységével sem!")
                          .replace(QStringLiteral("%s"), number),
                      mtWarning, mbOK);
        ce_pseudocode->setFocus();
        return;
    }
    m_suppress = true;
    ce_pseudocode->setText(number);
    m_suppress = false;
    // The id is stored only after the unit has been accepted. After a refusal the typed text
    // remains without an id, and the focus returns to it.
    m_pseudoPartId = id;
    e_pseudo_name->setText(name);
    e_pseudo_unit->setText(unitName);
    m_changed = true;
}

// Adds two habits to the group and unit lists during a session: Insert opens the register behind
// the list, and an empty stock unit drops its list down on entering. Insert is consumed here, so
// it does not reach the window, where the same key means a new part.
bool Tarticle_frm::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QComboBox *>(watched);
    if (list && (m_new || m_modify) && list->isEnabled()) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
            run([this, list] { insertOnList(list); });
            return true;
        }
        // An empty stock unit opens its list on entering.
        if (event->type() == QEvent::FocusIn && list == dcb_store_unit && list->currentData().toInt() <= 0)
            QMetaObject::invokeMethod(list, &QComboBox::showPopup, Qt::QueuedConnection);
    }
    return TZForm::eventFilter(watched, event);
}

// Opens the register behind a list, where entries can also be added, then fills the list again and
// selects the choice. Groups and units go separate ways, because a unit appears in three lists and
// its choice has to run the change handling.
void Tarticle_frm::insertOnList(QComboBox *list)
{
    const int current = list->currentData().toInt();
    if (list == Dcb_artgroup) {
        TPartGroupChoice request;
        request.owner = this;
        request.currentId = current;
        const int chosen = TNeighbourServices::ChoosePartGroup(request);
        if (chosen <= 0 || chosen == current)
            return;
        // The chosen group without the group change's steps: the lists are read again and
        // the stock unit's requirement and the search data page follow the group.
        m_suppress = true;
        // afFill only appends, so the old entries have to go first. Clearing also sends change
        // signals, which is why this is done under the flag.
        list->clear();
        afFill(list, QStringLiteral("select artgroup_id id, code || ' ' || description description from artgroup "
                                    "where deleted is null order by 2"));
        afSelect(list, chosen);
        m_suppress = false;
        const bool stored = !RegisterQueryRow(QStringLiteral("select stored from artgroup where artgroup_id = :g"),
                                              {{QStringLiteral("g"), chosen}})
                                 .value(QStringLiteral("STORED"))
                                 .toString()
                                 .isEmpty();
        pg_art_data->setTabVisible(pg_art_data->indexOf(ts_search_data), stored);
        pg_art_data->setTabVisible(pg_art_data->indexOf(ts_replacement), stored);
        m_changed = true;
        return;
    }
    const int chosen = TPartsServices::ChooseArtUnit(this, current, true, true);
    if (chosen <= 0)
        return;
    const QString units = QStringLiteral("select unit_id id, nvl(paramsname('ART_UNIT', 1, unit_id), code) "
                                         "description from art_unit order by 2");
    m_suppress = true;
    // A unit added in the register is needed in each of the three lists. Every list gets its own
    // former unit back by id, since positions may have shifted with the new entry.
    for (QComboBox *c : {dcb_store_unit, dcb_purchase_unit, dcb_package_unit}) {
        const int keep = c->currentData().toInt();
        c->clear();
        afFill(c, units);
        afSelect(c, keep);
    }
    m_suppress = false;
    // The chosen unit goes through the list's own change handling.
    afSelect(list, chosen);
    m_changed = true;
}
