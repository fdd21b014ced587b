/*
 * Prints three check lists for one report: the ledger accounts it uses or lacks, the accounts'
 * ledger sums set against the report's own sums, and the formulas of its BOX labels. The first two
 * have a modal window that collects the period and the mode; the third prints at once. Each list
 * takes the same path: a query bound to the trimmed report id, a loop that turns its records into
 * bands with fixed positions, a closing text band, then chkPrint, which adds the page header and
 * hands the report to PrintQuickReport. The column headings are given apart from the bands, so a
 * moved column has to be changed in both places.
 */
#include "accounting/reports/repedit_chk.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/boxdata.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "rpc/rpcdataset.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// Line height and full line width shared by the bands and the page header. The right-hand header
// block starts at 468 and is 250 wide, so it ends at 718, as does the last column of the account
// list (604 + 114). A different width means moving those positions too.
constexpr int kChkLine = 15;
constexpr int kChkWidth = 718;

// The server routines and queries here get their dates as text in this form, not as date values,
// so every period bound in these lists has to go through this function.
QString chkDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Falls back to two decimals with thousands grouping when no amount format has been set in the
// globals; the fallback writes negative amounts with a leading minus.
QString chkAmount(double v)
{
    const QString format =
        KMGlobals().amountFormat.isEmpty() ? QStringLiteral(",##0.00;-,##0.00") : KMGlobals().amountFormat;
    return FormatNumberText(format, v);
}

// Reads the name from the data module's user query. With no data module instance a null query is
// handed to RepFieldText, so the missing case is left to that function.
QString chkUserName()
{
    TKMDataModule *km = TKMDataModule::Instance();
    TZRpcClientDBQuery *u = km ? km->qryUgyintezo() : nullptr;
    return RepFieldText(u, "K_UGYI_NEV").trimmed();
}

// The lists' page header: the own company, the print date, the page and the user, then
// the list's title lines and its column headings.
void chkPrint(QWidget *owner, QList<TBand> bands, const QStringList &titles,
              const QList<QPair<QRect, QString>> &headings)
{
    QStringList company;
    KMFillOwnCompanyLines(company);
    // The time and the user are fetched once, before the header function exists, so all pages of
    // one printout carry the same values even if the minute changes while it is being laid out.
    const QString printed = qiro::ShortDateText(qiro::ClockToday()) + QStringLiteral(" ") +
                            qiro::ClockNow().time().toString(QStringLiteral("HH:mm"));
    const QString user = chkUserName();
    qiro::report::TZBandReport report;
    qiro::report::SetReportBands(report, bands);
    // Runs for each page and captures by value, so it works on its own copies of the titles,
    // headings and company lines. The page index counts from zero, hence the + 1 in the printed
    // number.
    report.PageHeader = [=](TBand &band, int page, int) {
        int top = 0;
        for (const QString &l : company) {
            band.elements << TextElement(QRect(0, top, 420, kChkLine), l, 8);
            top += kChkLine;
        }
        band.elements << TextElement(QRect(468, 0, 250, kChkLine), QStringLiteral("Nyomtatás dátuma: ") + printed, 8,
                                     false, 1)
                      << TextElement(QRect(468, kChkLine, 250, kChkLine),
                                     QStringLiteral("Oldalszám: ") + QString::number(page + 1), 8, false, 1)
                      << TextElement(QRect(468, 2 * kChkLine, 250, kChkLine), QStringLiteral("Listázó: ") + user, 8,
                                     false, 1);
        // The titles start below whichever side is taller. Two company lines reach 30, but the
        // three right-hand lines need 45, so the titles start at 49; with five company lines (75)
        // they start at 79.
        top = qMax(top, 3 * kChkLine) + 4;
        // Only the first title is large and bold. It is 19 high and advances 21, while the
        // following ones are 15 high and advance 15.
        bool first = true;
        for (const QString &t : titles) {
            band.elements << TextElement(QRect(0, top, kChkWidth, kChkLine + (first ? 4 : 0)), t, first ? 11 : 8, first,
                                         2);
            top += kChkLine + (first ? 6 : 0);
            first = false;
        }
        top += 4;
        // Heading rectangles are given relative to the heading block and shifted down by the
        // height already used. The lowest one decides the band height: a heading on the second
        // line (y 15, height 15) has its bottom at 29, so the band ends 35 below the block's
        // start. With no headings only the 6 remain.
        int lowest = 0;
        for (const auto &[rect, text] : headings) {
            band.elements << TextElement(rect.translated(0, top), text, 7, true, 0);
            lowest = qMax(lowest, rect.bottom());
        }
        band.height = top + lowest + 6;
    };
    PrintQuickReport(owner, &report, false);
}

// One full-width line of text, used for closing lines and summaries; the text gets a single line's
// height whatever its length.
TBand chkTextBand(const QString &text, bool bold = false)
{
    TBand b;
    b.height = kChkLine;
    b.elements << TextElement(QRect(0, 0, kChkWidth, kChkLine), text, 8, bold);
    return b;
}

QDateEdit *chkDateEdit(QWidget *parent, const QDate &d, const char *name)
{
    auto *e = new QDateEdit(d, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    return e;
}

// The dates with the small button beside them that opens the period dialog.
TZButton *chkPeriodRow(QWidget *w, QGridLayout *grid, int row, QDateEdit *&from, QDateEdit *&to, const QDate &f,
                       const QDate &t)
{
    grid->addWidget(new QLabel(QStringLiteral("Dátum:"), w), row, 0);
    // Both editors must be assigned before the connect below: the lambda copies the pointers as
    // they are at that moment, not the caller's references.
    from = chkDateEdit(w, f, "edTol");
    to = chkDateEdit(w, t, "edIg");
    auto *dates = new QHBoxLayout;
    dates->addWidget(from);
    dates->addWidget(new QLabel(QStringLiteral("-"), w));
    dates->addWidget(to);
    TZButton *b = KMMakeButton(w, "btnPeriod", 0, "...");
    dates->addWidget(b);
    dates->addStretch(1);
    grid->addLayout(dates, row, 1);
    QObject::connect(b, &QAbstractButton::clicked, w, [w, from, to] {
        // The dialog works on copies, so the editors keep their dates unless the choice is
        // confirmed.
        QDate a = from->date(), z = to->date();
        QString site;
        if (KMSelectPeriod(w, GetLangText(9200096, QStringLiteral("Dátum megadás")), a, z, false, site, 0)) {
            from->setDate(a);
            to->setDate(z);
        }
    });
    return b;
}

// Creates the two buttons and gives them back through the reference parameters. Connecting them is
// left to the caller, because each window starts its own list.
void chkButtons(QWidget *w, QBoxLayout *outer, TZButton *&lista, TZButton *&exit)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    lista = KMMakeButton(w, "btnLista", 0, "&Lista");
    exit = KMMakeButton(w, "btnKilepes", 0, "&Kilépés");
    buttons->addWidget(lista);
    buttons->addWidget(exit);
    outer->addLayout(buttons);
}

} // namespace

// Builds the window for the accounts that are in the report or missing from it. The report id is
// trimmed because the queries compare it with rtrim(k_bm98fej_id); trailing blanks kept here would
// match no record. The dates come start first, the reverse of ShowReportLedgerAccounts.
TFrrm_fkvlist::TFrrm_fkvlist(const QString &reportId, const QString &reportName, const QDate &from, const QDate &to,
                             QWidget *parent)
    : TZForm(parent, Qt::Dialog), m_report(reportId.trimmed()), m_name(reportName)
{
    SetName(QStringLiteral("Frrm_fkvlist"));
    setWindowTitle(QStringLiteral("Riportban szereplő fkv. számok"));
    auto *outer = new QVBoxLayout(this);
    auto *modes = new QGroupBox(this);
    auto *modeRow = new QVBoxLayout(modes);
    rbBenne = new QRadioButton(QStringLiteral("&Főkönyvi számok a riportban"), modes);
    rbHianyzo = new QRadioButton(QStringLiteral("&A riportból hiányzó főkönyvi számok"), modes);
    rbBenne->setChecked(true);
    modeRow->addWidget(rbBenne);
    modeRow->addWidget(rbHianyzo);
    outer->addWidget(modes);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Aktuális év"), this), 0, 0);
    edAktEv = new QSpinBox(this);
    edAktEv->setObjectName(QStringLiteral("edAktEv"));
    edAktEv->setRange(1990, 2999);
    // The year is only preset from the start date and then stands on its own: changing the period
    // later leaves it alone. It selects the account records by their validity year, while the
    // period is used for the sums.
    edAktEv->setValue(from.isValid() ? from.year() : qiro::ClockToday().year());
    grid->addWidget(edAktEv, 0, 1, Qt::AlignLeft);
    btnPeriod = chkPeriodRow(this, grid, 1, edTol, edIg, from, to);
    grid->addWidget(new QLabel(QStringLiteral("Főkönyvi szam"), this), 2, 0);
    auto *account = new QHBoxLayout;
    edFkvSzam = new QLineEdit(this);
    edFkvSzam->setObjectName(QStringLiteral("edFkvSzam"));
    btnFkv = KMMakeButton(this, "btnFkv", 0, "...");
    account->addWidget(edFkvSzam);
    account->addWidget(btnFkv);
    grid->addLayout(account, 2, 1);
    outer->addLayout(grid);
    chkButtons(this, outer, btnLista, btnKilepes);
    // The two radio buttons share a parent and exclude each other, so rbBenne toggles on every
    // change of mode and one connection is enough.
    connect(rbBenne, &QRadioButton::toggled, this, [this] { modeChanged(); });
    connect(btnFkv, &QAbstractButton::clicked, this, [this] {
        TLedgerAccountChoice c;
        c.owner = this;
        c.account.FKV_SZAMLASZAM = edFkvSzam->text().trimmed();
        // A selection that returns false empties the field instead of restoring the old number,
        // and an empty field means a list without account filter.
        edFkvSzam->setText(TAccountingServices::SelectLedgerAccount(c) ? c.account.FKV_SZAMLASZAM.trimmed() : QString());
    });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Lista(); }); });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::accept);
}

// The account filter belongs only to the list of accounts in the report. The other mode disables
// the field but keeps its text, so Lista has to look at the mode as well as at the text.
void TFrrm_fkvlist::modeChanged()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edFkvSzam, btnFkv})
        w->setEnabled(rbBenne->isChecked());
}

// Runs one of two queries according to the mode and builds the bands in one common loop. Both
// queries name their columns DIM1 and FKV_NEV for that reason; the detail columns are read only
// for accounts in the report.
void TFrrm_fkvlist::Lista()
{
    const bool inReport = rbBenne->isChecked();
    const QString account = edFkvSzam->text().trimmed();
    std::unique_ptr<TZRpcClientDBQuery> q;
    if (inReport) {
        // One record per report item, account, BOX and row. The left join keeps accounts that have
        // no record in the chosen year; they are listed with an empty name. NOTCHK joins the
        // label's own not_chk mark and the text of get_fkv_bmiline_gyujto into one string, which
        // the loop takes apart below.
        QStringList sql{
            QStringLiteral("select t.k_bm98_id, c.box_azonosito, t.dim1, get_cimke_sorszoveg(c.k_bm98_sor_id) szoveg, "
                           "max(k.fkv_megnevezes) fkv_nev, max(c.not_chk) not_chk, nvl(max(c.not_chk), '') || "
                           "nvl(max(get_fkv_bmiline_gyujto(t.k_bm98_cimke_id)), '') notchk, "
                           "get_fkv_bmiline_sumosszeg(t.k_bm98_id, :pdattol, :pdatig) osszeg"),
            QStringLiteral("from k_bm98_riport_new t join k_bm98_riport_cimke c on c.k_bm98_cimke_id = "
                           "t.k_bm98_cimke_id left join fokonyvi_karton k on k.fkv_szamlaszam = t.dim1 and "
                           "k.fkv_ervenyessegiev = :paktev"),
            QStringLiteral("where rtrim(c.k_bm98fej_id) = :pfejid and t.adat_tipus = 'F'")};
        QList<QPair<QString, QVariant>> binds{{QStringLiteral("pfejid"), m_report},
                                             {QStringLiteral("paktev"), edAktEv->value()},
                                             {QStringLiteral("pdattol"), chkDay(edTol->date())},
                                             {QStringLiteral("pdatig"), chkDay(edIg->date())}};
        // The number works as a prefix: 38 is bound as 38% and finds 381 and 3811 too. The
        // condition has to be added before the group by part, and its bind only together with it.
        if (!account.isEmpty()) {
            sql << QStringLiteral("and t.dim1 like :pfkv");
            binds.append({QStringLiteral("pfkv"), account + QStringLiteral("%")});
        }
        // Sorting by dim1 first is what the loop relies on: it prints an account's heading when
        // the number changes, so unsorted records would repeat headings.
        sql << QStringLiteral("group by t.k_bm98_id, t.dim1, c.box_azonosito, c.k_bm98_sor_id order by t.dim1, "
                              "c.box_azonosito");
        q = RepOpenQuery(sql, binds);
    } else {
        // An account counts as covered when it begins with any account number of the report, so
        // 381 in the report also covers 3811. Accounts without a record in fkv_forgalom are left
        // out, which keeps unused ones off the list.
        q = RepOpenQuery({QStringLiteral("select k.fkv_megnevezes fkv_nev, k.fkv_szamlaszam dim1, '' box_azonosito, '' "
                                     "szoveg from fokonyvi_karton k where k.fkv_ervenyessegiev = :paktev"),
                      QStringLiteral("and not exists (select 1 from k_bm98_riport_new t join k_bm98_riport_cimke c on "
                                     "c.k_bm98_cimke_id = t.k_bm98_cimke_id where rtrim(c.k_bm98fej_id) = :pfejid and "
                                     "t.adat_tipus = 'F' and k.fkv_szamlaszam like rtrim(t.dim1) || '%')"),
                      QStringLiteral("and exists (select 1 from fkv_forgalom f where f.fkv_id = k.fkv_id) order by "
                                     "k.fkv_szamlaszam")},
                     {{QStringLiteral("pfejid"), m_report}, {QStringLiteral("paktev"), edAktEv->value()}});
    }
    QList<TBand> bands;
    // Starts empty, so the first account with a number gets its heading line.
    QString previous;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString dim1 = RepFieldText(q.get(), "DIM1").trimmed();
        const bool changed = dim1 != previous;
        previous = dim1;
        TBand b;
        int top = 0;
        if (changed) {
            b.elements << TextElement(QRect(0, 0, 100, kChkLine), dim1, 8, true)
                       << TextElement(QRect(104, 0, 400, kChkLine), RepFieldText(q.get(), "FKV_NEV").trimmed(), 8, true);
            top = kChkLine;
        }
        if (inReport) {
            // The mark alone, exactly "Y", is shown as the skipped text. Anything else is printed
            // as it came, including a "Y" followed by collector text.
            const QString notChk = RepFieldText(q.get(), "NOTCHK").trimmed();
            b.elements << TextElement(QRect(20, top, 330, kChkLine), RepFieldText(q.get(), "SZOVEG").trimmed(), 8)
                       << TextElement(QRect(354, top, 120, kChkLine),
                                      chkAmount(RepFieldText(q.get(), "OSSZEG").toDouble()), 8, false, 1)
                       << TextElement(QRect(480, top, 120, kChkLine), RepFieldText(q.get(), "BOX_AZONOSITO"), 8)
                       << TextElement(QRect(604, top, 114, kChkLine),
                                      notChk == u"Y" ? GetLangText(9200325, QStringLiteral("Kihagyott")) : notChk, 8);
            top += kChkLine;
        }
        // In the report mode the first record of an account takes 30 (heading and detail) and
        // further ones 15. The minimum keeps one line's height for a record that added no element.
        b.height = qMax(top, kChkLine);
        bands << b;
    }
    // The "not in the report" message replaces the closing line only when a filter was really
    // applied. The mode is tested because the disabled field may still hold a number from before.
    if (bands.isEmpty() && !account.isEmpty() && inReport)
        bands << chkTextBand(GetLangText(9200323, QStringLiteral("A megadott (%s) főkönyvi szám nem szerepel a riportban."))
                                 .replace(QLatin1String("%s"), account));
    else
        bands << chkTextBand(GetLangText(9200324, QStringLiteral("Lista vége.")));
    // The button captions double as titles, so the & that marks the keyboard shortcut has to be
    // taken out.
    const QString mode = (inReport ? rbBenne : rbHianyzo)->text().remove(u'&');
    const QString period = GetLangText(9200322, QStringLiteral("Fkv. %s Forgalmak:"))
                               .replace(QLatin1String("%s"), QString::number(edAktEv->value())) +
                           QStringLiteral(" ") + qiro::ShortDateText(edTol->date()) + QStringLiteral("-") +
                           qiro::ShortDateText(edIg->date());
    QList<QPair<QRect, QString>> headings{{QRect(0, 0, 100, kChkLine), QStringLiteral("Főkönyvi szám")},
                                          {QRect(104, 0, 400, kChkLine), QStringLiteral("Megnevezés")},
                                          {QRect(354, kChkLine, 120, kChkLine), QStringLiteral("Osszeg")},
                                          {QRect(604, kChkLine, 114, kChkLine), QStringLiteral("Nem szamol")}};
    if (inReport)
        headings << QPair<QRect, QString>{QRect(20, kChkLine, 330, kChkLine), QStringLiteral("Listasor szövege")}
                 << QPair<QRect, QString>{QRect(480, kChkLine, 120, kChkLine), QStringLiteral("BOX azonosító")};
    chkPrint(this, bands, {mode, m_name, period}, headings);
}

// Builds the window of the sum comparison. The report id is trimmed for the same rtrim comparison,
// and the preset mode lists only the accounts whose two sums differ.
TFrm_chkfkvsum::TFrm_chkfkvsum(const QString &reportId, const QString &reportName, const QDate &from, const QDate &to,
                               QWidget *parent)
    : TZForm(parent, Qt::Dialog), m_report(reportId.trimmed()), m_name(reportName)
{
    SetName(QStringLiteral("Frm_chkfkvsum"));
    setWindowTitle(QStringLiteral("Riport-főkönyv összegszerinti ellenőrzése"));
    resize(498, 213);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    btnPeriod = chkPeriodRow(this, grid, 0, edTol, edIg, from, to);
    outer->addLayout(grid);
    auto *modes = new QGroupBox(this);
    auto *modeRow = new QHBoxLayout(modes);
    rbCsakAy = new QRadioButton(QStringLiteral("Csak ay"), modes);
    rbMinden = new QRadioButton(QStringLiteral("minden"), modes);
    rbCsakAy->setChecked(true);
    modeRow->addWidget(rbCsakAy);
    modeRow->addWidget(rbMinden);
    outer->addWidget(modes);
    chkButtons(this, outer, btnLista, btnKilepes);
    connect(btnLista, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Lista(); }); });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::accept);
}

// Compares, account by account, the ledger's sum from the query with the report's sum from a
// server procedure. Both get the same from and to texts, which must stay so: sums over different
// periods would show differences that do not exist.
void TFrm_chkfkvsum::Lista()
{
    const QString from = chkDay(edTol->date()), to = chkDay(edIg->date());
    // One record per account, however many labels use it. The names come from the year of the
    // start date, so a period from November 2023 to February 2024 shows the names valid in 2023.
    auto q = RepOpenQuery(
        {QStringLiteral("select t.dim1, max(k.fkv_megnevezes) fkv_nev, fkv_forg_sum(t.dim1, :pdat_tol, :pdat_ig, 'Y') "
                        "osszeg from k_bm98_riport_new t join k_bm98_riport_cimke c on c.k_bm98_cimke_id = "
                        "t.k_bm98_cimke_id left join fokonyvi_karton k on k.fkv_szamlaszam = t.dim1 and "
                        "k.fkv_ervenyessegiev = :paktev"),
         QStringLiteral("where rtrim(c.k_bm98fej_id) = :pfejid and t.adat_tipus = 'F' group by t.dim1 order by t.dim1")},
        {{QStringLiteral("pfejid"), m_report},
         {QStringLiteral("paktev"), edTol->date().year()},
         {QStringLiteral("pdat_tol"), from},
         {QStringLiteral("pdat_ig"), to}});
    const bool all = rbMinden->isChecked();
    TDMRepedit *m = TDMRepedit::Ensure();
    QList<TBand> bands;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString account = RepFieldText(q.get(), "DIM1").trimmed();
        const double ledger = RepFieldText(q.get(), "OSSZEG").toDouble();
        double report = 0;
        // A separate server call for each account, so the run time grows with the number of
        // accounts. The try block lies inside the loop, so one failing account does not end the
        // list.
        try {
            report = m->Proc(QStringLiteral("GET_FKV_BMIBOX_SUMOSSZEG"),
                             {{QStringLiteral("pfkv_szam"), account},
                              {QStringLiteral("pd_tol"), from},
                              {QStringLiteral("pd_ig"), to},
                              {QStringLiteral("pfej_id"), m_report}},
                             QStringLiteral("result"))
                         .toDouble();
        } catch (const Exception &) {
            // The report's sum counts as 0: the account shows its whole ledger sum.
            report = 0;
        }
        // The decision and the printed difference both come from the shared BOX sum functions, not
        // from comparing the doubles here; changing one without the other could list a line that
        // contradicts its own difference.
        if (!all && !BoxSumsDiffer(ledger, report))
            continue;
        TBand b;
        b.height = kChkLine;
        b.elements << TextElement(QRect(0, 0, 90, kChkLine), account, 8)
                   << TextElement(QRect(94, 0, 250, kChkLine), RepFieldText(q.get(), "FKV_NEV").trimmed(), 8)
                   << TextElement(QRect(348, 0, 120, kChkLine), chkAmount(ledger), 8, false, 1)
                   << TextElement(QRect(472, 0, 120, kChkLine), chkAmount(report), 8, false, 1)
                   << TextElement(QRect(596, 0, 120, kChkLine), chkAmount(BoxSumDifference(ledger, report)), 8, false,
                                  1);
        bands << b;
    }
    // Added whatever the loop found, so a comparison without differences still prints its closing
    // line.
    bands << chkTextBand(GetLangText(9200324, QStringLiteral("Lista vége.")));
    const QString line = qiro::ShortDateText(edTol->date()) + QStringLiteral("-") + qiro::ShortDateText(edIg->date()) +
                         QStringLiteral("    ") + (all ? rbMinden : rbCsakAy)->text().remove(u'&');
    chkPrint(this, bands, {windowTitle(), m_name, line},
             {{QRect(0, 0, 90, kChkLine), QStringLiteral("Főkönyvi szám")},
              {QRect(94, 0, 250, kChkLine), QStringLiteral("Megnevezés")},
              {QRect(472, 0, 120, kChkLine), QStringLiteral("Riport osszeg")},
              {QRect(596, 0, 120, kChkLine), QStringLiteral("Kulonbseg")}});
}

// Takes the end date before the start date, while the window's constructor wants the start first,
// so the two are swapped here on purpose. Both are QDate, and the compiler will not notice a
// mix-up. The window lives on the stack, as exec returns only after it is closed.
void ShowReportLedgerAccounts(QWidget *editor, const QString &reportId, const QString &reportName, const QDate &to,
                              const QDate &from)
{
    TFrrm_fkvlist window(reportId, reportName, from, to, editor);
    window.exec();
}

// Has the same reversed date order as ShowReportLedgerAccounts: to comes first here and second in
// the constructor.
void ShowReportLedgerSumCheck(QWidget *editor, const QString &reportId, const QString &reportName, const QDate &to,
                              const QDate &from)
{
    TFrm_chkfkvsum window(reportId, reportName, from, to, editor);
    window.exec();
}

// Prints the formulas of the report's BOX labels in row order, without a window of its own,
// followed by a summary of the dimensions used.
void PrintBoxFormulaList(QWidget *owner, const QString &reportId)
{
    const QString report = reportId.trimmed();
    TDMRepedit *m = TDMRepedit::Ensure();
    auto title = RepOpenQuery({QStringLiteral("select k_bm98fej_cim from k_bm98_fej where rtrim(k_bm98fej_id) = :pfejid")},
                          {{QStringLiteral("pfejid"), report}});
    // Only labels that have at least one record in k_bm98_riport_new are listed. The row number is
    // selected although it is not printed, because a select distinct can be ordered only by
    // columns it selects.
    auto q = RepOpenQuery({QStringLiteral("select distinct c.box_azonosito, s.sor_szam, c.k_bm98_cimke_id from "
                                      "k_bm98_riport_cimke c join k_bm98_riport_sor s on s.k_bm98_sor_id = "
                                      "c.k_bm98_sor_id where rtrim(c.k_bm98fej_id) = :pfejid and exists (select 1 from "
                                      "k_bm98_riport_new n where n.k_bm98_cimke_id = c.k_bm98_cimke_id) order by "
                                      "s.sor_szam, c.box_azonosito")},
                      {{QStringLiteral("pfejid"), report}});
    QList<TBand> bands;
    int n = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        QString formula;
        // A formula that cannot be fetched becomes a message in its place, so the label keeps its
        // number and the list goes on.
        try {
            formula = m->BoxFormula(RepFieldText(q.get(), "K_BM98_CIMKE_ID").trimmed());
        } catch (const Exception &) {
            formula = GetLangText(9200025, QStringLiteral("BOX számítási képlete nem meghatározható"));
        }
        const QStringList lines = BoxFormulaLines(formula);
        TBand b;
        // The band grows with the formula: three lines make it 45 high. The running number and the
        // BOX identifier stand beside the first line, and the formula lines use the width from 150
        // on.
        b.height = kChkLine * int(lines.size());
        b.elements << TextElement(QRect(0, 0, 30, kChkLine), QString::number(++n), 8, false, 1)
                   << TextElement(QRect(36, 0, 110, kChkLine), RepFieldText(q.get(), "BOX_AZONOSITO").trimmed(), 8, true);
        for (int i = 0; i < lines.size(); ++i)
            b.elements << TextElement(QRect(150, i * kChkLine, kChkWidth - 150, kChkLine), lines.at(i), 8);
        bands << b;
    }
    QString dims;
    // Asked once for the whole report, after the labels, since the summary covers all their
    // formulas together.
    try {
        dims = m->Proc(QStringLiteral("get_dim_str_tip"), {{QStringLiteral("pripfej"), report}}, QStringLiteral("result"))
                   .toString();
    } catch (const Exception &) {
        // Without the server's answer the summary stays empty.
        dims.clear();
    }
    bands << chkTextBand(QStringLiteral("A képletben szereplő dimenziók:"), true) << chkTextBand(dims)
          << chkTextBand(GetLangText(9200324, QStringLiteral("Lista vége.")));
    // The formula lines have no columns to name, so the heading list is empty and the page header
    // ends shortly after the titles.
    chkPrint(owner, bands, {QStringLiteral("Box képletek listája"), RepFieldText(title.get(), "K_BM98FEJ_CIM")}, {});
}
