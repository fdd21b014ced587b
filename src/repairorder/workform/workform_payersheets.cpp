// The page "Jobs to invoice" of the repair-order window: the jobs still to divide between
// the payers, and one sheet per payer kind with the draft invoice (a temporary voucher head
// of that kind on the server) and its items. The sheets take their prefixes and
// print-after-write boxes from the prefix items, show the drafts the server holds for the
// order, and write each draft's head as the sheet holds it when the order is left (a sheet
// without items drops its draft).

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridlookup.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "framework/amounts.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "shell/basedatasmodul.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "shell/neighbourservices.h"
#include "shell/tempvoucherrecords.h"
#include "shell/texteditordialog.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

using namespace qiro::repairorder;

namespace {

// What each sheet has: its page, dataset and control names, caption and the head values
// it carries.
struct TWpsSheetDef
{
    // The payer kind. It indexes m_payerSheets, m_sheetItems, m_sheetSources and m_state.sheets,
    // and it is what a draft's SERVICE_TYPE holds. The table below has no sheet for 5, 8 and 9, so
    // code that takes a kind from the server tests the sheet's page before using it.
    int kind;
    // The page name must begin with three characters such as "ts_": BuildPayerSheets skips them to
    // get the stem of other control names. The dataset name doubles as a part of the service name,
    // so "q_custpay" is read through service.wkf_q_custpay.
    const char *page, *dataset, *grid, *prefix, *memo, *printBox;
    int captionId;
    const char *caption;
    // The date editors: creation, performance, VAT, deadline (null for none).
    const char *creDate, *performDate, *vatDate, *deadline;
    // A null name means that the sheet goes without the control and its pointer in the view stays
    // unset, which is why the methods below test pointers before use. The rate has no test of its
    // own: it is built together with the currency, so the two names are given or left out as a
    // pair.
    const char *payType, *bank, *currency, *rate, *exportType, *costCover;
    const char *notPrintBox, *vatLabel, *button;
    // The four intermediary edits share this stem ("" for none).
    const char *delegateStem;
};

// The entries are positional, so a new field in the struct needs a value at the same place in each
// row. The stem of the intermediary edits must be "" and not null, because its first character is
// read without a test. The order of the rows is the order of the tabs and of the loops that reset
// and refresh the sheets; the customer's row stands first, so its reset has dated the other sheets
// before they work out their deadlines.
const TWpsSheetDef kWpsSheets[] = {
    {1, "ts_custpay", "q_custpay", "gd_custpay", "e_custpay_prefix", "memo_custpay", "chk_print_after_write",
     1004138, "Customer pay", "de_custpay_cre_date", "de_custpay_perform_date", "de_custpay_vat_date",
     "de_custpay_deadline", "dbc_custpay_paytype", "dbc_custpay_bank", "cdb_currency", "ne_rate", "export_type",
     nullptr, "chk_inv_not_print_subscribe", "l_vat_date_c", "btn_custpay", "custpay"},
    {2, "ts_gatherer", "q_gathererpay", "gd_gathererpay", "e_gathererpay_prefix", "memo_gatherer",
     "chk_print_after_write_gatherer", 1004142, "Gatherer", "de_gatherer_date", nullptr, nullptr, nullptr, nullptr,
     nullptr, "cdb_curr_gatherer", "ne_rate_gatherer", "export_type_gatherer", nullptr, nullptr, nullptr, nullptr,
     ""},
    {3, "ts_guarpay", "q_guarpay", "gd_guarpay", "e_guarpay_prefix", "memo_guarantee", "chk_print_after_write_guar",
     1004140, "Guarantee", "de_guar", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     "dbc_guar_costcover", nullptr, nullptr, "btn_guarpay", ""},
    {4, "ts_inspay", "q_inspay", "gd_inspay", "e_inspay_prefix", "memo_inspay", "chk_print_after_write_ins", 1004139,
     "Insurance pay", "de_ins_cre_date", "de_ins_perform_date", "de_inspay_vat_date", "de_ins_deadline",
     "dbc_ins_paytype", "dbc_ins_bank", nullptr, nullptr, "export_type_inspay", nullptr,
     "chk_ins_not_print_subscribe", "l_vat_date_i", "btn_inspay", "ins"},
    {6, "ts_selfpay", "q_selfpay", "gd_selfpay", "e_selfpay_prefix", "memo_self", "chk_print_after_write_self",
     1004141, "Saját elsz.belső bizonylat", "de_self", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "dbc_self_costcover", nullptr, nullptr, "btn_selfpay", ""},
    {7, "ts_tartozek", "q_tartozek", "gd_tartozek", "e_tartozek_prefix", "memo_tartozek", "chk_print_after_write_tart",
     2212182, "Gk.előkészítés/tartozék", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "dbc_tartozek_costcover", nullptr, nullptr, "btn_tartozek", ""},
    {10, "ts_guarcustpay", "q_guarcustpay", "gd_guarcustpay", "e_guarcustpay_prefix", "memo_guarcustpay",
     "chk_print_after_write_guarcus", 2212183, "Garancia számla", "de_guarcustpay_cre_date",
     "de_guarcustpay_perform_date", "de_guarcustpay_vat_date", "de_guarcustpay_deadline", "dbc_guarcustpay_paytype",
     "dbc_guarcustpay_bank", "cdb_currency_guarcuspay", "ne_rate_guarcustpay", "export_type_guarcutspay", nullptr,
     nullptr, "l_vat_date_guarcus", nullptr, "guarcus"},
    {11, "ts_szamvitel", "q_szamvitel", "gd_szamvitel", "e_szamvitel_prefix", "memo_szamvitel",
     "chk_print_after_write_szamvitel", 2212184, "Számviteli bizonylat", "de_szamvitel", nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr, "dbc_szamvitel_costcover", nullptr, nullptr, "btn_szamvitel", ""},
};

// A lookup of the server's cached list by its key and text fields, with nothing chosen.
TZDBLookupComboBox *wpsLookup(QWidget *parent, const char *name, TDataSource *source,
                              const char *keyField = "ID", const char *listField = "DESCRIPTION")
{
    auto *box = WfMake<TZDBLookupComboBox>(parent, name);
    box->SetKeyField(QLatin1String(keyField));
    box->SetListField(QLatin1String(listField));
    // Key 0 stands for no choice; ClearPayerSheets and init_custpay_sheet empty a lookup by
    // setting that key.
    box->SetNullValue(0);
    if (source)
        box->SetListSource(source);
    return box;
}

// A cached list, or none when the server does not answer it.
template <typename F> TDataSource *wpsList(F fetch)
{
    // A list that cannot be fetched costs the window one lookup's choices and not the whole page.
    // BuildPayerSheets then makes the lookup without a source, and init_custpay_sheet leaves the
    // source it already has. An exception that does not derive from std::exception still passes
    // through.
    try {
        return fetch();
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Finds a value whatever the case of its name, so "SERVICE_TYPE" also finds a column called
// service_type. A name that is not in the row gives an invalid QVariant, which callers read as 0,
// false or an empty text; they cannot tell it from a null column.
QVariant wpsAt(const QVariantMap &row, const char *name)
{
    const QString key = QString::fromLatin1(name);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Copies the reply's records out of a dataset that lives just for this call, so the rows stay
// valid after it is gone. A reply that does not open the dataset gives an empty list, and the
// callers' loops then do nothing.
QList<QVariantMap> wpsRows(const QVariant &reply)
{
    TZRpcClientDBDataset set;
    set.LoadJsonResult(reply);
    QList<QVariantMap> rows;
    for (int r = 0; set.Active() && r < set.RecordCount(); ++r) {
        QVariantMap row;
        for (int f = 0; f < set.FieldCount(); ++f)
            row.insert(set.Fields(f)->FieldName(), set.ValueAt(r, set.Fields(f)));
        rows << row;
    }
    return rows;
}

// The item keys of a sheet's grid: Insert, Ctrl+Enter and Delete press New, Modify and
// Delete while they are offered; a double click presses Modify where the sheet allows it.
class TWpsGridKeys : public QObject
{
public:
    TWpsGridKeys(QWidget *grid, TZButton *newButton, TZButton *modifyButton, TZButton *deleteButton,
                 bool doubleClickModifies)
        : QObject(grid), m_new(newButton), m_modify(modifyButton), m_delete(deleteButton),
          m_doubleClick(doubleClickModifies)
    {
        // A scroll area gets its key presses itself while mouse events go to its viewport. Without
        // the second filter a double click on a row would not arrive here. The object is a child
        // of the grid and goes with it; the three buttons are not owned.
        grid->installEventFilter(this);
        if (auto *view = qobject_cast<QAbstractScrollArea *>(grid))
            view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        TZButton *pressed = nullptr;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Insert and Delete must come without a modifier, so Shift+Insert or Ctrl+Delete stay
            // with the grid. Ctrl is tested as one bit among others because Enter on the number
            // pad also carries the keypad modifier, which an exact comparison would reject.
            if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier)
                pressed = m_new;
            else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                     (key->modifiers() & Qt::ControlModifier))
                pressed = m_modify;
            else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
                pressed = m_delete;
        } else if (event->type() == QEvent::MouseButtonDblClick && m_doubleClick) {
            pressed = m_modify;
        }
        // With no button, or a disabled one, the event goes on to the grid as usual. Otherwise the
        // button is clicked, so the keys run the same handler and obey the same enabling as the
        // mouse, and the event is consumed.
        if (!pressed || !pressed->isEnabled())
            return false;
        pressed->click();
        return true;
    }

private:
    TZButton *m_new, *m_modify, *m_delete;
    bool m_doubleClick;
};

} // namespace

void Tworkform_frm::BuildPayerSheets()
{
    // The lists are fetched once and shared by the sheets' lookups. Each may be null, without the
    // base module or after a failed fetch; the lookups are built all the same, and
    // init_custpay_sheet sets most of the sources again later.
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSource *payTypes = base ? wpsList([base] { return base->GetPtypeTypeDS(true); }) : nullptr;
    TDataSource *banks = base ? wpsList([base] { return base->GetBankDS({}, {}, {}, {}); }) : nullptr;
    TDataSource *currencies = base ? wpsList([base] { return base->GetCurrencyDS(); }) : nullptr;
    TDataSource *exportTypes = base ? wpsList([base] { return base->GetExportTypeDS(2); }) : nullptr;
    TDataSource *costCovers = base ? wpsList([base] { return base->GetCostcoverDS(); }) : nullptr;

    auto *outer = new QVBoxLayout(ts_toinvoice);
    auto *split = new QSplitter(Qt::Vertical, ts_toinvoice);
    outer->addWidget(split);

    // The jobs still to divide, with the payer buttons beside them.
    auto *upper = new QWidget(split);
    auto *upperLayout = new QHBoxLayout(upper);
    // The window owns the dataset and its source through the unique pointers; q_jobstodivide is a
    // plain pointer to the same object and must not be deleted.
    m_jobsToDivide = std::make_unique<TZRpcClientDBDataset>();
    q_jobstodivide = m_jobsToDivide.get();
    m_jobsToDivideSource = std::make_unique<TDataSource>();
    m_jobsToDivideSource->SetDataSet(q_jobstodivide);
    auto *upperLeft = new QVBoxLayout;
    upperLeft->addWidget(new QLabel(WfText(1004137, "Jobs to bill"), upper));
    gd_jobstodivide = WfGrid(upper, "gd_jobstodivide", m_jobsToDivideSource.get(),
                             {{"JOB_NAME", WfText(2212185, "Munka")},
                              {"WPTYPE_ID", WfText(2212186, "Fizetési mód")},
                              {"BRUTTO", WfText(2212187, "Bruttó")}});
    // The job's payer kind by its name, its gross in the session's amount format.
    if (Tdata_mod *dm = WfDm()) {
        TGridLookupItems kinds;
        // Turns the kind numbers of the WPTYPE_ID column into names in the user's language. A
        // number from 1 to 11 without a text is left out of the list.
        for (int kind = 1; kind <= 11; ++kind) {
            QString name;
            dm->GetLingualText(QStringLiteral("WORKFORM_PAYTYPE"), kind, WfLangId(), QString(), false, name);
            if (!name.isEmpty())
                kinds.append({kind, name});
        }
        SetColumnLookupItems(gd_jobstodivide->ColumnByFieldName(QStringLiteral("WPTYPE_ID")), kinds);
        gd_jobstodivide->ColumnByFieldName(QStringLiteral("BRUTTO"))->DisplayFormat =
            AmountDisplayFormat(dm->AmountDecimals());
    }
    upperLeft->addWidget(gd_jobstodivide);
    upperLayout->addLayout(upperLeft, 1);
    auto *payerButtons = new QVBoxLayout;
    upperLayout->addLayout(payerButtons);
    m_payerButtonColumn = payerButtons;

    pg_jobs_to_inv = WfMake<TZPageControl>(split, "pg_jobs_to_inv");
    for (const TWpsSheetDef &def : kWpsSheets) {
        // The slot is chosen by kind, not by position in the table: the insurer's sheet is
        // m_payerSheets[4] although it is the fourth row with index 3. Slots without a row keep a
        // null page.
        TPayerSheetView &v = m_payerSheets[def.kind];
        v.kind = def.kind;
        v.page = WfMake<QWidget>(pg_jobs_to_inv, def.page);
        pg_jobs_to_inv->addTab(v.page, WfText(def.captionId, def.caption));
        // As with the jobs above, the items and their source are owned here and the view holds
        // plain pointers. The dataset exists as long as the window does; clearing a sheet closes
        // it but does not replace it.
        m_sheetItems[def.kind] = std::make_unique<TZRpcClientDBDataset>();
        v.items = m_sheetItems[def.kind].get();
        m_sheetSources[def.kind] = std::make_unique<TDataSource>();
        m_sheetSources[def.kind]->SetDataSet(v.items);
        // The sheet's captions and fields keep their height on a low screen: the tab's own
        // scrolling takes them (a second scroll box inside it would hide half the sheet).
        auto *pageLayout = new QHBoxLayout(v.page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        v.grid = WfGrid(v.page, def.grid, m_sheetSources[def.kind].get(),
                        {{"ITEM_NO", WfText(2212188, "Tétel")},
                         {"ART_NUMBER", WfText(2212727, "Cikkszám")},
                         {"DESCRIPTION", WfText(2212189, "Megnevezés")},
                         {"QUANTITY", WfText(2212190, "Mennyiség")},
                         {"PRICE", WfText(2212191, "Egységár")},
                         {"DISCOUNT", WfText(2212192, "Kedvezmény")},
                         {"VALUE", WfText(2212193, "Nettó")},
                         {"tax_rate", WfText(2212194, "ÁFA %")}});
        auto *gridColumn = new QVBoxLayout;
        gridColumn->addWidget(v.grid, 1);
        // Comes after the items and the grid with its columns are in the view, since it hooks the
        // dataset's scrolling and the grid's drawing and looks up the ART_NUMBER column.
        SetupSheetGrid(def.kind);
        auto *totalsBox = new QWidget(v.page);
        totalsBox->setObjectName(QLatin1String(def.page) + QStringLiteral("_totals"));
        auto *totalsGrid = new QGridLayout(totalsBox);
        totalsGrid->setContentsMargins(0, 0, 0, 0);
        // The voucher sheets show net amounts only.
        const bool gross = def.kind == 1 || def.kind == 2 || def.kind == 4 || def.kind == 10;
        static const char *const kRows[] = {"part", "lab", "other", "sum"};
        static const char *const kRowCaptions[] = {"Alkatrész", "Munkadíj", "Egyéb", "Summa"};
        totalsGrid->addWidget(new QLabel(WfText(2212193, "Nettó"), totalsBox), 0, 1);
        if (gross) {
            totalsGrid->addWidget(new QLabel(WfText(2212739, "ÁFA"), totalsBox), 0, 2);
            totalsGrid->addWidget(new QLabel(WfText(2212187, "Bruttó"), totalsBox), 0, 3);
        }
        // Skips "ts_": the page "ts_custpay" gives "custpay", and the first net total is then
        // named ne_custpay_part_netto.
        const QString stem = QLatin1String(def.page + 3);
        const auto amount = [&](const QString &name) {
            auto *edit = WfMake<TZCustomNumEdit>(totalsBox, name.toLatin1().constData());
            edit->SetDecimalPlaces(2);
            edit->SetReadOnly(true);
            return edit;
        };
        // The second index of totals is 0 for net, 1 for gross and 2 for VAT, while on the screen
        // VAT stands before gross; so totals[r][2] goes to column 2 and totals[r][1] to column 3.
        // On the net-only sheets the entries 1 and 2 are not made. The captions use four
        // consecutive text numbers, 2212694 to 2212697.
        for (int r = 0; r < 4; ++r) {
            totalsGrid->addWidget(new QLabel(WfText(2212694 + r, kRowCaptions[r]), totalsBox), r + 1, 0);
            v.totals[r][0] = amount(QStringLiteral("ne_%1_%2_netto").arg(stem, QLatin1String(kRows[r])));
            totalsGrid->addWidget(v.totals[r][0], r + 1, 1);
            if (gross) {
                v.totals[r][2] = amount(QStringLiteral("ne_%1_%2_vat").arg(stem, QLatin1String(kRows[r])));
                totalsGrid->addWidget(v.totals[r][2], r + 1, 2);
                v.totals[r][1] = amount(QStringLiteral("ne_%1_%2_brutto").arg(stem, QLatin1String(kRows[r])));
                totalsGrid->addWidget(v.totals[r][1], r + 1, 3);
            }
        }
        // The claimed amounts may use column 2 because the warranty sheet is one of the net-only
        // ones; on a gross sheet that column holds the VAT.
        if (def.kind == 3) {
            v.claimedLabel = new QLabel(WfText(2212756, "Igényelt"), totalsBox);
            totalsGrid->addWidget(v.claimedLabel, 0, 2);
            for (int r = 0; r < 4; ++r) {
                v.claimed[r] = amount(QStringLiteral("ne_guarpay_%1_claim").arg(QLatin1String(kRows[r])));
                totalsGrid->addWidget(v.claimed[r], r + 1, 2);
            }
        }
        if (gross) {
            totalsGrid->addWidget(new QLabel(WfText(2212698, "Hatósági díjak"), totalsBox), 5, 0);
            v.fees = amount(QStringLiteral("ne_%1_authority").arg(stem));
            totalsGrid->addWidget(v.fees, 5, 1);
        }
        if (def.kind == 1 || def.kind == 4) {
            totalsGrid->addWidget(new QLabel(WfText(2212711, "Összes előleg"), totalsBox), 6, 0);
            v.deposit = amount(QStringLiteral("ne_%1_deposit").arg(stem));
            totalsGrid->addWidget(v.deposit, 6, 1);
        }
        gridColumn->addWidget(totalsBox);
        pageLayout->addLayout(gridColumn, 1);
        auto *headBox = new QWidget(v.page);
        headBox->setObjectName(QLatin1String(def.page) + QStringLiteral("_head"));
        auto *grid = new QGridLayout(headBox);
        int row = 0;
        // Adds a caption and its control as the next line and moves row on, which it shares with
        // the code around it. Controls placed without a caption must advance row themselves, or
        // the next pair would land on top of them. The label is returned for callers that name it
        // or keep it.
        const auto pair = [&](const QString &caption, QWidget *control) {
            auto *label = new QLabel(caption, headBox);
            label->setBuddy(control);
            grid->addWidget(label, row, 0);
            grid->addWidget(control, row, 1);
            ++row;
            return label;
        };
        // The customer's sheet chooses its prefix from a list because ReadDraftHead may offer two,
        // the draft's own and the type-2 voucher's. A sheet has either prefixList or prefix, and
        // the other pointer stays unset.
        if (def.kind == 1) {
            v.prefixList = WfMake<TZComboBox>(headBox, def.prefix);
            pair(WfText(2212195, "Előtag"), v.prefixList);
        } else {
            v.prefix = WfMake<TZEdit>(headBox, def.prefix);
            v.prefix->setMaxLength(20);
            pair(WfText(2212195, "Előtag"), v.prefix);
        }
        if (def.payType) {
            v.payType = wpsLookup(headBox, def.payType, payTypes);
            pair(WfText(2212196, "Fizetési mód"), v.payType);
        }
        if (def.bank) {
            v.bank = wpsLookup(headBox, def.bank, banks, "bank_id", "name");
            pair(WfText(2212197, "Bank"), v.bank);
        }
        if (def.currency) {
            v.currency = wpsLookup(headBox, def.currency, currencies, "currency_id", "iso_code");
            pair(WfText(2212198, "Pénznem"), v.currency);
            v.rate = WfMake<TZCustomNumEdit>(headBox, def.rate);
            v.rate->SetDecimalPlaces(4);
            // Rate 1 means the home currency throughout these sheets; ResetSheetDates relies on it
            // to decide which dates it may move.
            v.rate->SetValue(1);
            pair(WfText(2212199, "Árfolyam"), v.rate);
        }
        if (def.creDate) {
            v.creDate = WfMake<TZDateEdit>(headBox, def.creDate);
            pair(def.performDate ? WfText(2212200, "Kelt") : WfText(2212201, "Dátum"), v.creDate);
        }
        if (def.performDate) {
            v.performDate = WfMake<TZDateEdit>(headBox, def.performDate);
            pair(WfText(2212202, "Teljesítés"), v.performDate);
        }
        if (def.vatDate) {
            v.vatDate = WfMake<TZDateEdit>(headBox, def.vatDate);
            v.vatDateLabel = pair(WfText(2212203, "ÁFA dátum"), v.vatDate);
            v.vatDateLabel->setObjectName(QLatin1String(def.vatLabel));
        }
        if (def.deadline) {
            v.deadline = WfMake<TZDateEdit>(headBox, def.deadline);
            pair(WfText(2212204, "Fizetési határidő"), v.deadline);
        }
        if (def.exportType) {
            v.exportType = wpsLookup(headBox, def.exportType, exportTypes);
            pair(WfText(2212205, "Export típus"), v.exportType);
        }
        if (def.costCover) {
            v.costCover = wpsLookup(headBox, def.costCover, costCovers);
            pair(WfText(2212206, "Költséghely"), v.costCover);
        }
        if (def.kind == 3) {
            // The claim's send date, currency and rate, and the online system's group with the
            // repair date: shown while the sheet holds a claim head.
            de_send_date = WfMake<TZDateEdit>(headBox, "de_send_date");
            pair(WfText(2212743, "Feladás dátuma"), de_send_date);
            cdb_guar_currency = wpsLookup(headBox, "cdb_guar_currency", currencies, "currency_id", "iso_code");
            pair(WfText(2212198, "Pénznem"), cdb_guar_currency);
            ne_guar_rate = WfMake<TZCustomNumEdit>(headBox, "ne_guar_rate");
            ne_guar_rate->SetDecimalPlaces(4);
            pair(WfText(2212199, "Árfolyam"), ne_guar_rate);
            grp_export_ows = WfMake<TZGroupBox>(headBox, "grp_export_ows");
            grp_export_ows->setTitle(WfText(2212744, "Export to OWS"));
            auto *owsGrid = new QGridLayout(grp_export_ows);
            de_repair_date = WfMake<TZDateEdit>(grp_export_ows, "de_repair_date");
            auto *repairLabel = new QLabel(WfText(2212207, "Javítás dátuma"), grp_export_ows);
            repairLabel->setBuddy(de_repair_date);
            owsGrid->addWidget(repairLabel, 0, 0);
            owsGrid->addWidget(de_repair_date, 0, 1);
            grid->addWidget(grp_export_ows, row++, 0, 1, 2);
            // What the manufacturer accepted of each claimed line.
            static const struct
            {
                const char *field;
                int id;
                const char *caption;
            } kAccepted[] = {{"reconciliation_quantity", 2212745, "Elfogadott mennyiség"},
                             {"Accept_value_part", 2212746, "Elf.cikk érték"},
                             {"Accept_value_labour", 2212747, "Elf. munka érték"},
                             {"Accept_value_other", 2212748, "Elf. egyéb érték"},
                             // What a claim outside the online system carries besides.
                             {"main_item", 9530101, "Fő tétel"},
                             {"send_ser", 9530102, "Feladási szám"},
                             {"accept_value_dh", 2212752, "Elf. mellékköltség"}};
            // These columns are added behind the shared ones of the warranty grid and are tied to
            // the lines by field name.
            for (const auto &a : kAccepted) {
                TZcxGridDBColumn *column = v.grid->CreateColumn();
                column->SetFieldName(QLatin1String(a.field));
                column->SetCaption(WfText(a.id, a.caption));
                column->SetWidth(90);
            }
        }
        if (def.kind == 4) {
            ce_insurance = WfMake<TZComboEdit>(headBox, "ce_insurance");
            pair(WfText(2212208, "Biztosító"), ce_insurance);
            // What the insurer's draft leaves to the customer.
            const auto amount = [&](const char *name, const QString &caption) {
                auto *edit = WfMake<TZCustomNumEdit>(headBox, name);
                edit->SetDecimalPlaces(2);
                edit->SetReadOnly(true);
                edit->SetSoftDisabledAutoControl(false);
                pair(caption, edit);
                return edit;
            };
            // These four amounts are for reading: ReadDraftHead fills them from the insurer's
            // draft, ClearPayerSheets sets them to 0, and SheetHeadValues does not collect them.
            ne_franchise = amount("ne_franchise", WfText(2212303, "Self part"));
            auto *discount = amount("ne_franchise_discount", WfText(2212304, "Önrész engedmény"));
            ne_franchise_discount = discount;
            const bool discountRight = HasRight(QStringLiteral("franchise_discount"), false);
            discount->setVisible(discountRight);
            // The helper has already moved on to the next line, so the caption of the discount is
            // at row - 1. This must stay right behind the line that adds the discount and before
            // the next amount; otherwise another caption would be hidden.
            grid->itemAtPosition(row - 1, 0)->widget()->setVisible(discountRight);
            ne_obsolate = amount("ne_obsolate", WfText(1004149, "Avulás"));
            ne_customer_vat = amount("ne_customer_vat", WfText(2212308, "Ügyfél által fizetendő ÁFA"));
            // The insurance tab's VAT refund, shown here; chosen on the tab.
            rgp_return_tax_inv = WfMake<TZRadioGroup>(headBox, "rgp_return_tax_inv");
            rgp_return_tax_inv->setTitle(WfText(2212312, "Áfa visszaigényelhető"));
            rgp_return_tax_inv->SetItems({WfText(2212313, "Nem"), WfText(2212314, "Részben"), WfText(2212315, "Teljesen")});
            rgp_return_tax_inv->SetItemIndex(0);
            rgp_return_tax_inv->setEnabled(false);
            if (Tdata_mod *dm = WfDm(); dm && dm->IsCountryCZ())
                rgp_return_tax_inv->hide();
            grid->addWidget(rgp_return_tax_inv, row++, 0, 1, 2);
        }
        if (def.kind == 10) {
            e_guar_customer = WfMake<TZComboEdit>(headBox, "e_guar_customer");
            pair(WfText(2212209, "Garancia vevő"), e_guar_customer);
            e_guarcus_invnumber = WfMake<TZEdit>(headBox, "e_guarcus_invnumber");
            e_guarcus_invnumber->setMaxLength(40);
            pair(WfText(2212210, "Számlaszám"), e_guarcus_invnumber)->setObjectName(QStringLiteral("ZLabel152"));
        }
        if (def.kind == 1 || def.kind == 2) {
            v.address = WfMake<TZMemo>(headBox, def.kind == 1 ? "mem_invoice_address" : "mem_shipment_address");
            v.address->setReadOnly(true);
            v.address->setMaximumHeight(56);
            pair(def.kind == 1 ? WfText(1100601, "Számlázási cím") : WfText(1011362, "Szállítási cím"), v.address);
        }
        if (def.kind == 2) {
            e_gatherer_product_line = WfMake<TZEdit>(headBox, "e_gatherer_product_line");
            e_gatherer_product_line->setReadOnly(true);
            pair(WfText(1013140, "Szerviz terméktípus"), e_gatherer_product_line);
        }
        if (def.kind == 11) {
            e_szamvitel_cus = WfMake<TZComboEdit>(headBox, "e_szamvitel_cus");
            pair(WfText(2212211, "Vevő"), e_szamvitel_cus);
        }
        if (*def.delegateStem) {
            // The intermediary's group: grp_delegat on the customer's sheet, grp_delegat_ins on
            // the insurer's, grp_delegat_guarcus on the warranty customer's.
            static const char *const kParts[] = {"name", "licplate", "personnumber", "time"};
            static const char *const kCaptions[] = {"Meghatalmazott", "Rendszám", "Személyi szám", "Időpont"};
            const QByteArray groupName = def.kind == 1 ? QByteArray("grp_delegat")
                                                       : QByteArray("grp_delegat_") + def.delegateStem;
            v.delegateGroup = WfMake<TZGroupBox>(headBox, groupName.constData());
            v.delegateGroup->setTitle(WfText(2212220, "Meghatalmazott adatai"));
            auto *delegateGrid = new QGridLayout(v.delegateGroup);
            for (int i = 0; i < 4; ++i) {
                const QByteArray name = QByteArray("e_delegat_") + kParts[i] + '_' + def.delegateStem;
                v.delegate[i] = WfMake<TZEdit>(v.delegateGroup, name.constData());
                v.delegate[i]->setMaxLength(60);
                auto *label = new QLabel(WfText(2212212 + i, kCaptions[i]), v.delegateGroup);
                label->setBuddy(v.delegate[i]);
                delegateGrid->addWidget(label, i, 0);
                delegateGrid->addWidget(v.delegate[i], i, 1);
            }
            grid->addWidget(v.delegateGroup, row++, 0, 1, 2);
        }
        v.memo = WfMake<TZMemo>(headBox, def.memo);
        v.memo->setMaximumHeight(70);
        WfLimitMemoLength(v.memo, 2000);
        pair(WfText(2212216, "Megjegyzés"), v.memo);
        if (def.kind == 1) {
            chk_vt_2 = WfCheck(headBox, "chk_vt_2", WfText(2212217, "2-es típusú bizonylat"));
            grid->addWidget(chk_vt_2, row++, 1);
        }
        if (def.kind == 1 || def.kind == 4) {
            BuildVatSummary(v, gridColumn, grid, row);
            auto *footer = new TZButton(WfText(2212317, "Lábléc megjegyzés"), headBox);
            footer->setObjectName(def.kind == 1 ? QStringLiteral("btnInvFooterText")
                                                : QStringLiteral("btnInvFooterTextInsur"));
            footer->setAutoDefault(false);
            grid->addWidget(footer, row++, 1);
            connect(footer, &QPushButton::clicked, this, [this] { btnInvFooterTextClick(); });
            (def.kind == 1 ? btnInvFooterText : btnInvFooterTextInsur) = footer;
            // The footer remark is a Slovak and Czech invoice's.
            Tdata_mod *dm = WfDm();
            const QString country = dm ? dm->DefaultCountryData().country_code_iso_code : QString();
            footer->setVisible(dm && (dm->IsCountryCZ() || country == u"CZ" || country == u"SK"));
            auto *discount = new TZButton(WfText(2212234, "Engedmények törlése"), headBox);
            discount->setObjectName(def.kind == 1 ? QStringLiteral("b_discount_custpay")
                                                  : QStringLiteral("b_discount_inspay"));
            discount->setAutoDefault(false);
            grid->addWidget(discount, row++, 1);
            // The handler runs long after the loop, so it gets its own copy of the kind.
            const int kind = def.kind;
            connect(discount, &QPushButton::clicked, this, [this, kind] { SheetDiscountClick(kind); });
            (def.kind == 1 ? b_discount_custpay : b_discount_inspay) = discount;
        }
        // "?": the legend of the colours the sheet's items are drawn in.
        auto *legend = new TZButton(QStringLiteral("?"), headBox);
        legend->setObjectName(QLatin1String("b_style_help_") + QLatin1String(def.page + 3));
        legend->setAutoDefault(false);
        legend->setMaximumWidth(28);
        grid->addWidget(legend, row++, 1, Qt::AlignLeft);
        // The legend lists the styles by the same kind that PayerSheetRowStyle is asked with when
        // SetupSheetGrid draws the rows.
        const QList<int> styles = PayerSheetStyleIds(def.kind);
        connect(legend, &QPushButton::clicked, this, [this, styles] { TPartsServices::ShowStyleHelp(this, styles, {}); });
        v.printAfterWrite = WfCheck(headBox, def.printBox, WfText(2212218, "Print after write"));
        grid->addWidget(v.printAfterWrite, row++, 1);
        if (def.notPrintBox) {
            v.notPrintSubscribe = WfCheck(headBox, def.notPrintBox, WfText(2212219, "Aláírás nélkül"));
            grid->addWidget(v.notPrintSubscribe, row++, 1);
        }
        // The row below the last control takes the spare height, which keeps the fields together
        // at the top.
        grid->setRowStretch(row, 1);
        pageLayout->addWidget(headBox);
        // The button sits beside the jobs in the upper half, not on the sheet. The gatherer's and
        // the warranty customer's rows name no button, so their payerButton stays unset.
        if (def.button) {
            v.payerButton = new TZButton(WfText(def.captionId, def.caption), upper);
            v.payerButton->setObjectName(QLatin1String(def.button));
            v.payerButton->setAutoDefault(false);
            payerButtons->addWidget(v.payerButton);
        }
    }
    payerButtons->addStretch();
    // Second names for the same buttons, by which the rest of the window enables and hides them.
    // The layout owns nothing here; the buttons are children of the upper panel.
    btn_custpay = m_payerSheets[1].payerButton;
    btn_guarpay = m_payerSheets[3].payerButton;
    btn_inspay = m_payerSheets[4].payerButton;
    btn_selfpay = m_payerSheets[6].payerButton;
    btn_tartozek = m_payerSheets[7].payerButton;
    btn_szamvitel = m_payerSheets[11].payerButton;
    split->setStretchFactor(1, 2);
}

// Fits the built sheets to the site's settings. It uses the controls of the sheets 1, 4 and 10
// without testing them, so BuildPayerSheets must have run. Without the data module the sheets keep
// the look they have.
void Tworkform_frm::ApplyPayerSheetSettings()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    // The intermediary of the customer's and the insurer's invoice, where the site records one.
    const bool delegates = dm->GetSysParamFlag(QStringLiteral("deleget_visible"));
    m_payerSheets[1].delegateGroup->setVisible(delegates);
    m_payerSheets[4].delegateGroup->setVisible(delegates);
    // Invoices dated by their performance: the creation and VAT dates are not typed.
    const bool byPerformance = dm->GetSysParamFlag(QStringLiteral("inv_credate_perform_date"));
    // These are the three sheets with a performance and a VAT date of their own. Their performance
    // date stays visible, as it is the one the user types in this mode.
    for (int kind : {1, 4, 10}) {
        WfShowWithLabel(m_payerSheets[kind].creDate, !byPerformance);
        WfShowWithLabel(m_payerSheets[kind].vatDate, !byPerformance);
    }
    // An invoice is dated the day it is written where the site or the online reporting asks.
    const bool today = dm->GetSysParamFlag(QStringLiteral("inv_cre_date_sysdate")) ||
                       TNeighbourServices::IsNavOnlineInvoiceActive();
    // The soft-disabled state is more than a look: ReadDraftHead tests it and then leaves today's
    // date in place instead of the creation date stored with the draft.
    m_payerSheets[1].creDate->SetSoftDisabled(today);
    m_payerSheets[4].creDate->SetSoftDisabled(today);
}

// Sets each sheet's print boxes from the prefix items and its prefix, bank and pay type from
// m_state. The state must therefore be filled from the same prefix items before this call; the
// rows read here supply the kind and the two print flags.
void Tworkform_frm::ReadPayerSheetPrefixes()
{
    // The prefix and print boxes of every kind the prefix items name; the other sheets'
    // boxes stay unticked.
    for (const TWpsSheetDef &def : kWpsSheets) {
        TPayerSheetView &v = m_payerSheets[def.kind];
        v.printAfterWrite->setChecked(false);
        if (v.notPrintSubscribe)
            v.notPrintSubscribe->setChecked(false);
    }
    // A closed dataset ends the loop at once. A column that the items do not have gives an invalid
    // value, so without wptype_id the kind is 0 and the row is passed over.
    for (int r = 0; q_prefixitems->Active() && r < q_prefixitems->RecordCount(); ++r) {
        const auto at = [&](const char *name) {
            const TField *f = q_prefixitems->FindField(QLatin1String(name));
            return f ? q_prefixitems->ValueAt(r, f) : QVariant();
        };
        const int kind = at("wptype_id").toInt();
        // Keeps a foreign number from indexing outside the sheets and skips kinds without one: 5
        // is within the range but has no page.
        if (kind < 1 || kind > 11 || !m_payerSheets[kind].page)
            continue;
        TPayerSheetView &v = m_payerSheets[kind];
        v.printAfterWrite->setChecked(WfSet(at("autoprint")));
        if (v.notPrintSubscribe)
            v.notPrintSubscribe->setChecked(WfSet(at("not_print_subscribe")));
        // The customer's sheet has no prefix edit, so its prefix is not shown here; its list is
        // filled when ReadDraftHead reads the draft.
        if (v.prefix)
            v.prefix->setText(m_state.sheets[kind].prefix);
        if (v.bank && m_state.defaultBank[kind] > 0)
            v.bank->SetKeyValue(m_state.defaultBank[kind]);
        // The insurer's pay type and its days go together: deadlineDays is later added to the
        // creation date, in ResetDraftSheet and in ReadDraftHead. With no pay type on the prefix
        // both are left as they are.
        if (kind == 4 && v.payType && m_state.insurancePayType > 0) {
            v.payType->SetKeyValue(m_state.insurancePayType);
            v.deadlineDays = m_state.insuranceDeadline;
        }
    }
    if (m_payerSheets[10].payType && m_state.guarCustomer.payType > 0) {
        m_payerSheets[10].payType->SetKeyValue(m_state.guarCustomer.payType);
        m_payerSheets[10].deadlineDays = m_state.guarCustomer.deadline;
    }
    if (m_payerSheets[1].payType && m_state.payerPayType > 0)
        m_payerSheets[1].payType->SetKeyValue(m_state.payerPayType);
    // The days are taken over even when the payer has no pay type, unlike the insurer's and the
    // warranty customer's, which change along with the pay type.
    m_payerSheets[1].deadlineDays = m_state.payerDeadline;
}

// Empties the sheets for an order that is not read yet. It works on the window alone: no draft is
// deleted on the server, and the draft numbers in m_state.sheets are not changed here. The
// controls that just one sheet has, such as the franchise amounts, are used without a test, so the
// sheets must have been built.
void Tworkform_frm::ClearPayerSheets()
{
    // Lowered first and raised again by read_inv_temp once the drafts are read, so in between the
    // flag says that the sheets do not show the order's drafts.
    m_draftsLoaded = false;
    for (const TWpsSheetDef &def : kWpsSheets) {
        TPayerSheetView &v = m_payerSheets[def.kind];
        v.items->Close();
        if (v.prefix)
            v.prefix->clear();
        if (v.prefixList)
            v.prefixList->clear();
        for (TZDBLookupComboBox *box : {v.payType, v.bank, v.currency, v.exportType, v.costCover})
            if (box)
                box->SetKeyValue(0);
        if (v.rate)
            v.rate->SetValue(1);
        for (TZDateEdit *date : {v.creDate, v.performDate, v.vatDate, v.deadline})
            if (date)
                WfSetDate(date, QVariant());
        v.memo->clear();
        for (TZEdit *line : v.delegate)
            if (line)
                line->clear();
        v.printAfterWrite->setChecked(false);
        if (v.notPrintSubscribe)
            v.notPrintSubscribe->setChecked(false);
        v.deadlineDays = 0;
    }
    q_jobstodivide->Close();
    for (TZCustomNumEdit *amount : {ne_franchise, ne_franchise_discount, ne_obsolate, ne_customer_vat})
        amount->SetValue(0);
    chk_vt_2->setChecked(false);
    ce_insurance->setText(QString());
    // The customer's number lives beside the text as the custom value. Both must go, or
    // SheetHeadValues would still find the former insurer behind an empty field.
    ce_insurance->SetCustomValue(0);
    e_guar_customer->setText(QString());
    e_guar_customer->SetCustomValue(0);
    e_szamvitel_cus->setText(QString());
    e_szamvitel_cus->SetCustomValue(0);
    e_guarcus_invnumber->clear();
    ShowWarrantyCustomer(0, false);
    WfSetDate(de_repair_date, QVariant());
    WfSetDate(de_send_date, QVariant());
    // The flag decides which service RefreshPayerSheet reads the warranty lines from and whether
    // closing keeps the head, so it is lowered together with the look of the sheet.
    m_state.claimHead = false;
    ShowWarrantySheetMode(false);
    // The sheets that only some orders use are hidden until the command states show them.
    pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(m_payerSheets[3].page), false);
    pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(m_payerSheets[10].page), false);
}

// Carries the command states, worked out beforehand in m_commandStates, over to the buttons and
// tabs. The warranty button needs both an order that can be changed and a permitted guarantee; the
// other payer buttons follow one state each.
void Tworkform_frm::ApplyPayerSheetStates()
{
    const TCommandStates &s = m_commandStates;
    btn_custpay->setEnabled(s.customerPay);
    btn_inspay->setEnabled(s.insurancePay);
    btn_selfpay->setEnabled(s.selfPay);
    btn_szamvitel->setEnabled(s.accountingPay);
    btn_tartozek->setEnabled(s.accessoryPay);
    btn_guarpay->setEnabled(m_state.modify && s.guaranteeAllowed);
    b_discount_custpay->setEnabled(m_state.modify);
    b_discount_inspay->setEnabled(m_state.modify);
    // The drafts' lines are changed only while the order may be invoiced.
    for (TZButton *b : {btn_modify_invitem, btn_delete_invitem})
        if (b)
            b->setEnabled(m_state.modify);
    // Outside the invoicing status the two warranty tabs stay as they were: ClearPayerSheets hides
    // both, and ReadDraftHead may have shown the warranty one for a claim.
    if (s.invoicingStatus) {
        pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(m_payerSheets[3].page), s.guarPayTabVisible);
        pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(m_payerSheets[10].page), s.guarCustPayTabVisible);
        // The accounting voucher goes to the site's own customer when nobody else is named.
        if (s.sheetAllowed[11] && e_szamvitel_cus->CustomValue().toInt() <= 0) {
            Tdata_mod *dm = WfDm();
            const int own = dm ? dm->GetSysParamInt(QStringLiteral("own_site_as_customer")) : 0;
            if (own > 0) {
                DisplayCustomer(own, 0, e_szamvitel_cus);
                // Storing the number as the custom value also ends the search: at the next call
                // the field names a customer and this block is skipped. The partner's default pay
                // type is kept in m_state because the accounting sheet has no pay type control;
                // SheetHeadValues takes it from there. A partner without one gives 0.
                e_szamvitel_cus->SetCustomValue(own);
                const QVariantMap party = PartyBaseData(own);
                m_state.accountingPayType = wpsAt(party, "def_paytype_id").toInt();
            }
        }
    }

}

// Names the warranty customer on its sheet, or clears it when partnerId is 0 or negative. The
// number is kept in m_state as well as in the field, since SheetHeadValues falls back on the
// former when the field has none.
void Tworkform_frm::ShowWarrantyCustomer(int partnerId, bool invoiceNumberAsked)
{
    m_state.guarCustomerId = partnerId > 0 ? partnerId : 0;
    // While loading is up, handlers that watch it do not take the new text for the user's typing.
    // The guard puts back the earlier value, so a call from ReadDraftHead, which has loading
    // raised itself, does not lower it too soon.
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    if (partnerId > 0)
        DisplayCustomer(partnerId, 0, e_guar_customer, nullptr, nullptr, nullptr, nullptr, true);
    else
        e_guar_customer->setText(QString());
    e_guar_customer->SetCustomValue(m_state.guarCustomerId);
    // The warranty customer's own invoice number is asked where the prefix says so.
    WfShowWithLabel(e_guarcus_invnumber, invoiceNumberAsked);
}

// Draws the captions of both footer buttons red while the order has a footer remark. A remark of
// blanks counts as none. The two sheets share one text, so both buttons change together.
void Tworkform_frm::ShowFooterButtons()
{
    for (TZButton *button : {btnInvFooterText, btnInvFooterTextInsur}) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, m_state.invoiceFooter.trimmed().isEmpty() ? QColor(Qt::black)
                                                                                          : QColor(255, 0, 0));
        button->setPalette(palette);
    }
}

void Tworkform_frm::btnInvFooterTextClick()
{
    // The text is edited in a memo of its own, so leaving the editor without accepting it does not
    // touch the order's remark.
    TZMemo memo;
    memo.setPlainText(m_state.invoiceFooter);
    WfLimitMemoLength(&memo, 2000);
    const bool editable = m_state.modify;
    memo.SetSoftDisabled(!editable);
    // An order that cannot be changed may still show its remark, but nothing is taken back from
    // the editor. An accepted text is kept in m_state here; it goes to the server as the footer of
    // a draft head when write_inv_temp_head next writes one.
    if (ShowTextEditor(&memo, editable, btnInvFooterText->text()) != 1 || !editable)
        return;
    m_state.invoiceFooter = memo.toPlainText();
    ShowFooterButtons();
}

void Tworkform_frm::SheetDiscountClick(int kind)
{
    set_discount(m_payerSheets[kind].items, m_state.sheets[kind].tempHeadId, 0);
}

// Shows the items of one sheet and then brings what depends on them up to date. With close the
// lines are read again even if they are open; without it they are read when the dataset is closed.
// A sheet without a draft reads nothing but still gets its totals and buttons refreshed.
void Tworkform_frm::RefreshPayerSheet(int kind, bool focus, bool close)
{
    const int head = m_state.sheets[kind].tempHeadId;
    TZRpcClientDBDataset *items = m_payerSheets[kind].items;
    int toCheck = 0;
    for (const TWpsSheetDef &def : kWpsSheets)
        if (def.kind == kind && head > 0) {
            // Opening and positioning the dataset scrolls it. With loading up, the AfterScroll set
            // in SetupSheetGrid returns at once, so it neither overwrites the remembered line nor
            // recalculates the buttons on the way.
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            if (close || !items->Active()) {
                // The warranty sheet holds either the claim head's lines or the internal voucher's.
                const QLatin1String dataset(kind == 3 && m_state.claimHead ? "q_guartemp" : def.dataset);
                items->LoadJsonResult(WfCall(QStringLiteral("service.wkf_") + dataset, {head}));
            }
            // The lines the price check wants looked at; the customer's and the insurer's grids
            // return to the last of them.
            const TField *verify = WfHasRows(items) ? items->FindField(QStringLiteral("VERIFY")) : nullptr;
            const TField *tempId = WfHasRows(items) ? items->FindField(QStringLiteral("TEMP_ID")) : nullptr;
            if (verify && tempId && (kind == 1 || kind == 2 || kind == 4)) {
                for (int r = 0; r < items->RecordCount(); ++r) {
                    const int state = items->ValueAt(r, verify).toInt();
                    if (state != 1 && state != 2)
                        continue;
                    ++toCheck;
                    if (kind != 2)
                        m_state.sheets[kind].rememberedTempId = items->ValueAt(r, tempId).toInt();
                }
            }
            // Locate moves the dataset as part of the condition. When nothing is remembered, or
            // the remembered line has left the draft, the grid goes to its first line.
            const int remembered = kind == 1 || kind == 4 ? m_state.sheets[kind].rememberedTempId : 0;
            if (WfHasRows(items) && !(remembered > 0 && items->Locate(QStringLiteral("TEMP_ID"), remembered, 0)))
                items->First();
        }
    ShowSheetTotals(kind);
    // A claim is exported once, while it has lines and no send date; its repair date is
    // typed only for that.
    if (kind == 3 && btn_export_to_ows) {
        // isHidden tells whether the field itself was hidden, so the answer does not change when
        // another tab is in front; isVisible would be false there and would take the export away.
        const bool exportable = WfHasRows(items) && de_send_date && !de_send_date->isHidden() && !WfHasDate(de_send_date);
        btn_export_to_ows->setEnabled(exportable);
        if (de_repair_date)
            de_repair_date->SetSoftDisabled(!exportable);
    }
    // The deposits of the customer's and the insurer's drafts are offered while the draft has
    // lines; their sheets show the draft's gross.
    if ((kind == 1 || kind == 4) && m_depositSheets[kind == 1 ? 0 : 1].openButton)
        ApplyDepositButtons(kind == 1 ? 0 : 1);
    // The insurer's invoice leaves the customer the VAT it may not reclaim.
    if (kind == 4)
        set_retturn_tax();
    // Needed here because the scrolling above was kept quiet by loading, and the buttons still
    // belong to the line that was current before.
    make_inv_button_enable();
    if (focus)
        m_payerSheets[kind].grid->setFocus();
    // A forced re-read stays silent; the warning belongs to a reading that shows the draft. The
    // gatherer's lines do not raise it.
    if (!close && toCheck > 0 && (kind == 1 || kind == 4))
        WfWarn(WfText(1003991, "A piszkozaton ellenőrizendő tétel van!"));
}

void Tworkform_frm::refresh_jobstodivide(bool refreshItems, int jobId)
{
    Tdata_mod *dm = WfDm();
    if (m_state.workOrderId <= 0)
        return;
    const bool itemsNeeded = dm && dm->GetSysParamFlag(QStringLiteral("inv_wkfitem_need"));
    const bool wasLoading = m_state.loading;
    // Keeps the row changes of the new list from being handled as the user's. The earlier value is
    // put back instead of false, because callers may have raised the flag themselves.
    m_state.loading = true;
    q_jobstodivide->LoadJsonResult(WfCall(QStringLiteral("service.wkf_prepaired_end_vouchers"),
                                          {m_state.workOrderId, itemsNeeded ? QStringLiteral("Y") : QString()}));
    if (WfHasRows(q_jobstodivide))
        q_jobstodivide->First();
    m_state.loading = wasLoading;
    // The payer buttons are offered while there is a job to divide.
    for (TZButton *b : {btn_custpay, btn_inspay, btn_guarpay, btn_selfpay, btn_szamvitel, btn_tartozek})
        b->setVisible(WfHasRows(q_jobstodivide));
    // These two run after the buttons were shown or hidden by the new list, so the rules of the
    // warranty button and of the list's own buttons have the last word.
    if (btn_warranty)
        ApplyWarrantyButton();
    ApplyJobsToDivideButtons();
    if (!refreshItems)
        return;
    // The jobs moved onto a draft show it on their items: the order's jobs are read again,
    // on the job asked for.
    if (jobId > 0)
        m_state.jobToShow = jobId;
    q_jobitem->Close();
    RefreshWorkformJobs(QVariant(), false, false, m_state.jobToShow > 0);
}

// Marks the eight sheet kinds for a reset; jobsList and keepJob keep their defaults, as this
// choice concerns the sheets alone.
Tworkform_frm::TDraftResets Tworkform_frm::TDraftResets::All()
{
    TDraftResets r;
    r.customer = r.guarCustomer = r.gatherer = r.insurer = r.self = r.tartozek = r.guar = r.szamvitel = true;
    return r;
}

// Marks a single sheet. Kind 0 is the number of a claim head, which has no sheet of its own and
// shares the warranty one, so both 0 and 3 reset guar. A number without a sheet, such as 5, marks
// nothing.
Tworkform_frm::TDraftResets Tworkform_frm::TDraftResets::Kind(int kind)
{
    TDraftResets r;
    r.customer = kind == 1;
    r.gatherer = kind == 2;
    r.guar = kind == 3 || kind == 0;
    r.insurer = kind == 4;
    r.self = kind == 6;
    r.tartozek = kind == 7;
    r.guarCustomer = kind == 10;
    r.szamvitel = kind == 11;
    return r;
}

// The reverse of Kind, asked for each row of the sheet table. A new payer kind has to be added
// here, in Kind, in All and among the flags of the request in read_inv_temp; otherwise its sheet
// would keep the former draft's values.
bool Tworkform_frm::TDraftResets::Resets(int kind) const
{
    switch (kind) {
    case 1: return customer;
    case 2: return gatherer;
    case 3: return guar;
    case 4: return insurer;
    case 6: return self;
    case 7: return tartozek;
    case 10: return guarCustomer;
    case 11: return szamvitel;
    default: return false;
    }
}

void Tworkform_frm::ResetSheetDates(int kind, const QDateTime &now)
{
    TPayerSheetView &v = m_payerSheets[kind];
    // A draft in a foreign currency keeps the day its rate is of: its performance date (the
    // gatherer's: its date).
    const bool homeRate = !v.rate || v.rate->Value() == 1 || v.rate->Value() == 0;
    // At the home rate the sheet's dates all move to now. At a rate of 395.5 the customer's
    // creation and VAT dates move while the performance date stays; on the gatherer's sheet the
    // single date stays. A sheet without a rate edit counts as home currency, and so does a rate
    // of 0.
    for (TZDateEdit *date : {v.creDate, v.performDate, v.vatDate})
        if (date && (homeRate || date != (kind == 2 ? v.creDate : v.performDate)))
            WfSetDate(date, now);
}

// Brings a sheet back to the state before it had a draft: no number, default prefix, pay type and
// cost centre, no lines. The server is not told, so a draft that still exists comes back with the
// ReadDraftHead that follows in read_inv_temp.
void Tworkform_frm::ResetDraftSheet(int kind, const QDateTime &now)
{
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[kind];
    m_state.sheets[kind].tempHeadId = 0;
    if (kind == 1) {
        // The customer's reset starts the day anew on every sheet that carries its dates.
        for (int dated : {1, 10, 2, 4, 3, 6})
            if (m_payerSheets[dated].page)
                ResetSheetDates(dated, now);
        if (rgrp_receipt)
            rgrp_receipt->setEnabled(false);
        chk_vt_2->setChecked(false);
        // The prefixes come back with the customer's draft, or from the customer's button
        // when it writes a new one; a type-2 voucher is chosen anew.
        v.prefixList->clear();
    }
    if (kind == 11)
        ResetSheetDates(kind, now);
    if (kind == 4) {
        // The insurer pays as its prefix says, else as the order's payer does.
        const bool byPrefix = m_state.insurancePayType != 0;
        // With pay type 3 and 30 days on the insurance prefix, the sheet shows type 3, is due in
        // 30 days and its pay type is locked. With 0 on the prefix it takes the pay type and days
        // of the order's payer and leaves the choice open. A payer without a pay type leaves the
        // former one standing.
        v.deadlineDays = byPrefix ? m_state.insuranceDeadline : WfField(q_workform, "cus_deadline").toInt();
        const int payType = byPrefix ? m_state.insurancePayType : WfField(q_workform, "def_paytype_id").toInt();
        if (payType > 0)
            v.payType->SetKeyValue(payType);
        v.payType->SetSoftDisabled(byPrefix);
    }
    if (kind == 3 && m_payerSheets[10].payType)
        m_payerSheets[10].payType->SetSoftDisabled(m_state.guarCustomerPrefixPayType != 0);
    if (kind == 1 || kind == 4 || kind == 10) {
        // Comes after the dates and deadlineDays are set, as it adds the one to the other: a
        // creation date of 5 March with 8 days is due on 13 March.
        if (v.deadline && v.creDate)
            WfSetDate(v.deadline, WfDateTime(v.creDate, nullptr).addDays(v.deadlineDays));
        v.memo->clear();
        for (TZEdit *line : v.delegate)
            if (line)
                line->clear();
    }
    if (v.prefix)
        v.prefix->setText(m_state.sheets[kind].prefix);
    // The voucher sheets charge a cost centre from the site's settings; the internal and the
    // accounting sheet share one. A setting that is absent or not positive gives key 0, so nothing
    // is chosen.
    const char *costParam = kind == 6 || kind == 11 ? "def_self_cost"
                            : kind == 7             ? "def_tartozek_cost"
                            : kind == 3             ? "def_gar_costcover"
                                                    : nullptr;
    if (v.costCover && costParam) {
        const int cost = dm ? dm->GetSysParamInt(QLatin1String(costParam)) : 0;
        v.costCover->SetKeyValue(cost > 0 ? cost : 0);
    }
    if (kind == 3) {
        m_state.claimHead = false;
        WfSetDate(de_send_date, QVariant());
    }
    // A closed dataset is what makes RefreshPayerSheet read the lines again; if no draft comes
    // back, the grid simply stays empty.
    v.items->Close();
}

void Tworkform_frm::read_inv_temp()
{
    read_inv_temp(TDraftResets());
}

// Reads the order's drafts onto the sheets. The steps build on each other: the marked sheets are
// emptied, the heads bring the draft numbers, the lines are read by those numbers, and deposits,
// document type and currency are worked out from the result. Without an order number nothing
// happens.
void Tworkform_frm::read_inv_temp(const TDraftResets &resets)
{
    Tdata_mod *dm = WfDm();
    if (!dm || m_state.workOrderId <= 0)
        return;
    refresh_jobstodivide(resets.jobsList, resets.keepJob);
    // One server time serves the whole reset, so the sheets do not differ by the moment they were
    // handled, nor by the clock of the workstation.
    const QDateTime now = dm->GetServerDateTime();
    {
        // The block ends the guard before the heads are read; ReadDraftHead and RefreshPayerSheet
        // raise loading for themselves.
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        for (const TWpsSheetDef &def : kWpsSheets)
            if (resets.Resets(def.kind))
                ResetDraftSheet(def.kind, now);
    }
    const auto flag = [](bool reset) { return reset ? "Y" : ""; };
    for (const QVariantMap &row : wpsRows(WfCall(QStringLiteral("service.wkf_q_invtemp"),
                                                 {WfDoc({{"akt_id", m_state.workOrderId},
                                                         {"pcustpay", flag(resets.customer)},
                                                         {"pguarcustpay", flag(resets.guarCustomer)},
                                                         {"pgathererpay", flag(resets.gatherer)},
                                                         {"pinspay", flag(resets.insurer)},
                                                         {"pselfpay", flag(resets.self)},
                                                         {"pszamvitel", flag(resets.szamvitel)},
                                                         {"ptartozek", flag(resets.tartozek)},
                                                         {"pguarpay", flag(resets.guar)}})})))
        ReadDraftHead(row);
    // Every sheet with a draft shows the draft's items.
    for (const TWpsSheetDef &def : kWpsSheets) {
        // Closing first makes RefreshPayerSheet read the lines although its close is false, and
        // with false it still warns about lines to look at. Passing true instead would read the
        // same lines but silence the warning.
        m_payerSheets[def.kind].items->Close();
        RefreshPayerSheet(def.kind, false, false);
    }
    // The customer's and the insurer's drafts with the deposits offset on them.
    qelo_refresh(0, false);
    qelo_refresh(1, false);
    // The customer's prefix says whether its document is an invoice or a receipt.
    if (rgrp_receipt)
        set_receipt();
    // Set once the heads and lines are in place and lowered again by ClearPayerSheets.
    m_draftsLoaded = true;
    if (m_state.reversalMode)
        set_storno_state();
    // A draft in a foreign currency is priced at the rate of its performance date (the
    // gatherer's: its date), which may not be the day it was written; the reading is done,
    // whatever the caller was refreshing.
    const QScopedValueRollback<bool> read(m_state.loading, false);
    if (m_state.sheets[1].tempHeadId > 0) {
        m_state.currencyFromCombo = 0;
        cdb_currencyKeyValueChanged(1, false);
    }
    if (m_state.sheets[2].tempHeadId > 0) {
        m_state.currencyFromDate = 0;
        cdb_currencyKeyValueChanged(2, false);
    }
}

// Tells whether the draft's customer has a postcode, a city and a street address. The heads are
// asked by order number alone and the one with tempHeadId is picked out; if the server does not
// return it, the answer is false, so an unknown draft counts as incomplete.
bool Tworkform_frm::DraftAddressComplete(int tempHeadId)
{
    Tdata_mod *dm = WfDm();
    // The invoice goes to the draft's customer, so the address is the one the server holds
    // for that customer now, not what the window showed when the draft was read.
    for (const QVariantMap &row : wpsRows(WfCall(QStringLiteral("service.wkf_q_invtemp"),
                                                 {WfDoc({{"akt_id", m_state.workOrderId}})}))) {
        if (wpsAt(row, "temp_head_id").toInt() != tempHeadId)
            continue;
        // Blanks do not count as an address. The county is asked for when both the site and the
        // customer are Romanian: a Romanian customer without a county is incomplete there, a
        // German one is complete.
        const auto blank = [&](const char *name) { return wpsAt(row, name).toString().trimmed().isEmpty(); };
        if (blank("cus_h_postcode") || blank("cus_h_city") || blank("cus_h_address"))
            return false;
        // A Romanian address names its county as well.
        return !(dm && dm->LocalityVersion() == QLatin1String("RO") &&
                 wpsAt(row, "iso_code").toString().trimmed() == QLatin1String("RO") && blank("county"));
    }
    return false;
}

// Puts one draft head on its sheet: the draft's number into m_state, its values into the controls,
// and what the window needs later, such as the partner of the invoice, into m_state too. The lines
// are not read here; RefreshPayerSheet does that by the number stored here.
void Tworkform_frm::ReadDraftHead(const QVariantMap &row)
{
    int kind = wpsAt(row, "SERVICE_TYPE").toInt();
    // The claim head takes the warranty sheet's slot.
    if (kind == 0 && wpsAt(row, "temp_head_id").toInt() > 0) {
        // From here on the row is treated as kind 3, and claimHead keeps the difference. It makes
        // RefreshPayerSheet read the lines from q_guartemp, and WritePayerSheetsOnClose rewrite or
        // keep the head as a claim.
        kind = 3;
        m_state.claimHead = true;
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        WfSetDate(de_repair_date, wpsAt(row, "repair_date"));
        WfSetDate(de_send_date, wpsAt(row, "send_date"));
        WfSetDate(m_payerSheets[3].creDate, wpsAt(row, "cre_date"));
        ShowWarrantySheetMode(true);
        pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(m_payerSheets[3].page), true);
    } else if (kind == 3) {
        m_state.claimHead = false;
        ShowWarrantySheetMode(false);
    }
    // Drops rows without a sheet before the number is used as an index, including a row of kind 0
    // that has no head number.
    if (kind < 1 || kind > 11 || !m_payerSheets[kind].page)
        return;
    TPayerSheetView &v = m_payerSheets[kind];
    const int head = wpsAt(row, "temp_head_id").toInt();
    // A row without a head number clears the slot, so the sheet counts as having no draft; its
    // controls are left as the reset made them.
    m_state.sheets[kind].tempHeadId = head > 0 ? head : 0;
    if (head <= 0)
        return;
    const bool wasLoading = m_state.loading;
    // Stays up until the last line of the method, where the earlier value is put back by hand. A
    // return added in between would have to put it back as well, or the window would go on
    // ignoring the user's changes.
    m_state.loading = true;
    const QString prefix = wpsAt(row, "prefix_id").toString();
    bool type2Chosen = false;
    if (v.prefixList) {
        // The draft's prefix first, then the type-2 voucher's where those are in use; the
        // second is chosen for a type-2 draft.
        if (v.prefixList->findText(prefix) < 0)
            v.prefixList->addItem(prefix);
        // If the draft has prefix A and the site's type-2 prefix is B, the list holds A and B, and
        // B is chosen when voucher_listprice is set. Without a type-2 prefix, or outside that
        // mode, the draft counts as an ordinary one even if the flag is set. Texts already in the
        // list are not added twice.
        const bool type2InUse = ListPriceVoucherMode();
        const QString type2Prefix = type2InUse && WfDm()
                                        ? WfDm()->GetSysParamStr(QStringLiteral("vtype_2_service")).trimmed()
                                        : QString();
        if (!type2Prefix.isEmpty() && v.prefixList->findText(type2Prefix) < 0)
            v.prefixList->addItem(type2Prefix);
        type2Chosen = !type2Prefix.isEmpty() && WfSet(wpsAt(row, "voucher_listprice"));
        v.prefixList->setCurrentIndex(v.prefixList->findText(type2Chosen ? type2Prefix : prefix));
    } else if (v.prefix) {
        v.prefix->setText(prefix);
    }
    v.memo->setPlainText(wpsAt(row, "memo").toString());
    v.printAfterWrite->setChecked(WfSet(wpsAt(row, "autoprint")));
    if (v.payType)
        v.payType->SetKeyValue(wpsAt(row, "paytype_id").toInt());
    if (v.bank)
        v.bank->SetKeyValue(wpsAt(row, "bank_id").toInt());
    // Currency and rate are taken over only when positive, so a head without them leaves the
    // sheet's currency and a rate that is not 0. Pay type, bank and cost centre are taken over as
    // they come, including 0 for none.
    if (v.currency && wpsAt(row, "currency_id").toInt() > 0)
        v.currency->SetKeyValue(wpsAt(row, "currency_id").toInt());
    if (v.rate && wpsAt(row, "rate").toDouble() > 0)
        v.rate->SetValue(wpsAt(row, "rate").toDouble());
    if (v.costCover)
        v.costCover->SetKeyValue(wpsAt(row, "costcover").toInt());
    // A customer draft without an export type takes the one chosen for the order; other sheets
    // keep what they show.
    if (v.exportType && wpsAt(row, "export_type").toInt() > 0)
        v.exportType->SetKeyValue(wpsAt(row, "export_type").toInt());
    else if (kind == 1)
        v.exportType->SetKeyValue(dbc_export_type->KeyValue());
    const QStringList lines = wpsAt(row, "delegat").toString().split(u'\n');
    // Line i of the stored text goes to edit i. A shorter text empties the remaining edits and a
    // longer one loses its surplus lines; a sheet without the intermediary's group ends the loop
    // at the first step.
    for (int i = 0; i < 4 && v.delegate[i]; ++i)
        v.delegate[i]->setText(i < lines.size() ? lines.at(i).trimmed() : QString());
    // A draft keeps the dates it was written with: the reset before a reading dates the sheets
    // today, and the next write would otherwise carry today's date over a date the user chose.
    // A create date the site fixes to the day of writing stays today's; a head without a date
    // leaves the sheet's, except that a head without a VAT date is taxed on its performance
    // day, so the reading sets no difference between the two that the head did not have.
    const auto stored = [&](const char *field) {
        // A day in 1899 or earlier is treated as no date, since 30 December 1899 is the zero of
        // the TDateTime count and stands for an empty value.
        const QDateTime date = wpsAt(row, field).toDateTime();
        return date.isValid() && date.date().year() > 1899 ? date : QDateTime();
    };
    const auto keepDate = [](TZDateEdit *edit, const QDateTime &date) {
        if (edit && date.isValid())
            WfSetDate(edit, date);
    };
    if (!v.creDate || !v.creDate->SoftDisabled())
        keepDate(v.creDate, stored("cre_date"));
    keepDate(v.performDate, stored("perform_date"));
    keepDate(v.vatDate, stored("vat_date").isValid() ? stored("vat_date") : stored("perform_date"));
    if ((kind == 1 || kind == 4) && wpsAt(row, "site_voucher_id").toInt() != 0) {
        // The credit draft of an invoice replaces an invoice being corrected: its lines are
        // taken one by one from the invoice; it is due as the server made it.
        if (!WfHasDate(v.deadline))
            WfSetDate(v.deadline, wpsAt(row, "deadline"));
        // Once a draft has raised the mode, read_inv_temp calls set_storno_state after the heads,
        // and write_inv_temp_head passes this customer and version to DraftCustomer and skips the
        // partner checks. The mode is raised here but not lowered by an ordinary draft.
        m_state.reversalMode = true;
        m_state.reversalCustomer = wpsAt(row, "customer").toInt();
        m_state.reversalCustomerVersion = wpsAt(row, "cus_ver").toInt();
        // The invoice list stands on the invoice being corrected.
        const int corrected = wpsAt(row, "site_voucher_id").toInt();
        // An invoice list that is not open yet is loaded for the corrected invoice; an open one is
        // just moved to it, which saves reading it again.
        if (!q_invoices->Active())
            invoice_refresh(corrected);
        else if (WfHasRows(q_invoices))
            q_invoices->Locate(QStringLiteral("INV_ID"), corrected, 0);
    }
    // The customer's invoice is due by its pay type's days; its sheet keeps the customer's.
    if (kind == 1)
        v.deadlineDays = wpsAt(row, "cus_deadline").toInt();
    // For the customer two numbers differ: with 15 days from the pay type and 30 from the
    // customer, the invoice is due 15 days after its creation date while deadlineDays keeps 30.
    // The other sheets use the days set with their pay type.
    const int dueDays = kind == 1 ? wpsAt(row, "tdeadline").toInt() : v.deadlineDays;
    if (v.deadline && v.creDate && WfHasDate(v.creDate))
        WfSetDate(v.deadline, WfDateTime(v.creDate, nullptr).addDays(dueDays));
    if (kind == 1 || kind == 2) {
        // The invoice's partner decides whether it is an EU or a foreign sale.
        m_state.euPartner = WfSet(wpsAt(row, "eu"));
        // The partner is foreign when its country code differs from the site's. An empty code
        // counts as home, as does a window without the data module.
        const QString iso = wpsAt(row, "iso_code").toString().trimmed();
        Tdata_mod *dm = WfDm();
        m_state.foreignPartner = !iso.isEmpty() && dm && iso != dm->DefaultCountryData().country_code_iso_code;
    }
    if (kind == 1) {
        // The order's overhead-material percentage travels on its customer draft.
        e_overhead->SetValue(wpsAt(row, "discount_s").toDouble());
        e_overhead_1->SetValue(e_overhead->Value());
        m_state.taxStockPlace = wpsAt(row, "tax_stock_place").toString();
        m_state.groupTaxNumber = wpsAt(row, "group_tax_number").toString();
        m_state.invoiceCustomerPay = wpsAt(row, "customer").toInt();
        chk_vt_2->setChecked(type2Chosen);
    }
    ShowDraftAddress(kind, row);
    if (kind == 2) {
        m_state.invoiceCustomerGatherer = wpsAt(row, "customer").toInt();
        m_state.gathererProductLine = wpsAt(row, "wkf_product_line").toString();
    }
    if (kind == 11)
        m_state.accountingPayType = wpsAt(row, "def_paytype_id").toInt();
    if (kind == 4) {
        // The insurer's draft says whether it pays under casco or the obligatory insurance.
        const bool casco = WfSet(wpsAt(row, "casco"));
        // The two boxes are set as opposites, so a draft without the flag falls under the
        // obligatory insurance. The flag is written back from chk_casco.
        chk_casco->setChecked(casco);
        chk_obligatory->setChecked(!casco);
        ne_franchise->SetValue(wpsAt(row, "self_part").toDouble());
        ne_franchise_discount->SetValue(wpsAt(row, "self_part_discount").toDouble());
        ne_obsolate->SetValue(wpsAt(row, "obsolote").toDouble());
        ne_customer_vat->SetValue(wpsAt(row, "customer_vat").toDouble());
    }
    if (kind == 4 && wpsAt(row, "ins_id").toInt() > 0) {
        DisplayCustomer(wpsAt(row, "ins_id").toInt(), 0, ce_insurance);
        // SheetHeadValues reads the insurer from this number and not from the name shown.
        ce_insurance->SetCustomValue(wpsAt(row, "ins_id").toInt());
    }
    if (kind == 10) {
        if (wpsAt(row, "customer").toInt() > 0)
            get_guarcus_datas(wpsAt(row, "customer").toInt());
        e_guarcus_invnumber->setText(wpsAt(row, "supply_voucher").toString());
    }
    m_state.loading = wasLoading;
}

// Shows the partner's address as up to three lines: name, place, street. The place joins postcode,
// city and county with blanks and skips empty parts, so postcode 1111 and city Budapest without a
// county give "1111 Budapest" with no blank at the end. An empty row empties the field, which
// init_custpay_sheet uses. Sheets without an address field are left alone.
void Tworkform_frm::ShowDraftAddress(int kind, const QVariantMap &row)
{
    TPayerSheetView &v = m_payerSheets[kind];
    if (!v.address)
        return;
    const auto text = [&](const char *name) { return wpsAt(row, name).toString().trimmed(); };
    QStringList place;
    for (const char *part : {"cus_h_postcode", "cus_h_city", "county"})
        if (!text(part).isEmpty())
            place << text(part);
    QStringList lines;
    for (const QString &line : {text("cus_h_name"), place.join(u' '), text("cus_h_address")})
        if (!line.isEmpty())
            lines << line;
    v.address->setPlainText(lines.join(u'\n'));
    if (kind == 2)
        e_gatherer_product_line->setText(text("wkf_product_line"));
}

// Collects what the sheet shows into a plain structure for write_inv_temp_head. Nothing is checked
// or changed here; values the sheet has no control for come from m_state or get a neutral value.
Tworkform_frm::TInvTempHead Tworkform_frm::SheetHeadValues(int kind) const
{
    const TPayerSheetView &v = m_payerSheets[kind];
    TInvTempHead h;
    h.kind = kind;
    h.prefix = v.prefixList ? v.prefixList->currentText() : v.prefix ? v.prefix->text() : QString();
    h.memo = v.memo->toPlainText();
    if (v.payType)
        h.payType = v.payType->KeyValue().toInt();
    if (kind == 11)
        h.payType = m_state.accountingPayType;
    if (v.bank)
        h.bankId = v.bank->KeyValue().toInt();
    // The insurer's and the vouchers' drafts are in the home currency at rate 1.
    Tdata_mod *dm = WfDm();
    // A sheet with a currency lookup gives its choice, the insurer's the site's own currency. The
    // voucher sheets give 0, which leaves the currency unnamed.
    h.currencyId = v.currency ? v.currency->KeyValue().toInt()
                   : kind == 4 && dm ? dm->DefaultCurrencyData().currency_id
                                     : 0;
    h.rate = v.rate ? const_cast<TZCustomNumEdit *>(v.rate)->Value() : 1;
    const auto when = [](TZDateEdit *date) { return WfDateTime(date, nullptr); };
    h.creDate = when(v.creDate);
    // A sheet with a single date is performed on that day, so its drafts do not go out without a
    // performance date.
    h.performDate = v.performDate ? when(v.performDate) : h.creDate;
    h.vatDate = when(v.vatDate);
    h.deadline = when(v.deadline);
    if (kind == 11)
        h.vatDate = h.deadline = h.creDate;
    if (v.exportType)
        h.exportType = v.exportType->KeyValue().toInt();
    else if (kind == 2 || kind == 4 || kind == 10)
        h.exportType = dbc_export_type->KeyValue().toInt();
    if (v.costCover)
        h.costCover = v.costCover->KeyValue().toInt();
    if (v.vatDateLabel)
        h.vatDateLabel = v.vatDateLabel->text();
    QStringList lines;
    // Empty edits are kept as empty lines, since the position tells which value is meant: a name
    // and a time alone give the name, two empty lines and the time. If nothing but blanks was
    // typed, no text is sent at all.
    for (TZEdit *line : v.delegate)
        if (line)
            lines << line->text();
    if (!lines.isEmpty() && !lines.join(QString()).trimmed().isEmpty())
        h.delegateText = lines.join(u'\n');
    switch (kind) {
    case 1:
        h.type2 = chk_vt_2->isChecked();
        // -1 and not 0 says that the draft brought no customer; write_inv_temp_head hands it to
        // DraftCustomer as the explicit customer. The gatherer's sheet does the same below.
        h.customer = m_state.invoiceCustomerPay > 0 ? m_state.invoiceCustomerPay : -1;
        h.orderNo = own_ord_n->text();
        break;
    case 2:
        h.customer = m_state.invoiceCustomerGatherer > 0 ? m_state.invoiceCustomerGatherer : -1;
        h.variableSymbol = m_state.gathererProductLine.trimmed();
        break;
    case 4:
        h.insurer = ce_insurance->CustomValue().toInt();
        break;
    case 10:
        // The customer named in the field goes first, the one kept by ShowWarrantyCustomer second.
        h.customer = e_guar_customer->CustomValue().toInt() > 0 ? e_guar_customer->CustomValue().toInt() : m_state.guarCustomerId;
        h.supplyVoucher = e_guarcus_invnumber->text();
        break;
    case 11:
        h.customer = e_szamvitel_cus->CustomValue().toInt();
        break;
    default:
        break;
    }
    return h;
}

// Checks a head and writes it as a temporary voucher head. The checks come before the write, so a
// false from one of them means that the server's draft was not changed. headId names the draft to
// rewrite and is handed on by reference.
bool Tworkform_frm::write_inv_temp_head(int &headId, const TInvTempHead &h)
{
    m_state.quickLoginPass = false;
    Tdata_mod *dm = WfDm();
    if (!dm)
        return false;
    if (h.prefix.trimmed().isEmpty()) {
        QString kindName;
        dm->GetLingualText(QStringLiteral("WORKFORM_PAYTYPE"), h.kind, WfLangId(), QString(), false, kindName);
        WfWarn(WfFormat(1004601, "Nincs megadva a(z) %s előtagja!", {kindName}));
        return false;
    }
    // Compared with the server's clock, not the workstation's. A sheet without a creation date
    // passes this check.
    if (h.creDate.isValid() && h.creDate > dm->GetServerDateTime()) {
        WfWarn(WfText(1004726, "A számla kelte nem lehet későbbi a mai napnál!"));
        return false;
    }
    if (h.rate == 0) {
        WfWarn(WfText(1011488, "Az árfolyam nem lehet 0!"));
        return false;
    }
    QString prefixCode;
    int year = 0, serial = 0;
    // Takes the typed prefix apart into its code and, if it has one, its year. When year stays 0
    // the head is written under the current year further down.
    if (!dm->SplitVoucherNumber(h.prefix.trimmed(), prefixCode, year, serial, true))
        return false;
    TDraftCustomerInputs in;
    in.explicitCustomer = h.customer;
    in.reversalMode = m_state.reversalMode;
    in.reversalCustomer = m_state.reversalCustomer;
    in.reversalCustomerVersion = m_state.reversalCustomerVersion;
    in.skCz = dm->IsCountryCZ() || dm->DefaultCountryData().country_code_iso_code == u"SK";
    in.kind = h.kind;
    in.warrantyCustomer = m_state.guarCustomerId;
    in.payer = m_state.payerId;
    // The customer is decided from the sheet's own, the corrected invoice's, the warranty customer
    // and the order's payer; the checks and the head below use this result and not h.customer.
    const TDraftCustomer customer = DraftCustomer(in);
    // The invoices to partners: the partner must allow invoicing, have its data-protection
    // statement and, for the manufacturer's CRM, its contact.
    const bool invoiceToPartner = h.kind == 1 || h.kind == 2 || h.kind == 4 || h.kind == 5 || h.kind == 10;
    // The checks are passed over when the caller asked for none, for a credit draft and when no
    // customer was found. They stand in a row: the first one that refuses ends the write, and the
    // later ones are not asked.
    if (h.partnerChecks && !m_state.reversalMode && customer.customer != 0 && invoiceToPartner) {
        if (!dm->CheckPartnerTaxDataForInvoice(customer.customer, false))
            return false;
        if (!CheckCusPdpStatement(customer.customer, false))
            return false;
        if (!CheckMercedesCrmContact(customer.customer, m_state.orderCustomerId, prefixCode,
                                     TBrand ? TBrand->text() : QString()))
            return false;
    }
    QString memo = h.memo;
    // Where the site does not keep the VAT date in the head, it is worked into the remark, with
    // the caption the sheet shows for it. This changes a copy: the memo on the sheet stays as the
    // user typed it.
    if (!dm->GetSysParamFlag(QStringLiteral("vat_date_in_head")))
        memo = ApplyVatDateMemo(memo, h.vatDateLabel, h.performDate.date(), h.vatDate.date(),
                                QStringLiteral("yyyy.MM.dd"));
    TMoveTempHead head;
    head.memo = memo;
    head.delegat = h.delegateText;
    head.footerString = m_state.invoiceFooter;
    head.supplyVoucher = h.supplyVoucher;
    head.creDate = h.creDate;
    head.performDate = h.performDate;
    head.vatDate = h.vatDate;
    head.deadline = h.deadline;
    head.costCover = h.costCover;
    head.customer = customer.customer;
    head.cusVer = customer.version;
    head.prefix = prefixCode;
    head.prefixYear = year > 0 ? year : dm->CurrentYear();
    head.originalId = m_state.workOrderId;
    head.paytypeId = h.payType;
    head.serviceType = h.kind;
    head.orderNo = h.orderNo;
    head.insuranceId = h.insurer;
    head.currencyId = h.currencyId;
    head.rate = h.rate;
    head.bankId = h.bankId;
    head.voucherListPrice = h.type2;
    head.variableSymbol = h.variableSymbol;
    // The vouchers' export type is always the first one.
    head.pexport = h.kind == 3 || h.kind == 6 || h.kind == 7 || h.kind == 11 ? 1 : h.exportType;
    // The customer's draft carries the order's overhead-material percentage and the
    // insurer's whether it pays under casco, so that reading the drafts back keeps both.
    head.discountS = h.kind == 1 ? QString::number(e_overhead->Value(), 'g', 10) : QStringLiteral("0");
    // The flag comes from the window's casco box and is sent for the insurer's draft alone;
    // ReadDraftHead sets the box from it again.
    head.casco = h.kind == 4 && chk_casco->isChecked() ? QStringLiteral("y") : QString();
    head.cashSettlement = dm->GetSysParamFlag(QStringLiteral("cash_settlement"));
    head.variableSymbol = h.variableSymbol;
    return dm->WriteMoveTempHead(headId, dm->LoggedUserData().id, head);
}

// Gives up a draft in one of two ways. With keep the head stays, the server is told through
// wkf_empty_job_count, and headId keeps its number. Otherwise the head is deleted. The second
// parameter is not used. A number of 0 or less means there is nothing to give up.
void Tworkform_frm::cancell(int &headId, int, bool keep)
{
    Tdata_mod *dm = WfDm();
    if (!dm || headId <= 0)
        return;
    if (keep) {
        WfCall(QStringLiteral("service.wkf_empty_job_count"), {headId});
        return;
    }
    // The draft goes in the course of the window's own write, under no lock of its own.
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("DELETEMOVETEMP"));
    WfSetParam(sp, "tempid", ftInteger, headId);
    for (const char *cleared : {"border", "sorder", "ptender"})
        WfSetParam(sp, cleared, ftInteger, QVariant());
    WfSetParam(sp, "pcommit", ftString, QStringLiteral("y"));
    WfSetParam(sp, "pafter_write", ftString, QStringLiteral("y"));
    WfSetParam(sp, "plock", ftString, QVariant());
    sp.ExecProc();
    // headId is the caller's own slot, so clearing it here makes the sheet count as having no
    // draft. It happens after the procedure has run, so a call that ends in an exception leaves
    // the number in place.
    headId = 0;
}

// Leaves the order's drafts in a state that matches the sheets. A draft with lines has its head
// rewritten, one without lines is deleted, and a sheet without a draft is merely closed. The
// decision rests on the lines loaded in the window, so the sheets must have been refreshed before
// this runs; a draft whose lines were not read would look empty.
void Tworkform_frm::WritePayerSheetsOnClose()
{
    for (int kind : kPayerSheetCloseOrder) {
        TPayerSheetView &v = m_payerSheets[kind];
        int &slot = m_state.sheets[kind].tempHeadId;
        // Only a draft the server holds is rewritten: items shown without one are gone.
        if (WfHasRows(v.items) && slot > 0 && kind == 3 && m_state.claimHead) {
            // A claim the online export has taken (its button given up) stays as it was sent.
            if (!grp_export_ows || grp_export_ows->isHidden() || !btn_export_to_ows || btn_export_to_ows->isEnabled())
                RewriteClaimHead();
        } else if (WfHasRows(v.items) && slot > 0) {
            // A head the sheet's values cannot make stays as the server holds it.
            int head = slot;
            // The write works on a copy of the number, so a refused head cannot disturb the slot.
            // The values come from the sheet as it stands now, including changes the user has not
            // saved in another way.
            if (write_inv_temp_head(head, SheetHeadValues(kind)))
                slot = head;
        } else if (slot > 0) {
            // A claim head is no draft of the invoices: it is kept for sending.
            cancell(slot, kind, kind == 3 && m_state.claimHead);
        }
        v.items->Close();
    }
}

// Hooks up one sheet's dataset and grid. The handlers capture the kind and look the sheet up when
// they run, so they do not hold on to this call's reference.
void Tworkform_frm::SetupSheetGrid(int kind)
{
    TPayerSheetView &v = m_payerSheets[kind];
    // The item buttons follow the current row; the customer's, the insurer's and the
    // warranty customer's grids come back to it after a refresh.
    v.items->AfterScroll = [this, kind](TDataSet *set) {
        // Programmed scrolling during a reading must not count as the user's choice, or the
        // remembered line would be lost before RefreshPayerSheet can return to it.
        if (m_state.loading)
            return;
        if (kind == 1 || kind == 4 || kind == 10)
            m_state.sheets[kind].rememberedTempId = WfField(set, "TEMP_ID").toInt();
        make_inv_button_enable();
    };
    // The customer's, gatherer's and accounting sheets price in the draft's currency, the
    // insurer's at its net price.
    const char *priceField = kind == 4 ? "PRICE" : "CURR_PRICE";
    v.grid->OnCustomDrawRow = [this, kind, priceField](int row, bool selected, QColor &text, QColor &brush) {
        TPayerSheetView &sheet = m_payerSheets[kind];
        // The grid's row number is turned into a position in the dataset before values are read. A
        // negative position is no record, and during a reload the dataset may have no lines while
        // the grid still paints.
        const int position = sheet.grid->RowPosition(row);
        if (position < 0 || !WfHasRows(sheet.items))
            return;
        const auto at = [&](const char *name) {
            const TField *f = sheet.items->FindField(QLatin1String(name));
            return f ? sheet.items->ValueAt(position, f) : QVariant();
        };
        // Gathers what the colour depends on; a column the sheet's dataset does not have counts as
        // 0. The rule itself is in PayerSheetRowStyle, where 0 means that the row keeps its normal
        // colours. A zero price matters when the kind either warns about it or refuses it.
        TSheetRowFacts facts;
        facts.itemType = at("itemtype").toInt();
        facts.verify = at("VERIFY").toInt();
        facts.menuType = at("menutype").toInt();
        facts.price = at(priceField).toDouble();
        facts.fixedPrice = at("fixed_price").toDouble();
        const TWorkformSheetState &state = m_state.sheets[kind];
        if (const int style = PayerSheetRowStyle(kind, facts, state.warnZeroPrice || state.refuseZeroPrice))
            ApplyGridRowStyle(text, brush, style, selected, sheet.grid->hasFocus());
    };
    if (TZcxGridDBColumn *column = v.grid->ColumnByFieldName(QStringLiteral("ART_NUMBER")))
        column->ContentBold = true;
}

// Gives five of the sheets the item keys; 1, 10 and 11 get none here. A double click modifies on
// the internal and the accessory sheet only. The three buttons are copied into the helper, so they
// must exist before this call. The helper is a child of its grid, which deletes it.
void Tworkform_frm::SetupSheetGridKeys()
{
    for (int kind : {4, 3, 6, 2, 7})
        new TWpsGridKeys(m_payerSheets[kind].grid, btn_new_invitem, btn_modify_invitem, btn_delete_invitem,
                         kind == 6 || kind == 7);
}

void Tworkform_frm::init_custpay_sheet()
{
    // Prepares the lookups of the invoice sheets. The guard below keeps the new sources and keys
    // from being handled as choices of the user.
    Tdata_mod *dm = WfDm();
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    if (base) {
        // The customer chooses among the pay types offered to customers, the insurer and the
        // warranty customer among all; every sheet may name any bank.
        if (TDataSource *customerTypes = wpsList([base] { return base->GetPtypeTypeDS(true); }))
            m_payerSheets[1].payType->SetListSource(customerTypes);
        if (TDataSource *allTypes = wpsList([base] { return base->GetPtypeTypeDS(false); }))
            for (int kind : {4, 10})
                m_payerSheets[kind].payType->SetListSource(allTypes);
        if (TDataSource *banks = wpsList([base] { return base->GetBankDS({}, {}, {}, QStringLiteral("*")); }))
            for (int kind : {1, 4, 10})
                m_payerSheets[kind].bank->SetListSource(banks);
        if (TDataSource *currencies = wpsList([base] { return base->GetCurrencyDS(); }))
            for (int kind : {1, 2, 10})
                m_payerSheets[kind].currency->SetListSource(currencies);
    }
    // Key 0 is not set when a kind has no default bank, so the bank shown before stays.
    for (int kind : {1, 4})
        if (m_state.defaultBank[kind] > 0)
            m_payerSheets[kind].bank->SetKeyValue(m_state.defaultBank[kind]);
    // The insurer is paid into its default bank only.
    m_payerSheets[4].bank->setEnabled(false);
    // The customer's draft takes the customer of its first job again.
    m_state.invoiceCustomerPay = 0;
    m_payerSheets[1].exportType->SetKeyValue(0);
    // An empty row leaves no address behind from the former order, and for the gatherer no product
    // line either.
    ShowDraftAddress(1, {});
    ShowDraftAddress(2, {});
    for (int kind : {1, 2}) {
        TPayerSheetView &v = m_payerSheets[kind];
        // The home currency is a fallback for a sheet that names none. The rate goes to 1 together
        // with it; a sheet that already has a currency keeps both, since its rate belongs to that
        // currency.
        if (v.currency->KeyValue().toInt() <= 0 && dm) {
            v.currency->SetKeyValue(dm->DefaultCurrencyData().currency_id);
            v.rate->SetValue(1);
        }
    }
}

// Brings the most useful tab to the front. The first round looks for a sheet with lines, the
// second for one that is allowed or has a draft and whose tab is shown. The two orders differ: the
// warranty customer's sheet is second among those with lines, but fourth among the empty ones. If
// neither round finds a sheet, the current tab stays.
void Tworkform_frm::ShowFirstPayerSheet()
{
    for (int kind : {1, 10, 4, 6, 11, 7, 3, 2})
        if (WfHasRows(m_payerSheets[kind].items)) {
            pg_jobs_to_inv->setCurrentWidget(m_payerSheets[kind].page);
            return;
        }
    // The visibility test matters here because a sheet can be allowed while its tab is hidden:
    // with 3 allowed but hidden and 6 allowed and shown, the choice falls on 6.
    for (int kind : {1, 4, 3, 10, 6, 11, 7, 2})
        if ((m_commandStates.sheetAllowed[kind] || m_state.sheets[kind].tempHeadId > 0) &&
            pg_jobs_to_inv->isTabVisible(pg_jobs_to_inv->indexOf(m_payerSheets[kind].page))) {
            pg_jobs_to_inv->setCurrentWidget(m_payerSheets[kind].page);
            return;
        }
}
