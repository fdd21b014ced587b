/*
 * Finds certified vouchers by number, date, movement type and corrected voucher, and views or
 * prints the hits. b_searchClick gathers the fields into criteria, puts the resulting conditions
 * into a copy of the statement and opens the result. A successful search disables Search and, if
 * there are rows, enables View and Print; a change of criteria goes through filterChanged, which
 * closes the result and turns this round. FormShow starts with the last 30 days and searches at
 * once when a corrected voucher was filled in beforehand.
 */
#include "parts/store/vouchers/modvouchersearch.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/partstext.h"
#include "parts/core/modvouchers.h"
#include "parts/store/vouchers/viewvoucher.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/lookupadapters.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using qiro::parts::PartsText;
namespace {

// An empty date field becomes an invalid QDate, so that NoDate is not passed on as a real day.
QDate mvDate(TZDateEdit *e)
{
    const TDateTime d = e->Date();
    return d == NoDate ? QDate() : qiro::ToQDate(d);
}

} // namespace

QStringList ModifyingVouchersSql()
{
    // The marker stands alone at index 3 of this list, where the search replaces it. It follows a
    // complete where clause, so the replacing text has to continue that clause; left in place, the
    // marker is only an SQL comment. The clause admits certified vouchers alone, and of those only
    // the movement types on which :usrid has a right.
    return {
        QStringLiteral("select distinct prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                       "voucher_number, vou_costcovername(v.voucher_id, :langid) costcover, v.voucher_date, "
                       "paramsname('MOVETYPES', :langid, v.movetype) movetype, v.movetype movetype_id, "
                       "substr(v.memo, 1, 80) memo, v.voucher_id"),
        QStringLiteral("from voucher v"),
        QStringLiteral(
            "where get_sm_right(null, 'MOVETYPES', v.movetype, :usrid, null) > 0 and v.certified is "
            "not null"),
        QStringLiteral("--morewherestr"), QStringLiteral("order by 1")};
}

Tvmod_search_frm::Tvmod_search_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vmod_search_frm"));
    setWindowTitle(PartsText(1011237, "Módosító bizonylatok"));
    const auto query = [this](std::unique_ptr<TDataSource> &source) { return NewPartsQuery(this, source); };
    m_result = query(m_resultSource);
    m_types = query(m_typesSource);
    m_sql = ModifyingVouchersSql();
    // The conditions' place is found once.
    m_whereLine = int(m_sql.indexOf(QStringLiteral("--morewherestr")));
    // Offers only the types on which the user has a right, as the result does, and leaves out type
    // 22. FormShow binds the two parameters and opens the query.
    m_types->SetSql(
        {QStringLiteral("select movetype_id, nvl(paramsname('MOVETYPES', :langid, movetype_id), "
                        "description) description from movetypes where movetype_id <> 22 and "
                        "get_sm_right(null, 'MOVETYPES', movetype_id, :usrid, null) > 0 order by 2")});

    dbc_movetype = new TZDBCheckComboBox(this);
    dbc_movetype->setObjectName(QStringLiteral("dbc_movetype"));
    dbc_movetype->SetKeyField(QStringLiteral("MOVETYPE_ID"));
    dbc_movetype->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_movetype->SetUseMultipleText(true);
    dbc_movetype->SetListSource(m_typesSource.get());
    const auto upper = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // setText does not emit textEdited, so this does not call itself. It does move the cursor
        // to the end, hence the saved position: typing b between A and C gives ABC with the cursor
        // still after the B.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
        return e;
    };
    e_from_number = upper("e_from_number");
    e_to_number = upper("e_to_number");
    e_corrected = upper("e_corrected");
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    b_interval = new QPushButton(PartsText(0, "&---"), this);
    chk_not_printed = new QCheckBox(PartsText(1011238, "Még nincs kinyomtatva"), this);
    chk_not_printed->setObjectName(QStringLiteral("chk_not_printed"));
    b_search = new QPushButton(PartsText(1000038, "Search"), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    auto *crit = new QGridLayout;
    crit->addWidget(new QLabel(PartsText(1003292, "Movetype"), this), 0, 0);
    crit->addWidget(dbc_movetype, 0, 1, 1, 3);
    crit->addWidget(new QLabel(PartsText(1003293, "V.number"), this), 1, 0);
    crit->addWidget(e_from_number, 1, 1);
    crit->addWidget(new QLabel(QStringLiteral("-"), this), 1, 2);
    crit->addWidget(e_to_number, 1, 3);
    crit->addWidget(new QLabel(PartsText(1003994, "Biz.dátuma"), this), 2, 0);
    crit->addWidget(de_from, 2, 1);
    crit->addWidget(new QLabel(QStringLiteral("-"), this), 2, 2);
    crit->addWidget(de_to, 2, 3);
    crit->addWidget(b_interval, 2, 4);
    crit->addWidget(new QLabel(PartsText(2002357, "Javított biz."), this), 3, 0);
    crit->addWidget(e_corrected, 3, 1, 1, 3);
    crit->addWidget(chk_not_printed, 4, 1, 1, 3);
    crit->addWidget(b_search, 4, 4);

    grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetMultiSelect(true);
    for (const auto &c : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"voucher_number", 0, "Bizonylatszám"},
             {"costcover", 1003275, "Costcover"},
             {"voucher_date", 1003263, "Date"},
             {"movetype", 1003520, "Movetype"},
             {"memo", 1000044, "Memo"},
             {"voucher_id", 0, "voucher_id"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(std::get<0>(c)));
        column->SetCaption(std::get<1>(c) ? PartsText(std::get<1>(c), std::get<2>(c))
                                          : QLatin1String(std::get<2>(c)));
    }
    tv->ColumnByFieldName(QStringLiteral("voucher_number"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    // The id is kept out of sight and out of the column customization; viewing and printing read
    // it from the query, not from the grid.
    tv->ColumnByFieldName(QStringLiteral("voucher_id"))->SetVisible(false);
    tv->ColumnByFieldName(QStringLiteral("voucher_id"))->SetVisibleForCustomization(false);
    tv->SetDataSource(m_resultSource.get());

    b_cancel = new QPushButton(PartsText(1000036, "Cancel"), this);
    b_view = new QPushButton(PartsText(1003057, "View"), this);
    b_view->setObjectName(QStringLiteral("b_view"));
    b_print = new QPushButton(PartsText(1000070, "Print"), this);
    b_print->setObjectName(QStringLiteral("b_print"));
    chk_all = new QCheckBox(PartsText(1003308, "Select all items"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_all);
    buttons->addStretch();
    buttons->addWidget(b_view);
    buttons->addWidget(b_print);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(crit);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(860, 560);
    b_view->setEnabled(false);
    b_print->setEnabled(false);

    connect(b_search, &QPushButton::clicked, this, [this] {
        if (b_searchClick())
            tv->setFocus();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_view->isEnabled())
            b_viewClick();
    });
    connect(chk_all, &QCheckBox::clicked, this, [this] {
        if (chk_all->isChecked())
            tv->SelectAll();
        else
            tv->ClearSelection();
    });
    // The from number carries the to number with it and makes the dates needless.
    connect(e_from_number, &QLineEdit::textEdited, this, [this] {
        // The upper-case handler was connected first and has already run, so the copy is in
        // capitals. Setting the other field by code emits no textEdited, so filterChanged runs
        // once, at the end. If the dates were not cleared, the 30 days set by FormShow would go
        // into the criteria along with the number.
        e_to_number->setText(e_from_number->text());
        if (!e_from_number->text().isEmpty()) {
            de_from->SetDate(NoDate);
            de_to->SetDate(NoDate);
        }
        filterChanged();
    });
    for (QLineEdit *e : {e_to_number, e_corrected})
        connect(e, &QLineEdit::textEdited, this, [this] { filterChanged(); });
    for (TZDateEdit *e : {de_from, de_to})
        connect(e, &QLineEdit::textEdited, this, [this] { filterChanged(); });
    connect(chk_not_printed, &QCheckBox::clicked, this, [this] { filterChanged(); });
    connect(dbc_movetype, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { filterChanged(); });
    // While the list is open Search is not the default button, so Enter does not start a search
    // through it; closing the list calls filterChanged, which makes it the default again.
    connect(dbc_movetype, &TZCustomDBLookupComboBox::OnDropDown, this,
            [this] { b_search->setDefault(false); });
    connect(b_interval, &QPushButton::clicked, this, [this] {
        int preset = 4;
        // Dates set by the dialog are not typed edits, so filterChanged has to be called here.
        if (ShowDateIntervalDialog(PartsText(1003994, "Biz.dátuma"), de_from, de_to, preset))
            filterChanged();
    });
    // Runs at the modal show and not in the constructor, so that fields set in between, such as
    // the corrected voucher, are seen.
    OnShowModal = [this](QObject *) { FormShow(); };
}

Tvmod_search_frm::~Tvmod_search_frm() = default;

void Tvmod_search_frm::FormShow()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_loading = true;
    qiro::masterdata::SetRegisterParam(*m_types, QStringLiteral("langid"),
                                       dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*m_types, QStringLiteral("usrid"), dm ? dm->LoggedUserData().id : 0);
    try {
        m_types->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // The server's date is preferred to the local clock. On 31 March the range starts on 1 March.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    de_from->SetDate(qiro::ToDateTime(today.addDays(-30)));
    de_to->SetDate(qiro::ToDateTime(today));
    m_loading = false;
    if (!e_corrected->text().trimmed().isEmpty())
        b_searchClick();
    // Search is still enabled if no search ran or it failed, and then the criteria get the focus;
    // after a successful one, even without rows, the grid gets it.
    if (b_search->isEnabled()) {
        b_search->setDefault(true);
        dbc_movetype->setFocus();
    } else {
        tv->setFocus();
    }
}

// Old rows must not stand under new criteria, so the result stays closed until the next search.
// While FormShow fills the fields this does nothing.
void Tvmod_search_frm::filterChanged()
{
    if (m_loading)
        return;
    m_result->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_view->setEnabled(false);
    b_print->setEnabled(false);
}

// Returns false when a number cannot be split or the statement fails. Search then stays enabled
// for another try, as it is disabled only at the end.
bool Tvmod_search_frm::b_searchClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_result->Close();
    qiro::parts::TModVoucherCriteria c;
    // A number the server cannot split stops the search ("Bad prefix!").
    if (dm && !dm->SplitVoucherNumber(e_from_number->text().trimmed(), c.from.prefix, c.from.year,
                                      c.from.serial, true))
        return false;
    if (dm &&
        !dm->SplitVoucherNumber(e_to_number->text().trimmed(), c.to.prefix, c.to.year, c.to.serial, true))
        return false;
    c.fromDate = mvDate(de_from);
    c.toDate = mvDate(de_to);
    c.notPrinted = chk_not_printed->isChecked();
    for (const QString &k : CheckComboSelectedKeys(dbc_movetype))
        c.moveTypes << k.toInt();
    c.correctedVoucher = e_corrected->text();
    const qiro::parts::TModVoucherConditions conditions = qiro::parts::ModVoucherConditions(c);
    // The search works on a copy: m_sql keeps its marker, so the stored index holds for the next
    // search as well.
    QStringList sql = m_sql;
    if (m_whereLine >= 0)
        sql[m_whereLine] = conditions.where;
    try {
        m_result->SetSql(sql);
        qiro::masterdata::SetRegisterParam(*m_result, QStringLiteral("langid"),
                                           dm ? dm->GetDefLangIndex() + 1 : 1);
        qiro::masterdata::SetRegisterParam(*m_result, QStringLiteral("usrid"),
                                           dm ? dm->LoggedUserData().id : 0);
        // The conditions name their own parameters. Text and values come from the same object, and
        // the values must be bound after SetSql and before Open.
        for (auto it = conditions.params.cbegin(); it != conditions.params.cend(); ++it)
            qiro::masterdata::SetRegisterParam(*m_result, it.key(), it.value());
        m_result->Open();
    } catch (const std::exception &e) {
        m_result->Close();
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // Row 0 below is a row of the grid as shown, so the arrangement is applied before it is
    // focused.
    tv->ApplyArrangement();
    const bool rows = m_result->RecordCount() > 0;
    if (rows)
        tv->SetFocusedRowIndex(0);
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_view->setEnabled(rows);
    b_print->setEnabled(rows);
    return true;
}

// Gives 0 when there is no open result or no usable row. A negative focused index becomes 0, so
// without a focus the first row counts.
int Tvmod_search_frm::currentVoucherId() const
{
    const TField *id = m_result->Active() ? m_result->FindField(QStringLiteral("voucher_id")) : nullptr;
    const int position = tv->RowPosition(std::max(0, tv->FocusedRowIndex()));
    return id && position >= 0 ? m_result->ValueAt(position, id).toInt() : 0;
}

void Tvmod_search_frm::b_viewClick()
{
    if (const int id = currentVoucherId(); id > 0)
        ViewMoveVoucher(id, this);
}

void Tvmod_search_frm::b_printClick()
{
    const TField *id = m_result->Active() ? m_result->FindField(QStringLiteral("voucher_id")) : nullptr;
    if (!id)
        return;
    const QList<int> rows = tv->SelectedRows();
    // Each selected voucher is printed by a call of its own. Group rows stand for no single
    // voucher and are left out, and the grid's row number is turned into the query's position
    // before the id is read.
    for (int row : rows) {
        if (tv->IsGroupRow(row))
            continue;
        const int position = tv->RowPosition(row);
        if (position >= 0)
            PrintMoveVoucher(this, m_result->ValueAt(position, id).toInt(), true, QStringLiteral("item_no"));
    }
}

void ShowModifyingVouchers(const QString &correctedVoucher, QWidget *owner)
{
    Tvmod_search_frm w(owner ? owner : QApplication::activeWindow());
    // The number must be set before exec, since FormShow looks at it to decide whether to search
    // at once. With an empty number the form just opens with the default dates.
    w.e_corrected->setText(correctedVoucher.trimmed());
    w.exec();
}
