/*
 * Prints the summary of one stock-take and shows a window with the locators it does not cover. The
 * print path opens three queries, turns their rows into a list of bands and lets the report fetch
 * these one by one, so page drawing needs no further query. The window queries when Search is
 * pressed, and choosing another store closes the rows until the next search. The stock-take id is
 * bound as pid in the queries of both.
 */
#include "parts/stocktake/inventorysummary.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include "base/datetext.h"
#include "base/numbertext.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;

namespace {

// Returns the query unopened, so the caller can bind further parameters before Open. The SQL must
// contain :pid. NewPartsQuery asks for a data source holder as well, but nothing is displayed from
// these queries, so a local one is enough.
std::unique_ptr<TZRpcClientDBQuery> isQuery(const QString &sql, int id)
{
    std::unique_ptr<TDataSource> unused;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, unused);
    q->SetSql({sql});
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pid"), id);
    return q;
}

// Reads by row index, so no current record has to be moved. An unknown field gives an empty
// string, but the row must exist.
QString isValue(TDataSet *rows, int row, const char *field)
{
    const TField *f = rows->FindField(QLatin1String(field));
    return f ? rows->ValueAt(row, f).toString().trimmed() : QString();
}

TBandElement isLine(int width, int top)
{
    TBandElement e;
    e.kind = TBandElement::Line;
    e.rect = QRect(0, top, width, 1);
    return e;
}

// A band of cells on one line; widths in percent of the page, right-aligned when asked.
TBand isRow(int width, const QList<std::tuple<QString, int, int>> &cells, bool bold, int points = 9)
{
    TBand band;
    // The cells are 16 high, which leaves a gap of 2 before the next band.
    band.height = 18;
    int x = 0;
    for (const auto &[text, percent, alignment] : cells) {
        // Integer division drops the fraction, so cells whose percentages add up to 100 cannot run
        // past the page. A width of 718 split 60 and 40 gives 430 and 287, together 717.
        const int w = width * percent / 100;
        band.elements << TextElement(QRect(x, 0, w, 16), text, points, bold, alignment);
        x += w;
    }
    return band;
}

} // namespace

void PrintInventorySummary(int stockTakeId, bool opening, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The SQL gets the language index plus one, and 1 when there is no data module.
    const int lang = dm ? dm->GetDefLangIndex() + 1 : 1;
    // The server formats the dates, so they are printed as received. A stock-take that is not
    // closed has a null close_date, which prints as an empty value.
    std::unique_ptr<TZRpcClientDBQuery> head =
        isQuery(QStringLiteral("select to_char(create_date, 'yyyy.mm.dd hh24:mi:ss') odate, to_char(close_date, "
                               "'yyyy.mm.dd hh24:mi:ss') cdate from inventory_head where inventory_id = :pid"),
                stockTakeId);
    // Items that no longer count ("d") are left out; the opening values the book quantity,
    // the closing the counted one.
    const QString quantity = opening ? QStringLiteral("i.store_quantity") : QStringLiteral("i.inventory_quantity");
    // nvl turns a missing quantity or price into 0, so 5 pieces at 200 and 3 without a price make
    // 1000. The status needs nvl as well: comparing null with 'd' is not true in SQL, and items
    // without a status would drop out of the sum. The quantity is inserted as text because a
    // column name cannot be bound as a parameter.
    std::unique_ptr<TZRpcClientDBQuery> stocks = isQuery(
        QStringLiteral("select paramsname('STOCK', :langid, l.stock_id) stockname, sum(nvl(%1, 0) * "
                       "nvl(i.storeprice, 0)) i_value from inventory_items i, inventory_locators l where "
                       "l.inventory_locators_id = i.inventory_locators_id and i.inventory_id = :pid and "
                       "nvl(i.status, ' ') <> 'd' group by l.stock_id order by 1")
            .arg(quantity),
        stockTakeId);
    // isQuery binds pid alone; this parameter has to be set before Open.
    qiro::masterdata::SetRegisterParam(*stocks, QStringLiteral("langid"), lang);
    // The latest voucher of every prefix before the moment; vouchers created at the same
    // latest time are all listed.
    const QString moment = opening ? QStringLiteral("h.create_date") : QStringLiteral("h.close_date");
    // The move types 5 and 16 must be excluded in both places. Take a prefix with an ordinary
    // voucher at 09:00, one of type 5 at 09:30, and a moment of 10:00: the inner select yields
    // 09:00 and that voucher is listed. Without the inner exclusion it would yield 09:30, the
    // outer one would reject that row, and the prefix would vanish. If the moment is null, no
    // voucher is listed.
    std::unique_ptr<TZRpcClientDBQuery> vouchers = isQuery(
        QStringLiteral("select t.description movetype, prefix_str(v.voucher_prefix, v.voucher_year, "
                       "v.voucher_serial) vou, to_char(v.record_date, 'yyyy.mm.dd hh24:mi:ss') vdate from voucher v "
                       "join movetype t on t.movetype_id = v.movetype, inventory_head h where h.inventory_id = :pid "
                       "and nvl(v.movetype, 0) not in (5, 16) and v.record_date = (select max(x.record_date) from "
                       "voucher x where x.voucher_prefix = v.voucher_prefix and nvl(x.movetype, 0) not in (5, 16) "
                       "and x.record_date < %1) order by 1, 2")
            .arg(moment),
        stockTakeId);
    // All three are opened before anything is laid out, so a failure in one ends in a message and
    // no partial summary is printed.
    try {
        head->Open();
        stocks->Open();
        vouchers->Open();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
        return;
    }

    qiro::report::TZBandReport report;
    const int width = int(report.PrintableRect().width());
    QStringList site;
    if (dm)
        dm->FillReportSiteHeader(site);
    QString user;
    if (dm)
        dm->GetUserNameById(dm->LoggedUserData().id, QString(), user);
    const QString title = opening ? StText(1011615, "Leltár nyitás") : StText(1012058, "Leltár zárás");
    const QString printed = qiro::ShortDateTimeText(qiro::ClockNow());
    // Row 0 may be read only if the stock-take was found; otherwise both dates stay empty.
    const QString odate = head->IsEmpty() ? QString() : isValue(head.get(), 0, "odate");
    const QString cdate = head->IsEmpty() ? QString() : isValue(head.get(), 0, "cdate");
    // The height follows from the content. With two site lines top is 28, the title sits at 32,
    // the five detail lines run from 60 to 130, the rule is at 134 and the band ends at 138. A new
    // line in the list therefore needs no other change.
    report.PageHeader = [=](TBand &band, int, int) {
        int top = 0;
        for (const QString &line : site) {
            band.elements << TextElement(QRect(0, top, width / 2, 14), line, 8);
            top += 14;
        }
        band.elements << TextElement(QRect(0, top + 4, width, 24), title, 14, true, 2);
        top += 32;
        const QList<QPair<QString, QString>> lines{
            {StText(2000023, "Nyomtatás dátuma"), printed},
            {StText(1075052, "Listázó"), user},
            {StText(1075053, "Azonositó:"), QString::number(stockTakeId)},
            {StText(1075054, "Nyitás dátuma:"), odate},
            {StText(1075055, "Zárás dátuma:"), cdate}};
        for (const auto &[label, value] : lines) {
            band.elements << TextElement(QRect(0, top, width / 4, 14), label, 9)
                          << TextElement(QRect(width / 4, top, width / 2, 14), value, 9);
            top += 14;
        }
        band.elements << isLine(width, top + 4);
        band.height = top + 8;
    };
    QList<TBand> bands;
    bands << isRow(width, {{StText(1075056, "Leltározott raktárak"), 100, 0}}, true, 11);
    bands << isRow(width, {{StText(1003140, "Raktár"), 60, 0}, {StText(1075057, "Készlet érték"), 40, 1}}, true);
    double total = 0;
    for (int r = 0; r < stocks->RecordCount(); ++r) {
        // The total adds the unformatted values, so its last decimal may differ from the sum of
        // the printed lines.
        const double value = stocks->ValueAt(r, stocks->FieldByName(QStringLiteral("i_value"))).toDouble();
        total += value;
        bands << isRow(width, {{isValue(stocks.get(), r, "stockname"), 60, 0},
                               {qiro::AmountText(value, 2), 40, 1}},
                       false);
    }
    bands << isRow(width, {{StText(1075058, "Összesen"), 60, 0}, {qiro::AmountText(total, 2), 40, 1}}, true);
    // An empty cell keeps the full band height and serves as the gap between the two tables.
    bands << isRow(width, {{QString(), 100, 0}}, false);
    bands << isRow(width, {{StText(1075059, "Utolsó bizonylatok"), 100, 0}}, true, 11);
    bands << isRow(width,
                   {{StText(1075060, "Mozgásnem"), 40, 0},
                    {StText(1075061, "Bizonylat szám"), 30, 0},
                    {StText(1075062, "Bizonylat dátuma"), 30, 0}},
                   true);
    for (int r = 0; r < vouchers->RecordCount(); ++r)
        bands << isRow(width,
                       {{isValue(vouchers.get(), r, "movetype"), 40, 0},
                        {isValue(vouchers.get(), r, "vou"), 30, 0},
                        {isValue(vouchers.get(), r, "vdate"), 30, 0}},
                       false);
    // The position is shared by both callbacks through the pointer. BeforePrint sets it back to 0,
    // so a repeated run of the same report starts again at the first band instead of finding the
    // list used up.
    auto next = std::make_shared<int>(0);
    report.BeforePrint = [next] { *next = 0; };
    // Hands out one band per call and moves on; with three bands it delivers 0, 1 and 2, and the
    // fourth call returns false to end the data.
    report.NeedData = [bands, next](TBand &band) {
        if (*next >= bands.size())
            return false;
        band = bands.at((*next)++);
        return true;
    };
    // The report is a local object, so PrintQuickReport must have finished with it by the time it
    // returns.
    PrintQuickReport(owner ? owner : QApplication::activeWindow(), &report, true);
}

Tinventory_not_loc_frm::Tinventory_not_loc_frm(int stockTakeId, QWidget *owner) : TZForm(owner), m_id(stockTakeId)
{
    SetName(QStringLiteral("inventory_not_loc_frm"));
    setWindowTitle(StText(1075009, "Nem leltározott lokátorok"));
    m_list = NewPartsQuery(this, m_source);
    // StHeadGrid creates the three edits and fills row 0; memo, store and Search go into rows 1
    // and 2 of the same grid.
    QGridLayout *head = StHeadGrid(this, e_id, e_create, e_closed);
    e_memo = StReadOnlyEdit(this, "e_memo");
    head->addWidget(new QLabel(StText(1000044, "Memo"), this), 1, 0);
    head->addWidget(e_memo, 1, 1, 1, 5);
    dbc_stock = new QComboBox(this);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    b_search = StButton(this, "b_search", 1008309, "Keresés");
    b_close = StButton(this, "b_close", 1000037, "&Bezárás");
    head->addWidget(new QLabel(StText(1003140, "Raktár"), this), 2, 0);
    head->addWidget(dbc_stock, 2, 1, 1, 3);
    head->addWidget(b_search, 2, 4);
    m_grid = new TZcxGrid(this);
    tv = m_grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    for (const auto &[field, id, caption] : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"STOCKNAME", 1003140, "Raktár"}, {"LOCATION", 1004384, "Lokátor"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(field));
        column->SetCaption(StText(id, caption));
    }
    tv->SetDataSource(m_source.get());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 520);
    connect(b_search, &QPushButton::clicked, this, StGuarded(this, [this] { b_searchClick(); }));
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Rows of the previous store must not stay under the new choice, so the list is closed and
    // Search becomes the default button again.
    connect(dbc_stock, &QComboBox::currentIndexChanged, this, [this] {
        m_list->Close();
        b_search->setEnabled(true);
        b_search->setDefault(true);
    });
}

Tinventory_not_loc_frm::~Tinventory_not_loc_frm() = default;

void Tinventory_not_loc_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        // Filling the combo changes its current index; without the blocker that would run the
        // handler that closes the list.
        const QSignalBlocker quiet(dbc_stock);
        // The wrapper is called on the spot by the trailing parentheses, so capturing locals by
        // reference is fine. If loading fails, a message appears and the window still opens.
        StGuarded(this, [&] {
            FillPartsCombo(dbc_stock,
                           bd->GetSiteStockDS(QStringLiteral("y"), QStringLiteral("14"), dm ? dm->CurrentBrandId() : 0,
                                              QString()),
                           "STOCK_ID", "DESCRIPTION");
        })();
    }
    dbc_stock->setFocus();
}

void Tinventory_not_loc_frm::b_searchClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // No selection, or an entry without an id, reads as 0 and means every store.
    const int stock = dbc_stock->currentData().toInt();
    m_list->Close();
    m_list->Params().clear();
    // Rows without a site count as the own site, and rows without a store type are kept, because
    // nvl gives both a comparable value. distinct folds several stock rows of one location into a
    // single line. The function's 0 marks a location not taken up by this stock-take. The order is
    // by store name, then location.
    m_list->SetSql({QStringLiteral("select distinct s.stock_id, paramsname('STOCK', :langid, s.stock_id) stockname, "
                                   "s.location from store s where nvl(s.site_id, self_site()) = self_site() and "
                                   "s.stock_id is not null and nvl(s.storetype_id, 0) <> 9 and "
                                   "inventory_location_busy_1(:pid, s.stock_id, s.location) = 0") +
                    (stock > 0 ? QStringLiteral(" and s.stock_id = :pstock") : QString()) +
                    QStringLiteral(" order by 2, 3")});
    qiro::masterdata::SetRegisterParam(*m_list, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*m_list, QStringLiteral("pid"), m_id);
    // Bound under the same condition that adds :pstock to the SQL; the two tests must stay alike.
    if (stock > 0)
        qiro::masterdata::SetRegisterParam(*m_list, QStringLiteral("pstock"), stock);
    m_list->Open();
    tv->ApplyArrangement();
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    // Disabled until another store is chosen, as the same search would ask the same question.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    tv->setFocus();
}

// The head fields come from the caller, not from a query, and a null closing date leaves its field
// empty. The list starts empty, because showing the window fills the store combo but does not
// search. exec() blocks until the window is closed, so it can live on the stack.
void ShowUncountedLocators(int stockTakeId, const QString &memo, const QDateTime &opened, const QDateTime &closed,
                           QWidget *owner)
{
    Tinventory_not_loc_frm w(stockTakeId, owner ? owner : QApplication::activeWindow());
    w.e_id->setText(QString::number(stockTakeId));
    w.e_memo->setText(memo);
    w.e_create->setText(StDateText(opened));
    w.e_closed->setText(StDateText(closed));
    w.exec();
}
