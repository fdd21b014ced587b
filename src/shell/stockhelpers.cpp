// Helpers around temporary vouchers, stock and warranty items: the server's check
// before a voucher is finalised, deleting vouchers and items, and the small article
// and stock checks the parts windows call while items are entered.

#include "shell/datamod.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/procparams_p.h"
#include "shell/shellmessages_p.h"

#include <QLocale>

using qiro::detail::ProcWriter;
using qiro::detail::ShowShellMessage;

// Returns 0 when no line blocks the voucher, else the temp_id of a blocking line, or -1 when the
// server names no item. The user has already been told the reason when a non-zero value comes
// back, so callers need not show another message.
int Tdata_mod::VerifyMoveTempOnServer(int tempId, bool flag, bool errorOnly, const QDateTime &date)
{
    const QVariant reply = m_session->Call(
        QStringLiteral("stock.verify_movetemp"),
        {tempId, qiro::detail::CurrentLanguageNumber(),
         date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")) : QString(),
         flag ? QStringLiteral("y") : QString()});
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(reply);
    // The server answers with the objectionable lines, so an empty reply means the voucher can be
    // finalised.
    if (!rows.Active() || rows.IsEmpty())
        return 0;
    const QString shortDate = qiro::detail::ShortDateText(date.date());
    // A named item wins over -1, and a later one over an earlier one: rows with temp_id 0, 12, 0
    // give -1, then 12, and the last row leaves 12 in place.
    int result = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // A line the server blocks without naming its item still blocks: -1 then.
        const int itemId = rows.FieldByName(QStringLiteral("temp_id"))->AsInteger();
        const int rowId = itemId != 0 ? itemId : -1;
        // Judged only with a valid date: an empty validtax then marks a tax code that does not
        // apply on that day. Such a line is a matter for the user's decision, while the other
        // lines are refused outright.
        if (date.isValid() && rows.FieldByName(QStringLiteral("validtax"))->AsString().isEmpty()) {
            QString text = FormatB(GetLangText(1011553, QStringLiteral("A(z) \"%s\" ÁFA-kód %s napon nem érvényes!")),
                                   {rows.FieldByName(QStringLiteral("taxname"))->AsString(), shortDate});
            // The sentence becomes the second half of a longer one, so its first letter is made
            // small: "A(z) ..." turns into "A 3. soron a(z) ...". The check for an empty text
            // guards the access to the first character.
            if (!text.isEmpty())
                text[0] = text[0].toLower();
            text = FormatB(GetLangText(1012040, QStringLiteral("A %s. soron")),
                           {rows.FieldByName(QStringLiteral("item_no"))->AsString()}) +
                   u' ' + text;
            // With errorOnly nothing is asked: the first line with an invalid tax code ends the
            // check with its id.
            if (errorOnly) {
                ShowShellMessage(text);
                return rowId;
            }
            // A refusal ends the check at this line. Agreement moves on to the next row without
            // touching the result, so a voucher whose tax lines were all accepted still gives 0.
            if (!qiro::detail::AskShellQuestion(
                    text + u'\n' + GetLangText(1012034, QStringLiteral("Ennek ellenére folytatja?"))))
                return rowId;
            continue;
        }
        ShowShellMessage(FormatB(GetLangText(1011219, QStringLiteral("A(z) %s tétel nem véglegesíthető!")),
                                 {rows.FieldByName(QStringLiteral("artname"))->AsString()}));
        // The last item named, else -1.
        if (itemId != 0 || result == 0)
            result = rowId;
    }
    return result;
}

// The true result says no more than that the procedure call came back. The two order ids are sent
// as given, while the tender id passes through NzOrNull.
bool Tdata_mod::DeleteMoveTemp(int tempId, int buyerOrderId, int supplierOrderId, int tenderId)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("DELETEMOVETEMP"));
    w.in(QStringLiteral("tempid"), ftInteger, tempId)
        .in(QStringLiteral("border"), ftInteger, buyerOrderId)
        .in(QStringLiteral("sorder"), ftInteger, supplierOrderId)
        .in(QStringLiteral("ptender"), ftInteger, qiro::detail::NzOrNull(tenderId))
        .in(QStringLiteral("pcommit"), ftString, QStringLiteral("y"));
    w.exec();
    return true;
}

void Tdata_mod::DeleteMoveTempItemsByType(int tempId, const QList<int> &itemTypes)
{
    // An empty list would produce "in ()", which is not valid SQL; no types means nothing to
    // delete.
    if (itemTypes.isEmpty())
        return;
    QStringList list;
    for (int type : itemTypes)
        list << QString::number(type);
    // The types are joined into the text because a list cannot be bound as one parameter; being
    // integers, they can add nothing but numbers, as in "in (1,4)". The voucher id stays a bound
    // parameter. The block commits by itself, so the caller cannot roll the deletion back.
    execSql({QStringLiteral("begin delete move_temp_item where temp_head_id = :akt_head and temptype_id in (") +
             list.join(u',') + QStringLiteral("); commit; end;")},
            {{QStringLiteral("akt_head"), ftInteger, tempId}});
}

// The code is handed back twice, in text and as the result, so it can be used inside an expression
// as well.
QString Tdata_mod::GetLocatorCode(int articleId, QString &text)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("LOCATOR_CODE"));
    w.in(QStringLiteral("artid"), ftInteger, articleId).out(QStringLiteral("result"), ftString);
    w.exec();
    text = w.text(QStringLiteral("result"));
    return text;
}

// Gives 0 for a null, closed or empty dataset. It walks the caller's own cursor, which ends behind
// the last row.
int Tdata_mod::MaxItemNo(TDataSet *dataSet)
{
    if (!dataSet || !dataSet->Active())
        return 0;
    const TField *itemNo = dataSet->FieldByName(QStringLiteral("item_no"));
    int result = 0;
    // Keeps the attached controls from following every step of the scan; each call needs its
    // EnableControls, so no return may come between the two.
    dataSet->DisableControls();
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        result = std::max(result, itemNo->AsInteger());
    dataSet->EnableControls();
    return result;
}

bool Tdata_mod::CheckArtGroupStock(int partId, int stockId)
{
    // A line whose article or stock is not chosen yet has nothing to compare and passes without a
    // server call.
    if (partId == 0 || stockId == 0)
        return true;
    ProcWriter w(m_stpCommon.get(), QStringLiteral("match_artgroup_stock"));
    w.in(QStringLiteral("part_id"), ftInteger, partId)
        .in(QStringLiteral("pstock_id"), ftInteger, stockId)
        .out(QStringLiteral("res"), ftString)
        .out(QStringLiteral("pargroup_code"), ftString);
    w.exec();
    // Any non-empty text means a match. The group code is read only after a refusal, for the
    // message.
    if (!w.text(QStringLiteral("res")).isEmpty())
        return true;
    QString group = w.text(QStringLiteral("pargroup_code")).trimmed();
    if (group.isEmpty())
        group = QStringLiteral("???");
    QString stockName;
    // The stock name comes back in the last argument and is looked up just for a refusal, which
    // saves the call in the usual case.
    GetLingualText(QStringLiteral("STOCK"), stockId, 0, QString(), false, stockName);
    // A refusal of the line, shown as one: titled and with its warning sign.
    AppMessageDlg(GetLangText(1011543, QStringLiteral("A cikk csoportja nem tartható ebben a raktárban:")) + u' ' +
                      group + QStringLiteral(" - ") + stockName,
                  mtWarning, mbOK);
    return false;
}

// The ids go to the server even when they are zero, unlike in CheckArtGroupStock. partText and
// stockText serve the message alone and have no part in the decision.
bool Tdata_mod::CheckExciseStockArticle(int partId, int stockId, const QString &partText,
                                        const QString &stockText)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("verify_excise_stock_article"));
    w.in(QStringLiteral("part_id"), ftInteger, partId)
        .in(QStringLiteral("pstock_id"), ftInteger, stockId)
        .out(QStringLiteral("result"), ftString);
    w.exec();
    if (!w.text(QStringLiteral("result")).isEmpty())
        return true;
    ShowShellMessage(FormatB(
        GetLangText(1012676, QStringLiteral("A(z) %s jövedéki termék nem vehető fel a(z) %s raktárba!")),
        {partText, stockText}));
    return false;
}

// Fills in a store only where none is chosen. The def_store parameter is tried first, then the
// first row of the list; with an empty list the control stays as it was.
void Tdata_mod::SelectDefaultStore(TZDBLookupComboBox *control)
{
    if (!control)
        return;
    const QVariant key = control->KeyValue();
    // Unset can mean a null key or the control's own NullValue, so both are tested; any other key
    // is the user's choice and is kept.
    if (!key.isNull() && key != control->NullValue())
        return;
    TDataSet *list = control->ListDataSet();
    if (!list)
        return;
    if (!list->Active())
        list->Open();
    // Locate moves the list to the found row, and the key below is read from the current row. If
    // def_store is 5 and the list holds 2 and 3, nothing is found and First() makes the first
    // listed store the choice.
    if (!list->Locate(QStringLiteral("stock_id"), GetSysParamInt(QStringLiteral("def_store")), 0))
        list->First();
    if (!list->IsEmpty())
        control->SetKeyValue(list->FieldByName(QStringLiteral("stock_id"))->Value());
}

// The article's own entries are left out of the count, so saving an unchanged value is no
// conflict. The same value under another search type is none either. On a conflict the message is
// shown here and the caller just has to stop.
bool Tdata_mod::CheckArtSearchValueUnique(int articleId, const QString &searchType, const QString &value)
{
    const int count = JsonToIntDef(queryValue(
        {QStringLiteral("select count(*) db from art_search where art_id <> :partid and searchvalue = :pvalue "
                        "and searchtype_code = :psearchtype")},
        QStringLiteral("db"),
        {{QStringLiteral("partid"), ftInteger, articleId},
         {QStringLiteral("pvalue"), ftString, value},
         {QStringLiteral("psearchtype"), ftString, searchType}}));
    if (count < 1)
        return true;
    ShowShellMessage(GetLangText(2102114, QStringLiteral("Ez a keresési érték már egy másik cikknél szerepel!")));
    return false;
}

bool Tdata_mod::IsArticleChangeTrackingEnabled()
{
    // The column is a flag by presence: any non-null value counts as enabled, whatever it holds.
    return !queryValue({QStringLiteral("select enabled from changes_types where datatype = 'ARTICLE'")},
                       QStringLiteral("enabled"))
                .isNull();
}

// Being enabled is not enough: the join also demands at least one destination linked to the type,
// so an enabled SHIPMENT_IN without a link gives false.
bool Tdata_mod::IsShipmentInSyncEnabled()
{
    return JsonToIntDef(queryValue(
               {QStringLiteral("select count(*) db from changes_dest_link l, changes_types t"),
                QStringLiteral("where t.changes_type_id = l.changes_type_id and t.enabled is not null"),
                QStringLiteral("  and t.datatype = 'SHIPMENT_IN'")},
               QStringLiteral("db"))) > 0;
}

// The aggregate returns one row even for an empty table, with a null date in it, so the field can
// be read without testing for a row. The value is taken before Close() ends access to it.
QDateTime Tdata_mod::GetFirstStoreCloseDate()
{
    TZRpcClientDBQuery *q = prepareQuery({QStringLiteral("select min(close_date) d from store_close_head ")}, {});
    q->Open();
    const QDateTime date = q->FieldByName(QStringLiteral("d"))->AsDateTime();
    q->Close();
    return date;
}

bool Tdata_mod::IsBuyerOrderPermitted(int articleId)
{
    // With the parameter set for the current brand the answer is yes without asking the server.
    // Otherwise just the exact reply "YES" permits the order; any other reply refuses it.
    if (GetSysParamFlag(QStringLiteral("change_group_enable"), m_currentBrandId))
        return true;
    return JsonToStrDef(m_session->Call(QStringLiteral("stock.buyer_order_permitted"), {articleId})) ==
           QLatin1String("YES");
}

bool Tdata_mod::HasUniqueIdentifierQrSuppliers()
{
    // A negative value means not asked yet. The count is then kept, zero included, so the query is
    // not repeated for a negative answer; suppliers changed afterwards do not alter the result
    // while the kept value stands.
    if (m_uniqueIdentifier < 0)
        m_uniqueIdentifier = JsonToIntDef(
            queryValue({QStringLiteral("select count(*) db from part_suppliers "
                                       "where qr_code_type_id = 'UNIQUE_IDENTIFIER'")},
                       QStringLiteral("db")));
    return m_uniqueIdentifier > 0;
}

// The (+) marks are outer joins: a job without a car or claim record still gives a row, with nulls
// in those columns, so the check can report them as missing. The work form is joined strictly, so
// without one there is no row.
QStringList Tdata_mod::VerifyWarrantyPrepareSql()
{
    // The repair order's warranty request number is its GWE identification number.
    return {QStringLiteral("select j.gwe_repair_data_type, w.km_no, w.advisor, c.cartype_id,"),
            QStringLiteral("       w.guar_request use_ows, g.claim_type_code"),
            QStringLiteral("from job j, workform w, car c, job_guar_datas g"),
            QStringLiteral("where j.job_id = :pjob_id and w.wkf_id = j.wkf_id"),
            QStringLiteral("  and c.car_id(+) = w.car_id and g.job_id(+) = j.job_id")};
}

// Collects every missing item before showing one message, so the user can correct them all in one
// go. A job for which the lookup finds no row has nothing to check and passes.
bool Tdata_mod::CheckWarrantyVoucherPrerequisites(int jobId)
{
    QVariantList v;
    if (!lookupRow(VerifyWarrantyPrepareSql(), {{QStringLiteral("pjob_id"), ftInteger, jobId}},
                   {QStringLiteral("gwe_repair_data_type"), QStringLiteral("km_no"), QStringLiteral("advisor"),
                    QStringLiteral("cartype_id"), QStringLiteral("use_ows"), QStringLiteral("claim_type_code")},
                   v))
        return true;
    // The indexes into v follow the list of names given to lookupRow, not the order in the select;
    // a name added in the middle shifts all those after it.
    const bool useOws = !JsonToStrDef(v.at(4)).isEmpty();
    QString missing;
    const auto add = [&missing](int id, const char *text) {
        missing += GetLangText(id, QString::fromUtf8(text)) + u'\n';
    };
    // Which type is required depends on use_ows: when filled, the claim type code must be present
    // and the GWE type is not looked at; when empty, it is the other way round. Either case adds
    // the same line.
    if ((useOws && JsonToStrDef(v.at(5)).isEmpty()) || (!useOws && v.at(0).isNull()))
        add(2102462, "Munka szerkesztés - GWE javítás típus nincs megadva !");
    // A reading of zero counts as not entered.
    if (JsonToFloatDef(v.at(1)) == 0)
        add(2102463, "Munkalap alapadatok - KM óra állása nincs megadva !");
    if (v.at(2).isNull())
        add(2102464, "Munkalap alapadatok - Munkafelvevő nincs megadva !");
    if (v.at(3).isNull())
        add(2102465, "Munkalap alapadatok - FCJ gk.tipus nincs megadva !");
    if (missing.isEmpty())
        return true;
    ShowShellMessage(GetLangText(2102466, QStringLiteral("A garanciális belső bizonylat előkészítése még nem "
                                                         "megengedett a következők miatt:")) +
                     QStringLiteral("\n\n") + missing + u'\n' +
                     GetLangText(2102467, QStringLiteral("Kérem állítsa be a fentebb említett hiányosságokat, "
                                                         "majd próbálja meg újra!")));
    return false;
}

// Trims the description and adds a percent sign, so " 12 " is shown as "12%"; a null dataset or
// one without that field is left alone.
void Tdata_mod::q_marginvalueCalcFields(TDataSet *dataSet)
{
    TField *description = dataSet ? dataSet->FindField(QStringLiteral("description")) : nullptr;
    if (description)
        description->SetAsString(description->AsString().trimmed() + u'%');
}
