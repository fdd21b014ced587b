// Bank statements under entry: the heads and items a user types go into the two temporary
// tables at once; a booked statement is copied there to be changed; closing a statement
// writes (or rewrites) the booked bank document from them and drops the temporary rows.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "customeraccountitems.h"
#include "database.h"
#include "invoicepayments.h"
#include "serverclock.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Keeps bank statements under entry in bank_fej_rogz_temp (heads) and bank_torzs_rogz_temp
// (items), and books them into bank_document and bank_document_item. A head comes from
// beHeadInsert for a new statement or from beCopyToTemp for a booked one; items are then added or
// changed under it, and beWriteDocument books the whole and deletes the temporary rows. The head's
// ugyi_id names the user entering it, and the procedures that change a head or its items check it
// first. setupBankStatementEntry, at the end, exposes these steps as procedures and the reading
// queries as server methods.
[[noreturn]] void beRefuse(int code, const QString &message)
{
    // The codes passed in are negative, so the number brings its own dash: -20001 gives a message
    // starting "ORA-20001: ". The code also travels apart from the text, as the error's second
    // argument.
    throw DatabaseError(QStringLiteral("ORA%1: ").arg(code) + message, code);
}

// A date as the client sends it (ISO, or "yyyy.MM.dd" with or without the time), as the
// tables keep it; empty for none.
QString beDay(const QJsonValue &v)
{
    // Blank input gives an empty string and no refusal, so each caller decides whether a date is
    // required: beHeadValues refuses an empty one, while beItemValues stores an item without a
    // date.
    const QString sent = text(v).trimmed();
    if (sent.isEmpty())
        return QString();
    // Only the first ten characters are parsed, which drops a time sent after the day. The ISO
    // form is tried first and the dotted form only when that fails; text that fits neither is
    // refused and not stored as "no date".
    QDate day = QDate::fromString(sent.left(10), Qt::ISODate);
    if (!day.isValid())
        day = QDate::fromString(sent.left(10), QStringLiteral("yyyy.MM.dd"));
    if (!day.isValid())
        beRefuse(-20001, QStringLiteral("Hibás dátum: %1").arg(sent));
    // Whatever form came in, the result is year first with a midnight time. Callers count on this:
    // beHeadInsert and beHeadUpdate take the year from the first four characters.
    return day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
}

// The head of the caller: another user's statement is refused as being entered by someone else.
QJsonObject beOwnHead(Database &db, qint64 headId, qint64 userId)
{
    // The whole row is read because callers use more than the owner: beHeadUpdate needs the year,
    // beImportedItem the currency and beWriteDocument nearly everything.
    const QJsonObject head =
        firstRow(db, QStringLiteral("select * from bank_fej_rogz_temp where bankfej_id = :h"), {{"h", headId}});
    // A missing head is refused with another code than a head held by someone else, so the two
    // cases stay apart for the caller. A head already written or deleted also ends here, as its
    // temporary row is gone.
    if (head.isEmpty())
        beRefuse(-20001, QStringLiteral("Nincs ilyen rögzítés alatti bankkivonat: %1").arg(headId));
    // Ownership is decided by ugyi_id alone, which is set when the head is inserted or copied and
    // is not among the columns beHeadValues updates.
    if (integer(head.value(QStringLiteral("ugyi_id"))) != userId)
        beRefuse(-20384, QStringLiteral("A bankkivonatot más rögzíti"));
    return head;
}

// Shared by beHeadInsert and beHeadUpdate. It works by an update, so the head row must exist
// before the call. Each column it names is overwritten on every call: a value the caller leaves
// out is not kept from the earlier state. Bank, serial, year and bank_document_guid are not among
// them, so the statement's identity cannot change here.
void beHeadValues(Database &db, const ProcedureCall &call, qint64 headId)
{
    // The date is required here for both callers, which is why beHeadUpdate can let an empty one
    // through its own year check.
    const QString day = beDay(call.value("pbankfej_datum"));
    if (day.isEmpty())
        beRefuse(-20001, QStringLiteral("A dátum kötelező"));
    // Comes before the update, so a statement dated on a closed day is refused with its head
    // values still as they were.
    refuseClosedDay(db, QJsonValue(day), CloseScope::Module);
    // A sum the window sends is a number; one it leaves out is 0.
    const auto sent = [&](const char *param) { return call.find(QLatin1String(param)) != nullptr; };
    // Texts are cut to fixed lengths before storing: one character for biz_all_azonosito, 20 for
    // allapot. An empty pallapot becomes ROGZITES_ALATT, the same state beCopyToTemp gives a
    // copied head.
    execute(db,
            QStringLiteral("update bank_fej_rogz_temp set bankfej_datum = :d, bankfej_nyitoegyenleg = :n, "
                           "bankfej_terheles = :t, bankfej_jovairas = :j, bankfej_nyitoegyenleg_curr = :nc, "
                           "bankfej_terheles_curr = :tc, bankfej_jovairas_curr = :jc, kontroll = :k, "
                           "currency_id = :c, biz_all_azonosito = :a, allapot = :s where bankfej_id = :h"),
            {{"d", day},
             {"n", checkedMoney(call.value("pbankfej_nyitoegyenleg"), call.name, MoneySign::Any, 2, sent("pbankfej_nyitoegyenleg"))},
             {"t", checkedMoney(call.value("pbankfej_terheles"), call.name, MoneySign::NotNegative, 2, sent("pbankfej_terheles"))},
             {"j", checkedMoney(call.value("pbankfej_jovairas"), call.name, MoneySign::NotNegative, 2, sent("pbankfej_jovairas"))},
             {"nc", checkedMoney(call.value("pbankfej_nyitoegyenleg_curr"), call.name)},
             {"tc", checkedMoney(call.value("pbankfej_terheles_curr"), call.name, MoneySign::NotNegative)},
             {"jc", checkedMoney(call.value("pbankfej_jovairas_curr"), call.name, MoneySign::NotNegative)},
             {"k", decimalNumber(call.value("pkontroll"))},
             {"c", keyOrNull(call.value("pcurrency_id"))},
             {"a", text(call.value("pbiz_all_azonosito")).left(1)},
             {"s", text(call.value("pallapot")).isEmpty() ? QStringLiteral("ROGZITES_ALATT")
                                                          : text(call.value("pallapot")).left(20)},
             {"h", headId}});
}

// Checks the serial, the bank account and the free place first, then takes a key and writes. The
// row goes in with its identity only; the amounts, date and state follow through beHeadValues, so
// insert and update apply the same rules to them.
QJsonObject beHeadInsert(Database &db, const ProcedureCall &call)
{
    const qint64 bank = integer(call.value("pbank_id"));
    const QString serial = text(call.value("pbankfej_bizszama")).trimmed();
    const QString day = beDay(call.value("pbankfej_datum"));
    // toInt gives 0 for text that is not a whole number, so "12a" is refused just like an empty,
    // zero or negative serial. The serial itself is stored as text.
    if (serial.isEmpty() || serial.toInt() <= 0)
        beRefuse(-20001, QStringLiteral("A bankkivonat száma kötelező"));
    // Looked up before anything is written, so an unknown bank id gets a clear refusal that names
    // it.
    if (firstRow(db, QStringLiteral("select 1 x from bank_rogz where bank_id = :b"), {{"b", bank}}).isEmpty())
        beRefuse(-20001, QStringLiteral("Nincs ilyen bankszámla: %1").arg(bank));
    const int year = day.isEmpty() ? ServerNow().date().year() : day.left(4).toInt();
    // Bank, year and serial together identify a statement under entry; beCopyToTemp and
    // get_bank_temp_head_amounts find it by the same three. The check does not look at ugyi_id, so
    // a row of the caller's own blocks a second insert too.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from bank_fej_rogz_temp where bank_id = :b and bankfej_ev = :y and "
                                 "bankfej_bizszama = :s"),
                  {{"b", bank}, {"y", year}, {"s", serial}})
             .isEmpty())
        beRefuse(-20384, QStringLiteral("A bankkivonatot más rögzíti"));
    const qint64 id = nextKey(db, "bank_fej_rogz_temp", "bankfej_id");
    // The insert and the update of its values share one savepoint, because beHeadValues can still
    // refuse the date or an amount after the row has been added. A head without its values should
    // not be left behind.
    inSavepoint(db, QStringLiteral("bank_fej_ins_temp"), [&] {
        execute(db,
                QStringLiteral("insert into bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bszamlaszam, "
                               "bankfej_bizszama, bankfej_ev, ugyi_id) values (:h, :b, :sz, :s, :y, :u)"),
                {{"h", id},
                 {"b", bank},
                 {"sz", text(call.value("pbankfej_bszamlaszam")).left(40)},
                 {"s", serial},
                 {"y", year},
                 {"u", call.userId}});
        // Has to follow the insert: it updates the row with this id and would otherwise match
        // nothing.
        beHeadValues(db, call, id);
    });
    return QJsonObject{{QStringLiteral("pbankfej_id"), id}};
}

// Changes the values of a head the caller holds. The order is ownership, then year, then values,
// so nothing is written until the first two have passed.
QJsonObject beHeadUpdate(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pbankfej_id"));
    // Read once for two purposes: it refuses a head the caller does not hold, and it supplies the
    // stored year for the comparison below.
    const QJsonObject head = beOwnHead(db, id, call.userId);
    // The statement's year names its serial: a date of another year would move it.
    const QString day = beDay(call.value("pbankfej_datum"));
    // A statement kept under year 2024 accepts another day of 2024 but not one of 2025. The year
    // column is set at insert and is not updated later, so without this check the date and the
    // year in the document number could part.
    if (!day.isEmpty() && day.left(4).toInt() != integer(head.value(QStringLiteral("bankfej_ev"))))
        beRefuse(-20001, QStringLiteral("A bankkivonat éve nem módosítható"));
    beHeadValues(db, call, id);
    return QJsonObject{{QStringLiteral("pbankfej_id"), id}};
}

// The item values both writes store; the invoice number is kept to 30 characters.
void beItemValues(Database &db, const ProcedureCall &call, qint64 itemId)
{
    // Used by beItemInsert and beItemUpdate, after the row exists and the caller's hold on its
    // head has been checked. All checks come before the single update, so a refused value leaves
    // the row as it was. J marks a credit line and T a debit line, which decides the total that
    // beWriteDocument adds the amount to.
    const QString type = text(call.value("pbeki_tipus")).trimmed().toUpper();
    if (type != QLatin1String("J") && type != QLatin1String("T"))
        beRefuse(-20001, QStringLiteral("Hibás tétel típus"));
    // The sign is left open, but an amount of zero is refused below.
    const double amount = checkedMoney(call.value("pbtorzs_osszeg"), call.name, MoneySign::Any, 2, true);
    // Called only for the check it makes; the result is dropped, and the amount stored further
    // down is read again with decimalNumber.
    checkedMoney(call.value("pbtorzs_dev_osszeg"), call.name);
    if (amount == 0)
        beRefuse(-20001, QStringLiteral("Az összeg nem lehet nulla"));
    // A rate that reads as 0 is stored as 1, so an item in the home currency can be sent without
    // one. beCopyToTemp applies the same rule to booked items.
    double rate = decimalNumber(call.value("prate"));
    if (rate == 0)
        rate = 1;
    // A line's currency is one fact: its code is its id's. The books read the code, the
    // accounts the id; a code the id does not name is refused, a missing one taken from it.
    QJsonValue currencyId = keyOrNull(call.value("pdevizanem_id"));
    // Trimmed and put in upper case so that " eur " matches EUR, both in the lookup by code and in
    // the comparison with the code found by id.
    QString currencyCode = text(call.value("pdevizanem")).trimmed().toUpper();
    // With neither id nor code the lookup is skipped and the item is stored without a currency.
    // beWriteDocument then books its currency code as the bank account's.
    if (isSet(currencyId) || !currencyCode.isEmpty()) {
        // The id decides when it is set, and the code is used for the search only when there is no
        // id. The same :c therefore carries a key in one query and an upper-case code in the
        // other.
        const QJsonObject known = firstRow(
            db,
            isSet(currencyId) ? QStringLiteral("select currency_id, iso_code from currency where currency_id = :c")
                              : QStringLiteral("select currency_id, iso_code from currency where upper(iso_code) = :c"),
            {{"c", isSet(currencyId) ? currencyId : QJsonValue(currencyCode)}});
        // Refuses an id or code that the currency table does not hold, and an id whose code
        // differs from the one sent. An id of the EUR row with code "HUF" is refused; the same id
        // with an empty code passes and takes EUR.
        if (known.isEmpty() ||
            (!currencyCode.isEmpty() && text(known.value(QStringLiteral("iso_code"))).toUpper() != currencyCode))
            beRefuse(-20001, QStringLiteral("A tétel devizaneme és devizakódja nem egyezik"));
        // Both values are taken from the row found, so a line sent with the code alone gains its
        // id, and the code is stored in the table's own spelling.
        currencyId = known.value(QStringLiteral("currency_id"));
        currencyCode = text(known.value(QStringLiteral("iso_code")));
    }
    // As with the head, all these columns are rewritten on each call, so the caller must send the
    // complete item and not only what changed. Line number, gyujto_sorsz, gy and the head id are
    // not listed: they keep what the insert gave them.
    execute(db,
            QStringLiteral(
                "update bank_torzs_rogz_temp set beki_tipus = :bt, jogcim_id = :jid, jogc_id = :jc, "
                "btorzs_jogcim_szoveg = :js, btorzs_megnevezes = :m, btorzs_osszeg = :a, fkv_osszeg = :fa, "
                "btorzs_dev_osszeg = :da, devizanem_id = :dv, devizanem = :dn, rate = :r, manual = :man, "
                "knyvcim_id = :p, partnernev = :pn, szlafej_id = :inv, szamlasz = :sz, inv_value = :iv, "
                "inv_iso_code = :ii, foly_id = :f, technikai = :te, telep_id = :tid, site_code = :sc, "
                "inv_site_code = :isc, ktg_id = :k, ktg_nev = :kn, brand_id = :br, order_no = :o, "
                "projectguid = :pg, variable_symbol = :vs, specific_symbol = :ss, constant_symbol = :cs, "
                "item_date = :idt, ebank_item_id = :e where btorzs_id = :id"),
            {{"bt", type},
             {"jid", keyOrNull(call.value("pjogcim_id"))},
             {"jc", text(call.value("pjogc_id")).left(20)},
             {"js", text(call.value("pbtorzs_jogcim_szoveg")).left(100)},
             {"m", text(call.value("pbtorzs_megnevezes")).left(200)},
             {"a", amount},
             {"fa", decimalNumber(call.value("pfkv_osszeg"))},
             {"da", decimalNumber(call.value("pbtorzs_dev_osszeg"))},
             {"dv", currencyId},
             {"dn", currencyCode.left(3)},
             {"r", rate},
             {"man", text(call.value("pmanual")).left(1)},
             {"p", keyOrNull(call.value("pknyvcim_id"))},
             {"pn", text(call.value("ppartnernev")).left(100)},
             {"inv", keyOrNull(call.value("pszlafej_id"))},
             {"sz", text(call.value("pszamlasz")).left(30)},
             {"iv", decimalNumber(call.value("pinv_value"))},
             {"ii", text(call.value("pinv_iso_code")).left(3)},
             {"f", keyOrNull(call.value("pfoly_id"))},
             {"te", text(call.value("ptechnikai")).left(1)},
             {"tid", keyOrNull(call.value("ptelep_id"))},
             {"sc", text(call.value("psite_code")).left(20)},
             {"isc", text(call.value("pinv_site_code")).left(20)},
             {"k", keyOrNull(call.value("pktg_id"))},
             {"kn", text(call.value("pktg_nev")).left(60)},
             {"br", keyOrNull(call.value("pbrand_id"))},
             {"o", text(call.value("porder_no")).left(30)},
             {"pg", text(call.value("pPROJECTGUID")).left(40)},
             {"vs", text(call.value("pVARIABLE_SYMBOL")).left(30)},
             {"ss", text(call.value("pSPECIFIC_SYMBOL")).left(30)},
             {"cs", text(call.value("pCONSTANT_SYMBOL")).left(30)},
             {"idt", beDay(call.value("pitem_date"))},
             {"e", keyOrNull(call.value("pebank_item_id"))},
             {"id", itemId}});
}

// Adds an item under a head the caller holds. The row first gets its place in the statement, then
// beItemValues fills in the rest, which keeps one set of rules for new and changed items.
QJsonObject beItemInsert(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("pbankfej_id"));
    // The row returned is not needed here; the call is made for its refusals, and before a key is
    // taken.
    beOwnHead(db, head, call.userId);
    const qint64 id = nextKey(db, "bank_torzs_rogz_temp", "btorzs_id");
    // beItemValues can refuse the type, amount or currency after the row has been inserted, so the
    // two steps share one savepoint.
    inSavepoint(db, QStringLiteral("bank_tet_ins_temp"), [&] {
        // The 'J' is only a filler: beItemValues, a few lines below, replaces it with the type the
        // caller sent. Line number and gyujto_sorsz are fixed here, since that update does not
        // touch them.
        execute(db,
                QStringLiteral("insert into bank_torzs_rogz_temp (btorzs_id, bankfej_id, sorsz, gyujto_sorsz, gy, "
                               "beki_tipus, ugyi_id) values (:id, :h, :s, :g, :gy, 'J', :u)"),
                {{"id", id},
                 {"h", head},
                 {"s", integer(call.value("psorsz"))},
                 {"g", integer(call.value("pgyujto_sorsz"))},
                 {"gy", text(call.value("pgy")).left(1)},
                 {"u", call.userId}});
        beItemValues(db, call, id);
    });
    // The id goes back as the procedure's text out value, padded as the database pads it.
    return QJsonObject{{QStringLiteral("pbtorzs_id"), QStringLiteral(" %1 ").arg(id)}};
}

// An item is owned through its head. The item row has a ugyi_id too, but it is not consulted; the
// head is looked up from the item and checked with beOwnHead, so items and head cannot give
// different answers about who may change them.
qint64 beOwnItemHead(Database &db, qint64 itemId, qint64 userId)
{
    const QJsonObject item = firstRow(
        db, QStringLiteral("select bankfej_id from bank_torzs_rogz_temp where btorzs_id = :id"), {{"id", itemId}});
    // Without this refusal an unknown item id would go on to beOwnHead with no head id and be
    // reported as a missing statement instead of a missing item.
    if (item.isEmpty())
        beRefuse(-20001, QStringLiteral("Nincs ilyen bank tétel: %1").arg(itemId));
    const qint64 head = integer(item.value(QStringLiteral("bankfej_id")));
    beOwnHead(db, head, userId);
    return head;
}

// Rewrites the values of an item whose head the caller holds; the item stays under its head and
// keeps its line number. The id goes back as a number here, while beItemInsert returns it as
// padded text.
QJsonObject beItemUpdate(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pbtorzs_id"));
    beOwnItemHead(db, id, call.userId);
    beItemValues(db, call, id);
    return QJsonObject{{QStringLiteral("pbtorzs_id"), id}};
}

// One payment of a spreadsheet that replaces a lump-sum item: a line number the statement
// has already is refused as written before.
QJsonObject beImportedItem(Database &db, const ProcedureCall &call)
{
    // The parameter names differ from those of beItemInsert (pbank_head_id for the head, pSorsz
    // for the line), so the two procedures cannot share a call as it stands.
    const qint64 head = integer(call.value("pbank_head_id"));
    // Kept for more than the ownership check: the head's currency_id becomes the currency of the
    // imported item, since the call brings none.
    const QJsonObject own = beOwnHead(db, head, call.userId);
    const qint64 line = integer(call.value("pSorsz"));
    // The line number works as the mark of a row already imported. Sending the same spreadsheet
    // again into the same statement stops at the first line already present, where it would
    // otherwise add the payment twice.
    if (!firstRow(db, QStringLiteral("select 1 x from bank_torzs_rogz_temp where bankfej_id = :h and sorsz = :s"),
                  {{"h", head}, {"s", line}})
             .isEmpty())
        beRefuse(-20001, QStringLiteral("Már felírt tétel: %1").arg(line));
    // Here everything other than J counts as a debit line, where beItemValues refuses an unknown
    // type.
    const QString type = text(call.value("pBEKI_TIPUS")).trimmed().toUpper() == QLatin1String("J") ? QStringLiteral("J")
                                                                                                  : QStringLiteral("T");
    const double amount = decimalNumber(call.value("pbtorzs_osszeg"));
    // One amount fills btorzs_osszeg, fkv_osszeg and btorzs_dev_osszeg, with rate 1: an imported
    // 250 is stored as 250 in all three. The currency code is looked up from the head's currency
    // id, so code and id agree as beItemValues demands. No invoice is set, so such a line pays
    // none unless it is changed later.
    execute(db,
            QStringLiteral("insert into bank_torzs_rogz_temp (btorzs_id, bankfej_id, sorsz, gyujto_sorsz, gy, "
                           "beki_tipus, jogcim_id, btorzs_jogcim_szoveg, btorzs_megnevezes, btorzs_osszeg, "
                           "fkv_osszeg, btorzs_dev_osszeg, devizanem_id, devizanem, rate, partnernev, szamlasz, "
                           "site_code, ugyi_id) values (:id, :h, :s, :s, 'N', :t, :j, :jn, :m, :a, :a, :a, :c, "
                           "(select iso_code from currency where currency_id = :c), 1, :p, :sz, :sc, :u)"),
            {{"id", nextKey(db, "bank_torzs_rogz_temp", "btorzs_id")},
             {"h", head},
             {"s", line},
             {"t", type},
             {"j", keyOrNull(call.value("pjogcim_id"))},
             {"jn", text(call.value("pjogc_megnevezes")).left(100)},
             {"m", text(call.value("pbtorzs_megnevezes")).left(200)},
             {"a", amount},
             {"c", own.value(QStringLiteral("currency_id"))},
             {"p", text(call.value("ppartnernev")).left(100)},
             {"sz", text(call.value("pszamlasz")).left(30)},
             {"sc", text(call.value("psite_code")).left(20)},
             {"u", call.userId}});
    return QJsonObject();
}

// The copy of a booked statement (or of one under entry) into the temporary tables; the
// booked document's guid comes back, empty for a new statement.
QJsonObject beCopyToTemp(Database &db, const ProcedureCall &call)
{
    // There are three outcomes: the statement is already under entry and its guid is returned, it
    // is not booked and an empty guid is returned, or it is booked and gets copied. Only the last
    // one writes anything.
    const qint64 bank = integer(call.value("pbank_id"));
    const QString serial = text(call.value("psorszam")).trimmed();
    const qint64 year = integer(call.value("pev"));
    // Looked up before the booked document, so a copy already being changed is found first and is
    // not overwritten by a fresh one.
    const QJsonObject kept = firstRow(db,
                                      QStringLiteral("select ugyi_id, bank_document_guid from bank_fej_rogz_temp "
                                                     "where bank_id = :b and bankfej_ev = :y and bankfej_bizszama = :s"),
                                      {{"b", bank}, {"y", year}, {"s", serial}});
    if (!kept.isEmpty()) {
        if (integer(kept.value(QStringLiteral("ugyi_id"))) != call.userId)
            beRefuse(-20384, QStringLiteral("A bankkivonatot más rögzíti"));
        // The caller's own unfinished entry is left untouched, with the changes typed so far. The
        // guid is empty text when that entry is a new statement that has not been booked yet.
        return QJsonObject{{QStringLiteral("o_guid"), text(kept.value(QStringLiteral("bank_document_guid")))}};
    }
    // The booked serial is compared as a number, while the temporary head keeps it as text, hence
    // the toInt. The year is not a column of its own here but is read from document_date as
    // four-digit text, so :y is bound as a string.
    const QJsonObject booked = firstRow(
        db,
        QStringLiteral("select d.*, b.bank_teljes_szam from bank_document d join bank_rogz b on b.bank_id = "
                       "d.bank_account_id where d.bank_account_id = :b and d.document_number_external = :s and "
                       "strftime('%Y', d.document_date) = :y"),
        {{"b", bank}, {"s", serial.toInt()}, {"y", QString::number(year)}});
    // An unbooked statement is no error. No head is created here; that is left to beHeadInsert,
    // which also has the date and the amounts.
    if (booked.isEmpty())
        return QJsonObject{{QStringLiteral("o_guid"), QString()}};
    const QString guid = text(booked.value(QStringLiteral("guid")));
    const qint64 head = nextKey(db, "bank_fej_rogz_temp", "bankfej_id");
    // Head and items are copied in one savepoint, since a head with only part of its items would
    // later be booked as if it were the whole statement.
    inSavepoint(db, QStringLiteral("copy_bank_documet_to_temp"), [&] {
        // Copying d.guid into bank_document_guid is what ties the entry to its document:
        // beWriteDocument rewrites that document when the guid is there and creates a new one when
        // it is empty. The currency comes from the bank account, not from the document.
        execute(db,
                QStringLiteral(
                    "insert into bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bszamlaszam, bankfej_bizszama, "
                    "bankfej_ev, bankfej_datum, bankfej_nyitoegyenleg, bankfej_terheles, bankfej_jovairas, "
                    "bankfej_nyitoegyenleg_curr, bankfej_terheles_curr, bankfej_jovairas_curr, currency_id, "
                    "biz_all_azonosito, allapot, ugyi_id, bank_document_guid) select :h, d.bank_account_id, "
                    "b.bank_teljes_szam, :s, :y, d.document_date, d.opening_balance_amount, d.debit_amount_total, "
                    "d.credit_amount_total, d.opening_balance_amount_curr, d.debit_amount_total_curr, "
                    "d.credit_amount_total_curr, b.deviza, 'r', 'ROGZITES_ALATT', :u, d.guid from bank_document d "
                    "join bank_rogz b on b.bank_id = d.bank_account_id where d.guid = :g"),
                {{"h", head}, {"s", serial}, {"y", year}, {"u", call.userId}, {"g", guid}});
        // Read in item_no order, and item_no becomes the temporary line number, so the user sees
        // the lines as they were booked.
        for (const QJsonObject &item :
             select(db, QStringLiteral("select * from bank_document_item where bank_document_id = :d order by item_no"),
                    {{"d", booked.value(QStringLiteral("id"))}})) {
            // Booked items hold the direction as a number, temporary ones as a letter: 1 becomes
            // J, other values become T. beWriteDocument turns J back into 1 and T into 2.
            const bool credit = integer(item.value(QStringLiteral("in_out"))) == 1;
            // The two tables name the same things differently: customer_id is knyvcim_id here,
            // inv_id is szlafej_id, filing_prefix is szamlasz, costcover_id is ktg_id and memo is
            // btorzs_megnevezes. beWriteDocument holds the same mapping the other way round, so a
            // column added to one belongs in the other too, or its value is lost when a booked
            // statement is changed.
            execute(db,
                    QStringLiteral(
                        "insert into bank_torzs_rogz_temp (btorzs_id, bankfej_id, sorsz, gyujto_sorsz, gy, "
                        "beki_tipus, jogcim_id, jogc_id, btorzs_megnevezes, btorzs_osszeg, fkv_osszeg, "
                        "btorzs_dev_osszeg, devizanem_id, devizanem, rate, knyvcim_id, partnernev, szlafej_id, "
                        "szamlasz, ktg_id, projectguid, variable_symbol, item_date, ugyi_id) values (:id, :h, :s, "
                        ":s, 'N', :bt, :jid, :jc, :m, :a, :a, :da, :dv, :dn, :r, :p, :pn, :inv, :sz, :k, :pg, :vs, "
                        ":idt, :u)"),
                    {{"id", nextKey(db, "bank_torzs_rogz_temp", "btorzs_id")},
                     {"h", head},
                     {"s", item.value(QStringLiteral("item_no"))},
                     {"bt", credit ? QStringLiteral("J") : QStringLiteral("T")},
                     {"jid", item.value(QStringLiteral("jogcim_id"))},
                     {"jc", text(item.value(QStringLiteral("jogc_id")))},
                     {"m", item.value(QStringLiteral("memo"))},
                     {"a", item.value(QStringLiteral("item_amount"))},
                     {"da", item.value(QStringLiteral("item_amount_curr"))},
                     {"dv", item.value(QStringLiteral("devizanem_id"))},
                     {"dn", item.value(QStringLiteral("currency_iso_code"))},
                     {"r", decimalNumber(item.value(QStringLiteral("rate"))) == 0 ? 1.0
                                                                                  : decimalNumber(item.value(QStringLiteral("rate")))},
                     {"p", item.value(QStringLiteral("customer_id"))},
                     {"pn", item.value(QStringLiteral("partner_name"))},
                     {"inv", item.value(QStringLiteral("inv_id"))},
                     {"sz", item.value(QStringLiteral("filing_prefix"))},
                     {"k", item.value(QStringLiteral("costcover_id"))},
                     {"pg", item.value(QStringLiteral("projectguid"))},
                     {"vs", item.value(QStringLiteral("variable_symbol"))},
                     {"idt", item.value(QStringLiteral("item_date"))},
                     {"u", call.userId}});
        }
    });
    return QJsonObject{{QStringLiteral("o_guid"), guid}};
}

// The booked document from the temporary tables: a new one, or the copied one rewritten.
QJsonObject beWriteDocument(Database &db, qint64 headId, qint64 userId)
{
    // Checks first, then writes everything in one savepoint. In order: take back what the
    // document's earlier lines paid, store the head, store the lines, record the new payments, and
    // only then drop the temporary rows. The ownership check comes first, as in the other steps.
    const QJsonObject head = beOwnHead(db, headId, userId);
    const QString day = text(head.value(QStringLiteral("bankfej_datum")));
    // The day is checked again although beHeadValues has done so: it may have been closed since,
    // and a head made by beCopyToTemp has not been through that check at all.
    refuseClosedDay(db, QJsonValue(day), CloseScope::Module);
    // btorzs_id breaks ties between items with the same sorsz, so the order, and with it the
    // booked line numbers, is the same on each run.
    const QList<QJsonObject> items =
        select(db, QStringLiteral("select * from bank_torzs_rogz_temp where bankfej_id = :h order by sorsz, btorzs_id"),
               {{"h", headId}});
    // Stops before any booked row is touched, so an emptied copy cannot wipe the lines of its
    // document.
    if (items.isEmpty())
        beRefuse(-20101, QStringLiteral("A bankkivonatnak nincs tétele"));
    // The lines give the head's debits and credits, to the cent.
    double debits = 0, credits = 0;
    // Items of type T add to the debits and the others to the credits. Two T items of 100.10 and
    // 50 with one J item of 30 give debits of 150.10 and credits of 30.
    for (const QJsonObject &item : items)
        (text(item.value(QStringLiteral("beki_tipus"))) == QLatin1String("T") ? debits : credits) +=
            decimalNumber(item.value(QStringLiteral("btorzs_osszeg")));
    // The document stores the head's totals, not these sums, so they must agree before writing.
    // With the items above, a head with bankfej_terheles 150 is refused, since the lines come to
    // 150.10.
    requireMoneyAgrees(debits, decimalNumber(head.value(QStringLiteral("bankfej_terheles"))), 2,
                       QStringLiteral("A tételek terhelése <> a kivonat terhelése"));
    requireMoneyAgrees(credits, decimalNumber(head.value(QStringLiteral("bankfej_jovairas"))), 2,
                       QStringLiteral("A tételek jóváírása <> a kivonat jóváírása"));
    const qint64 bank = integer(head.value(QStringLiteral("bank_id")));
    // A left join, so that an account without a known currency still yields its prefix; the
    // currency then falls back to HUF below.
    const QJsonObject account = firstRow(
        db, QStringLiteral("select b.bank_prefix, c.iso_code from bank_rogz b left join currency c on c.currency_id = "
                           "b.deviza where b.bank_id = :b"),
        {{"b", bank}});
    const int serial = text(head.value(QStringLiteral("bankfej_bizszama"))).toInt();
    // Decides the path further down: empty means a new document, and a value names the one to
    // rewrite. In the first case it is filled in when the document is created, so later steps can
    // use it either way.
    QString guid = text(head.value(QStringLiteral("bank_document_guid")));
    QString iso = text(account.value(QStringLiteral("iso_code")));
    if (iso.isEmpty())
        iso = QStringLiteral("HUF");
    const QString prefix = text(account.value(QStringLiteral("bank_prefix"))).isEmpty()
                               ? QStringLiteral("BK")
                               : text(account.value(QStringLiteral("bank_prefix")));
    // Prefix BK, year 2024 and serial 7 give "BK-2024/0007". The serial is filled with zeros to
    // four digits, and a longer one is kept whole: 12345 stays 12345. Items and the customer's
    // account carry this number as well.
    const QString number = QStringLiteral("%1-%2/%3")
                               .arg(prefix)
                               .arg(integer(head.value(QStringLiteral("bankfej_ev"))))
                               .arg(serial, 4, 10, QLatin1Char('0'));
    // Booked lines, invoice payments, customer account and temporary rows have to change together;
    // half of these steps would leave payments without their lines or lines without their
    // payments.
    inSavepoint(db, QStringLiteral("write_bank_document_from_tmp"), [&] {
        qint64 docId = 0;
        // The invoices whose payments by the document's earlier lines were taken back.
        QList<qint64> takenBack;
        // A rewrite keeps the row in bank_document with its id and guid, so what refers to them
        // still holds. Only the lines are deleted and written anew.
        if (!guid.isEmpty()) {
            docId = integer(firstRow(db, QStringLiteral("select id from bank_document where guid = :g"), {{"g", guid}})
                                .value(QStringLiteral("id")));
            // What the document's lines paid on invoices goes back before its new lines pay.
            QList<InvoicePaymentLine> paid;
            // These must be read before the delete further down, because the booked lines are the
            // only source here for what was paid earlier. Lines without an invoice are left out by
            // the where clause. The number in in_out is turned into J or T, the form the new lines
            // use as well.
            for (const QJsonObject &item :
                 select(db, QStringLiteral("select inv_id, in_out, devizanem_id, item_amount, item_amount_curr from "
                                           "bank_document_item where bank_document_id = :d and inv_id is not null"),
                        {{"d", docId}}))
                paid << InvoicePaymentLine{integer(item.value(QStringLiteral("inv_id"))),
                                           integer(item.value(QStringLiteral("in_out"))) == 1 ? QStringLiteral("J")
                                                                                             : QStringLiteral("T"),
                                           integer(item.value(QStringLiteral("devizanem_id"))),
                                           decimalNumber(item.value(QStringLiteral("item_amount"))),
                                           decimalNumber(item.value(QStringLiteral("item_amount_curr")))};
            // Gives an amount for each invoice id. The unchecked variant is used for amounts that
            // are already booked and are about to be taken back, while the new lines below go
            // through InvoicePayments.
            const QHash<qint64, double> before = InvoicePaymentsUnchecked(db, paid);
            RecordInvoicePayments(db, before, true);
            // The ids are kept because the user may have removed an invoice from the lines: the
            // new payments would not mention it, yet its paid sum has changed and is checked at
            // the end.
            takenBack = before.keys();
            // The document is named by the same 3 and guid that the recording below uses; the two
            // calls must stay in step for a rewrite to find its earlier entries.
            RemovePaymentsFromCustomerAccount(db, PayingDocument{3, guid, {}, {}, {}});
            execute(db, QStringLiteral("delete from bank_document_item where bank_document_id = :d"), {{"d", docId}});
        } else {
            // The guid is built from the new key: id 57 gives "{BD-57}".
            docId = nextKey(db, "bank_document", "id");
            guid = QStringLiteral("{BD-%1}").arg(docId);
            // Inserts only what identifies the document and who made it. The balances and totals
            // come from the update below, which the rewriting path shares, so they are set in one
            // place.
            execute(db,
                    QStringLiteral("insert into bank_document (id, guid, bank_account_id, document_number, "
                                   "document_number_external, document_date, record_create_user_id, "
                                   "record_create_date) values (:id, :g, :b, :n, :s, :d, :u, sysdate)"),
                    {{"id", docId}, {"g", guid}, {"b", bank}, {"n", number}, {"s", serial}, {"d", day}, {"u", userId}});
        }
        // Runs for new and rewritten documents alike. nullif turns an ebank_head_id of 0 into
        // null, so a statement without an electronic one behind it holds no reference instead of a
        // reference to 0.
        execute(db,
                QStringLiteral("update bank_document set document_date = :d, opening_balance_amount = :n, "
                               "debit_amount_total = :t, credit_amount_total = :j, opening_balance_amount_curr = :nc, "
                               "debit_amount_total_curr = :tc, credit_amount_total_curr = :jc, currency_iso_code = "
                               ":iso, ebank_statement_head_id = nullif(:eh, 0) where id = :id"),
                {{"d", day},
                 {"n", head.value(QStringLiteral("bankfej_nyitoegyenleg"))},
                 {"t", head.value(QStringLiteral("bankfej_terheles"))},
                 {"j", head.value(QStringLiteral("bankfej_jovairas"))},
                 {"nc", head.value(QStringLiteral("bankfej_nyitoegyenleg_curr"))},
                 {"tc", head.value(QStringLiteral("bankfej_terheles_curr"))},
                 {"jc", head.value(QStringLiteral("bankfej_jovairas_curr"))},
                 {"iso", iso},
                 {"eh", integer(head.value(QStringLiteral("ebank_head_id")))},
                 {"id", docId}});
        // Booked lines are numbered from 1 without gaps, whatever sorsz they had: items with sorsz
        // 1, 4 and 4 are booked as 1, 2 and 3.
        int line = 0;
        for (const QJsonObject &item : items) {
            const qint64 id = nextKey(db, "bank_document_item", "id");
            // Two values have a fallback: an item without a currency code takes the account's, and
            // one without its own date takes the statement's day. Number and day are repeated on
            // each line from the head, so they match the document.
            execute(db,
                    QStringLiteral(
                        "insert into bank_document_item (id, guid, customer_id, document_number, document_date, "
                        "item_amount, in_out, record_create_user_id, bank_document_id, item_no, item_amount_curr, "
                        "devizanem_id, currency_iso_code, jogc_id, memo, variable_symbol, filing_prefix, item_date, "
                        "costcover_id, projectguid, jogcim_id, partner_name, inv_id, rate) values (:id, :g, :c, :n, "
                        ":d, :a, :io, :u, :doc, :no, :da, :dv, :iso, :jc, :m, :vs, :sz, :idt, :k, :pg, :jid, :pn, "
                        ":inv, :r)"),
                    {{"id", id},
                     {"g", QStringLiteral("{BDI-%1}").arg(id)},
                     {"c", item.value(QStringLiteral("knyvcim_id"))},
                     {"n", number},
                     {"d", day},
                     {"a", item.value(QStringLiteral("btorzs_osszeg"))},
                     {"io", text(item.value(QStringLiteral("beki_tipus"))) == QLatin1String("J") ? 1 : 2},
                     {"u", userId},
                     {"doc", docId},
                     {"no", ++line},
                     {"da", item.value(QStringLiteral("btorzs_dev_osszeg"))},
                     {"dv", item.value(QStringLiteral("devizanem_id"))},
                     {"iso", text(item.value(QStringLiteral("devizanem"))).isEmpty()
                                 ? iso
                                 : text(item.value(QStringLiteral("devizanem")))},
                     {"jc", integer(item.value(QStringLiteral("jogc_id")))},
                     {"m", item.value(QStringLiteral("btorzs_megnevezes"))},
                     {"vs", item.value(QStringLiteral("variable_symbol"))},
                     {"sz", item.value(QStringLiteral("szamlasz"))},
                     {"idt", isSet(item.value(QStringLiteral("item_date"))) ? item.value(QStringLiteral("item_date"))
                                                                            : QJsonValue(day)},
                     {"k", item.value(QStringLiteral("ktg_id"))},
                     {"pg", item.value(QStringLiteral("projectguid"))},
                     {"jid", item.value(QStringLiteral("jogcim_id"))},
                     {"pn", item.value(QStringLiteral("partnernev"))},
                     {"inv", item.value(QStringLiteral("szlafej_id"))},
                     {"r", item.value(QStringLiteral("rate"))}});
        }
        // A line naming an invoice pays it (in the invoice's currency), as a cash document's does.
        QList<InvoicePaymentLine> paying;
        // Built from the same items that were just stored, with the direction already as J or T.
        // All of them go in, including those without an invoice, whereas the read of the earlier
        // lines filtered these out.
        for (const QJsonObject &item : items)
            paying << InvoicePaymentLine{integer(item.value(QStringLiteral("szlafej_id"))),
                                         text(item.value(QStringLiteral("beki_tipus"))),
                                         integer(item.value(QStringLiteral("devizanem_id"))),
                                         decimalNumber(item.value(QStringLiteral("btorzs_osszeg"))),
                                         decimalNumber(item.value(QStringLiteral("btorzs_dev_osszeg")))};
        // Works on the state after the earlier payments were taken back. Done sooner, a statement
        // saved again without changes would meet its own former payment on each invoice.
        const QHash<qint64, double> payments = InvoicePayments(db, paying);
        RecordInvoicePayments(db, payments);
        // Placed after the new payments, so that an invoice is judged by its final sum and not by
        // the state between taking back and paying again. For a new document the list is empty.
        RequireInvoicesPaidWithinTotals(db, takenBack);
        // What the statement paid stands on the customer's account as a cash desk's payment does.
        RecordPaymentsOnCustomerAccount(
            db, PayingDocument{3, guid, QJsonValue(number), dayOf(QJsonValue(day)), QJsonValue()}, payments,
            userId);
        // Deleted last, within the same savepoint, so the entry is still there if a step above
        // refuses. Items go before the head, as they refer to it by bankfej_id. To change the
        // statement again it has to be copied back through beCopyToTemp.
        execute(db, QStringLiteral("delete from bank_torzs_rogz_temp where bankfej_id = :h"), {{"h", headId}});
        execute(db, QStringLiteral("delete from bank_fej_rogz_temp where bankfej_id = :h"), {{"h", headId}});
        PlaceBankStatementOnTray(db, docId);
    });
    // ERROR is 0 whenever this line is reached: a refusal leaves the function as an exception and
    // does not come back through this field.
    return QJsonObject{{QStringLiteral("ERROR"), 0}, {QStringLiteral("GUID"), guid}};
}

// The columns of one item as the item window reads it.
const char *const kBeItemColumns =
    "t.btorzs_id, t.szamlasz, t.beki_tipus, t.devizanem_id, h.currency_id, t.jogcim_id, t.jogc_id, "
    "nvl(c.cus_name, t.partnernev) cus_name, t.knyvcim_id, t.szlafej_id, t.foly_id, t.telep_id, "
    "t.btorzs_megnevezes, t.btorzs_osszeg, t.btorzs_dev_osszeg, t.inv_value, t.inv_iso_code, t.ktg_id, "
    "t.technikai, t.rate, t.brand_id, t.order_no, t.manual, t.variable_symbol, t.specific_symbol, "
    "t.constant_symbol, t.item_date, t.ebank_item_id, t.projectguid, t.sorsz, t.devizanem, 0 dep ";

// The open invoices a bank item may pay, from the partner's account items that carry an
// invoice: their signed value (a credit note below 0: on either side an invoice stands as
// what was invoiced, the customer's debit and the supplier's "sup_debit"), what is still
// open of it, and its currency. The type list arrives as text ("( 1, 2, 5 )"); only its
// whole numbers are kept.
const char *const kBeInvoiceColumns =
    "select a.inv_id, a.document_number filing_prefix, a.variable_symbol, a.document_date perform_date, "
    "c.currency_id, a.currency_iso_code devnem_iso, null brand_id, "
    "case a.customer_account_type_id when 1 then a.cus_debit_amount - a.cus_credit_amount "
    "else a.sup_debit_amount - a.sup_credit_amount end szert, "
    "abs(case a.customer_account_type_id when 1 then a.cus_debit_amount - a.cus_credit_amount "
    "else a.sup_credit_amount - a.sup_debit_amount end) - (select nvl(sum(r.amount), 0) from "
    "customer_account_relation r where r.acc_guid_1 = a.guid or r.acc_guid_2 = a.guid) ertek, "
    "abs(case a.customer_account_type_id when 1 then a.cus_debit_amount_curr - a.cus_credit_amount_curr "
    "else a.sup_credit_amount_curr - a.sup_debit_amount_curr end) - (select nvl(sum(nvl(r.amount_curr, "
    "r.amount)), 0) from customer_account_relation r where r.acc_guid_1 = a.guid or r.acc_guid_2 = a.guid) "
    "dev_ertek from customer_account a left join currency c on c.iso_code = a.currency_iso_code ";

// "( 1, 2, 5 )" becomes "1,2,5", and "(3, x, 0)" becomes "3", since toInt gives 0 for text and
// only ids above 0 are kept. The result has no blanks, which the comma search in
// get_invoice_datas_for_bank_temp needs. When nothing is left the text is empty, and that query
// then takes invoices of all types.
QString beTypeList(const QString &sent)
{
    QStringList ids;
    for (const QString &part : QString(sent).remove(u'(').remove(u')').split(u',', Qt::SkipEmptyParts))
        if (const int id = part.trimmed().toInt(); id > 0)
            ids << QString::number(id);
    return ids.join(u',');
}

// Wraps kBeInvoiceColumns and the caller's where clause in an outer select, because ertek is
// computed inside and can only be filtered and joined with the currency code from outside. The
// where text becomes part of the statement itself, so changing values belong in the binds.
QJsonValue beInvoiceRows(Database &db, const QString &where, Binds binds)
{
    // A customer invoice of 100 with 40 settled in customer_account_relation shows szert 100 and
    // ertek 60. With 100 settled, ertek is 0 and the row drops out. A credit note of 100 has szert
    // -100, but its open amount is counted from the absolute value, so it is listed with 100 until
    // settled.
    const QJsonObject result = db.executeQuery(
        QStringLiteral("select x.*, x.ertek || ' ' || x.devnem_iso ertek_iso from (") +
            QLatin1String(kBeInvoiceColumns) + where + QStringLiteral(") x where x.ertek <> 0 order by x.perform_date, x.inv_id"),
        bindList(binds));
    return result;
}

// Registers two kinds of entry points. Server methods answer reads and a few direct writes, and
// check the right inside the handler; procedures run the writing functions above and get their
// right from the list at the end. The handlers hold the database by reference, so it must live as
// long as the server can call them.
void setupBankStatementEntry(AppServer &server)
{
    Database &db = server.database();
    // Called as the first step in the handlers that need the upkeep right, before any argument is
    // read. Each handler keeps its own copy of the lambda.
    const auto karbant = [&db](RpcContext &ctx) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("bank_karbant")});
    };
    // Lists the statements the calling user has under entry, not those of others. The state is
    // returned as display text supplied by the client: pfelir for TEMP_FELIRT and progz for any
    // other state, so the wording stays out of the server.
    server.registerMethod(QStringLiteral("bank_document.get_bank_temp_heads"), byData("the bank statements' upkeep right", {"bank_karbant"}),
                          [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
                              karbant(ctx);
                              const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
                              return db.executeQuery(
                                  QStringLiteral("select bankfej_id, bank_id, bankfej_bizszama, bankfej_datum, "
                                                 "ebank_head_id, bankfej_bszamlaszam, case allapot when "
                                                 "'TEMP_FELIRT' then :f else :r end allapot from bank_fej_rogz_temp "
                                                 "where ugyi_id = :u order by bankfej_datum, bankfej_id"),
                                  bindList({{"u", ctx.session.userId},
                                            {"r", text(memberOf(doc, QStringLiteral("progz")))},
                                            {"f", text(memberOf(doc, QStringLiteral("pfelir")))}}));
                          });
    server.registerMethod(
        QStringLiteral("bank_document.get_bank_temp_items"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            // A pgyujto of 0 returns all items of the head, another value only those with that
            // gyujto_sorsz. to_pay_temp is what would remain open on the invoice after this line:
            // an invoice of 1000 with 300 paid and a line of 200 gives 500. It counts this one
            // line, not others in the statement that name the same invoice, and is null for an
            // item without an invoice.
            return db.executeQuery(
                QStringLiteral("select t.btorzs_id, t.bankfej_id, t.sorsz, t.gyujto_sorsz, t.gy, t.jogcim_id, t.jogc_id, "
                               "t.btorzs_megnevezes, t.btorzs_osszeg, t.fkv_osszeg, t.btorzs_dev_osszeg, "
                               "t.devizanem_id, t.devizanem, t.rate, t.knyvcim_id, t.szlafej_id, t.szamlasz, "
                               "t.inv_value, t.inv_iso_code, t.foly_id, t.technikai, t.telep_id, t.site_code, "
                               "t.inv_site_code, t.ktg_id, t.brand_id, t.projectguid, t.variable_symbol, "
                               "t.item_date, t.ebank_item_id, case t.beki_tipus when 'J' then :cr else :db end "
                               "beki_tipus, nvl(c.cus_name, t.partnernev) partnernev, t.btorzs_jogcim_szoveg, "
                               "nvl(t.ktg_nev, (select g.name from costcover g where g.costcover_id = t.ktg_id)) ktg_nev, "
                               "(select abs(i.curr_netto + i.curr_vat) - paidvalue_curr(i.inv_id) - t.btorzs_dev_osszeg from invoice i "
                               "where i.inv_id = t.szlafej_id) to_pay_temp from bank_torzs_rogz_temp t left join "
                               "customer c on c.cus_id = "
                               "t.knyvcim_id where t.bankfej_id = :h and (:g = 0 or t.gyujto_sorsz = :g) "
                               "order by t.sorsz, t.btorzs_id"),
                bindList({{"h", integer(memberOf(doc, QStringLiteral("pid")))},
                          {"cr", text(memberOf(doc, QStringLiteral("pcredit")))},
                          {"db", text(memberOf(doc, QStringLiteral("pdebit")))},
                          {"g", integer(memberOf(doc, QStringLiteral("pgyujto")))}}));
        });
    // Finds the head by bank, year and serial, and returns no row when another user holds it.
    // befiz and kifiz add up the items' btorzs_dev_osszeg by direction, with 0 when there are
    // none, so the window can set them against the head's totals while items are still being
    // typed.
    server.registerMethod(
        QStringLiteral("bank_document.get_bank_temp_head_amounts"), byData("the bank statements' upkeep right", {"bank_karbant"}),
        [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            return db.executeQuery(
                QStringLiteral(
                    "select h.bankfej_id, h.bank_document_guid, h.bankfej_datum, h.bankfej_nyitoegyenleg, "
                    "h.bankfej_nyitoegyenleg_curr, h.bankfej_jovairas, h.bankfej_terheles, h.bankfej_jovairas_curr, "
                    "h.bankfej_terheles_curr, h.kontroll kontr, h.ebank_head_id, "
                    "(select nvl(sum(t.btorzs_dev_osszeg), 0) from bank_torzs_rogz_temp t where t.bankfej_id = "
                    "h.bankfej_id and t.beki_tipus = 'J') befiz, "
                    "(select nvl(sum(t.btorzs_dev_osszeg), 0) from bank_torzs_rogz_temp t where t.bankfej_id = "
                    "h.bankfej_id and t.beki_tipus <> 'J') kifiz from bank_fej_rogz_temp h where h.bank_id = :b and "
                    "h.bankfej_ev = :y and h.bankfej_bizszama = :s and h.ugyi_id = :u"),
                bindList({{"b", integer(memberOf(doc, QStringLiteral("pbank_id")))},
                          {"y", integer(memberOf(doc, QStringLiteral("pyear")))},
                          {"s", text(memberOf(doc, QStringLiteral("pserilal_no"))).trimmed()},
                          {"u", ctx.session.userId}}));
        });
    server.registerMethod(
        QStringLiteral("bank_document.get_next_serial"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            const qint64 bank = integer(p.at(0)), year = integer(p.at(1));
            // Takes the highest serial from booked documents and from statements under entry, of
            // all users, so a number someone is just typing counts as used. The temporary serial
            // is text and is cast first, since as text "9" would rank above "10". The highest
            // number itself is returned, with nothing added: 11 booked and 12 under entry give 12.
            const QJsonObject row = firstRow(
                db,
                QStringLiteral("select max(s) m from (select document_number_external s from bank_document where "
                               "bank_account_id = :b and strftime('%Y', document_date) = :ys union all select "
                               "cast(bankfej_bizszama as integer) from bank_fej_rogz_temp where bank_id = :b and "
                               "bankfej_ev = :y)"),
                {{"b", bank}, {"y", year}, {"ys", QString::number(year)}});
            return QJsonValue(integer(row.value(QStringLiteral("m"))));
        });
    // Books the statement for the session's user; the id may arrive as text with blanks around it.
    // Text that is no number becomes 0 and ends in the refusal of beOwnHead.
    server.registerMethod(QStringLiteral("bank_document.write_bank_document_from_tmp"), byData("the bank statements' upkeep right", {"bank_karbant"}),
                          [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
                              karbant(ctx);
                              return QJsonValue(beWriteDocument(db, text(p.at(0)).trimmed().toLongLong(),
                                                                ctx.session.userId));
                          });
    server.registerMethod(
        QStringLiteral("bank_document.get_bank_temp_item"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            // The join to the head does two things: it supplies the statement's currency_id and
            // limits the answer to items whose head the caller holds. The id is trimmed because
            // beItemInsert hands it out with a blank on either side.
            return db.executeQuery(QStringLiteral("select ") + QLatin1String(kBeItemColumns) +
                                       QStringLiteral("from bank_torzs_rogz_temp t join bank_fej_rogz_temp h on "
                                                      "h.bankfej_id = t.bankfej_id left join customer c on c.cus_id = "
                                                      "t.knyvcim_id where t.btorzs_id = :id and h.ugyi_id = :u"),
                                   bindList({{"id", text(p.at(0)).trimmed().toLongLong()}, {"u", ctx.session.userId}}));
        });
    server.registerMethod(
        QStringLiteral("bank_document.get_invoice_datas_for_bank_temp"), byData("the bank statements' upkeep right", {"bank_karbant"}),
        [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            // Both the list and the tested id get commas around them, so that only whole ids
            // match: in ",2,12," the id 2 is found as ",2,", while 1 is not found although 12
            // contains the digit.
            return beInvoiceRows(db,
                                 QStringLiteral("where a.inv_id is not null and a.customer_id = :c and "
                                                "a.customer_account_type_id = :t and (:types = '' or instr(',' || "
                                                ":types || ',', ',' || a.inv_type_id || ',') > 0)"),
                                 {{"c", integer(memberOf(doc, QStringLiteral("pcustomer_id")))},
                                  {"t", integer(memberOf(doc, QStringLiteral("acc_type")))},
                                  {"types", beTypeList(text(memberOf(doc, QStringLiteral("inv_types"))))}});
        });
    // Looks up one invoice by id without the partner and type conditions of the list above. It
    // still goes through beInvoiceRows, so an invoice with nothing left open gives no row.
    server.registerMethod(
        QStringLiteral("bank_document.get_one_invoice_data_for_bank_temp"), byData("the bank statements' upkeep right", {"bank_karbant"}),
        [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            return beInvoiceRows(db, QStringLiteral("where a.inv_id = :i"),
                                 {{"i", integer(memberOf(doc, QStringLiteral("pid")))}});
        });
    // A booked item with its statement head, for the read-only window of any caller.
    server.registerMethod(
        QStringLiteral("bank_document.get_bank_document_item"), anyRightOf({"bank_lekerd", "bank_karbant"}), [&db](RpcContext &ctx, const QJsonArray &p) {
            // Either right is enough, since this only reads booked data; the karbant check would
            // shut out users who may query but not enter statements.
            requireOneRight(db, ctx.session.userId, {QStringLiteral("bank_lekerd"), QStringLiteral("bank_karbant")});
            // The columns bear the names of kBeItemColumns so that one window can show both kinds
            // of item. Fields that are not read from a booked item are returned as null, and dep
            // tells the two apart: 1 here, 0 for an item under entry.
            return db.executeQuery(
                QStringLiteral(
                    "select i.id btorzs_id, i.filing_prefix szamlasz, case i.in_out when 1 then 'J' else 'T' end "
                    "beki_tipus, i.devizanem_id, b.deviza currency_id, i.jogcim_id, i.jogc_id, nvl(c.cus_name, "
                    "i.partner_name) cus_name, i.customer_id knyvcim_id, i.inv_id szlafej_id, null foly_id, null "
                    "telep_id, i.memo btorzs_megnevezes, i.item_amount btorzs_osszeg, i.item_amount_curr "
                    "btorzs_dev_osszeg, null inv_value, null inv_iso_code, i.costcover_id ktg_id, null technikai, "
                    "nvl(i.rate, 1) rate, null brand_id, null order_no, null manual, i.variable_symbol, null "
                    "specific_symbol, null constant_symbol, i.item_date, null ebank_item_id, i.projectguid, 1 dep, "
                    "d.document_number, b.bank_teljes_szam bankfej_bszamlaszam, b.name bank_nev, "
                    "d.document_number_external bankfej_bizszama, i.item_no sorsz, d.document_date datum, "
                    "d.opening_balance_amount bankfej_nyitoegyenleg, d.debit_amount_total bankfej_terheles, "
                    "d.credit_amount_total bankfej_jovairas, d.opening_balance_amount_curr "
                    "bankfej_nyitoegyenleg_curr, d.debit_amount_total_curr bankfej_terheles_curr, "
                    "d.credit_amount_total_curr bankfej_jovairas_curr, i.currency_iso_code devizanem from "
                    "bank_document_item i join bank_document d on d.id = i.bank_document_id join bank_rogz b on "
                    "b.bank_id = d.bank_account_id left join customer c on c.cus_id = i.customer_id where i.guid = :g"),
                bindList({{"g", text(p.at(0))}}));
        });
    // The procedure name is matched as text, so its spelling, "documet" included, must stay the
    // same here, in the rights list below and with the callers.
    db.registerProcedure(QStringLiteral("pkg_bank_document.copy_bank_documet_to_temp"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return beCopyToTemp(d, call); });
    db.registerProcedure(QStringLiteral("BANK_FEJ_INS_TEMP"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return beHeadInsert(d, call); });
    db.registerProcedure(QStringLiteral("BANK_FEJ_UPD_TEMP"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return beHeadUpdate(d, call); });
    // Abandons an entry. Only temporary rows go, so a booked statement that was copied for
    // changing stays as it was, with its payments. The items are deleted before the head they
    // refer to.
    db.registerProcedure(QStringLiteral("BANK_FEJ_DEL_TEMP"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("PBANKFEJ_ID"));
        beOwnHead(d, id, call.userId);
        execute(d, QStringLiteral("delete from bank_torzs_rogz_temp where bankfej_id = :h"), {{"h", id}});
        execute(d, QStringLiteral("delete from bank_fej_rogz_temp where bankfej_id = :h"), {{"h", id}});
        return QJsonObject();
    });
    // The transfer batches of an account in a date range, their state as the given texts.
    server.registerMethod(
        QStringLiteral("financial.get_ebank_head_out"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            // The client sends its own short date format along, and both ends of the range are
            // read by it.
            const QString format = text(memberOf(doc, QStringLiteral("ShortDateFormat")));
            const QDate from = clientDate(text(memberOf(doc, QStringLiteral("date_from"))), format);
            const QDate to = clientDate(text(memberOf(doc, QStringLiteral("date_to"))), format);
            // The upper end is the day after date_to with a strict "less than", so a batch stamped
            // in the afternoon of the last day is still included. A date that is missing or cannot
            // be read is bound as empty text, which leaves that end of the range open.
            return db.executeQuery(
                QStringLiteral(
                    "select h.head_id, h.bank_id, b.bank_teljes_szam bank_number, b.name nev, h.statement_date, "
                    "h.flag, case h.flag when 'y' then :feld when 'f' then :felirt when 'n' then :beerk else :rogz "
                    "end wflag, (select nvl(sum(i.amount), 0) from ebank_item_out i where i.head_id = h.head_id) "
                    "total from ebank_head h join bank_rogz b on b.bank_id = h.bank_id where h.bank_id = :b and "
                    "(:df = '' or h.statement_date >= :df) and (:dt = '' or h.statement_date < :dt) "
                    "order by h.statement_date, h.head_id"),
                bindList({{"b", integer(memberOf(doc, QStringLiteral("pbank_id")))},
                          {"df", from.isValid() ? from.toString(Qt::ISODate) : QString()},
                          {"dt", to.isValid() ? to.addDays(1).toString(Qt::ISODate) : QString()},
                          {"felirt", text(memberOf(doc, QStringLiteral("pfelirt")))},
                          {"feld", text(memberOf(doc, QStringLiteral("pfeld")))},
                          {"rogz", text(memberOf(doc, QStringLiteral("progz")))},
                          {"beerk", text(memberOf(doc, QStringLiteral("pbeerk")))}}));
        });
    // Sets the state of a transfer batch. Only the first character of the flag is used, and it
    // must be y, f or n, the three values get_ebank_head_out tells apart; an empty flag puts the
    // batch back to open.
    server.registerMethod(QStringLiteral("financial.EBankHeaderUpdate"), byData("the bank statements' upkeep right", {"bank_karbant"}),
                          [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
                              karbant(ctx);
                              const qint64 head = text(p.at(0)).trimmed().toLongLong();
                              const QString flag = text(p.at(1)).trimmed().left(1);
                              if (head <= 0 || (!flag.isEmpty() && !QStringLiteral("yfn").contains(flag)))
                                  beRefuse(-20001, QStringLiteral("Hibás átutalási csomag: %1").arg(head));
                              // An empty flag is stored as null, the open state that
                              // EBANK_HEAD_DEL asks for before it deletes a batch.
                              execute(db, QStringLiteral("update ebank_head set flag = :f where head_id = :h"),
                                      {{"f", flag.isEmpty() ? QJsonValue() : QJsonValue(flag)}, {"h", head}});
                              return QJsonValue(QJsonObject());
                          });
    // An unknown batch and one with a flag get the same refusal. The items are deleted first, as
    // they point to the batch by head_id.
    db.registerProcedure(QStringLiteral("EBANK_HEAD_DEL"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 head = integer(call.value("phead_ID"));
        const QJsonObject row =
            firstRow(d, QStringLiteral("select flag from ebank_head where head_id = :h"), {{"h", head}});
        // Only an open batch goes: a written one has reached the bank.
        if (row.isEmpty() || isSet(row.value(QStringLiteral("flag"))))
            beRefuse(-20001, QStringLiteral("Csak nyitott átutalási csomag törölhető: %1").arg(head));
        execute(d, QStringLiteral("delete from ebank_item_out where head_id = :h"), {{"h", head}});
        execute(d, QStringLiteral("delete from ebank_head where head_id = :h"), {{"h", head}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("bank_temp_desc"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return beImportedItem(d, call); });
    db.registerProcedure(QStringLiteral("BANK_TET_INS_TEMP"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return beItemInsert(d, call); });
    db.registerProcedure(QStringLiteral("BANK_TET_UPD_TEMP"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return beItemUpdate(d, call); });
    // Ownership is checked through the item's head. The remaining items keep their sorsz, so a gap
    // may stay during entry; beWriteDocument closes it when it numbers the booked lines.
    db.registerProcedure(QStringLiteral("BANK_TET_DEL_TEMP"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pbtorzs_id"));
        beOwnItemHead(d, id, call.userId);
        execute(d, QStringLiteral("delete from bank_torzs_rogz_temp where btorzs_id = :id"), {{"id", id}});
        return QJsonObject();
    });
    // The functions behind these procedures check who holds the statement, but not the upkeep
    // right; that is required here by name. A procedure added above needs its own entry in this
    // list, spelled as it was registered.
    const RightNeed karbantNeed{{QStringLiteral("bank_karbant")}};
    requireRightsFor(db, {{"pkg_bank_document.copy_bank_documet_to_temp", karbantNeed},
                          {"BANK_FEJ_INS_TEMP", karbantNeed},
                          {"BANK_FEJ_UPD_TEMP", karbantNeed},
                          {"BANK_FEJ_DEL_TEMP", karbantNeed},
                          {"BANK_TET_INS_TEMP", karbantNeed},
                          {"BANK_TET_UPD_TEMP", karbantNeed},
                          {"BANK_TET_DEL_TEMP", karbantNeed},
                          {"bank_temp_desc", karbantNeed},
                          {"EBANK_HEAD_DEL", karbantNeed}});
}

} // namespace

// Hands the setup function over under this area name. The object is built during static
// initialisation, so only the function's address is passed, and no database or server is needed
// yet.
const AreaRegistration bankStatementEntryArea("financebankstatemententry", &setupBankStatementEntry);

} // namespace qiro::server
