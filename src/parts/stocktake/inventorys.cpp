/*
 * Turns the filter fields into one SQL query, shows its rows in a grid and opens the range window
 * for the focused row. Editing a filter closes the query and gives the search button back, so old
 * rows do not stay beside new conditions. A search refills the grid, writes the kind text into
 * each row and puts the focus back on the id kept in m_selectedId. rowChanged then sets Modify and
 * View from the focused row. While m_loading is set, focus moves and filter events made by the
 * search itself are ignored.
 */
#include "parts/stocktake/inventorys.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zdateintervaledit.h"
#include "controls/zcomboedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/stocktake/inventoryranges.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>


Tinventorys_frm::Tinventorys_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("inventorys_frm"));
    setWindowTitle(StText(1003642, "Leltár"));
    // Takes m_source along with the query; the view is bound to that source further down, so this
    // has to run first.
    m_list = NewPartsQuery(this, m_source);
    de_open = new TZDateIntervalEdit(this);
    de_open->setObjectName(QStringLiteral("de_open"));
    de_open->SetToDateOffset(true);
    de_close = new TZDateIntervalEdit(this);
    de_close->setObjectName(QStringLiteral("de_close"));
    de_close->SetToDateOffset(true);
    cb_open_only = new QCheckBox(StText(1075001, "CSak a nyitottak"), this);
    cb_open_only->setObjectName(QStringLiteral("cb_open_only"));
    cb_open_only->setChecked(true);
    // Set by hand because the box is ticked before its toggled signal is connected, so the handler
    // that normally does this has not run.
    de_close->setEnabled(false);
    e_id_from = new QLineEdit(this);
    e_id_from->setObjectName(QStringLiteral("e_id_from"));
    e_id_to = new QLineEdit(this);
    e_id_to->setObjectName(QStringLiteral("e_id_to"));
    // The upper limit has nine digits and fits an int, so toInt in the search cannot overflow. An
    // empty field reads as 0, which the search takes as no limit.
    for (QLineEdit *e : {e_id_from, e_id_to})
        e->setValidator(new QIntValidator(0, 999999999, e));
    b_search = StButton(this, "b_search", 1008309, "Keresés");
    b_new = StButton(this, "b_new", 1000032, "Új");
    b_modify = StButton(this, "b_modify", 1000033, "Modify");
    b_view = StButton(this, "b_view", 1003057, "Megtekint");
    b_close = StButton(this, "b_close", 1000037, "&Bezárás");

    auto *filter = new QGridLayout;
    filter->addWidget(new QLabel(StText(1075002, "Nyitás dátum"), this), 0, 0);
    filter->addWidget(de_open, 0, 1, 1, 3);
    filter->addWidget(cb_open_only, 1, 0);
    filter->addWidget(new QLabel(StText(1075003, "Zárás dátum"), this), 2, 0);
    filter->addWidget(de_close, 2, 1, 1, 3);
    filter->addWidget(new QLabel(StText(1000404, "Azonosító"), this), 3, 0);
    filter->addWidget(e_id_from, 3, 1);
    filter->addWidget(new QLabel(QStringLiteral("-"), this), 3, 2);
    filter->addWidget(e_id_to, 3, 3);
    filter->addWidget(b_search, 3, 4);
    filter->setColumnStretch(5, 1);

    m_grid = new TZcxGrid(this);
    tv = m_grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    for (const auto &c : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"INVENTORY_ID", 1000404, "Azonosító"},
             {"CREATE_DATE", 1075002, "Nyitás dátum"},
             {"BY_PART_NAME", 1075004, "Leltár típusa"},
             {"MEMO", 1000044, "Memo"},
             {"CLOSE_DATE", 1075003, "Zárás dátum"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(std::get<0>(c)));
        column->SetCaption(StText(std::get<1>(c), std::get<2>(c)));
    }
    tv->ColumnByFieldName(QStringLiteral("INVENTORY_ID"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv->SetDataSource(m_source.get());
    tv->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_view})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    // The handlers are connected after the starting values are set, so building the window
    // triggers none of them. StGuarded shows an Exception as a message, since it must not escape
    // into Qt's event loop.
    connect(b_search, &QPushButton::clicked, this, StGuarded(this, [this] { b_searchClick(); }));
    connect(b_new, &QPushButton::clicked, this, StGuarded(this, [this] { b_newClick(); }));
    connect(b_modify, &QPushButton::clicked, this, StGuarded(this, [this] { b_modifyClick(); }));
    connect(b_view, &QPushButton::clicked, this, StGuarded(this, [this] { b_viewClick(); }));
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through the button instead of calling b_viewClick, so a double click obeys the button's
    // enabled state.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_view->isVisible() && b_view->isEnabled())
            b_view->click();
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            rowChanged();
    });
    connect(de_open, &TZDateIntervalEdit::OnChange, this, [this] { filterChanged(); });
    connect(de_close, &TZDateIntervalEdit::OnChange, this, [this] { filterChanged(); });
    connect(e_id_to, &QLineEdit::textEdited, this, [this] { filterChanged(); });
    // textEdited fires for typing but not for setText, so copying the text does not set off the
    // handler of e_id_to. Typing 125 leaves 125 in both fields, and the search finds just that id.
    connect(e_id_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The upper id follows the lower one; a stock-take chosen by id needs no dates.
        e_id_to->setText(text);
        if (text.toInt() != 0) {
            for (TZDateIntervalEdit *d : {de_open, de_close}) {
                d->SetFromDate(NoDate);
                d->SetToDate(NoDate);
            }
        }
        filterChanged();
    });
    // The search reads de_close even while it is disabled. Without clearing it here, the query
    // could ask for an empty close_date and a close_date range at once and find nothing.
    connect(cb_open_only, &QCheckBox::toggled, this, [this](bool on) {
        de_close->setEnabled(!on);
        if (on) {
            de_close->SetFromDate(NoDate);
            de_close->SetToDate(NoDate);
        }
        filterChanged();
    });

    Tdata_mod *dm = Tdata_mod::Instance();
    b_new->setEnabled(!dm || !dm->GetSysParamFlag(QStringLiteral("main_brand_required")) || dm->CurrentBrandId() > 0);
    b_modify->setEnabled(false);
    b_view->setEnabled(false);
}

Tinventorys_frm::~Tinventorys_frm() = default;

// True without a data module, when the main_brand_required flag is off, or when a brand is chosen.
// With the flag on and brand id 0 it is false, which disables Modify.
bool Tinventorys_frm::brandAllows() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm || !dm->GetSysParamFlag(QStringLiteral("main_brand_required")) || dm->CurrentBrandId() > 0;
}

void Tinventorys_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    // Set before the search, so a first query that fails is not repeated when the window is shown
    // again.
    m_shown = true;
    // This call does not pass through StGuarded, so what b_searchClick rethrows has to be caught
    // here, before it leaves a Qt event handler.
    try {
        b_searchClick();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // b_searchClick ends with the focus on the grid; with no rows to move through, the lower id
    // field gets it instead.
    if (m_list->RecordCount() > 0)
        tv->setFocus();
    else
        e_id_from->setFocus();
}

// Reads the dataset's current record and relies on the view keeping that record in step with its
// focused row.
int Tinventorys_frm::focusedId() const
{
    if (!m_list->Active() || m_list->IsEmpty() || tv->FocusedRowIndex() < 0)
        return 0;
    return m_list->FieldByName(QStringLiteral("INVENTORY_ID"))->AsInteger();
}

// Closing the query empties the grid, so there is no row left for Modify or View until the next
// search.
void Tinventorys_frm::filterChanged()
{
    if (m_loading)
        return;
    m_list->Close();
    b_modify->setEnabled(false);
    b_view->setEnabled(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

void Tinventorys_frm::b_searchClick()
{
    // The first entry carries the where, and the later ones are plain conditions joined with " and
    // ". by_part_name comes from the server as a placeholder column that is filled row by row
    // after opening.
    QStringList sql{QStringLiteral("select h.*, create_str(30) by_part_name from inventory_head h "
                                   "where site_id = self_site")};
    QList<std::pair<QString, QVariant>> params;
    TMainForm *main = TMainForm::Instance();
    // A stock-take that has no locators yet passes as well; otherwise a newly opened one would be
    // missing from the list.
    if (main && main->e_brand && !main->e_brand->isHidden())
        sql << QStringLiteral("(exists (select 1 from inventory_locators l where l.inventory_id = h.inventory_id "
                              "and is_stock_brand(l.stock_id) is not null) or not exists (select 1 from "
                              "inventory_locators l where l.inventory_id = h.inventory_id))");
    // NoDate adds neither condition nor parameter. Values are collected beside their conditions
    // because they can be bound only once the SQL text is complete.
    const auto dateTerm = [&](TDateTime value, const char *term, const char *name) {
        if (value == NoDate)
            return;
        sql << QString::fromLatin1(term);
        params.append({QString::fromLatin1(name), QVariant(qiro::ToQDateTime(value))});
    };
    dateTerm(de_open->FromDate(), "create_date >= :from_opendate", "from_opendate");
    dateTerm(de_open->ToDate(), "create_date <= :to_opendate", "to_opendate");
    if (cb_open_only->isChecked())
        sql << QStringLiteral("close_date is null");
    dateTerm(de_close->FromDate(), "close_date >= :from_closedate", "from_closedate");
    dateTerm(de_close->ToDate(), "close_date <= :to_closedate", "to_closedate");
    // The two limits are independent: 120 with an empty upper field gives every id from 120 up.
    if (const int from = e_id_from->text().toInt(); from > 0) {
        sql << QStringLiteral("inventory_id >= :from_id");
        params.append({QStringLiteral("from_id"), QVariant(from)});
    }
    if (const int to = e_id_to->text().toInt(); to > 0) {
        sql << QStringLiteral("inventory_id <= :to_id");
        params.append({QStringLiteral("to_id"), QVariant(to)});
    }
    const int keep = m_selectedId;
    // Held until the focus is settled. The loop further down focuses row after row, and rowChanged
    // would overwrite m_selectedId at each step.
    m_loading = true;
    m_list->Close();
    m_list->Params().clear();
    m_list->SetSql({sql.join(QStringLiteral(" and "))});
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(*m_list, name, value);
    // The flag has to be cleared on failure too, or the window would ignore later filter edits and
    // row changes. The exception goes on to the caller, which shows it.
    try {
        m_list->Open();
    } catch (...) {
        m_loading = false;
        throw;
    }
    // The kind is the window's own text.
    for (int row = 0; row < m_list->RecordCount(); ++row) {
        // Record numbers start at 1 while the loop counts from 0.
        m_list->SetRecNo(row + 1);
        // Any non-blank BY_PART means by part number; b_newClick sends "y" for that kind and an
        // empty string for the other.
        const bool byPart = !m_list->FieldByName(QStringLiteral("BY_PART"))->AsString().trimmed().isEmpty();
        m_list->Edit();
        m_list->FieldByName(QStringLiteral("BY_PART_NAME"))
            ->SetAsString(byPart ? StText(1011768, "Cikkszám alapú") : StText(1011767, "Lokátor alapú"));
        m_list->Post();
    }
    tv->ApplyArrangement();
    // Looks for the remembered id in view order by focusing rows. With ids 101, 105, 109 and 105
    // remembered it stops at row 1; if the id is no longer listed, row 0 gets the focus.
    int focus = 0;
    for (int row = 0; row < tv->RowCount(); ++row) {
        tv->SetFocusedRowIndex(row);
        if (m_list->FieldByName(QStringLiteral("INVENTORY_ID"))->AsInteger() == keep) {
            focus = row;
            break;
        }
    }
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(focus);
    m_loading = false;
    // The rows now match the filters, so Search stays disabled until filterChanged enables it
    // again.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_view->setEnabled(m_list->RecordCount() > 0);
    // Called by hand because the focus signals were ignored during loading.
    rowChanged();
    tv->setFocus();
}

void Tinventorys_frm::rowChanged()
{
    const int id = focusedId();
    // An id of 0 does not erase the remembered one, so a search without hits still lets the next
    // search return to the earlier row.
    if (id > 0)
        m_selectedId = id;
    // A stock-take counts as open while its CLOSE_DATE is empty.
    const bool open = id > 0 && m_list->FieldByName(QStringLiteral("CLOSE_DATE"))->AsString().isEmpty();
    b_modify->setEnabled(open && brandAllows());
    b_view->setEnabled(id > 0);
}

void Tinventorys_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckRight(QStringLiteral("inventory_manager")))
        return;
    const int kind = BigQuestionText(this, StText(1003683, "Milyen leltárt szeretne nyitni?"), QString(), QString(),
                                     true, false, false, StText(1011767, "Lokátor alapú"),
                                     StText(1011768, "Cikkszám alapú"), StText(1000036, "Cancel"), 6, 7, 2, 0);
    // 6 opens by locator and 7 by part number; any other answer leaves without a call to the
    // server.
    if (kind != 6 && kind != 7)
        return;
    QVariant id;
    // On false the error has already been shown by RunStockTakeProc, so nothing more is reported
    // here.
    if (!RunStockTakeProc(this, QStringLiteral("INVENTORY_HEAD_ADD"),
                          {{"puser", dm ? dm->LoggedUserData().id : 0},
                           {"pby_part", kind == 7 ? QStringLiteral("y") : QString()}},
                          "pid", &id))
        return;
    // Stored before the search so that the search can focus the new row, and the id fields are
    // emptied because an old range could hide it. clear() does not emit textEdited, so
    // filterChanged does not run.
    m_selectedId = id.toInt();
    e_id_from->clear();
    e_id_to->clear();
    b_searchClick();
    b_modifyClick();
}

void Tinventorys_frm::b_modifyClick()
{
    const int id = focusedId();
    if (id <= 0)
        return;
    // Either of the two rights is enough.
    if (!HasRight(QStringLiteral("inventory_edit"), false) && !HasRight(QStringLiteral("inventory_manager"), false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QStringLiteral("inventory_edit"));
        return;
    }
    ShowInventoryRanges(id, brandAllows(), this);
    // Rereads the list to pick up changes made in the range window; the focus returns through
    // m_selectedId.
    b_searchClick();
}

// Passes false where Modify passes brandAllows(), and does not reread the list afterwards.
void Tinventorys_frm::b_viewClick()
{
    const int id = focusedId();
    if (id > 0)
        ShowInventoryRanges(id, false, this);
}

bool Tinventorys_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        if (b_new->isEnabled())
            b_new->click();
        // Insert is swallowed even when New is disabled, so the grid does not act on it.
        return true;
    }
    return TZForm::eventFilter(watched, event);
}
