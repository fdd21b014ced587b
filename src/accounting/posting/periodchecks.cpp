/*
 * Searches a span of days for accounting documents that have problems or are missing, and turns
 * the clerk's answer into a number the caller acts on: 0 to go on, 1 to stop.
 * CheckMissingDocuments builds the window, runs the first search unseen for kinds "A" and "L", and
 * opens the window only if something is left to show. Both searches go to the server through
 * PeriodWorkCall and load the returned rows into a dataset behind a grid. Leaving with problems in
 * the list asks for a decision, and for a VAT close a yes is written to the year's log before the
 * result becomes 0. A second, smaller window displays such a log and can save a copy.
 * RegisterPeriodChecks hooks all this into the service slots and the module openers.
 */
#include "accounting/posting/periodchecks.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "framework/ui/smallhelpers.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The check window that is open now, if there is one. The window lives on the stack of
// CheckMissingDocuments, and the QPointer turns null when it is destroyed, so no return path has
// to reset it.
QPointer<TFrm_missing_doc> g_openCheck;

// The nothing-found message: it closes by itself after two seconds.
void nothingFound()
{
    TMessageDlgParams params;
    params.Message =
        GetLangText(9001985, QStringLiteral("Az ellenőrző program nem talált hibát a megadott időszakban"));
    params.DlgType = mtInformation;
    params.AutoCloseInterval = 2000;
    ShowMessageDialog(params);
}

// Name of the clerk for the VAT log entry. Without a data module the query still runs, with -1 as
// the id.
QString accountingUserName()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    std::unique_ptr<TZRpcClientDBQuery> query = LedgerQuery(
        {QStringLiteral("select k_ugyi_nev from k_ugyintezok where k_ugyi_id = :pid")});
    LedgerSetParam(*query, "pid", km ? km->AccountingUserId() : -1);
    query->Open();
    return RepFieldText(query.get(), "K_UGYI_NEV");
}

} // namespace

// The order is part of the contract: the position of a kind also picks its radio button, its
// caption and its text id in the constructor, and searchMissing goes back from the checked button
// to the kind by the same index. The list is static, so references to its elements stay valid.
const QList<TFrm_missing_doc::MissingKind> &TFrm_missing_doc::MissingKinds()
{
    // "Raktár ELÁBÉ" has an id of its own: the program's id of that text names another.
    static const QList<MissingKind> kinds = {{"S", 1000564, "Számla"},
                                             {"C", 1000406, "Pénztár"},
                                             {"E", 1005194, "Vegyes folyószámla"},
                                             {"B", 1005024, "Bank"},
                                             {"L", 1000569, "Belső bizonylat"},
                                             {"R", 9601001, "Raktár ELÁBÉ"},
                                             {"G", 1010108, "Jármű ELÁBÉ"},
                                             {"K", 9000399, "Kompenzálás"}};
    return kinds;
}

// Background for a problem row by its type code; case and surrounding blanks do not matter, so "
// m" gives the red of "M". An unknown or empty code gives an invalid colour, which the row painter
// takes as "leave the row as it is".
QColor TFrm_missing_doc::ProblemColour(const QString &type)
{
    const QString t = type.trimmed().toUpper();
    if (t == u"M")
        return QColor(0xFF, 0x50, 0x50);
    if (t == u"T")
        return QColor(Qt::yellow);
    // 0xCC3299 in the blue-green-red order of the stored colour: a purple.
    if (t == u"S")
        return QColor(0x99, 0x32, 0xCC);
    return {};
}

// The kind is trimmed and upper-cased once here, so later comparisons can test for plain "A" and
// "L". It decides which of the two pages is shown, and with that which search the search button
// runs.
TFrm_missing_doc::TFrm_missing_doc(QWidget *owner, const QString &kind, const QDate &from, const QDate &to)
    : TZForm(owner), m_kind(kind.trimmed().toUpper())
{
    SetName(QStringLiteral("Frm_missing_doc"));
    setWindowTitle(GetLangText(1000307, QStringLiteral("Problémás vagy hiányzó bizonylatok.")));
    // "A" before a VAT close, "L" before a VAT list that closes nothing: both show the
    // problem documents of the span.
    const bool beforeVat = m_kind == u"A" || m_kind == u"L";
    // Dataset, source and view form a chain: the views made below are handed the sources, so the
    // sources have to exist first. The datasets stay inactive until a search loads them, which the
    // counting methods report as 0.
    m_problems = std::make_unique<TZRpcClientDBDataset>();
    m_missing = std::make_unique<TZRpcClientDBDataset>();
    m_problemSource = std::make_unique<TDataSource>();
    m_problemSource->SetDataSet(m_problems.get());
    m_missingSource = std::make_unique<TDataSource>();
    m_missingSource->SetDataSet(m_missing.get());

    edattol = new TZDateEdit(this);
    edattol->setObjectName(QStringLiteral("edattol"));
    edatig = new TZDateEdit(this);
    edatig->setObjectName(QStringLiteral("edatig"));
    BtnDateChoi = NamedButton<TZButton>(this, "BtnDateChoi", QStringLiteral("---"));
    keres = NamedButton<TZButton>(this, "keres", 9601002, "Keresé&s");
    auto *span = new QHBoxLayout;
    span->addWidget(new QLabel(GetLangText(9601003, QStringLiteral("Hibakeresés időszaka:")), this));
    span->addWidget(edattol);
    span->addWidget(new QLabel(QStringLiteral("-"), this));
    span->addWidget(edatig);
    span->addWidget(BtnDateChoi);
    span->addStretch(1);
    span->addWidget(keres);

    pages = new QTabWidget(this);
    TShBizChk = new QWidget(pages);
    TShBizChk->setObjectName(QStringLiteral("TShBizChk"));
    dbghiba = new TZcxGrid(TShBizChk);
    // Whole amounts grouped by thousands; the part after the semicolon is for negative values, so
    // -1234567 comes out as -1,234,567 where the comma is the separator.
    const QString amounts = QStringLiteral(",##0;-,##0");
    // The last two columns are hidden and serve the code: "type" colours the row and
    // "t_szlafej_id" is the key handed to the posting window. Renaming a column here means
    // renaming it in those lookups too.
    problemView = CreateRegisterView(
        dbghiba,
        {{QStringLiteral("biz"), 9601004, QStringLiteral("Bizonylatszám"), false, false, true, 130},
         {QStringLiteral("tmp"), 9601005, QStringLiteral("Állapot"), true, false, true, 170},
         {QStringLiteral("iktat"), 9601006, QStringLiteral("Iktatásiszám"), false, false, true, 110},
         {QStringLiteral("ossz"), 9601007, QStringLiteral("ÁFA alapja"), false, false, true, 100, false, amounts},
         {QStringLiteral("afa"), 9601008, QStringLiteral("ÁFA"), false, false, true, 90, false, amounts},
         {QStringLiteral("bk"), 9601009, QStringLiteral("Mozgásirány"), false, false, true, 80},
         {QStringLiteral("afat"), 9601010, QStringLiteral("Könyvelt/Nem könyvelt"), false, false, false},
         {QStringLiteral("teljdat"), 9601011, QStringLiteral("Teljesítés"), false, false, true, 95},
         {QStringLiteral("telep"), 9601012, QStringLiteral("Telephely"), false, false, true, 70},
         {QStringLiteral("t_szlafej_id"), 0, QStringLiteral("t_szlafej_id"), false, false, false},
         {QStringLiteral("type"), 0, QStringLiteral("type"), false, false, false}},
        m_problemSource.get());
    // Several problems are picked at once; the footer and the grouping box stay in sight.
    problemView->SetMultiSelect(true);
    problemView->SetFooterVisible(true);
    problemView->OptionsView.SetGroupByBox(true);
    // Runs for each row drawn, so it only reads. A selected row keeps its selection colours,
    // otherwise the clerk could not see which problem rows are picked.
    problemView->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // The row number of the view is not the record number once the grid is sorted or grouped,
        // so it is translated first; a negative position has no record to read a type from.
        const int at = problemView->RowPosition(row);
        const TField *type = m_problems->FindField(QStringLiteral("type"));
        if (selected || at < 0 || !type)
            return;
        const QColor colour = ProblemColour(m_problems->ValueAt(at, type).toString());
        if (colour.isValid()) {
            brush = colour;
            // The text is forced to black along with the fill, so it does not depend on the text
            // colour the grid would have used.
            text = Qt::black;
        }
    };
    // The exit stays reachable whichever page is shown.
    ZBTnBizchkExit = NamedButton<TZButton>(this, "ZBTnBizchkExit", 9601013, "&Kilépés");
    ZBTnBizchkKont = NamedButton<TZButton>(this, "ZBTnBizchkKont", 9601014, "K&ontírozás");
    ZBTnBizchkKont->hide();
    ZBTnBizchkKont->setEnabled(false);
    auto *problemLayout = new QVBoxLayout(TShBizChk);
    problemLayout->addWidget(dbghiba, 1);

    TShBizhiany = new QWidget(pages);
    TShBizhiany->setObjectName(QStringLiteral("TShBizhiany"));
    auto *kinds = new QGridLayout;
    static const char *const captions[] = {"Számlák",         "Pénztár",       "Vegyes folyószámla", "Bank",
                                           "Belső bizonylat", "Raktár ELÁBÉ", "GK. ELÁBÉ",          "Kompenzálás"};
    // Index i ties together the kind, its caption and text id 9601015 + i. The eight kinds use
    // 9601015 to 9601022, and 9601023 already belongs to the first column below, so a ninth kind
    // needs a ninth caption and another range of ids.
    for (int i = 0; i < MissingKinds().size(); ++i) {
        auto *radio = new QRadioButton(GetLangText(9601015 + i, QString::fromUtf8(captions[i])), TShBizhiany);
        radio->setObjectName(QStringLiteral("rb_") + QLatin1String(MissingKinds().at(i).letter));
        // Four buttons to a row: index 5 lands in row 1, column 1, counted from zero.
        kinds->addWidget(radio, i / 4, i % 4);
        kindButtons << radio;
    }
    // One button is checked from the start, so a search has a kind even if the clerk picks none.
    kindButtons.first()->setChecked(true);
    dbgmissing = new TZcxGrid(TShBizhiany);
    missingView = CreateRegisterView(
        dbgmissing,
        {{QStringLiteral("type"), 9601023, QStringLiteral("Bizonylat tipus"), true, false, true, 160},
         {QStringLiteral("filing_prefix"), 9601024, QStringLiteral("Bizonylat szám"), false, false, true, 160},
         {QStringLiteral("biz_date"), 9601025, QStringLiteral("Dátum"), false, false, true, 110}},
        m_missingSource.get());
    auto *missingLayout = new QVBoxLayout(TShBizhiany);
    missingLayout->addLayout(kinds);
    missingLayout->addWidget(dbgmissing, 1);
    pages->addTab(TShBizChk, GetLangText(9601026, QStringLiteral("Problémás bizonylatok")));
    pages->addTab(TShBizhiany, GetLangText(9601027, QStringLiteral("Hiányzó bizonylatok")));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(span);
    layout->addWidget(pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ZBTnBizchkKont);
    buttons->addStretch(1);
    buttons->addWidget(ZBTnBizchkExit);
    layout->addLayout(buttons);

    QDate first = from, last = to;
    // Before a VAT close or list the caller's span counts, and a missing end is filled in: 1
    // January of the current year for the start, today for the end.
    if (beforeVat) {
        if (!first.isValid())
            first = QDate(qiro::ClockToday().year(), 1, 1);
        if (!last.isValid())
            last = qiro::ClockToday();
        pages->setTabVisible(1, false);
        pages->setCurrentIndex(0);
    } else {
        // Here the from and to arguments are not used: the span is the whole working year, so 2023
        // gives 2023.01.01 to 2023.12.31. A working year of 0 means none is set, and the current
        // year takes its place.
        int year = KMGlobals().workingYear;
        if (year == 0)
            year = qiro::ClockToday().year();
        first = QDate(year, 1, 1);
        last = QDate(year, 12, 31);
        pages->setTabVisible(0, false);
        TShBizChk->setEnabled(false);
        pages->setCurrentIndex(1);
    }
    edattol->SetDate(qiro::ToDateTime(first));
    edatig->SetDate(qiro::ToDateTime(last));

    connect(keres, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { keresClick(); }); });
    connect(ZBTnBizchkExit, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { ZBTnBizchkExitClick(); }); });
    connect(BtnDateChoi, &QAbstractButton::clicked, this, [this] { BtnDateChoiClick(); });
    connect(ZBTnBizchkKont, &QAbstractButton::clicked, this, [this] { ZBTnBizchkKontClick(); });
    resize(900, 560);
}

// The grids are child widgets, deleted by the QWidget base only after the members of this class
// are gone. Without detaching them here, the views would still point at destroyed data sources.
TFrm_missing_doc::~TFrm_missing_doc()
{
    problemView->SetDataSource(nullptr);
    missingView->SetDataSource(nullptr);
}

// Gives 0 both before the first search and after a search that found nothing; callers cannot tell
// the two apart.
int TFrm_missing_doc::ProblemCount() const
{
    return m_problems->Active() ? m_problems->RecordCount() : 0;
}

int TFrm_missing_doc::MissingCount() const
{
    return m_missing->Active() ? m_missing->RecordCount() : 0;
}

// An inactive dataset, an unknown field or a row out of range gives an empty string, so a caller
// may probe without checking first. Rows count in dataset order, not in the order the grid shows.
QString TFrm_missing_doc::ProblemField(int row, const QString &field) const
{
    const TField *f = m_problems->Active() ? m_problems->FindField(field) : nullptr;
    return f && row >= 0 && row < ProblemCount() ? m_problems->ValueAt(row, f).toString() : QString();
}

QString TFrm_missing_doc::MissingField(int row, const QString &field) const
{
    const TField *f = m_missing->Active() ? m_missing->FindField(field) : nullptr;
    return f && row >= 0 && row < MissingCount() ? m_missing->ValueAt(row, f).toString() : QString();
}

// The page shown decides the search. The constructor has already hidden the other page and set the
// current one, so this also works before the window is visible, as CheckMissingDocuments needs.
void TFrm_missing_doc::keresClick()
{
    if (pages->currentWidget() == TShBizChk)
        searchProblems();
    else
        searchMissing();
}

// Asks the server for the gaps in one kind of document. The letter names the kind to the server,
// and its display name goes along as text.
void TFrm_missing_doc::searchMissing()
{
    int chosen = 0;
    for (int i = 0; i < kindButtons.size(); ++i)
        if (kindButtons.at(i)->isChecked())
            chosen = i;
    const MissingKind &kind = MissingKinds().at(chosen);
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("date_from"), PeriodDayParam(DeskDay(edattol)));
    JsonPut(doc, QStringLiteral("date_to"), PeriodDayParam(DeskDay(edatig)));
    JsonPut(doc, QStringLiteral("ptype"), QString::fromLatin1(kind.letter));
    JsonPut(doc, QStringLiteral("pname"), GetLangText(kind.textId, QString::fromUtf8(kind.name)));
    // The call comes before the old rows are dropped: if it throws, the grid keeps the result of
    // the previous search.
    const QVariant rows = PeriodWorkCall(QStringLiteral("acc_document.missing_documents"), {doc});
    m_missing->Close();
    m_missing->LoadJsonResult(rows);
    if (MissingCount() == 0)
        nothingFound();
}

// Loads the problem documents of the span, and closes the window by itself when a repeated search
// finds that none remain.
void TFrm_missing_doc::searchProblems()
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("date_from"), PeriodDayParam(DeskDay(edattol)));
    JsonPut(doc, QStringLiteral("date_to"), PeriodDayParam(DeskDay(edatig)));
    JsonPut(doc, QStringLiteral("pname"), GetLangText(1000205, QStringLiteral("Hibás könyvelés")));
    JsonPut(doc, QStringLiteral("pname_n"), GetLangText(1003305, QStringLiteral("Nem könyvelt")));
    JsonPut(doc, QStringLiteral("pname_a"), GetLangText(1000204, QStringLiteral("Hibás ÁFA érték")));
    JsonPut(doc, QStringLiteral("pname_h"), GetLangText(1000112, QStringLiteral("Modulból nem került át")));
    const QVariant rows = PeriodWorkCall(QStringLiteral("acc_document.get_Incorrect_accounting"), {doc});
    m_problems->Close();
    m_problems->LoadJsonResult(rows);
    ZBTnBizchkKont->setEnabled(ProblemCount() > 0);
    if (ProblemCount() == 0) {
        nothingFound();
        // During the first search the window is not shown yet, and CheckMissingDocuments handles
        // the empty result on its own. Once visible, an empty list leaves through the exit, which
        // sets the result to 0 without a question.
        if (isVisible())
            ZBTnBizchkExitClick();
    }
}

// Closes the dialog with a code that matches m_result, so m_result must be set before this is
// called. A window that was never shown has nothing to close and just keeps its result.
void TFrm_missing_doc::finish()
{
    if (isVisible())
        done(m_result == 0 ? QDialog::Accepted : QDialog::Rejected);
}

// Decides whether the caller may go on. No problems means yes; a VAT list or VAT close asks first;
// other kinds leave with 1 without a question.
void TFrm_missing_doc::ZBTnBizchkExitClick()
{
    // Starts from "stop", so a path has to set 0 explicitly to let the caller go on; answering no
    // simply leaves the 1 in place.
    m_result = 1;
    if (ProblemCount() == 0) {
        m_result = 0;
        finish();
        return;
    }
    if (m_kind == u"L") {
        // A list closes nothing: going on past the problems is asked as such, and is no
        // acceptance for the VAT log.
        if (AppMessageDlg(QStringLiteral("A talált hibák ellenére folytatja a listázást?"), mtConfirmation,
                          mbYes | mbNo) == mrYes)
            m_result = 0;
        finish();
        return;
    }
    if (m_kind != u"A") {
        finish();
        return;
    }
    if (AppMessageDlgByID(1000094, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("A talált hibák ellenére folytatja az ÁFA zárást?")) != mrYes) {
        finish();
        return;
    }
    // The entry holds the question itself, the answer and who gave it, for example "... folytatja
    // az ÁFA zárást?  YES Könyvelő: " followed by the clerk's name.
    const QString entry = GetLangText(1000094, QStringLiteral("A talált hibák ellenére folytatja az ÁFA zárást?")) +
                          QStringLiteral("  YES ") + GetLangText(9002776, QStringLiteral("Könyvelő")) +
                          QStringLiteral(": ") + accountingUserName();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pname"), entry);
    // The log file goes by the working year, not by the years of the span searched; ShowVatLogView
    // has to be given the name of the same year to show this entry.
    int year = KMGlobals().workingYear;
    if (year == 0)
        year = qiro::ClockToday().year();
    // The entry is written before the result changes. If the call throws, the result stays 1 and
    // the window stays open, so no close goes ahead on an acceptance that was not logged.
    PeriodWorkCall(QStringLiteral("acc_document.write_to_file"), {doc, VatLogFileName(year)});
    m_result = 0;
    finish();
}

void TFrm_missing_doc::BtnDateChoiClick()
{
    RepGuarded(this, [this] { LedgerChoosePeriod(this, edattol, edatig); });
}

void TFrm_missing_doc::ZBTnBizchkKontClick()
{
    if (ProblemCount() == 0)
        return;
    const int row = problemView->FocusedRowIndex();
    const int at = row >= 0 ? problemView->RowPosition(row) : 0;
    TPostingWindowRequest request;
    request.kind = QStringLiteral("S");
    request.key = m_problems->ValueAt(at, m_problems->FieldByName(QStringLiteral("t_szlafej_id"))).toString();
    request.temp = m_problems->ValueAt(at, m_problems->FieldByName(QStringLiteral("tmp"))).toString() == u"t";
    TAccountingServices::ShowPosting(request);
}

// Single way to the server for the period work. The data module's session comes first, and
// RegisterSession is asked only when there is no data module; a data module without a session
// throws just like having neither.
QVariant PeriodWorkCall(const QString &method, const QVariantList &args)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    TZRpcClientDBSession *session = km ? km->Session() : RegisterSession();
    if (!session)
        throw Exception(QStringLiteral("No accounting session."));
    return session->Call(method, args);
}

// 5 March 2024 becomes "2024.03.05", with zeros filled in. An invalid date becomes an empty
// string.
QString PeriodDayParam(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy.MM.dd"));
}

// Reads a day from a server value that may be a date, a date with time, or text. Text is cut to
// its first ten characters and the dots become dashes: "2024.03.05 00:00:00" turns into
// "2024-03-05". Null or unreadable text gives an invalid date, which the caller has to test for.
QDate PeriodDayOf(const QVariant &value)
{
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.userType() == QMetaType::QDate)
        return value.toDate();
    QString s = value.toString().trimmed().left(10);
    s.replace(u'.', u'-');
    return QDate::fromString(s, Qt::ISODate);
}

// One log for each year: 2024 gives /tmp/vat_log2024.txt.
QString VatLogFileName(int year)
{
    return QStringLiteral("/tmp/vat_log%1.txt").arg(year);
}

// Returns 0 when the caller may go on. The call blocks while the window is open, because it runs
// as a modal dialog.
int CheckMissingDocuments(const QString &kind, const QDate &from, const QDate &to)
{
    // Only one check window exists at a time. A call made while it is open brings it forward and
    // returns at once with the result as it stands, without using its own kind and dates.
    if (g_openCheck) {
        g_openCheck->raise();
        g_openCheck->activateWindow();
        return g_openCheck->Result();
    }
    TFrm_missing_doc window(QApplication::activeWindow(), kind, from, to);
    g_openCheck = &window;
    // The VAT kinds search before the window appears, so a span without problems costs the clerk
    // only the short message. The other kinds open with an empty list and wait for the search
    // button.
    if (window.Kind() == u"A" || window.Kind() == u"L") {
        try {
            window.keresClick();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(&window, e);
        }
        if (window.ProblemCount() == 0)
            return 0;
    }
    window.exec();
    // The exec code is ignored on purpose of the contract: callers get Result(), where 0 means go
    // on, while QDialog uses 0 for Rejected.
    return window.Result();
}

Tvat_log_frm::Tvat_log_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("vat_log_frm"));
    setWindowTitle(GetLangText(9601028, QStringLiteral("Áfa log")));
    memoError = new QPlainTextEdit(this);
    memoError->setObjectName(QStringLiteral("memoError"));
    memoError->setReadOnly(true);
    memoError->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoError->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e_filename = new TZEdit(this);
    e_filename->setObjectName(QStringLiteral("e_filename"));
    ZButton1 = NamedButton<TZButton>(this, "ZButton1", 9601029, "Mentés");
    ZButton2 = NamedButton<TZButton>(this, "ZButton2", 9601030, "Bezár");
    auto *row = new QHBoxLayout;
    row->addWidget(LedgerCaption(this, GetLangText(9601031, QStringLiteral("Fájlnév")), e_filename));
    row->addWidget(e_filename, 1);
    row->addWidget(ZButton1);
    row->addWidget(ZButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memoError, 1);
    layout->addLayout(row);
    connect(ZButton1, &QAbstractButton::clicked, this, [this] { ZButton1Click(); });
    connect(ZButton2, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(760, 520);
}

// Fills the memo and tells whether there is anything to show; on false the clerk has already seen
// the error message, so the caller just does not open the window.
bool Tvat_log_frm::view(const QString &fileName, const QString &mode)
{
    memoError->clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        AppMessageDlg(GetLangText(9601032, QStringLiteral("A fájl nem olvasható:")) + u' ' +
                          QDir::toNativeSeparators(fileName),
                      mtError, mbOK);
        return false;
    }
    QTextStream in(&file);
    // Only whether the mode is empty matters: empty appends the file line by line, anything else
    // loads it in one piece.
    if (mode.isEmpty()) {
        while (!in.atEnd())
            memoError->appendPlainText(in.readLine());
    } else {
        memoError->setPlainText(in.readAll());
    }
    return true;
}

// Joins the picked folder and the typed name, or gives an empty path if the name is not a plain
// file name. "vat.txt" is accepted; "sub/vat.txt", "..", and blanks are refused, since a separator
// or dots could lead out of the folder the clerk picked.
QString Tvat_log_frm::SavePath(const QString &folder, const QString &typedName)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty() || folder.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u".." ||
        name == u".")
        return {};
    return QDir(folder).filePath(name);
}

// A blank name or a cancelled folder choice closes the window without saving. Only a refused name
// or a file that cannot be opened keeps it open, so the clerk can correct the name.
void Tvat_log_frm::ZButton1Click()
{
    if (!e_filename->text().trimmed().isEmpty()) {
        QString folder;
        if (SelectFolderDialog(folder)) {
            const QString path = SavePath(folder, e_filename->text());
            QFile file(path);
            // The empty path is tested first, so a refused name never reaches open. Truncate
            // replaces a file of the same name without asking.
            if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
                AppMessageDlgByID(9601033, mtError, mbOK, QStringLiteral("A fájl nem menthető ebbe a mappába."));
                return;
            }
            // The stream is declared after the file and is therefore destroyed first, which
            // flushes its buffer while the file is still open. Keep this order.
            QTextStream out(&file);
            out << memoError->toPlainText() << '\n';
        }
    }
    accept();
}

void ShowVatLogView(const QString &fileName, const QString &mode)
{
    Tvat_log_frm window(QApplication::activeWindow());
    if (!window.view(fileName, mode))
        return;
    window.exec();
}

// Points the two service slots at the functions above, so other modules can call them through
// TAccountingServices.
void RegisterPeriodChecks()
{
    TAccountingServices::CheckMissingDocumentsSlot() = &CheckMissingDocuments;
    TAccountingServices::ShowVatLogViewSlot() = &ShowVatLogView;
    // The opener ignores its arguments. The empty kind selects the missing-document page and the
    // whole working year, so the invalid dates are never used; it reports true whatever the check
    // returned.
    TModuleOpeners::Register(QStringLiteral("Open_missing_doc"), [](QWidget *, const QVariantList &) {
        CheckMissingDocuments(QString(), QDate(), QDate());
        return true;
    });
}
