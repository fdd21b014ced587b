/*
 * Shows, in a modal window, how one article's recorded price changed over a chosen period, with
 * the voucher and stock movement behind each change where there is one. ShowPurchPriceHistory
 * fills in the article, has ZFormShowModal preset the period and then runs the dialog; nothing is
 * listed until the user searches. A search first has the server recalculate the history and only
 * then opens the list query with the same bounds. The list and the search button work as a pair:
 * changing the period closes the list and enables the button, and a finished search disables it
 * again.
 */
#include "parts/master/article/purchpricehistory.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/store/stock/stockchanges.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The captions hold accented letters, so the literals must be decoded as UTF-8; Latin-1 would
// garble them.
QString phText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The result may be an invalid date, so callers test isValid() and pass null for a bound that is
// not set.
QDate phDate(TZDateEdit *e)
{
    return qiro::ToOptionalQDate(e->Date());
}

// The (+) outer joins keep price changes that have no store movement or voucher. A null bound
// leaves that side of the period open. The lower bound is exclusive, while 0.99999 of a day is
// added to the upper one so that the whole last day counts: a to-date of 2024.03.31 reaches
// 23:59:59 that day. The history id settles the order of changes with equal times.
const char kPhHistorySql[] =
    "select p.mod_date, p.new_price, p.valid, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
    "vnumber, nvl(paramsname('MOVETYPES', :langid, s.movetype_id), m.description) movetype, certifiedpurchprice(s.storemove_id, "
    "NULL, NULL, NULL) price, elojel(m.movetype_flag, s.from_site, s.from_storetype_id, s.to_site, "
    "s.to_storetype_id, s.movetype_id) * s.quantity quantity, nvl(ch.cus_h_name, (select c.cus_name from "
    "customer c where c.cus_id = v.cus_id)) cus_h_name from purchprice_history p, storemove s, voucher v, "
    "movetype m, cus_history ch where p.art_id = :artid and s.storemove_id(+) = p.ref_id and v.voucher_id(+) = "
    "s.voucher_id and m.movetype_id(+) = s.movetype_id and ch.cus_version_id(+) = v.cus_ver and (:fromdate is "
    "null or p.mod_date > :fromdate) and (:todate is null or p.mod_date <= :todate + 0.99999) order by "
    "p.mod_date, p.purchprice_history_id";

// The computation's refusals this window answers itself; anything else goes on.
constexpr int kPhNegativeStock = -20122;
// Both codes lie in Oracle's range for errors raised by application code (-20999 to -20000), so
// they have to stay equal to the numbers the server procedure raises.
constexpr int kPhClosedPeriod = -20100;

} // namespace

Tpurchprice_history_frm::Tpurchprice_history_frm(QWidget *owner)
    : TZForm(owner), m_list(std::make_unique<TZRpcClientDBQuery>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("purchprice_history_frm"));
    setWindowTitle(phText(1002401, "Nyilvántartási ár változások"));
    m_list->SetSession(RegisterSession());
    m_list->Name = QStringLiteral("q_sellprice");
    m_list->SetSql({QString::fromLatin1(kPhHistorySql)});
    m_source->SetDataSet(m_list.get());

    ComboEdit1 = new TZComboEdit(this);
    ComboEdit1->setObjectName(QStringLiteral("ComboEdit1"));
    // Display only: the search goes by art_id, so the text and the id must be set together.
    ComboEdit1->setReadOnly(true);
    de_fromdate = new TZDateEdit(this);
    de_fromdate->setObjectName(QStringLiteral("de_fromdate"));
    de_todate = new TZDateEdit(this);
    de_todate->setObjectName(QStringLiteral("de_todate"));
    b_interval = new QPushButton(QStringLiteral("&---"), this);
    b_interval->setObjectName(QStringLiteral("b_interval"));
    b_search = new QPushButton(phText(1000038, "Keres"), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_close = new QPushButton(phText(1000037, "&Bezárás"), this);
    b_close->setObjectName(QStringLiteral("b_close"));

    dbgrid = new TZcxGridDBTableView(this);
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    dbgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One grid column per entry. An id of 0, a null format or a width of 0 leaves that property as
    // the grid creates it.
    struct Column
    {
        const char *field;
        int id;
        const char *caption;
        const char *format;
        bool right;
        int width;
    };
    const Column columns[] = {
        {"MOD_DATE", 1002175, "Érvényes ettől", nullptr, false, 130},
        {"NEW_PRICE", 1002025, "Nyilv. ár", ",##0.00", true, 90},
        {"VALID", 0, "", nullptr, false, 0},
        {"VNUMBER", 1002402, "Változtató bizonylat", nullptr, false, 140},
        {"MOVETYPE", 1003264, "Mozgásnem", nullptr, false, 120},
        {"PRICE", 1003192, "Nettó egységár", ",##0.00;-,##0.00", true, 100},
        {"QUANTITY", 1003161, "Mennyiség", nullptr, true, 80},
        {"CUS_H_NAME", 1000111, "Partner", nullptr, false, 200},
    };
    for (const Column &c : columns) {
        TZcxGridDBColumn *column = dbgrid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        if (c.id > 0)
            column->SetCaption(phText(c.id, c.caption));
        if (c.format)
            column->DisplayFormat = QString::fromLatin1(c.format);
        if (c.right)
            column->SetHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c.width > 0)
            column->SetWidth(c.width);
    }
    // The two lookups here are used without a null check, so VALID and MOD_DATE must remain in the
    // table above.
    dbgrid->ColumnByFieldName(QStringLiteral("VALID"))->SetVisible(false);
    TZcxGridDBColumn *date = dbgrid->ColumnByFieldName(QStringLiteral("MOD_DATE"));
    date->SetSortOrder(qiro::grid::SortOrder::Ascending);
    dbgrid->IncSearchItem = date;
    dbgrid->SetDataSource(m_source.get());
    // The price valid at the period's end is drawn in its own style.
    dbgrid->OnCustomDrawCell = [this](int row, int column, bool selected, QColor &text, QColor &brush) {
        // The grid's row number is translated to a position in the dataset before a value is read.
        // Cells are left alone when the list is closed, when the row has no position, or when the
        // column is not NEW_PRICE.
        TZcxGridDBColumn *col = dbgrid->GetColumn(column);
        const int position = dbgrid->RowPosition(row);
        if (!m_list->Active() || !col || position < 0 || col->FieldName() != QLatin1String("NEW_PRICE"))
            return;
        if (!m_list->ValueAt(position, m_list->FieldByName(QStringLiteral("VALID"))).toString().isEmpty())
            ApplyGridRowStyle(text, brush, 28, selected, dbgrid->hasFocus());
    };

    auto *head = new QGridLayout;
    auto *article = new TZLabel(phText(1002162, "Cikk"), this);
    article->setBuddy(ComboEdit1);
    head->addWidget(article, 0, 0);
    head->addWidget(ComboEdit1, 0, 1, 1, 4);
    auto *dateLabel = new TZLabel(phText(1003294, "Dátum"), this);
    dateLabel->setBuddy(de_fromdate);
    head->addWidget(dateLabel, 1, 0);
    head->addWidget(de_fromdate, 1, 1);
    head->addWidget(new TZLabel(phText(1008525, "-"), this), 1, 2);
    head->addWidget(de_todate, 1, 3);
    head->addWidget(b_interval, 1, 4);
    head->addWidget(b_search, 1, 5);
    head->setColumnStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(dbgrid, 1);
    layout->addLayout(buttons);
    resize(820, 460);

    // Qt does not support exceptions leaving a slot, so they are caught here and handed to the
    // application's handler. The lambda captures only the form pointer, so the connection below
    // can keep its own copy after the constructor returns.
    const auto guarded = [this](auto &&action) {
        try {
            action();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    };
    connect(b_search, &QPushButton::clicked, this, [this, guarded] { guarded([this] { b_searchClick(); }); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also fires when code sets a date, so presetting the period runs periodChanged
    // too.
    for (TZDateEdit *e : {de_fromdate, de_todate})
        connect(e, &QLineEdit::textChanged, this, [this] { periodChanged(); });
    connect(b_interval, &QPushButton::clicked, this, [this, dateLabel] {
        int preset = -1;
        if (ShowDateIntervalDialog(dateLabel->text(), de_fromdate, de_todate, preset))
            periodChanged();
    });
}

// The source and the list are members and die before the base class deletes the child widgets, so
// the grid has to let go of the source first.
Tpurchprice_history_frm::~Tpurchprice_history_frm()
{
    dbgrid->SetDataSource(nullptr);
}

// Closing the list keeps rows of an earlier period from standing under the new dates. As the
// default button, search also answers to Enter.
void Tpurchprice_history_frm::periodChanged()
{
    m_list->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

// Prepares the window but does not run it; the caller follows with exec().
void Tpurchprice_history_frm::ZFormShowModal()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    de_todate->SetDate(qiro::ToDateTime(QDateTime(today, QTime(0, 0))));
    // The period starts on the day after the type 3 closing: a closing on 2024.01.31 gives
    // 2024.02.01. Without such a row the date is invalid and the from field stays empty, which
    // means no lower bound.
    const QVariantMap closing = RegisterQueryRow(QStringLiteral("select c_date + 1 c_date from close_dates where type = 3"));
    const QDateTime from = closing.value(QStringLiteral("C_DATE")).toDateTime();
    if (from.isValid())
        de_fromdate->SetDate(qiro::ToDateTime(QDateTime(from.date(), QTime(0, 0))));
    else
        de_fromdate->setText(QString());
    m_list->Close();
    // Called explicitly because textChanged stays silent when a field already holds the same text.
    periodChanged();
    de_fromdate->setFocus();
}

// Runs in two stages, recalculation and then listing. If the first is refused, the list stays
// closed.
void Tpurchprice_history_frm::b_searchClick()
{
    m_list->Close();
    const QDate from = phDate(de_fromdate), to = phDate(de_todate);
    {
        const auto wait = qiro::detail::ShowWaitWindow(phText(1001434, "Please wait!"));
        try {
            RunRegisterProc(QStringLiteral("CALCULATE_PURCHPRICE_HISTORY"),
                            {{QStringLiteral("artid"), art_id},
                             {QStringLiteral("fromdate"), from.isValid() ? QVariant(from) : QVariant()},
                             {QStringLiteral("todate"), to.isValid() ? QVariant(to) : QVariant()}});
        } catch (const Exception &e) {
            // Errors other than the two known refusals are rethrown to the guard around the click,
            // and the button stays enabled for another try.
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            if (code != kPhNegativeStock && code != kPhClosedPeriod)
                throw;
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->UnlockRecord(QStringLiteral("ARTICLE"), art_id);
            // The button stays off until the period changes, so a refused period is not simply
            // sent again.
            b_search->setEnabled(false);
            b_search->setDefault(false);
            if (code == kPhNegativeStock) {
                // Where the stock goes below zero is what the user needs to see.
                TArticleStockMovesRequest request;
                request.articleId = art_id;
                request.partNumber = ComboEdit1->text();
                request.date = from.isValid() ? from.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
                request.title = phText(1012462, "Negatív számolt készletet. A számítás nem lehetséges!");
                request.hidePending = true;
                ShowArticleStockChanges(request, this);
            } else {
                // This reads the type 4 closing, not the type 3 one that presets the period. Its
                // date goes in brackets after the message, as in "(2024.01.31.)"; without a date
                // the brackets are empty.
                const QVariantMap closed =
                    RegisterQueryRow(QStringLiteral("select c_date from close_dates where type = 4"));
                const QDateTime date = closed.value(QStringLiteral("C_DATE")).toDateTime();
                AppMessageDlg(phText(1011476, "Zárás megsértése") + QStringLiteral(" (") +
                                  (date.isValid() ? date.date().toString(QStringLiteral("yyyy.MM.dd.")) : QString()) +
                                  QLatin1Char(')'),
                              mtWarning, mbOK);
            }
            return;
        }
    }
    // The names must match the placeholders in kPhHistorySql, and the values have to be set before
    // Open().
    SetRegisterParam(*m_list, QStringLiteral("artid"), art_id);
    SetRegisterParam(*m_list, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(*m_list, QStringLiteral("fromdate"), from.isValid() ? QVariant(from) : QVariant());
    SetRegisterParam(*m_list, QStringLiteral("todate"), to.isValid() ? QVariant(to) : QVariant());
    m_list->Open();
    if (dbgrid->RowCount() > 0)
        dbgrid->SetFocusedRowIndex(0);
    // The grid takes the focus before the button is disabled, since Qt moves the focus on by
    // itself when the focused widget is disabled.
    dbgrid->setFocus();
    b_search->setEnabled(false);
    b_search->setDefault(false);
}

// Blocks until the window is closed. Without an owner, the active window becomes the parent.
void ShowPurchPriceHistory(int articleId, const QString &displayText, QWidget *owner)
{
    Tpurchprice_history_frm w(owner ? owner : QApplication::activeWindow());
    w.ComboEdit1->setText(displayText);
    w.art_id = articleId;
    w.ZFormShowModal();
    w.exec();
}
