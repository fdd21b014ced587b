/*
 * Puts an event log and a printed list of active rows behind the buttons of the register windows.
 * A table picked by the register's kind holds the columns, SQL names and titles, so one pair of
 * functions serves all the registers. WireRegisterReports or WireRegisterChangeLog connects a
 * form's buttons; a click then builds a statement, binds just the parameters it names and passes
 * the rows to PreviewRegisterReport, which lays them out as bands for the print preview. The
 * header texts, change-log words and log filter are separate functions outside the anonymous
 * namespace, so other reports can build on them.
 */
#include "accounting/masterdata/registerreports.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "masterdata/register/masterregister.h"

#include <QKeyEvent>

#include <algorithm>

using namespace qiro::masterdata;
using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

using ReportColumn = KMReportColumn;

// The tables in reportOf fill this by position, so a new member in the middle shifts all the
// values after it. The last three have defaults, which lets a table stop after logTitle when its
// log uses the usual column names.
struct RegisterReport
{
    // The log's own columns (the status, operation, time and clerk follow), its table and
    // key, the register's key field, the name it is ordered by.
    QList<ReportColumn> columns;
    // These go into the statement as plain text, since SQL can't bind a table or column name. The
    // first three are bare names, as ShowRegisterChangeLog adds the alias itself; logOrder has to
    // bring its own "l.".
    const char *logTable, *logKey, *registerKey, *logOrder;
    // Decides how the current row's key is bound in the log: as trimmed text when true, as an
    // integer when false.
    bool textKey;
    // The active rows in the current language, with the fields of the columns.
    const char *listSql;
    int listTitleId;
    const char *listTitle;
    int logTitleId;
    const char *logTitle;
    // The log's columns of the row's state and of the change's time, and its order where it
    // is not by name, time and entry.
    const char *statusColumn = "status", *timeColumn = "datetime", *logOrderBy = nullptr;
};

// The tables are function statics, built once at the first call, so the returned reference stays
// valid until the program ends.
const RegisterReport &reportOf(TRegisterReportKind kind)
{
    // The one register here with a text key. In the list, nvl takes the name translated into the
    // current language and falls back to the register's own name where no params_name row exists.
    static const RegisterReport costCentres{
        {{9632001, "Azonosító", "K_KTG_ID", 90}, {9632002, "Megnevezés", "MEGNEV", 220}, {9632003, "Rövidnév", "ROVIDNEV", 100}},
        "k_ktghely_log", "k_ktg_id", "K_KTG_ID", "l.rovidnev", true,
        "select k.k_ktg_id, nvl(p.description, k.k_ktg_megnevezes) megnev, k.k_ktg_rovidnev rovidnev from k_koltseghely k "
        "left join params_name p on p.table_id = 'K_KOLTSEGHELY' and p.lang_id = :plang and p.record_id = k.k_ktg_id "
        "where k.status = 'E' order by k.k_ktg_id",
        9001444, "Költséghelyek listája", 9000595, "Költséghelyek eseménynaplója"};
    // "order by 1" sorts by the first selected column, here the translated name. Putting another
    // column in front of it would change the order of the list.
    static const RegisterReport cashDesks{
        {{9632008, "Név", "PTAR_NEV", 250}, {9632009, "Főkönyvi szám", "FKVSZAM", 110}},
        "k_ptar_log", "k_ptar_id", "K_PTAR_ID", "l.ptar_nev", false,
        "select nvl(p.description, k.k_ptar_nev) ptar_nev, k.k_ptar_fkvszam fkvszam from k_ptar k left join params_name p "
        "on p.table_id = 'K_PTAR' and p.lang_id = :plang and p.record_id = k.k_ptar_id where k.status = 'E' order by 1",
        9001438, "Pénztárhelyek listája", 9000697, "Pénztárhelyek eseménynaplója"};
    static const RegisterReport bankAccounts{
        {{9632002, "Megnevezés", "BANK_NEV", 180},
         {9632010, "Szla. vezető hely", "BANK_VEZETO", 150},
         {9632009, "Főkönyvi szám", "FKVSZAM", 90},
         {9632011, "Teljes szla.szám", "TELJES_SZAM", 170}},
        "k_bank_log", "k_bank_id", "K_BANK_ID", "l.bank_nev", false,
        "select nvl(p.description, b.k_bank_nev) bank_nev, b.k_bank_vezeto bank_vezeto, b.k_bank_fkvszam fkvszam, "
        "b.k_bank_teljes_szam teljes_szam from k_bank b left join params_name p on p.table_id = 'K_BANK' and "
        "p.lang_id = :plang and p.record_id = b.k_bank_id where b.status = 'E' order by 1",
        9001434, "Bankszámlák listája", 9000519, "Bankszámlák eseménynaplója"};
    // Live rows are marked by torolt = 'N' in the two fixed-asset tables, not by status = 'E' as
    // in the others.
    static const RegisterReport assetGroups{
        {{9000032, "Megnevezés", "MEGNEV", 200},
         {9000884, "Főkönyvi szám T ", "TFOKONYV", 80},
         {9000885, "Főkönyvi szám K ", "KFOKONYV", 80},
         {9645003, "Écs. főkönyvi szám T", "TECSFOKONYV", 80},
         {9645004, "Écs. főkönyvi szám K", "KECSFOKONYV", 80},
         {9645005, "Előtag", "PREFIX", 50}},
        "targyi_eszk_csop_log", "eid", "ID", "l.megnev", false,
        "select nvl(p.description, c.megnev) megnev, c.tfokonyv, c.kfokonyv, c.tecsfokonyv, c.kecsfokonyv, c.prefix "
        "from targyi_eszk_csop c left join params_name p on p.table_id = 'TARGYI_ESZK_CSOP' and p.lang_id = :plang and "
        "p.record_id = c.id where c.torolt = 'N' order by 1",
        9200411, "Csoport lista", 9000883, "Csoport eseménynaplója"};
    // The last column has an expression because the log stores a code, 'I' or 'N', that has to
    // print as a word. Expressions are used by the log only, so the list statement repeats the
    // same case itself; change both together.
    static const RegisterReport assetMovementTypes{
        {{9860021, "Mozgáskód", "KOD", 60},
         {9000032, "Megnevezés", "MEGNEV", 160},
         {9000938, "Brutto", "BRUTTO", 40},
         {9000939, "Netto", "NETTO", 40},
         {9000940, "Törv. netto", "TNETTO", 50},
         {9860022, "Éves écs.", "EVESERTEKCSOKK", 45},
         {9860023, "Halm. écs.", "HALMERTEKCSOKK", 45},
         {9860024, "Törv. éves écs.", "TEVESERTEKCSOKK", 50},
         {9860025, "Törv. halm. écs.", "THALMERTEKCSOKK", 50},
         {9860026, "Écs. számitás", "ECS_SZAMITAS", 60,
          "case l.ecs_szamitas when 'I' then :pyes when 'N' then :pno end"}},
        "targyi_mozg_log", "eid", "ID", "l.kod", false,
        "select m.kod, nvl(p.description, m.megnev) megnev, m.brutto, m.netto, m.tnetto, m.evesertekcsokk, "
        "m.halmertekcsokk, m.tevesertekcsokk, m.thalmertekcsokk, case m.ecs_szamitas when 'I' then :pyes when 'N' "
        "then :pno end ecs_szamitas from targyi_mozg m left join params_name p on p.table_id = 'TARGYI_MOZG' and "
        "p.lang_id = :plang and p.record_id = m.id where m.torolt = 'N' order by m.kod",
        9200455, "Mozgások  lista", 9000949, "Mozgások eseménynaplója"};
    // The accounting customers come from the dealer system: they have a log, no list.
    static const RegisterReport accountingCustomers{
        {{0, "Név", "KNYVCIM_NEV", 200},
         {0, "Város", "KNYVCIM_VAROS", 100},
         {0, "Ir.szám", "KNYVCIM_IRSZAM", 50},
         {0, "Utca", "KNYVCIM_UTCA", 160},
         {0, "Adószám", "KNYVCIM_ADOSZAM", 90},
         {0, "Telefon", "KNYVCIM_TELEFON", 90}},
        "konyv_cim_log", "knyvcim_id", "KNYVCIM_ID", "l.knyvcim_nev", false,
        nullptr, 0, nullptr, 9000605, "Könyvelési ügyfelek eseménynaplója",
        "knyvcim_status", "modify_date", "l.modify_date, l.knyvcim_nev, l.log_id"};
    switch (kind) {
    case TRegisterReportKind::AssetGroups:
        return assetGroups;
    case TRegisterReportKind::AssetMovementTypes:
        return assetMovementTypes;
    case TRegisterReportKind::CostCentres:
        return costCentres;
    case TRegisterReportKind::CashDesks:
        return cashDesks;
    case TRegisterReportKind::AccountingCustomers:
        return accountingCustomers;
    // Bank accounts leave the switch and use the return below it, which also gives the function a
    // result on every path.
    case TRegisterReportKind::BankAccounts:
        break;
    }
    return bankAccounts;
}

// The parameters the statement names (a query refuses one it does not name).
QList<QPair<QString, QVariant>> namedIn(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    QList<QPair<QString, QVariant>> out;
    // This is a substring test, so no parameter name may be the beginning of another: with "pn" in
    // the list, ":pno" would match it too. For example, the cost centre log names neither :pyes
    // nor :pno, so both are dropped, while the movement type log keeps them.
    for (const auto &p : params)
        if (sql.contains(u':' + p.first))
            out << p;
    return out;
}

// The columns every log adds after the register's own.
const QList<ReportColumn> &logColumns()
{
    // The field names must equal the aliases in ShowRegisterChangeLog's select, including the
    // spelling MODFIFY_DATE. A value is looked up by this name, and a mismatch prints an empty
    // column without an error.
    static const QList<ReportColumn> columns{{9632004, "Státusz", "STATUS", 60},
                                             {9632005, "Művelet", "MUVELET", 70},
                                             {9632006, "Művelet dátuma", "MODFIFY_DATE", 100},
                                             {9632007, "Ügyintéző", "K_UGYI_NEV", 110}};
    return columns;
}

// Ctrl+E in the register's grid opens the event log.
class LogKey : public QObject
{
public:
    // The form is the parent and deletes the filter, so the reference it holds does not outlive
    // the form.
    explicit LogKey(TMasterRegisterForm &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            // Other modifiers held along with Ctrl are accepted as well. With the log button
            // disabled the key goes on to the grid as usual; otherwise it is consumed, and click()
            // takes the same path as the mouse.
            if (key->key() == Qt::Key_E && (key->modifiers() & Qt::ControlModifier) && m_form.b_log->isEnabled()) {
                m_form.b_log->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMasterRegisterForm &m_form;
};

} // namespace

// The row bands are built in full before printing, while the page header is a callback that runs
// for each page. Both use the same left positions, which keeps the headings above their values.
void PreviewRegisterReport(QWidget *owner, const QString &title, const QList<KMReportColumn> &columns,
                           const QList<QVariantMap> &rows, bool lineGuide, const QList<KMReportColumn> &secondLine)
{
    constexpr int kLine = 14;
    QString company, site, user;
    KMReportHeaderTexts(company, site, user);
    // Each column starts where the previous one ends plus a gap of 4. Widths 90, 220 and 100 give
    // the lefts 0, 94 and 318.
    const auto leftsOf = [](const QList<KMReportColumn> &line) {
        QList<int> lefts;
        int width = 0;
        for (const KMReportColumn &c : line) {
            lefts << width;
            width += c.width + 4;
        }
        return lefts;
    };
    const QList<int> lefts = leftsOf(columns), secondLefts = leftsOf(secondLine);
    const auto valueOf = [](const QVariantMap &row, const KMReportColumn &c) {
        return row.value(QString::fromLatin1(c.field)).toString();
    };
    QList<TBand> bands;
    for (int n = 0; n < rows.size(); ++n) {
        TBand band;
        band.height = secondLine.isEmpty() ? kLine : 18;
        // The index starts at 0, so the second, fourth and further even rows are shaded.
        if (lineGuide && n % 2 == 1)
            band.color = QColor(0xC0, 0xC0, 0xC0);
        for (int i = 0; i < columns.size(); ++i)
            band.elements << TextElement(QRect(lefts[i], 0, columns[i].width, kLine), valueOf(rows[n], columns[i]), 7);
        // The second line shows, and the band grows, only for a row that has a value on it.
        const bool second = std::any_of(secondLine.begin(), secondLine.end(), [&](const KMReportColumn &c) {
            return !valueOf(rows[n], c).trimmed().isEmpty();
        });
        // The second line starts at 18 and is 14 high, so it ends at 32, within the band's 38. A
        // row with only blanks there keeps the height of 18.
        if (second) {
            band.height = 38;
            for (int i = 0; i < secondLine.size(); ++i)
                band.elements << TextElement(QRect(secondLefts[i], 18, secondLine[i].width, kLine),
                                             valueOf(rows[n], secondLine[i]), 7);
        }
        bands << band;
    }
    const QString printed = qiro::ShortDateText(qiro::ClockToday());
    const QString pageText = GetLangText(9632013, QStringLiteral("Oldalszám :"));
    qiro::report::TZBandReport report;
    report.Landscape = true;
    qiro::report::SetReportBands(report, bands);
    // Captures by copy, so the callback does not depend on this function's locals. The page index
    // starts at 0, hence the page + 1 in the text.
    report.PageHeader = [=](TBand &band, int page, int) {
        band.elements << TextElement(QRect(0, 0, 1000, kLine + 6), title, 12, true, 2)
                      << TextElement(QRect(0, kLine + 8, 500, kLine), company, 8)
                      << TextElement(QRect(0, 2 * kLine + 8, 500, kLine), site, 8)
                      << TextElement(QRect(0, 3 * kLine + 8, 500, kLine), user, 8)
                      << TextElement(QRect(700, kLine + 8, 300, kLine), printed, 8, false, 1)
                      << TextElement(QRect(700, 2 * kLine + 8, 300, kLine), pageText + QString::number(page + 1), 8,
                                     false, 1);
        int top = 4 * kLine + 14;
        // Writes one line of headings at top and then moves top down, so the calls must follow the
        // printed order. An empty line writes nothing but still adds its height: from 70, a report
        // without a second line ends at 70 + 28 + 14 + 4 = 116, one with it at 70 + 14 + 14 + 4 =
        // 102.
        const auto heads = [&](const QList<KMReportColumn> &line, const QList<int> &at, int height) {
            for (int i = 0; i < line.size(); ++i)
                band.elements << TextElement(QRect(at[i], top, line[i].width, height),
                                             GetLangText(line[i].textId, QString::fromUtf8(line[i].caption)), 7, true);
            top += height;
        };
        heads(columns, lefts, secondLine.isEmpty() ? 2 * kLine : kLine);
        heads(secondLine, secondLefts, kLine);
        band.height = top + 4;
    };
    PrintQuickReport(owner, &report, false);
}

// Without a data module the three texts are left as the caller passed them, so pass them in empty.
void KMReportHeaderTexts(QString &company, QString &site, QString &user)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    if (!km)
        return;
    TZRpcClientDBQuery *c = km->qryCegadatok();
    // The query belongs to the data module and may be in use elsewhere. It is closed again only if
    // it was opened here.
    const bool wasOpen = c->Active();
    if (!wasOpen)
        c->Open();
    company = RepFieldText(c, "CEGNEV");
    site = RepFieldText(c, "TELEPHELY_NEV");
    if (!wasOpen)
        c->Close();
    // Opened only when needed and, unlike the company query, left open afterwards.
    TZRpcClientDBQuery *u = km->qryUgyintezo();
    if (!u->Active())
        u->Open();
    user = RepFieldText(u, "K_UGYI_NEV");
}

// The words that replace the log's status, operation and yes/no codes in the select. All six are
// returned whatever the statement uses, so pass them through a check such as namedIn before
// running a query.
QList<QPair<QString, QVariant>> KMChangeLogTextParams()
{
    return {{QStringLiteral("pelo"), GetLangText(9001380, QStringLiteral("Élő"))},
            {QStringLiteral("pnelo"), GetLangText(9001400, QStringLiteral("Nem élő"))},
            {QStringLiteral("pins"), GetLangText(9001401, QStringLiteral("Felvitel"))},
            {QStringLiteral("pupd"), GetLangText(9001402, QStringLiteral("Módosítás"))},
            {QStringLiteral("pyes"), GetLangText(9001417, QStringLiteral("Igen"))},
            {QStringLiteral("pno"), GetLangText(9002722, QStringLiteral("Nem"))}};
}

// Appends conditions that begin with "and", so the statement must already have a where clause and
// call its log table l. An invalid date leaves that end of the period open.
void KMChangeLogFilter(QStringList &sql, QList<QPair<QString, QVariant>> &params, bool noDataEntry, const QDate &from,
                       const QDate &to, const char *timeColumn)
{
    // In SQL a null operation does not satisfy <> either, so entries without an operation are left
    // out together with the data entries.
    if (noDataEntry)
        sql << QStringLiteral("and l.muvelet <> 'I'");
    // Entries compare with the chosen bounds by their day.
    if (from.isValid()) {
        // The comparison is between texts, so it relies on the first ten characters being in
        // year-month-day form, as Qt::ISODate writes the bound. Cutting off the time keeps an
        // entry made during the last day within the period.
        sql << QStringLiteral("and substr(l.%1, 1, 10) >= :pfrom").arg(QLatin1String(timeColumn));
        params << qMakePair(QStringLiteral("pfrom"), QVariant(from.toString(Qt::ISODate)));
    }
    if (to.isValid()) {
        sql << QStringLiteral("and substr(l.%1, 1, 10) <= :pto").arg(QLatin1String(timeColumn));
        params << qMakePair(QStringLiteral("pto"), QVariant(to.toString(Qt::ISODate)));
    }
}

// Asks for the period first and the options second, then assembles the statement in pieces:
// select, key, filter, order. Cancelling the options stops the log for each kind of register.
void ShowRegisterChangeLog(TMasterRegisterForm &form, TRegisterReportKind kind)
{
    const RegisterReport &r = reportOf(kind);
    const QDate today = qiro::ClockToday();
    // The period offered is the whole current calendar year.
    QDate from(today.year(), 1, 1), to(today.year(), 12, 31);
    QString site;
    // The fixed-asset code tables print their log for no period when none is chosen, and
    // offer no choice to leave out the data entries; the other registers stop.
    const bool assetTable =
        kind == TRegisterReportKind::AssetGroups || kind == TRegisterReportKind::AssetMovementTypes;
    if (!KMSelectPeriod(&form, QString(), from, to, false, site, 0)) {
        if (!assetTable)
            return;
        // Null dates make KMChangeLogFilter add neither bound, so the log is printed for all
        // dates.
        from = to = QDate();
    }
    // The boxes offered are the ones passed in set (the dialog shows them unticked).
    bool lineGuide = true, noDataEntry = !assetTable, listAll = true;
    if (!ShowKMListOptions(&form, lineGuide, noDataEntry, listAll))
        return;
    // A plain column becomes "l.megnev"; one with an expression becomes "case ... end
    // ecs_szamitas", where the field name serves as the alias the report looks up.
    QStringList fields;
    for (const ReportColumn &c : r.columns)
        fields << (c.expression ? QString::fromLatin1(c.expression) + u' ' : QStringLiteral("l.")) +
                      QString::fromLatin1(c.field).toLower();
    // The arguments go in through a single arg() call, so a percent sign inside an inserted text
    // is not taken for a placeholder. "where 1 = 1" lets each later condition start with "and",
    // and the left join keeps entries whose clerk has no row in k_ugyintezok.
    QStringList sql{QStringLiteral("select %1, case l.%3 when 'E' then :pelo when 'N' then :pnelo else '' end status, "
                                   "case l.muvelet when 'I' then :pins when 'U' then :pupd else '' end muvelet, "
                                   "to_char(l.%4, 'yyyy.mm.dd hh24:mi') modfify_date, u.k_ugyi_nev from %2 l left "
                                   "join k_ugyintezok u on u.k_ugyi_id = l.k_ugyi_id where 1 = 1")
                        .arg(fields.join(QStringLiteral(", ")), QLatin1String(r.logTable),
                             QLatin1String(r.statusColumn), QLatin1String(r.timeColumn))};
    QList<QPair<QString, QVariant>> params = KMChangeLogTextParams();
    // Limits the log to the register's current row. For a numeric key, a missing or non-numeric
    // value is bound as 0.
    if (!listAll) {
        const QVariant id = form.CurrentValue(QString::fromLatin1(r.registerKey));
        sql << QStringLiteral("and l.%1 = :pid").arg(QLatin1String(r.logKey));
        params << qMakePair(QStringLiteral("pid"), r.textKey ? QVariant(id.toString().trimmed()) : QVariant(id.toInt()));
    }
    KMChangeLogFilter(sql, params, noDataEntry, from, to, r.timeColumn);
    // Has to come after the last condition. The entry id settles the order of changes to one name
    // at the same time; the customers' log brings its own order, as its time and id columns have
    // other names.
    sql << (r.logOrderBy ? QStringLiteral("order by %1").arg(QLatin1String(r.logOrderBy))
                         : QStringLiteral("order by %1, l.datetime, l.id").arg(QLatin1String(r.logOrder)));
    // Joined before the parameters are picked, because namedIn has to see the conditions added
    // above, such as :pid and :pfrom.
    const QString statement = sql.join(u' ');
    PreviewRegisterReport(&form, GetLangText(r.logTitleId, QString::fromUtf8(r.logTitle)), r.columns + logColumns(),
                  RegisterQueryRows(statement, namedIn(statement, params)), lineGuide);
}

// Needs a kind with a list statement, which AccountingCustomers does not have. The rows come from
// that statement and not from the grid, so the grid's current row has no effect on the list.
void PrintRegisterActiveList(TMasterRegisterForm &form, TRegisterReportKind kind)
{
    const RegisterReport &r = reportOf(kind);
    PreviewRegisterReport(&form, GetLangText(r.listTitleId, QString::fromUtf8(r.listTitle)), r.columns,
                  RegisterQueryRows(QString::fromLatin1(r.listSql),
                                    namedIn(QString::fromLatin1(r.listSql),
                                            {{QStringLiteral("plang"), RegisterLanguageId()},
                                             {QStringLiteral("pyes"), GetLangText(9001417, QStringLiteral("Igen"))},
                                             {QStringLiteral("pno"), GetLangText(9002722, QStringLiteral("Nem"))}})),
                  false);
}

namespace {

// Existing connections from the button to the form are removed first, so a click runs just this
// report, even after a second wiring. The form is also the context of the new connection, which
// ends with it and keeps the captured reference valid. The focus goes back to the grid so that
// keyboard work, Ctrl+E included, can continue there.
void wireReport(TMasterRegisterForm &form, QPushButton *button, void (*report)(TMasterRegisterForm &, TRegisterReportKind),
                TRegisterReportKind kind)
{
    button->setVisible(true);
    QObject::disconnect(button, nullptr, &form, nullptr);
    QObject::connect(button, &QPushButton::clicked, &form, [&form, report, kind] {
        RepGuarded(&form, [&form, report, kind] { report(form, kind); });
        form.tv->setFocus();
    });
}

} // namespace

// Enough by itself for a register that has a log but no list.
void WireRegisterChangeLog(TMasterRegisterForm &form, TRegisterReportKind kind)
{
    wireReport(form, form.b_log, &ShowRegisterChangeLog, kind);
    form.tv->installEventFilter(new LogKey(form));
}

// Includes the log wiring, so a form calls either this or WireRegisterChangeLog, not both.
void WireRegisterReports(TMasterRegisterForm &form, TRegisterReportKind kind)
{
    WireRegisterChangeLog(form, kind);
    wireReport(form, form.b_list, &PrintRegisterActiveList, kind);
}
