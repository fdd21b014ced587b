// The invoice header search's further criteria and its saved criteria sets: what the
// search stores in a set (by field id), how a set is applied, and the way back to the
// defaults.

#include "invoicing/search/billheadersearch.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zcaptionctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace inv = qiro::invoicing;

namespace {

// Field ids of the saved sets.
enum BillCritField
{
    // b_sscsaveClick stores each value under one of these numbers and Load_Search_Crit reads it
    // back by the same number. Renumbering an entry would cut it off from the sets already saved,
    // and a new criterion needs a number not yet used here.
    bcIncoming = 20,
    bcOutgoing = 30,
    bcInvTypes = 40,
    bcCusTypes = 50,
    bcPayTypes = 60,
    bcCustomer = 90,
    bcNumberFrom = 100,
    bcNumberTo = 110,
    bcFilingFrom = 120,
    bcFilingTo = 130,
    bcInternalMemo = 131,
    bcCertified = 140,
    bcPartlyCertified = 141,
    bcNotCertified = 150,
    bcSettled = 160,
    bcUnsettled = 170,
    bcPartlySettled = 171,
    bcOverSettled = 172,
    bcOnlyCancelled = 190,
    bcOnlyCancels = 191,
    bcNoCancelled = 192,
    bcNoCancels = 193,
    bcOpenDeposit = 194,
    bcReturned = 180,
    bcOtherSites = 196,
    bcOnlyOtherSites = 197,
    bcNoDelivery = 199,
    bcReceipt = 200,
    bcPerformPreset = 260,
    bcVatPreset = 261,
    bcEmptyVat = 262,
    bcCreatePreset = 270,
    bcDeadlinePreset = 280,
    bcRecordPreset = 281,
    bcSettlePreset = 282,
    bcModifyPreset = 283,
    bcCurrency = 290,
    bcExportTypes = 51,
    bcLayout = 300,
    // Used once for each shown column, so a set can hold several values under this id. Each value
    // is a position in InvoiceSearchFieldCaptions, not the field's own id, so reordering that list
    // would change what saved sets mean.
    bcFields = 1000,
};

// The preset the performance dates take when the criteria go back to the defaults.
constexpr int kBillCritDefaultPerformPreset = 5;
// The field of each date range's preset, in the order of the ranges.
constexpr int kBillCritPresetIds[] = {bcPerformPreset, bcVatPreset,    bcCreatePreset, bcDeadlinePreset,
                                      bcRecordPreset,  bcSettlePreset, bcModifyPreset};
// Saving and loading use one index for this array and for date_presets, so a range added without a
// field id stops the build here. Only the count is checked; the order has to be kept by hand.
static_assert(std::size(kBillCritPresetIds) == TBillheader_search_frm::drCount);

// Builds one list query together with the data source a check combo reads it through. The query is
// returned and the source handed back by reference; the source points at the query, so the caller
// has to keep both while the combo uses them.
std::unique_ptr<TZRpcClientDBQuery> BillCritList(QObject *owner, const QString &sql, std::unique_ptr<TDataSource> &source)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    q->SetSql({sql});
    source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    try {
        // A failed open is swallowed and the query is still returned, so the caller gets an
        // object, never null, and has to be ready for a list that is not active.
        q->Open();
    } catch (const std::exception &) {
        // An installation without the list: the criterion offers nothing.
    }
    return q;
}

// The pairs have to stand in the order of DateRange, because they are picked by range number and
// walked in step with date_presets. The list is built from the window's pointers at the moment of
// the call, so edits created later are not in a list taken earlier.
QList<QPair<QDateEdit *, QDateEdit *>> BillCritDatePairs(const TBillheader_search_frm *w)
{
    return {{w->de_perform_from, w->de_perform_to},
            {w->de_vat_from, w->de_vat_to},
            {w->de_create_from, w->de_create_to},
            {w->de_deadline_from, w->de_deadline_to},
            {w->de_record_from, w->de_record_to},
            {w->de_settle_from, w->de_settle_to},
            {w->de_modify_from, w->de_modify_to}};
}

} // namespace

// Returns the checked keys as numbers, where an empty result means no restriction. With three rows
// listed, two checked give two keys, while three checked give an empty list, the same as none
// checked.
QList<int> TBillheader_search_frm::CheckedKeys(TZDBCheckComboBox *combo)
{
    QList<int> keys;
    const QStringList texts = CheckComboSelectedKeys(combo);
    TDataSet *list = combo->ListDataSet();
    // Every row checked is no filter at all.
    if (list && list->Active() && texts.size() >= list->RecordCount())
        return keys;
    // The combo hands its keys over as text; a text that is no number would become 0 here.
    for (const QString &t : texts)
        keys << t.toInt();
    return keys;
}

// Makes the button that offers preset intervals for one range and ties the range's two edits to
// date_presets. It looks the edits up at once and keeps their pointers, so both must have been
// created before the call.
QPushButton *TBillheader_search_frm::dateRangeButton(DateRange range, const char *name, const char *title)
{
    auto *b = new QPushButton(GetLangText(0, QStringLiteral("&---")), this);
    b->setObjectName(QLatin1String(name));
    // In a dialog an auto-default button can be pressed by Enter from another field, which would
    // open the interval chooser unasked.
    b->setAutoDefault(false);
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    const QPair<QDateEdit *, QDateEdit *> pair = BillCritDatePairs(this).value(range);
    connect(b, &QPushButton::clicked, this, [this, range, pair, title] {
        // The chooser works on a copy of the preset, so leaving it without a choice keeps the
        // stored one. While it writes the two edits, loading is set; otherwise their dateChanged
        // handlers below would mark the range as typed by hand.
        int preset = date_presets[range];
        loading = true;
        const bool chosen = inv::ChooseDateRange(this, pair.first, pair.second, preset,
                                                 GetLangText(0, QString::fromUtf8(title)));
        loading = false;
        if (!chosen)
            return;
        date_presets[range] = preset;
        // The rows found for the former dates no longer match the criteria, so the list is closed
        // first and q_invAfterScroll then runs on the closed list.
        q_inv->Close();
        q_invAfterScroll();
    });
    // The date edits exist before their button: a date typed by hand is no preset.
    for (QDateEdit *d : {pair.first, pair.second})
        connect(d, &QDateEdit::dateChanged, this, [this, range] {
            if (!loading)
                date_presets[range] = -1;
        });
    return b;
}

// Fills columns 0 to 4 of one grid row: caption, from-date, "-ig", to-date and preset button. The
// range's two edits must exist already, since they are looked up here and handed to the layout.
QPushButton *TBillheader_search_frm::addDateRangeRow(QGridLayout *g, int row, DateRange range, const char *buttonName,
                                                    const char *title)
{
    const QPair<QDateEdit *, QDateEdit *> pair = BillCritDatePairs(this).value(range);
    g->addWidget(new QLabel(GetLangText(0, QString::fromUtf8(title) + QStringLiteral(" -tól"))), row, 0);
    g->addWidget(pair.first, row, 1);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("-ig"))), row, 2);
    g->addWidget(pair.second, row, 3);
    QPushButton *b = dateRangeButton(range, buttonName, title);
    g->addWidget(b, row, 4);
    return b;
}

// Builds the criteria below the basic ones and wires the rules between them. It starts one row
// above the given one, in column 3: with row 6 the two cancel boxes go to rows 5 and 6, the rest
// runs to row 16, and buildFurtherCriteria continues at 17.
void TBillheader_search_frm::buildMoreCriteria(QGridLayout *g, int row)
{
    const auto check = [this](const char *name, const char *text) {
        auto *c = new QCheckBox(GetLangText(0, QString::fromUtf8(text)), this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto label = [](const char *text) { return new QLabel(GetLangText(0, QString::fromUtf8(text))); };
    chk_only_cancels = check("chk_only_cancels", "Csak stornok");
    chk_no_cancels = check("chk_no_cancels", "Stornok Nem");
    g->addWidget(chk_only_cancels, row - 1, 3);
    g->addWidget(chk_no_cancels, row, 3);

    const auto checkCombo = [this](const char *name, const char *key, const char *text, TDataSource *source) {
        auto *c = new TZDBCheckComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->SetKeyField(QLatin1String(key));
        c->SetListField(QLatin1String(text));
        c->SetListSource(source);
        return c;
    };
    Tdata_mod *dm = Tdata_mod::Instance();
    // The language index counts from 0 and the query's language from 1, so index 0 asks for
    // language 1. Without the data module language 1 is taken as well.
    const int language = dm ? dm->GetDefLangIndex() + 1 : 1;
    // The type's name is asked for in the user's language, and nvl falls back to the type's own
    // description when there is none. The data source is filled by the same call, so the combo may
    // only be made after it.
    q_inv_types = BillCritList(
        this,
        QStringLiteral("select inv_type_id, nvl(paramsname('INV_TYPE', %1, inv_type_id), description) description "
                       "from inv_type order by inv_type_id")
            .arg(language),
        ds_inv_types);
    q_paytypes = BillCritList(this, QStringLiteral("select paytype_id, description from paytype order by paytype_id"),
                              ds_paytypes);
    dbc_inv_types = checkCombo("dbc_inv_types", "INV_TYPE_ID", "DESCRIPTION", ds_inv_types.get());
    dbc_paytypes = checkCombo("dbc_paytypes", "PAYTYPE_ID", "DESCRIPTION", ds_paytypes.get());
    g->addWidget(label("Számla típus"), row + 1, 0);
    g->addWidget(dbc_inv_types, row + 1, 1);
    g->addWidget(label("Fizetési mód"), row + 1, 2);
    g->addWidget(dbc_paytypes, row + 1, 3);

    e_memo2 = new QLineEdit(this);
    e_memo2->setObjectName(QStringLiteral("e_memo2"));
    cdb_currency = new QComboBox(this);
    cdb_currency->setObjectName(QStringLiteral("cdb_currency"));
    // The blank entry carries key 0, which stands for no currency chosen: saving stores that 0,
    // loading falls back to it, and the reset selects this entry by its index 0. It therefore has
    // to stay the first item.
    cdb_currency->addItem(QString(), 0);
    for (const QVariantMap &r : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select currency_id, iso_code from currency where deleted is null order by currency_id")))
        cdb_currency->addItem(r.value(QStringLiteral("ISO_CODE")).toString(), r.value(QStringLiteral("CURRENCY_ID")));
    g->addWidget(label("Belső megjegyzés"), row + 2, 0);
    g->addWidget(e_memo2, row + 2, 1);
    g->addWidget(label("Deviza"), row + 2, 2);
    g->addWidget(cdb_currency, row + 2, 3);

    // These four edits have to be created before the two addDateRangeRow calls below, which read
    // their pointers straight away.
    de_vat_from = inv::NewOptionalDateEdit(this, "de_vat_from");
    de_vat_to = inv::NewOptionalDateEdit(this, "de_vat_to");
    de_deadline_from = inv::NewOptionalDateEdit(this, "de_deadline_from");
    de_deadline_to = inv::NewOptionalDateEdit(this, "de_deadline_to");
    b_vat_dates = addDateRangeRow(g, row + 3, drVat, "b_vat_dates", "ÁFA dátum");
    b_deadline_dates = addDateRangeRow(g, row + 4, drDeadline, "b_deadline_dates", "Fizetési határidő");

    q_custypes = BillCritList(this, QStringLiteral("select custype_id, description from custype order by description"),
                              ds_custypes);
    dbc_custypes = checkCombo("dbc_custypes", "CUSTYPE_ID", "DESCRIPTION", ds_custypes.get());
    // The to-number follows only what the user types in the from-number, because textEdited is not
    // sent for setText. A loaded set can therefore fill both ends with different numbers.
    e_filing_from = new QLineEdit(this);
    e_filing_from->setObjectName(QStringLiteral("e_filing_from"));
    e_filing_to = new QLineEdit(this);
    e_filing_to->setObjectName(QStringLiteral("e_filing_to"));
    g->addWidget(label("Partner típus"), row + 5, 0);
    g->addWidget(dbc_custypes, row + 5, 1);
    g->addWidget(label("Iktatási szám -tól"), row + 6, 0);
    g->addWidget(e_filing_from, row + 6, 1);
    g->addWidget(label("-ig"), row + 6, 2);
    g->addWidget(e_filing_to, row + 6, 3);
    de_record_from = inv::NewOptionalDateEdit(this, "de_record_from");
    de_record_to = inv::NewOptionalDateEdit(this, "de_record_to");
    b_record_dates = addDateRangeRow(g, row + 7, drRecord, "b_record_dates", "Felírás dátuma");
    // The from-filing-number is copied to the to-number, as the invoice number is.
    connect(e_filing_from, &QLineEdit::textEdited, this, [this](const QString &text) { e_filing_to->setText(text); });

    const auto group = [this](const char *name, const char *caption) {
        auto *b = new QGroupBox(GetLangText(0, QString::fromUtf8(caption)), this);
        b->setObjectName(QLatin1String(name));
        // A layout constructed with the group box as its parent becomes that box's layout. boxIn
        // adds its check boxes through b->layout(), which would be null without this line.
        new QHBoxLayout(b);
        return b;
    };
    const auto boxIn = [&](QGroupBox *b, const char *name, const char *text, bool checked) {
        QCheckBox *c = check(name, text);
        c->setChecked(checked);
        b->layout()->addWidget(c);
        return c;
    };
    gb_subcontractor = group("gb_subcontractor", "Alvállalkozói igazolás");
    chk_alv_certified = boxIn(gb_subcontractor, "chk_alv_certified", "Igazolt", true);
    chk_alv_partly = boxIn(gb_subcontractor, "chk_alv_partly", "Részben igazolt", false);
    chk_alv_not = boxIn(gb_subcontractor, "chk_alv_not", "Nem igazolt", true);
    gb_settlement = group("gb_settlement", "Kiegyenlítés");
    chk_settled = boxIn(gb_settlement, "chk_settled", "kiegyenlitettek", true);
    chk_unsettled = boxIn(gb_settlement, "chk_unsettled", "kiegyenlitetlenek", true);
    chk_part_settled = boxIn(gb_settlement, "chk_part_settled", "Részben kiegyenlitett", false);
    chk_over_settled = boxIn(gb_settlement, "chk_over_settled", "Túl egyenlitett", false);
    g->addWidget(gb_subcontractor, row + 8, 0, 1, 2);
    g->addWidget(gb_settlement, row + 8, 2, 1, 2);
    chk_open_deposit = check("chk_open_deposit", "Nyitott előlegszámla");
    de_deposit_date = inv::NewOptionalDateEdit(this, "de_deposit_date");
    g->addWidget(chk_open_deposit, row + 9, 0);
    g->addWidget(de_deposit_date, row + 9, 1);
    chk_other_sites = check("chk_other_sites", "Más telephelyi számlák is");
    chk_only_other_sites = check("chk_only_other_sites", "Csak idegen számlák");
    g->addWidget(chk_other_sites, row + 10, 0);
    g->addWidget(chk_only_other_sites, row + 10, 1);
    // The returned next free row is not needed here, as nothing is placed below the further
    // criteria.
    buildFurtherCriteria(g, row + 11);
    // Unticking every subcontractor box ticks one back ("Nem igazolt" after a click on
    // one of the others, else "Igazolt"); unticking every settlement box ticks the clicked one.
    for (QCheckBox *c : {chk_alv_certified, chk_alv_partly, chk_alv_not})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            // clicked arrives after the box has changed, so three unticked boxes mean that this
            // click took the last tick away. The setChecked call that repairs it sends no clicked
            // signal, so the handler does not call itself; the settlement boxes below rely on the
            // same.
            if (loading || chk_alv_certified->isChecked() || chk_alv_partly->isChecked() || chk_alv_not->isChecked())
                return;
            (c == chk_alv_not ? chk_alv_certified : chk_alv_not)->setChecked(true);
        });
    for (QCheckBox *c : {chk_settled, chk_unsettled, chk_part_settled, chk_over_settled})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            if (!loading && !chk_settled->isChecked() && !chk_unsettled->isChecked() &&
                !chk_part_settled->isChecked() && !chk_over_settled->isChecked())
                c->setChecked(true);
        });
    // The subcontractor boxes belong to incoming invoices; without them every box is ticked.
    const auto incomingRule = [this] {
        // Hiding the group also ticks its three boxes, so a choice the user can no longer see does
        // not go on narrowing the search. Showing the group again does not bring the earlier
        // choice back.
        gb_subcontractor->setVisible(chk_in->isChecked());
        if (!chk_in->isChecked())
            for (QCheckBox *c : {chk_alv_certified, chk_alv_partly, chk_alv_not})
                c->setChecked(true);
    };
    connect(chk_in, &QCheckBox::toggled, this, incomingRule);
    // toggled comes only with a change, so the rule is run once by hand to match the state chk_in
    // has now.
    incomingRule();

    // The user's default set, applied when the window opens from the menu.
    QString name;
    // Only the guid is kept, and the name is dropped at the end of this method. b_delete_critClick
    // uses the guid too, to return to the default set after a reset; without a session it is not
    // read here.
    if (dm && dm->GetAppSession())
        crm_Data_Mod()->GetDefaultSearchCriteria(SavedCriteriaFormId, default_ssc_guid, name);
}

// Places the remaining criteria in rows row to row + 8 and returns row + 9 as the next free one:
// called with 17 it fills 17 to 25 and returns 26. A row added here has to raise the returned
// number as well.
int TBillheader_search_frm::buildFurtherCriteria(QGridLayout *g, int row)
{
    const auto check = [this](const char *name, const char *text) {
        auto *c = new QCheckBox(GetLangText(0, QString::fromUtf8(text)), this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto label = [](const char *text) { return new QLabel(GetLangText(0, QString::fromUtf8(text))); };
    chk_returned = check("chk_returned", "Visszaküldött számlák is");
    chk_receipt = check("chk_receipt", "Nyugta");
    // Three states are needed because ticked and unticked both say something about receipts. The
    // grayed state it opens with is the third answer, and saving passes it on separately.
    chk_receipt->setTristate(true);
    chk_receipt->setCheckState(Qt::PartiallyChecked);
    chk_part_name = check("chk_part_name", "Résznév szerint");
    g->addWidget(chk_returned, row, 0);
    g->addWidget(chk_receipt, row, 1);
    g->addWidget(chk_part_name, row, 2);

    de_settle_from = inv::NewOptionalDateEdit(this, "de_settle_from");
    de_settle_to = inv::NewOptionalDateEdit(this, "de_settle_to");
    de_modify_from = inv::NewOptionalDateEdit(this, "de_modify_from");
    de_modify_to = inv::NewOptionalDateEdit(this, "de_modify_to");
    b_settle_dates = addDateRangeRow(g, row + 1, drSettle, "b_settle_dates", "Kiegyenlítés dátuma");
    b_modify_dates = addDateRangeRow(g, row + 2, drModify, "b_modify_dates", "Módosítás dátuma");
    chk_empty_vat = check("chk_empty_vat", "Üres ÁFA dátum");
    g->addWidget(chk_empty_vat, row + 3, 0);

    e_plate = edit("e_plate");
    e_tax_number = edit("e_tax_number");
    e_eu_tax_number = edit("e_eu_tax_number");
    e_vs = edit("e_vs");
    e_original = edit("e_original");
    b_original = new QToolButton(this);
    b_original->setObjectName(QStringLiteral("b_original"));
    b_original->setText(QStringLiteral("..."));
    g->addWidget(label("Rendszám"), row + 4, 0);
    g->addWidget(e_plate, row + 4, 1);
    l_vs = label("VS");
    g->addWidget(l_vs, row + 4, 2);
    g->addWidget(e_vs, row + 4, 3);
    g->addWidget(label("Adószám"), row + 5, 0);
    g->addWidget(e_tax_number, row + 5, 1);
    g->addWidget(label("EU adószám"), row + 5, 2);
    g->addWidget(e_eu_tax_number, row + 5, 3);
    g->addWidget(label("Eredeti számla"), row + 6, 0);
    auto *originalRow = new QHBoxLayout;
    originalRow->addWidget(e_original, 1);
    originalRow->addWidget(b_original);
    g->addLayout(originalRow, row + 6, 1);
    dbc_export_types = new TZDBCheckComboBox(this);
    dbc_export_types->setObjectName(QStringLiteral("dbc_export_types"));
    dbc_export_types->SetKeyField(QStringLiteral("ID"));
    dbc_export_types->SetListField(QStringLiteral("DESCRIPTION"));
    // Without the base data module the combo is left with no list source. CheckedKeys copes with
    // that, as it tests the list before asking for its record count.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dbc_export_types->SetListSource(base->GetExportTypeDS(1));
    g->addWidget(label("Export típus"), row + 6, 2);
    g->addWidget(dbc_export_types, row + 6, 3);

    rg_payable = yesNoAllGroup("rg_payable", "Kifizethető");
    rg_cash_settlement = yesNoAllGroup("rg_cash_settlement", "ÁFA szempontjából a számla pénzforgalmi szemléletű");
    chk_kata = check("chk_kata", "A \"KATA\" adózást választotta");
    chk_no_delivery = check("chk_no_delivery", "Nincs Elküldés");
    // It starts grayed (either): unticked it lists only the invoices already mailed, which
    // as the opening state would hide every invoice printed on paper.
    chk_no_delivery->setTristate(true);
    chk_no_delivery->setCheckState(Qt::PartiallyChecked);
    auto *groups = new QHBoxLayout;
    groups->addWidget(rg_payable);
    groups->addWidget(rg_cash_settlement);
    g->addLayout(groups, row + 7, 0, 1, 4);
    g->addWidget(chk_kata, row + 8, 0, 1, 2);
    g->addWidget(chk_no_delivery, row + 8, 2);

    // What the installation offers: the variable symbol where it uses one, the payable mark
    // where received invoices wait for release, the Hungarian tax marks, the mailing state
    // where invoices are mailed to partners.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool vs = dm && dm->GetSysParamFlag(QStringLiteral("use_variable_symbol"));
    l_vs->setVisible(vs);
    e_vs->setVisible(vs);
    // A missing data module or an empty locality counts as Hungarian, so the tax marks are hidden
    // only when another locality is actually set. The system flags around this line work the other
    // way: without the module their fields stay hidden.
    const bool hungarian = !dm || dm->LocalityVersion().isEmpty() || dm->LocalityVersion() == QLatin1String("HU");
    rg_payable->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("supplier_invoices_not_payable_by_default")));
    rg_cash_settlement->setVisible(hungarian);
    chk_kata->setVisible(hungarian);
    // This visibility also decides whether the mailing state is written to a saved set and read
    // back from one.
    chk_no_delivery->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("cus_partner_invoice_mail")));

    // A VAT date and "no VAT date" exclude each other.
    const auto vatRule = [this] {
        if (loading)
            return;
        // One valid date is enough: it unticks the "no VAT date" box and disables it. The box can
        // be used again only when both edits are empty.
        const bool dated = inv::OptionalDate(de_vat_from).isValid() || inv::OptionalDate(de_vat_to).isValid();
        if (dated)
            chk_empty_vat->setChecked(false);
        chk_empty_vat->setEnabled(!dated);
    };
    for (QDateEdit *d : {de_vat_from, de_vat_to})
        connect(d, &QDateEdit::dateChanged, this, vatRule);
    connect(chk_empty_vat, &QCheckBox::toggled, this, [this](bool on) {
        if (loading)
            return;
        if (on) {
            // With their signals blocked the edits do not call vatRule or the handlers that reset
            // the preset. That is why the VAT range's preset is set to -1 by hand after the dates
            // are emptied.
            const QSignalBlocker a(de_vat_from), b(de_vat_to);
            inv::SetOptionalDate(de_vat_from, QDate());
            inv::SetOptionalDate(de_vat_to, QDate());
            date_presets[drVat] = -1;
        }
        // Ticking the box locks the two edits and their preset button; unticking opens them again
        // but leaves the dates empty.
        for (QWidget *w : std::initializer_list<QWidget *>{de_vat_from, de_vat_to, b_vat_dates})
            w->setEnabled(!on);
    });
    // The plate and the variable symbol find invoices of any day: the performance dates go.
    for (QLineEdit *e : {e_plate, e_vs, e_tax_number, e_eu_tax_number})
        connect(e, &QLineEdit::textEdited, this, [this](const QString &text) {
            // The two tax number fields act in the same way. Blanks alone change nothing, and
            // emptying a field again does not bring the performance dates back.
            if (loading || text.trimmed().isEmpty())
                return;
            inv::SetOptionalDate(de_perform_from, QDate());
            inv::SetOptionalDate(de_perform_to, QDate());
        });
    // Typing in the original invoice drops the one chosen; leaving it with text and no
    // choice, other than towards Close, chooses.
    connect(e_original, &QLineEdit::textEdited, this, [this] {
        // The id has to go as soon as the text is edited, or the search could go on using an
        // invoice that the field no longer shows.
        original_inv_id = 0;
        if (!loading)
            q_inv->Close();
    });
    connect(b_original, &QToolButton::clicked, this, [this] { b_originalClick(); });
    e_original->installEventFilter(this);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{chk_returned, chk_receipt, chk_part_name,
                                                                      chk_empty_vat, chk_kata, chk_no_delivery})
        connect(b, &QAbstractButton::clicked, this, [this] {
            // clicked reports the user's clicks, not setChecked calls, so applying a saved set
            // does not close the list once for each box; Load_Search_Crit closes it itself.
            if (!loading)
                q_inv->Close();
        });
    return row + 9;
}

// Opens a second invoice header search in choosing mode, started with the typed text and the
// present customer, and takes the first invoice chosen there. Each early return leaves the field's
// text and the former choice as they were.
void TBillheader_search_frm::b_originalClick()
{
    TInvoiceHeaderSearchArgs args;
    args.owner = this;
    args.customerId = customer_id;
    args.fieldList = {8, 5, 13};
    args.invoiceNumber = e_original->text().trimmed();
    args.choose = true;
    args.performDate = -1;
    if (!ShowInvoiceHeaderSearch(args) || args.chosenIds.isEmpty())
        return;
    const int id = args.chosenIds.first().toInt();
    if (id <= 0)
        return;
    // The search hands back only an id, so the invoice's two numbers are read here to have
    // something to show. When the row is not found, nothing is taken over.
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select filing_prefix, prefix_str(inv_prefix, inv_year, inv_serial, get_site_code(site_id)) "
                       "prefix_str from invoice i where inv_id = :pinvid"),
        {{QStringLiteral("pinvid"), id}});
    if (rows.isEmpty())
        return;
    QString shown = rows.first().value(QStringLiteral("FILING_PREFIX")).toString();
    const QString filing = rows.first().value(QStringLiteral("PREFIX_STR")).toString();
    // The second number is added only when it says something new: "A1" and "A1" show as "A1",
    // while "A1" and "B2" show as "A1 B2".
    if (!filing.isEmpty() && filing != shown)
        shown += QLatin1Char(' ') + filing;
    const QSignalBlocker block(e_original);
    e_original->setText(shown);
    // The id is what marks the invoice as chosen; the text is only its display. Editing the text
    // later sets the id back to 0.
    original_inv_id = id;
    q_inv->Close();
    q_invAfterScroll();
}

// Sets the customer the search is tied to and shows the name looked up for that id. With 0 or less
// only the id is changed and the text of ce_customer stays, so a caller that wants an empty field
// clears it itself.
void TBillheader_search_frm::setCustomer(int customerId)
{
    customer_id = customerId;
    if (customerId <= 0)
        return;
    ce_customer->setText(inv::CustomerName(customerId));
}

// Hands the current criteria to the save form before showing it, so the form already holds the
// values when the user decides about the set. A criterion added here needs its counterpart in
// Load_Search_Crit under the same id.
void TBillheader_search_frm::b_sscsaveClick()
{
    Tssc_saveform form(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    form.Set_formid(SavedCriteriaFormId, QString());
    form.add_checkbox(bcIncoming, chk_in->isChecked(), false);
    form.add_checkbox(bcOutgoing, chk_out->isChecked(), false);
    form.add_lookup_keys(bcInvTypes, dbc_inv_types);
    form.add_lookup_keys(bcCusTypes, dbc_custypes);
    form.add_lookup_keys(bcExportTypes, dbc_export_types);
    form.add_lookup_keys(bcPayTypes, dbc_paytypes);
    // Only the id is stored; loading looks the name up again, so a renamed customer appears under
    // the current name. A name that was typed without choosing a customer is not part of the set.
    form.add_int(bcCustomer, customer_id);
    form.add_str(bcNumberFrom, e_number_from->text());
    form.add_str(bcNumberTo, e_number_to->text());
    form.add_str(bcFilingFrom, e_filing_from->text());
    form.add_str(bcFilingTo, e_filing_to->text());
    form.add_str(bcInternalMemo, e_memo2->text());
    for (const auto &[id, box] : {std::pair{int(bcCertified), chk_alv_certified},
                                  std::pair{int(bcNotCertified), chk_alv_not},
                                  std::pair{int(bcPartlyCertified), chk_alv_partly},
                                  std::pair{int(bcSettled), chk_settled}, std::pair{int(bcUnsettled), chk_unsettled},
                                  std::pair{int(bcPartlySettled), chk_part_settled},
                                  std::pair{int(bcOverSettled), chk_over_settled}})
        form.add_checkbox(id, box->isChecked(), false);
    form.add_checkbox(bcReturned, chk_returned->isChecked(), false);
    form.add_checkbox(bcOnlyCancelled, chk_only_cancelled->isChecked(), false);
    form.add_checkbox(bcOnlyCancels, chk_only_cancels->isChecked(), false);
    form.add_checkbox(bcNoCancelled, chk_no_cancelled->isChecked(), false);
    form.add_checkbox(bcNoCancels, chk_no_cancels->isChecked(), false);
    form.add_checkbox(bcOpenDeposit, chk_open_deposit->isChecked(), false);
    form.add_checkbox(bcOtherSites, chk_other_sites->isChecked(), false);
    form.add_checkbox(bcOnlyOtherSites, chk_only_other_sites->isChecked(), false);
    // isHidden tells whether the box itself was hidden, even while the window is not on screen,
    // which isVisible would not. Where the installation does not offer the mailing state, nothing
    // is stored for it.
    if (!chk_no_delivery->isHidden())
        form.add_checkbox(bcNoDelivery, chk_no_delivery->isChecked(),
                          chk_no_delivery->checkState() == Qt::PartiallyChecked);
    // isChecked() is also true for a grayed box, so the grayed state has to be passed separately
    // to tell "either" from "ticked".
    form.add_checkbox(bcReceipt, chk_receipt->isChecked(), chk_receipt->checkState() == Qt::PartiallyChecked);
    // Dates are kept only as their preset; dates typed by hand (-1) are not restored.
    for (int i = 0; i < drCount; ++i) {
        form.add_int(kBillCritPresetIds[i], date_presets[i]);
        if (i == drVat)
            form.add_checkbox(bcEmptyVat, chk_empty_vat->isChecked(), false);
    }
    form.add_int(bcCurrency, cdb_currency->currentData().toInt());
    form.add_grid_layout(bcLayout, tv);
    // Columns are stored as places in the offered list, in the order they are shown. If the
    // offered ids are 8, 5, 13 and the shown ones 13, 8, the set gets 2 and then 0. A shown field
    // that is not offered is left out.
    const QList<QPair<int, QString>> offered = inv::InvoiceSearchFieldCaptions();
    for (int field : std::as_const(fields))
        for (int i = 0; i < offered.size(); ++i)
            if (offered[i].first == field)
                form.add_int(bcFields, i);
    form.exec();
}

void TBillheader_search_frm::ZButton1Click()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    if (form.exec() != QDialog::Accepted)
        return;
    // The guid is remembered in the window because load_default_crit opens whatever set it names.
    // Leaving the dialog without accepting keeps the former guid and criteria.
    loaded_ssc_guid = form.SelectedSetId();
    loaded_ssc_name = form.SelectedSetName();
    Load_Search_Crit(&form);
    b_search->setEnabled(true);
}

// Applies the set named by loaded_ssc_guid without showing the load form. It does not look at
// default_ssc_guid, so a caller who wants the default set copies that guid over first. When the
// set cannot be opened, it returns false and the criteria stay unchanged.
bool TBillheader_search_frm::load_default_crit()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    if (!form.open_ssc(loaded_ssc_guid))
        return false;
    Load_Search_Crit(&form);
    return true;
}

// Puts the values of the set opened in the form into the window's fields; both callers open or
// choose the set first. loading stays true during the work so that the handlers between the fields
// do not react to half-filled criteria.
void TBillheader_search_frm::Load_Search_Crit(Tsscload_frm *form)
{
    loading = true;
    // Only a positive id replaces the customer, so a set saved without one leaves the window's
    // present customer in place.
    const int customer = form->get_int(bcCustomer, -1);
    if (customer > 0)
        setCustomer(customer);
    form->load_checkbox(bcIncoming, chk_in, true);
    form->load_checkbox(bcOutgoing, chk_out, true);
    form->load_lookup_selection(bcInvTypes, dbc_inv_types, false);
    form->load_lookup_selection(bcCusTypes, dbc_custypes, false);
    form->load_lookup_selection(bcExportTypes, dbc_export_types, false);
    form->load_lookup_selection(bcPayTypes, dbc_paytypes, false);
    for (const auto &[id, edit] : {std::pair{int(bcNumberFrom), e_number_from}, std::pair{int(bcNumberTo), e_number_to},
                                   std::pair{int(bcFilingFrom), e_filing_from}, std::pair{int(bcFilingTo), e_filing_to},
                                   std::pair{int(bcInternalMemo), e_memo2}}) {
        const QSignalBlocker block(edit);
        form->load_edit(id, edit);
    }
    // These boxes pass their present state as the fallback, where the single boxes below pass
    // false. A set that lacks such a field therefore leaves the box as it is, instead of unticking
    // a group that needs at least one tick.
    for (const auto &[id, box] : {std::pair{int(bcCertified), chk_alv_certified},
                                  std::pair{int(bcPartlyCertified), chk_alv_partly},
                                  std::pair{int(bcNotCertified), chk_alv_not},
                                  std::pair{int(bcSettled), chk_settled}, std::pair{int(bcUnsettled), chk_unsettled},
                                  std::pair{int(bcPartlySettled), chk_part_settled},
                                  std::pair{int(bcOverSettled), chk_over_settled}})
        form->load_checkbox(id, box, box->isChecked());
    form->load_checkbox(bcReturned, chk_returned, false);
    form->load_checkbox(bcOnlyCancelled, chk_only_cancelled, false);
    form->load_checkbox(bcOnlyCancels, chk_only_cancels, false);
    form->load_checkbox(bcNoCancelled, chk_no_cancelled, false);
    form->load_checkbox(bcNoCancels, chk_no_cancels, false);
    form->load_checkbox(bcOpenDeposit, chk_open_deposit, false);
    form->load_checkbox(bcOtherSites, chk_other_sites, false);
    form->load_checkbox(bcOnlyOtherSites, chk_only_other_sites, false);
    if (!chk_no_delivery->isHidden())
        form->load_checkbox(bcNoDelivery, chk_no_delivery, false);
    form->load_checkbox(bcReceipt, chk_receipt, false);
    form->load_checkbox(bcEmptyVat, chk_empty_vat, false);
    const QList<QPair<QDateEdit *, QDateEdit *>> pairs = BillCritDatePairs(this);
    for (int i = 0; i < pairs.size(); ++i) {
        TDateTime from = NoDate, to = NoDate;
        // The preset is stored before the edits are written. Because loading is set, the date
        // changes that follow do not turn it back to -1.
        const int preset = form->get_int(kBillCritPresetIds[i], -1);
        date_presets[i] = preset;
        // The interval is worked out from the day of loading, not from the day the set was saved,
        // so the same set can give other dates later. When the preset yields no interval, the two
        // edits keep what they hold.
        if (DateIntervalPresetDates(preset, TodayDate(), from, to)) {
            inv::SetOptionalDate(pairs[i].first, qiro::ToQDate(from));
            inv::SetOptionalDate(pairs[i].second, qiro::ToQDate(to));
        }
    }
    inv::SelectByKey(cdb_currency, form->get_int(bcCurrency, 0));
    const QList<QPair<int, QString>> offered = inv::InvoiceSearchFieldCaptions();
    QList<int> chosen;
    // A stored place is checked against the list offered now: with ten fields on offer, 0 to 9 are
    // accepted and 10 is passed over, so a set saved with a longer list does not read beyond the
    // end.
    for (int place : form->get_ints(bcFields))
        if (place >= 0 && place < offered.size())
            chosen << offered[place].first;
    // A set in which no usable column is found keeps the columns now shown, so the grid is not
    // left without any.
    if (!chosen.isEmpty()) {
        fields = chosen;
        showFields();
    }
    // The layout kept from an earlier set is dropped before this set's own is read into the same
    // table.
    m_grid_widhts->Close();
    form->load_layout_table(bcLayout, m_grid_widhts.get());
    q_inv->Close();
    // loading is switched off before the last call, so q_invAfterScroll runs with the criteria
    // complete and the handlers active again.
    loading = false;
    q_invAfterScroll();
}

// Returns to the starting criteria and then, if the user has a default set, applies that on top.
// The result is therefore the default set's values wherever it has them, and the plain defaults
// set here elsewhere.
void TBillheader_search_frm::b_delete_critClick()
{
    loading = true;
    chk_out->setChecked(true);
    chk_in->setChecked(true);
    // Clearing the invoice types and ticking every partner type and payment mode below come to the
    // same thing, as CheckedKeys returns an empty list in both cases.
    if (dbc_inv_types->GetCheckedList())
        dbc_inv_types->GetCheckedList()->Clear();
    // A list whose query could not be opened has no rows to tick and is passed over.
    for (TZDBCheckComboBox *c : {dbc_custypes, dbc_paytypes})
        if (c->ListLinkActive())
            SelectAllCheckCombo(c);
    // Emptying ce_customer below happens with its signals blocked, so the id has to be reset here
    // on its own; otherwise the search would stay tied to a customer no longer shown.
    customer_id = 0;
    for (QLineEdit *e : {ce_customer, e_number_from, e_number_to, e_filing_from, e_filing_to, e_order_no, e_memo2,
                         e_plate}) {
        const QSignalBlocker block(e);
        e->clear();
    }
    TDateTime from = NoDate, to = NoDate;
    DateIntervalPresetDates(kBillCritDefaultPerformPreset, TodayDate(), from, to);
    inv::SetOptionalDate(de_perform_from, qiro::ToQDate(from));
    inv::SetOptionalDate(de_perform_to, qiro::ToQDate(to));
    for (QDateEdit *d : {de_vat_from, de_vat_to, de_create_from, de_create_to, de_deadline_from, de_deadline_to,
                         de_record_from, de_record_to, de_settle_from, de_settle_to})
        inv::SetOptionalDate(d, QDate());
    // The presets are first set to "typed by hand" together, and only then does the performance
    // range get its default back; in the other order the loop would wipe it out.
    for (int &preset : date_presets)
        preset = -1;
    date_presets[drPerform] = kBillCritDefaultPerformPreset;
    for (QCheckBox *c : {chk_only_cancelled, chk_only_cancels, chk_no_cancelled, chk_no_cancels, chk_other_sites,
                         chk_only_other_sites})
        c->setChecked(false);
    for (QCheckBox *c : {chk_alv_certified, chk_alv_partly, chk_alv_not, chk_settled, chk_unsettled})
        c->setChecked(true);
    cdb_currency->setCurrentIndex(0);
    // The grid's own filter off, its group-by box hidden, the set's layout dropped.
    tv->SetFilterConditions({});
    tv->OptionsView.SetGroupByBox(false);
    m_grid_widhts->Close();
    // Load_Search_Crit sets and clears loading itself, so the reset ends its own use of it before
    // the default set is applied.
    loading = false;
    if (!default_ssc_guid.isEmpty()) {
        // load_default_crit opens the set named by loaded_ssc_guid, so the default's guid has to
        // be copied there before the call. Without that, the set loaded last would come back.
        loaded_ssc_guid = default_ssc_guid;
        load_default_crit();
    }
}
