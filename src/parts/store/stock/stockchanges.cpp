/*
 * Shows how one article's stock ran from the last store closing before a given date, with the line
 * about to be posted among the posted ones. ShowArticleStockChanges fills the public members of
 * the form, then read_opening() finds the closing and its opening stock and hands over to
 * load_moves(). That method copies the server's rows into a memory table, adds the running stock
 * as a further column and focuses the first row below zero. The members must be set before
 * read_opening(), because both queries take their parameters from them.
 */
#include "parts/store/stock/stockchanges.h"
#include "base/numbertext.h"
#include "base/datetext.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/core/runningstock.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString scText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The dates the server hands the checks: ISO, or the program's dotted form.
QDateTime scParseDate(const QString &text)
{
    // The layouts are tried in turn, and fromString accepts a text only if all of it matches. So
    // "2024.05.03." passes over the first two and is taken by the third, at midnight.
    const QString t = text.trimmed();
    for (const QString &format :
         {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy.MM.dd HH:mm:ss"),
          QStringLiteral("yyyy.MM.dd."), QStringLiteral("yyyy.MM.dd"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime d = QDateTime::fromString(t, format);
        if (d.isValid())
            return d;
    }
    // The last attempt covers the ISO form with a T between date and time. A text that fits no
    // layout, an empty one included, gives the present moment and not an invalid date.
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    return iso.isValid() ? iso : qiro::ClockNow();
}

} // namespace

// The second half of the union is the pending line, matched to the first half by column position,
// so a column added to one half must be added at the same place in the other. The result is
// ordered by date, then incoming before outgoing (sign 1 before -1), then time of recording.
QStringList ArticleStockMovesSql()
{
    // The sign comes from the server function elojel and is used twice: alone as the sorting
    // column ej and as the factor that turns the stored quantity into a signed one. The pending
    // quantity is not multiplied, so it has to arrive signed.
    const QString sign =
        QStringLiteral("elojel(mt.movetype_flag, sm.from_site, sm.from_storetype_id, sm.to_site, "
                       "sm.to_storetype_id, sm.movetype_id)");
    // Posted movements count from the day after the closing: one closed on 31 March at 18:00 gives
    // 1 April 00:00. Without a closing the subselect is null and the start falls back to
    // 2000.01.01. Movements whose type has flag 0 or null are left out.
    return {
        QStringLiteral(
            "select sm.storemove_id, 0 NEW, case when mt.movetype_flag = 1 then trunc(sm.move_date) else "
            "sm.move_date end move_date, ") +
            sign +
            QStringLiteral(
                " ej, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) voucher, "
                "paramsname('MOVETYPES', :langid, sm.movetype_id) movetype, sm.record_create_date, ") +
            sign + QStringLiteral(" * sm.quantity quantity"),
        QStringLiteral("from storemove sm, voucher v, movetype mt"),
        QStringLiteral(
            "where sm.art_id = :artid and v.voucher_id = sm.voucher_id and mt.movetype_id = "
            "sm.movetype_id and nvl(mt.movetype_flag, 0) <> 0 and sm.move_date >= nvl((select "
            "trunc(sh.close_date) + 1 from store_close_head sh where sh.store_close_id = :close_id), "
            "to_date('2000.01.01', 'yyyy.mm.dd'))"),
        QStringLiteral("union all"),
        QStringLiteral(
            "select 0, 1, trunc(:mdate), sign(:mq), :new_voucher, paramsname('MOVETYPES', :langid, "
            ":movetype), sysdate, :mq from dual where :psrm_hide is null"),
        QStringLiteral("order by 3, 4 desc, 7"),
    };
}

Tnegativ_store_frm::Tnegativ_store_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("negativ_store_frm"));
    setWindowTitle(scText(1011745, "Egy cikk készletváltozásai"));
    const auto query = [this](std::unique_ptr<TDataSource> &source) { return NewPartsQuery(this, source); };
    m_closings = query(m_closingsSource);
    m_opening = query(m_openingSource);
    m_moves = query(m_movesSource);
    m_closings->SetSql(
        {QStringLiteral("select store_close_id, close_date from store_close_head order by close_date "
                        "desc, store_close_id desc")});
    // Closings are sorted newest first, so row 0 is the last one before MDATE. An article with no
    // row in that closing gets 0 as its opening stock, while the closing itself is still found.
    m_opening->SetSql(
        {QStringLiteral("select sh.store_close_id, sh.close_date, nvl((select sc.own_store from "
                        "store_close sc where sc.store_close_id = sh.store_close_id and sc.art_id = "
                        ":ARTID), 0) own_store from store_close_head sh where sh.close_date < :MDATE "
                        "order by sh.close_date desc, sh.store_close_id desc")});
    m_moves->SetSql(ArticleStockMovesSql());
    m_mem = std::make_unique<TZMemTable>();
    m_memSource = std::make_unique<TDataSource>();
    m_memSource->SetDataSet(m_mem.get());

    e_article = new QLineEdit(this);
    e_article->setObjectName(QStringLiteral("e_article"));
    e_article->setReadOnly(true);
    l_message = new QLabel(this);
    l_message->setObjectName(QStringLiteral("l_message"));
    l_message->setWordWrap(true);
    e_opening = new QLineEdit(this);
    e_opening->setObjectName(QStringLiteral("e_opening"));
    e_opening->setReadOnly(true);
    e_opening->setAlignment(Qt::AlignRight);
    dbc_closedate = new QComboBox(this);
    dbc_closedate->setObjectName(QStringLiteral("dbc_closedate"));
    // The box only displays the closing that read_opening() found; the user cannot pick another
    // one here.
    dbc_closedate->setEnabled(false);
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(scText(1000389, "Cikkszám"), this), 0, 0);
    head->addWidget(e_article, 0, 1, 1, 3);
    head->addWidget(l_message, 1, 0, 1, 4);
    head->addWidget(new QLabel(scText(1011746, "Nyitó készlet"), this), 2, 0);
    head->addWidget(e_opening, 2, 1);
    head->addWidget(new QLabel(scText(1010435, "Zárás dátuma"), this), 2, 2);
    head->addWidget(dbc_closedate, 2, 3);

    grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    for (const auto &c : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"move_date", 1010791, "Forgalom dátuma"},
             {"record_create_date", 1010268, "Rögzítés dátuma"},
             {"voucher", 1003354, "Bizonylatszám"},
             {"movetype", 1000099, "Mozgásnem"},
             {"quantity", 1002156, "Mennyiség"},
             {"New_q", 1001118, "Készlet"},
             {"NEW", 0, "NEW"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(std::get<0>(c)));
        column->SetCaption(std::get<1>(c) ? scText(std::get<1>(c), std::get<2>(c))
                                          : QLatin1String(std::get<2>(c)));
    }
    // The NEW column is needed for the row colours only, so it is hidden and also kept out of the
    // column chooser.
    tv->ColumnByFieldName(QStringLiteral("NEW"))->SetVisible(false);
    tv->ColumnByFieldName(QStringLiteral("NEW"))->SetVisibleForCustomization(false);
    for (const char *f : {"quantity", "New_q"})
        tv->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.000;-,##0.000");
    tv->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        // A view row is translated into a record position first, since ValueAt counts records. A
        // negative position has no record behind it and keeps its plain colours.
        const int position = tv->RowPosition(row);
        if (position < 0 || !m_mem->Active())
            return;
        const TField *pending = m_mem->FindField(QStringLiteral("NEW"));
        const TField *stock = m_mem->FindField(QStringLiteral("New_q"));
        // The pending line is tested first, so it keeps style 91 even when the stock after it is
        // below zero.
        if (pending && m_mem->ValueAt(position, pending).toInt() > 0)
            ApplyGridRowStyle(text, brush, 91, selected, false);
        else if (stock && m_mem->ValueAt(position, stock).toDouble() < 0)
            ApplyGridRowStyle(text, brush, 43, selected, false);
    };
    tv->SetDataSource(m_memSource.get());

    b_cancel = new QPushButton(scText(1000036, "Cancel"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setDefault(true);
    b_print = new QPushButton(scText(1000934, "Print"), this);
    b_print->setObjectName(QStringLiteral("b_print"));
    b_help = new QPushButton(QStringLiteral("?"), this);
    b_help->setObjectName(QStringLiteral("b_help"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_print);
    buttons->addWidget(b_help);
    buttons->addStretch();
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_print, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, grid, windowTitle(),
                            scText(1011746, "Nyitó készlet") + QStringLiteral(" = ") + e_opening->text(),
                            true, false);
    });
    // The pending line and a stock below zero; the texts name what the colours mean.
    connect(b_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(
            this, {43, 91}, {scText(1012566, "Negatív készlet"), scText(1012567, "Rögzítendő tétel")});
    });
}

// Defined here, where the headers of the query, source and table classes are included, because the
// unique_ptr members need the complete types to delete them.
Tnegativ_store_frm::~Tnegativ_store_frm() = default;

// Reads the closings for the display box and the opening stock for the article, then loads the
// movements. If either query fails, the error is shown and load_moves() does not run, so the grid
// stays without rows.
void Tnegativ_store_frm::read_opening()
{
    try {
        m_closings->Open();
        qiro::masterdata::SetRegisterParam(*m_opening, QStringLiteral("ARTID"), art_id);
        qiro::masterdata::SetRegisterParam(*m_opening, QStringLiteral("MDATE"), pending_date);
        m_opening->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    const TField *id = m_closings->FindField(QStringLiteral("store_close_id"));
    const TField *date = m_closings->FindField(QStringLiteral("close_date"));
    dbc_closedate->clear();
    dbc_closedate->addItem(QString(), 0);
    for (int i = 0; id && date && i < m_closings->RecordCount(); ++i)
        dbc_closedate->addItem(
            qiro::ShortDateText(m_closings->ValueAt(i, date).toDate()),
            m_closings->ValueAt(i, id).toInt());
    // Both values are reset first, so that an article without an earlier closing starts from stock
    // 0 and closing 0. With closing id 0 the movement statement falls back to its fixed start
    // date.
    m_closeId = 0;
    opening_stock = 0;
    if (m_opening->RecordCount() > 0) {
        m_closeId = m_opening->ValueAt(0, m_opening->FieldByName(QStringLiteral("store_close_id"))).toInt();
        opening_stock = m_opening->ValueAt(0, m_opening->FieldByName(QStringLiteral("own_store"))).toDouble();
    }
    // findData gives -1 for an id that is not in the list; the maximum turns that into 0, the
    // blank entry.
    dbc_closedate->setCurrentIndex(std::max(0, dbc_closedate->findData(m_closeId)));
    e_opening->setText(qiro::AmountText(opening_stock, 3));
    load_moves();
}

// Runs the movement query for the closing found by read_opening() and builds the displayed table
// from it. It relies on m_closeId and opening_stock being set already.
void Tnegativ_store_frm::load_moves()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_moves->Close();
    const auto param = [this](const char *name, const QVariant &value) {
        qiro::masterdata::SetRegisterParam(*m_moves, QLatin1String(name), value);
    };
    // The language index counts from 0 in the program and from 1 on the server, hence the added
    // one; without a data module language 1 is used.
    param("langid", dm ? dm->GetDefLangIndex() + 1 : 1);
    param("artid", art_id);
    param("close_id", m_closeId);
    param("mdate", pending_date);
    param("mq", pending_quantity);
    param("movetype", pending_movetype);
    param("new_voucher", pending_voucher);
    // The pending line appears only while this parameter is null, so any text in it hides the
    // line.
    param("psrm_hide", hide_pending ? QVariant(QStringLiteral("y")) : QVariant());
    try {
        m_moves->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The rows with one more column, the running stock.
    TZCustomMemoryTable::CopyStructure(m_moves.get(), m_mem.get());
    // The column is added between copying the structure and opening the table, and only if the
    // copied structure does not hold it yet.
    if (m_mem->FieldDefs().IndexOf(QStringLiteral("New_q")) < 0)
        m_mem->FieldDefs().Add(QStringLiteral("New_q"), ftFloat);
    m_mem->Open();
    for (int r = 0; r < m_moves->RecordCount(); ++r) {
        m_mem->Append();
        for (int i = 0; i < m_mem->FieldCount(); ++i) {
            TField *field = m_mem->Fields(i);
            // Fields are matched by name. New_q has no counterpart in the query and stays unset
            // until the running stock is written below.
            if (const TField *from = m_moves->FindField(field->FieldName()))
                field->SetValue(m_moves->ValueAt(r, from));
        }
        m_mem->Post();
    }
    QList<double> quantities;
    const TField *q = m_mem->FindField(QStringLiteral("quantity"));
    for (int i = 0; q && i < m_mem->RecordCount(); ++i)
        quantities << m_mem->ValueAt(i, q).toDouble();
    // From an opening stock of 5, the quantities 3, -10 and 4 give running stocks of 8, -2 and 2,
    // so row 1, counted from 0, is the first one below zero.
    const qiro::parts::TRunningStock run = qiro::parts::RunningStock(opening_stock, quantities);
    TField *stock = m_mem->FieldByName(QStringLiteral("New_q"));
    for (int i = 0; i < run.running.size(); ++i) {
        // Record numbers start at 1 while the list starts at 0, hence the added one.
        m_mem->SetRecNo(i + 1);
        m_mem->Edit();
        stock->SetValue(run.running.at(i));
        m_mem->Post();
    }
    // Kept for FirstNegativeRow(); a value below 0 means that the stock stays at zero or above,
    // and then the first row gets the focus.
    m_firstNegative = run.firstNegative;
    tv->ApplyArrangement();
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(m_firstNegative >= 0 ? m_firstNegative : 0);
}

// Opens the window modally for one request. All members are filled before read_opening(), which
// already uses the article and the date, and load_moves(), which uses the rest.
void ShowArticleStockChanges(const TArticleStockMovesRequest &request, QWidget *owner)
{
    Tnegativ_store_frm w(owner ? owner : QApplication::activeWindow());
    w.art_id = request.articleId;
    w.e_article->setText((request.partNumber + u' ' + request.partName).trimmed());
    w.l_message->setText(request.title);
    w.hide_pending = request.hidePending;
    w.pending_quantity = request.quantity;
    // Without a date the present moment counts, so the last closing up to now gives the opening
    // stock.
    w.pending_date =
        request.date.trimmed().isEmpty() ? qiro::ClockNow() : scParseDate(request.date);
    w.pending_movetype = request.moveType.toInt();
    // A voucher that has no number yet is shown by its prefix.
    w.pending_voucher = request.voucherNumber.isEmpty() ? request.prefix : request.voucherNumber;
    w.read_opening();
    w.exec();
}
