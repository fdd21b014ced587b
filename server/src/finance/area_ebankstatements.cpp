// Electronic bank statements: the statements read from the bank's files, listed by their
// state towards the statement entry (imported, prepared, written, or booked by hand under
// the same serial), corrected while only imported, prepared into the entry's temporary
// tables and taken back; and the fixed remittance texts that name a booking title.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "expimpconverters.h"
#include "filestore.h"
#include "servererror.h"
#include "serverjobs.h"
#include "transferfiles.h"

#include <QJsonDocument>

#include <cmath>
#include <tuple>

namespace qiro::server {

namespace {

// A day's statement of an account: a file larger than this is no statement file.
constexpr qint64 kStatementMaxBytes = 2 * 1024 * 1024;

// Puts the code into the text as well: -20001 gives "ORA-20001: " before the message, the minus
// sign coming from the number itself, so callers pass the code negative. It throws and does not
// return, which is why the checks below can go straight on with the value they have just tested.
[[noreturn]] void ebRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: ").arg(code) + message, code);
}

// A date of the windows (ISO, or the client's dotted form) as the tables keep it; null for none.
QJsonValue ebDay(const QJsonValue &v)
{
    // Three outcomes: blank input gives null, a readable day gives a text, and anything else is
    // refused. Callers that need a date must therefore test for null themselves, as ebBatchHead
    // does.
    const QString sent = text(v).trimmed();
    if (sent.isEmpty())
        return QJsonValue();
    // Cutting to ten characters drops a time part, so a day with a time and the same day without
    // one are read alike.
    QDate day = clientDate(sent.left(10), QStringLiteral("yyyy.mm.dd"));
    if (!day.isValid())
        ebRefuse(-20001, QStringLiteral("Hibás dátum: %1").arg(sent));
    // The midnight time is added to whatever was sent, so days written through here have one shape
    // and their first ten characters are the ISO day, which ebToTemp and ebTransferBatch rely on
    // when they cut with left(10).
    return day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
}

// How far a statement has gone: 0 only imported, else the number of its temporary heads
// and bank documents (its own, or one booked by hand under its serial).
qint64 ebUsage(Database &db, qint64 headId)
{
    // Three counts are added: temporary heads linked to this statement, bank documents linked to
    // it, and bank documents of the same account, serial and year with no link. The null test in
    // the third keeps a linked document from being counted twice. The year belongs to the match,
    // so number 12 of one year is not taken for number 12 of the next. One temporary head and no
    // document gives 1, and callers treat anything above 0 as taken over.
    return integer(firstRow(db,
                            QStringLiteral("select (select count(*) from bank_fej_rogz_temp where ebank_head_id = :h) + "
                                           "(select count(*) from bank_document where ebank_statement_head_id = :h) + "
                                           "(select count(*) from bank_document d join ebank_statement_head e on "
                                           "e.head_id = :h where d.ebank_statement_head_id is null and "
                                           "d.bank_account_id = e.bank_id and d.document_number_external = "
                                           "e.statement_number and strftime('%Y', d.document_date) = strftime('%Y', "
                                           "e.statement_date)) n"),
                            {{"h", headId}})
                       .value(QStringLiteral("n")));
}

// The gate in front of changing or deleting an imported statement: the head update, the item
// insert and update and the statement's deletion call it before their first write. Those callers
// ignore the returned row and want the refusals. ebToTemp makes the same two checks on its own,
// because it reports a used statement with another code.
QJsonObject ebImportedHead(Database &db, qint64 headId)
{
    // An empty object stands for no row here, so existence is tested before usage; ebUsage would
    // count 0 for an unknown id and let it pass.
    const QJsonObject head = firstRow(db, QStringLiteral("select * from ebank_statement_head where head_id = :h"),
                                      {{"h", headId}});
    if (head.isEmpty())
        ebRefuse(-20001, QStringLiteral("Nincs ilyen elektronikus bankkivonat: %1").arg(headId));
    // A prepared or written statement is the entry's: changing it here would part the two.
    if (ebUsage(db, headId) > 0)
        ebRefuse(-20001, QStringLiteral("A kivonat már elő van készítve vagy fel van dolgozva: %1").arg(headId));
    return head;
}

// Whether a head states the bank's sums: one a spreadsheet's statement makes states none,
// and its lines give them.
bool ebHeadStatesSums(const QJsonObject &head)
{
    // One figure away from zero is enough: a head with an opening of 1000 and no movement still
    // states its sums, and ebToTemp then keeps its zero credit and debit. The small tolerance
    // keeps a rounding remainder of a decimal number from counting as a figure.
    for (const char *c : {"open_value", "close_value", "credit", "debit"})
        if (std::abs(decimalNumber(head.value(QLatin1String(c)))) > 0.0001)
            return true;
    return false;
}

// Fills a line that already exists. The insert procedure first writes a bare row and then calls
// this, the update procedure calls it directly, so both obey the same checks. The checks come
// before the update, so a refused line is left as it was.
void ebItemValues(Database &db, const ProcedureCall &call, qint64 itemId)
{
    // A line's amounts are numbers in their currency's decimals; a credit is not negative.
    const double value = checkedMoney(call.value("pACCOUNTING_VALUE"), call.name, MoneySign::Any,
                                      currencyDecimals(db, call.value("pACCOUNTING_CURR_CODE")), true);
    // The original amount is checked in its own currency's decimals, which can differ from those
    // of the accounting currency.
    const double original = checkedMoney(call.value("pORIGINAL_VALUE"), call.name, MoneySign::Any,
                                         currencyDecimals(db, call.value("pORIGINAL_CURR_CODE")));
    // The rate is no money amount, so it is allowed ten decimals instead of a currency's.
    const double rate = checkedMoney(call.value("pRATE"), call.name, MoneySign::NotNegative, 10);
    // The code is trimmed and put in capitals for this test only; the update below stores it as
    // sent, and ebIsCredit normalises it again when it reads it. The sign is tested just for the
    // credit codes: J with -50 is refused, while T with -50 passes and reaches the entry as a
    // debit of 50.
    const QString code = text(call.value("pACCOUNTING_CODE")).trimmed().toUpper();
    if (value < 0 && (code == QLatin1String("J") || code == QLatin1String("C") || code == QLatin1String("CRDT")))
        ebRefuse(-20110, QStringLiteral("%1: a jóváírás összege nem lehet negatív (%2)")
                             .arg(call.name, QString::number(value, 'f', 2)));
    // Both days have to lie outside a closed period, since either may be the day the line is
    // booked by. They are tested before the update, so a refusal changes nothing.
    for (const char *day : {"pVALUTA_DATE", "pPROCESS_DATE"})
        refuseClosedDay(db, ebDay(call.value(day)), CloseScope::Module);
    // Every listed column is overwritten, so the caller has to send the whole line and not just
    // what changed. Texts longer than their limit are cut without an error, for instance the
    // partner's name at 100 characters. The links to the head and to the bank's own item id are
    // not touched here.
    execute(db,
            QStringLiteral(
                "update ebank_statement_item set position = :pos, account_number = :an, voucher_number = :vn, "
                "partner_name = :pn, accounting_code = :ac, accounting_value = :av, accounting_curr_code = :acc, "
                "original_value = :ov, original_curr_code = :occ, rate = :r, variable_symbol = :vs, constant_symbol "
                "= :cs, specific_symbol = :ss, valuta_date = :vd, process_date = :pd, other_bank_process_date = :od, "
                "memo1 = :m1, memo2 = :m2, av_text = :avt where item_id = :id"),
            {{"pos", integer(call.value("pPOSITION"))},
             {"an", text(call.value("pACCOUNT_NUMBER")).left(40)},
             {"vn", text(call.value("pVOUCHER_NUMBER")).left(40)},
             {"pn", text(call.value("pPARTNER_NAME")).left(100)},
             {"ac", text(call.value("pACCOUNTING_CODE")).left(20)},
             {"av", value},
             {"acc", text(call.value("pACCOUNTING_CURR_CODE")).left(3)},
             {"ov", original},
             {"occ", text(call.value("pORIGINAL_CURR_CODE")).left(3)},
             {"r", rate},
             {"vs", text(call.value("pVARIABLE_SYMBOL")).left(30)},
             {"cs", text(call.value("pCONSTANT_SYMBOL")).left(30)},
             {"ss", text(call.value("pSPECIFIC_SYMBOL")).left(30)},
             {"vd", ebDay(call.value("pVALUTA_DATE"))},
             {"pd", ebDay(call.value("pPROCESS_DATE"))},
             {"od", ebDay(call.value("pOTHER_BANK_PROCESS_DATE"))},
             {"m1", text(call.value("pMEMO1")).left(200)},
             {"m2", text(call.value("pMEMO2")).left(200)},
             {"avt", text(call.value("pAV_TEXT")).left(200)},
             {"id", itemId}});
}

// A credit of the statement: the code names the side, a code that does not the sign.
bool ebIsCredit(const QJsonObject &item)
{
    // Known codes decide before the sign is looked at. Trimming and capitals make " crdt" and
    // "CRDT" the same code, which is needed because the line's code is stored as it was sent.
    const QString code = text(item.value(QStringLiteral("accounting_code"))).trimmed().toUpper();
    if (code == QLatin1String("J") || code == QLatin1String("C") || code == QLatin1String("CRDT"))
        return true;
    if (code == QLatin1String("T") || code == QLatin1String("D") || code == QLatin1String("DBIT"))
        return false;
    // Reached for an empty or unknown code. Zero counts as a credit, so a line without code and
    // amount lands on the credit side with nothing to add.
    return decimalNumber(item.value(QStringLiteral("accounting_value"))) >= 0;
}

// What the lines of a statement give: its credits and its debits.
std::pair<double, double> ebLineSums(Database &db, qint64 headId)
{
    // Amounts are added without their sign, the side coming from ebIsCredit. Lines of J 100, T 30
    // and an uncoded -20 give credits of 100 and debits of 50. A statement without lines gives 0
    // and 0.
    double credits = 0, debits = 0;
    // The same two columns that ebIsCredit looks at have to be selected here; leaving out the code
    // would make it judge by the sign alone.
    for (const QJsonObject &item :
         select(db, QStringLiteral("select accounting_code, accounting_value from ebank_statement_item where head_id = :h"),
                {{"h", headId}}))
        (ebIsCredit(item) ? credits : debits) += qAbs(decimalNumber(item.value(QStringLiteral("accounting_value"))));
    return {credits, debits};
}

// The statement as a statement under entry of the user, its items with the booking title
// of the first fixed text their remittance carries.
QJsonObject ebToTemp(Database &db, const ProcedureCall &call)
{
    // The order matters in this method: whatever can be refused is refused first, then the key is
    // taken, and the temporary head and its lines are written together at the end. Two procedures,
    // ebank_to_temp and ebank_to_temp_from_symbols, run this same code.
    const qint64 headId = integer(call.value("pEbank_head_id"));
    // The temporary head and its lines are stored under the calling user, so the user id sent by
    // the client has to be the caller's own.
    if (integer(call.value("pAkt_user_id")) != call.userId)
        ebRefuse(-20001, QStringLiteral("Más felhasználó nevében nem készíthető elő kivonat"));
    const QJsonObject head =
        firstRow(db, QStringLiteral("select * from ebank_statement_head where head_id = :h"), {{"h", headId}});
    if (head.isEmpty())
        ebRefuse(-20001, QStringLiteral("Nincs ilyen elektronikus bankkivonat: %1").arg(headId));
    // Preparing the same statement twice would put two entries beside each other for one bank
    // statement. The message names the statement's serial, not its internal id.
    if (ebUsage(db, headId) > 0)
        ebRefuse(-20555, QStringLiteral("A(z) {%1}. kivonat már elő van készítve vagy fel van dolgozva")
                             .arg(integer(head.value(QStringLiteral("statement_number")))));
    const qint64 bank = integer(head.value(QStringLiteral("bank_id")));
    // The serial goes through a number and back to text, which drops any leading zeros or blanks,
    // and the text form is what the temporary head stores and the duplicate check below compares.
    const QString serial = QString::number(integer(head.value(QStringLiteral("statement_number"))));
    const QString day = text(head.value(QStringLiteral("statement_date")));
    // An unreadable or missing day makes an invalid QDate, whose year is 0, so the test below
    // catches a missing date as well as a missing number.
    const int year = QDate::fromString(day.left(10), Qt::ISODate).year();
    if (year <= 0 || serial.toInt() <= 0)
        ebRefuse(-20555, QStringLiteral("A(z) {%1}. kivonat száma vagy dátuma hiányzik").arg(headId));
    // ebUsage sees temporary heads linked to this very statement. This query also finds one that
    // carries no such link but has the same account, year and serial, such as a statement somebody
    // is already entering.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from bank_fej_rogz_temp where bank_id = :b and bankfej_ev = :y and "
                                 "bankfej_bizszama = :s"),
                  {{"b", bank}, {"y", year}, {"s", serial}})
             .isEmpty())
        ebRefuse(-20555, QStringLiteral("A(z) {%1}. kivonat már rögzítés alatt van").arg(serial));
    // The position decides the order and the item id settles equal positions, so the line numbers
    // given below come out the same as the order in which the client lists the items.
    const QList<QJsonObject> items = select(
        db, QStringLiteral("select * from ebank_statement_item where head_id = :h order by position, item_id"),
        {{"h", headId}});
    // The order by key is part of the rule: where a remittance contains several fixed texts, the
    // one with the lowest key gives the title. The inner join leaves out a fixed text whose
    // booking title no longer exists, so a line cannot take a missing title from here.
    const QList<QJsonObject> fixed =
        select(db, QStringLiteral("select k.konst_str, k.book_id, b.description from ebank_konst_jogc k "
                                  "join inv_booking_codes b on b.book_id = k.book_id order by k.konst_jogc_id"));
    // The totals are the bank's figures of the head (what the items make up is the entry's
    // to compare, and its write refuses a statement whose lines do not give them); a head
    // that states none, as a spreadsheet's, takes its lines'.
    double credit = decimalNumber(head.value(QStringLiteral("credit"))),
           debit = decimalNumber(head.value(QStringLiteral("debit")));
    // A head of zeros, such as a spreadsheet's, would give the entry totals that its own lines
    // contradict; here they are replaced by the sums of the lines. A head that states any of its
    // four figures keeps its credit and debit, even where the lines differ.
    if (!ebHeadStatesSums(head))
        std::tie(credit, debit) = ebLineSums(db, headId);
    // The statement's day is tested once more although import or correction may have tested it,
    // because the period can have been closed in between.
    refuseClosedDay(db, QJsonValue(day), CloseScope::Module);
    // The key is taken outside the savepoint's function since the lines, the head and the reply at
    // the end all need it.
    const qint64 tempId = nextKey(db, "bank_fej_rogz_temp", "bankfej_id");
    // Head and lines succeed or fail together. A head left without its lines would already count
    // in ebUsage and block both a new preparation and any correction of the statement.
    inSavepoint(db, QStringLiteral("ebank_to_temp"), [&] {
        // The account's number and currency are read from the bank's own record rather than from
        // the imported head. The opening, debit and credit are written twice, into the plain
        // columns and into those ending in _curr, with the same figures. The ebank_head_id stored
        // here is the link by which ebUsage and the statement list recognise a prepared statement.
        execute(db,
                QStringLiteral("insert into bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bszamlaszam, "
                               "bankfej_bizszama, bankfej_ev, bankfej_datum, bankfej_nyitoegyenleg, bankfej_terheles, "
                               "bankfej_jovairas, bankfej_nyitoegyenleg_curr, bankfej_terheles_curr, "
                               "bankfej_jovairas_curr, currency_id, ugyi_id, ebank_head_id) select :t, b.bank_id, "
                               "b.bank_teljes_szam, :s, :y, :d, :o, :db, :cr, :o, :db, :cr, b.deviza, :u, :h from "
                               "bank_rogz b where b.bank_id = :b"),
                {{"t", tempId},
                 {"s", serial},
                 {"y", year},
                 {"d", QString(day.left(10) + QStringLiteral(" 00:00:00"))},
                 {"o", decimalNumber(head.value(QStringLiteral("open_value")))},
                 {"db", debit},
                 {"cr", credit},
                 {"u", call.userId},
                 {"h", headId},
                 {"b", bank}});
        // Lines are numbered from 1 in reading order, and the number goes into both sorsz and
        // gyujto_sorsz, so each line starts as its own group.
        int line = 0;
        for (const QJsonObject &item : items) {
            const QString memo = text(item.value(QStringLiteral("memo1")));
            // Stays empty when no fixed text matches; the line is then written without a booking
            // title, for the user to choose one.
            QJsonObject title;
            // The fixed text may stand anywhere in the remittance and in any case. An empty one
            // has to be skipped explicitly, because every string contains the empty string and it
            // would give its title to all lines that reach it.
            for (const QJsonObject &f : fixed)
                if (!text(f.value(QStringLiteral("konst_str"))).isEmpty() &&
                    memo.contains(text(f.value(QStringLiteral("konst_str"))), Qt::CaseInsensitive)) {
                    title = f;
                    // Leaving at the first hit is what makes the order of the fixed texts count.
                    break;
                }
            // The entry keeps amounts without sign and states the side in beki_tipus, so an
            // uncoded line of -50 becomes type T with 50.
            const double amount = qAbs(decimalNumber(item.value(QStringLiteral("accounting_value"))));
            double original = qAbs(decimalNumber(item.value(QStringLiteral("original_value"))));
            // A line that states no original amount was made in the account's own currency as far
            // as the statement tells, so the accounting amount serves for both.
            if (original == 0)
                original = amount;
            double rate = decimalNumber(item.value(QStringLiteral("rate")));
            // A rate of 0 means none was given; 1 leaves the amount unchanged where it is
            // multiplied, while 0 would wipe it out.
            if (rate == 0)
                rate = 1;
            // The accounting amount goes into btorzs_osszeg and fkv_osszeg, the original one into
            // btorzs_dev_osszeg beside its currency. The three symbols are copied unchanged, and
            // ebank_item_id leads from the entry's line back to the imported one.
            execute(db,
                    QStringLiteral(
                        "insert into bank_torzs_rogz_temp (btorzs_id, bankfej_id, sorsz, gyujto_sorsz, gy, beki_tipus, "
                        "jogcim_id, btorzs_jogcim_szoveg, btorzs_megnevezes, btorzs_osszeg, fkv_osszeg, "
                        "btorzs_dev_osszeg, devizanem, rate, partnernev, variable_symbol, specific_symbol, "
                        "constant_symbol, item_date, ebank_item_id, ugyi_id) values (:id, :t, :no, :no, 'N', :bt, :jid, "
                        ":js, :m, :a, :a, :da, :dn, :r, :pn, :vs, :ss, :cs, :idt, :e, :u)"),
                    {{"id", nextKey(db, "bank_torzs_rogz_temp", "btorzs_id")},
                     {"t", tempId},
                     {"no", ++line},
                     {"bt", ebIsCredit(item) ? QStringLiteral("J") : QStringLiteral("T")},
                     {"jid", keyOrNull(title.value(QStringLiteral("book_id")))},
                     {"js", title.value(QStringLiteral("description"))},
                     {"m", memo.left(200)},
                     {"a", amount},
                     {"da", original},
                     {"dn", text(item.value(QStringLiteral("original_curr_code"))).left(3)},
                     {"r", rate},
                     {"pn", text(item.value(QStringLiteral("partner_name"))).left(100)},
                     {"vs", item.value(QStringLiteral("variable_symbol"))},
                     {"ss", item.value(QStringLiteral("specific_symbol"))},
                     {"cs", item.value(QStringLiteral("constant_symbol"))},
                     {"idt", item.value(QStringLiteral("valuta_date"))},
                     {"e", item.value(QStringLiteral("item_id"))},
                     {"u", call.userId}});
        }
    });
    // The client gets the new temporary head's key, under which the entry can be opened.
    return QJsonObject{{QStringLiteral("pbankfej_id"), tempId}};
}

// A statement file of the client-read formats as the reference server reads it: one head
// line "H;account;serial;date;opening;closing;credit;debit;short name" and item lines
// "T;position;code;amount;currency;partner;partner account;variable symbol;remittance".
// The new statement's head id; 0 for a file it cannot read, of an account that is not
// ours, or of a statement already read.
qint64 ebReadStatementFile(Database &db, qint64 userId, int format, const QString &content)
{
    // The text is read in two passes of thought: first its shape, where anything unexpected ends
    // with 0, then its sums, which go through the money checks and are refused with a message of
    // their own. Nothing is written until both are done, so an unreadable or contradictory file
    // leaves no trace in the tables.
    QJsonObject head;
    QList<QStringList> items;
    // Splitting at the line feed and trimming each line takes both kinds of line ends, since the
    // trim removes a carriage return. Blank lines are passed over wherever they stand.
    for (const QString &raw : content.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // Empty fields are kept, so the positions stay fixed: ";;" counts as a field with nothing
        // in it. The list has at least one element, which makes at(0) valid for the tests below.
        const QStringList f = line.split(u';');
        // Exactly one head line is accepted: a second one fails the isEmpty test, is no T line
        // either, and ends the reading with 0. The short name is the ninth field and may be
        // missing, which is why eight fields are enough. Item lines standing before the head are
        // accepted, as the head is looked for only after the loop.
        if (f.at(0) == QLatin1String("H") && f.size() >= 8 && head.isEmpty())
            head = QJsonObject{{"account", f.at(1).trimmed()}, {"serial", f.at(2).trimmed()},
                               {"date", f.at(3).trimmed()},    {"open", f.at(4).trimmed()},
                               {"close", f.at(5).trimmed()},   {"credit", f.at(6).trimmed()},
                               {"debit", f.at(7).trimmed()},   {"name", f.value(8).trimmed()}};
        else if (f.at(0) == QLatin1String("T") && f.size() >= 4)
            items << f;
        else
            return 0;
    }
    // The date must be in ISO form here, unlike the dates of the windows that go through ebDay.
    // Without a head the text is empty, the date invalid, and the test below answers 0.
    const QDate day = QDate::fromString(text(head.value(QStringLiteral("date"))), Qt::ISODate);
    // A serial that is no whole number becomes 0 through toInt and is turned away together with
    // zero and negative ones.
    const int serial = text(head.value(QStringLiteral("serial"))).toInt();
    if (head.isEmpty() || !day.isValid() || serial <= 0)
        return 0;
    // The account number has to equal the one in the bank's record character for character; apart
    // from the trimmed blanks nothing is normalised.
    const QJsonObject bank = firstRow(db, QStringLiteral("select bank_id from bank_rogz where bank_teljes_szam = :a"),
                                      {{"a", head.value(QStringLiteral("account"))}});
    if (bank.isEmpty())
        return 0;
    // A statement counts as read when the account, the serial and the year of its date agree. The
    // year is bound as text because strftime gives text, and a number would not compare equal to
    // it.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from ebank_statement_head where bank_id = :b and statement_number = :s and "
                                 "strftime('%Y', statement_date) = :y"),
                  {{"b", bank.value(QStringLiteral("bank_id"))}, {"s", serial}, {"y", QString::number(day.year())}})
             .isEmpty())
        return 0;
    // The statement's sums agree: its opening, credits and debits give its closing, and its
    // lines give its credits and debits, to the cent.
    const QString what = QStringLiteral("Kivonat %1").arg(serial);
    // From here on the file is known to be a new statement of a known account, so figures that are
    // wrong are reported with the statement's serial and not answered with a plain 0.
    const double opening = checkedMoney(head.value(QStringLiteral("open")), what, MoneySign::Any, 2, true);
    const double closing = checkedMoney(head.value(QStringLiteral("close")), what, MoneySign::Any, 2, true);
    const double credits =
        checkedMoney(head.value(QStringLiteral("credit")), what, MoneySign::NotNegative, 2, true);
    const double debits =
        checkedMoney(head.value(QStringLiteral("debit")), what, MoneySign::NotNegative, 2, true);
    // An opening of 1000 with credits of 300 and debits of 200 asks for a closing of 1100. This
    // compares the head with itself; the lines are compared with the head further down.
    requireMoneyAgrees(opening + credits - debits, closing, 2,
                       QStringLiteral("%1: nyitó + jóváírás - terhelés <> záró").arg(what));
    // Each row is a plain array that the insert below reads by index: 0 position, 1 code, 2
    // amount, 3 currency, 4 partner, 5 partner's account, 6 variable symbol, 7 remittance. A field
    // added or moved here has to be moved in the json_extract paths too.
    QJsonArray rows;
    double lineCredits = 0, lineDebits = 0;
    for (const QStringList &f : items) {
        // The fourth field is sure to exist, because item lines with fewer were turned away above.
        // The fields after it are read with value(), which gives an empty text where a short line
        // ends.
        const double amount = checkedMoney(QJsonValue(f.at(3).trimmed()), what, MoneySign::Any, 2, true);
        // A line's code tells its side (J or CRDT a credit, T or DBIT a debit); a negative
        // amount is a debit whatever its code.
        const QString code = f.at(2).trimmed().toUpper();
        // A T line of 50 and an uncoded line of -50 each add 50 to the debits, while an uncoded 50
        // goes to the credits.
        const bool debit = amount < 0 || code == QLatin1String("T") || code == QLatin1String("DBIT");
        (debit ? lineDebits : lineCredits) += std::abs(amount);
        // The amount is stored with the sign it had in the file; only the sums use its absolute
        // value. Texts are cut to the lengths the item table's other writer uses, such as 40
        // characters for the account and 200 for the remittance.
        rows.append(QJsonArray{f.at(1).trimmed().toInt(), f.at(2).trimmed().left(20), amount,
                               f.value(4).trimmed().left(3), f.value(5).trimmed().left(100),
                               f.value(6).trimmed().left(40), f.value(7).trimmed().left(30),
                               f.value(8).trimmed().left(200)});
    }
    // With no item lines both line sums are 0, so a file of a head alone passes only if its
    // credits and debits are 0 too, a day without movement.
    requireMoneyAgrees(lineCredits, credits, 2,
                       QStringLiteral("%1: a tételek jóváírása <> a fej jóváírása").arg(what));
    requireMoneyAgrees(lineDebits, debits, 2,
                       QStringLiteral("%1: a tételek terhelése <> a fej terhelése").arg(what));
    // The file gives one date, and it serves as the opening, closing and statement date of the
    // head and as the value and processing date of every line.
    const QString dayText = day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const qint64 id = nextKey(db, "ebank_statement_head", "head_id");
    // The head is stored first and the lines refer to its key; the savepoint keeps a failure among
    // the lines from leaving a head that would then count as already read.
    inSavepoint(db, QStringLiteral("ebank_import_process"), [&] {
        execute(
            db,
            QStringLiteral("insert into ebank_statement_head (head_id, bank_id, record_create_date, usr_id, "
                           "format_id, client_account_number, client_short_name, open_date, open_value, "
                           "close_date, close_value, credit, debit, statement_number, statement_date) values "
                           "(:h, :b, sysdate, :u, :f, :a, :n, :d, :o, :d, :c, :cr, :db, :s, :d)"),
            {{"h", id},
             {"b", bank.value(QStringLiteral("bank_id"))},
             {"u", userId},
             {"f", format},
             {"a", text(head.value(QStringLiteral("account"))).left(40)},
             {"n", text(head.value(QStringLiteral("name"))).left(60)},
             {"d", dayText},
             {"o", opening},
             {"c", closing},
             {"cr", credits},
             {"db", debits},
             {"s", serial}});
        // This return leaves the function given to inSavepoint, not the reader, so a statement
        // without movement is kept as a head alone and its id is still returned.
        if (rows.isEmpty())
            return;
        // The lines in one statement: a long statement holds the writer for a moment only.
        const qint64 first = nextKeys(db, "ebank_statement_item", "item_id", rows.size());
        // json_each numbers the array's elements from 0, so with a first key of 501 three lines
        // get 501, 502 and 503, within the block of keys just taken. The amount and currency of
        // the file fill both the accounting and the original columns, with a rate of 1, because
        // the file states one amount a line.
        execute(db,
                QStringLiteral(
                    "insert into ebank_statement_item (item_id, head_id, position, accounting_code, "
                    "accounting_value, accounting_curr_code, original_value, original_curr_code, rate, "
                    "partner_name, account_number, variable_symbol, memo1, valuta_date, process_date, "
                    "create_date) select :first + key, :h, json_extract(value, '$[0]'), json_extract(value, "
                    "'$[1]'), json_extract(value, '$[2]'), json_extract(value, '$[3]'), "
                    "json_extract(value, '$[2]'), json_extract(value, '$[3]'), 1, json_extract(value, "
                    "'$[4]'), json_extract(value, '$[5]'), json_extract(value, '$[6]'), json_extract(value, "
                    "'$[7]'), :d, :d, "
                    "sysdate from json_each(:rows)"),
                {{"first", first},
                 {"h", id},
                 {"d", dayText},
                 {"rows", QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}});
    });
    // Callers test this against 0, which stands for a file that became no statement.
    return id;
}

// Shared by the insert and the change of a fixed text; the row has to exist already, as this is an
// update. The reply's key is written in capitals, as the client's parameter is.
QJsonObject ebFixedTextValues(Database &db, const ProcedureCall &call, qint64 id)
{
    // A text of blanks only is refused: it would name no remittance. Trimming also matters for a
    // real text, since ebToTemp looks for it inside the remittance and a trailing blank would have
    // to be found there too.
    const QString textValue = text(call.value("pKONST_STR")).trimmed();
    if (textValue.isEmpty())
        ebRefuse(-20001, QStringLiteral("A fix közlemény szövege kötelező"));
    const qint64 book = integer(call.value("pbook_id"));
    // The title is checked by its id, while the message shows the code the user typed. A fixed
    // text with an unknown title would be left out by the join in ebToTemp and would never match.
    if (firstRow(db, QStringLiteral("select 1 x from inv_booking_codes where book_id = :b"), {{"b", book}}).isEmpty())
        ebRefuse(-20001, QStringLiteral("Nincs ilyen jogcím: %1").arg(text(call.value("pbooking_code"))));
    // The user and time of the last change are set on each write, also on the first one. The text
    // is cut at 200 characters, the length the imported remittance is cut to as well.
    execute(db,
            QStringLiteral("update ebank_konst_jogc set konst_str = :s, book_id = :b, booking_code = :c, bank_id = :bk, "
                           "ugyi_id = :u, last_mode = sysdate where konst_jogc_id = :id"),
            {{"s", textValue.left(200)},
             {"b", book},
             {"c", text(call.value("pbooking_code")).left(20)},
             {"bk", keyOrNull(call.value("pBANK_ID"))},
             {"u", call.userId},
             {"id", id}});
    return QJsonObject{{QStringLiteral("PKONST_JOGC_ID"), id}};
}

// The head values both writes of a statement head store, after the account is checked.
void ebHeadValues(Database &db, const ProcedureCall &call, qint64 headId)
{
    // Called after the row exists, by the insert inside its savepoint and by the update after
    // ebImportedHead. The account is checked first because the statement list, the duplicate
    // checks and the preparation all go by it.
    const qint64 bank = integer(call.value("pBANK_ID"));
    if (firstRow(db, QStringLiteral("select 1 x from bank_rogz where bank_id = :b"), {{"b", bank}}).isEmpty())
        ebRefuse(-20001, QStringLiteral("Nincs ilyen bankszámla: %1").arg(bank));
    // A statement of a closed period is not taken, and its sums are numbers that agree:
    // the opening, the credits and the debits give the closing.
    for (const char *day : {"pSTATEMENT_DATE", "pOPEN_DATE", "pCLOSE_DATE"})
        refuseClosedDay(db, ebDay(call.value(day)), CloseScope::Module);
    // Credits and debits are both given as amounts without a minus, the side being told by the
    // field, so a negative one is refused. Opening and closing are read without that restriction.
    const double opening = checkedMoney(call.value("pOPEN_VALUE"), call.name);
    const double closing = checkedMoney(call.value("pCLOSE_VALUE"), call.name);
    const double credits = checkedMoney(call.value("pCREDIT"), call.name, MoneySign::NotNegative);
    const double debits = checkedMoney(call.value("pDEBIT"), call.name, MoneySign::NotNegative);
    // An opening of 500, credits of 200 and debits of 50 ask for a closing of 650. Four zeros
    // agree as well, which lets a spreadsheet's statement in without sums; ebToTemp then takes its
    // totals from the lines.
    requireMoneyAgrees(opening + credits - debits, closing, 2,
                       QStringLiteral("%1: nyitó + jóváírás - terhelés <> záró").arg(call.name));
    // Writes each of these columns whatever was sent, so a caller that leaves a value out loses
    // the old one. The creating user, the creation time and the file name are not among them and
    // stay as the insert set them.
    execute(db,
            QStringLiteral("update ebank_statement_head set bank_id = :b, format_id = :f, client_account_number = "
                           ":an, client_short_name = :sn, open_date = :od, open_value = :ov, close_date = :cd, "
                           "close_value = :cv, credit = :cr, debit = :db, statement_number = :n, statement_date = "
                           ":sd where head_id = :h"),
            {{"b", bank},
             {"f", keyOrNull(call.value("pFORMAT_ID"))},
             {"an", text(call.value("pCLIENT_ACCOUNT_NUMBER")).left(40)},
             {"sn", text(call.value("pCLIENT_SHORT_NAME")).left(60)},
             {"od", ebDay(call.value("pOPEN_DATE"))},
             {"ov", opening},
             {"cd", ebDay(call.value("pCLOSE_DATE"))},
             {"cv", closing},
             {"cr", credits},
             {"db", debits},
             {"n", integer(call.value("pSTATEMENT_NUMBER"))},
             {"sd", ebDay(call.value("pSTATEMENT_DATE"))},
             {"h", headId}});
}

// The transfer-order text of a batch as the reference server writes it for every bank:
// one line a transfer, "account;beneficiary;amount;currency;memo", the sender's code first.
QString ebTransferText(Database &db, qint64 headId, const QString &sender)
{
    // The order by item id keeps the transfers in the order they were entered, the same order
    // ebTransferBatch uses.
    const QList<QJsonObject> items =
        select(db, QStringLiteral("select bank_account, partner_name, amount, currency_code, memo from ebank_item_out "
                                  "where head_id = :h order by item_id"),
               {{"h", headId}});
    // No header line is written for a batch without transfers; the empty text is how the export
    // method knows there is nothing to send.
    if (items.isEmpty())
        return QString();
    // The first line carries the batch's id and the sender's code, so batch 42 begins with "#42;"
    // and the code. Each line ends with a carriage return and a line feed.
    QString out = QStringLiteral("#%1;%2\r\n").arg(headId).arg(sender);
    // The five values are handed to one arg call, which fills the places in a single pass. Chained
    // calls would look for places again in text already filled in, and a partner's name or memo
    // containing something like %4 would be changed. The amount has two decimals and a point, 1500
    // becoming 1500.00.
    for (const QJsonObject &i : items)
        out += QStringLiteral("%1;%2;%3;%4;%5\r\n")
                   .arg(text(i.value(QStringLiteral("bank_account"))), text(i.value(QStringLiteral("partner_name"))),
                        QString::number(decimalNumber(i.value(QStringLiteral("amount"))), 'f', 2),
                        text(i.value(QStringLiteral("currency_code"))), text(i.value(QStringLiteral("memo"))));
    return out;
}

// The batch as the banks' writers take it: the ordering account of the batch's bank and the
// transfers in their order.
TransferBatch ebTransferBatch(Database &db, qint64 headId)
{
    // Gathers the data without judging it: a batch that does not exist or has no transfers comes
    // back with empty fields or an empty list, and it is for the writer to report that.
    TransferBatch b;
    b.headId = headId;
    // The left join keeps the batch's date even if its account is not found; the account's fields
    // are then empty.
    const QJsonObject head =
        firstRow(db,
                 QStringLiteral("select h.statement_date, r.bank_teljes_szam, r.name, r.iban_number, "
                                "r.cib_technical_sign from ebank_head h left join bank_rogz r on r.bank_id = "
                                "h.bank_id where h.head_id = :h"),
                 {{"h", headId}});
    b.date = QDate::fromString(text(head.value(QStringLiteral("statement_date"))).left(10), Qt::ISODate);
    b.ownAccount = text(head.value(QStringLiteral("bank_teljes_szam")));
    b.ownName = text(head.value(QStringLiteral("name")));
    // IBANs are often stored in groups of four for reading; the blanks are taken out so that the
    // writers get the bare number.
    b.ownIban = text(head.value(QStringLiteral("iban_number"))).remove(u' ');
    b.sender = text(head.value(QStringLiteral("cib_technical_sign")));
    for (const QJsonObject &i :
         select(db,
                QStringLiteral("select bank_account, partner_name, amount, currency_code, memo, memo2 from "
                               "ebank_item_out where head_id = :h order by item_id"),
                {{"h", headId}})) {
        TransferOrder o;
        o.account = text(i.value(QStringLiteral("bank_account")));
        o.name = text(i.value(QStringLiteral("partner_name")));
        o.currency = text(i.value(QStringLiteral("currency_code")));
        // A transfer entered without a currency is taken as one in forints.
        if (o.currency.isEmpty())
            o.currency = QStringLiteral("HUF");
        o.memo = text(i.value(QStringLiteral("memo")));
        // The second memo line is handed on as the transfer's reference, apart from the remittance
        // in the first.
        o.reference = text(i.value(QStringLiteral("memo2")));
        // The amount becomes a whole number of hundredths by rounding, not by cutting: 19.99 times
        // 100 is slightly below 1999 in a double, and a cut would lose a cent.
        o.cents = std::llround(decimalNumber(i.value(QStringLiteral("amount"))) * 100);
        b.orders << o;
    }
    return b;
}

// A batch still open to changes: a written one ("f") has gone to the bank.
void ebOpenBatch(Database &db, qint64 headId)
{
    // Called before the changes to a batch's head and before a transfer is added, changed or
    // deleted. It returns nothing; coming back from it means that the batch exists and may be
    // changed.
    const QJsonObject row = firstRow(db, QStringLiteral("select flag from ebank_head where head_id = :h"), {{"h", headId}});
    if (row.isEmpty())
        ebRefuse(-20001, QStringLiteral("Nincs ilyen átutalási csomag: %1").arg(headId));
    // The one state that closes a batch is exactly "f"; any other flag, or none, leaves it open.
    if (text(row.value(QStringLiteral("flag"))) == QLatin1String("f"))
        ebRefuse(-20100, QStringLiteral("A(z) {%1} csomag fájlja már elkészült, nem módosítható").arg(headId));
}

// Fills the head of an existing batch, for a new one inside the savepoint of its insert and for a
// changed one after ebOpenBatch. The checks stand before the update.
void ebBatchHead(Database &db, const ProcedureCall &call, qint64 headId)
{
    const qint64 bank = integer(call.value("pbank_id"));
    if (firstRow(db, QStringLiteral("select 1 x from bank_rogz where bank_id = :b"), {{"b", bank}}).isEmpty())
        ebRefuse(-20001, QStringLiteral("Nincs ilyen bankszámla: %1").arg(bank));
    // ebDay gives null for a blank date instead of refusing it, so the requirement is stated here.
    // For a new batch this date replaces the current time that the insert put in.
    const QJsonValue day = ebDay(call.value("pSTATEMENT_DATE"));
    if (day.isNull())
        ebRefuse(-20001, QStringLiteral("A dátum kötelező"));
    // The account is stored by its id and also as the number the client sent, cut to 40
    // characters. Exports through ebTransferBatch go by the id and read the number from the bank's
    // record.
    execute(db,
            QStringLiteral("update ebank_head set bank_id = :b, bank_number = :n, format_id = :f, statement_date = :d "
                           "where head_id = :h"),
            {{"b", bank},
             {"n", text(call.value("pbank_number")).left(40)},
             {"f", keyOrNull(call.value("pFORMAT_ID"))},
             {"d", day},
             {"h", headId}});
}

// Shared by adding and changing a transfer. The transfer's batch and its foly_id are not written
// here, so a change cannot move it to another batch.
void ebTransferValues(Database &db, const ProcedureCall &call, qint64 itemId)
{
    // The number is trimmed before the test, so blanks alone do not pass for an account.
    const QString account = text(call.value("paccount_number")).trimmed();
    if (account.isEmpty())
        ebRefuse(-20001, QStringLiteral("A bankszámlaszám kötelező"));
    // An empty currency keeps what the row has, through nullif and coalesce, while the other
    // columns are overwritten with what was sent. On a new transfer without a currency the column
    // stays as the insert left it, and ebTransferBatch puts in HUF if that is empty. Both memo
    // lines are cut at 140 characters.
    execute(db,
            QStringLiteral("update ebank_item_out set cus_id = :c, partner_name = :pn, bank_account = :a, amount = :v, "
                           "currency_code = coalesce(nullif(:cur, ''), currency_code), memo = :m1, memo2 = :m2, "
                           "bank_date = :d where item_id = :i"),
            {{"c", keyOrNull(call.value("pcus_id"))},
             {"pn", text(call.value("pcustomer_name")).left(100)},
             {"a", account.left(40)},
             {"v", decimalNumber(call.value("paccounting_value"))},
             {"cur", text(call.value("paccounting_curr_code")).left(3)},
             {"m1", text(call.value("pmemo1")).left(140)},
             {"m2", text(call.value("pmemo2")).left(140)},
             {"d", ebDay(call.value("pbank_date"))},
             {"i", itemId}});
}

// A statement file uploaded to "expimp/input/": its name alone (no folder), its text as
// the bank writes it; empty when there is none.
QString ebUploaded(FileStore &files, const QString &name)
{
    // The name is joined to a fixed folder below, so separators of either kind and a double dot
    // are refused rather than removed. An empty name would stand for the folder itself and is
    // refused as well.
    const QString plain = name.trimmed();
    if (plain.isEmpty() || plain.contains(u'/') || plain.contains(u'\\') || plain.contains(QStringLiteral("..")))
        ebRefuse(-20001, QStringLiteral("Hibás fájlnév: %1").arg(plain));
    const QString file = QStringLiteral("expimp/input/") + plain;
    // The size is asked before the content is read, so an oversized file is refused without being
    // loaded into memory.
    if (const qint64 size = files.size(file); size > kStatementMaxBytes)
        ebRefuse(-20006, QStringLiteral("A kivonat fájl túl nagy: %1 bájt (legfeljebb %2)")
                             .arg(size)
                             .arg(kStatementMaxBytes));
    const QByteArray bytes = files.read(file);
    // The bytes are tried as UTF-8 first. Qt puts the replacement character where a sequence is
    // not valid, and finding it means the file is in a one-byte code page; Latin-1 gives a
    // character for each byte, so the second reading cannot fail.
    QString content = QString::fromUtf8(bytes);
    if (content.contains(QChar::ReplacementCharacter))
        content = QString::fromLatin1(bytes);
    return content;
}

// Registers the area in one go: the read methods and import and export calls on the server, the
// writing procedures on the database, the converters for the banks' files, and last the rights of
// the procedures. The handlers keep references to the server or its database, so both have to
// outlive them.
void setupEbankStatements(AppServer &server)
{
    Database &db = server.database();
    // The read methods call this first, before touching their parameters or the tables. It is
    // captured by value in the handlers, because the variable itself ends with this setup while
    // they go on being called.
    const auto karbant = [&db](RpcContext &ctx) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("bank_karbant")});
    };
    // The statements of an account in their four states, the state as the given texts.
    server.registerMethod(
        QStringLiteral("financial.get_ebank_statements"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            // A call without parameters becomes an empty object, and the query runs with the
            // values read from that instead of failing on p.at(0).
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            // The first branch leaves out a statement under the same three conditions that ebUsage
            // counts, so the rows marked as imported are those that may still be corrected. Keep
            // the two in step. Imported and hand-booked statements are listed in every call,
            // prepared and written ones only when temp or writed is 'y'. The sort goes by the
            // status text and not by record_type, so the client's wording decides the order of the
            // groups.
            return db.executeQuery(
                QStringLiteral(
                    "select * from (select 1 record_type, :imp status, h.head_id, h.statement_date, "
                    "h.record_create_date, get_user_name(h.usr_id) usrname, h.statement_number, null "
                    "bank_head_id_temp, null bankfej_bizszama, null bankfej_datum, null bank_head_id from "
                    "ebank_statement_head h where h.bank_id = :b and not exists (select 1 from bank_document d where "
                    "d.ebank_statement_head_id = h.head_id) and not exists (select 1 from bank_fej_rogz_temp t where "
                    "t.ebank_head_id = h.head_id) and not exists (select 1 from bank_document d where "
                    "d.ebank_statement_head_id is null and d.bank_account_id = h.bank_id and "
                    "d.document_number_external = h.statement_number and strftime('%Y', d.document_date) = "
                    "strftime('%Y', h.statement_date)) "
                    "union all select 2, :tmp, h.head_id, h.statement_date, h.record_create_date, "
                    "get_user_name(h.usr_id), h.statement_number, t.bankfej_id, t.bankfej_bizszama, t.bankfej_datum, "
                    "null from ebank_statement_head h join bank_fej_rogz_temp t on t.ebank_head_id = h.head_id where "
                    "h.bank_id = :b and :temp = 'y' "
                    "union all select 3, :wr, h.head_id, h.statement_date, h.record_create_date, "
                    "get_user_name(h.usr_id), h.statement_number, null, null, null, d.id from ebank_statement_head h "
                    "join bank_document d on d.ebank_statement_head_id = h.head_id where h.bank_id = :b and :writed "
                    "= 'y' "
                    "union all select 4, :man, h.head_id, h.statement_date, h.record_create_date, "
                    "get_user_name(h.usr_id), h.statement_number, null, null, null, d.id from ebank_statement_head h "
                    "join bank_document d on d.ebank_statement_head_id is null and d.bank_account_id = h.bank_id and "
                    "d.document_number_external = h.statement_number and strftime('%Y', d.document_date) = "
                    "strftime('%Y', h.statement_date) where h.bank_id = :b) order by status, statement_number"),
                bindList({{"b", integer(memberOf(doc, QStringLiteral("bankid")))},
                          {"imp", text(memberOf(doc, QStringLiteral("importstr")))},
                          {"tmp", text(memberOf(doc, QStringLiteral("tempstr")))},
                          {"wr", text(memberOf(doc, QStringLiteral("writedstr")))},
                          {"man", text(memberOf(doc, QStringLiteral("manualstr")))},
                          {"temp", text(memberOf(doc, QStringLiteral("temp")))},
                          {"writed", text(memberOf(doc, QStringLiteral("writed")))}}));
        });
    server.registerMethod(QStringLiteral("financial.get_ebank_statement_head"), byData("the bank statements' upkeep right", {"bank_karbant"}),
                          [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
                              karbant(ctx);
                              // in_temp and in_bank tell the window how far the statement has gone
                              // by its links alone. A document booked by hand under the same
                              // serial is not in in_bank, although ebUsage counts it and the
                              // statement is then closed to changes.
                              return db.executeQuery(
                                  QStringLiteral("select h.*, get_user_name(h.usr_id) usr_name, (select count(*) from "
                                                 "bank_fej_rogz_temp t where t.ebank_head_id = h.head_id) in_temp, "
                                                 "(select count(*) from bank_document d where "
                                                 "d.ebank_statement_head_id = h.head_id) in_bank from "
                                                 "ebank_statement_head h where h.head_id = :h"),
                                  bindList({{"h", integer(p.at(0))}}));
                          });
    server.registerMethod(QStringLiteral("financial.get_ebank_statement_items"), byData("the bank statements' upkeep right", {"bank_karbant"}),
                          [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
                              karbant(ctx);
                              // The same order in which ebToTemp numbers the lines, so the window
                              // and the prepared entry show them alike.
                              return db.executeQuery(QStringLiteral("select * from ebank_statement_item where head_id "
                                                                    "= :h order by position, item_id"),
                                                     bindList({{"h", integer(p.at(0))}}));
                          });
    server.registerMethod(
        QStringLiteral("financial.get_ebank_statement_item"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            return db.executeQuery(QStringLiteral("select * from ebank_statement_item where item_id = :i"),
                                   bindList({{"i", integer(p.at(0))}}));
        });
    // The statement formats of the locality an account may import in, by their names.
    server.registerMethod(
        QStringLiteral("financial.get_ebank_import_formats"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            // A format without a direction is offered too, beside those marked 1. The description
            // is looked up for the language in the first parameter and is an empty text where
            // there is none; the list is sorted by it, the second column.
            return db.executeQuery(
                QStringLiteral("select f.format_id, coalesce(paramsname('EBANK_FORMAT', :l, f.format_id), "
                               "'') description from ebank_format f where (f.inout is null or f.inout = 1) and "
                               "f.iso_country_code = :c order by 2"),
                bindList({{"l", integer(p.at(0))}, {"c", text(p.at(1))}}));
        });
    server.registerMethod(QStringLiteral("financial.get_bank_import_format"), byData("the bank statements' upkeep right", {"bank_karbant"}),
                          [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
                              karbant(ctx);
                              // An account with no import format set answers 0 rather than null.
                              return db.executeQuery(QStringLiteral("select nvl(eb_imp_format_id, 0) eb_imp_format_id "
                                                                    "from bank_rogz where bank_id = :bankid"),
                                                     bindList({{"bankid", integer(p.at(0))}}));
                          });
    server.registerMethod(
        QStringLiteral("financial.get_ebank_konst_jogc"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            // The title's name in the caller's language comes first and the title's own
            // description stands in for a missing one. The left join keeps a fixed text whose
            // title is gone, so it can still be seen and mended here, whereas ebToTemp passes over
            // it. The column cus_name holds the name of the user who last changed the row.
            return db.executeQuery(
                QStringLiteral("select k.konst_jogc_id, k.konst_str, k.book_id, k.booking_code, k.cus_id, k.ugyi_id, "
                               "k.last_mode, k.bank_id, coalesce(paramsname('INV_BOOKING_CODES', :l, k.book_id), "
                               "b.description) description, get_user_name(k.ugyi_id) cus_name from ebank_konst_jogc k "
                               "left join inv_booking_codes b on b.book_id = k.book_id order by k.konst_str"),
                bindList({{"l", integer(p.at(0))}}));
        });

    server.registerMethod(
        QStringLiteral("financial.EBankImportProcess"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            // The format comes as the first parameter and the file's text as the second, the
            // client having read the file itself.
            const QString content = text(p.at(1));
            // The limit is the one for uploaded files, but counted in characters here because the
            // content arrives as text. It is tested before the text is split into lines.
            if (content.size() > kStatementMaxBytes)
                ebRefuse(-20006, QStringLiteral("A kivonat túl nagy: %1 karakter (legfeljebb %2)")
                                     .arg(content.size())
                                     .arg(kStatementMaxBytes));
            // The reply holds the new head's id, or 0 when the text became no statement; sums that
            // disagree are refused before it gets this far.
            return QJsonValue(
                QJsonObject{{QStringLiteral("EBANK_HEAD_ID"),
                             ebReadStatementFile(db, ctx.session.userId, int(integer(p.at(0))), content)}});
        });

    // The transfers of a batch, each with the batch's flag.
    server.registerMethod(
        QStringLiteral("financial.get_ebank_item_out"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            // acc_item_no counts the accounts linked to the transfer and adds one if it has a
            // foly_id of its own: two linked accounts and a foly_id give 3. The flag comes from
            // the batch and is the same on each row, so the window can tell whether the transfers
            // may be changed.
            return db.executeQuery(
                QStringLiteral("select i.item_id, i.partner_name customer_name, i.cus_id, i.bank_account "
                               "account_number, i.amount accounting_value, i.currency_code accounting_curr_code, "
                               "i.memo memo1, i.memo2, i.foly_id, (select count(*) from ebank_item_out_accounts a "
                               "where a.item_id = i.item_id) + case when i.foly_id is null then 0 else 1 end "
                               "acc_item_no, null inv_memo, h.flag from ebank_item_out i join ebank_head h on "
                               "h.head_id = i.head_id where i.head_id = :h order by i.item_id"),
                bindList({{"h", integer(p.at(0))}}));
        });
    db.registerProcedure(QStringLiteral("EBANK_HEAD_INS"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = nextKey(d, "ebank_head", "head_id");
        // The bare row and its checked values belong together; if ebBatchHead refuses the account
        // or the date, no half-filled batch remains.
        inSavepoint(d, QStringLiteral("ebank_head_ins"), [&] {
            execute(d,
                    QStringLiteral("insert into ebank_head (head_id, bank_id, statement_date, usr_id, create_date) "
                                   "values (:h, :b, sysdate, :u, sysdate)"),
                    {{"h", id}, {"b", integer(call.value("pbank_id"))}, {"u", call.userId}});
            ebBatchHead(d, call, id);
        });
        return QJsonObject{{QStringLiteral("phead_ID"), id}};
    });
    db.registerProcedure(QStringLiteral("EBANK_HEAD_UPD"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("phead_ID"));
        // The batch is tested before its values are, so one whose file has been made is refused
        // even when the new values are right.
        ebOpenBatch(d, id);
        ebBatchHead(d, call, id);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("EBANK_ITEM_OUT_INS"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        // The batch is checked before a key is taken and anything is written, so a transfer cannot
        // be added to a batch that is missing or closed.
        const qint64 head = integer(call.value("phead_ID"));
        ebOpenBatch(d, head);
        const qint64 id = nextKey(d, "ebank_item_out", "item_id");
        inSavepoint(d, QStringLiteral("ebank_item_out_ins"), [&] {
            // The amount starts at 0 and is replaced at once by ebTransferValues. The foly_id is
            // set here and not in that method, so it stays as first given when the transfer is
            // changed.
            execute(d,
                    QStringLiteral("insert into ebank_item_out (item_id, head_id, amount, foly_id) values (:i, :h, 0, "
                                   ":f)"),
                    {{"i", id}, {"h", head}, {"f", keyOrNull(call.value("pfoly_id"))}});
            ebTransferValues(d, call, id);
            // The linked accounts come as one text with commas: "12, 15," makes two links, the
            // blank being trimmed and the empty last part skipped. They are written at insertion;
            // changing the transfer leaves them alone.
            for (const QString &acc : text(call.value("acc_ids")).split(u',', Qt::SkipEmptyParts))
                execute(d, QStringLiteral("insert into ebank_item_out_accounts (item_id, account_id) values (:i, :a)"),
                        {{"i", id}, {"a", acc.trimmed().toLongLong()}});
        });
        return QJsonObject{{QStringLiteral("pitem_id"), id}};
    });
    db.registerProcedure(QStringLiteral("EBANK_ITEM_OUT_UPD"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pitem_id"));
        // The batch is looked up from the transfer itself and not taken from the call, so it is
        // the transfer's real batch whose state is tested.
        const QJsonObject row =
            firstRow(d, QStringLiteral("select head_id from ebank_item_out where item_id = :i"), {{"i", id}});
        if (row.isEmpty())
            ebRefuse(-20001, QStringLiteral("Nincs ilyen átutalás: %1").arg(id));
        ebOpenBatch(d, integer(row.value(QStringLiteral("head_id"))));
        ebTransferValues(d, call, id);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("EBANK_ITEM_OUT_DEL"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pITEM_ID"));
        const QJsonObject row =
            firstRow(d, QStringLiteral("select head_id from ebank_item_out where item_id = :i"), {{"i", id}});
        // Deleting a transfer that is already gone counts as done, unlike changing one, which is
        // refused.
        if (row.isEmpty())
            return QJsonObject();
        ebOpenBatch(d, integer(row.value(QStringLiteral("head_id"))));
        // The links to the accounts go first, as they refer to the transfer by its id and would
        // otherwise be left pointing at nothing.
        execute(d, QStringLiteral("delete from ebank_item_out_accounts where item_id = :i"), {{"i", id}});
        execute(d, QStringLiteral("delete from ebank_item_out where item_id = :i"), {{"i", id}});
        return QJsonObject();
    });
    // The partner's bank account numbers, one a line.
    server.registerMethod(QStringLiteral("financial.get_partner_bank_accounts"), byData("the bank statements' upkeep right", {"bank_karbant"}),
                          [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
                              karbant(ctx);
                              return db.executeQuery(QStringLiteral("select bank_accountno from customer where "
                                                                    "cus_id = :id"),
                                                     bindList({{"id", integer(p.at(0))}}));
                          });
    // The transfer-order file of a batch: in the reply, or written by the bank's writer job
    // into "expimp/output/" under the name the client gives.
    server.registerMethod(
        QStringLiteral("financial.EBankExportProcess"), byData("the bank statements' upkeep right", {"bank_karbant"}), [&db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            // The batch id may arrive as text, with blanks around it; what is no number becomes 0.
            const qint64 head = text(p.at(0)).trimmed().toLongLong();
            // The second parameter is the sender's code that goes into the first line of the file.
            const QString out = ebTransferText(db, head, text(p.at(1)));
            // A batch without transfers is no error here: the file and its name are empty and the
            // log says why. With transfers, batch 42 is named utal_42.
            return QJsonValue(QJsonObject{
                {QStringLiteral("FILE"), out},
                {QStringLiteral("FILENAME"), out.isEmpty() ? QString() : QStringLiteral("utal_%1").arg(head)},
                {QStringLiteral("EBANK_LOG"), out.isEmpty() ? QStringLiteral("A csomagnak nincs tétele: %1").arg(head)
                                                            : QStringLiteral("Rendben")}});
        });
    // Each bank's writer makes the batch's file in the bank's own layout and code page.
    for (const QString &writer : TransferFileWriters())
        registerExpimpConverter(server, writer, [&server, writer](RpcContext &ctx, const QJsonObject &r) {
            Database &d = server.database();
            // The converters do not use the shared check of the read methods, so each makes its
            // own, before it looks at the request.
            requireOneRight(d, ctx.session.userId, {QStringLiteral("bank_karbant")});
            // The name will be joined to the output folder, so it has to be a plain file name, by
            // the same rules as for an uploaded one.
            const QString name = text(memberOf(r, QStringLiteral("file_name"))).trimmed();
            if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")))
                ebRefuse(-20001, QStringLiteral("Hibás fájlnév: %1").arg(name));
            // The batch id sits one level deeper than the file name, in the request's options.
            const qint64 head = text(memberOf(memberOf(r, QStringLiteral("options")).toObject(),
                                              QStringLiteral("bank_head_id")))
                                    .toLongLong();
            JobStart start;
            start.jobName = QStringLiteral("UNI_EXPIMP");
            start.fileFormat = text(memberOf(r, QStringLiteral("file_format_head_id")));
            start.inOut = QStringLiteral("OUT");
            QString error;
            // The file is made here, during the request, and the job started below only carries
            // the outcome to the client. An empty result means failure, with the reason in error.
            // The writer's name was copied into the handler, since the loop variable is gone by
            // the time it is called.
            const QByteArray file = WriteTransferFile(writer, ebTransferBatch(d, head), error);
            start.steps.append(QJsonArray{QStringLiteral("log"), QStringLiteral("Átutalási fájl: %1").arg(name)});
            // On failure the log line with the reason has to come before the error step, so that
            // the user sees the cause ahead of the code. No result file is set in that case.
            if (file.isEmpty()) {
                start.steps.append(QJsonArray{QStringLiteral("log"), error});
                start.steps.append(QJsonArray{QStringLiteral("error"), -20902});
            } else {
                start.resultFile = QStringLiteral("expimp/output/") + name;
                // The bank's file is bytes in the bank's own code page, and the job keeps its
                // result as text; base64 carries the bytes through unchanged, where a conversion
                // to text could alter accented letters.
                start.resultText = QStringLiteral("base64:") + QString::fromLatin1(file.toBase64());
            }
            return QJsonValue(QJsonArray{startJob(d, ctx.session, start), QStringLiteral("running")});
        });
    // The bank readers of the server-read formats: a job that ends "finished" when the file
    // became a statement, else "error".
    for (const char *reader : {"unicredit_bank_read", "erste_bank_read", "elektra_bank_read", "abo_bank_read",
                               "kb_best_bank_read", "abo_internal_read", "csob_txt_bank_read", "cz_uni_bank_read"})
        registerExpimpConverter(server, QString::fromLatin1(reader), [&server](RpcContext &ctx, const QJsonObject &r) {
            Database &d = server.database();
            // The right is checked before the uploaded file is opened.
            requireOneRight(d, ctx.session.userId, {QStringLiteral("bank_karbant")});
            const QString name = text(memberOf(r, QStringLiteral("file_name")));
            // The statement is read and stored before the job is made. If the name, the size or
            // the sums are refused, the exception leaves from here and no job is started. All
            // these readers share the one layout of ebReadStatementFile, and the heads they make
            // are stored with format 0.
            const qint64 head = ebReadStatementFile(d, ctx.session.userId, 0, ebUploaded(server.files(), name));
            JobStart start;
            start.jobName = QStringLiteral("UNI_EXPIMP");
            start.fileFormat = text(memberOf(r, QStringLiteral("file_format_head_id")));
            start.inOut = QStringLiteral("IN");
            start.steps.append(QJsonArray{QStringLiteral("log"), QStringLiteral("Kivonat beolvasása: %1").arg(name)});
            // An id above 0 means a statement was stored. A 0 ends the job with -20901, whether
            // the file was unreadable, of an unknown account or already read.
            if (head > 0)
                start.steps.append(QJsonArray{QStringLiteral("log"), QStringLiteral("Kivonat beolvasva")});
            else
                start.steps.append(QJsonArray{QStringLiteral("error"), -20901});
            return QJsonValue(QJsonArray{startJob(d, ctx.session, start), QStringLiteral("running")});
        });
    // The XML statements: 1 read, -3 read before, -2 of an account that is not ours.
    for (const char *method : {"SepaXMLStatement.processSepaXMLStatement", "Bp_bankXMLStatement.processBp_bankXMLStatement"})
        server.registerMethod(QString::fromLatin1(method), byData("the bank statements' upkeep right", {"bank_karbant"}), [&server, &db, karbant](RpcContext &ctx, const QJsonArray &p) {
            karbant(ctx);
            const QString content = ebUploaded(server.files(), text(p.at(0)));
            // The first line is looked at on its own before the whole text is read, because
            // ebReadStatementFile answers 0 for several causes and these methods have to tell them
            // apart.
            const QStringList head = content.section(u'\n', 0, 0).trimmed().split(u';');
            // Answers 0 when the first line is no head, so unlike in the other imports the head
            // has to come first, with no blank line before it. Four fields are enough for this
            // look; the reader asks for more.
            if (head.size() < 4 || head.at(0) != QLatin1String("H"))
                return QJsonValue(0);
            // An unknown account is told apart here, since the reader itself would give the same 0
            // as for a statement it already has.
            if (firstRow(db, QStringLiteral("select 1 x from bank_rogz where bank_teljes_szam = :a"),
                         {{"a", head.at(1).trimmed()}})
                    .isEmpty())
                return QJsonValue(-2);
            // The account is known by now, so a 0 from the reader is answered with -3 below.
            const qint64 id = ebReadStatementFile(db, ctx.session.userId, int(integer(p.at(1))), content);
            return QJsonValue(id > 0 ? 1 : -3);
        });

    // A statement the client read itself (the bank's spreadsheets): the head, then its items.
    db.registerProcedure(QStringLiteral("EBANK_STATEMENT_HEAD_INS"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = nextKey(d, "ebank_statement_head", "head_id");
        // The bare head and its checked values are one step: when ebHeadValues refuses the
        // account, a closed day or the sums, the row just inserted must not stay behind as an
        // empty statement.
        inSavepoint(d, QStringLiteral("ebank_statement_head_ins"), [&] {
            // The file name, the user and the creation time are written here and nowhere else for
            // such a statement; later corrections leave them as they are.
            execute(d,
                    QStringLiteral("insert into ebank_statement_head (head_id, bank_id, record_create_date, usr_id, "
                                   "filename) values (:h, :b, sysdate, :u, :fn)"),
                    {{"h", id},
                     {"b", integer(call.value("pBANK_ID"))},
                     {"u", call.userId},
                     {"fn", text(call.value("pFILENAME")).left(260)}});
            ebHeadValues(d, call, id);
        });
        return QJsonObject{{QStringLiteral("pHEAD_ID"), id}};
    });
    // Prepared as ebank_to_temp does; the items' symbols are kept for the entry's links.
    db.registerProcedure(QStringLiteral("ebank_to_temp_from_symbols"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return ebToTemp(d, call); });
    db.registerProcedure(QStringLiteral("EBANK_STATEMENT_HEAD_UPD"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pHEAD_ID"));
        // Called for its refusals alone; the head it returns is not needed. It has to come before
        // the values are written, or a prepared statement would drift from its copy in the entry.
        ebImportedHead(d, id);
        ebHeadValues(d, call, id);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("EBANK_STATEMENT_ITEM_INS"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 head = integer(call.value("pHEAD_ID"));
        // A line may be added only while the statement is untouched by the entry, since the
        // entry's lines were copied and would not get this one.
        ebImportedHead(d, head);
        const qint64 id = nextKey(d, "ebank_statement_item", "item_id");
        inSavepoint(d, QStringLiteral("ebank_statement_item_ins"), [&] {
            // The creation date is the client's if it sent one, else the current time. The bank's
            // own item id is written only at this point and is cut to 40 characters.
            execute(d,
                    QStringLiteral("insert into ebank_statement_item (item_id, head_id, bank_item_id, create_date) "
                                   "values (:i, :h, :bi, nvl(:cd, sysdate))"),
                    {{"i", id},
                     {"h", head},
                     {"bi", text(call.value("pBANK_ITEM_ID")).left(40)},
                     {"cd", ebDay(call.value("pCREATE_DATE"))}});
            // Inside the savepoint, so a line refused for its amount or a closed day takes the
            // bare row with it.
            ebItemValues(d, call, id);
        });
        return QJsonObject{{QStringLiteral("pITEM_ID"), id}};
    });
    db.registerProcedure(QStringLiteral("EBANK_STATEMENT_ITEM_UPD"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pITEM_ID"));
        // The head is taken from the stored line and not from the call, so the state tested is
        // that of the statement the line really belongs to.
        const QJsonObject row =
            firstRow(d, QStringLiteral("select head_id from ebank_statement_item where item_id = :i"), {{"i", id}});
        if (row.isEmpty())
            ebRefuse(-20001, QStringLiteral("Nincs ilyen kivonat tétel: %1").arg(id));
        ebImportedHead(d, integer(row.value(QStringLiteral("head_id"))));
        ebItemValues(d, call, id);
        return QJsonObject();
    });
    // Items and head in one step; only a statement nobody has taken over goes.
    db.registerProcedure(QStringLiteral("EBANK_STATEMENT_DEL"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pHEAD_ID"));
        // Also refuses a statement booked by hand under the same serial, because ebUsage counts
        // that too.
        ebImportedHead(d, id);
        inSavepoint(d, QStringLiteral("ebank_statement_del"), [&] {
            // Lines before head, since they point to it by head_id.
            execute(d, QStringLiteral("delete from ebank_statement_item where head_id = :h"), {{"h", id}});
            execute(d, QStringLiteral("delete from ebank_statement_head where head_id = :h"), {{"h", id}});
        });
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("ebank_to_temp"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return ebToTemp(d, call); });
    db.registerProcedure(QStringLiteral("insert_EBANK_KONST_JOGC"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = nextKey(d, "ebank_konst_jogc", "konst_jogc_id");
        QJsonObject out;
        // The bare row, the checks and the values form one step, and the reply is carried out of
        // the function through the variable declared before it.
        inSavepoint(d, QStringLiteral("insert_ebank_konst_jogc"), [&] {
            // The dash only fills the text column until ebFixedTextValues overwrites it in the
            // same savepoint; if that refuses, the row goes as well.
            execute(d, QStringLiteral("insert into ebank_konst_jogc (konst_jogc_id, konst_str) values (:i, '-')"),
                    {{"i", id}});
            out = ebFixedTextValues(d, call, id);
        });
        return out;
    });
    db.registerProcedure(QStringLiteral("mode_EBANK_KONST_JOGC"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("PKONST_JOGC_ID"));
        // An update of a missing row changes nothing and raises no error, so without this test the
        // caller would get the id back as if the text had been saved.
        if (firstRow(d, QStringLiteral("select 1 x from ebank_konst_jogc where konst_jogc_id = :i"), {{"i", id}})
                .isEmpty())
            ebRefuse(-20001, QStringLiteral("Nincs ilyen fix közlemény: %1").arg(id));
        return ebFixedTextValues(d, call, id);
    });
    db.registerProcedure(QStringLiteral("delete_EBANK_KONST_JOGC"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        // An id that does not exist deletes nothing and is no error. Entries prepared earlier keep
        // their titles, as ebToTemp copied them into the lines.
        execute(d, QStringLiteral("delete from ebank_konst_jogc where konst_jogc_id = :i"),
                {{"i", integer(call.value("PKONST_JOGC_ID"))}});
        return QJsonObject();
    });
    // One right covers the procedures of this area, the same one the read methods ask for.
    const RightNeed karbantNeed{{QStringLiteral("bank_karbant")}};
    // The procedures' handlers do not check the right themselves, unlike the methods and
    // converters above, so this table is where they get it. A procedure added to this setup needs
    // its line here, under exactly the name it was registered with.
    requireRightsFor(db, {{"EBANK_STATEMENT_HEAD_UPD", karbantNeed},
                          {"EBANK_STATEMENT_ITEM_INS", karbantNeed},
                          {"EBANK_STATEMENT_ITEM_UPD", karbantNeed},
                          {"EBANK_STATEMENT_DEL", karbantNeed},
                          {"ebank_to_temp", karbantNeed},
                          {"EBANK_STATEMENT_HEAD_INS", karbantNeed},
                          {"EBANK_HEAD_INS", karbantNeed},
                          {"EBANK_HEAD_UPD", karbantNeed},
                          {"EBANK_ITEM_OUT_INS", karbantNeed},
                          {"EBANK_ITEM_OUT_UPD", karbantNeed},
                          {"EBANK_ITEM_OUT_DEL", karbantNeed},
                          {"ebank_to_temp_from_symbols", karbantNeed},
                          {"insert_EBANK_KONST_JOGC", karbantNeed},
                          {"mode_EBANK_KONST_JOGC", karbantNeed},
                          {"delete_EBANK_KONST_JOGC", karbantNeed}});
}

} // namespace

// Ties the area's name to its setup function, which is local to this unit and is not reached from
// outside in any other way.
const AreaRegistration ebankStatementsArea("financeebankstatements", &setupEbankStatements);

} // namespace qiro::server
