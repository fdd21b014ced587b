// The stock movement list's search: the criteria read from the window, the query built
// and run (or exported to a file), the result rows picked, viewed and repriced, a
// movement's or a voucher's project changed, and the list printed with its criteria.

#include "parts/master/moves/movelist.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "framework/gridengine.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTabWidget>

#include <memory>

#include <algorithm>

using namespace qiro::parts;
using namespace qiro::masterdata;

namespace {

// Wraps the wording in fromUtf8 because several of the literals passed in hold accented Hungarian
// letters.
QString mrText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// An edit without a date gives a null QDate, which is how the criteria mark an open end of a date
// range.
QDate mrDate(TZDateEdit *edit)
{
    return edit->HasDateText() ? qiro::ToQDate(edit->Date()) : QDate();
}

// Keys come back as text and are turned into numbers here; with nothing checked the list is empty,
// which is different from a list holding 0.
QList<int> mrKeys(TZDBCheckComboBox *box)
{
    QList<int> ids;
    for (const QString &key : CheckComboSelectedKeys(box))
        ids << key.toInt();
    return ids;
}

// A block of statements with its values bound.
void mrExec(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    // The statement gets a query object of its own, so the result list held in m_query keeps its
    // rows and position while an update runs.
    TZRpcClientDBQuery work;
    work.SetSession(RegisterSession());
    work.SetSql({sql});
    // Values are bound by name after the SQL is set. A name that occurs several times in a block,
    // such as :wp in the project updates, is handed over once.
    for (const auto &[name, value] : params)
        SetRegisterParam(work, name, value);
    work.ExecSQL();
}

void mrMessage(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

// Drops the accelerator marks so a control's caption can be printed: "Cus t&ype" becomes "Cus
// type". The copy is needed because remove() changes the string it is called on.
QString mrCaption(const QString &text)
{
    return QString(text).remove(u'&');
}

} // namespace

// Copies the window's state into c from top to bottom and stops at the first number that cannot be
// split. After a false return c is filled only up to that point, so the caller has to drop it, as
// refresh() does.
bool Tmovelist_frm::GatherCriteria(TMoveListCriteria &c)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The criteria count languages from 1 while the data module's index starts at 0, so index 0
    // becomes 1. Without a data module the first language is used.
    c.language = dm ? dm->GetDefLangIndex() + 1 : 1;
    c.articleId = m_articleId;
    c.partNumber = e_artnumber->text();
    c.partName = e_artname->text();
    c.byPart = chk_by_part->isChecked();
    c.synonyms = chk_synonym->isChecked();
    c.replacement = chk_replacement->isChecked();
    // A combo with no current entry yields an invalid variant, and toInt() turns that into 0. In
    // these id fields 0 therefore stands for "no choice".
    c.artGroupId = dbc_artgroup->currentData().toInt();
    c.bookingGroupId = dcb_booking_group->currentData().toInt();
    // isVisibleTo(this) asks whether the control would be shown if the window were, so the answer
    // also holds before the window is opened. A plain isVisible() would be false then and would
    // drop the criterion. When the combo is hidden, both its type and its text are left out.
    c.kshTypeId = dbc_ksh->isVisibleTo(this) ? dbc_ksh->currentData().toInt() : 0;
    c.kshText = dbc_ksh->isVisibleTo(this) ? e_ksh->text() : QString();
    QComboBox *types[2] = {dbc_statcodetype, dbc_statcodetype_2};
    TZDBCheckComboBox *codes[2] = {dbc_statcode, dbc_statcode_2};
    QLineEdit *manual[2] = {e_statcode, e_statcode_2};
    QCheckBox *hand[2] = {chk_hand_statcode, chk_hand_statcode_2};
    for (int g = 0; g < 2; ++g) {
        c.statCodes[g].typeId = types[g]->currentData().toInt();
        // The manual box decides which of the two sources counts: checked codes or the typed one.
        // The other is emptied, so a leftover entry in the unused control cannot narrow the
        // search.
        c.statCodes[g].codes = hand[g]->isChecked() ? QList<int>() : mrKeys(codes[g]);
        c.statCodes[g].manualCode = hand[g]->isChecked() ? manual[g]->text() : QString();
        // The column starts with the type's displayed name as both name and code. The lookup below
        // replaces the code if it finds one, so a failed or empty lookup still leaves a usable
        // label and does not stop the search.
        c.statColumns[g].typeId = c.statCodes[g].typeId;
        c.statColumns[g].name = types[g]->currentText();
        c.statColumns[g].code = types[g]->currentText();
        if (c.statCodes[g].typeId > 0) {
            try {
                const QString code =
                    RegisterQueryRow(QStringLiteral("select code from statcode_type where statcodetype_id = :t"),
                                     {{QStringLiteral("t"), c.statCodes[g].typeId}})
                        .value(QStringLiteral("CODE"))
                        .toString()
                        .trimmed();
                if (!code.isEmpty())
                    c.statColumns[g].code = code;
            } catch (const std::exception &) {
                // The type's name stands for its code.
            }
        }
    }
    c.competitor = chk_pdp->isChecked();
    // The search type travels as text, and an entry whose id is not above 0 is sent as an empty
    // string.
    c.searchType = dbc_searchtype->currentData().toInt() > 0 ? dbc_searchtype->currentData().toString() : QString();
    c.searchValue = e_searchvalue->text();
    c.eurocode = e_eurocode->text();
    c.hasEurocode = chk_eurocode->isChecked();
    c.marginId = dbc_margin->currentData().toInt();
    c.reversibleOnly = m_reversibleOnly;
    c.notOnTempVoucher = m_notOnTemp;
    c.excludeOpenTempLines = m_excludeOpenTemp;
    c.customerId = m_customerId;
    c.customerTypes = mrKeys(dbc_custype);
    c.costCoverId = dbc_costcover->currentData().toInt();
    c.moveTypes = mrKeys(dbc_movetypes);
    c.bookIds = mrKeys(chkbox_jogcim);
    c.noInvoice = chk_nincs_szamla->isChecked();
    c.moveFrom = mrDate(de_from_date);
    c.moveTo = mrDate(de_to_date);
    // The voucher numbers as the server splits them.
    for (const auto &[edit, bound] : {std::pair{e_bizszamtol, &c.voucherFrom}, std::pair{e_bizszamig, &c.voucherTo}}) {
        // The typed text is kept beside its parts. An empty end is skipped and stays open, so a
        // range may have just a lower or just an upper number.
        bound->text = edit->text().trimmed();
        if (bound->text.isEmpty() || !dm)
            continue;
        if (!dm->SplitVoucherNumberSite(bound->text, bound->siteCode, bound->prefix, bound->year, bound->serial,
                                        false)) {
            // The voucher page is brought forward before the focus is set, so the user sees the
            // field the message is about even when another criteria page was open.
            mrMessage(QStringLiteral("Bad prefix!"));
            pg_crit->setCurrentWidget(ts_voucher);
            edit->setFocus();
            return false;
        }
    }
    // Visibility is passed apart from the chosen brands, so the query builder can tell an empty
    // choice in a shown box from a box that is not offered.
    c.brandsShown = dbc_brands->isVisibleTo(this);
    c.brands = mrKeys(dbc_brands);
    c.supplyVoucher = e_szallszamtol->text();
    c.supplyByPart = cb_by_part->isChecked();
    c.shipmentNote = e_bszallev->text();
    c.billingInvoice = e_bdata_invoice->text();
    c.uniqueIdentifier = e_uniqie_identifier->text();
    c.notFromBillingData = chk_not_billingdata->isChecked();
    c.invoiceFrom = mrDate(de_from_invdate);
    c.invoiceTo = mrDate(de_to_invdate);
    c.recordFrom = mrDate(de_from_credate);
    c.recordTo = mrDate(de_to_credate);
    c.certified = chk_certified->isChecked();
    c.notCertified = chk_not_certified->isChecked();
    c.invoiceNumber = e_invoicenumber->text();
    c.stornoed = chk_is_stornod->isChecked();
    c.notStornoed = chk_not_stornod->isChecked();
    c.originalItem = chk_original_item->isChecked();
    c.stornoItem = chk_storno_item->isChecked();
    c.ordered = chk_ordered->isChecked();
    c.notOrdered = chk_not_ordered->isChecked();
    c.booked = chk_booked->isChecked();
    c.notBooked = chk_not_booked->isChecked();
    c.plate = e_lic_plate->text();
    // The repair-order number is split into prefix, year and serial like the voucher numbers, but
    // without a site code. A blank field leaves the three parts as they were in the fresh
    // criteria.
    if (const QString wkf = e_wkf->text().trimmed(); !wkf.isEmpty() && dm) {
        if (!dm->SplitVoucherNumber(wkf, c.wkfPrefix, c.wkfYear, c.wkfSerial, false)) {
            mrMessage(QStringLiteral("Bad prefix!"));
            pg_crit->setCurrentWidget(ts_voucher);
            e_wkf->setFocus();
            return false;
        }
    }
    // The project comes from the stored code, not from the text of the edit field.
    c.projectCode = m_projectCode;
    c.memo = e_memo_search->text();
    c.userId = dbc_usr->currentData().toInt();
    c.termsInvoiceItemId = m_termsInvoiceItemId;
    c.termsTempId = m_termsTempId;
    // Both places are read through the same lambda, so "from" and "to" follow the same rules. The
    // customer's id is held in a member apart from the edit's text, hence the extra flag saying
    // whether that text is empty.
    const auto side = [](TMovePlaceCriteria &s, QComboBox *site, TZDBCheckComboBox *stocks, QComboBox *worker,
                         int customer, TZComboEdit *customerEdit, QCheckBox *stock, QCheckBox *workerBox,
                         QCheckBox *customerBox, QCheckBox *own, QCheckBox *foreign) {
        s.siteId = site->currentData().toInt();
        s.stocks = mrKeys(stocks);
        s.workerId = worker->currentData().toInt();
        s.customerId = customer;
        s.customerTextEmpty = customerEdit->text().trimmed().isEmpty();
        s.stock = stock->isChecked();
        s.worker = workerBox->isChecked();
        s.customer = customerBox->isChecked();
        s.own = own->isChecked();
        s.foreign = foreign->isChecked();
    };
    // The last five arguments have the same type and are told apart by position: stock, worker,
    // customer, own, foreign. A swapped pair would compile and quietly search the wrong kind of
    // place.
    side(c.from, dbc_from_site, dbc_from_stock, dbc_from_worker, m_fromCustomerId, ce_from_customer, chk_from_stock,
         chk_from_worker, chk_from_customer, chk_from_own, chk_from_foreign);
    side(c.to, dbc_to_site, dbc_to_stock, dbc_to_worker, m_toCustomerId, ce_to_customer, chk_to_stock, chk_to_worker,
         chk_to_customer, chk_to_own, chk_to_foreign);
    // A check mark in a hidden box does not count, so archived movements are searched only where
    // the user can see that option.
    c.archived = chk_old->isVisibleTo(this) && chk_old->isChecked();
    c.voucherItems = chk_vou_items->isChecked();
    // Has to be read before the next step, which looks in this list for item 5 and asks for the
    // purchase price right only when it is there.
    c.fieldItems = ChosenFieldItems();
    // The purchase price column asks for its right (the message says why it is missing).
    c.canViewPurchasePrice = !c.fieldItems.contains(5) || HasRight(QStringLiteral("can_view_beszerzar"), true);
    c.byItems = chk_byitem->isChecked();
    c.roundPerItem = chk_round->isChecked();
    // A radio group with nothing chosen reports a negative index, which is read as the first
    // choice, 0.
    c.modifyingItems = rgrp_mod_items->ItemIndex() < 0 ? 0 : rgrp_mod_items->ItemIndex();
    c.quantity = chk_quantity->isChecked();
    c.value = chk_value->isChecked();
    c.valueShown = chk_value->isVisibleTo(this);
    c.bookedValue = chk_konyvelt_ertek->isChecked();
    c.bookedValueShown = chk_konyvelt_ertek->isVisibleTo(this);
    c.saleValue = chk_sell_value->isChecked();
    c.listPriceValue = chk_listprice->isChecked();
    return true;
}

// Runs in a fixed order: empty the old result, read the criteria, build the query, create the
// columns, bind the values, then either have the server write a file or open the list. Errors
// thrown on the way are left to the caller; b_searchClick() shows them as a message.
bool Tmovelist_frm::refresh()
{
    TMoveListCriteria criteria;
    // The query is closed before the columns and the SQL it feeds are replaced.
    m_query->Close();
    // Deleting the first column moves the others up, so index 0 is taken again until none is left.
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(0));
    // These are reset before the criteria are checked. A refused search then leaves no button
    // working on rows that are gone, and b_okClick() finds no movement ids to collect.
    b_view->setVisible(false);
    b_pricemod->setVisible(false);
    m_hasStoremoveId = false;
    m_toPlaceListed = false;
    if (!GatherCriteria(criteria))
        return false;
    // The builder can refuse instead of giving a usable query. The refusal is the id of the text
    // to show, and each case below leads the user to the control that needs an entry.
    const TMoveListQuery q = BuildMoveListQuery(criteria);
    if (q.refusal == 1011702) {
        mrMessage(mrText(1011702, "Válasszon mozgásnemet!"));
        pg_crit->setCurrentWidget(ts_voucher);
        dbc_movetypes->setFocus();
        return false;
    }
    if (q.refusal == 1011708) {
        mrMessage(mrText(1011708, "Válasszon statisztikai kód típust!"));
        // missingStatType tells which of the two code types lacks a choice: 0 leads to the first
        // combo, another value to the second.
        pg_crit->setCurrentWidget(ts_art);
        (q.missingStatType == 0 ? dbc_statcodetype : dbc_statcodetype_2)->setFocus();
        return false;
    }
    // The wait window over the shown list, gone on every way out.
    std::unique_ptr<Tfrm_Connecting> wait;
    // The wait window is made only over a window already on screen, so a search started before
    // that runs without it. The unique_ptr closes it on return and also when an exception passes
    // through.
    if (isVisible()) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        // Keeps the keyboard focus where it is while the wait window is up.
        wait->setAttribute(Qt::WA_ShowWithoutActivating);
        wait->setWindowTitle(mrText(1001434, "Please wait!"));
        wait->ZProgressBar1->setVisible(false);
        wait->show();
        wait->Label2->setText(wait->windowTitle());
    }
    // Counts the sort columns handed out so far. The first three visible columns become the sort
    // order: for hidden, voucher, date, part, price the indexes are -1, 0, 1, 2, -1. Hidden
    // columns use up no place.
    int sortIndex = 0;
    // The old search column was deleted with the others above, so the pointer is cleared before a
    // new one is chosen. It stays null if no column is visible.
    tv->IncSearchItem = nullptr;
    for (const TMoveListColumn &col : q.columns) {
        const bool amount = col.kind == TMoveColumnKind::Amount;
        const bool quantity = col.kind == TMoveColumnKind::Quantity;
        // Quantities show six decimals and amounts two, with a second section for negative
        // numbers. Other columns get no format.
        const QString format = quantity ? QStringLiteral(",##0.000000;-,##0.000000")
                                        : amount ? QStringLiteral(",##0.00;-,##0.00") : QString();
        const bool sorted = col.visible && sortIndex < 3;
        TZcxGridDBColumn *column = tv->CreateColumn();
        // Field names go in as upper case. The format given next to the sum has two decimals
        // whatever the column's kind, so it differs from the six decimals in a quantity's own
        // cells.
        SetupBandedColumn(column, col.field.toUpper(), col.caption, col.captionId, amount || quantity ? 1 : 0,
                          col.width, col.summed ? int(qiro::grid::skSum) : 0, QStringLiteral(",##0.00;-,##0.00"),
                          col.visible, !col.visible, amount || quantity ? QStringLiteral("TcxCalcEditProperties") : QString(),
                          format, QString(), 0, sorted ? sortIndex : -1);
        // Typing in the list finds the first of the sorted columns.
        if (sorted && sortIndex == 0)
            tv->IncSearchItem = column;
        if (sorted)
            ++sortIndex;
    }
    // b_okClick() relies on these two flags to know which ids the present rows can supply, so they
    // must match the query that fills the list.
    m_hasStoremoveId = q.hasStoremoveId;
    m_toPlaceListed = q.toPlaceListed;
    // Both conditions are needed: the query must carry a voucher, and field item 16 must be among
    // the chosen fields. Without them a row cannot be tied to one voucher to view or reprice.
    const bool voucherListed = q.hasVoucher && ChosenFieldItems().contains(16);
    b_view->setVisible(voucherListed);
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString country = dm ? dm->GetSysParamStr(QStringLiteral("country_code")).toUpper() : QString();
    // Repricing is also withheld where the country code is CZ or SK. The parameter is upper-cased
    // first, so "cz" counts too.
    b_pricemod->setVisible(voucherListed && country != QLatin1String("CZ") && country != QLatin1String("SK"));
    // The SQL is set first and the values after it, the same order as in mrExec().
    m_query->SetSql({q.sql});
    for (auto it = q.params.begin(); it != q.params.end(); ++it)
        SetRegisterParam(*m_query, it.key(), it.value());
    const QString file = e_file_name->text().trimmed();
    if (!file.isEmpty()) {
        // The list goes to a file the server writes; the client saves it under the
        // typed name.
        QVariant params;
        // For a file the query is not opened here. Its SQL and its bound values, packed as JSON,
        // go to the server, so the file is made from the same criteria as the list would be.
        ParamsToJson(m_query->Params(), params);
        TZRpcClientDBSession *session = RegisterSession();
        if (!session || !dm)
            return false;
        session->Call(QStringLiteral("expimp.sql_list"),
                      {q.sql, QStringLiteral("movelist.csv"), QStringLiteral("iso8859-2"), params});
        // A name with its folder is saved there, a bare name in the temporary folder.
        const QFileInfo info(file);
        // With "D:/out/moves.csv" the folder passed is D:/out and the name moves.csv. A relative
        // "out/moves.csv" is not absolute, so its folder is dropped and just moves.csv is passed.
        dm->DownloadServerFile(QStringLiteral("expimp/output/movelist.csv"), true,
                               info.isAbsolute() ? info.absolutePath() : QString(), info.fileName());
        // The export counts as a run although m_query stays closed. Callers that want rows must
        // also check Active().
        return true;
    }
    // The grid is cut off from the query while it opens, and the guard connects it again when the
    // function ends, even if Open() throws.
    m_source->SetEnabled(false);
    const auto enable = qScopeGuard([this] { m_source->SetEnabled(true); });
    m_query->Open();
    // The layout refers to columns, so it is applied after they have been created.
    Tsscload_frm::ssc_apply_view_layout(tv, m_layout.get());
    // An empty result has no row to focus. Otherwise the first row is taken, or the last one if
    // the opener asked for it; with 40 displayed rows that is index 39.
    if (m_query->RecordCount() > 0)
        tv->SetFocusedRowIndex(m_focusLast ? tv->RowCount() - 1 : 0);
    return m_query->Active();
}

void Tmovelist_frm::b_searchClick()
{
    // Takes the focus away from the field being typed in, so its leave handling runs before the
    // criteria are read.
    b_search->setFocus();
    bool ran = false;
    try {
        ran = refresh();
        // Searched at once with a date that left nothing: once more without it.
        if (ran && m_searchAtOnce && de_from_date->HasDateText() && m_query->Active() && m_query->RecordCount() == 0) {
            // The preset index is cleared together with the date it stands for. Only the lower
            // movement date is removed, and the second search is not repeated, so an empty list
            // may still be the final answer.
            de_from_date->SetDate(NoDate);
            m_presets[0] = -1;
            ran = refresh();
        }
    } catch (const std::exception &e) {
        mrMessage(QString::fromUtf8(e.what()));
        return;
    }
    // Stops here after a refused search and after an export to a file, where there are no rows to
    // show. The criteria page then stays in front.
    if (!ran || !m_query->Active())
        return;
    pg_main->setCurrentWidget(ts_list);
    tv->setFocus();
    UpdateResultButtons();
}

// Turns the selected grid rows into movement ids for the opener. The window closes with "Ok" even
// when nothing could be collected, so the opener must be ready for an empty list.
void Tmovelist_frm::b_okClick()
{
    m_selectedMoves.clear();
    m_selectedToStocks.clear();
    if (m_query->Active() && m_hasStoremoveId) {
        const TField *id = m_query->FindField(QStringLiteral("storemove_id"));
        const TField *toStock = m_query->FindField(QStringLiteral("to_stock_id"));
        QList<int> rows;
        // The selection holds display rows, which sorting can move away from the query's order.
        // Each is translated to its record; rows without one give a negative position and are
        // skipped, and a record is taken once.
        for (int displayRow : tv->SelectedRows())
            if (const int row = tv->RowPosition(displayRow); row >= 0 && !rows.contains(row))
                rows << row;
        // With no selected row the focused one is taken, so a user can simply step to a row and
        // press "Ok".
        if (rows.isEmpty() && rowIndex() >= 0)
            rows << rowIndex();
        for (int row : rows) {
            const int move = id ? m_query->ValueAt(row, id).toInt() : 0;
            if (move <= 0)
                continue; // an archived movement cannot be picked
            m_selectedMoves << move;
            // The store is added in the same pass as its movement, so equal positions in the two
            // lists belong together. When the to-place is not listed, the second list stays empty.
            if (m_toPlaceListed && toStock)
                m_selectedToStocks << m_query->ValueAt(row, toStock).toInt();
        }
    }
    accept();
}

void Tmovelist_frm::b_viewClick()
{
    // A row without a voucher id gives 0, and nothing is opened.
    const int voucher = rowValue("VOUCHER_ID").toInt();
    if (voucher > 0)
        TPartsServices::ViewMoveVoucher(this, voucher);
}

void Tmovelist_frm::b_pricemodClick()
{
    // Only movements of these four kinds can be repriced here; on other rows the button does
    // nothing.
    const int kind = rowValue("MOVETYPE_ID").toInt();
    if (kind != 1 && kind != 2 && kind != 10 && kind != 15)
        return;
    TReceiptVoucherRequest request;
    request.owner = this;
    // The voucher column may be missing from the list, in which case 0 is passed instead of
    // reading it.
    request.voucherId = m_query->FindField(QStringLiteral("VOUCHER_ID")) ? rowValue("VOUCHER_ID").toInt() : 0;
    // The list is read again only after the receipt window reports success. This repeats the whole
    // search with the criteria now in the window.
    if (TPartsServices::OpenReceiptVoucher(request))
        refresh();
}

// Works on two levels. A row with a movement id in a list that shows the project changes that
// movement alone; another row falls through to its voucher and changes the project of all the
// voucher's movements.
void Tmovelist_frm::projectChangeClick()
{
    TZRpcClientDBSession *session = RegisterSession();
    if (!session || !m_query->Active() || rowIndex() < 0)
        return;
    const int move = rowValue("STOREMOVE_ID").toInt();
    if (move > 0 && m_query->FindField(QStringLiteral("proj_name"))) {
        // Fetched fresh for the dialog: the movement's present project, plus the voucher number
        // and part that tell the user what is being changed.
        const QVariantMap row = RegisterQueryRow(
            QStringLiteral("select b.projectguid, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                           "voucher,  a.art_number||' '||artname(def_language, b.art_id) art_name from voucher v, "
                           "article a, storemove b where v.voucher_id = b.voucher_id and a.art_id = b.art_id and "
                           "b.storemove_id = :pmove"),
            {{QStringLiteral("pmove"), move}});
        TDocumentProjectRequest ask;
        ask.owner = this;
        ask.projectGuid = row.value(QStringLiteral("PROJECTGUID")).toString();
        ask.headCaption = row.value(QStringLiteral("VOUCHER")).toString();
        ask.itemCaption = row.value(QStringLiteral("ART_NAME")).toString();
        // The dialog starts from the project in ask and leaves the new choice in the same field.
        // On cancel nothing has been written.
        if (!TPartsServices::AskDocumentProject(ask))
            return;
        // The movement and its internal voucher item are updated in one block with the commit at
        // the end. If either update fails, the commit is not reached, so the two do not drift
        // apart.
        mrExec(QStringLiteral("begin update storemove set projectguid = :wp where storemove_id = :srm_id;  "
                                       "update internal_voucher_item set projectguid = :wp where storemove_id = "
                                       ":srm_id; commit; end;"),
                        {{QStringLiteral("wp"), ask.projectGuid}, {QStringLiteral("srm_id"), move}});
        refresh();
        // The search has rebuilt the rows, so the old row number no longer counts and the field is
        // looked up again. The movement is found by its id; if it no longer fits the criteria, the
        // focus stays where refresh() put it.
        if (const TField *id = m_query->FindField(QStringLiteral("storemove_id")))
            for (int r = 0; r < m_query->RecordCount(); ++r)
                if (m_query->ValueAt(r, id).toInt() == move) {
                    // RowPosition() leads from display row to record, so the way back is a search
                    // through the display rows.
                    for (int d = 0; d < tv->RowCount(); ++d)
                        if (tv->RowPosition(d) == r)
                            tv->SetFocusedRowIndex(d);
                    break;
                }
        return;
    }
    const int voucher = rowValue("VOUCHER_ID").toInt();
    if (voucher <= 0)
        return;
    // Movements without a project are left out of the count. A voucher with A, A and none gives
    // one row, so A is offered without a question; A and B give two rows and the user is asked
    // first.
    const QList<QVariantMap> projects =
        RegisterQueryRows(QStringLiteral("select distinct projectguid from storemove where projectguid is not null and "
                                         "voucher_id = :pvoucher"),
                          {{QStringLiteral("pvoucher"), voucher}});
    // "No" is the default button, so pressing Enter by habit does not overwrite differing
    // projects.
    if (projects.size() > 1 &&
        AppMessageDlg(mrText(1011438, "A tételek között több különböző érték van, mindegyik tétel az új értéket kapja. "
                                      "Folytatja?"),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    TDocumentProjectRequest ask;
    ask.owner = this;
    // A single common project is offered as the starting value; with none or several the dialog
    // starts empty.
    ask.projectGuid = projects.size() == 1 ? projects.first().value(QStringLiteral("PROJECTGUID")).toString() : QString();
    ask.headCaption = rowValue("VOUCHER").toString();
    if (!TPartsServices::AskDocumentProject(ask))
        return;
    // The update goes by voucher id, so it also reaches movements of the voucher that the present
    // criteria keep out of the list. The voucher items are found through those same movements.
    mrExec(QStringLiteral("begin update storemove set projectguid = :wp where voucher_id = :pvoucher; update "
                                   "internal_voucher_item set projectguid = :wp where storemove_id in (select "
                                   "storemove_id from storemove where voucher_id = :pvoucher); commit; end;"),
                    {{QStringLiteral("wp"), ask.projectGuid}, {QStringLiteral("pvoucher"), voucher}});
}

// Builds one line of entries separated by "; ", starting with the name of the loaded criteria set
// if there is one. It reads the controls as they stand when printing, not the criteria of the last
// search.
QString Tmovelist_frm::FilterDescription() const
{
    QString d;
    if (!m_setName.isEmpty())
        d += m_setName + QStringLiteral("; ");
    const auto text = [&d](const QString &caption, const QString &value) {
        AppendFilterDesc(d, mrCaption(caption), value.trimmed());
    };
    const auto box = [&d](const QCheckBox *c) { AppendCheckBoxDesc(d, mrCaption(c->text()), c->isChecked()); };
    // A combo is named only when its id is above 0, so an entry that restricts nothing does not
    // appear in the print.
    const auto combo = [&text](const QString &caption, const QComboBox *c) {
        if (c->currentData().toInt() > 0)
            text(caption, c->currentText());
    };
    text(mrText(1002005, "Art number"), e_artnumber->text());
    text(mrText(1002007, "Name"), e_artname->text());
    combo(mrText(1002006, "Artgroup"), dbc_artgroup);
    if (dbc_ksh->isVisibleTo(this) && !e_ksh->text().trimmed().isEmpty())
        d += mrText(1002008, "KSH ").trimmed() + QStringLiteral(":  ") + dbc_ksh->currentText() + u' ' +
             e_ksh->text().trimmed() + QStringLiteral("; ");
    // Type and codes are printed together; a type without a checked code is left out.
    if (dbc_statcodetype->currentData().toInt() > 0 && !CheckComboSelectedKeys(dbc_statcode).isEmpty())
        d += QStringLiteral("Stat. kód:  ") + dbc_statcodetype->currentText() + u' ' +
             dbc_statcode->DisplayText().trimmed() + QStringLiteral("; ");
    combo(mrText(1002245, "Margin"), dbc_margin);
    if (dbc_searchtype->currentData().toInt() > 0 && !e_searchvalue->text().trimmed().isEmpty())
        d += mrCaption(gb_special->title()) + QStringLiteral(":  ") + dbc_searchtype->currentText() + u' ' +
             e_searchvalue->text().trimmed() + QStringLiteral("; ");
    box(chk_replacement);
    box(chk_synonym);
    box(chk_pdp);
    // A place: its site, then what is chosen there, else its boxes.
    const auto place = [&](QGroupBox *group, QComboBox *site, TZDBCheckComboBox *stocks, QComboBox *worker,
                           TZComboEdit *customer, QCheckBox *stock, QCheckBox *workerBox, QCheckBox *customerBox,
                           QCheckBox *own, QCheckBox *foreign, bool nameCustomer) {
        d += mrCaption(group->title()) + QStringLiteral(": ");
        if (site->isVisibleTo(this) && site->currentData().toInt() > 0)
            d += site->currentText() + u' ';
        // What is picked by name replaces the boxes: with a store or a worker chosen, the general
        // stock, worker and customer boxes are not printed.
        QStringList chosen;
        if (!CheckComboSelectedKeys(stocks).isEmpty())
            chosen << stocks->DisplayText().trimmed();
        if (worker->currentData().toInt() > 0)
            chosen << worker->currentText();
        if (nameCustomer && !customer->text().trimmed().isEmpty())
            chosen << customer->text().trimmed();
        if (!chosen.isEmpty()) {
            d += chosen.join(u' ') + QStringLiteral("; ");
        } else {
            box(stock);
            box(workerBox);
            box(customerBox);
            if (customerBox->isChecked() && !stock->isChecked() && !workerBox->isChecked())
                d += QStringLiteral("Mindegy; ");
        }
        // Own and foreign both checked means no restriction, so the pair is printed only when at
        // least one is off.
        if (!(own->isChecked() && foreign->isChecked())) {
            box(own);
            box(foreign);
        }
    };
    place(gb_from, dbc_from_site, dbc_from_stock, dbc_from_worker, ce_from_customer, chk_from_stock, chk_from_worker,
          chk_from_customer, chk_from_own, chk_from_foreign, true);
    place(gb_to, dbc_to_site, dbc_to_stock, dbc_to_worker, ce_to_customer, chk_to_stock, chk_to_worker, chk_to_customer,
          chk_to_own, chk_to_foreign, false);
    text(mrText(1003288, "Customer"), ce_customer->text());
    combo(mrText(1003291, "Costcover"), dbc_costcover);
    if (!CheckComboSelectedKeys(dbc_custype).isEmpty())
        text(mrText(1001004, "Cus t&ype"), dbc_custype->DisplayText());
    // With the "all" box checked the kinds are not listed one by one.
    if (!chk_allmovetype->isChecked() && !CheckComboSelectedKeys(dbc_movetypes).isEmpty())
        text(mrText(1003292, "Move type"), dbc_movetypes->DisplayText());
    // A range is printed as a captioned lower end followed by an entry captioned "-" for the upper
    // end. The block is entered when either end is filled.
    if (!e_bizszamtol->text().trimmed().isEmpty() || !e_bizszamig->text().trimmed().isEmpty()) {
        text(mrText(1003293, "V.number"), e_bizszamtol->text());
        text(QStringLiteral("-"), e_bizszamig->text());
    }
    text(mrText(1003496, "Szállítói biz. szám"), e_szallszamtol->text());
    if (de_from_date->HasDateText() || de_to_date->HasDateText()) {
        text(mrText(1003294, "Forgalom dátuma"), de_from_date->text());
        text(QStringLiteral("-"), de_to_date->text());
    }
    // As with own and foreign, a pair with both boxes checked filters nothing and is skipped.
    for (const auto &[a, b] : {std::pair{chk_certified, chk_not_certified}, std::pair{chk_is_stornod, chk_not_stornod},
                               std::pair{chk_original_item, chk_storno_item}})
        if (!(a->isChecked() && b->isChecked())) {
            box(a);
            box(b);
        }
    return d;
}

// The print carries the criteria as its subtitle; the spreadsheet export below passes an empty one
// and swaps the two closing flags.
void Tmovelist_frm::b_printClick()
{
    ShowGridExportPrint(this, tv, windowTitle(), FilterDescription(), true, false);
}

void Tmovelist_frm::b_xlsClick()
{
    ShowGridExportPrint(this, tv, windowTitle(), QString(), false, true);
}
