/*
 * Gathers the points of a report's labels into one pie and up to fifteen bar charts and redraws
 * the window from them. A caller gets the shared window from ShowReportChart, which empties it,
 * then feeds it through add_data_to_Chart. Refresh is the single place where the stored points,
 * the page number and the pie switch become button states and chart sets, so whatever changes one
 * of these ends by calling it.
 */
#include "accounting/reports/repeditchart.h"

#include "accounting/dialogs/kmdialogparts.h"

#include "base/langtext.h"
#include "controls/zbarchart.h"
#include "controls/zbuttons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The window deletes itself on close; the QPointer then turns null, and the next ShowReportChart
// builds a new one.
QPointer<Tfrm_repedit_chart> g_chart;
constexpr int kPointsPerPage = 10;

} // namespace

Tfrm_repedit_chart::Tfrm_repedit_chart(QWidget *parent) : TZForm(parent, Qt::Window)
{
    SetName(QStringLiteral("frm_repedit_chart"));
    setWindowTitle(QStringLiteral("Diagramm"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);
    auto *outer = new QVBoxLayout(this);
    Chart_rep = new TZBarChart(this);
    Chart_rep->setObjectName(QStringLiteral("Chart_rep"));
    outer->addWidget(Chart_rep, 1);
    auto *buttons = new QHBoxLayout;
    btnPrev = KMMakeButton(this, "btnPrev", 0, "<");
    btnPrev->setToolTip(GetLangText(9002815, QStringLiteral("Előző lap")));
    lblPage = new QLabel(this);
    btnNext = KMMakeButton(this, "btnNext", 0, ">");
    btnNext->setToolTip(GetLangText(9002816, QStringLiteral("Következő lap")));
    btnPie = KMMakeButton(this, "btnPie", 0, "Torta");
    btnPie->setToolTip(GetLangText(9002808, QStringLiteral("Torta diagramm megjelenítése")));
    btnPie->setCheckable(true);
    btnBezaras = KMMakeButton(this, "btnBezaras", 0, "&Bezárás");
    for (QWidget *w : std::initializer_list<QWidget *>{btnPrev, lblPage, btnNext, btnPie})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(btnBezaras);
    outer->addLayout(buttons);
    connect(btnPie, &QAbstractButton::toggled, this, [this] { Refresh(); });
    connect(btnPrev, &QAbstractButton::clicked, this, [this] {
        m_page = qMax(0, m_page - 1);
        Refresh();
    });
    connect(btnNext, &QAbstractButton::clicked, this, [this] {
        m_page = qMin(PageCount() - 1, m_page + 1);
        Refresh();
    });
    connect(btnBezaras, &QAbstractButton::clicked, this, &QWidget::close);
}

void Tfrm_repedit_chart::Chart_rep_init(const QString &title)
{
    m_pie.clear();
    for (auto &b : m_bars)
        b.clear();
    m_page = 0;
    Chart_rep->SetTitle(title);
    Refresh();
}

bool Tfrm_repedit_chart::HasBars() const
{
    for (const auto &b : m_bars)
        if (!b.isEmpty())
            return true;
    return false;
}

// The longest series decides the count, rounded up: 10 points give (10 + 9) / 10 = 1 page, 11 give
// 2. With no bars the result is still 1, which keeps the page clamp from reaching -1.
int Tfrm_repedit_chart::PageCount() const
{
    int most = 0;
    for (const auto &b : m_bars)
        most = qMax(most, int(b.size()));
    return qMax(1, (most + kPointsPerPage - 1) / kPointsPerPage);
}

// A value may go to the pie, to a bar chart, or to both. Chart numbers count from 1; a number
// outside 1 to 15 adds no bar. The last title given for a series wins.
void Tfrm_repedit_chart::add_data_to_Chart(const QString &seriesTitle, const QString &pointLabel, bool line,
                                           bool intoPie, int chartNumber, double value)
{
    // The editor never fills the line series.
    Q_UNUSED(line);
    if (intoPie) {
        m_pie.append({pointLabel, value});
        m_pieTitle = seriesTitle;
    }
    if (chartNumber >= 1 && chartNumber <= 15) {
        m_bars[chartNumber - 1].append({pointLabel, value});
        m_barTitles[chartNumber - 1] = seriesTitle;
    }
    Refresh();
}

void Tfrm_repedit_chart::Refresh()
{
    const bool bars = HasBars();
    // The pie switch matters only when there is both; with only a pie it stays down.
    btnPie->setEnabled(HasPie() && bars);
    if (HasPie() && !bars && !btnPie->isChecked()) {
        // Without the blocker, setChecked would emit toggled and run Refresh again from inside
        // itself.
        const QSignalBlocker block(btnPie);
        btnPie->setChecked(true);
    }
    const bool pie = btnPie->isChecked() && HasPie();
    btnPrev->setEnabled(!pie && m_page > 0);
    btnNext->setEnabled(!pie && m_page + 1 < PageCount());
    lblPage->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(PageCount()));
    QStringList categories;
    QList<TZBarSet> sets;
    if (pie) {
        TZBarSet set{m_pieTitle, {}, {}};
        for (const TPoint &p : m_pie) {
            categories << p.label;
            set.values << p.value;
        }
        sets << set;
    } else {
        const int from = m_page * kPointsPerPage;
        int points = 0;
        // Counts the points on this page. On the second page from is 10: a series of 13 gives
        // min(13, 20) - 10 = 3, while one of 4 gives -6, which qMax drops.
        for (const auto &b : m_bars)
            points = qMax(points, int(qMin(b.size(), qsizetype(from + kPointsPerPage))) - from);
        for (int i = 0; i < points; ++i) {
            QString label;
            // Series are matched by position, not by label: the first non-empty label found at
            // this position names the category for all of them.
            for (const auto &b : m_bars)
                if (from + i < b.size() && label.isEmpty())
                    label = b.at(from + i).label;
            categories << label;
        }
        for (int n = 0; n < 15; ++n) {
            if (m_bars[n].isEmpty())
                continue;
            TZBarSet set{m_barTitles[n], {}, {}};
            // A shorter series is filled up with 0.0, so its values stay as many as the
            // categories.
            for (int i = 0; i < points; ++i)
                set.values << (from + i < m_bars[n].size() ? m_bars[n].at(from + i).value : 0.0);
            sets << set;
        }
    }
    Chart_rep->SetPie(pie);
    Chart_rep->SetBars(categories, sets);
}

Tfrm_repedit_chart *ShowReportChart(const QString &title)
{
    if (!g_chart)
        g_chart = new Tfrm_repedit_chart(QApplication::activeWindow());
    g_chart->Chart_rep_init(title);
    return g_chart;
}
