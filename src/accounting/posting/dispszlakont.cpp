/*
 * Shows a document's posting lines summed by side and account in one floating window that lives
 * from the first ShowAggregatedPostingItems to CloseAggregatedPostingItems or the end of its
 * parent. Further calls reuse the window and reopen its query for the document now shown. Open
 * turns the kind letter into a table and a condition, binds the ids or the year, then walks the
 * result once for the footer. The destructor leaves the window's place in two file variables, from
 * which the next window is positioned.
 */
#include "accounting/posting/dispszlakont.h"

#include "accounting/core/kmglobals.h"
#include "accounting/posting/dmkontirozas.h"

#include "base/langtext.h"
#include "controls/zdbgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// A QPointer, so it turns null by itself when the posting window, the parent, destroys this one; a
// null pointer here means the next show creates a window.
QPointer<TfrmDispSzlakont> g_aggregateWindow;
// The place the window had when it was last freed; -1 until then.
int g_aggregateLeft = -1, g_aggregateTop = -1;

struct TAggregateFilter
{
    const char *kind, *column;
};
// Kind letter to the turnover column holding the document id. "N" is absent because opening items
// are chosen by year in Open; a letter missing here ends in a condition that matches nothing.
const TAggregateFilter kAggregateFilters[] = {{"S", "t_szlafej_id"},   {"P", "t_ptarfej_id"},   {"L", "t_befej_id"},
                                     {"E", "t_egyebfej_id"},  {"V", "k_vegyes_fejid"}, {"B", "t_bankfej_id"}};

} // namespace

TfrmDispSzlakont::TfrmDispSzlakont(QWidget *postingWindow, TZRpcClientDBSession *session)
    : QWidget(postingWindow, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmDispSzlakont"));
    setWindowTitle(GetLangText(9820023, QStringLiteral("Összesített kontír tételek:")));
    CorbaQuery1 = std::make_unique<TZRpcClientDBQuery>();
    CorbaQuery1->SetOwner(this);
    CorbaQuery1->SetSession(session);
    CorbaQuery1->SetBackendName(QStringLiteral("accounting"));
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(CorbaQuery1.get());
    eKind = new QLineEdit(this);
    eKind->setReadOnly(true);
    eNumber = new QLineEdit(this);
    eNumber->setReadOnly(true);
    rdbgridossz = new TZDBGrid(this);
    rdbgridossz->setObjectName(QStringLiteral("rdbgridossz"));
    struct Col
    {
        const char *field;
        int text;
        const char *title;
    };
    // The order matters: Open formats the amounts by position, columns 2 and 3, so a column
    // inserted before them must be followed there.
    static const Col cols[] = {{"TARTOZIK", 9820024, "Tartozik"},
                               {"KOVETEL", 9820025, "Követel"},
                               {"T_OSSZEG", 9820004, "Összeg"},
                               {"K_OSSZEG", 9820026, "Követel összeg"}};
    for (const Col &c : cols) {
        TZColumn *col = rdbgridossz->AddColumn();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->SetTitleCaption(GetLangText(c.text, QString::fromUtf8(c.title)));
    }
    rdbgridossz->SetDataSource(m_source.get());
    ZButton1 = new QPushButton(GetLangText(9820027, QStringLiteral("Nyomtat")), this);
    ZButton1->setObjectName(QStringLiteral("ZButton1"));
    // m_mayClose is false while ShowGridExportPrint runs, so a second click returns at once and
    // closeEvent does not pass the close box on during that call.
    connect(ZButton1, &QPushButton::clicked, this, [this] {
        if (!m_mayClose)
            return;
        m_mayClose = false;
        ShowGridExportPrint(this, rdbgridossz, eKind->text() + QStringLiteral(" - ") + eNumber->text(),
                            GetLangText(9200198, QStringLiteral("számú bizonylat kontírozása")), true, true,
                            QString(), QString(), 1);
        m_mayClose = true;
    });
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(GetLangText(9820028, QStringLiteral("Bizonylat szám:")), this));
    head->addWidget(eKind);
    head->addWidget(eNumber);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(rdbgridossz, 1);
    footer = new QLabel(this);
    footer->setObjectName(QStringLiteral("footer"));
    footer->setAlignment(Qt::AlignRight);
    layout->addWidget(footer);
    layout->addWidget(ZButton1, 0, Qt::AlignRight);
    resize(460, 300);
}

TfrmDispSzlakont::~TfrmDispSzlakont()
{
    // The members, among them m_source and the query, are destroyed before the base class deletes
    // the child widgets. The grid must therefore let go of the source here, or it would outlive
    // what it points to.
    rdbgridossz->SetDataSource(nullptr);
    g_aggregateLeft = x();
    g_aggregateTop = y();
}

void TfrmDispSzlakont::closeEvent(QCloseEvent *event)
{
    // The close box clears the posting window's box, which frees the window.
    event->ignore();
    // The callback may destroy this window, so nothing that touches the object may follow the
    // call.
    if (m_mayClose && onCloseBox)
        onCloseBox();
}

void TfrmDispSzlakont::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QWidget::keyPressEvent(event);
}

// Can be called again for another document: the statement is rebuilt, since table and condition
// differ by kind. Apart from "B", the first id alone counts; "N" uses the year and ignores the
// ids.
void TfrmDispSzlakont::Open(const QStringList &ids, const QString &year, const QString &kind, bool temporary)
{
    const QString table = temporary ? QStringLiteral("tmp_fkv_forgalom") : QStringLiteral("fkv_forgalom");
    QString where;
    if (kind == QLatin1String("N")) {
        where = QStringLiteral("f.bizonylattipus = 'N' and to_char(f.dim2_kont_datum, 'YYYY') = :pev");
    } else {
        for (const TAggregateFilter &f : kAggregateFilters) {
            if (kind != QLatin1String(f.kind))
                continue;
            // A bank statement gets one parameter per id: three ids give "in (:pszlaid0,
            // :pszlaid1, :pszlaid2)". Without ids the list is "null", which matches no row and
            // keeps the SQL valid.
            if (kind == QLatin1String("B")) {
                QStringList names;
                for (int i = 0; i < ids.size(); ++i)
                    names << QStringLiteral(":pszlaid%1").arg(i);
                where = QStringLiteral("f.%1 in (%2)").arg(QLatin1String(f.column),
                                                            names.isEmpty() ? QStringLiteral("null")
                                                                            : names.join(QStringLiteral(", ")));
            } else {
                where = QStringLiteral("f.%1 = :pszlaid").arg(QLatin1String(f.column));
            }
        }
    }
    // An unknown kind still opens a valid, empty result, so the grid and footer show no lines and
    // zero sums.
    if (where.isEmpty())
        where = QStringLiteral("1 = 0");
    CorbaQuery1->Close();
    // One line per side and account. Debits of 1000 and 500 on account 311 and a credit of 1500 on
    // 911 give two lines: 311 with t_osszeg 1500 and k_osszeg 0, then 911 with 0 and 1500.
    // Descending side order puts "T" before "K"; the blank in the other account column shows which
    // side a line belongs to.
    CorbaQuery1->SetSql({QStringLiteral(
                             "select case when f.kont_t_k = 'T' then f.dim1_kont_fkv_szam else ' ' end tartozik, "
                             "case when f.kont_t_k = 'K' then f.dim1_kont_fkv_szam else ' ' end kovetel, "
                             "sum(f.kont_osszeg) osszeg, sum(case when f.kont_t_k = 'T' then f.kont_osszeg else 0 "
                             "end) t_osszeg, sum(case when f.kont_t_k = 'K' then f.kont_osszeg else 0 end) k_osszeg "
                             "from %1 f where %2 group by f.kont_t_k, f.dim1_kont_fkv_szam "
                             "order by f.kont_t_k desc, f.dim1_kont_fkv_szam")
                             .arg(table, where)});
    // The names must match those built into the condition above. "V" binds its id as a number, the
    // other kinds as text.
    if (kind == QLatin1String("B")) {
        for (int i = 0; i < ids.size(); ++i)
            SetPostingQueryParam(*CorbaQuery1, QStringLiteral("pszlaid%1").arg(i), ids.at(i));
    } else if (kind == QLatin1String("V")) {
        SetPostingQueryParam(*CorbaQuery1, QStringLiteral("pszlaid"), ids.value(0).toLongLong());
    } else {
        SetPostingQueryParam(*CorbaQuery1, QStringLiteral("pszlaid"), ids.value(0));
    }
    // Bound without testing the kind: SetPostingQueryParam passes over a name that the statement
    // does not contain, which also covers pszlaid for "N".
    SetPostingQueryParam(*CorbaQuery1, QStringLiteral("pev"), year);
    CorbaQuery1->Open();
    for (int c : {2, 3})
        rdbgridossz->Columns(c)->DisplayFormat = KMGlobals().amountFormat.isEmpty()
                                                     ? QStringLiteral(",##0.00;-,##0.00")
                                                     : KMGlobals().amountFormat;
    rdbgridossz->LayoutChanged();
    // The footer sums both amount columns over the lines.
    double debit = 0, credit = 0;
    for (CorbaQuery1->First(); !CorbaQuery1->Eof(); CorbaQuery1->Next()) {
        debit += PostingFieldValue(CorbaQuery1.get(), QStringLiteral("T_OSSZEG")).toDouble();
        credit += PostingFieldValue(CorbaQuery1.get(), QStringLiteral("K_OSSZEG")).toDouble();
    }
    // The summing loop leaves the cursor at the end; the list should start at its first line.
    CorbaQuery1->First();
    footer->setText(DebitCreditSumsText(debit, credit));
}

TfrmDispSzlakont *ShowAggregatedPostingItems(QWidget *postingWindow, TZRpcClientDBSession *session,
                                             const QStringList &ids, const QString &kindCaption,
                                             const QString &documentNumber, const QString &year, int left, int top,
                                             const QString &kind, bool temporary)
{
    // Parent and session count only at creation. A remembered place wins over left and top, and a
    // negative remembered left counts as none.
    if (!g_aggregateWindow) {
        g_aggregateWindow = new TfrmDispSzlakont(postingWindow, session);
        if (g_aggregateLeft >= 0)
            g_aggregateWindow->move(g_aggregateLeft, g_aggregateTop);
        else if (left >= 0 && top >= 0)
            g_aggregateWindow->move(left, top);
    }
    g_aggregateWindow->Open(ids, year, kind, temporary);
    g_aggregateWindow->eKind->setText(kindCaption);
    g_aggregateWindow->eNumber->setText(documentNumber);
    g_aggregateWindow->show();
    // Showing the tool window can take the activation; this gives it back, so typing continues in
    // the posting window.
    if (postingWindow && postingWindow->isVisible())
        postingWindow->activateWindow();
    return g_aggregateWindow.data();
}

QString PostingKindTitle(const QString &kind)
{
    static const struct
    {
        const char *kind;
        int id;
        const char *text;
    } titles[] = {{"B", 9200107, "Bank"},        {"E", 9200479, "Vegyes"},  {"L", 9200478, "Belső bizonylat"},
                  {"N", 9200157, "Nyitó"},       {"P", 9200106, "Pénztár"}, {"S", 9200105, "Számla"},
                  {"V", 9200480, "Saját vegyes"}};
    for (const auto &t : titles) {
        if (kind == QLatin1String(t.kind))
            return GetLangText(t.id, QString::fromUtf8(t.text));
    }
    return QString();
}

// Numbers follow the Hungarian locale whatever language the captions use: 1234567.5 becomes "1 234
// 567,50".
QString DebitCreditSumsText(double debit, double credit)
{
    const QLocale hu(QLocale::Hungarian);
    return GetLangText(9000202, QStringLiteral("Tartozik")) + QStringLiteral(": ") +
           hu.toString(debit, 'f', 2) + QStringLiteral("    ") +
           GetLangText(9633010, QStringLiteral("Követel")) + QStringLiteral(": ") +
           hu.toString(credit, 'f', 2);
}

void CloseAggregatedPostingItems()
{
    // Deleting null is harmless, so this may be called with no window open. The destructor stores
    // the place and the QPointer clears itself.
    delete g_aggregateWindow.data();
}

TfrmDispSzlakont *AggregatedPostingItems()
{
    return g_aggregateWindow.data();
}
