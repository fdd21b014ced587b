/*
 * One window class covers four uses: bank accounts or cash desks, each as a list over a period or
 * as an inventory at one date. The kind and the inventory flag are fixed at construction; they
 * shape the controls there and later select the server method of the search. The search fills one
 * dataset that the grouped grid shows, and choosing another desk or account empties it, so that
 * rows never stand under the wrong name. Saved search sets store the grid's layout and give it
 * back, the user's default set already at opening. The opening functions check the right before
 * they build anything.
 */
#include "finance/desks/currencysearch.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "finance/core/currencystockdates.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/cash/cashreplies.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "rpc/memtable.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>

namespace {

QString ssText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

TCurrencyStockList::TCurrencyStockList(QWidget *owner, const QString &kind, bool inventory)
    : TZForm(owner), m_kind(kind), m_inventory(inventory)
{
    // "B" means the bank; any other kind is treated as the cash desk.
    const bool bank = kind == QLatin1String("B");
    setObjectName(inventory ? QStringLiteral("frm_curr_InventoryList") : QStringLiteral("frm_curr_search"));
    setWindowTitle(inventory ? (bank ? ssText(1011309, "Bank deviza készlet")
                                     : ssText(1012330, "Valuta pénztár készlet"))
                             : (bank ? ssText(1005944, "Devizás bank adatok lekérdezése")
                                     : ssText(1005945, "Valuta pénztár adatok lekérdezése")));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    penztComboBox = new QComboBox(this);
    penztComboBox->setObjectName(QStringLiteral("penztComboBox"));
    // The empty first entry stands for "nothing chosen". It counts as well, so a single desk makes
    // two entries, the case in which that desk is preselected below.
    penztComboBox->addItem(QString(), QString());
    // The desks and accounts kept in a currency, keyed by their guid.
    if (bank) {
        // The comparison with the default currency also drops accounts whose currency is null, as
        // SQL does not count null as different. The columns come back under upper-case names,
        // while the cash desk rows below use lower-case ones; map keys are case-sensitive, so the
        // two can't be swapped.
        for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(QStringLiteral(
                 "select b.guid, b.name || ' ' || b.bank_teljes_szam description from bank_rogz b "
                 "where b.deleted is null and b.deviza <> def_currency order by b.name")))
            penztComboBox->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                   row.value(QStringLiteral("GUID")));
    } else {
        // Desks kept in the home currency are left out, the counterpart of the currency condition
        // in the bank query.
        const int home = Tdata_mod::Instance()->DefaultCurrencyData().currency_id;
        for (const QVariantMap &row : qiro::invoicing::CashDeskRows())
            if (row.value(QStringLiteral("currency_id")).toInt() != home)
                penztComboBox->addItem(row.value(QStringLiteral("description")).toString(),
                                       row.value(QStringLiteral("guid")));
    }
    // One desk or account only: it is chosen.
    if (penztComboBox->count() == 2)
        penztComboBox->setCurrentIndex(1);
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    // The inventory works with a single date, held in dattol; datig still exists and gets a value,
    // but is neither shown nor sent.
    datig->setVisible(!inventory);
    // Read once, so that both dates agree even when the window is opened around midnight.
    const QDate today = qiro::ClockNow().date();
    dattol->SetDate(qiro::ToDateTime(today));
    datig->SetDate(qiro::ToDateTime(today));
    auto *grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    AddDeskColumns(tv, {{"item_id", 9001834, "Bizonylat azonosító"},
                        {"DAT", 1005029, "Dátum"},
                        {"bizszam", 1005013, "Bizonylatszám"},
                        {"ISO_CODE", 1000106, "Devizanem"},
                        {"CUS_NAME", 1005012, "Partner"},
                        {"nev", 1005157, "Megjegyzés"},
                        {"value", 1005034, "Összeg"},
                        {"CURR_value", 1005036, "Dev. összeg"},
                        {"rate", 1000286, "Árfolyam"},
                        {"be_bsz", 1005946, "Bevét bizonylat"}});
    // Rows are grouped by document. The column itself is hidden, as its value would only repeat
    // within the group.
    tv->ColumnByFieldName(QStringLiteral("item_id"))->SetGroupIndex(0);
    tv->ColumnByFieldName(QStringLiteral("item_id"))->SetVisible(false);
    tv->ColumnByFieldName(QStringLiteral("be_bsz"))->SetVisible(!inventory);
    // Amounts in the home currency show no decimals, currency amounts and rates show two; the part
    // after the semicolon is for negative values.
    tv->ColumnByFieldName(QStringLiteral("value"))->DisplayFormat = QStringLiteral(",##0;-,##0");
    for (const char *f : {"CURR_value", "rate"})
        tv->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    // Only the two amounts are totalled, per group and for the whole grid; a sum of rates would
    // mean nothing.
    for (const char *f : {"value", "CURR_value"}) {
        tv->ColumnByFieldName(QLatin1String(f))->FooterKind = qiro::grid::skSum;
        tv->ColumnByFieldName(QLatin1String(f))->GroupFooterKind = qiro::grid::skSum;
    }
    tv->SetDataSource(m_source.get());
    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(ssText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        // In a dialog a focused auto-default button would take over Enter; with this off, Enter
        // stays with the search button, made the default below.
        b->setAutoDefault(false);
        return b;
    };
    b_search = button("b_search", 1005045, "Keresés");
    b_search->setDefault(true);
    b_list = button("b_list", 1005044, "Lista");
    b_list->setEnabled(false);
    b_expand = button("b_expand", 1005941, "Minden csoportot kinyit");
    b_collapse = button("b_collapse", 1005942, "Minden csoportot bezár");
    b_expand->setVisible(!inventory);
    b_collapse->setVisible(!inventory);
    b_close = button("b_close", 1005022, "Kilép");
    b_sscsave = button("b_sscsave", 1002285, "Feltétel &mentése");
    b_sscload = button("b_sscload", 1002286, "Feltételek...");
    // Has to exist before the default set is loaded at the end of the constructor, and stays empty
    // if there is no such set.
    m_layout = std::make_unique<TZMemTable>();
    auto *criteria = new QGridLayout;
    criteria->addWidget(
        DeskLabel(bank ? ssText(1010599, "Bank:") : ssText(1005001, "Pénztár:"), penztComboBox), 0, 0);
    criteria->addWidget(penztComboBox, 0, 1, 1, 3);
    // The same date field is labelled as the end date in the inventory and as the start date in
    // the period list.
    criteria->addWidget(
        DeskLabel(inventory ? ssText(1005048, "Dátumig") : ssText(1005047, "Dátumtól"), dattol), 1, 0);
    criteria->addWidget(dattol, 1, 1);
    // The end date and the interval button are placed only for the period list.
    if (!inventory) {
        criteria->addWidget(DeskLabel(ssText(1005048, "Dátumig"), datig), 1, 2);
        criteria->addWidget(datig, 1, 3);
        b_interval = DeskDateIntervalButton(this, dattol, datig, 4, windowTitle());
        criteria->addWidget(b_interval, 1, 4);
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_search, b_list, b_expand, b_collapse, b_sscsave, b_sscload})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(940, 560);
    // A search needs a desk or an account.
    const auto follow = [this] {
        // Runs at each change of the desk or account: the old rows go and printing is switched off
        // until the next search brings rows.
        b_search->setEnabled(!penztComboBox->currentData().toString().isEmpty());
        m_rows->Close();
        b_list->setEnabled(false);
    };
    // Called once by hand, because the only desk may have been preselected before the signal is
    // connected.
    follow();
    connect(penztComboBox, &QComboBox::currentIndexChanged, this, follow);
    connect(b_search, &QPushButton::clicked, this, &TCurrencyStockList::b_searchClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_expand, &QPushButton::clicked, this, [this] { tv->FullExpand(); });
    connect(b_collapse, &QPushButton::clicked, this, [this] { tv->FullCollapse(); });
    connect(b_list, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), QString(), true, true); });
    connect(b_sscsave, &QPushButton::clicked, this, &TCurrencyStockList::b_sscsaveClick);
    connect(b_sscload, &QPushButton::clicked, this, &TCurrencyStockList::b_sscloadClick);
    // The user's default set of the window gives the grid its layout.
    if (const QString set = DefaultSavedSearchSetId(SavedSetFormId()); !set.isEmpty()) {
        // The form is never shown here; it only serves to open the set and read the layout out of
        // it.
        Tsscload_frm load(this);
        load.Set_formid(SavedSetFormId());
        if (load.open_ssc(set)) {
            // The number 500 ties the layout to its place in the set: saving and both ways of
            // loading must use the same one.
            load.load_layout_table(500, m_layout.get());
            applyLayout();
        }
    }
}

void TCurrencyStockList::applyLayout()
{
    // Without a loaded layout the grid keeps the columns set up in the constructor, so this can be
    // called after every search.
    if (m_layout->Active() && !m_layout->IsEmpty())
        Tsscload_frm::ssc_apply_grid_layout(tv, m_layout.get());
}

void TCurrencyStockList::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(SavedSetFormId(), QString());
    // The layout is taken from the grid as it stands now, with the user's own changes, and not
    // from m_layout.
    save.add_grid_layout(500, tv);
    save.exec();
}

void TCurrencyStockList::b_sscloadClick()
{
    Tsscload_frm load(this);
    load.Set_formid(SavedSetFormId());
    // Cancelling leaves both the stored layout and the grid as they are.
    if (load.exec() != QDialog::Accepted)
        return;
    // Only the layout is read back here; the desk and the dates stay as the user set them. It is
    // kept in m_layout and applied again after each later search.
    load.load_layout_table(500, m_layout.get());
    applyLayout();
}

// Defined in this file because the unique_ptr members need the full types of what they delete.
TCurrencyStockList::~TCurrencyStockList() = default;

void TCurrencyStockList::b_searchClick()
{
    const QString guid = penztComboBox->currentData().toString();
    // The button is disabled in this case, but the method can also be called directly.
    if (guid.isEmpty())
        return;
    const bool bank = m_kind == QLatin1String("B");
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pguid"), guid);
    // In the inventory the single date travels as dat_tol too, and dat_ig is left out of the
    // document entirely.
    JsonPut(doc, QStringLiteral("dat_tol"), CurrencyStockFromText(qiro::ToOptionalQDate(dattol->Date())));
    if (!m_inventory)
        JsonPut(doc, QStringLiteral("dat_ig"), CurrencyStockToText(qiro::ToOptionalQDate(datig->Date())));
    // The two flags give four methods: for example "B" with the inventory flag calls
    // get_bank_curr_inventory_list, and a cash desk without it calls get_cash_currency_stock_list.
    const QString method = m_inventory
                               ? (bank ? QStringLiteral("bank_document.get_bank_curr_inventory_list")
                                       : QStringLiteral("cash_document.get_cash_curr_inventory_list"))
                               : (bank ? QStringLiteral("bank_document.get_bank_currency_stock_list")
                                       : QStringLiteral("cash_document.get_cash_currency_stock_list"));
    // If the call fails, LoadJsonResult is not reached, so the rows of the previous search and the
    // state of the list button stay.
    try {
        m_rows->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(method, {doc}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    tv->ApplyArrangement();
    tv->FullExpand();
    // Comes after the grouping and the expansion, so the user's saved layout has the last word on
    // each new result.
    applyLayout();
    b_list->setEnabled(!m_rows->IsEmpty());
}

// The right is tested first because the constructor already reads the desks or accounts and, for
// cash desks, uses the data module without testing it.
void ShowCurrencySearch(QWidget *owner, const QString &kind)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("penzt_lekerd")))
        return;
    Tfrm_curr_search w(owner ? owner : QApplication::activeWindow(), kind);
    w.exec();
}

void ShowCurrencyInventory(QWidget *owner, const QString &kind)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The same right as for the period list; there is no separate one for the inventory.
    if (!dm || !dm->CheckRight(QStringLiteral("penzt_lekerd")))
        return;
    Tfrm_curr_InventoryList w(owner ? owner : QApplication::activeWindow(), kind);
    w.exec();
}

void RegisterCurrencyStockLists()
{
    // _1 the bank side, _2 the cash desk side.
    for (const auto &[suffix, kind] : {std::pair{"_1", "B"}, std::pair{"_2", "C"}}) {
        // Copied into a string that the openers capture by value, since they are called long after
        // this loop has ended. Two suffixes with two windows make four openers;
        // "Open_curr_search_1", for instance, opens the bank's period list.
        const QString k = QString::fromLatin1(kind);
        TModuleOpeners::Register(QStringLiteral("Open_curr_search") + QLatin1String(suffix),
                                 [k](QWidget *owner, const QVariantList &) {
                                     ShowCurrencySearch(owner, k);
                                     return true;
                                 });
        TModuleOpeners::Register(QStringLiteral("Open_curr_InventoryList") + QLatin1String(suffix),
                                 [k](QWidget *owner, const QVariantList &) {
                                     ShowCurrencyInventory(owner, k);
                                     return true;
                                 });
    }
}
