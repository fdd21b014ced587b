/*
 * Lists the recurring daily activities from the server and edits or deletes them one at a time.
 * The list window loads its rows into a client dataset bound to the grid, and the grid's current
 * row moves the dataset's record, which modify and delete then read. Modify copies that record
 * into a TRecurringActivity and opens the edit dialog on it; new opens the dialog on a default
 * one. The dialog writes to the server itself, and after an accepted dialog or a deletion the
 * whole list is loaded again.
 */
#include "frontoffice/scheduling/fixrepetitive.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/schedulelookups.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The default is decoded as UTF-8, which the accented Hungarian captions need.
QString frText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

TZRpcClientDBSession *frSession()
{
    return qiro::masterdata::RegisterSession();
}

// An id the combo does not hold gives -1 from findData, which max turns into 0, so the first item
// is selected instead of none.
void frSelect(QComboBox *combo, int id)
{
    combo->setCurrentIndex(std::max(0, combo->findData(id)));
}

// The current row's value of the field.
QVariant frField(TDataSet *set, const char *name)
{
    // RecNo counts from 1 and ValueAt from 0, so record 3 is read at row 2. A missing field or no
    // current record gives an invalid QVariant, which the callers' toInt and toString turn into 0
    // or an empty text.
    TField *f = set->FindField(QLatin1String(name));
    return f && set->RecNo() >= 1 ? set->ValueAt(set->RecNo() - 1, f) : QVariant();
}

} // namespace

// Builds the editors, fills the combos and then loads the activity into them. The order matters,
// since frSelect can find an id only once its combo has items. Of the activity only the id is kept
// as a member; the other values live in the editors until btn_okClick reads them.
Tfix_repetitive_ins_frm::Tfix_repetitive_ins_frm(const TRecurringActivity &activity, QWidget *owner)
    : TZForm(owner), m_id(activity.id)
{
    SetName(QStringLiteral("fix_repetitive_ins_frm"));
    setWindowTitle(frText(1015031, "Fix, ismétlődő elfoglaltság"));
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);
    e_name = new QLineEdit(panel);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setMaxLength(40);
    dbc_site = new QComboBox(panel);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    te_start = new QTimeEdit(panel);
    te_start->setObjectName(QStringLiteral("te_start"));
    te_start->setDisplayFormat(QStringLiteral("HH:mm"));
    se_duration = new QSpinBox(panel);
    se_duration->setObjectName(QStringLiteral("se_duration"));
    se_duration->setRange(0, 100000);
    dbc_category = new QComboBox(panel);
    dbc_category->setObjectName(QStringLiteral("dbc_category"));
    chk_all_advisor = new QCheckBox(frText(1015032, "Minden munkafelvevő"), panel);
    chk_all_advisor->setObjectName(QStringLiteral("chk_all_advisor"));
    dbc_worker = new QComboBox(panel);
    dbc_worker->setObjectName(QStringLiteral("dbc_worker"));
    dbc_type = new QComboBox(panel);
    dbc_type->setObjectName(QStringLiteral("dbc_type"));
    form->addRow(frText(1015033, "név"), e_name);
    form->addRow(frText(1015034, "telep"), dbc_site);
    form->addRow(frText(3000152, "Kezdés"), te_start);
    form->addRow(frText(1015035, "időtartam"), se_duration);
    form->addRow(frText(1015036, "kat"), dbc_category);
    form->addRow(QString(), chk_all_advisor);
    form->addRow(frText(1015037, "dolg"), dbc_worker);
    form->addRow(frText(1015038, "bej"), dbc_type);
    TZButton *ok = nullptr, *cancel = nullptr;
    qiro::masterdata::LayOutEditDialog(this, panel, ok, cancel);
    btn_ok = ok;
    btn_cancel = cancel;
    btn_ok->setAutoDefault(false);

    // Without the list module the combos stay empty; the type then reads as 0 and btn_okClick
    // refuses to save.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
        Tdata_mod *dm = Tdata_mod::Instance();
        FillScheduleLookupCombo(dbc_type, lists->GetWscheduleTypeDS(QString()), "type_id", "description");
        FillScheduleLookupCombo(dbc_site, lists->GetSiteDS(QString(), QString(), 0), "site_id", "site_name");
        FillScheduleLookupCombo(dbc_worker, lists->GetForemenDS(QString(), dm ? dm->CurrentSiteId() : 0), "cus_link_id",
                                "name");
        FillScheduleLookupCombo(dbc_category, lists->GetCustypeDS(QString(), QString()), "custype_id", "description");
    }
    e_name->setText(activity.name);
    se_duration->setValue(activity.duration);
    frSelect(dbc_site, activity.siteId);
    frSelect(dbc_category, activity.workerCategory);
    frSelect(dbc_worker, activity.worker);
    frSelect(dbc_type, activity.activityType);
    // The fraction of the day becomes seconds, and the added half second rounds to the nearest
    // one. 08:30 is about 0.354167; a product of 30599.99 would otherwise be cut to 08:29:59 and
    // shown as 08:29.
    te_start->setTime(QTime(0, 0).addSecs(int(activity.startTime * 86400.0 + 0.5)));
    // An activity without a worker is every adviser's.
    chk_all_advisor->setChecked(activity.id != 0 && activity.worker <= 0);
    // Set by hand because the toggled handler is connected only below, so the setChecked above
    // does not reach it.
    dbc_worker->setEnabled(!chk_all_advisor->isChecked());
    // Ticking the box drops the picked worker; unticking enables the combo again but does not
    // bring the earlier choice back.
    connect(chk_all_advisor, &QCheckBox::toggled, this, [this](bool all) {
        if (all)
            dbc_worker->setCurrentIndex(0);
        dbc_worker->setEnabled(!all);
    });
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        if (btn_okClick())
            accept();
    });
    FinishCreate();
}

bool Tfix_repetitive_ins_frm::btn_okClick()
{
    // The spin box's range includes 0 and a new activity starts with it, so a length must be
    // entered before the first save.
    if (se_duration->value() == 0) {
        AppMessageDlg(frText(1015039, "Az időtartam nem lehet 0!"), mtWarning, mbOK);
        se_duration->setFocus();
        return false;
    }
    // currentData() of a combo without a selection converts to 0, so this check also catches an
    // empty type list.
    if (dbc_type->currentData().toInt() <= 0) {
        AppMessageDlg(frText(1015040, "A jelenlét típust nem választhatja!"), mtWarning, mbOK);
        dbc_type->setFocus();
        return false;
    }
    // The start goes back as a fraction of the day: 08:30 is 30600 seconds, and 30600 / 86400.0 is
    // about 0.354167. The divisor must stay floating point, because secsTo returns an integer. A
    // site id of 0 or below is sent as a null value.
    QVariantMap doc{{QStringLiteral("id"), m_id},
                    {QStringLiteral("description"), e_name->text()},
                    {QStringLiteral("start_time"), QTime(0, 0).secsTo(te_start->time()) / 86400.0},
                    {QStringLiteral("site_id"), dbc_site->currentData().toInt() > 0 ? dbc_site->currentData() : QVariant()},
                    {QStringLiteral("activity_type"), dbc_type->currentData().toInt()},
                    {QStringLiteral("duration"), se_duration->value()}};
    // The key is left out when the box is ticked, and also when the combo stands on an item
    // without a positive id.
    if (!chk_all_advisor->isChecked() && dbc_worker->currentData().toInt() > 0)
        doc.insert(QStringLiteral("worker"), dbc_worker->currentData().toInt());
    try {
        frSession()->Call(QStringLiteral("VolmInterface.write_recurring_daily_activity"),
                          {qiro::frontoffice::ScheduleDocument(doc)});
    } catch (const std::exception &error) {
        // What was typed stays for another try.
        QString text = QString::fromUtf8(error.what());
        // When the helper finds error -20900 in the text, only its user part is shown, otherwise
        // the whole text.
        if (QString userPart; Tdata_mod::OraErrorUserPart(text, -20900, userPart))
            text = userPart.trimmed();
        AppMessageDlg(text, mtError, mbOK);
        return false;
    }
    return true;
}

Tfix_repetitive_frm::Tfix_repetitive_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fix_repetitive_frm"));
    setWindowTitle(frText(1015041, "Fix, ismétlődő elfoglaltságok"));
    q_list = std::make_unique<TZRpcClientDBDataset>();
    ds_list = std::make_unique<TDataSource>();
    ds_list->SetDataSet(q_list.get());
    grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid shows START_TEXT and the names, while b_modifyClick reads START_TIME and the id
    // fields of the same record, which have no column here.
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
    } columns[] = {{"NAME", 1015033, "név"},          {"SITE_NAME", 1015034, "telep"},
                   {"START_TEXT", 3000152, "Kezdés"}, {"DURATION", 1015035, "idő"},
                   {"WORKER_CATEGORY_NAME", 1015036, "kat"}, {"WORKER_NAME", 1015037, "dolg"},
                   {"ACTIVITY_TYPE_NAME", 1015038, "bej"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(frText(c.textId, c.caption));
        column->SetWidth(110);
    }
    tv->SetDataSource(ds_list.get());
    b_new = NamedButton(this, "b_new", 1000032, "Új");
    b_modify = NamedButton(this, "b_modify", 1000033, "&Modify");
    b_delete = NamedButton(this, "b_delete", 1000141, "Töröl");
    b_cancel = NamedButton(this, "b_cancel", 1000036, "Cancel");
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_modify, b_delete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(820, 420);
    connect(b_new, &QPushButton::clicked, this, &Tfix_repetitive_frm::b_newClick);
    connect(b_modify, &QPushButton::clicked, this, &Tfix_repetitive_frm::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Tfix_repetitive_frm::b_deleteClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps the dataset's record on the grid's current row. RowPosition gives a position counted
    // from 0 and RecNo counts from 1, so position 4 becomes record 5. Without this, modify and
    // delete would act on a record other than the highlighted one.
    connect(tv->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        if (index.isValid())
            q_list->SetRecNo(tv->RowPosition(index.row()) + 1);
    });
    // Comes after the connection above, so that selecting the first row already moves the
    // dataset's record.
    RefreshList();
    FinishCreate();
}

// The view is a child widget, destroyed by the base class after the members are gone, so it is
// detached here while ds_list and q_list still exist.
Tfix_repetitive_frm::~Tfix_repetitive_frm()
{
    tv->SetDataSource(nullptr);
}

// Replaces all rows with the server's answer and goes to the first one, so the former selection is
// not kept.
void Tfix_repetitive_frm::RefreshList()
{
    q_list->LoadJsonResult(frSession()->Call(QStringLiteral("VolmInterface.get_recurring_daily_activity"), {}));
    if (q_list->Active() && q_list->RecordCount() > 0)
        tv->setCurrentIndex(tv->model()->index(0, 0));
    updateButtons();
    tv->setFocus();
}

void Tfix_repetitive_frm::updateButtons()
{
    const bool any = q_list->Active() && q_list->RecordCount() > 0;
    b_modify->setEnabled(any);
    b_delete->setEnabled(any);
}

void Tfix_repetitive_frm::b_newClick()
{
    TRecurringActivity activity;
    if (EditRecurringActivity(activity, this))
        RefreshList();
}

void Tfix_repetitive_frm::b_modifyClick()
{
    // The handler is public and can run without its button, so it checks for rows itself instead
    // of relying on updateButtons.
    if (!q_list->Active() || q_list->IsEmpty())
        return;
    TDataSet *set = q_list.get();
    TRecurringActivity activity;
    activity.id = frField(set, "ID").toInt();
    activity.name = frField(set, "NAME").toString();
    activity.duration = frField(set, "DURATION").toInt();
    activity.siteId = frField(set, "SITE_ID").toInt();
    activity.startTime = frField(set, "START_TIME").toDouble();
    activity.workerCategory = frField(set, "WORKER_CATEGORY").toInt();
    activity.worker = frField(set, "WORKER").toInt();
    activity.activityType = frField(set, "ACTIVITY_TYPE").toInt();
    if (EditRecurringActivity(activity, this))
        RefreshList();
}

void Tfix_repetitive_frm::b_deleteClick()
{
    if (!q_list->Active() || q_list->IsEmpty())
        return;
    // Deleted at once, as the list always has.
    frSession()->Call(QStringLiteral("VolmInterface.delete_recurring_daily"),
                      {qiro::frontoffice::ScheduleDocument(
                          {{QStringLiteral("id"), QString::number(frField(q_list.get(), "ID").toInt())}})});
    // The deleted row leaves the grid through the reload; nothing is removed from the dataset
    // locally.
    RefreshList();
}

// The dialog is modal and only reads activity: what was typed goes to the server and not back into
// the struct, so a caller must load the data again to see it.
bool EditRecurringActivity(TRecurringActivity &activity, QWidget *owner)
{
    Tfix_repetitive_ins_frm dialog(activity, owner ? owner : QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void ShowRecurringActivities(QWidget *owner)
{
    Tfix_repetitive_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}
