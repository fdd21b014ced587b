/*
 * Lists the tools issued to a worker, either as what he holds now or as each issue and return by
 * voucher, and lets a caller take store ids from the holdings. Worker, article and the voucher box
 * feed Refresh, which picks one of two queries, fills its parameters and opens m_list for the
 * grid. Both queries give the same field names, so one grid serves both. m_artId is 0 unless an
 * article was really picked, and text typed in the article field does not filter by itself.
 * ChooseIssuedTools sets up the window before showing it and reads the selection after it closes.
 */
#include "parts/store/master/issuedtools.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::masterdata;

namespace {

QString itText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// What the worker holds of the parts issued to him (move type 23).
QStringList itHoldingsSql(bool oneArticle)
{
    // The two null columns give this query the same fields as the voucher list. The exists test
    // keeps only articles that were issued to this worker at some time, and a negative quantity
    // stays listed because only 0 is left out. Without an article the optional line is empty and
    // the text has no ARTID parameter.
    return {
        QStringLiteral("select a.art_number, a.art_name artname, s.quantyty quantity, s.store_id,"),
        QStringLiteral("       null voucher_date, null vou_no"),
        QStringLiteral("  from store s, article a"),
        QStringLiteral(" where s.cus_link_id = :CUSLINK and s.storetype_id = 2 and a.art_id = s.art_id"),
        QStringLiteral("   and s.quantyty <> 0"),
        QStringLiteral("   and exists (select 1 from storemove m where m.art_id = s.art_id and m.movetype_id = 23"),
        QStringLiteral("               and m.to_cus_link_id = :CUSLINK)"),
        oneArticle ? QStringLiteral("   and s.art_id = :ARTID") : QString(),
        QStringLiteral(" order by a.art_number"),
    };
}

// Every issue to the worker and every return from him, by voucher.
QStringList itMovementsSql(bool oneArticle)
{
    const QString article = oneArticle ? QStringLiteral("   and m.art_id = :ARTID") : QString();
    // rownum = 1 keeps this to a single row, which a subquery used as a column must not exceed; if
    // the worker has no matching store row, the id is null.
    const QString storeRow = QStringLiteral("(select s.store_id from store s where s.cus_link_id = :CUSLINK and "
                                            "s.storetype_id = 2 and s.art_id = m.art_id and rownum = 1) store_id");
    // Issues count up and returns count down: 5 issued and 2 returned give rows of 5 and -2. union
    // all keeps equal rows, where a plain union would merge two like moves into one. The order is
    // by position, 1 being the article number and 5 the voucher date.
    return {
        QStringLiteral("select a.art_number, a.art_name artname, m.quantity, %1,").arg(storeRow),
        QStringLiteral("       v.voucher_date, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) vou_no"),
        QStringLiteral("  from storemove m, voucher v, article a"),
        QStringLiteral(" where v.voucher_id = m.voucher_id and a.art_id = m.art_id and m.movetype_id = 23"),
        QStringLiteral("   and m.to_cus_link_id = :CUSLINK"),
        article,
        QStringLiteral("union all"),
        QStringLiteral("select a.art_number, a.art_name artname, -m.quantity, %1,").arg(storeRow),
        QStringLiteral("       v.voucher_date, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) vou_no"),
        QStringLiteral("  from storemove m, voucher v, article a"),
        QStringLiteral(" where v.voucher_id = m.voucher_id and a.art_id = m.art_id and m.movetype_id = 23"),
        QStringLiteral("   and m.from_cus_link_id = :CUSLINK"),
        article,
        QStringLiteral(" order by 1, 5"),
    };
}

} // namespace

// Creates the widgets and the grid before connecting signals, because Refresh uses the list, the
// grid and b_choose. The first list is loaded here with the blank worker.
Tszerszam_frm::Tszerszam_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("szerszam_frm"));
    setWindowTitle(itText(1011398, "Dolgozóknak kiadott szerszámok"));
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetOwner(this);
    m_list->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());

    dbc_worker = new QComboBox(this);
    dbc_worker->setObjectName(QStringLiteral("dbc_worker"));
    // Filled before the connect below: the first item added changes the current index, and Refresh
    // would run before the grid exists.
    FillToolWorkers(dbc_worker);
    ce_article = new QLineEdit(this);
    ce_article->setObjectName(QStringLiteral("ce_article"));
    ce_article->installEventFilter(this);
    auto *pick = new QToolButton(this);
    pick->setObjectName(QStringLiteral("ce_articleButton"));
    pick->setText(QStringLiteral("..."));
    chk_by_voucher = new QCheckBox(itText(1004804, "Lista kivét bizonylatonként"), this);
    chk_by_voucher->setObjectName(QStringLiteral("chk_by_voucher"));
    chk_all = new QCheckBox(itText(1003250, "Select all items"), this);
    chk_all->setObjectName(QStringLiteral("chk_all"));

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = CreateRegisterView(
        grid,
        {{.field = QStringLiteral("ART_NUMBER"), .textId = 1003103, .caption = QStringLiteral("cikkszám"), .sorted = true},
         {.field = QStringLiteral("ARTNAME"), .textId = 1003104, .caption = QStringLiteral("megneveés")},
         {.field = QStringLiteral("QUANTITY"), .textId = 1003161, .caption = QStringLiteral("mennyiség")},
         {.field = QStringLiteral("VOUCHER_DATE"), .textId = 1003263, .caption = QStringLiteral("dátum")},
         {.field = QStringLiteral("VOU_NO"), .textId = 0, .caption = QStringLiteral("biz. szám")},
         {.field = QStringLiteral("STORE_ID"), .caption = QStringLiteral("STORE_ID"), .visible = false}},
        m_source.get());
    tv->SetMultiSelect(true);

    b_choose = NamedButton<TZButton>(this, "b_choose", 1000519, "&Kiválaszt");
    b_close = NamedButton<TZButton>(this, "b_close", 1000142, "Kilép");
    // Shown only by SetChooseMode, so a window opened just for viewing has nothing to accept with.
    b_choose->setVisible(false);

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(itText(1003216, "Dolgozó"), this));
    head->addWidget(dbc_worker, 1);
    head->addWidget(new QLabel(itText(1003002, "Article"), this));
    head->addWidget(ce_article, 1);
    head->addWidget(pick);
    head->addWidget(chk_by_voucher);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_all);
    buttons->addStretch(1);
    buttons->addWidget(b_choose);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    connect(dbc_worker, &QComboBox::currentIndexChanged, this, &Tszerszam_frm::Refresh);
    // Marking all rows makes sense only for choosing, and choosing is not possible in the voucher
    // list, so the box is hidden there.
    connect(chk_by_voucher, &QCheckBox::toggled, this, [this] {
        chk_all->setVisible(m_choosing && !chk_by_voucher->isChecked());
        Refresh();
    });
    // clicked comes from the user's click and not from setChecked, so only a real click alters the
    // selection.
    connect(chk_all, &QCheckBox::clicked, this, [this](bool all) {
        if (all)
            tv->SelectAll();
        else
            tv->clearSelection();
    });
    connect(pick, &QToolButton::clicked, this, &Tszerszam_frm::pickArticle);
    // Typing makes the picked article invalid. textEdited is not sent for setText or clear, so a
    // text set by code does not drop the id. The list stays as it is until pickArticle runs.
    connect(ce_article, &QLineEdit::textEdited, this, [this] { m_artId = 0; });
    // click() would also work on the hidden button and close a window opened only for viewing.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_choose->isVisible() && b_choose->isEnabled())
            b_choose->click();
    });
    connect(b_choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // With an empty list the focus goes to the worker box, the next thing to fill in, unless the
    // caller has fixed the worker.
    OnShowModal = [this](QObject *) {
        if (tv->RowCount() == 0 && dbc_worker->isEnabled())
            dbc_worker->setFocus();
        else
            tv->setFocus();
    };
    resize(760, 480);
    Refresh();
    FinishCreate();
}

Tszerszam_frm::~Tszerszam_frm() = default;

// The blank entry carries 0, and a box without a current entry also gives 0.
int Tszerszam_frm::WorkerId() const
{
    return dbc_worker->currentData().toInt();
}

void Tszerszam_frm::SetWorkerId(int workerId)
{
    // findData gives -1 for an id not in the box; max turns that into 0, the blank entry, in place
    // of no entry at all.
    dbc_worker->setCurrentIndex(std::max(0, dbc_worker->findData(workerId)));
}

void Tszerszam_frm::SetChooseMode(bool choosing, bool workerFixed)
{
    m_choosing = choosing;
    b_choose->setVisible(choosing);
    chk_all->setVisible(choosing && !chk_by_voucher->isChecked());
    dbc_worker->setEnabled(!workerFixed);
}

// Loads the list for the current worker, article and view. The old list is closed before its text
// changes, and ARTID is set only when the chosen query contains it.
void Tszerszam_frm::Refresh()
{
    const bool byVoucher = chk_by_voucher->isChecked();
    m_list->Close();
    m_list->SetSql(byVoucher ? itMovementsSql(m_artId > 0) : itHoldingsSql(m_artId > 0));
    SetRegisterParam(*m_list, QStringLiteral("CUSLINK"), WorkerId());
    if (m_artId > 0)
        SetRegisterParam(*m_list, QStringLiteral("ARTID"), m_artId);
    for (const char *field : {"VOUCHER_DATE", "VOU_NO"})
        if (TZcxGridDBColumn *column = tv->ColumnByFieldName(QLatin1String(field)))
            column->SetVisible(byVoucher);
    // After a failure the message is shown and the method goes on; Active() is then expected to be
    // false, which turns b_choose off.
    try {
        m_list->Open();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // Choosing takes what the worker holds.
    b_choose->setEnabled(!byVoucher && m_list->Active() && m_list->RecordCount() > 0);
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    // Before the window is shown, the focus is left to OnShowModal.
    if (isVisible())
        tv->setFocus();
}

// Gives the store ids of the marked rows from top to bottom. The sort makes the result independent
// of the order in which rows were marked.
QStringList Tszerszam_frm::SelectedStoreIds() const
{
    QStringList out;
    const TField *store = m_list->Active() ? m_list->FindField(QStringLiteral("STORE_ID")) : nullptr;
    if (!store)
        return out;
    QList<int> rows = tv->SelectedRows();
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        // A row of the grid is not a record number: group rows have no record, and others are
        // translated to their position in the list.
        const int position = tv->IsGroupRow(row) ? -1 : tv->RowPosition(row);
        if (position >= 0)
            out << m_list->ValueAt(position, store).toString();
    }
    return out;
}

// Cancelling, or a result without an article, clears both id and text, so no text stays behind
// that does not filter. The list is loaded again either way.
void Tszerszam_frm::pickArticle()
{
    TArticleIntoEdit request;
    request.owner = this;
    request.edit = ce_article;
    request.articleId = m_artId;
    if (TPartsServices::PickArticleIntoEdit(request) && request.articleId > 0) {
        m_artId = request.articleId;
    } else {
        m_artId = 0;
        ce_article->clear();
    }
    Refresh();
}

// The zero timer opens the chooser only after the focus change is finished, not in the middle of
// the event.
bool Tszerszam_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a typed part nobody chose opens the chooser, unless on the way out.
    if (watched == ce_article && event->type() == QEvent::FocusOut && m_artId <= 0 &&
        !ce_article->text().trimmed().isEmpty() && QApplication::focusWidget() != b_close)
        QTimer::singleShot(0, this, &Tszerszam_frm::pickArticle);
    // The event is passed on in any case, so the field still does its own work on losing the
    // focus.
    return TZForm::eventFilter(watched, event);
}

// The blank entry with id 0 goes in first, so a failed query still leaves the box with one valid
// entry.
void FillToolWorkers(QComboBox *box)
{
    box->addItem(QString(), 0);
    try {
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select l.cus_link_id, l.cus_link_name from cus_link l where l.cus_id = 2 and "
                                "l.deleted is null order by l.cus_link_name")))
            box->addItem(row.value(QStringLiteral("CUS_LINK_NAME")).toString(),
                         row.value(QStringLiteral("CUS_LINK_ID")).toInt());
    } catch (const std::exception &e) {
        ShowRegisterError(box, e);
    }
}

void ShowIssuedTools(QWidget *owner)
{
    Tszerszam_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}

// Preparing the window already loads the list through the connected signals. A worker above 0 is
// fixed, while 0 lets the user pick one. With byVoucher set, choosing stays off until the user
// clears that box. storeIds is left unchanged on cancel.
bool ChooseIssuedTools(int workerId, bool byVoucher, QStringList &storeIds, QWidget *owner)
{
    Tszerszam_frm window(owner ? owner : QApplication::activeWindow());
    window.chk_by_voucher->setChecked(byVoucher);
    window.SetWorkerId(workerId);
    window.SetChooseMode(true, workerId > 0);
    if (window.exec() != QDialog::Accepted)
        return false;
    // The ids are read before the list is closed, since SelectedStoreIds gives nothing for a
    // closed list.
    storeIds = window.SelectedStoreIds();
    window.q_list()->Close();
    return true;
}
