/*
 * Allocates the value of one cost item to stock movements and to lines of an invoice still being
 * entered. Tterms_edit_frm loads the stored allocation into m_rows, lets rows be added, changed,
 * removed or split by a principle, and keeps all of this in memory until OK. OK requires the
 * shares to add up to the value, then deletes the stored allocation and inserts the rows anew.
 * Takt_inv_items_frm is the picker for the invoice lines and hands back their ids. The grid
 * builder is shared by both windows and by the cost division window.
 */
#include "parts/costs/termsedit.h"

#include "parts/costs/costdivision.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/currencyinput.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/costallocation.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

using qiro::Decimal;
namespace inv = qiro::invoicing;
namespace pc = qiro::parts;
using namespace qiro::masterdata;

namespace {

// Captions are written as UTF-8 literals with accented letters, so they are decoded before the
// lookup.
QString teText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The queries count languages from 1 and the data module from 0, so index 0 becomes 1. Without a
// data module the result is 1 as well.
int teLanguage()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetDefLangIndex() + 1 : 1;
}

// Chosen ids bound one parameter each, never placed into the text.
QString teIdList(const QList<int> &ids, QList<QPair<QString, QVariant>> &params)
{
    // For the ids 40 and 52 the text is ":id0, :id1", and the parameters id0 = 40 and id1 = 52 are
    // appended. An empty list would give "in ()", which is not valid SQL, so the callers return
    // before they get here without a choice.
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        names << QStringLiteral(":id%1").arg(i);
        params.append({QStringLiteral("id%1").arg(i), ids.at(i)});
    }
    return names.join(QStringLiteral(", "));
}

// Handlers run through this so that an Exception is shown to the user and does not escape from the
// slot. The steps after the failing one are skipped, which keeps a window open when its accept()
// comes last.
void teRun(QWidget *owner, const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
    }
}

// The row's part and amounts as a query gives them.
TTermsRow teRow(const QVariantMap &r)
{
    // Reads the columns the queries have in common, so each query must use these aliases. A column
    // a query does not select stays empty, as the voucher number does for lines of the current
    // invoice. The ids and the share are left to the caller.
    TTermsRow row;
    row.voucherNumber = r.value(QStringLiteral("VNUMBER")).toString();
    row.partNumber = r.value(QStringLiteral("ART_NUMBER")).toString();
    row.partName = r.value(QStringLiteral("ARTNAME")).toString();
    row.quantity = Decimal::FromVariant(r.value(QStringLiteral("QUANTITY")));
    row.value = Decimal::FromVariant(r.value(QStringLiteral("SVALUE")));
    return row;
}

const char *const kShareFormat = ",##0.00;-,##0.00";

// The number columns in the home currency's amount format, as calculator columns.
void teFormatNumbers(TZcxGridDBTableView *tv, std::initializer_list<const char *> fields, int decimals)
{
    // A field without a column is passed over. The columns are made numeric first, and the amount
    // format is applied to the whole grid afterwards.
    for (const char *field : fields)
        if (TZcxGridDBColumn *column = tv->ColumnByFieldName(QString::fromLatin1(field)))
            column->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
    FormatGridColumns(tv, decimals);
}

} // namespace

// Builds a read-only grid whose rows come from the given source. The grid belongs to the owner
// widget; the source is only referenced, so the caller has to keep it.
TZcxGridDBTableView *NewCostRowsGrid(QWidget *owner, TDataSource *source,
                                     const QList<TCostGridColumn> &columns, const QStringList &hidden)
{
    auto *tv = new TZcxGridDBTableView(owner);
    tv->setObjectName(QStringLiteral("tv"));
    // Cells cannot be edited in place; the windows change values through their own dialogs and
    // then refill the table.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, textId, caption] : columns) {
        TZcxGridDBColumn *c = tv->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(teText(textId, caption));
    }
    // The id columns are also kept out of the column chooser, so the user cannot bring them into
    // view.
    for (const QString &field : hidden) {
        TZcxGridDBColumn *c = tv->CreateColumn();
        c->SetFieldName(field);
        c->SetVisible(false);
        c->SetVisibleForCustomization(false);
    }
    tv->SetDataSource(source);
    return tv;
}

// The allocation belongs either to a stored invoice item or to a temporary one; both ids are kept,
// since reading and deleting look at both. When `editable` is false, the window can only show the
// rows.
Tterms_edit_frm::Tterms_edit_frm(int headId, int storedItemId, int tempId, const Decimal &value,
                                 bool editable, QWidget *owner)
    : TZForm(owner), m_headId(headId), m_storedItemId(storedItemId), m_tempId(tempId), m_value(value)
{
    SetName(QStringLiteral("terms_edit_frm"));
    setWindowTitle(teText(1011450, "Költségfelosztás"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    m_mem = std::make_unique<TZMemTable>();
    // show_rows appends its values by position, so these fields and their order have to match the
    // record built there.
    for (const char *f : {"VNUMBER", "ART_NUMBER", "ARTNAME"})
        m_mem->FieldDefs().Add(QString::fromLatin1(f), ftString, 80);
    for (const char *f : {"QUANTITY", "SVALUE", "TVALUE"})
        m_mem->FieldDefs().Add(QString::fromLatin1(f), ftFloat);
    for (const char *f : {"STOREMOVE_ID", "TMP_ID"})
        m_mem->FieldDefs().Add(QString::fromLatin1(f), ftInteger);
    m_mem->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_mem.get());
    tv = NewCostRowsGrid(this, m_source.get(),
                         {{"VNUMBER", 0, "Bizonylat szám"},
                          {"ART_NUMBER", 0, "Finis kód"},
                          {"ARTNAME", 0, "Cikk megnevezés"},
                          {"QUANTITY", 0, "Mennyiség"},
                          {"SVALUE", 0, "Érték"},
                          {"TVALUE", 0, "Felosztott érték"}},
                         {QStringLiteral("STOREMOVE_ID"), QStringLiteral("TMP_ID")});
    ne_inv = pc::LineNumEdit(this, "ne_inv", m_homeDecimals, true);
    ne_terms = pc::LineNumEdit(this, "ne_terms", m_homeDecimals, true);
    auto *principle = new QGroupBox(teText(0, "Felosztás elve"), this);
    principle->setObjectName(QStringLiteral("rgTypeofAccount"));
    rb_even = new QRadioButton(teText(0, "Egyenletes"), principle);
    rb_value = new QRadioButton(teText(0, "Érték arányos"), principle);
    rb_quantity = new QRadioButton(teText(0, "Mennyiség arányos"), principle);
    rb_even->setChecked(true);
    {
        auto *box = new QHBoxLayout(principle);
        box->addWidget(rb_even);
        box->addWidget(rb_value);
        box->addWidget(rb_quantity);
    }
    b_new = inv::NewButton(this, "b_new", 0, "Új tétel");
    b_own_items = inv::NewButton(this, "b_own_items", 0, "Rögzítés alatti számla tétel");
    b_modify = inv::NewButton(this, "b_modify", 1000033, "Modify");
    b_delete = inv::NewButton(this, "b_delete", 1000141, "Delete");
    b_divide = inv::NewButton(this, "b_divide", 0, "Feloszt");
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    auto *sums = new QHBoxLayout;
    sums->addWidget(new QLabel(teText(0, "Felosztandó érték"), this));
    sums->addWidget(ne_inv);
    sums->addWidget(new QLabel(teText(0, "Felosztott érték"), this));
    sums->addWidget(ne_terms);
    sums->addWidget(principle);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_own_items, b_modify, b_delete, b_divide})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sums);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    // The state of OK also serves as the editable flag for show_rows, so it has to be set before
    // show_rows runs for the first time. Cancel stays enabled in a read-only window.
    for (QPushButton *b : {b_new, b_own_items, b_ok})
        b->setEnabled(editable);

    connect(b_new, &QPushButton::clicked, this, [this] { teRun(this, [this] { b_newClick(); }); });
    connect(b_own_items, &QPushButton::clicked, this,
            [this] { teRun(this, [this] { b_own_itemsClick(); }); });
    connect(b_modify, &QPushButton::clicked, this, [this] { teRun(this, [this] { b_modifyClick(); }); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_divide, &QPushButton::clicked, this, [this] { b_divideClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { teRun(this, [this] { b_okClick(); }); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });

    // The rounded value shown here is the one the shares have to reach on OK.
    ne_inv->setText(m_value.Rounded(m_homeDecimals).ToString());
    // The rows must be read before they can be shown.
    readRows();
    show_rows(0);
    teFormatNumbers(tv, {"QUANTITY", "SVALUE", "TVALUE"}, m_homeDecimals);
}

Tterms_edit_frm::~Tterms_edit_frm() = default;

// Adds up the shares without rounding; the check on OK compares this exact sum.
Decimal Tterms_edit_frm::Allocated() const
{
    Decimal sum;
    for (const TTermsRow &r : m_rows)
        sum += r.share;
    return sum;
}

// Adds the stored allocation to m_rows without clearing the list first, so it is meant to run
// once, from the constructor.
void Tterms_edit_frm::readRows()
{
    // The first half finds rows allocated to stock movements, the second those allocated to
    // invoice lines still in the temporary tables. Each gives the same columns in the same order,
    // as a union needs. The value of a movement is quantity times purchase price, so 4 pieces at
    // 250 give 1000, while a temporary line brings its own value.
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral(
            "select t.storemove_id, t.tmp_id, prefix_str(v.voucher_prefix, v.voucher_year, "
            "v.voucher_serial) vnumber, a.art_number, artname(:langid, a.art_id) artname, s.quantity, "
            "s.quantity * s.certified_purchprice svalue, t.value tvalue from voucher v, article a, "
            "storemove s, terms_temp t where v.voucher_id = s.voucher_id and a.art_id = s.art_id and "
            "s.storemove_id = t.storemove_id and (t.invitem_id = :invitem or t.temp_id = :tempid) "
            "union select t.storemove_id, t.tmp_id, h.supply_voucher vnumber, a.art_number, "
            "artname(:langid, a.art_id) artname, m.quantity, m.value svalue, t.value tvalue from "
            "move_temp_head h, article a, move_temp_item m, terms_temp t where h.temp_head_id = "
            "m.temp_head_id and a.art_id = m.art_id and m.temp_id = t.tmp_id and (t.invitem_id = "
            ":invitem or t.temp_id = :tempid)"),
        {{QStringLiteral("langid"), teLanguage()},
         {QStringLiteral("invitem"), m_storedItemId},
         {QStringLiteral("tempid"), m_tempId}});
    for (const QVariantMap &r : rows) {
        TTermsRow row = teRow(r);
        row.storeMoveId = r.value(QStringLiteral("STOREMOVE_ID")).toInt();
        row.tmpId = r.value(QStringLiteral("TMP_ID")).toInt();
        row.share = Decimal::FromVariant(r.value(QStringLiteral("TVALUE")));
        m_rows << row;
    }
}

// Gives the position in m_rows for the focused grid row, or -1 without one. It relies on show_rows
// having appended the records in the order of m_rows.
int Tterms_edit_frm::current() const
{
    const int row = tv->FocusedRowIndex();
    return row >= 0 && row < m_rows.size() ? tv->RowPosition(row) : -1;
}

// Rebuilds the grid, the allocated sum and the button states after each change to m_rows.
void Tterms_edit_frm::show_rows(int focus)
{
    m_mem->Close();
    m_mem->Open();
    // A row points to a movement or to a temporary line, and the id that is not set goes into the
    // table as null rather than 0.
    for (const TTermsRow &r : std::as_const(m_rows))
        m_mem->AppendRecord({r.voucherNumber, r.partNumber, r.partName, r.quantity.ToDouble(),
                             r.value.ToDouble(), r.share.ToDouble(),
                             r.storeMoveId > 0 ? QVariant(r.storeMoveId) : QVariant(),
                             r.tmpId > 0 ? QVariant(r.tmpId) : QVariant()});
    // After a removal the old focus may lie past the end, so it is limited to the last row. An
    // empty list is skipped because there is no valid range for qBound.
    if (!m_rows.isEmpty())
        tv->SetFocusedRowIndex(qBound(0, focus, int(m_rows.size()) - 1));
    ne_terms->setText(Allocated().Rounded(m_homeDecimals).ToString());
    // An enabled OK stands for an editable window here. A read-only window with three rows
    // therefore keeps all three buttons disabled, and so does an editable one without rows.
    const bool rows = b_ok->isEnabled() && !m_rows.isEmpty();
    for (QPushButton *b : {b_modify, b_delete, b_divide})
        b->setEnabled(rows);
}

// Adds the chosen rows at the end and puts the focus on the last one. A single row asks for its
// share right away; several rows come in without a prompt and get their shares from a split or one
// by one through b_modifyClick.
void Tterms_edit_frm::addRows(QList<TTermsRow> rows)
{
    if (rows.isEmpty())
        return;
    if (rows.size() == 1) {
        double share = 0;
        // Cancelling the prompt does not drop the row, it only leaves its share as it came.
        if (InputCurrencyValue(share, 0, 0, QString::fromLatin1(kShareFormat), m_homeDecimals, 0, 0,
                               QString(), true))
            rows[0].share = Decimal::FromDouble(share);
    }
    m_rows << rows;
    show_rows(int(m_rows.size()) - 1);
}

// Lets the user pick stock movements and adds them as rows. The picker gives back only ids, so the
// voucher, part and amounts are read with a second query.
void Tterms_edit_frm::b_newClick()
{
    TStoreMovesChoice choice;
    choice.owner = this;
    choice.multiSelect = true;
    choice.moveTypes = {1, 2};
    choice.showValue = choice.showQuantity = true;
    // The ids of the current item tell the picker which allocation it is working for.
    choice.invoiceItemId = m_storedItemId;
    choice.tempItemId = m_tempId;
    if (!TPartsServices::ChooseStoreMoves(choice) || choice.chosen.isEmpty())
        return;
    QList<QPair<QString, QVariant>> params;
    const QString ids = teIdList(choice.chosen, params);
    QList<TTermsRow> rows;
    // Only the generated placeholder names are joined into the text; the ids themselves travel in
    // params.
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral(
                 "select s.storemove_id, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                 "vnumber, a.art_number, artname(def_language, a.art_id) artname, s.quantity, "
                 "s.quantity * s.certified_purchprice svalue from voucher v, article a, storemove s "
                 "where v.voucher_id = s.voucher_id and a.art_id = s.art_id and s.storemove_id in (") +
                 ids + u')',
             params)) {
        TTermsRow row = teRow(r);
        row.storeMoveId = r.value(QStringLiteral("STOREMOVE_ID")).toInt();
        rows << row;
    }
    addRows(rows);
}

// Adds lines of the invoice being entered. The picker returns the ids as text, so they are
// converted to numbers before they are bound as parameters.
void Tterms_edit_frm::b_own_itemsClick()
{
    QStringList chosen;
    if (!ChooseInvoiceItemsForAllocation(this, m_headId, m_storedItemId, m_tempId, chosen) ||
        chosen.isEmpty())
        return;
    QList<int> ids;
    for (const QString &id : std::as_const(chosen))
        ids << id.toInt();
    QList<QPair<QString, QVariant>> params;
    const QString list = teIdList(ids, params);
    QList<TTermsRow> rows;
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select s.temp_id tmp_id, s.store_move, a.art_number, artname(def_language, "
                            "a.art_id) artname, s.quantity, s.value svalue from article a, "
                            "move_temp_item s where a.art_id = s.art_id and s.temp_id in (") +
                 list + u')',
             params)) {
        TTermsRow row = teRow(r);
        // A line already received allocates onto its movement.
        const int move = r.value(QStringLiteral("STORE_MOVE")).toInt();
        // Exactly one of the two ids is set: a STORE_MOVE of 812 becomes storeMoveId 812 and
        // leaves tmpId alone, while an empty one reads as 0 and the line is kept by its temporary
        // id.
        if (move >= 1)
            row.storeMoveId = move;
        else
            row.tmpId = r.value(QStringLiteral("TMP_ID")).toInt();
        rows << row;
    }
    addRows(rows);
}

// Changes the share of the focused row by hand, for example to even out a rounding difference left
// after a split.
void Tterms_edit_frm::b_modifyClick()
{
    const int p = current();
    // The button state is tested here as well, so that a direct call cannot change a read-only
    // allocation.
    if (p < 0 || !b_modify->isEnabled())
        return;
    // The input works on a double, so the share is converted for the prompt and turned back into a
    // Decimal only when the user confirms.
    double share = m_rows.at(p).share.ToDouble();
    if (!InputCurrencyValue(share, 0, 0, QString::fromLatin1(kShareFormat), m_homeDecimals, 0, 0, QString(),
                            true))
        return;
    m_rows[p].share = Decimal::FromDouble(share);
    show_rows(tv->FocusedRowIndex());
}

// Removes the row from memory only. The stored allocation changes on OK, so Cancel brings the row
// back the next time the window opens.
void Tterms_edit_frm::b_deleteClick()
{
    const int p = current();
    if (p < 0 || !b_delete->isEnabled())
        return;
    m_rows.removeAt(p);
    show_rows(tv->FocusedRowIndex());
}

// Replaces the shares of all rows by a split of the whole value under the chosen principle. Shares
// entered by hand are overwritten.
void Tterms_edit_frm::b_divideClick()
{
    if (m_rows.isEmpty() || !b_divide->isEnabled())
        return;
    const pc::TAllocationPrinciple principle = rb_value->isChecked() ? pc::TAllocationPrinciple::ByValue
                                               : rb_quantity->isChecked()
                                                   ? pc::TAllocationPrinciple::ByQuantity
                                                   : pc::TAllocationPrinciple::Even;
    // By quantity the weights are the pieces, otherwise the values of the rows. For rows of 2
    // pieces worth 900 and 3 pieces worth 100, the weights are 2 and 3 or 900 and 100. The even
    // principle passes the list too, which gives the number of rows.
    QList<Decimal> weights;
    for (const TTermsRow &r : std::as_const(m_rows))
        weights << (principle == pc::TAllocationPrinciple::ByQuantity ? r.quantity : r.value);
    // Nothing to divide by leaves the shares as they are.
    const QList<Decimal> shares = pc::SplitAllocation(principle, m_value, weights, m_homeDecimals);
    // Shares belong to rows by index, so they are taken over only when there is one for each row.
    if (shares.size() != m_rows.size())
        return;
    for (int i = 0; i < shares.size(); ++i)
        m_rows[i].share = shares.at(i);
    show_rows(tv->FocusedRowIndex());
}

void Tterms_edit_frm::b_okClick()
{
    // The sum has to match to the last decimal. With 1000 to allocate, three rows of 333.33 give
    // 999.99 and are refused; with one row raised to 333.34 the sum is 1000 and passes. Nothing
    // has been deleted or written at this point.
    if (Allocated() != m_value.Rounded(m_homeDecimals)) {
        AppMessageDlg(teText(1011456, "A felosztott érték nem egyezik a felosztandó értékkel!"), mtWarning,
                      mbOK);
        tv->setFocus();
        return;
    }
    // The allocation is replaced as a whole; a refusal on the way leaves the window open
    // with its rows, and OK replaces it again.
    RunRegisterProc(QStringLiteral("DELETE_TERMS_TMP"), {{QStringLiteral("pinvitem_id"), m_storedItemId},
                                                         {QStringLiteral("ptemp_id"), m_tempId},
                                                         {QStringLiteral("pcommit"), QStringLiteral("y")}});
    if (m_rows.isEmpty())
        return;
    // The rows are written one at a time by index, through a callback that reads m_rows, so the
    // list must not change while this runs.
    WriteDivisionRows(this, int(m_rows.size()), [this](int i) {
        const TTermsRow &r = m_rows.at(i);
        // An allocation is tied to one owner only: a stored item id of 57 is written with an empty
        // ptemp_id, while a stored id of 0 leaves pinvitem_id empty and writes the temp id
        // instead.
        RunRegisterProc(
            QStringLiteral("INSERT_TERMS_TEMP"),
            {{QStringLiteral("pinvitem_id"), m_storedItemId >= 1 ? QVariant(m_storedItemId) : QVariant()},
             {QStringLiteral("ptemp_id"), m_storedItemId >= 1 ? QVariant() : QVariant(m_tempId)},
             {QStringLiteral("pstoremove_id"), r.storeMoveId},
             {QStringLiteral("ptmp_id"), r.tmpId},
             {QStringLiteral("pvalue"), r.share.ToDouble()},
             {QStringLiteral("pcommit"), QStringLiteral("y")}});
    });
    accept();
}

// Shows the lines of the invoice being entered that the stored allocation of this item does not
// contain yet. All rows are read here, once; the window itself writes nothing.
Takt_inv_items_frm::Takt_inv_items_frm(int headId, int storedItemId, int tempId, QWidget *owner)
    : TZForm(owner)
{
    SetName(QStringLiteral("akt_inv_items_frm"));
    setWindowTitle(teText(1003126, "Számla tétlek"));
    // The fields are filled by position further down, so a new field has to be added at the same
    // place in both lists.
    m_mem = std::make_unique<TZMemTable>();
    m_mem->FieldDefs().Add(QStringLiteral("TEMP_ID"), ftInteger);
    m_mem->FieldDefs().Add(QStringLiteral("ITEM_NO"), ftInteger);
    for (const char *f : {"ART_NUMBER", "DESCRIPTION"})
        m_mem->FieldDefs().Add(QString::fromLatin1(f), ftString, 200);
    m_mem->FieldDefs().Add(QStringLiteral("QUANTITY"), ftFloat);
    m_mem->FieldDefs().Add(QStringLiteral("UNITNAME"), ftString, 40);
    for (const char *f : {"PRICE", "VALUE"})
        m_mem->FieldDefs().Add(QString::fromLatin1(f), ftFloat);
    m_mem->Open();
    // The nvl inside the subquery matters: a single null in a NOT IN list makes the condition true
    // for no row, and the list would come up empty as soon as one allocation had no tmp_id. The
    // nvl around the owner ids lets an empty column match an id of 0, which a plain comparison
    // with null never does.
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral(
                 "select t.temp_id, t.item_no, a.art_number, t.description, t.quantity, t.price, t.value, "
                 "t.unit_id, paramsname('ART_UNIT', :langid, t.unit_id) unitname from article a, "
                 "move_temp_item t where a.art_id = t.art_id and t.temp_id not in (select nvl(tmp_id, 0) "
                 "from terms_temp where nvl(invitem_id, 0) = :pinvitem_id and nvl(temp_id, 0) = "
                 ":ptemp_id) and t.to_type in (1, 4) and t.temptype_id = 1 and t.temp_head_id = :headid "
                 "order by item_no"),
             {{QStringLiteral("langid"), teLanguage()},
              {QStringLiteral("pinvitem_id"), storedItemId},
              {QStringLiteral("ptemp_id"), tempId},
              {QStringLiteral("headid"), headId}}))
        m_mem->AppendRecord({r.value(QStringLiteral("TEMP_ID")), r.value(QStringLiteral("ITEM_NO")),
                             r.value(QStringLiteral("ART_NUMBER")), r.value(QStringLiteral("DESCRIPTION")),
                             r.value(QStringLiteral("QUANTITY")), r.value(QStringLiteral("UNITNAME")),
                             r.value(QStringLiteral("PRICE")), r.value(QStringLiteral("VALUE"))});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_mem.get());
    tv = NewCostRowsGrid(this, m_source.get(),
                         {{"ITEM_NO", 0, "Tételszám"},
                          {"ART_NUMBER", 0, "Finis kód"},
                          {"DESCRIPTION", 0, "Cikk megnevezés"},
                          {"QUANTITY", 0, "Mennyiség"},
                          {"UNITNAME", 0, "Mértékegység"},
                          {"PRICE", 0, "Nettó ár"},
                          {"VALUE", 0, "Nettó érték"}},
                         {QStringLiteral("TEMP_ID")});
    // Several lines can be taken in one go; the caller receives all their ids.
    tv->SetMultiSelect(true);
    Tdata_mod *dm = Tdata_mod::Instance();
    teFormatNumbers(tv, {"QUANTITY", "PRICE", "VALUE"}, dm ? dm->DefaultCurrencyData().currency_decimal : 2);
    chk_all = new QCheckBox(teText(1003047, "Select all items"), this);
    chk_all->setObjectName(QStringLiteral("chk_all"));
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    // Without any line there is nothing to choose, so OK and the select-all box are disabled and
    // only Cancel is left.
    const bool rows = m_mem->RecordCount() > 0;
    b_ok->setEnabled(rows);
    chk_all->setEnabled(rows);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_all);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    // The box only drives the selection of the grid, and b_okClick reads that selection, not the
    // box.
    connect(chk_all, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            tv->SelectAll();
        else
            tv->ClearSelection();
    });
    // A double click works like OK. It does not pass through the button, so the button's state has
    // to be tested here.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isEnabled())
            b_okClick();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

Takt_inv_items_frm::~Takt_inv_items_frm() = default;

// Puts the focus on the first row when none has it yet, so that OK has a line to fall back on even
// if the user selects nothing. A row that already has the focus keeps it.
void Takt_inv_items_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    tv->setFocus();
    if (m_mem->RecordCount() > 0 && tv->FocusedRowIndex() < 0)
        tv->SetFocusedRowIndex(0);
}

// Collects the ids of the selected lines, or that of the focused line when nothing is selected.
// The list is cleared first, so that a repeated call does not add the ids twice.
void Takt_inv_items_frm::b_okClick()
{
    const TField *id = m_mem->FindField(QStringLiteral("TEMP_ID"));
    chosen.clear();
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    // Selected rows are numbered as the grid shows them, so each is mapped to its record position
    // before the id is read.
    for (const int row : std::as_const(rows))
        chosen << m_mem->ValueAt(tv->RowPosition(row), id).toString();
    accept();
}

// Runs the picker modally, with the active window as parent when no owner is given. `ids` is
// written only on OK and stays as it was on Cancel; it can be empty even after OK, which
// b_own_itemsClick tests for.
bool ChooseInvoiceItemsForAllocation(QWidget *owner, int headId, int storedItemId, int tempId,
                                     QStringList &ids)
{
    Takt_inv_items_frm window(headId, storedItemId, tempId, owner ? owner : QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted)
        return false;
    ids = window.chosen;
    return true;
}
