// Server values, translated texts and formatting helpers of the global data module:
// the server's date and GUIDs, translated names of records, report header and footer
// lines, year-and-month texts, the program's rounding rule and voucher-number ranges.

#include "shell/datamod.h"

#include "base/conversions.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zdbgrid.h"
#include "framework/sessionvalues.h"
#include "framework/sqlbuilders.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/shellmessages_p.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QTemporaryFile>
#include <QTimeEdit>

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace {

// Used after the SQL has been set, since the parameters belong to that text.
void servervaluesSetParam(TZRpcClientDBQuery *q, const QString &name, TFieldType type, const QVariant &value)
{
    qiro::Param *p = q->ParamByName(name);
    p->dataType = type;
    p->value = value;
}

} // namespace

// Loads the module's one shared query and returns it still closed; the caller opens it. The
// pointer stays the module's property, and the next method that uses m_q replaces the SQL, so
// results must be copied out before another of these methods is called.
TZRpcClientDBQuery *Tdata_mod::prepareQuery(const QStringList &sql,
                                            const QList<std::tuple<QString, TFieldType, QVariant>> &params)
{
    TZRpcClientDBQuery *q = m_q.get();
    q->Close();
    q->SetSql(sql);
    for (const auto &[name, type, value] : params)
        servervaluesSetParam(q, name, type, value);
    return q;
}

// Reads one cell of the first row. The value is copied before Close, so the caller holds nothing
// that depends on the shared query.
QVariant Tdata_mod::queryValue(const QStringList &sql, const QString &column,
                               const QList<std::tuple<QString, TFieldType, QVariant>> &params)
{
    TZRpcClientDBQuery *q = prepareQuery(sql, params);
    q->Open();
    const QVariant value = q->FieldByName(column)->Value();
    q->Close();
    return value;
}

// The moment comes from the database and not from this computer's clock, so all clients get the
// same time base. It includes the time of day; GetServerDateStr cuts that off with trunc.
QDateTime Tdata_mod::GetServerDateTime()
{
    TZRpcClientDBQuery *q = m_q.get();
    q->Close();
    q->SetSql({QStringLiteral("select sysdate from dual")});
    q->Open();
    const QDateTime now = q->FieldByName(QStringLiteral("sysdate"))->AsDateTime();
    q->Close();
    return now;
}

void Tdata_mod::GetServerDateStr(QString &text)
{
    TZRpcClientDBQuery *q = m_q.get();
    q->Close();
    q->SetSql({QStringLiteral("select trunc(sysdate) sysdat from dual")});
    q->Open();
    text = q->FieldByName(QStringLiteral("sysdat"))->AsString();
    q->Close();
}

void Tdata_mod::GetServerGuid(QString &text)
{
    text = JsonToStrDef(queryValue({QStringLiteral("select GETSYSGUID as sysguidstr from dual")},
                                   QStringLiteral("sysguidstr")));
}

// The text travels as a bound parameter, so quotes in it need no escaping.
void Tdata_mod::GetSynonymStr(const QString &text, QString &result)
{
    result = JsonToStrDef(queryValue({QStringLiteral("select SYNONYM_STR(:pSTR) as res from dual")},
                                     QStringLiteral("res"), {{QStringLiteral("pSTR"), ftString, text}}));
}

// Looks the text up in a name list held by the lists module instead of running a query of its own
// on m_q. The rows are searched in order and the first match wins. The text stays empty when the
// module, a needed column or a matching row is absent.
void Tdata_mod::GetLingualText(const QString &tableName, int recordId, int language,
                               const QString &recordGuid, bool memo, QString &text)
{
    text.clear();
    // Zero asks for the active language. ActiveLanguage counts from 0 and LANG_ID from 1, hence
    // the added one: active language 0 looks for LANG_ID 1.
    if (language == 0)
        language = qiro::CurrentSessionValues()->ActiveLanguage() + 1;
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    if (!lists)
        return;
    TDataSet *names = lists->GetParamsNameDS(tableName)->DataSet();
    const TField *lang = names->FindField(QStringLiteral("LANG_ID"));
    // A given GUID takes precedence: the record number is then ignored, and the key column changes
    // with it.
    const TField *key =
        names->FindField(recordGuid.isEmpty() ? QStringLiteral("RECORD_ID") : QStringLiteral("RECORD_GUID"));
    const TField *value = names->FindField(memo ? QStringLiteral("memo") : QStringLiteral("description"));
    if (!lang || !key || !value)
        return;
    // Both kinds of key are compared as text, so record 42 is looked up as "42". For GUIDs this
    // means that upper and lower case must match.
    const QString wanted = recordGuid.isEmpty() ? QString::number(recordId) : recordGuid;
    for (int row = 0; row < names->RecordCount(); ++row) {
        if (JsonToIntDef(names->ValueAt(row, lang)) == language &&
            JsonToStrDef(names->ValueAt(row, key)) == wanted) {
            text = JsonToStrDef(names->ValueAt(row, value)).trimmed();
            return;
        }
    }
}

void Tdata_mod::GetLingualMemo(const QString &tableName, int recordId, int language,
                               const QString &recordGuid, QString &text)
{
    GetLingualText(tableName, recordId, language, recordGuid, true, text);
}

// Replaces each character found in "from" by the one at the same position in "to". With "áé" and
// "ae", "kávé" becomes "kave". A character whose position lies beyond the end of "to" is kept.
// Each character is looked up once, so "ab" to "ba" swaps the two letters instead of converting
// them back.
QString Tdata_mod::ConvertNlsChars(const QString &text, const QString &from, const QString &to)
{
    QString out = text;
    for (QChar &c : out) {
        const qsizetype k = from.indexOf(c);
        if (k >= 0 && k < to.size())
            c = to.at(k);
    }
    return out;
}

// The two character lists come from the language row whose country code equals the system
// parameter locality_version. If the first list is empty, the text comes back unchanged.
void Tdata_mod::ConvertNlsText(const QString &text, QString &result)
{
    TZRpcClientDBQuery *q = m_q.get();
    q->Close();
    q->SetSql({QStringLiteral("select l.nlsclv_in, l.nlsclv_out, nls_sort"),
               QStringLiteral("from language l, system_params s"),
               QStringLiteral("where l.iso_country_code=s.str_value and s.code='locality_version'")});
    q->Open();
    const QString from = q->FieldByName(QStringLiteral("nlsclv_in"))->AsString();
    const QString to = q->FieldByName(QStringLiteral("nlsclv_out"))->AsString();
    q->Close();
    result = ConvertNlsChars(text, from, to);
}

// Gives two lines, postcode with city and then the address, or no line at all for an unknown site.
QStringList Tdata_mod::SiteAddressLines(int siteId)
{
    TZRpcClientDBQuery *q = m_q.get();
    q->Close();
    q->SetSql({QStringLiteral("select postcode, city, address from site where site_id = :psite_id")});
    servervaluesSetParam(q, QStringLiteral("psite_id"), ftInteger, siteId);
    q->Open();
    QStringList lines;
    if (!q->IsEmpty())
        lines << q->FieldByName(QStringLiteral("postcode"))->AsString() + QStringLiteral("  ") +
                     q->FieldByName(QStringLiteral("city"))->AsString()
              << q->FieldByName(QStringLiteral("address"))->AsString();
    q->Close();
    return lines;
}

// Builds the header from a row that is already loaded. The server name is the last line in every
// case, and the only one when the data set is null, the key field is missing or no row matches.
QStringList Tdata_mod::SiteRowHeaderLines(TDataSet *sites, const QString &keyField, const QVariant &key) const
{
    QStringList lines;
    const TField *id = sites ? sites->FindField(keyField) : nullptr;
    for (int row = 0; id && row < sites->RecordCount(); ++row) {
        // Compared as text, so a numeric key matches whether the lookup or the list holds it as a
        // number or as a string.
        if (JsonToStrDef(sites->ValueAt(row, id)) != JsonToStrDef(key))
            continue;
        // Takes the first of the names that exists as a column, even if its value is empty. The
        // lists differ in how they spell the city column, so both spellings are tried.
        const auto cell = [&](std::initializer_list<const char *> names) {
            for (const char *name : names)
                if (const TField *f = sites->FindField(QString::fromLatin1(name)))
                    return JsonToStrDef(sites->ValueAt(row, f));
            return QString();
        };
        const QString blank = QStringLiteral(" ");
        lines << cell({"site_name"})
              << cell({"cyty", "city"}) + blank + cell({"postcode"}) + blank + cell({"address"});
        break;
    }
    lines << m_systemData.server_name;
    return lines;
}

// A positive number means that site, zero all sites, and a negative number the program's own site,
// whose data is already in memory.
QStringList Tdata_mod::ReportSiteHeaderLines(int siteId)
{
    if (siteId > 0) {
        Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
        // Without the lists module the data set stays null, and SiteRowHeaderLines then returns
        // the server name alone.
        TDataSet *sites = lists ? lists->GetSiteDS(QString(), QString(), 0)->DataSet() : nullptr;
        return SiteRowHeaderLines(sites, QStringLiteral("SITE_ID"), siteId);
    }
    QStringList lines;
    if (siteId == 0)
        lines << GetLangText(2060363, QStringLiteral("Összes telephely"));
    else
        lines << m_ownSiteData.name
              << m_ownSiteData.city + QStringLiteral(" ") + m_ownSiteData.postcode + QStringLiteral(" ") +
                     m_ownSiteData.address;
    lines << m_systemData.server_name;
    return lines;
}

void Tdata_mod::LoadSiteAddressMemo(int siteId, QPlainTextEdit *memo)
{
    memo->clear();
    memo->setPlainText(SiteAddressLines(siteId).join(u'\n'));
}

// No lookup means a report without a choice of site and gives the own site, while a lookup left
// blank means all sites. A chosen site is read from the lookup's own list, so no further query is
// needed.
void Tdata_mod::FillReportSiteHeader(QStringList &memo, const TZDBLookupControl *siteLookup)
{
    if (!siteLookup)
        memo = ReportSiteHeaderLines(-1);
    else if (JsonIsBlank(siteLookup->KeyValue()))
        memo = ReportSiteHeaderLines(0);
    else
        memo = SiteRowHeaderLines(siteLookup->ListSource() ? siteLookup->ListSource()->DataSet() : nullptr,
                                  siteLookup->KeyField(), siteLookup->KeyValue());
}

void Tdata_mod::FillReportBillingHeader(QStringList &memo) const
{
    memo = ReportBillingHeaderLines();
}

QStringList Tdata_mod::ReportBillingHeaderLines() const
{
    const QString blank = QStringLiteral(" ");
    return {m_ownSiteData.billing_name, m_ownSiteData.billing_city + blank + m_ownSiteData.billing_postcode +
                                            blank + m_ownSiteData.billing_address};
}

// Differs from the own-site case of ReportSiteHeaderLines: the city has a line to itself and the
// postcode stands with the address, which makes four lines.
void Tdata_mod::GetSiteHeaderLines(QStringList &lines) const
{
    lines.clear();
    lines << m_ownSiteData.name << m_ownSiteData.city
          << m_ownSiteData.postcode + QStringLiteral(" ") + m_ownSiteData.address << m_systemData.server_name;
}

// The moment is fetched through GetServerDateTime, which closes and reuses the shared query, so
// nothing read from m_q may still be in use here. The bracketed marks in the last line are written
// out as they stand, not filled in here.
void Tdata_mod::GetPrintFooterLines(QStringList &lines)
{
    lines.clear();
    // The moment with its time: two prints of one day tell which is the newer.
    lines << GetLangText(1008342, QStringLiteral("Nyomtatás dátuma")) + QStringLiteral(": ") +
                 GridDateText(GetServerDateTime(), false)
          << GetLangText(1000311, QStringLiteral("Ügyintéző")) + QStringLiteral(" ") +
                 m_loggedUserData.displayname
          << GetLangText(2205189, QStringLiteral("Oldalszám:")) + QStringLiteral(" [Total Pages]/[Page #]");
}

// The date decides whether there is a result: without a valid one the result is invalid, whatever
// the time. An invalid time only means midnight.
QDateTime Tdata_mod::DateTimeFromEdits(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

QDateTime Tdata_mod::DateTimeFromEdits(TZCustomDateEdit *dateEdit, const QTimeEdit *timeEdit)
{
    const TDateTime date = dateEdit ? dateEdit->Date() : NoDate;
    // NoDate is the edit's empty state and is caught before the conversion, so it is not turned
    // into a calendar day.
    if (date == NoDate)
        return QDateTime();
    return DateTimeFromEdits(qiro::ToQDate(date), timeEdit ? timeEdit->time() : QTime(0, 0));
}

// Only in-memory tables have index definitions here; any other data set, and null, gives null. The
// result points into the table and must not outlive it.
TZIndexDefs *Tdata_mod::GetComponentIndexDefs(TDataSet *component)
{
    auto *table = dynamic_cast<TZCustomMemTable *>(component);
    return table ? &table->IndexDefs() : nullptr;
}

void Tdata_mod::SetComponentIndexName(TDataSet *component, const QString &indexName)
{
    if (auto *table = dynamic_cast<TZCustomMemTable *>(component))
        table->SetIndexName(indexName);
}

// The result has three ranges: 0 and above is a position in the local printer list, -1 means that
// no printer is assigned, and -2 or below stands for an assigned printer that this computer lacks,
// whose name MissingPrinterName gives back.
int Tdata_mod::GetAssignedPrinterIndex(int documentKindId, const QString &documentText)
{
    // Answered before the session is used, so a document without a kind costs no server call.
    if (documentKindId == 0)
        return -1;
    const QVariant reply =
        m_session->Call(QStringLiteral("ClientSupportInterface.get_akt_printer"),
                        {GetWindowsComputerName(), GetWindowsUserName(), documentKindId, documentText});
    const QString printer = JsonToStrDef(reply);
    if (printer.isEmpty())
        return -1;
    const QVariant printers = GetLocalPrinterData();
    for (int i = 0; i < JsonCount(printers); ++i) {
        QVariant item;
        JsonGetItem(printers, i, item);
        // The names must agree exactly, including upper and lower case.
        if (JsonToStrDef(item) == printer)
            return i;
    }
    return MissingPrinterIndex(printer);
}

namespace {

// The names of assigned printers found missing, in the order they were first met; an
// index below -1 counts down into it. Guarded: prints are prepared on worker threads too.
QMutex g_missingPrintersMutex;
// Entries are only added, never removed or reordered, because indexes handed out earlier still
// refer to their positions.
QStringList g_missingPrinters;

} // namespace

// The first missing printer gets -2, the second -3, and a name met again keeps its earlier number.
// The lock covers the search and the append together; otherwise two threads could both miss the
// same name and add it twice.
int Tdata_mod::MissingPrinterIndex(const QString &printer)
{
    QMutexLocker lock(&g_missingPrintersMutex);
    qsizetype at = g_missingPrinters.indexOf(printer);
    if (at < 0) {
        g_missingPrinters.append(printer);
        at = g_missingPrinters.size() - 1;
    }
    return -2 - int(at);
}

QString Tdata_mod::MissingPrinterName(int printerIndex)
{
    QMutexLocker lock(&g_missingPrintersMutex);
    // Reverses the numbering of MissingPrinterIndex: -3 gives position 1. For -1 and above the
    // position would be negative, so the range test has to come before the list is read. An
    // unknown index gives an empty name.
    const qsizetype at = qsizetype(-2) - printerIndex;
    return printerIndex <= -2 && at < g_missingPrinters.size() ? g_missingPrinters.at(at) : QString();
}

// The layout's language is handed back in both cases. The user is told only when the language the
// server settled on differs from the wanted one, and the program then goes on with the substitute.
void Tdata_mod::ResolveBizFormLanguage(int layoutId, int wantedLanguage, int &layoutLanguage)
{
    const QVariant reply = m_session->Call(QStringLiteral("ClientSupportInterface.get_biz_form_lang"),
                                           {layoutId, wantedLanguage});
    layoutLanguage = JsonReadInt(reply, QStringLiteral("form_lang_id"));
    if (wantedLanguage == JsonReadInt(reply, QStringLiteral("lang_id")))
        return;
    // The three names fill the %s marks in this order: layout, missing language, language used
    // instead. A translation of the text has to keep that order.
    const QString text =
        FormatB(GetLangText(1100604,
                            QStringLiteral("A(z) \"%s\" bizonylathoz nem található \"%s\" nyelvű formátum,%b "
                                           "ezért az alapértelmezett \"%s\" nyelvhez tartozó formátumot "
                                           "fogom használni a nyomtatáshoz.")),
                {JsonReadStr(reply, QStringLiteral("form_name")),
                 JsonReadStr(reply, QStringLiteral("OldLanguage")),
                 JsonReadStr(reply, QStringLiteral("NewLanguage"))}) +
        QStringLiteral("\r\n\r\n") +
        GetLangText(1100605,
                    QStringLiteral("Kérem ellenőrizze a \"Törzsadatok - Partner - Partnerek\" menüpont "
                                   "alatt a partnerhez rendelt \"Bizonylat nyelv\" paraméter értékét !"));
    qiro::detail::ShowShellError(text);
}

// The caller gets some name in every case. User 0 and an empty answer leave the default text; a
// failed call does so too, but shows question marks if that default is empty.
void Tdata_mod::GetUserNameById(int userId, const QString &defaultText, QString &name)
{
    name = defaultText;
    if (userId == 0)
        return;
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("GET_USER_NAME"));
    // The stored procedure object is shared, so parameters left from an earlier call have to go
    // before this one's are set.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pusr_id")) = {QStringLiteral("pusr_id"), ftInteger,
                                                  qiro::ParamType::Input, userId};
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &) {
        name = defaultText.isEmpty() ? QStringLiteral(" ? ? ? ") : defaultText;
        return;
    }
    const QString result = JsonToStrDef(sp->ParamByName(QStringLiteral("result")).value);
    if (!result.isEmpty())
        name = result;
}

int Tdata_mod::GetCurrencyDecimals(int currencyId)
{
    return JsonToIntDef(
        queryValue({QStringLiteral("select dec from currency where currency_id = :pcurrency_id")},
                   QStringLiteral("dec"), {{QStringLiteral("pcurrency_id"), ftInteger, currencyId}}));
}

bool Tdata_mod::IsCountryCZ() const
{
    return m_localityVersion == QLatin1String("CZ");
}

// The path is given with a closing slash, so callers can append a file name directly.
void Tdata_mod::GetWindowsTempDir(QString &path)
{
    path = QDir::tempPath();
    if (!path.endsWith(u'/'))
        path += u'/';
}

// Reserves a unique file and returns its name, or an empty name if the file cannot be created.
void Tdata_mod::MakeTempFileName(const QString &prefix, const QString &extension, QString &name)
{
    QString dir;
    GetWindowsTempDir(dir);
    // A temporary folder that does not exist is replaced by the current one.
    if (!QFileInfo(dir).isDir())
        dir = QDir::currentPath() + u'/';
    // Only the prefix's file-name part: the file stays in the temporary folder.
    QTemporaryFile file(dir + QFileInfo(prefix).fileName() + QStringLiteral("XXXXXX.tmp"));
    // The object is destroyed at the end of this method; without this line the file would go with
    // it and its unique name would be free again. The empty file therefore stays on disk.
    file.setAutoRemove(false);
    name.clear();
    if (!file.open())
        return;
    name = file.fileName();
    file.close();
    // The extension is added to the returned name only, after the file's own ".tmp": "pdf" gives a
    // name ending in ".tmp.pdf", while the file created above keeps its name.
    if (!extension.trimmed().isEmpty())
        name += u'.' + extension;
}

// Turns a text with one letter per day into a set of bits, where a capital N marks a day off.
// Position i goes to bit i + 1, and the seventh position wraps round to bit 0. "YYYYYNN" sets bits
// 6 and 0, which is 65. Missing positions count as working days, and letters beyond the seventh
// are ignored.
int Tdata_mod::GetWeekendDays(const QString &week)
{
    if (week.trimmed().isEmpty())
        return 0;
    int days = 0;
    for (int i = 0; i < 7 && i < week.size(); ++i) {
        if (week.at(i) == u'N')
            days |= 1 << ((i + 1) % 7);
    }
    return days;
}

// The month has no leading zero: March 2024 gives "2024.3", or "2024" for the year only.
// ParseYearMonth reads both forms.
void Tdata_mod::FormatYearMonth(bool yearOnly, QString &text, const QDate &date)
{
    if (!date.isValid()) {
        text.clear();
        return;
    }
    text = yearOnly ? QString::number(date.year())
                    : QString::number(date.year()) + u'.' + QString::number(date.month());
}

// Gives the first day of the month, or an invalid date for text it cannot read. "2024. 3." loses
// its blank and its last dot and becomes 1 March 2024; "2024" alone becomes 1 January.
QDate Tdata_mod::ParseYearMonth(const QString &text)
{
    QString t = text;
    t.remove(u' ');
    if (t.isEmpty())
        return QDate();
    // The closing dot must go before the search for a separator. Otherwise "2024." would be split
    // into a year and an empty month, which would be padded to "00" and refused.
    if (t.endsWith(u'.'))
        t.chop(1);
    QString yearText = t, monthText = QStringLiteral("01");
    const qsizetype dot = t.indexOf(u'.');
    if (dot >= 0) {
        yearText = t.left(dot);
        // Everything after the first dot counts as the month, so "2024.3.5" fails as a number and
        // gives an invalid date.
        monthText = t.mid(dot + 1).rightJustified(2, u'0');
    }
    bool ok = false;
    int year = yearText.toInt(&ok);
    if (!ok)
        year = 0;
    int month = monthText.toInt(&ok);
    if (!ok)
        month = 0;
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return QDate();
    return QDate(year, month, 1);
}

bool Tdata_mod::IsYearOnlyText(const QString &text)
{
    QString t = text;
    t.remove(u' ');
    // A month needs at least six characters, as in "2024.3". "2024." has a dot but only five, so
    // it still counts as a year, and so does an empty text.
    return !t.contains(u'.') || t.size() < 6;
}

namespace {

// The value in fixed notation with the decimals, rounded half away from zero on its
// shortest decimal form (the digits the value was written with: 1.005 rounds to
// 1.01, where its binary neighbour 1.00499999... would not).
QString servervaluesFixed(double value, int decimals)
{
    // Large enough for any finite value in this notation: the greatest double has 309 digits
    // before the point, and the smallest needs a little over 320 after it.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buf, res.ptr - buf);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (decimals < 0)
        decimals = 0;
    bool up = false;
    if (fraction.size() > decimals) {
        // Only the first dropped digit decides, because the digits are not rounded in steps:
        // 1.2349 with two decimals looks at the 4 and gives 1.23.
        up = fraction.at(decimals) >= u'5';
        fraction.truncate(decimals);
    }
    fraction = fraction.leftJustified(decimals, u'0');
    QString digits = whole + fraction;
    // Carries through the digits as one number, with the point left out. 9.995 with two decimals
    // starts as "999", turns into "000" and gets a 1 in front, so it ends as "10.00".
    if (up) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(u'1');
    }
    // Measured after the carry, since a digit added in front makes the whole part longer.
    const qsizetype wholeSize = digits.size() - decimals;
    QString out = digits.left(wholeSize);
    if (decimals > 0)
        out += u'.' + digits.mid(wholeSize);
    // Keeps the sign off a zero: -0.004 with two decimals gives "0.00".
    const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative && !zero ? u'-' + out : out;
}

} // namespace

// Three decimals is a special case: the value is rounded to the nearest half, not to thousandths.
// 2.249 gives 2, 2.25 gives 2.5, 2.749 gives 2.5 and 2.75 gives 3. Any other number of decimals
// rounds in the ordinary way, and a negative one counts as zero.
double Tdata_mod::RoundDecimals(int decimals, double value)
{
    const QString fixed = servervaluesFixed(value, decimals);
    const double rounded = fixed.toDouble();
    if (decimals != 3)
        return rounded;
    // The sign is taken from the text because the whole part can lose it: -0.3 has a whole part of
    // zero, yet the result has to be -0.5.
    const bool negative = fixed.startsWith(u'-');
    const qsizetype dot = fixed.indexOf(u'.');
    const double whole = (dot < 0 ? fixed : fixed.left(dot)).toDouble();
    // Read after rounding to thousandths, so 2.2496 counts as 2.250 and goes up to 2.5.
    const int thousandths = dot < 0 ? 0 : fixed.mid(dot + 1, 3).toInt();
    const double sign = negative ? -1.0 : 1.0;
    if (thousandths < 250)
        return whole;
    if (thousandths < 750)
        return whole + sign * 0.5;
    return whole + sign * 1.0;
}

// Appends the conditions to the filter, with the joiner in front of the first; if no limit is
// given, the filter is left untouched and the joiner is not added. The prefixes A to C, the year
// 2024 on both sides and a serial from 5 with no upper end give: prefix >= 'A' and prefix <= 'C'
// and year = 2024 and serial >= 5.
void Tdata_mod::BuildRangeConditions(QString &filter, const QString &joiner, const QString &prefixColumn,
                                     const QString &yearColumn, const QString &serialColumn,
                                     const QString &prefixFrom, const QString &prefixTo, int yearFrom,
                                     int yearTo, int serialFrom, int serialTo)
{
    const auto literal = [](const QString &text) { return u'\'' + EscapeSqlQuotes(text) + u'\''; };
    QStringList conditions;
    // A lower prefix alone, or two equal ones, asks for exactly that prefix, while an upper prefix
    // alone is an upper limit. The number ranges below differ: there a lower limit alone leaves
    // the upper end open.
    if (!prefixTo.isEmpty() && prefixFrom != prefixTo) {
        if (!prefixFrom.isEmpty())
            conditions << prefixColumn + QStringLiteral(" >= ") + literal(prefixFrom);
        conditions << prefixColumn + QStringLiteral(" <= ") + literal(prefixTo);
    } else if (!prefixFrom.isEmpty()) {
        conditions << prefixColumn + QStringLiteral(" = ") + literal(prefixFrom);
    }
    const auto range = [&conditions](const QString &column, int from, int to) {
        // Zero means no limit, so two zeros add nothing and the value 0 itself cannot be asked
        // for.
        if (from == to) {
            if (from != 0)
                conditions << column + QStringLiteral(" = ") + QString::number(from);
            return;
        }
        if (from != 0)
            conditions << column + QStringLiteral(" >= ") + QString::number(from);
        if (to != 0)
            conditions << column + QStringLiteral(" <= ") + QString::number(to);
    };
    range(yearColumn, yearFrom, yearTo);
    range(serialColumn, serialFrom, serialTo);
    if (!conditions.isEmpty())
        filter += joiner + conditions.join(QStringLiteral(" and "));
}

// Meant to be called when the first button has changed: if it is now off, the second is switched
// on, so one of them stays checked. Guarding the other direction takes a second call with the
// buttons swapped.
void Tdata_mod::KeepCheckBoxPairChecked(QAbstractButton *first, QAbstractButton *second)
{
    if (first && second && !first->isChecked())
        second->setChecked(true);
}
