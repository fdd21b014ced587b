/*
 * Lists the dated entries of one series, given by table name, record id and data type, and lets
 * the last one be changed or a new one added after it. ShowVersionedData sets these three keys and
 * calls Refresh, which loads the series in date order and keeps the last entry's dates in lastFrom
 * and lastTo. New and Modify pass these to EditVersionedData, whose dialog checks the dates
 * against them and stores the entry through a database procedure. The list is then read again, so
 * the kept dates follow the database before the next edit.
 */
#include "masterdata/sites/versioneddata.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/sites/versionedrules.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Drops the time of day, so that dates are compared by day whichever type the query delivers. An
// empty value becomes an invalid QDate, which stands for "no date" throughout this code.
QDate vdDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

TRegisterDef vdDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("frm_versioned_data"), 0, QString(), QString());
    d.SetTable(QStringLiteral("versioned_data"), QStringLiteral("versioned_data"), QStringLiteral("versioned_data_id"),
               QStringLiteral("VERSIONED_DATA_ID"));
    d.descriptionField = QStringLiteral("NDATA_TYPE");
    // The order by valid_from is needed: Refresh takes the last row for the latest entry. Missing
    // keys count as 0 on the stored side, so record id 0 also finds entries without a record, and
    // a table name without an id finds entries without a table. The value itself is reduced to Y
    // when one is stored and N when it is null.
    d.listSql = {
        QStringLiteral("select v.versioned_data_id, paramsname('VERSIONED_DATA_TYPE', 1, v.data_type_id) ndata_type,"),
        QStringLiteral("       (select max(c.cus_link_name) from cus_link c where c.usr_id = v.usr_id) cus_link_name,"),
        QStringLiteral("       case when v.data_value is null then 'N' else 'Y' end data_value, v.valid_from, v.valid_to,"),
        QStringLiteral("       v.cre_date from versioned_data v"),
        QStringLiteral("where coalesce(v.table_id, '0') = coalesce(nullif(get_table_id(:ptable_name), ''), '0')"),
        QStringLiteral("  and coalesce(v.record_id, 0) = :precord_id and v.data_type_id = :pdata_type_id"),
        QStringLiteral("order by v.valid_from"),
    };
    TRegisterColumn status{QStringLiteral("DATA_VALUE"), 1010770, QStringLiteral("Státusz")};
    status.checkBox = true;
    TRegisterColumn from{QStringLiteral("VALID_FROM"), 1001119, QStringLiteral("Dátumtól"), true};
    from.displayFormat = QStringLiteral("yyyy.MM.dd");
    TRegisterColumn to{QStringLiteral("VALID_TO"), 2204420, QStringLiteral("Dátumig")};
    to.displayFormat = QStringLiteral("yyyy.MM.dd");
    d.columns = {{QStringLiteral("NDATA_TYPE"), 1005011, QStringLiteral("Tipus")},
                 {QStringLiteral("CUS_LINK_NAME"), 1000348, QStringLiteral("Ügyintéző")},
                 status,
                 from,
                 to,
                 {QStringLiteral("CRE_DATE"), 9000990, QStringLiteral("Létrehozva")}};
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
    d.hooks.setupWindow = [](TMasterRegisterForm &w) {
        w.cbx_deleted_too->hide();
        w.b_list->hide();
        w.b_log->hide();
    };
    // The keys are bound at each opening, so tableName, recordId and dataTypeId must be set before
    // the first Refresh.
    d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        auto &form = static_cast<Tfrm_versioned_data &>(w);
        SetRegisterParam(query, QStringLiteral("ptable_name"), form.tableName);
        SetRegisterParam(query, QStringLiteral("precord_id"), form.recordId);
        SetRegisterParam(query, QStringLiteral("pdata_type_id"), form.dataTypeId);
    };
    // Only the last entry of a series changes, and only with the right.
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        auto &form = static_cast<Tfrm_versioned_data &>(w);
        // The row is recognised by its start date. With entries from 2020.01.01 and 2022.01.01
        // only the second can be modified. Before Refresh has set lastFrom the button stays
        // disabled.
        w.b_mod_rec->setEnabled(w.HasCurrentRow() && form.lastFrom.isValid() &&
                                vdDate(w.CurrentValue(QStringLiteral("VALID_FROM"))) == form.lastFrom &&
                                HasRight(QStringLiteral("transmitter_type"), false));
        // Holds even when ShowVersionedData was asked to show the button: it is then visible but
        // greyed.
        w.b_del_rec->setEnabled(false);
    };
    // False for each action keeps the register's own editing out; New and Modify run this form's
    // methods instead. The button states are tested here again, so an action whose button is
    // hidden does nothing, and Modify also needs its button enabled, which means the last entry
    // and the right.
    d.hooks.guardBeforeRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        auto &form = static_cast<Tfrm_versioned_data &>(w);
        if (action == TRegisterAction::New && form.b_new_rec->isVisible())
            form.b_new_recClick();
        else if (action == TRegisterAction::Modify && form.b_mod_rec->isVisible() && form.b_mod_rec->isEnabled())
            form.b_mod_recClick();
        return false;
    };
    // Reports the double click as handled, so it opens nothing.
    d.hooks.doubleClick = [](TMasterRegisterForm &) { return true; };
    return d;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &VersionedDataRegister()
{
    // Built once, on the first call; each window of this kind shares it.
    static const TRegisterDef def = vdDef();
    return def;
}

} // namespace qiro::masterdata

Tfrm_versioned_data::Tfrm_versioned_data(QWidget *owner) : TMasterRegisterForm(VersionedDataRegister(), owner)
{
    // ShowVersionedData sets the buttons and loads the list before the form is shown, so the setup
    // cannot wait for the showing.
    EnsureSetup();
}

// Reloads the series and finds its last entry. The dates are cleared first, so an empty series
// leaves both invalid, and New then has no earlier period to respect.
void Tfrm_versioned_data::Refresh()
{
    currentId = 0;
    RefreshList();
    lastFrom = QDate();
    lastTo = QDate();
    if (tv->RowCount() > 0) {
        // CurrentValue reads the focused row, so the last row must have the focus before its dates
        // are taken.
        tv->SetFocusedRowIndex(tv->RowCount() - 1);
        lastFrom = vdDate(CurrentValue(QStringLiteral("VALID_FROM")));
        lastTo = vdDate(CurrentValue(QStringLiteral("VALID_TO")));
    }
    // Must follow the new lastFrom: the panelUpdated hook compares with it to enable the modify
    // button.
    Data_to_panel();
}

// The two invalid dates tell EditVersionedData that the entry has no dates yet. The type name
// comes from the current row, so it is empty for an empty series. The list is read again after a
// cancel too.
void Tfrm_versioned_data::b_new_recClick()
{
    EditVersionedData(tableName, recordId, dataTypeId, lastFrom, lastTo, QDate(), QDate(), false,
                      CurrentValue(QStringLiteral("NDATA_TYPE")).toString(), QStringLiteral("F"), true);
    Refresh();
}

void Tfrm_versioned_data::b_mod_recClick()
{
    if (!HasCurrentRow())
        return;
    // Mind the order of the dates: the last entry's start comes before its end, but the edited
    // entry's end comes before its start.
    EditVersionedData(tableName, recordId, dataTypeId, lastFrom, lastTo, vdDate(CurrentValue(QStringLiteral("VALID_TO"))),
                      vdDate(CurrentValue(QStringLiteral("VALID_FROM"))),
                      CurrentValue(QStringLiteral("DATA_VALUE")).toString() == QLatin1String("Y"),
                      CurrentValue(QStringLiteral("NDATA_TYPE")).toString(), QStringLiteral("F"), false);
    Refresh();
}

// ---------------------------------------------------------------------------------
// The entry dialog

TFrm_versioned_data_insup::TFrm_versioned_data_insup(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Frm_versioned_data_insup"));
    l_tipe = new QLabel(this);
    l_tipe->setObjectName(QStringLiteral("l_tipe"));
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    cb_data = new QCheckBox(GetLangText(0, QStringLiteral("Bekapcsolva")), this);
    cb_data->setObjectName(QStringLiteral("cb_data"));
    kilepbtn = new TZButton(GetLangText(1005009, QStringLiteral("Kilép")), this);
    kilepbtn->setObjectName(QStringLiteral("kilepbtn"));
    btn_Ok = new TZButton(GetLangText(1000148, QStringLiteral("&Rendben")), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    auto *grid = new QGridLayout;
    grid->addWidget(l_tipe, 0, 0, 1, 2);
    grid->addWidget(new QLabel(GetLangText(1005047, QStringLiteral("Dátumtól")), this), 1, 0);
    grid->addWidget(new QLabel(GetLangText(1005048, QStringLiteral("Dátumig")), this), 1, 1);
    grid->addWidget(dattol, 2, 0);
    grid->addWidget(datig, 2, 1);
    grid->addWidget(cb_data, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(kilepbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(kilepbtn, &QPushButton::clicked, this, [this] { reject(); });
    // Without these filters the dates would be checked at OK only.
    dattol->installEventFilter(this);
    datig->installEventFilter(this);
    FinishCreate();
}

// An empty field gives an invalid QDate instead of whatever date value the control holds for it;
// To does the same.
QDate TFrm_versioned_data_insup::From()
{
    return dattol->HasDateText() ? qiro::ToQDate(dattol->Date()) : QDate();
}

QDate TFrm_versioned_data_insup::To()
{
    return datig->HasDateText() ? qiro::ToQDate(datig->Date()) : QDate();
}

// Turns a check result into a yes or no: true lets the caller go on, false comes after a warning
// and puts the focus on the date concerned. It takes an int, so callers cast their
// TVersionedCheck.
bool TFrm_versioned_data_insup::refuse(int check)
{
    switch (static_cast<TVersionedCheck>(check)) {
    case TVersionedCheck::Ok:
        return true;
    case TVersionedCheck::StartMissing:
        // The label text may carry an & as shortcut mark, which would show up in the message.
        AppMessageDlg(GetLangText(1005047, QStringLiteral("Dátumtól")).remove(u'&') + u' ' +
                          GetLangText(0, QStringLiteral("kötelező!")),
                      mtWarning, mbOK);
        dattol->setFocus();
        return false;
    case TVersionedCheck::EndBeforeStart:
        AppMessageDlg(GetLangText(1100150, QStringLiteral("A záró dátum nem lehet korábbi a kezdő dátumnál!")),
                      mtWarning, mbOK);
        datig->setFocus();
        return false;
    case TVersionedCheck::StartNotAfterLast:
        AppMessageDlg(GetLangText(1100151, QStringLiteral("A kezdő dátumnak az előző időszak után kell lennie!")),
                      mtWarning, mbOK);
        dattol->setFocus();
        return false;
    case TVersionedCheck::LastOpenEnded:
        AppMessageDlg(GetLangText(0, QStringLiteral("Az előző időszaknak nincs záró dátuma: előbb azt adja meg!")),
                      mtWarning, mbOK);
        dattol->setFocus();
        return false;
    }
    // A value outside the listed results counts as refused, without a message.
    return false;
}

// Compares only when both dates are given, so an open end passes. Start and end on the same day
// are allowed: from 2024.03.05, the end 2024.03.05 passes and 2024.03.04 is refused.
bool TFrm_versioned_data_insup::datigExit()
{
    const QDate to = To();
    if (to.isValid() && From().isValid() && to < From())
        return refuse(int(TVersionedCheck::EndBeforeStart));
    return true;
}

// Applies to new entries only, because the start of an existing one cannot be edited.
bool TFrm_versioned_data_insup::dattolExit()
{
    if (!isNew)
        return true;
    const QDate from = From();
    // The start must lie after the last entry's start and, if it has one, its end. With a last
    // entry from 2024.01.01 to 2024.03.31, the start 2024.03.31 is refused and 2024.04.01 passes.
    if (from.isValid() && lastFrom.isValid() && (from <= lastFrom || (lastTo.isValid() && from <= lastTo)))
        return refuse(int(TVersionedCheck::StartNotAfterLast));
    // An end that now lies before the accepted start is emptied rather than refused, since the
    // user is still filling in the period.
    if (To().isValid() && from.isValid() && To() < from)
        datig->SetDate(NoDate);
    return true;
}

// The check is queued because the new focus is known only after the FocusOut event has been dealt
// with. The event itself still goes to the base class.
bool TFrm_versioned_data_insup::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a date checks it, unless the user is leaving through "Kilép".
    if (event->type() == QEvent::FocusOut && (watched == datig || watched == dattol) && isVisible())
        QMetaObject::invokeMethod(
            this,
            [this, field = watched] {
                // Asked when the queued call runs: by then the dialog may already be closed, and a
                // warning would come too late.
                if (QApplication::focusWidget() == kilepbtn || !isVisible())
                    return;
                if (field == datig)
                    datigExit();
                else
                    dattolExit();
            },
            Qt::QueuedConnection);
    return TZForm::eventFilter(watched, event);
}

void TFrm_versioned_data_insup::btn_OkClick()
{
    // The checks of leaving the dates hold at OK as well: no entry overlaps another.
    const QDate from = From();
    const QDate to = To();
    // refuse returns true for Ok, so the negation leaves the dialog open on a refused entry.
    if (!refuse(int(CheckVersionedEntry(isNew, lastFrom, lastTo, from, to))))
        return;
    try {
        // Both procedures take the same parameters. A ticked box is stored as y and an unticked
        // one as null, which the list shows as Y and N. A missing end date goes out as null and
        // leaves the period open.
        RunRegisterProc(isNew ? QStringLiteral("insert_versioned_data") : QStringLiteral("update_versioned_data"),
                        {{QStringLiteral("ptable_name"), tableName},
                         {QStringLiteral("precord_id"), recordId},
                         {QStringLiteral("pdata_type_id"), dataTypeId},
                         {QStringLiteral("pdata_value"), cb_data->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
                         {QStringLiteral("pVALID_FROM"), from.isValid() ? QVariant(from) : QVariant()},
                         {QStringLiteral("pVALID_TO"), to.isValid() ? QVariant(to) : QVariant()}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        // A failed save closes the dialog as cancelled, so the input is gone and the caller
        // reloads the stored series.
        reject();
        return;
    }
    accept();
}

void ShowVersionedData(const QString &tableName, int recordId, int dataTypeId, const QString &caption,
                       bool showDelete, bool showModify, bool showNew)
{
    Tfrm_versioned_data form(QApplication::activeWindow());
    // These keys have to be set before Refresh, which binds them into the query.
    form.tableName = tableName;
    form.recordId = recordId;
    form.dataTypeId = dataTypeId;
    form.b_del_rec->setVisible(showDelete);
    form.b_mod_rec->setVisible(showModify);
    form.b_new_rec->setVisible(showNew);
    // The permissions follow the buttons, so a hidden New or Modify is also not allowed in the
    // register.
    form.allowNew = showNew;
    form.allowModify = showModify;
    form.setWindowTitle(caption);
    try {
        form.Refresh();
    } catch (const std::exception &e) {
        ShowRegisterError(&form, e);
        // If the series cannot be read, the window is not opened at all.
        return;
    }
    form.exec();
}

// Fills the dialog for a new or an existing entry and returns true only when it was stored. A
// valid entryFrom means the entry already has its start.
bool EditVersionedData(const QString &tableName, int recordId, int dataTypeId, const QDate &lastFrom,
                       const QDate &lastTo, const QDate &entryTo, const QDate &entryFrom, bool value,
                       const QString &typeName, const QString &kind, bool isNew)
{
    TFrm_versioned_data_insup dialog(QApplication::activeWindow());
    dialog.tableName = tableName;
    dialog.recordId = recordId;
    dialog.dataTypeId = dataTypeId;
    dialog.lastFrom = lastFrom;
    dialog.lastTo = lastTo;
    dialog.isNew = isNew;
    dialog.setWindowTitle(typeName);
    dialog.l_tipe->setText(typeName);
    // For another kind the box is hidden but still holds value, and OK stores it from there.
    dialog.cb_data->setVisible(kind == QLatin1String("F"));
    dialog.cb_data->setChecked(value);
    // The value is chosen only when the entry is created; changing an entry keeps it.
    dialog.cb_data->setEnabled(isNew);
    // A given start is kept; otherwise one is worked out from the last end. When the series is
    // empty or its last entry is open, the field stays blank.
    QDate from = entryFrom;
    if (!from.isValid() && lastTo.isValid())
        from = DefaultVersionedStart(lastTo);
    dialog.dattol->SetDate(from.isValid() ? qiro::ToDateTime(from) : NoDate);
    // Only a new entry chooses its first day.
    dialog.dattol->setEnabled(!entryFrom.isValid());
    dialog.datig->SetDate(entryTo.isValid() ? qiro::ToDateTime(entryTo) : NoDate);
    return dialog.exec() == QDialog::Accepted;
}
