/*
 * Produces two ledger lists from fkv_forgalom: a journal of one document kind for printing or a
 * workbook, and a chronological grid that pairs debit with credit lines. The SQL is put together
 * as text by free functions, while dates, site and language stay named parameters that the windows
 * set right before opening. In the journal, Run checks the dates, stores kind and condition text
 * and opens the query; the two output methods read that open query and must not be called before
 * it. In the grid, the id of a row leads back to its ledger line, whose document keys decide which
 * posting window opens. RegisterJournalLists hooks both windows into the module openers.
 */
#include "accounting/ledger/journallists.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "office/workbookfile.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>

using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// The literals are UTF-8, and the explicit conversion keeps their accented letters intact.
QString jlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The kinds' captions: the list text holds one "Számla" for both invoice kinds.
QStringList jlKindCaptions()
{
    QStringList list = jlText(9001114, "Számla,Bank,Pénztár,Érkeztetett vegyes,Saját vegyes,Nyitó")
                           .split(u',', Qt::SkipEmptyParts);
    for (QString &s : list)
        s = s.trimmed();
    // A translated list may have fewer entries; padding to six keeps the fixed indexes below
    // within range.
    while (list.size() < 6)
        list << QString();
    // The position in this list becomes the TJournalKind in Run, so it has to follow the order of
    // the enum. The first entry of the text is not used: the two invoice captions stand in its
    // place, which turns six entries into seven.
    return {jlText(9790076, "Kimenő számla"), jlText(9790077, "Bejövő számla"), list.at(1), list.at(2), list.at(3),
            list.at(4), list.at(5)};
}

// Makes a subselect from a comma list: "LV,LS" becomes the ids whose kod is in ('LV','LS'). The
// codes go into the SQL unescaped and untrimmed, so pass constants without spaces or quotes.
QString jlTitles(const char *codes)
{
    QStringList quoted;
    for (const QString &c : QString::fromLatin1(codes).split(u','))
        quoted << u'\'' + c + u'\'';
    return QStringLiteral("(select f.k_jogc_id from fix_jogcimek f where f.kod in (%1))").arg(quoted.join(u','));
}

// A line without a title has null here, and null "not in" a list is unknown, which would drop the
// line. The -1 lets it pass as "none of these titles".
QString jlNotIn(const char *side, const char *codes)
{
    return QStringLiteral("coalesce(%1.dim12_k_jogc_id, -1) not in %2").arg(QLatin1String(side), jlTitles(codes));
}

// Needs no replacement for null: the comparison is then unknown, and a line without a title is
// rightly left out.
QString jlIn(const char *side, const char *codes)
{
    return QStringLiteral("%1.dim12_k_jogc_id in %2").arg(QLatin1String(side), jlTitles(codes));
}

// One pairing of a debit line t and a credit line k by a document key.
QString jlPairSelect(const char *key, const QString &extra, const QString &titles, const char *amountSide,
                     bool groupByKey)
{
    // The join yields a row for every debit and credit combination of a document, so the amount
    // must come from the side that is split. A debit of 1270 against credits of 1000 and 270 on
    // two accounts gives 1000 and 270 when summed over k, but 1270 twice when summed over t.
    const QString amountColumn = QLatin1String(amountSide) == QLatin1String("t") ? QStringLiteral("t.t_osszeg")
                                                                                  : QStringLiteral("k.k_osszeg");
    const QString k = QLatin1String(key);
    // Both amount columns get the same sum, as a pair has one amount. The id is the smallest
    // kont_id of the debit lines in the group, which OpenPosting later uses to find the document.
    // With groupByKey the document key joins the grouping, so two documents that agree in all
    // printed columns stay apart. The texts are filled in by one arg call, so inserted text is not
    // searched for place markers again.
    return QStringLiteral(
               "select min(t.kont_id) id, coalesce(paramsname('k_bizonylat_tipus', :plang, t.bizonylattipus), "
               "t.bizonylattipus) megnevezes, t.dim2_kont_datum, c.knyvcim_nev, t.kont_bizszam, sum(%1.curr_value) "
               "curr_value, t.iso_code, t.rate, paramsname('k_jogcimek', :plang, t.dim12_k_jogc_id) jnev, sum(%2) "
               "t_osszeg, sum(%2) k_osszeg, t.dim1_kont_fkv_szam t_fkv_szam, k.dim1_kont_fkv_szam k_fkv_szam, "
               "max(t.kont_megjegyzes) kont_megjegyzes, t.t_szlafej_iktatszam from fkv_forgalom t join fkv_forgalom k "
               "on k.%3 = t.%3 and k.kont_t_k = 'K' and k.kont_status = 'K' and k.ki_javit is null and k.kit_javit is "
               "null left join konyvelesi_cimek c on c.knyvcim_id = t.dim9_knyvcim_id where t.kont_t_k = 'T' and "
               "t.kont_status = 'K' and t.ki_javit is null and t.kit_javit is null and t.%3 is not null and "
               "t.dim2_kont_datum between :pdattol and :pdatig%4%5 group by t.bizonylattipus, t.dim2_kont_datum, "
               "c.knyvcim_nev, t.dim12_k_jogc_id, t.kont_bizszam, t.iso_code, t.rate, t.dim1_kont_fkv_szam, "
               "k.dim1_kont_fkv_szam, %6t.t_szlafej_iktatszam")
        .arg(QLatin1String(amountSide), amountColumn, k, extra.isEmpty() ? QString() : QStringLiteral(" and ") + extra,
             titles.isEmpty() ? QString() : QStringLiteral(" and (") + titles + u')',
             groupByKey ? QStringLiteral("t.%1, ").arg(k) : QString());
}

// Height of one printed text line; the rows, the page header and its offsets are all counted in
// it.
constexpr int kLine = 15;

} // namespace

// Fills one select with the parts that differ by kind: the document key, the filing number, the
// two account columns, a join and a condition. The caller must bind pdattol and pdatig every time,
// and ptelep exactly when withSite is true.
QString JournalSql(TJournalKind kind, bool withSite)
{
    // The filing number defaults to a blank literal, so the column exists for every kind and the
    // output can read it without asking which one it is.
    QString join, id, iktato = QStringLiteral("' '"), kov, condition;
    // Each ledger line has one account, and these two put it in the debit or the credit column. A
    // debit line on account 311 shows 311 on the left and a blank on the right.
    const QString sideDebit = QStringLiteral("case when t.kont_t_k = 'T' then t.dim1_kont_fkv_szam else ' ' end");
    const QString sideCredit = QStringLiteral("case when t.kont_t_k = 'K' then t.dim1_kont_fkv_szam else ' ' end");
    QString tart = QStringLiteral("t.dim1_kont_fkv_szam");
    // Here the other column is filled by the database function ellen_sz, which gets the document
    // key, a letter for the kind and the line itself.
    const auto counter = [](const char *key, const char *letter) {
        return QStringLiteral("ellen_sz(t.%1, '%2', t.kont_id)").arg(QLatin1String(key), QLatin1String(letter));
    };
    switch (kind) {
    case TJournalKind::OutgoingInvoices:
    case TJournalKind::IncomingInvoices:
        // An inner join on purpose: it ties the line to its invoice header and lets through one
        // direction only, K for outgoing and B for incoming.
        join = QStringLiteral("join talca_szamla_fej s on s.t_szlafej_id = t.t_szlafej_id and s.beki_tipus = '%1'")
                   .arg(kind == TJournalKind::OutgoingInvoices ? QStringLiteral("K") : QStringLiteral("B"));
        id = QStringLiteral("t.t_szlafej_id");
        iktato = QStringLiteral("s.t_szlafej_iktatszam");
        tart = sideDebit;
        kov = sideCredit;
        break;
    case TJournalKind::Bank:
    case TJournalKind::Cash:
    case TJournalKind::ReceivedMisc:
    case TJournalKind::OwnMisc: {
        // Debit lines only, each with the counter account of its tray line.
        const struct
        {
            const char *table, *key, *letter;
        } debitOnly[] = {{"talca_bank_torzs", "t_btorzs_id", "B"},
                         {"talca_penztar_fej", "t_ptarfej_id", "P"},
                         {"talca_egyeb_torzs", "t_etorzs_id", "V"},
                         {"k_vegyes_torzs", "k_vegyes_torzsid", "E"}};
        // The table is indexed by the distance from Bank, so its rows must stand in the order of
        // the enum: Cash is 1 and finds talca_penztar_fej. A kind inserted between these four
        // needs its row at the same place.
        const auto &d = debitOnly[int(kind) - int(TJournalKind::Bank)];
        join = QStringLiteral("join %1 s on s.%2 = t.%2").arg(QLatin1String(d.table), QLatin1String(d.key));
        id = QStringLiteral("t.") + QLatin1String(d.key);
        kov = counter(d.key, d.letter);
        // Each row already names both accounts, so the credit lines would show the same posting a
        // second time.
        condition = QStringLiteral(" and t.kont_t_k = 'T'");
        break;
    }
    // Opening items have no document table to join. The line stands for itself, with kont_id as
    // its id and the type 'N' as the filter.
    case TJournalKind::Opening:
        id = QStringLiteral("t.kont_id");
        tart = sideDebit;
        kov = sideCredit;
        condition = QStringLiteral(" and t.bizonylattipus = 'N'");
        break;
    }
    // An empty join or condition leaves only a blank in the text. Sorting by date, document number
    // and id keeps the lines of one document together. Lines with a filled kit_javit or ki_javit
    // are left out.
    return QStringLiteral("select distinct t.kont_id, %1 id, %2 iktato, k.knyvcim_nev, %3 tart, %4 kov, t.kont_osszeg, "
                          "t.kont_bizszam, t.kont_megjegyzes, t.dim2_kont_datum from fkv_forgalom t %5 left join "
                          "konyvelesi_cimek k on k.knyvcim_id = t.dim9_knyvcim_id where t.kont_status = 'K' and "
                          "t.kit_javit is null and t.ki_javit is null%6 and t.dim2_kont_datum between :pdattol and "
                          ":pdatig%7 order by t.dim2_kont_datum, t.kont_bizszam, id")
        .arg(id, iktato, tart, kov, join, condition,
             withSite ? QStringLiteral(" and t.dim4_kont_telephely = :ptelep") : QString());
}

// Joins ten pairings, by document key and by the side that supplies the amount. Where a key has
// two selects, the titles decide: a t_befej_id pair with LV on the debit side and an unlisted
// title on the credit side fails the first and passes the second, so the credit amount is taken.
// The parameters appear in several selects but are set once by name.
QString ChronologicalSql()
{
    // A missing kont_tipus is read as a blank, so that two lines without a type still match; null
    // compared with null would not. Type 'E' is kept out here and has its own select below.
    const QString invoiceExtra =
        QStringLiteral("coalesce(t.kont_tipus, ' ') <> 'E' and coalesce(t.kont_tipus, ' ') = coalesce(k.kont_tipus, ' ')");
    const QString debitTitles = jlNotIn("t", "SV,SS,SSFAV,SVUA,SSUA") + QStringLiteral(" and ") +
                                jlNotIn("k", "SSFA,SSFAV,SVUA,SSUA");
    // Two alternatives joined by "or". jlPairSelect puts the whole text in parentheses, without
    // which the second one would escape the date and status conditions.
    const QString firstTitles = QStringLiteral("(") + debitTitles + QStringLiteral(") or (") + jlIn("t", "SSFAV,SSUA") +
                                QStringLiteral(" and ") + jlIn("k", "SSFA,SVUA") + u')';
    // The counterpart for the credit amount, with the roles of t and k exchanged. The second
    // alternative has its own code pairs, so it cannot be made by swapping the letters of the
    // first.
    const QString secondTitles = QStringLiteral("(") + jlNotIn("k", "SV,SS,SSFAV,SVUA,SSUA") + QStringLiteral(" and ") +
                                 jlNotIn("t", "SSFA,SSFAV,SVUA,SSUA") + QStringLiteral(") or (") +
                                 jlIn("k", "SSFA,SSUA") + QStringLiteral(" and ") + jlIn("t", "SSFAV,SVUA") + u')';
    // All branches must return the same columns in the same order, which holds because one
    // function writes them all. The 'E' invoice select is the one without the document key in its
    // grouping, so its invoices merge when every other grouped column agrees.
    const QStringList selects{
        jlPairSelect("t_szlafej_id", invoiceExtra, firstTitles, "t", true),
        jlPairSelect("t_szlafej_id", invoiceExtra, secondTitles, "k", true),
        jlPairSelect("t_szlafej_id", QStringLiteral("t.kont_tipus = 'E' and k.kont_tipus = 'E'"), firstTitles, "t",
                     false),
        jlPairSelect("t_btorzs_id", QString(), QString(), "k", true),
        jlPairSelect("t_befej_id", QString(), jlNotIn("t", "LV,LS"), "t", true),
        jlPairSelect("t_befej_id", QString(), jlNotIn("k", "LS,LV"), "k", true),
        jlPairSelect("k_vegyes_torzsid", QString(), QString(), "k", true),
        jlPairSelect("t_etorzs_id", QString(), QString(), "k", true),
        jlPairSelect("t_ptarfej_id", QString(), jlNotIn("t", "PB,PK"), "t", true),
        jlPairSelect("t_ptarfej_id", QString(), jlNotIn("k", "PB,PK"), "k", true),
    };
    // The order applies to the whole union and goes by position: column 3 is the posting date and
    // column 1 the id. A column added before them in jlPairSelect would shift both.
    return selects.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 3, 1");
}

// The first key that is not blank wins, in the order of the table and not of the parameters: cash
// "12" with bank "7" gives P and "12". If all five are blank the answer is V with the own key,
// even when that is blank too. All parameters are strings, so the compiler does not notice two
// that are swapped.
TPostingDocumentRef PostingDocumentOf(const QString &invoice, const QString &ownMisc, const QString &cash,
                                      const QString &bank, const QString &internal, const QString &receivedMisc)
{
    const std::pair<const char *, const QString *> order[] = {
        {"S", &invoice}, {"P", &cash}, {"B", &bank}, {"L", &internal}, {"E", &receivedMisc}};
    for (const auto &[kind, id] : order)
        if (!id->trimmed().isEmpty())
            return {QLatin1String(kind), id->trimmed()};
    return {QStringLiteral("V"), ownMisc.trimmed()};
}

// ---------------------------------------------------------------------------------
// The journal

Tfmrnaplo::Tfmrnaplo(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fmrnaplo"));
    setWindowTitle(jlText(9000753, "Napló lista"));
    // Left without SQL, because the text depends on the kind and the site; Run sets it each time.
    m_query = LedgerQuery({});
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    cb_kind = new QComboBox(this);
    cb_kind->setObjectName(QStringLiteral("cb_kind"));
    cb_kind->addItems(jlKindCaptions());
    cb_site = new QComboBox(this);
    cb_site->setObjectName(QStringLiteral("cb_site"));
    // The site code is kept as item data and the visible text is "code - name"; Run uses both.
    LedgerFillSites(this, cb_site);
    btnPeriod = NamedButton<TZButton>(this, "btnPeriod", 9870040, "&---");
    btnLista = NamedButton<TZButton>(this, "btnLista", 9870075, "&Lista");
    btnTabla = NamedButton<TZButton>(this, "btnTabla", 9790078, "&Táblázat");
    btnTorl = NamedButton<TZButton>(this, "btnTorl", 9870074, "&Feltétel törlés");
    btnMegsem = NamedButton<TZButton>(this, "btnMegsem", 9660029, "&Mégsem");
    auto *conditions = new QGridLayout;
    conditions->addWidget(LedgerCaption(this, GetLangText(9870069, QStringLiteral("&Dátumtól")), dattol), 0, 0);
    conditions->addWidget(dattol, 0, 1);
    conditions->addWidget(LedgerCaption(this, GetLangText(9870070, QStringLiteral("dátumi&g")), datig), 0, 2);
    conditions->addWidget(datig, 0, 3);
    conditions->addWidget(btnPeriod, 0, 4);
    conditions->addWidget(LedgerCaption(this, jlText(9790079, "&Bizonylat fajta"), cb_kind), 1, 0);
    conditions->addWidget(cb_kind, 1, 1, 1, 3);
    conditions->addWidget(LedgerCaption(this, GetLangText(9870072, QStringLiteral("T&elep")), cb_site), 2, 0);
    conditions->addWidget(cb_site, 2, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnLista, btnTabla, btnTorl})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // These four fields send their keys through eventFilter, which handles Enter before the dialog
    // could press a button.
    for (QWidget *w : std::initializer_list<QWidget *>{dattol, datig, cb_kind, cb_site})
        w->installEventFilter(this);
    connect(btnLista, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Run(false); }); });
    connect(btnTabla, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Run(true); }); });
    connect(btnTorl, &QAbstractButton::clicked, this, [this] { torl(); });
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnPeriod, &QAbstractButton::clicked, this, [this] { LedgerChoosePeriod(this, dattol, datig); });
    resize(520, 200);
}

Tfmrnaplo::~Tfmrnaplo() = default;

void Tfmrnaplo::torl()
{
    LedgerStartPeriod(dattol, datig);
    cb_kind->setCurrentIndex(0);
    m_query->Close();
}

bool Tfmrnaplo::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves on to the next field, Shift+Enter back.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // With the list of a combo box open, Enter has to choose the entry, so it is passed on.
        // Otherwise it is consumed here and only moves the focus.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(qobject_cast<QComboBox *>(watched) && static_cast<QComboBox *>(watched)->view()->isVisible())) {
            focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Returns false when the dates are refused, with the focus on the field to correct, and true once
// the output has been made. The query is rebuilt on every call, so changed conditions need no
// tracking in between.
bool Tfmrnaplo::Run(bool table)
{
    const QDate from = DeskDay(dattol), to = DeskDay(datig);
    // Tested only when both ends are given; an open end passes. It comes before the order check,
    // so a to date in an earlier year gets the message about the year.
    if (from.isValid() && to.isValid() && from.year() != to.year()) {
        AppMessageDlgByID(9200091, mtWarning, mbOK, QStringLiteral("Csak éven belül lehet lekérdezni!"));
        datig->setFocus();
        return false;
    }
    if (from.isValid() && to.isValid() && to < from) {
        AppMessageDlgByID(9200092, mtWarning, mbOK,
                          QStringLiteral("A dátumtól mező nem lehet nagyobb mint a dátumig mező!"));
        dattol->setFocus();
        return false;
    }
    // The conditions are collected as readable text for the page header. An open end or an unset
    // site adds nothing.
    QStringList parts;
    if (from.isValid())
        parts << FormatB(GetLangText(9200078, QStringLiteral("%s dátumtol")), {qiro::ShortDateText(from)});
    if (to.isValid())
        parts << FormatB(GetLangText(9200079, QStringLiteral("%s dátumig")), {qiro::ShortDateText(to)});
    parts << cb_kind->currentText();
    const QString site = cb_site->currentData().toString();
    // Takes everything after the first " - ", so the code is dropped and a name that itself
    // contains " - " stays whole.
    if (!site.isEmpty())
        parts << FormatB(jlText(9200082, "%s telep"), {cb_site->currentText().section(QStringLiteral(" - "), 1)});
    m_condition = parts.join(u' ');
    // Without a selection the index is -1, which is lifted to the first kind.
    m_kind = TJournalKind(qMax(0, cb_kind->currentIndex()));
    m_query->Close();
    // The site condition is written exactly when the code is not empty, the same test that binds
    // ptelep below.
    m_query->SetSql({JournalSql(m_kind, !site.isEmpty())});
    // An open end reads as the whole span the ledger can hold.
    LedgerSetParam(*m_query, "pdattol", QDateTime(from.isValid() ? from : QDate(1900, 1, 1), QTime(0, 0)));
    // The range is inclusive, so the end is set to the last second of the day; at midnight it
    // would miss postings made later on the to date.
    LedgerSetParam(*m_query, "pdatig", QDateTime(to.isValid() ? to : QDate(9999, 12, 31), QTime(23, 59, 59)));
    if (!site.isEmpty())
        LedgerSetParam(*m_query, "ptelep", site);
    LedgerOpenWaiting(*m_query);
    // Both outputs walk the query just opened from its first row, so they show the same lines in
    // the same order.
    if (table)
        WriteWorkbook();
    else
        PrintJournal();
    return true;
}

// Turns every row into a band first, then prints the finished list. Page header and rows use the
// same column table, which keeps captions and values aligned.
void Tfmrnaplo::PrintJournal()
{
    const bool filing = m_kind == TJournalKind::IncomingInvoices;
    // Left edges and widths of the columns: the filing number is printed for incoming
    // invoices only, and the other columns move right for it.
    struct Column
    {
        const char *field;
        int captionLeft, fieldLeft, width;
        bool right;
    };
    // Each entry holds the field, the left edge of the caption, the left edge of the value, the
    // width and the right alignment. In both layouts the last column ends at 718, the width the
    // header lines use: 608 plus 110, and 544 plus 174. A wider column has to take its room from a
    // neighbour.
    const QList<Column> columns =
        filing ? QList<Column>{{"IKTATO", 0, 0, 90, false},         {"KONT_BIZSZAM", 92, 92, 110, false},
                               {"DIM2_KONT_DATUM", 206, 206, 76, false}, {"TART", 286, 288, 46, false},
                               {"KOV", 334, 334, 48, false},        {"KONT_OSSZEG", 383, 382, 94, true},
                               {"KONT_MEGJEGYZES", 479, 480, 121, false}, {"KNYVCIM_NEV", 607, 608, 110, false}}
               : QList<Column>{{"KONT_BIZSZAM", 0, 0, 100, false},  {"DIM2_KONT_DATUM", 104, 104, 68, false},
                               {"TART", 174, 176, 50, false},       {"KOV", 230, 224, 46, false},
                               {"KONT_OSSZEG", 279, 270, 86, true}, {"KONT_MEGJEGYZES", 367, 368, 169, false},
                               {"KNYVCIM_NEV", 543, 544, 174, false}};
    // Keyed by field name, so one set serves both layouts. The line break in the date caption is
    // the reason for the header row being two lines high.
    const QHash<QString, QString> captions{
        {QStringLiteral("IKTATO"), jlText(9001024, "Iktatószám")},
        {QStringLiteral("KONT_BIZSZAM"), QStringLiteral("Bizonylatsz.")},
        {QStringLiteral("DIM2_KONT_DATUM"), QStringLiteral("Bizonylat\ndátuma")},
        {QStringLiteral("TART"), QStringLiteral("Tartozik")},
        {QStringLiteral("KOV"), QStringLiteral("Követel")},
        {QStringLiteral("KONT_OSSZEG"), QStringLiteral("Összeg")},
        {QStringLiteral("KONT_MEGJEGYZES"), QStringLiteral("Megjegyzés")},
        {QStringLiteral("KNYVCIM_NEV"), QStringLiteral("Partner")}};
    const QString amountFormat =
        KMGlobals().amountFormat.isEmpty() ? QStringLiteral(",##0.00;-,##0.00") : KMGlobals().amountFormat;
    QList<TBand> bands;
    for (m_query->First(); !m_query->Eof(); m_query->Next()) {
        TBand line;
        line.height = kLine;
        for (const Column &c : columns) {
            QString text;
            // The query gives texts, so amount and date are converted before they are formatted.
            // An empty amount counts as 0 and is printed as a zero. Of the date only the first ten
            // characters are read, which cuts off a time of day.
            if (QLatin1String(c.field) == QLatin1String("KONT_OSSZEG"))
                text = FormatNumberText(amountFormat, RepFieldText(m_query.get(), c.field).toDouble());
            else if (QLatin1String(c.field) == QLatin1String("DIM2_KONT_DATUM"))
                text = qiro::ShortDateText(
                    QDate::fromString(RepFieldText(m_query.get(), c.field).left(10), Qt::ISODate));
            else
                text = RepFieldText(m_query.get(), c.field).trimmed();
            line.elements << TextElement(QRect(c.fieldLeft, 0, c.width, kLine), text, 7, false, c.right ? 1 : 0);
        }
        bands << line;
    }
    QStringList company;
    KMFillOwnCompanyLines(company);
    const QString printed = qiro::ShortDateText(qiro::ClockToday());
    // A local copy, so that the header function keeps its own text and does not reach back into
    // the window.
    const QString condition = m_condition;
    qiro::report::TZBandReport report;
    qiro::report::SetReportBands(report, bands);
    // Called for each page, with a page number that starts at 0. The height grows with the company
    // lines: one line puts the condition at 57 and makes the header 112 high, four lines put it at
    // 87 and make it 142.
    report.PageHeader = [=](TBand &band, int page, int) {
        band.elements << TextElement(QRect(0, 0, 718, kLine + 6), jlText(9000754, "Főkönyv napló"), 12, true, 2);
        int top = kLine + 8;
        for (const QString &l : company) {
            band.elements << TextElement(QRect(0, top, 420, kLine), l, 8);
            top += kLine;
        }
        // The right-hand block starts at 468, beyond the company lines, which end at 420, so both
        // can use the same rows.
        band.elements << TextElement(QRect(468, kLine + 8, 250, kLine),
                                     QStringLiteral("Nyomtatás dátuma: ") + printed, 8, false, 1)
                      << TextElement(QRect(468, 2 * kLine + 8, 250, kLine),
                                     QStringLiteral("Oldalszám: ") + QString::number(page + 1), 8, false, 1);
        // The condition goes below whichever block is longer. The two lines on the right end at 3
        // * kLine + 8, so this is the least even without company lines.
        top = qMax(top, 3 * kLine + 8) + 4;
        band.elements << TextElement(QRect(0, top, 718, kLine), condition, 8, false, 2);
        top += kLine + 6;
        for (const Column &c : columns)
            band.elements << TextElement(QRect(c.captionLeft, top, c.width, 2 * kLine),
                                         captions.value(QLatin1String(c.field)), 7, true, c.right ? 1 : 0);
        band.height = top + 2 * kLine + 4;
    };
    PrintQuickReport(this, &report, false);
}

// Writes the open query into a new workbook, saves it in the cache folder and has it opened. The
// path stays in m_workbook.
void Tfmrnaplo::WriteWorkbook()
{
    // Comes first, before the provider is told to work with workbook files.
    RegisterOfficePackages();
    TZOVLocalProvider provider(this);
    provider.SetOfficeKind(ovWorkbookFile);
    TZOVSpreadSheet sheet(this);
    sheet.NewDoc();
    // Captions and fields belong together by index. cellValue relies on the positions too: 4 is
    // the amount and 7 the date, so a moved column needs a change there.
    const char *captions[] = {"Iktatószám", "Partner", "Tartozik", "Követel", "Összeg", "Bizonylatsz.", "Megjegyzés",
                              "Bizonylat dátuma"};
    const char *fields[] = {"IKTATO",       "KNYVCIM_NEV",     "TART",           "KOV",
                            "KONT_OSSZEG", "KONT_BIZSZAM",    "KONT_MEGJEGYZES", "DIM2_KONT_DATUM"};
    for (int c = 0; c < 8; ++c)
        sheet.SetCellValue(c, 0, QString::fromUtf8(captions[c]));
    // Every column twenty characters wide.
    if (TOVAbstractSheetRange *columns = sheet.GetRange(QStringLiteral("A1"), QStringLiteral("H1")))
        columns->SetColWidth(qRound(20 * qiro::office::WorkbookWidthFactor));
    // The amount goes in as a number and the date as a date, so the sheet can add and sort
    // them; the account and document numbers stay text (their leading zeros count).
    const auto cellValue = [this](int c, const char *field) -> QVariant {
        const QString text = RepFieldText(m_query.get(), field).trimmed();
        // An empty field stays an empty text; converted, a missing amount would turn into a 0.
        if (text.isEmpty())
            return text;
        if (c == 4) {
            bool ok = false;
            const double amount = text.toDouble(&ok);
            return ok ? QVariant(amount) : QVariant(text);
        }
        if (c == 7) {
            const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
            return day.isValid() ? QVariant(day) : QVariant(text);
        }
        return text;
    };
    // The captions are in row 0 and row 1 stays empty as a gap, so the data starts at index 2.
    int row = 2;
    for (m_query->First(); !m_query->Eof(); m_query->Next(), ++row)
        for (int c = 0; c < 8; ++c)
            sheet.SetCellValue(c, row, cellValue(c, fields[c]));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The cache folder may not exist yet on a first run, and saving does not count on it.
    QDir().mkpath(folder);
    // The time in the name, down to the second, gives each run a file of its own, so an earlier
    // workbook that is still open elsewhere is not in the way.
    m_workbook = QDir(folder).filePath(
        QStringLiteral("fokonyvi_naplo_%1.xlsx").arg(qiro::ClockNow().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    sheet.SaveDoc(m_workbook);
    // The document is closed before the path is handed on, so whatever opens it finds a finished
    // file.
    sheet.CloseDoc(false);
    GridOpenFileHook()(m_workbook);
}

void ShowJournal(QWidget *owner)
{
    Tfmrnaplo window(owner ? owner : QApplication::activeWindow());
    // The constructor leaves the conditions unset; the start period comes from this call, so it
    // has to precede exec.
    window.torl();
    window.exec();
}

// ---------------------------------------------------------------------------------
// The chronological list

Tfrm_idosoros::Tfrm_idosoros(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_idosoros"));
    setWindowTitle(jlText(9000102, "Idősoros könyvelési lista"));
    // The window frees itself when closed, so it has to be created with new. ShowChronologicalList
    // notices the end through its QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The statement has no optional parts, so it is set once here and Search changes only the
    // parameters.
    m_query = LedgerQuery({ChronologicalSql()});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    btnPeriod = NamedButton<TZButton>(this, "btnPeriod", 9870040, "&---");
    btnKereses = NamedButton<TZButton>(this, "btnKereses", 9870041, "Keresés");
    btnKontir = NamedButton<TZButton>(this, "btnKontir", 9790080, "&Kontír");
    btnLista = NamedButton<TZButton>(this, "btnLista", 9870075, "&Lista");
    btnKilepes = NamedButton<TZButton>(this, "btnKilepes", 9790081, "Kilé&pés");
    auto *grid = new TZcxGrid(this);
    const QString amount = QStringLiteral(",##0.00;-,##0.00");
    // The field names are the aliases and columns of jlPairSelect. One amount column is enough, as
    // T_OSSZEG and K_OSSZEG carry the same sum.
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{QStringLiteral("ID"), 0, QStringLiteral("Sorszám"), false, false, true, 70, false, QStringLiteral(",##0;-,##0")},
         {QStringLiteral("MEGNEVEZES"), 0, QStringLiteral("Típus"), false, false, true, 100},
         {QStringLiteral("KONT_BIZSZAM"), 0, QStringLiteral("Bizonylatszám"), false, false, true, 130},
         {QStringLiteral("DIM2_KONT_DATUM"), 0, QStringLiteral("Teljesítés"), false, false, true, 90},
         {QStringLiteral("KONT_MEGJEGYZES"), 0, QStringLiteral("Megjegyzés"), false, false, true, 150},
         {QStringLiteral("KNYVCIM_NEV"), 0, QStringLiteral("Partner"), false, false, true, 160},
         {QStringLiteral("JNEV"), 0, QStringLiteral("Jogcím"), false, false, true, 140},
         {QStringLiteral("T_FKV_SZAM"), 0, QStringLiteral("Tartozik"), false, false, true, 80},
         {QStringLiteral("K_FKV_SZAM"), 0, QStringLiteral("Követel"), false, false, true, 80},
         {QStringLiteral("T_OSSZEG"), 0, QStringLiteral("Összeg"), false, false, true, 110, false, amount},
         {QStringLiteral("RATE"), 0, QStringLiteral("Árfolyam"), false, false, true, 70},
         {QStringLiteral("CURR_VALUE"), 0, QStringLiteral("Dev. összeg"), false, false, true, 100, false, amount},
         {QStringLiteral("ISO_CODE"), 0, QStringLiteral("Devizanem"), false, false, true, 70},
         {QStringLiteral("T_SZLAFEJ_IKTATSZAM"), 0, QStringLiteral("Iktatószám"), false, false, true, 120}},
        m_source.get());
    // The total runs over T_OSSZEG only. The currency column gets none, since its rows can be in
    // different currencies.
    if (TZcxGridDBColumn *sum = tv->ColumnByFieldName(QStringLiteral("T_OSSZEG"))) {
        sum->FooterKind = qiro::grid::skSum;
        sum->FooterFormat = amount;
        tv->SetFooterVisible(true);
    }
    auto *conditions = new QHBoxLayout;
    conditions->addWidget(LedgerCaption(this, GetLangText(9870069, QStringLiteral("&Dátumtól")), dattol));
    conditions->addWidget(dattol);
    conditions->addWidget(LedgerCaption(this, GetLangText(9870070, QStringLiteral("dátumi&g")), datig));
    conditions->addWidget(datig);
    conditions->addWidget(btnPeriod);
    conditions->addWidget(btnKereses);
    conditions->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnKontir);
    buttons->addWidget(btnLista);
    buttons->addStretch(1);
    buttons->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnKereses, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Search(); }); });
    connect(btnKontir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { OpenPosting(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { PrintList(); });
    // close also deletes the window because of the attribute set above, so nothing may use it
    // after that call.
    connect(btnKilepes, &QAbstractButton::clicked, this, [this] {
        m_query->Close();
        close();
    });
    connect(btnPeriod, &QAbstractButton::clicked, this, [this] { LedgerChoosePeriod(this, dattol, datig); });
    resize(1180, 620);
}

// The child view outlives the members of this class, so it has to let go of the data source before
// that is destroyed.
Tfrm_idosoros::~Tfrm_idosoros()
{
    tv->SetDataSource(nullptr);
}

// Open ends are replaced by a span from 1900 to 9999, because "between" with a null bound finds
// nothing. The upper bound is the last second of the to date, which keeps postings of that day in.
void Tfrm_idosoros::Search()
{
    const QDate from = DeskDay(dattol), to = DeskDay(datig);
    m_query->Close();
    LedgerSetParam(*m_query, "pdattol", QDateTime(from.isValid() ? from : QDate(1900, 1, 1), QTime(0, 0)));
    LedgerSetParam(*m_query, "pdatig", QDateTime(to.isValid() ? to : QDate(9999, 12, 31), QTime(23, 59, 59)));
    TZLanguageSource *source = GetLanguageSource();
    // The parameter counts languages from 1 and the source from 0: active language 0 is passed as
    // 1. Without a source the first language is used.
    LedgerSetParam(*m_query, "plang", (source ? source->ActiveLanguage() : 0) + 1);
    LedgerOpenWaiting(*m_query);
}

// Goes from the focused row to its ledger line, from there to the document keys and on to the
// posting window. Nothing happens without a loaded list, a focused row or the data module.
void Tfrm_idosoros::OpenPosting()
{
    const int row = tv->FocusedRowIndex();
    if (!m_query->Active() || row < 0)
        return;
    // The row of the view is translated into a position in the dataset, since the two can differ.
    // The ID is the smallest kont_id of the grouped lines, so it names a real ledger line.
    const QVariant id = m_query->ValueAt(tv->RowPosition(row), m_query->FieldByName(QStringLiteral("ID")));
    TKMDataModule *km = TKMDataModule::Instance();
    if (!km)
        return;
    // This is the data module's shared work query, so its former content is dropped, and it is
    // closed again below before the posting window opens. The keys are copied into the request
    // while it is still open.
    TZRpcClientDBQuery *work = km->q();
    work->Close();
    work->SetSql({QStringLiteral("select t_szlafej_id, k_vegyes_fejid, t_ptarfej_id, t_bankfej_id, t_befej_id, "
                                 "t_egyebfej_id from fkv_forgalom where kont_id = :pid")});
    LedgerSetParam(*work, "pid", id);
    work->Open();
    TPostingWindowRequest request;
    if (!work->IsEmpty()) {
        const auto text = [work](const char *field) { return RepFieldText(work, field); };
        // The arguments follow the parameter order of PostingDocumentOf, which is not the order in
        // which it tests them.
        const TPostingDocumentRef ref = PostingDocumentOf(text("T_SZLAFEJ_ID"), text("K_VEGYES_FEJID"),
                                                          text("T_PTARFEJ_ID"), text("T_BANKFEJ_ID"),
                                                          text("T_BEFEJ_ID"), text("T_EGYEBFEJ_ID"));
        request.kind = ref.kind;
        request.key = ref.id;
    } else {
        // If the ledger line is no longer there, the window is asked for with a blank kind and no
        // key.
        request.kind = QStringLiteral(" ");
    }
    work->Close();
    request.readOnly = false;
    TAccountingServices::ShowPosting(request);
}

void Tfrm_idosoros::PrintList()
{
    ShowGridExportPrint(this, tv, jlText(9000102, "Idősoros könyvelési lista"),
                        dattol->text() + u'-' + datig->text(), true, true, QString(), QString(), 1);
}

// Keeps at most one window: a second call shows the existing one and brings it to the front, with
// its dates and rows as they were.
Tfrm_idosoros *ShowChronologicalList()
{
    // The pointer becomes null by itself when the closed window is deleted, so the next call
    // creates a new one and does not touch freed memory.
    static QPointer<Tfrm_idosoros> open;
    if (open) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    // The main form becomes the owner, so the window belongs to it and not to whichever dialog was
    // active. If none is found it opens without an owner.
    QWidget *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TMainForm *>(w))
            main = w;
    open = new Tfrm_idosoros(main);
    open->setModal(false);
    open->show();
    return open;
}

// Must run before anything asks the openers for these two names. The journal is modal, so its
// opener returns after the window is closed; the chronological list returns at once and stays
// open. Both ignore the argument list, and the second ignores the owner as well.
void RegisterJournalLists()
{
    TModuleOpeners::Register(QStringLiteral("Open_naplolist"), [](QWidget *owner, const QVariantList &) {
        ShowJournal(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_idosoros"), [](QWidget *, const QVariantList &) {
        ShowChronologicalList();
        return true;
    });
}
