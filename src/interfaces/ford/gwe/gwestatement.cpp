/*
 * Reads warranty statement files, which are fixed-width text in code page 1250, into six in-memory
 * tables, one for each outcome of a repair. ReadGweStatementFile goes through the lines, tells
 * headers and trailers from detail lines, and hands each detail line to grDetailLine, which either
 * appends a repair or completes one appended earlier. The line order matters: the shared
 * TGweReaderState remembers the last repair's key and the previous line's section and type, and
 * these decide what the next line means. The tables must have been set up by DefineGweRepairTables
 * first, and rows and counters add up over several files. Content that breaks the format raises an
 * exception.
 */
#include "interfaces/ford/gwe/gwestatement.h"

#include "base/clock.h"
#include "base/conversions.h"
#include "base/cp1250.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "controls/zdateutils.h"
#include "framework/textfile.h"
#include "rpc/memtable.h"
#include "serviceadmin/core/gwefields.h"
#include "serviceadmin/warranty/gweexport.h"

#include <QFileInfo>
#include <QLocale>

namespace qiro::ford {

namespace {

const QString grCrlf = QStringLiteral("\r\n");

// Blanks and control characters off both ends.
QString grTrimmed(const QString &text)
{
    // Text made up of blanks alone gives an empty string, as the second loop stops at first.
    // Unlike QString::trimmed, a non-breaking space (160) is kept.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// The field at a 1-based position, as much of it as the line holds.
QString grField(const QString &line, int position, int width)
{
    // Position 82 with width 5 gives characters 82 to 86. Past the end of the line the result is
    // shorter or empty, with no error, so it is the parsing that finds a missing field.
    return line.mid(position - 1, width);
}

[[noreturn]] void grInvalid(const char *suffix, const QString &text)
{
    // The suffix carries the field's name and a %s for the raw text. Because this function does
    // not return, callers can end in it without a return value.
    throw E_GWE_Invalid_Data_Error(QStringLiteral("Invalid GWE data") +
                                   FormatB(QString::fromLatin1(suffix), {text}));
}

// Year at 1-4, month at 6-7, day at 9-10 of the trimmed text; 5 and 8 may be anything.
QDate grDetailDate(const QString &raw, const char *suffix)
{
    // Conversion errors are turned into the format error of this reader, naming the field and
    // quoting the untrimmed text.
    try {
        return qiro::serviceadmin::ParseYmdDateText(grTrimmed(raw), u'/');
    } catch (const EConvertError &) {
        grInvalid(suffix, raw);
    }
}

// A "." decimal whatever the user's locale; a sign is allowed, a comma or a blank is not.
double grNumber(const QString &raw, const char *suffix)
{
    // Same translation as for dates: the caller's suffix tells which amount was unreadable.
    try {
        return qiro::serviceadmin::ParseDecimalText(grTrimmed(raw), u'.');
    } catch (const EConvertError &) {
        grInvalid(suffix, raw);
    }
}

// The century of two-digit header years, taken once.
int grCentury()
{
    // Integer division drops the last two digits: 2024 / 100 * 100 is 2000, so a header year 24
    // becomes 2024.
    static const int value = qiro::ClockNow().date().year() / 100 * 100;
    return value;
}

QDate grHeaderDate(const QString &raw, bool monthFirst)
{
    QDate date;
    // The text is not trimmed: exactly six digits are required. Day first, 150324 is 15 March;
    // with monthFirst the same day is written 031524.
    if (raw.size() == 6 && IsAllDigits(raw)) {
        const int a = raw.mid(0, 2).toInt(), b = raw.mid(2, 2).toInt(),
                  year = grCentury() + raw.mid(4, 2).toInt();
        date = monthFirst ? QDate(year, a, b) : QDate(year, b, a);
    }
    // Catches both a wrong form, where date was left unset, and an impossible day such as 310224.
    if (!date.isValid())
        grInvalid(" (f_file_creation_date): \"%s\"", raw);
    return date;
}

QTime grHeaderTime(const QString &raw)
{
    // Four digits, hours then minutes: 0930 is 09:30:00. 2460 passes the digit test but gives an
    // invalid time and is refused below.
    const QTime time = raw.size() == 4 && IsAllDigits(raw)
                           ? QTime(raw.mid(0, 2).toInt(), raw.mid(2, 2).toInt(), 0)
                           : QTime();
    if (!time.isValid())
        grInvalid(" (f_file_creation_time): \"%s\"", raw);
    return time;
}

// A transmission header or trailer: its creation date and time.
std::pair<QDate, QTime> grTransmission(const QString &line)
{
    // The date is day first at 16-21 and the time follows at 22-25. Some callers drop the result
    // and use the call purely as a check.
    const QDate date = grHeaderDate(grField(line, 16, 6), false);
    return {date, grHeaderTime(grField(line, 22, 4))};
}

bool grIsTransmissionHeader(const QString &line)
{
    // The same ten letters at which SplitGweStatementFile cuts a file; the two tests have to
    // agree.
    return line.startsWith(QLatin1String("AAAAAAAAAA"));
}

// The common block at 81-108 of every detail line.
struct grTCommon
{
    QString dealer, subdealer, area, indicator, section, recordType;
    QDate procDate;
};

grTCommon grCommon(const QString &line, const char *procSuffix)
{
    // Expects a line of 108 characters, which ReadGweStatementFile checks beforehand. The fields
    // are 82-86, 87-91, 92-94, 95-104 for the processing date, 105, 106-107 and 108. A bad date
    // throws, so grDetailLine calls this before it appends or edits a row, and no half-filled row
    // is left behind.
    grTCommon c;
    c.dealer = grTrimmed(grField(line, 82, 5));
    c.subdealer = grTrimmed(grField(line, 87, 5));
    c.area = grTrimmed(grField(line, 92, 3));
    c.indicator = grTrimmed(grField(line, 105, 1));
    c.section = grTrimmed(grField(line, 106, 2));
    c.recordType = grField(line, 108, 1);
    c.procDate = grDetailDate(grField(line, 95, 10), procSuffix);
    return c;
}

const char *const grProcDate = " (f_proc_date: \"%s\")";

void grAppendRow(TZMemTable &table, const TGweReaderState &state, const grTCommon &c, const QString &ro,
                 const QString &seq, const QString &vin, const QDate &repairDate)
{
    // Leaves the table in append state: the caller sets the columns of its own table and must then
    // call Post. Plain dates get midnight as their time, and the file's time is put on the fixed
    // day 1899-12-30, so only the date of the one column and the time of the other carry meaning.
    table.Append();
    const auto set = [&table](const char *name, const QVariant &value) {
        table.FieldByName(QLatin1String(name))->SetValue(value);
    };
    set("STATEMENT_NO", state.statementNo);
    set("FILE_CREATION_DATE", QDateTime(state.fileCreationDate, QTime(0, 0)));
    set("FILE_CREATION_TIME", QDateTime(QDate(1899, 12, 30), state.fileCreationTime));
    set("DEALER_CODE", c.dealer);
    set("SUBDEALER_CODE", c.subdealer);
    set("GEOGRAPHIC_SALES_AREA", c.area);
    set("PROC_DATE", QDateTime(c.procDate, QTime(0, 0)));
    set("ONLINE_BATCH_INDC", c.indicator);
    set("SECTION", c.section);
    set("RECORD_TYPE", c.recordType);
    set("RO_NUMBER", ro);
    set("RPR_SEQ_NUMBER", seq);
    set("VIN", vin);
    set("REPAIR_DATE", QDateTime(repairDate, QTime(0, 0)));
}

void grSetValue(TZMemTable &table, const char *name, const QVariant &value)
{
    // The table must be in append or edit state, that is, after grAppendRow or grToParent and
    // before Post.
    table.FieldByName(QLatin1String(name))->SetValue(value);
}

// The row the following line belongs to: its dealer codes and the current repair key.
void grToParent(TZMemTable &table, const TGweReaderState &state, const grTCommon &c, const char *kind)
{
    // Searches from the first row and takes the first match. The dealer codes come from the
    // current line, while order number, sequence number and repair date come from the key stored
    // with the last repair line.
    for (table.First(); !table.Eof(); table.Next()) {
        if (table.FieldByName(QStringLiteral("DEALER_CODE"))->AsString() == c.dealer &&
            table.FieldByName(QStringLiteral("SUBDEALER_CODE"))->AsString() == c.subdealer &&
            table.FieldByName(QStringLiteral("RO_NUMBER"))->AsString() == state.keyRoNumber &&
            table.FieldByName(QStringLiteral("RPR_SEQ_NUMBER"))->AsString() == state.keyRprSeqNumber &&
            table.FieldByName(QStringLiteral("REPAIR_DATE"))->AsDateTime().date() == state.keyRepairDate) {
            // The row stays the current one in edit state; the caller changes it and posts.
            table.Edit();
            return;
        }
    }
    // The key has no date yet when a following line comes before any repair line; the message then
    // shows an empty day.
    const QString day =
        state.keyRepairDate.isValid()
            ? FormatDateTimeText(TFormatSettings::Current().ShortDateFormat,
                                 qiro::ToDateTime(QDateTime(state.keyRepairDate, QTime(0, 0))))
            : QString();
    // The first line of the message says which kind of line had no parent, the second lists the
    // five values that were searched for.
    throw Exception(QString::fromLatin1(kind) + grCrlf +
                    FormatB(QStringLiteral("dealer_code: \"%s\", subdealer_code: \"%s\", ro_number: \"%s\", "
                                           "rpr_seq_number: \"%s\", repair_date: \"%s\""),
                            {c.dealer, c.subdealer, state.keyRoNumber, state.keyRprSeqNumber, day}));
}

// Appends a line to a text column, CR LF between lines.
void grAppendLine(TZMemTable &table, const char *column, const QString &text)
{
    TField *f = table.FieldByName(QLatin1String(column));
    // The first text goes in without a leading line break: "A" and then "B" give "A", CR LF, "B".
    const QString old = f->AsString();
    f->SetValue(old.isEmpty() ? text : old + grCrlf + text);
}

// The amount as general floating-point text with the user's decimal separator.
QString grGeneralNumber(double value)
{
    // The C locale gives a point and no thousands separators, so the replacement touches only the
    // decimal sign: 1250.50 becomes 1250.5, or 1250,5 for a user with a decimal comma.
    QString text = QLocale::c().toString(value, 'g', 15);
    return text.replace(u'.', TFormatSettings::Current().DecimalSeparator);
}

// The costs of a repair's first memo line, found by their separators.
void grMemoCosts(QString text, double &part, double &labour, double &other)
{
    // Returns what stands before the separator and shortens text to what stands after it, so the
    // calls must stay in this order. A missing separator throws with the name of the spot.
    const auto cut = [&text](QChar separator, const char *message) {
        const qsizetype at = text.indexOf(separator);
        if (at < 0)
            throw E_GWE_Invalid_Data_Error(QString::fromLatin1(message));
        QString before = text.left(at);
        text = text.mid(at + 1);
        return before;
    };
    // In "P: 12.50;L: 30.00;O: 5.25" this drops the "P", the next cut yields " 12.50" for the
    // parts, and so on. The letters themselves are not compared, only the colons and semicolons
    // count.
    cut(u':', "Invalid firstmemoline (P:)");
    part = grNumber(cut(u';', "Invalid firstmemoline (P;)"), " (f_cost_part: \"%s\")");
    cut(u':', "Invalid firstmemoline (L:)");
    labour = grNumber(cut(u';', "Invalid firstmemoline (L;)"), " (f_cost_labour: \"%s\")");
    cut(u':', "Invalid firstmemoline (O:)");
    // The last cost needs no closing semicolon; the 11 characters after its colon are taken and
    // trimmed.
    other = grNumber(text.left(11), " (f_cost_other: \"%s\")");
}

void grCountRepair(TGweReaderState &state, int &counter)
{
    // Total and single counter go up together, so allRepairs stays the sum of the six kinds.
    ++state.allRepairs;
    ++counter;
}

void grDetailLine(const QString &line, TGweReaderState &state, const TGweRepairTables &t)
{
    // Section and type sit at the end of the line and decide how the columns before them are read.
    const QString section = grTrimmed(grField(line, 106, 2));
    const QString type = grField(line, 108, 1);
    static const QStringList known = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")};
    if (section == QLatin1String("09")) {
        // Not used by the manufacturer's dealers; accepted and passed over.
    } else if (!known.contains(section)) {
        throw E_GWE_Invalid_Data_Error(FormatB(QStringLiteral("Invalid GWE Section \"%s\""), {section}));
    } else {
        // True directly after a paid repair line or its participation line. For the types E, E, M,
        // M the first E opens a repair, the second adds the shares to it, the first M brings the
        // costs and the second M is free memo text. Blank lines and headers in between do not
        // change this, as they do not come here.
        const bool afterPaid =
            state.previousSection == QLatin1String("01") && state.previousRecordType == QLatin1String("E");
        const QString ro = grTrimmed(grField(line, 2, 6)), seq = grTrimmed(grField(line, 9, 2));
        // Builds the exception without throwing it; the branches throw it themselves.
        const auto badType = [&type]() {
            return E_GWE_Invalid_Data_Error(
                FormatB(QStringLiteral("Invalid GWE Record type: \"%s\""), {type}));
        };
        if (section == QLatin1String("01")) {
            if (type == QLatin1String("E") && !afterPaid) {
                // The key is stored before the row is built, because the lines that follow find
                // their repair through it.
                state.keyRoNumber = ro;
                state.keyRprSeqNumber = seq;
                state.keyRepairDate = grDetailDate(grField(line, 30, 10), " (repair_date: \"%s\")");
                const QString vin = grTrimmed(grField(line, 12, 17));
                const QDate repairDate = grDetailDate(grField(line, 30, 10), " (f_foe_repair_date: \"%s\")");
                // The three amounts stand 11 wide at 41, 53 and 65. All fields are parsed before
                // the row is appended, so a bad number leaves the table as it was.
                const double amount = grNumber(grField(line, 41, 11), " (f_foe_repair_amount: \"%s\")");
                const double rate = grNumber(grField(line, 53, 11), " (f_foe_vat_rate: \"%s\")");
                const double vat = grNumber(grField(line, 65, 11), " (f_foe_vat_amount: \"%s\")");
                const grTCommon c = grCommon(line, " (f_proc_date: \"%s\"");
                grAppendRow(*t.paid, state, c, ro, seq, vin, repairDate);
                grSetValue(*t.paid, "REPAIR_AMOUNT", amount);
                grSetValue(*t.paid, "VAT_RATE", rate);
                grSetValue(*t.paid, "VAT_AMOUNT", vat);
                // The costs start at zero, so a repair without participation or cost lines still
                // has numbers in these columns.
                for (const char *cost :
                     {"COST_PART", "COST_LABOUR", "COST_OTHER", "COST_CUSTOMER", "COST_FORD"})
                    grSetValue(*t.paid, cost, 0.0);
                grSetValue(*t.paid, "PAID_MEMO", QString());
                grSetValue(*t.paid, "ADJUSTMENT_COMMENT", QString());
                t.paid->Post();
                grCountRepair(state, state.paidRepairs);
            } else if (type == QLatin1String("E")) {
                // In this second line the columns that held the repair amount and the VAT amount
                // carry the two cost shares.
                const double customer = grNumber(grField(line, 41, 11), " (f_cost_customer: \"%s\")");
                const double ford = grNumber(grField(line, 65, 11), " (f_cost_ford: \"%s\")");
                const grTCommon c = grCommon(line, grProcDate);
                grToParent(*t.paid, state, c, "PAID_REPAIR_PARTICIPATION found, but parent not found.");
                grSetValue(*t.paid, "COST_CUSTOMER", customer);
                grSetValue(*t.paid, "COST_FORD", ford);
                t.paid->Post();
            } else if (type == QLatin1String("M") && afterPaid) {
                const grTCommon c = grCommon(line, grProcDate);
                double part = 0, labour = 0, other = 0;
                // Gets the whole line, not a field, because the costs are located by their
                // separators.
                grMemoCosts(line, part, labour, other);
                grToParent(*t.paid, state, c, "PAID_MEMO_PARTICIPATION found, but parent not found.");
                grSetValue(*t.paid, "COST_PART", part);
                grSetValue(*t.paid, "COST_LABOUR", labour);
                grSetValue(*t.paid, "COST_OTHER", other);
                t.paid->Post();
            } else if (type == QLatin1String("M")) {
                // Characters 12 to 80, right up to the common block. Several such lines build up
                // one text in PAID_MEMO.
                const QString memo = grTrimmed(grField(line, 12, 69));
                const grTCommon c = grCommon(line, grProcDate);
                grToParent(*t.paid, state, c, "PAID_MEMO found, but parent not found.");
                // The parent is looked up even for a blank memo, so a line without its repair is
                // reported in any case.
                if (!memo.isEmpty())
                    grAppendLine(*t.paid, "PAID_MEMO", memo);
                t.paid->Post();
            } else if (type == QLatin1String("A")) {
                const QString text = grTrimmed(grField(line, 12, 28));
                const double amount = grNumber(grField(line, 41, 11), " (f_adj_paid_amount: \"%s\")");
                const grTCommon c = grCommon(line, grProcDate);
                grToParent(*t.paid, state, c, "ADJUSTMENT_COMMENT found, but parent not found.");
                // A line without a text adds nothing, though its amount has been checked.
                // Otherwise text and amount share a line with a tab between them.
                if (!text.isEmpty())
                    grAppendLine(*t.paid, "ADJUSTMENT_COMMENT", text + u'\t' + grGeneralNumber(amount));
                t.paid->Post();
            } else if (type == QLatin1String("T")) {
                // Total lines are checked for a readable number and date but stored nowhere.
                grNumber(grField(line, 43, 9), " (f_total_line_amount: \"%s\")");
                grCommon(line, grProcDate);
            } else {
                throw badType();
            }
        } else if (section == QLatin1String("02")) {
            if (type == QLatin1String("R")) {
                // The key is replaced even when it is blank: this marks the error lines that
                // follow as belonging to no repair.
                state.keyRoNumber = ro;
                state.keyRprSeqNumber = seq;
                // Without an order number or a sequence number there is no repair to store, and
                // nothing is counted.
                if (!ro.isEmpty() && !seq.isEmpty()) {
                    state.keyRepairDate = grDetailDate(grField(line, 35, 10), " (repair_date: \"%s\")");
                    const QString vin = grTrimmed(grField(line, 12, 17));
                    const QDate repairDate = grDetailDate(grField(line, 35, 10), " (f_repair_date: \"%s\")");
                    const grTCommon c = grCommon(line, grProcDate);
                    grAppendRow(*t.returned, state, c, ro, seq, vin, repairDate);
                    grSetValue(*t.returned, "ERROR_MEMO", QString());
                    t.returned->Post();
                    grCountRepair(state, state.returnedRepairs);
                }
            } else if (type == QLatin1String("E")) {
                // Skips the errors of a line that made no row; without this test the search for
                // the parent would throw.
                if (!state.keyRoNumber.isEmpty() && !state.keyRprSeqNumber.isEmpty()) {
                    const QString code = grTrimmed(grField(line, 12, 4));
                    const QString text = grTrimmed(grField(line, 17, 64));
                    const grTCommon c = grCommon(line, grProcDate);
                    grToParent(*t.returned, state, c, "ERROR_MEMO found, but parent not found.");
                    // Only a line with a code is added, as code, tab, text; the codes come from
                    // 12-15 and the text from 17-80.
                    if (!code.isEmpty())
                        grAppendLine(*t.returned, "ERROR_MEMO", code + u'\t' + text);
                    t.returned->Post();
                }
            } else {
                throw badType();
            }
        } else if (section == QLatin1String("03")) {
            if (type == QLatin1String("U")) {
                // The columns are shifted against the sections before. The key stays untouched,
                // because no later line in this section refers back to its repair.
                const QString vin = grTrimmed(grField(line, 14, 17));
                const QDate repairDate = grDetailDate(grField(line, 37, 10), " (f_repair_date: \"%s\")");
                const double amount = grNumber(grField(line, 52, 11), " (f_repair_amount: \"%s\")");
                const grTCommon c = grCommon(line, grProcDate);
                grAppendRow(*t.underReview, state, c, ro, seq, vin, repairDate);
                grSetValue(*t.underReview, "REPAIR_AMOUNT", amount);
                t.underReview->Post();
                grCountRepair(state, state.underReviewRepairs);
            } else if (type == QLatin1String("T")) {
                // Checked like the total of the paid section, with the value dropped.
                grNumber(grField(line, 50, 13), " (f_repair_amount: \"%s\")");
                grCommon(line, grProcDate);
            } else {
                throw badType();
            }
        } else {
            // Sections 04, 05 and 06 share one layout and allow a single record type each: D, S
            // and R.
            const char *wanted = section == QLatin1String("04")   ? "D"
                                 : section == QLatin1String("05") ? "S"
                                                                  : "R";
            if (type != QLatin1String(wanted))
                throw badType();
            const QString vin = grTrimmed(grField(line, 15, 17));
            const QDate repairDate = grDetailDate(grField(line, 34, 10), " (f_repair_date: \"%s\")");
            // Preset for section 06; the two branches below redirect table and counter for 04 and
            // 05.
            TZMemTable *table = t.held;
            int *counter = &state.heldRepairs;
            QString systemOrDealer;
            QDate scheduled;
            if (section == QLatin1String("04")) {
                table = t.deleted;
                counter = &state.deletedRepairs;
                // The field at 46 depends on the section: eight characters of text in 04, a date
                // of ten in 05, and unread in 06.
                systemOrDealer = grTrimmed(grField(line, 46, 8));
            } else if (section == QLatin1String("05")) {
                table = t.scheduled;
                counter = &state.scheduledRepairs;
                scheduled = grDetailDate(grField(line, 46, 10), " (f_sched_delete_date: \"%s\")");
            }
            // Last of the parsing steps, so everything that can throw on bad content is done
            // before the row is appended.
            const grTCommon c = grCommon(line, grProcDate);
            grAppendRow(*table, state, c, ro, seq, vin, repairDate);
            if (section == QLatin1String("04"))
                grSetValue(*table, "SYSTEM_OR_DEALER", systemOrDealer);
            else if (section == QLatin1String("05"))
                grSetValue(*table, "SCHED_DELETE_DATE", QDateTime(scheduled, QTime(0, 0)));
            table->Post();
            grCountRepair(state, *counter);
        }
    }
    // Also set for the skipped section 09. A line that threw does not get here, so the state still
    // describes the last line accepted.
    state.previousSection = section;
    state.previousRecordType = type;
}

// The statement number of a fourth line: characters 72-77 when it holds the label.
QString grStatementNoOf(const QString &line)
{
    // The label may stand anywhere in the line, but the number is taken from its fixed place. The
    // result can be shorter than six characters, so callers test its length.
    return line.contains(QLatin1String("STATEMENT NO:")) ? grTrimmed(grField(line, 72, 6)) : QString();
}

QString grLineText(const QByteArray &bytes)
{
    // Code page 1250 uses one byte per character, so the fixed column positions stay right after
    // decoding accented letters.
    return Cp1250ToUnicode(bytes);
}

void grRequireFile(const QString &fileName)
{
    // False for a folder of that name too, not just for a missing file.
    if (!QFileInfo(fileName).isFile())
        throw Exception(FormatB(QStringLiteral("File \"%s\" does not found"), {fileName}));
}

void grDefineTable(TZMemTable &table, const QList<std::pair<const char *, std::pair<TFieldType, int>>> &extra)
{
    // The table has to be closed before its field definitions change. Then the definitions are
    // filled, the fields recreated from them and the table opened; emptying it comes last and
    // removes rows that were still there.
    table.Close();
    table.FieldDefs().Clear();
    // The 14 columns that grAppendRow fills. The text widths match the field widths read from the
    // line, for example 5 for the dealer codes and 17 for the VIN.
    const std::pair<const char *, std::pair<TFieldType, int>> head[] = {
        {"STATEMENT_NO", {ftString, 6}},
        {"FILE_CREATION_DATE", {ftDateTime, 0}},
        {"FILE_CREATION_TIME", {ftDateTime, 0}},
        {"DEALER_CODE", {ftString, 5}},
        {"SUBDEALER_CODE", {ftString, 5}},
        {"GEOGRAPHIC_SALES_AREA", {ftString, 3}},
        {"PROC_DATE", {ftDateTime, 0}},
        {"ONLINE_BATCH_INDC", {ftString, 1}},
        {"SECTION", {ftString, 2}},
        {"RECORD_TYPE", {ftString, 1}},
        {"RO_NUMBER", {ftString, 6}},
        {"RPR_SEQ_NUMBER", {ftString, 2}},
        {"VIN", {ftString, 17}},
        {"REPAIR_DATE", {ftDateTime, 0}}};
    for (const auto &[name, kind] : head)
        table.FieldDefs().Add(QLatin1String(name), kind.first, kind.second);
    // The columns of the single table follow the common ones; code that reads them must know which
    // table it has.
    for (const auto &[name, kind] : extra)
        table.FieldDefs().Add(QLatin1String(name), kind.first, kind.second);
    table.RecreateFields();
    table.Open();
    table.EmptyTable();
}

} // namespace

void TGweReaderState::ResetCounters()
{
    // Touches the numbers alone; the log file name and the reading position are left as they are.
    allRepairs = paidRepairs = returnedRepairs = underReviewRepairs = deletedRepairs = scheduledRepairs =
        heldRepairs = 0;
    errorCount = 0;
}

void TGweReaderState::ClearPosition()
{
    // Forgets the place used in error messages. The repair key and the previous section remain,
    // since ReadGweStatementFile clears those itself.
    fileName.clear();
    statementNo.clear();
    lineNo = 0;
    currentLine.clear();
}

TGweReaderState &GweReader()
{
    // One state for the whole program, made at the first call. The reader, the error log and the
    // import window all work on it, so two runs at the same time would mix their counts and
    // positions.
    static TGweReaderState state;
    return state;
}

TGweRepairTables GweRepairTables()
{
    // The data module is created on demand and keeps ownership; the pointers are good only as long
    // as it lives.
    TGWEDM *dm = EnsureGWEDataModule();
    return {dm->TBL_138_PAID_REPAIRS.get(),
            dm->TBL_138_RETURNED_REPAIRS.get(),
            dm->TBL_138_UNDER_REVIEW_REPAIRS.get(),
            dm->TBL_138_DELETED_REPAIRS.get(),
            dm->TBL_138_SCHEDULED_FOR_DELETION_REPAIRS.get(),
            dm->TBL_138_DEALER_HELD_REPAIRS.get()};
}

void DefineGweRepairTables(const TGweRepairTables &t)
{
    // Amounts are floating-point columns; the collected texts have room for 1024 characters.
    const std::pair<TFieldType, int> real{ftFloat, 0}, memo{ftString, 1024};
    grDefineTable(*t.paid, {{"REPAIR_AMOUNT", real},
                            {"VAT_RATE", real},
                            {"VAT_AMOUNT", real},
                            {"COST_PART", real},
                            {"COST_LABOUR", real},
                            {"COST_OTHER", real},
                            {"COST_CUSTOMER", real},
                            {"COST_FORD", real},
                            {"PAID_MEMO", memo},
                            {"ADJUSTMENT_COMMENT", memo}});
    grDefineTable(*t.returned, {{"ERROR_MEMO", memo}});
    grDefineTable(*t.underReview, {{"REPAIR_AMOUNT", real}});
    grDefineTable(*t.deleted, {{"SYSTEM_OR_DEALER", {ftString, 8}}});
    grDefineTable(*t.scheduled, {{"SCHED_DELETE_DATE", {ftDateTime, 0}}});
    // Repairs held by the dealer have the common columns and nothing more.
    grDefineTable(*t.held, {});
}

void DefineGweRepairTables()
{
    DefineGweRepairTables(GweRepairTables());
}

void ReadGweStatementFile(const QString &fileName, const TGweRepairTables &tables)
{
    TGweReaderState &state = GweReader();
    // Everything that describes a place within a file starts afresh. Without clearing the previous
    // section, a first paid line could be taken for the participation line of the last file's
    // repair. Counters and table rows are kept on purpose, since one run reads several parts.
    state.lineNo = 0;
    state.currentLine.clear();
    state.previousSection.clear();
    state.previousRecordType.clear();
    state.keyRoNumber.clear();
    state.keyRprSeqNumber.clear();
    state.keyRepairDate = QDate();
    state.fileName = fileName;
    grRequireFile(fileName);
    Text_File file(fileName, true);
    while (true) {
        const QByteArray bytes = file.ReadLine();
        // A last line without a line end is still handled, because it is not empty.
        if (file.Eof && bytes.isEmpty())
            break;
        const QString line = grLineText(bytes);
        // Blank lines are counted too, as the statement number is found by line number.
        ++state.lineNo;
        // Kept for LogGweError, which prints it as the buffer.
        state.currentLine = line;
        // Stands before the blank-line test, so an empty fourth line is an error as well. The
        // number has to be known before the detail lines, whose rows carry it.
        if (state.lineNo == 4) {
            state.statementNo = grStatementNoOf(line);
            if (state.statementNo.size() != 6)
                grInvalid(" (statement_no): \"%s\"", line);
        }
        if (grTrimmed(line).isEmpty())
            continue;
        if (grIsTransmissionHeader(line)) {
            const auto [date, time] = grTransmission(line);
            // Copied into every row appended from here on.
            state.fileCreationDate = date;
            state.fileCreationTime = time;
        } else if (line.startsWith(QLatin1String("1HDR"))) {
            // The report header writes its date month first, unlike the transmission header; it is
            // only checked, not kept.
            grHeaderDate(grField(line, 5, 6), true);
        } else if (line.startsWith(QLatin1String("ZZZZZZZZZZ"))) {
            grTransmission(line);
        } else if (line.startsWith(QLatin1String("1EOF"))) {
            // The report trailer holds nothing the system needs.
        } else if (line.size() == 108 && line.at(107) != u'H') {
            // Reached only by lines of exactly 108 characters whose last one is not H; other
            // lines, such as headings, are passed over without an error.
            grDetailLine(line, state, tables);
        }
    }
}

void ReadGweStatementFile(const QString &fileName)
{
    ReadGweStatementFile(fileName, GweRepairTables());
}

bool IsGweStatementFile(const QString &fileName, const QString &kind)
{
    grRequireFile(fileName);
    Text_File file(fileName, true);
    while (true) {
        const QByteArray bytes = file.ReadLine();
        // No matching header up to the end of the file means it is not a statement file of this
        // kind.
        if (file.Eof && bytes.isEmpty())
            return false;
        const QString line = grLineText(bytes);
        if (!grIsTransmissionHeader(line))
            continue;
        // Called for its check alone: a header with an unreadable date or time throws here, before
        // its kind is looked at.
        grTransmission(line);
        // Characters 11-13 must be GWE and 34-36 the wanted kind. A header that does not match is
        // not final, the search goes on to the next one.
        if (grField(line, 11, 3) == QLatin1String("GWE") && grField(line, 34, 3) == kind)
            return true;
    }
}

QString ReadGweStatementNo(const QString &fileName)
{
    Text_File file(fileName, true);
    // The number stands in the fourth line, so no more than four lines are read. A shorter file
    // gives an empty string, as does a number that is not six characters long, and
    // NameGweStatementParts then deletes the part.
    for (int lineNo = 1; lineNo <= 4; ++lineNo) {
        const QByteArray bytes = file.ReadLine();
        if (file.Eof && bytes.isEmpty())
            return QString();
        if (lineNo == 4) {
            const QString grNumber = grStatementNoOf(grLineText(bytes));
            return grNumber.size() == 6 ? grNumber : QString();
        }
    }
    return QString();
}

} // namespace qiro::ford
