/*
 * Shows the suspended vouchers in a modal dialog where the user filters them, searches by article
 * number, deletes some or picks one to continue. ChooseSuspendedVoucher builds and runs the form,
 * and changes of the filter lead to reload, which builds the query and refills the grid. Row
 * reads, button states and deletion all depend on the open m_query. For that reason done copies
 * the chosen row into m_chosen before closing it, and TakeChosen hands that copy over once exec
 * has returned.
 */
#include "parts/temp/tempchose.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/core/suspendedvouchers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridlayouts.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using qiro::parts::TSuspendedVoucherFilter;

namespace {

// The fallback captions hold accented letters, as in "Márka", so they are decoded as UTF-8;
// reading them as Latin-1 would garble them.
QString tcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The constructor loads the grid layout under this name and done saves it, so both must keep using
// the same one.
const QString kGridLayoutName = QStringLiteral("TEMP_CHOOSE");

} // namespace

// The start states are set before the signals are connected, so ticking a box or filling the group
// list here starts no query. Only a preset group is loaded at once; otherwise the grid stays empty
// until the user picks a group or changes a filter.
Ttemp_chose_frm::Ttemp_chose_frm(const TSuspendedVoucherChoice &choice, QWidget *owner)
    : TZForm(owner), m_invoiceType(choice.invoiceType), m_counterOnly(choice.counter)
{
    SetName(QStringLiteral("temp_chose_frm"));
    setWindowTitle(tcText(1158001, "Non complette vouchers"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    lb_groups = new QListWidget(this);
    lb_groups->setObjectName(QStringLiteral("lb_groups"));
    lb_groups->setMaximumWidth(220);
    cb_alltype = new QCheckBox(tcText(1158002, "All types"), this);
    cb_alltype->setObjectName(QStringLiteral("cb_alltype"));
    cb_forme = new QCheckBox(tcText(1158003, "CSak sajatokat"), this);
    cb_forme->setObjectName(QStringLiteral("cb_forme"));
    // Ticked from the start because reload reads the tick and not the visibility: where the box is
    // hidden for lack of the right, the list stays limited to the user's own vouchers.
    cb_forme->setChecked(true);
    l_brands = new QLabel(tcText(2002933, "Márka"), this);
    dbc_brands = new TZDBCheckComboBox(this);
    dbc_brands->setObjectName(QStringLiteral("dbc_brands"));
    dbc_brands->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brands->SetListField(QStringLiteral("BRAND"));
    l_brands->setBuddy(dbc_brands);
    ZEdit1 = new TZEdit(this);
    ZEdit1->setObjectName(QStringLiteral("ZEdit1"));
    ZEdit1->SetCharCase2(TZEdit::ecUpperCase);
    ZEdit1->installEventFilter(this);
    b_search = NamedButton<TZButton>(this, "b_search", 1000038, "Search");

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // An id of 0 marks a key column, which is created hidden with its plain name as caption. The
    // code reads row values from the query by field name, so hiding a column does not affect
    // rowValue.
    for (const auto &[field, id, caption] :
         {std::tuple{"PREFIX_VALUE", 1000578, "Prefix"}, std::tuple{"CUS_NAME", 1003065, "Vevő"},
          std::tuple{"SUPPLY_VOUCHER", 1003038, "Rendelésszám"},
          std::tuple{"CUS_LINK_NAME", 1003809, "Rögzítette"}, std::tuple{"CRE_DATE", 1000293, "Dátum"},
          std::tuple{"TEMP_HEAD_ID", 0, "TEMP_HEAD_ID"}, std::tuple{"PREFIX_GROUP_ID", 0, "PREFIX_GROUP_ID"},
          std::tuple{"INV_TYPE_ID", 0, "inv_type_id"}, std::tuple{"MOVETYPE_ID", 0, "movetype_id"},
          std::tuple{"ORIGINAL_ID", 0, "ORIGINAL_ID"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(id > 0 ? tcText(id, caption) : QString::fromLatin1(caption));
        column->SetVisible(id > 0);
    }
    tv->SetDataSource(m_source.get());
    // Colours the rows whose head was found by the last article search. The test for an empty list
    // comes first, so that without hits no row value has to be read while painting.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        if (!m_foundHeads.isEmpty() && m_foundHeads.contains(rowValue(row, "TEMP_HEAD_ID").toInt()))
            ApplyGridRowStyle(text, brush, 43, selected, tv->hasFocus());
    };

    b_ok = NamedButton<TZButton>(this, "b_ok", 1000035, "Ok");
    b_ok->setDefault(true);
    b_delete = NamedButton<TZButton>(this, "b_delete", 1000141, "Töröl");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "Mégsem");

    auto *top = new QHBoxLayout;
    top->addWidget(cb_alltype);
    top->addWidget(cb_forme);
    top->addWidget(l_brands);
    top->addWidget(dbc_brands, 1);
    top->addWidget(ZEdit1);
    top->addWidget(b_search);
    auto *middle = new QHBoxLayout;
    middle->addWidget(lb_groups);
    middle->addWidget(tv, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_delete);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(860, 480);

    // Creation: Delete, and with it the multiple selection, only for those who may unlock.
    const bool mayDelete = HasRight(QStringLiteral("unlock"), false);
    b_delete->setVisible(mayDelete);
    tv->SetMultiSelect(mayDelete);
    // Somebody else's vouchers only with the right to continue them.
    cb_forme->setVisible(HasRight(QStringLiteral("can_continue_others_voucher"), false));
    LoadGridLayout(kGridLayoutName, tv);

    // The groups offered, in the order of the lookup.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance()) {
        if (TDataSource *groups = lookups->GetPrefixGroupDS(); groups && groups->DataSet()) {
            TDataSet *set = groups->DataSet();
            const TField *id = set->FindField(QStringLiteral("PREFIX_GROUP_ID"));
            const TField *name = set->FindField(QStringLiteral("DESCRIPTION"));
            // Without a PREFIX_GROUP_ID field the loop does not run and no group is offered.
            for (int p = 0; id && p < set->RecordCount(); ++p) {
                const int group = set->ValueAt(p, id).toInt();
                if (!std::count(std::begin(qiro::parts::kSuspendedVoucherGroups),
                                std::end(qiro::parts::kSuspendedVoucherGroups), group))
                    continue;
                // m_groupIds and lb_groups grow together, so a list row is also the index of its
                // group id. If the lookup holds 5, 9 and 7 and 9 is not offered, row 1 is group 7.
                // Sorting or filtering just one of the two would load the wrong group.
                m_groupIds << group;
                lb_groups->addItem(name ? set->ValueAt(p, name).toString() : QString::number(group));
            }
        }
    }
    // The preset is a position in the offered list, not a group id. With three groups 0 to 2 are
    // accepted and lock the list; -1 or 3 leaves the choice to the user.
    m_groupPreset = choice.groupIndex >= 0 && choice.groupIndex < m_groupIds.size();
    lb_groups->setEnabled(!m_groupPreset);

    // A mouse click can fire both this signal and currentRowChanged. The second unforced reload
    // then finds its group already loaded and returns without a query.
    connect(lb_groups, &QListWidget::itemClicked, this, [this] { run([this] { reload(); }); });
    connect(lb_groups, &QListWidget::currentRowChanged, this, [this] {
        // The keys move the entry as the click does.
        if (lb_groups->hasFocus())
            run([this] { reload(); });
    });
    // These filters leave the group row as it was, so the reload has to be forced; otherwise it
    // would take the list as already loaded.
    for (QCheckBox *box : {cb_alltype, cb_forme})
        connect(box, &QCheckBox::toggled, this, [this] { run([this] { reload(true); }); });
    connect(dbc_brands, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { run([this] { reload(true); }); });
    connect(b_search, &QPushButton::clicked, this, [this] { run([this] { b_searchClick(); }); });
    connect(b_delete, &QPushButton::clicked, this, [this] { run([this] { b_deleteClick(); }); });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isEnabled())
            accept();
        else
            AppMessageDlg(tcText(1012012, "A főmenüben válasszon márkát!"), mtInformation, mbOK);
    });
    // Both signals are needed: whether Ok is enabled depends on the number of selected rows and
    // also on the voucher number of the focused row.
    connect(tv->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateButtons(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });

    if (m_groupPreset) {
        // The list has no focus during construction, so the handler of currentRowChanged does
        // nothing and the forced reload below is the only load.
        lb_groups->setCurrentRow(choice.groupIndex);
        run([this] { reload(true); });
    }
    updateButtons();
}

Ttemp_chose_frm::~Ttemp_chose_frm() = default;

// The slots that query or delete pass their work through here, so it is run by the application's
// event list with this form as its context and not straight from the signal.
void Ttemp_chose_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

// The brand filter is set up at the first showing only, so showing the dialog again does not
// overwrite the brands the user has ticked since.
void Ttemp_chose_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The brand filter as the main window's brand selector: shown with it, the session's
    // brand ticked, changeable with the right to change the system brand.
    TMainForm *main = TMainForm::Instance();
    // isVisibleTo asks whether the selector would show if the main window did, so a main window
    // that is itself hidden does not switch the filter off.
    const bool brandShown = main && main->e_brand && main->e_brand->isVisibleTo(main);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (brandShown) {
        if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
            dbc_brands->SetListSource(lookups->GetBrandDS());
        if (dm && dm->CurrentBrandId() > 0) {
            // Ticking the session's brand would otherwise fire OnKeyValueChanged and start a
            // reload while the window is still being shown.
            const QSignalBlocker quiet(dbc_brands);
            qiro::CheckComboOf brands(dbc_brands);
            CheckComboSetKeys(brands, QString::number(dm->CurrentBrandId()), false);
        }
        dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    }
    dbc_brands->setVisible(brandShown);
    l_brands->setVisible(brandShown);
    if (lb_groups->isEnabled())
        lb_groups->setFocus();
    else
        tv->setFocus();
}

// Accepting and rejecting both end here, so the grid layout is saved on cancel as well. m_chosen
// is reset first, so that a rejected dialog leaves no row for TakeChosen to hand over.
void Ttemp_chose_frm::done(int result)
{
    // The chosen row is taken before the query closes.
    m_chosen = TSuspendedVoucherChoice();
    if (result == QDialog::Accepted)
        readRow(m_chosen);
    SaveGridLayout(kGridLayoutName, tv);
    m_query->Close();
    TZForm::done(result);
}

// Focus in the article edit makes the search button the default one, and b_searchClick gives the
// role back to Ok at its end. The event is only observed and still goes on to the base class.
bool Ttemp_chose_frm::eventFilter(QObject *watched, QEvent *event)
{
    // In the article edit Enter searches; elsewhere it confirms.
    if (watched == ZEdit1 && event->type() == QEvent::FocusIn) {
        b_ok->setDefault(false);
        b_search->setDefault(true);
    }
    return TZForm::eventFilter(watched, event);
}

// A grid row is first mapped to its record position, as the two need not agree: row 0 may show
// record 4. A closed query, a negative row, an unknown field or a position out of range gives an
// invalid QVariant, which callers read as 0 or as empty text.
QVariant Ttemp_chose_frm::rowValue(int row, const char *field) const
{
    if (!m_query->Active() || row < 0)
        return QVariant();
    const int position = tv->RowPosition(row);
    const TField *f = m_query->FindField(QString::fromLatin1(field));
    return f && position >= 0 && position < m_query->RecordCount() ? m_query->ValueAt(position, f)
                                                                   : QVariant();
}

// Reads the focused row, not the selected ones; Ok is enabled only while at most one row is
// selected.
QVariant Ttemp_chose_frm::currentValue(const char *field) const
{
    return rowValue(tv->FocusedRowIndex(), field);
}

// Holds when the system does not require a main brand or when the session has one, and also when
// there is no data module to ask.
bool Ttemp_chose_frm::mainBrandRuleHolds() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    return !dm->GetSysParamFlag(QStringLiteral("main_brand_required")) || dm->CurrentBrandId() > 0;
}

// No selection counts as single, because the focused row is the one that gets read. With two rows
// selected Ok is off while Delete stays on. A row without a voucher number cannot be continued,
// but it can be deleted.
void Ttemp_chose_frm::updateButtons()
{
    const bool rows = m_query->Active() && m_query->RecordCount() > 0;
    const QList<int> selected = tv->SelectedRows();
    const bool single = selected.size() <= 1;
    b_ok->setEnabled(rows && single && mainBrandRuleHolds() &&
                     !currentValue("PREFIX_VALUE").toString().isEmpty());
    b_delete->setEnabled(rows);
}

// Without force the query runs only if the group row has changed or the query is closed. Callers
// that changed a filter or deleted vouchers must therefore pass true.
void Ttemp_chose_frm::reload(bool force)
{
    int index = lb_groups->currentRow();
    if (!force && index == m_loadedIndex && m_query->Active())
        return;
    // With no group picked there is nothing to load, unless all types are wanted; then the first
    // offered group is passed along with the allTypes flag.
    if (index < 0 && !cb_alltype->isChecked())
        return;
    if (index < 0)
        index = 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    TSuspendedVoucherFilter filter;
    filter.offeredGroups = m_groupIds;
    // value gives 0 when no groups are offered, where an index operator would read past the end of
    // the list.
    filter.groupId = m_groupIds.value(index);
    filter.allTypes = cb_alltype->isChecked();
    filter.invoiceType = m_invoiceType;
    // A hidden brand box adds no brand ids, so ticks inside it cannot narrow the list unseen.
    if (dbc_brands->isVisible()) {
        qiro::CheckComboOf brands(dbc_brands);
        for (int i = 0; i < brands.CheckedCount(); ++i)
            filter.brandIds << brands.CheckedFieldText(i, brands.KeyField()).toInt();
    }
    // The user id is passed only when the box is ticked and a data module exists; otherwise it is
    // 0.
    filter.ownUserId = cb_forme->isChecked() && dm ? dm->LoggedUserData().id : 0;
    filter.counterOnly = m_counterOnly;
    const qiro::parts::TSuspendedVoucherQuery query = BuildSuspendedVoucherQuery(filter);
    // The query is closed before its SQL is replaced, and the parameters are bound after SetSql
    // and before Open, because they belong to the new statement.
    m_query->Close();
    m_query->SetSql(QStringList{query.sql});
    for (const auto &[name, value] : query.params)
        qiro::masterdata::SetRegisterParam(*m_query, name, value);
    m_query->Open();
    // Stores the real list row, not the 0 put in its place above. After a load without a picked
    // group this is -1, so picking row 0 later still counts as a change and reloads.
    m_loadedIndex = lb_groups->currentRow();
    if (m_query->RecordCount() > 0) {
        // Focus and selection are both put on the first row, so that Ok and Delete have the same
        // row to work on after a load.
        tv->SetFocusedRowIndex(0);
        tv->ClearSelection();
        tv->selectRow(0);
    }
    updateButtons();
}

// Finds the suspended vouchers that contain an article whose number begins with the typed text:
// "06A" also matches "06A107". The query ignores the filters of the list, so a hit need not be in
// the grid. Empty text leaves the earlier hits and the focus as they are.
void Ttemp_chose_frm::b_searchClick()
{
    const QString text = ZEdit1->text().trimmed();
    if (!text.isEmpty()) {
        m_foundHeads.clear();
        // The typed number reaches the server only as a bound value.
        const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
            QStringLiteral(
                "select distinct i.temp_head_id from move_temp_item i join article a on a.art_id = "
                "i.art_id where a.art_number like :art"),
            {{QStringLiteral("art"), text + u'%'}});
        for (const QVariantMap &row : rows)
            m_foundHeads << row.value(QStringLiteral("TEMP_HEAD_ID")).toInt();
        // The focus goes to the row of the last head found: with hits 12 and 30 that is the row of
        // 30. If that head is not listed, row 0 is taken.
        int focus = 0;
        if (!m_foundHeads.isEmpty()) {
            for (int r = 0; r < tv->RowCount(); ++r)
                if (rowValue(r, "TEMP_HEAD_ID").toInt() == m_foundHeads.last()) {
                    focus = r;
                    break;
                }
        }
        if (tv->RowCount() > 0) {
            tv->SetFocusedRowIndex(focus);
            tv->ClearSelection();
            tv->selectRow(focus);
        }
        // The row colours are worked out while painting, so the changed hits show only after a
        // repaint, even if the focus has not moved.
        tv->viewport()->update();
    }
    // Enter confirms again after a search, but Ok becomes the default button only if it may be
    // pressed.
    b_search->setDefault(false);
    b_ok->setDefault(b_ok->isEnabled());
    updateButtons();
}

// Works in two passes: the ids and numbers of the rows are copied first, then each voucher is
// locked, deleted and unlocked on its own. One that is locked elsewhere is passed over and does
// not stop the rest.
void Ttemp_chose_frm::b_deleteClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The button is hidden from users without the unlock right, so its visibility also stands for
    // the permission here.
    if (!dm || !b_delete->isVisible())
        return;
    QList<int> rows = tv->SelectedRows();
    // With nothing selected, the focused row is the one to delete.
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    struct TVictim
    {
        int headId;
        QString number;
    };
    QList<TVictim> victims;
    for (int row : std::as_const(rows)) {
        // Temporary vouchers of repair orders are left out before the locking, so they are neither
        // deleted nor listed among the refused ones.
        if (qiro::parts::IsRepairOrderTempVoucher(
                rowValue(row, "PREFIX_GROUP_ID").toInt(), rowValue(row, "INV_TYPE_ID").toInt(),
                rowValue(row, "MOVETYPE_ID").toInt(), rowValue(row, "ORIGINAL_ID").toInt()))
            continue;
        victims.append({rowValue(row, "TEMP_HEAD_ID").toInt(), rowValue(row, "PREFIX_VALUE").toString()});
    }
    // A voucher open in somebody's window is left to that window: it is deleted only
    // under a lock of our own, and the ones refused are named once at the end.
    QStringList refused;
    for (const TVictim &victim : std::as_const(victims)) {
        if (victim.headId <= 0)
            continue;
        QString holderInfo, holder;
        QDateTime since;
        // A voucher without a number is named by its head id, both in the lock and in the message.
        const QString info = victim.number.isEmpty() ? QString::number(victim.headId) : victim.number;
        if (!dm->TryLockRecord(QStringLiteral("MOVE_TEMP_HEAD"), QString::number(victim.headId), info,
                               holderInfo, holder, since, true)) {
            refused << (holder.isEmpty() ? info : info + QStringLiteral(" (") + holder + u')');
            continue;
        }
        try {
            dm->DeleteMoveTemp(victim.headId, 0, 0, 0);
        } catch (...) {
            // The lock must go even when the deletion fails, or the voucher would stay locked by
            // this session. The exception then goes on, so the remaining vouchers are not tried
            // and the reload below is not reached.
            dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), victim.headId);
            throw;
        }
        dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), victim.headId);
    }
    // The group has not changed, so only a forced reload removes the deleted rows. It runs before
    // the message, so the list behind the message is already current.
    reload(true);
    if (!refused.isEmpty())
        AppMessageDlg(tcText(1011093, "The record is locked by another user!") + QLatin1Char('\n') +
                          refused.join(QLatin1Char('\n')),
                      mtWarning, mbOK);
}

// Overwrites the whole choice and then puts back owner, groupIndex and invoiceType, which come
// from the caller and are not filled by readRow. When no row was taken it returns false and leaves
// the caller's choice untouched.
bool Ttemp_chose_frm::TakeChosen(TSuspendedVoucherChoice &choice) const
{
    if (m_chosen.tempHeadId <= 0)
        return false;
    QWidget *owner = choice.owner;
    const int groupIndex = choice.groupIndex, invoiceType = choice.invoiceType;
    choice = m_chosen;
    choice.owner = owner;
    choice.groupIndex = groupIndex;
    choice.invoiceType = invoiceType;
    return true;
}

// Needs the query to be open, so it has to run before done closes it. Fields such as IN_OUT or
// QSUM have no grid column and are read from the query. Without a valid head id nothing is written
// to the choice.
bool Ttemp_chose_frm::readRow(TSuspendedVoucherChoice &choice) const
{
    const int headId = currentValue("TEMP_HEAD_ID").toInt();
    if (headId <= 0)
        return false;
    choice.tempHeadId = headId;
    choice.prefixGroupId = currentValue("PREFIX_GROUP_ID").toInt();
    choice.inOut = currentValue("IN_OUT").toInt();
    choice.invTypeId = currentValue("INV_TYPE_ID").toInt();
    choice.orderTypeId = currentValue("ORDER_TYPE_ID").toInt();
    choice.worktypeId = currentValue("WORKTYPE_ID").toInt();
    choice.movetypeId = currentValue("MOVETYPE_ID").toInt();
    choice.wptypeId = currentValue("WPTYPE_ID").toInt();
    choice.originalId = currentValue("ORIGINAL_ID").toInt();
    choice.qsum = qiro::Decimal::FromVariant(currentValue("QSUM"));
    choice.casco = currentValue("CASCO").toString();
    // This flag and the counter below are set by any text in the field, whatever it says; a null
    // field reads as empty text and gives false.
    choice.shipmentInvoice = !currentValue("SHIPMENT_INVOICE").toString().isEmpty();
    choice.counter = !currentValue("COUNTER").toString().isEmpty();
    return true;
}

// Returns the id of the chosen temporary voucher, or 0 when the dialog was cancelled or no row
// could be read. The form lives only during this call, so the values are copied into the choice
// before it is destroyed.
int ChooseSuspendedVoucher(TSuspendedVoucherChoice &choice)
{
    QWidget *owner = choice.owner ? choice.owner : QApplication::activeWindow();
    Ttemp_chose_frm form(choice, owner);
    if (form.exec() != QDialog::Accepted)
        return 0;
    if (!form.TakeChosen(choice))
        return 0;
    return choice.tempHeadId;
}

// A shorter form for callers that need only the id. The counter flag goes in as a filter and comes
// back as the value of the chosen voucher; on a return of 0 it keeps what the caller passed.
int ChooseSuspendedVoucher(QWidget *owner, int groupIndex, int invoiceType, bool &counter)
{
    TSuspendedVoucherChoice choice;
    choice.owner = owner;
    choice.groupIndex = groupIndex;
    choice.invoiceType = invoiceType;
    choice.counter = counter;
    const int id = ChooseSuspendedVoucher(choice);
    if (id > 0)
        counter = choice.counter;
    return id;
}
