/*
 * Lets users define custom fields and fill them: a register of field types, a register of the text
 * values offered by list types, a one-value editor, and the dialog that stores a value on a
 * dossier. Both register definitions are built once and carry their special behaviour as hooks,
 * which cast the general form or dialog back to the classes here. A type has a kind from 0 to 3
 * (text, number, date, switch), and that digit is also the index of the radio buttons and editors.
 * BASEDATA decides where text comes from: filled means typed by hand, null means picked from the
 * type's value list. The dossier dialog reaches the value lists through ChooseUserData, and these
 * reach the type register with F2.
 */
#include "crm/userdata.h"
#include "base/clock.h"

#include "crm/tasktypes.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Longest text in characters that the text editors accept; longer text set from code is cut to it
// as well.
constexpr int udTextLength = 100;

// Names for the radio buttons and, through the query parameters, for the type list, so both show
// the same words. Numbers outside 1 to 3 read as text, as in udKind.
QString udKindName(int kind)
{
    switch (kind) {
    case 1:
        return GetLangText(2102656, QStringLiteral("Szám"));
    case 2:
        return GetLangText(2102657, QStringLiteral("Dátum"));
    case 3:
        return GetLangText(2102658, QStringLiteral("Kapcsoló"));
    default:
        return GetLangText(2102655, QStringLiteral("Szöveg"));
    }
}

// A kind digit as stored ("0".."3"; empty or anything else reads as text).
int udKind(const QVariant &stored)
{
    bool ok = false;
    const int kind = stored.toString().trimmed().toInt(&ok);
    return ok && kind >= 0 && kind <= 3 ? kind : 0;
}

QDoubleSpinBox *udNumberEdit(QWidget *owner, const char *name)
{
    auto *edit = new QDoubleSpinBox(owner);
    edit->setObjectName(QLatin1String(name));
    // The box rounds to two decimals, also when the value is set from code: 12.3456 becomes 12.35.
    // Values beyond the range are pulled to its nearer end.
    edit->setDecimals(2);
    edit->setRange(-1e12, 1e12);
    edit->setGroupSeparatorShown(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

QDateEdit *udDateEdit(QWidget *owner, const char *name)
{
    auto *edit = new QDateEdit(owner);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDate(qiro::ClockToday());
    return edit;
}

QLineEdit *udTextEdit(QWidget *owner, const char *name)
{
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(udTextLength);
    return edit;
}

// The value lists' New and Modify: the one-value editor, then the list's write.
bool udEditValue(Tuserdata_frm &w, TRegisterAction action)
{
    // Delete alone is answered with true. New and Modify are carried out completely here and end
    // with false whether or not anything was saved, so the caller has nothing left to do for them.
    if (action == TRegisterAction::Delete)
        return true;
    const int type = w.TypeId();
    if (type <= 0) {
        AppMessageDlg(GetLangText(2102661, QStringLiteral("Adja meg az adattípus!")), mtWarning, mbOK);
        return false;
    }
    const bool modify = action == TRegisterAction::Modify;
    // The lock is tried only when there is a current row. From here to Unlock_rec no path may
    // return, or the record would stay locked; cancelling and exceptions both run on to it.
    if (modify && (!w.HasCurrentRow() || !w.Lock_rec()))
        return false;
    QString text = modify ? w.CurrentValue(QStringLiteral("DATA_STR")).toString() : QString();
    // The number, date and flag are there because EditUserDataValue takes all four values; with
    // kind 0 just the text is shown and used.
    double number = 0;
    QDate date;
    bool flag = false;
    bool saved = false;
    try {
        if (EditUserDataValue(0, text, number, date, flag)) {
            if (modify) {
                RunRegisterProc(QStringLiteral("update_user_data"),
                                {{QStringLiteral("pid"), w.currentId}, {QStringLiteral("pdata_str"), text}});
            } else {
                const QVariantMap out = RunRegisterProc(
                    QStringLiteral("insert_user_data"),
                    {{QStringLiteral("puser_data_type_id"), type}, {QStringLiteral("pdata_str"), text}},
                    {QStringLiteral("pid")});
                // The new record becomes the current one before the list is refreshed below.
                w.currentId = out.value(QStringLiteral("pid")).toInt();
            }
            saved = true;
        }
    } catch (const std::exception &e) {
        ShowRegisterError(&w, e);
    }
    // Matches the Lock_rec above; a new value had no record to lock.
    if (modify)
        w.Unlock_rec();
    if (saved) {
        w.changed = true;
        // The remembered text may be the one from before the change, so it is dropped before the
        // list is read again.
        w.currentDescription.clear();
        w.RefreshList();
    }
    return false;
}

} // namespace

namespace qiro::crm {

// Built on the first call and shared by the list window, the dialog and EditUserDataType, so it
// has to hold no state of a single window.
const TRegisterDef &UserDataTypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("userdata_type_frm"), 2102649, QStringLiteral("Egyedi mezők típusa"),
                    QStringLiteral("html/userdata_type.html"));
        d.SetTable(QStringLiteral("USER_DATA_TYPE"), QStringLiteral("user_data_type"),
                   QStringLiteral("user_data_type_id"), QStringLiteral("USER_DATA_TYPE_ID"));
        // The decode turns the stored digit into a name supplied as a parameter: '2' shows :pdate,
        // and a null kind counts as '0' and shows :ptext. DATATYPE itself is selected too, because
        // the dialog and ChooseUserDataType need the digit.
        d.listSql = {
            QStringLiteral("select t.user_data_type_id, nvl(t.datatype, '0') datatype, t.basedata, t.deleted,"),
            QStringLiteral("       decode(nvl(t.datatype, '0'), '1', :pnum, '2', :pdate, '3', :pswitch, :ptext) "
                           "datatype_name,"),
            QStringLiteral("       paramsname('USER_DATA_TYPE', :langid, t.user_data_type_id) description,"),
            QStringLiteral("       paramsmemo('USER_DATA_TYPE', :langid, t.user_data_type_id) memo"),
            QStringLiteral("  from user_data_type t where 1 = 1"),
            QString(),
        };
        // Counted from 0, this is the empty last entry of listSql. The "where 1 = 1" before it
        // allows a condition starting with "and" to be put there; adding or removing a query line
        // means changing this number.
        d.filterLine = 5;
        d.liveFilter = QStringLiteral("   and t.deleted is null");
        d.columns = {
            {.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
             .sorted = true},
            {.field = QStringLiteral("DATATYPE_NAME"), .textId = 2102652, .caption = QStringLiteral("Adattípus")},
            {.field = QStringLiteral("BASEDATA"), .textId = 2102660, .caption = QStringLiteral("Törzsadat")},
            {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
             .deletedOnly = true},
        };
        d.SetDialog(QStringLiteral("userdata_type_insupd_frm"), {2102650, 2102651, 2102649},
                    {QStringLiteral("Új egyedi mező típus"), QStringLiteral("Egyedi mező típus módosítása"),
                     QStringLiteral("Egyedi mezők típusa")},
                    QStringLiteral("html/userdata_type.html"));
        d.dialogFactory = MakeRegisterDialog<Tuserdata_type_insupd_frm>;
        SetNameAndMemoFields(d, QStringLiteral("USER_DATA_TYPE"));
        // A ticked box means the value is typed in by hand; unticked, BASEDATA is null and the
        // type appears among the value lists in LoadTypes.
        d.fields.append(TRegisterField{.name = QStringLiteral("cbx_basedata"), .listField = QStringLiteral("BASEDATA"),
                                       .param = QStringLiteral("pbasedata"), .labelId = 2102660,
                                       .label = QStringLiteral("Felvihető"), .kind = TFieldKind::Check});
        d.insertProc = QStringLiteral("insert_user_data_type");
        d.updateProc = QStringLiteral("update_user_data_type");
        d.commitParam = false;
        // The parameter names stand in kind order, so position 2 is pdate and gets the name of
        // kind 2. They are bound before each opening, since the query refers to all four.
        d.hooks.beforeOpen = [](TMasterRegisterForm &, TZRpcClientDBQuery &query) {
            for (int kind = 0; kind < 4; ++kind)
                SetRegisterParam(query,
                                 QStringList{QStringLiteral("ptext"), QStringLiteral("pnum"), QStringLiteral("pdate"),
                                             QStringLiteral("pswitch")}[kind],
                                 udKindName(kind));
        };
        // Runs in a fixed order: the kind first, then the empty tick of a new type, then
        // rg_datatypeClick, which overrides the tick for kinds other than text. Clearing the box
        // last would undo that.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            auto &d = static_cast<Tuserdata_type_insupd_frm &>(dialog);
            d.SetKind(udKind(d.extra.value(QStringLiteral("DATATYPE"))));
            if (d.mode == 0)
                d.SetValue(QStringLiteral("cbx_basedata"), QVariant());
            // Checking a radio button from code does not emit clicked, so the rule for the box has
            // to be applied by hand.
            d.rg_datatypeClick();
            // A type that has at least one row in user_data, deleted ones included, keeps its kind
            // and its box; name and memo stay editable. This must follow rg_datatypeClick, which
            // would enable the box again.
            if (d.mode == 1 &&
                RegisterQueryRow(QStringLiteral("select count(*) n from user_data where user_data_type_id = :pid"),
                                 {{QStringLiteral("pid"), d.recordId}})
                        .value(QStringLiteral("N"))
                        .toInt() > 0) {
                AppMessageDlg(GetLangText(2102654, QStringLiteral("Az adattípus nem módosítható, mert van már "
                                                                  "hivatkozás erre a tételre")),
                              mtInformation, mbOK);
                d.rg_datatype->setEnabled(false);
                d.Field(QStringLiteral("cbx_basedata"))->setEnabled(false);
            }
        };
        // The radio buttons are not among the register's fields, so the kind is added to the
        // procedure's parameters separately, as a digit in text form ("3" for a switch).
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            auto &d = static_cast<Tuserdata_type_insupd_frm &>(dialog);
            params.append({QStringLiteral("pdatatype"), QString::number(d.Kind())});
        };
        // Runs whatever the window's result was: closing the data module's list drops the rows it
        // read before types were edited here.
        d.hooks.closed = [](TMasterRegisterForm &, bool) {
            if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
                crm->m_list_type->Close();
        };
        return d;
    }();
    return def;
}

// The register of one type's values. It names no dialog and no insert or update procedure, because
// udEditValue does that work through the guardAfterRight hook.
const TRegisterDef &UserDataRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("userdata_frm"), 2102675, QStringLiteral("Egyedi mezők"),
                    QStringLiteral("html/userdata.html"));
        d.SetTable(QStringLiteral("USER_DATA"), QStringLiteral("user_data"), QStringLiteral("user_data_id"),
                   QStringLiteral("USER_DATA_ID"));
        // The value lists say a held value is locked in their own words.
        d.lockRefusedTextId = 1001096;
        d.lockRefusedText = QStringLiteral("A rekord zárolt.");
        d.descriptionField = QStringLiteral("DATA_STR");
        d.listSql = {
            QStringLiteral("select user_data_id, user_data_type_id, data_str, deleted from user_data"),
            QStringLiteral(" where user_data_type_id = :statcodetype"),
            QString(),
        };
        // Entry 2 is the empty last line of listSql, after the condition on the type, so the live
        // filter can start with "and".
        d.filterLine = 2;
        d.liveFilter = QStringLiteral("   and deleted is null");
        d.columns = {
            {.field = QStringLiteral("DATA_STR"), .textId = 2102663, .caption = QStringLiteral("Adat"), .sorted = true},
            {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
             .deletedOnly = true},
        };
        // Creates the type combo that TypeId, LoadTypes and the other hooks rely on; before this
        // hook has run, cb_type is null.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tuserdata_frm &>(form);
            w.cb_type = w.AddFilterCombo("cb_type", 2102652, QStringLiteral("Adattípus"));
            w.cb_type->installEventFilter(&w);
            w.LoadTypes();
            if (w.cb_type->count() == 0) {
                AppMessageDlg(GetLangText(2102690, QStringLiteral("Nincs választható listás adattípus!")), mtWarning,
                              mbOK);
                // The window is still being set up, so the reject is queued and takes effect once
                // the event loop runs; until then loadList sees the empty combo and opens nothing.
                QMetaObject::invokeMethod(&w, &QDialog::reject, Qt::QueuedConnection);
                return;
            }
            if (w.cb_type->currentIndex() < 0)
                w.cb_type->setCurrentIndex(0);
            // Connected last, so that filling the combo and choosing the first type do not already
            // refresh the list.
            QObject::connect(w.cb_type, &QComboBox::currentIndexChanged, &w, [&w] { w.cb_typeChange(); });
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            SetRegisterParam(query, QStringLiteral("statcodetype"), static_cast<Tuserdata_frm &>(form).TypeId());
        };
        d.hooks.loadList = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            auto &w = static_cast<Tuserdata_frm &>(form);
            if (w.cb_type->count() == 0)
                return; // closing: there is no list to show
            if (w.TypeId() <= 0) {
                AppMessageDlg(GetLangText(2102661, QStringLiteral("Adja meg az adattípus!")), mtWarning, mbOK);
                return;
            }
            query.Open();
            // The caller's text is made the current choice once, with id 0 because it need not
            // match a row. Clearing it keeps later refreshes from putting it back over the user's
            // choice.
            if (!w.givenText.isEmpty()) {
                w.currentId = 0;
                w.currentDescription = w.givenText;
                w.givenText.clear();
            }
        };
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            return udEditValue(static_cast<Tuserdata_frm &>(form), action);
        };
        // Outside choose mode a double click does nothing.
        d.hooks.doubleClick = [](TMasterRegisterForm &) { return true; };
        d.hooks.lockInfo = [](TMasterRegisterForm &w) { return w.currentDescription; };
        d.hooks.closed = [](TMasterRegisterForm &, bool) {
            if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
                crm->m_profs->Close();
        };
        return d;
    }();
    return def;
}

} // namespace qiro::crm

// ---------------------------------------------------------------------------------
// The type register

Tuserdata_type_frm::Tuserdata_type_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::UserDataTypeRegister(), owner)
{
}

Tuserdata_type_insupd_frm::Tuserdata_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::crm::UserDataTypeRegister(), owner)
{
    rg_datatype = new QGroupBox(GetLangText(2102652, QStringLiteral("Adattípus")), pnl_edit);
    rg_datatype->setObjectName(QStringLiteral("rg_datatype"));
    auto *box = new QVBoxLayout(rg_datatype);
    // The order has to match the stored digits, since Kind returns the index and SetKind uses it:
    // "rb_date" at index 2 is kind 2.
    const char *names[4] = {"rb_text", "rb_number", "rb_date", "rb_switch"};
    for (int kind = 0; kind < 4; ++kind) {
        rb_kind[kind] = new QRadioButton(udKindName(kind), rg_datatype);
        rb_kind[kind]->setObjectName(QLatin1String(names[kind]));
        box->addWidget(rb_kind[kind]);
        // The clicked signal comes from the user's action and not from SetKind, so setting the
        // kind in code leaves the box alone.
        connect(rb_kind[kind], &QRadioButton::clicked, this, [this] { rg_datatypeClick(); });
    }
    // Goes into the first free row below the fields already in the layout and spans all its
    // columns.
    editLayout->addWidget(rg_datatype, editLayout->rowCount(), 0, 1, editLayout->columnCount());
}

// With no button checked the answer is 0, text, the same fallback as in udKind.
int Tuserdata_type_insupd_frm::Kind() const
{
    for (int kind = 0; kind < 4; ++kind)
        if (rb_kind[kind]->isChecked())
            return kind;
    return 0;
}

// Out-of-range kinds are moved to the nearer end, so the index stays inside the four buttons,
// which uncheck one another as siblings in the group.
void Tuserdata_type_insupd_frm::SetKind(int kind)
{
    rb_kind[std::clamp(kind, 0, 3)]->setChecked(true);
}

// Value lists hold text, so a number, date or switch type is forced to "typed in" and the box is
// locked. Going back to text only frees the box, leaving the tick as it is, and in view mode (2)
// it stays disabled.
void Tuserdata_type_insupd_frm::rg_datatypeClick()
{
    QWidget *baseData = Field(QStringLiteral("cbx_basedata"));
    if (Kind() != 0) {
        SetValue(QStringLiteral("cbx_basedata"), QStringLiteral("y"));
        baseData->setEnabled(false);
    } else {
        baseData->setEnabled(mode != 2);
    }
}

// Hands the values over under the list's column names. DATATYPE has no field of its own in the
// dialog; the setup hook reads it from the extra values and checks the matching radio button.
bool EditUserDataType(int id, int langId, int mode, const QString &description, const QString &memo,
                      const QString &dataType, const QString &baseData, int &newId)
{
    return EditRegisterRecord(qiro::crm::UserDataTypeRegister(), id, langId, mode,
                              {{QStringLiteral("DESCRIPTION"), description},
                               {QStringLiteral("MEMO"), memo},
                               {QStringLiteral("DATATYPE"), dataType},
                               {QStringLiteral("BASEDATA"), baseData}},
                              newId, MakeRegisterDialog<Tuserdata_type_insupd_frm>);
}

int ChooseUserDataType(int id, bool allowNew, bool allowModify, QString &dataType, bool &baseData)
{
    QString description;
    TChooseResult result;
    const int chosen = ChooseFromRegister([](QWidget *owner) { return new Tuserdata_type_frm(owner); }, id,
                                          description, allowNew, allowModify, nullptr, {}, &result);
    // Without a returned row both outputs keep the caller's values. Otherwise the kind is
    // normalised to a digit from "0" to "3", and a nonblank BASEDATA gives true.
    if (!result.row.isEmpty()) {
        dataType = QString::number(udKind(result.row.value(QStringLiteral("DATATYPE"))));
        baseData = !result.row.value(QStringLiteral("BASEDATA")).toString().trimmed().isEmpty();
    }
    return chosen;
}

// ---------------------------------------------------------------------------------
// The value lists

Tuserdata_frm::Tuserdata_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::UserDataRegister(), owner) {}

// Gives 0 both before the combo exists and when nothing is selected; callers treat 0 as "no type".
int Tuserdata_frm::TypeId() const
{
    return cb_type && cb_type->currentIndex() >= 0 ? cb_type->currentData().toInt() : 0;
}

// The combo is created during setup, so EnsureSetup has to come first. A type that is not in the
// list, such as a deleted one or one typed by hand, leaves the selection unchanged.
void Tuserdata_frm::SelectType(int typeId)
{
    EnsureSetup();
    const int at = cb_type->findData(typeId);
    if (at >= 0)
        cb_type->setCurrentIndex(at);
}

// Refills the combo with the live list types and keeps the selection if it is still there,
// otherwise takes the first, or none when the list is empty. Signals are blocked meanwhile,
// because each step would refresh the value list; a caller that needs a refresh has to cause it.
void Tuserdata_frm::LoadTypes()
{
    const int kept = TypeId();
    const QSignalBlocker block(cb_type);
    cb_type->clear();
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select user_data_type_id, paramsname('USER_DATA_TYPE', :langid, user_data_type_id) "
                            "description from user_data_type where deleted is null and basedata is null order by 1"),
             {{QStringLiteral("langid"), RegisterLanguageId()}}))
        cb_type->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                         row.value(QStringLiteral("USER_DATA_TYPE_ID")));
    const int at = cb_type->findData(kept);
    cb_type->setCurrentIndex(at >= 0 ? at : (cb_type->count() > 0 ? 0 : -1));
}

void Tuserdata_frm::cb_typeChange()
{
    // The current value belongs to the previous type's list, so it is forgotten before the new
    // list is loaded.
    currentId = 0;
    currentDescription.clear();
    RefreshList();
}

// Opens the type register on the current type. The combo is reloaded before selecting, since the
// chosen type may have been created just now; choosing the same type changes nothing here.
void Tuserdata_frm::ChooseType()
{
    QString dataType;
    bool baseData = false;
    const int type = ChooseUserDataType(TypeId(), true, true, dataType, baseData);
    if (type == TypeId())
        return;
    LoadTypes();
    SelectType(type);
}

bool Tuserdata_frm::eventFilter(QObject *watched, QEvent *event)
{
    // F2 on the combo opens the type register; returning true keeps the key from the combo itself.
    // The filter is installed in the register's setupWindow hook.
    if (watched == cb_type && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        ChooseType();
        return true;
    }
    return TMasterRegisterForm::eventFilter(watched, event);
}

int ChooseUserData(int id, int typeId, bool allowNew, bool allowModify, QString &text)
{
    int type = typeId;
    // An existing value decides the type itself, whatever the caller passed: with id 12 stored
    // under type 5, list 5 is opened. The passed type is used if there is no id or its row is not
    // found.
    if (id > 0) {
        const QVariantMap row = RegisterQueryRow(
            QStringLiteral("select user_data_type_id from user_data where user_data_id = :pid"), {{QStringLiteral("pid"), id}});
        if (!row.isEmpty())
            type = row.value(QStringLiteral("USER_DATA_TYPE_ID")).toInt();
    }
    QString description = text;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tuserdata_frm(owner); }, id, description, allowNew, allowModify, nullptr,
        [&](TMasterRegisterForm &form) {
            auto &w = static_cast<Tuserdata_frm &>(form);
            // The type has to be set before givenText: changing it refreshes the list, and loading
            // the list uses the given text up.
            w.SelectType(type);
            w.givenText = text;
        });
    if (chosen != id || description != text)
        text = description;
    return chosen;
}

// ---------------------------------------------------------------------------------
// One value of a kind

Tuserdata_insupd_frm::Tuserdata_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("userdata_insupd_frm"));
    setWindowTitle(GetLangText(2102659, QStringLiteral("Adat")));
    ebx_text = udTextEdit(this, "ebx_text");
    ebx_num = udNumberEdit(this, "ebx_num");
    de_date = udDateEdit(this, "de_date");
    cbx_flag = new QCheckBox(GetLangText(2102663, QStringLiteral("Adat")), this);
    cbx_flag->setObjectName(QStringLiteral("cbx_flag"));
    auto *layout = new QVBoxLayout(this);
    // All four editors share one layout; hidden widgets take no room in it, so the one ShowKind
    // leaves visible fills the dialog.
    for (QWidget *editor : {static_cast<QWidget *>(ebx_text), static_cast<QWidget *>(ebx_num),
                            static_cast<QWidget *>(de_date), static_cast<QWidget *>(cbx_flag)})
        layout->addWidget(editor);
    layout->addLayout(CreateOkCancelRow(this, &b_ok, &b_cancel));
}

// The array follows the kind digits. The kind has to lie between 0 and 3, as any other value hides
// all the editors.
void Tuserdata_insupd_frm::ShowKind(int kind)
{
    QWidget *editors[4] = {ebx_text, ebx_num, de_date, cbx_flag};
    for (int i = 0; i < 4; ++i)
        editors[i]->setVisible(i == kind);
    editors[std::clamp(kind, 0, 3)]->setFocus();
}

bool EditUserDataValue(int kind, QString &text, double &number, QDate &date, bool &flag)
{
    Tuserdata_insupd_frm dialog(QApplication::activeWindow());
    dialog.ebx_text->setText(text);
    dialog.ebx_num->setValue(number);
    // An invalid date cannot be shown by the edit, so today stands in for it.
    dialog.de_date->setDate(date.isValid() ? date : qiro::ClockToday());
    dialog.cbx_flag->setChecked(flag);
    dialog.ShowKind(kind);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // On OK all four values are written back, not just the visible one. The hidden ones return as
    // the editors held them: an invalid date comes back as today, and a number is rounded to two
    // decimals. Cancelling leaves the caller's variables untouched.
    text = dialog.ebx_text->text();
    number = dialog.ebx_num->value();
    date = dialog.de_date->date();
    flag = dialog.cbx_flag->isChecked();
    return true;
}

// ---------------------------------------------------------------------------------
// A dossier's value

Tuserdata_task_insupd_frm::Tuserdata_task_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("userdata_task_insupd_frm"));
    setWindowTitle(GetLangText(2102664, QStringLiteral("Adat")));
    cb_type = new QComboBox(this);
    cb_type->setObjectName(QStringLiteral("cb_type"));
    spe_order = new QSpinBox(this);
    spe_order->setObjectName(QStringLiteral("spe_order"));
    ebx_text = udTextEdit(this, "ebx_text");
    b_choose = NamedButton(this, "b_choose", QStringLiteral("&---"));
    ebx_num = udNumberEdit(this, "ebx_num");
    de_date = udDateEdit(this, "de_date");
    cbx_flag = new QCheckBox(this);
    cbx_flag->setObjectName(QStringLiteral("cbx_flag"));
    // No type is selected yet, so all editors start hidden; cb_typeChange shows the right ones,
    // and b_okClick later tells the kind of value from which are hidden.
    for (QWidget *editor : {static_cast<QWidget *>(ebx_text), static_cast<QWidget *>(b_choose),
                            static_cast<QWidget *>(ebx_num), static_cast<QWidget *>(de_date),
                            static_cast<QWidget *>(cbx_flag)})
        editor->hide();

    auto *grid = new QGridLayout;
    auto *typeLabel = new QLabel(GetLangText(2102652, QStringLiteral("&Code type")), this);
    typeLabel->setBuddy(cb_type);
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(cb_type, 0, 1, 1, 2);
    auto *orderLabel = new QLabel(GetLangText(1003001, QStringLiteral("Item num.")), this);
    orderLabel->setBuddy(spe_order);
    grid->addWidget(orderLabel, 1, 0);
    grid->addWidget(spe_order, 1, 1);
    grid->addWidget(new QLabel(GetLangText(2102663, QStringLiteral("Adat")), this), 2, 0);
    auto *editors = new QHBoxLayout;
    editors->addWidget(ebx_text, 1);
    editors->addWidget(b_choose);
    editors->addWidget(ebx_num, 1);
    editors->addWidget(de_date, 1);
    editors->addWidget(cbx_flag, 1);
    grid->addLayout(editors, 2, 1, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    TZButton *cancel = nullptr;
    layout->addLayout(CreateOkCancelRow(this, &b_ok, &cancel));
    b_cancel = cancel;
    // OK saves first; the row's own accept is replaced.
    disconnect(b_ok, &QAbstractButton::clicked, nullptr, nullptr);
    connect(b_ok, &QAbstractButton::clicked, this, [this] { b_okClick(); });

    // Unlike LoadTypes this takes all live types, whether picked from a list or typed in. Each
    // entry carries its id in the default role, the kind in the next and the typed-in flag in the
    // one after, so a change of type needs no further query.
    for (const QVariantMap &row :
         RegisterQueryRows(QStringLiteral("select user_data_type_id, nvl(datatype, '0') datatype, basedata, "
                                          "paramsname('USER_DATA_TYPE', def_language, user_data_type_id) description "
                                          "from user_data_type where deleted is null order by 1"))) {
        cb_type->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("USER_DATA_TYPE_ID")));
        cb_type->setItemData(cb_type->count() - 1, udKind(row.value(QStringLiteral("DATATYPE"))), Qt::UserRole + 1);
        cb_type->setItemData(cb_type->count() - 1,
                             !row.value(QStringLiteral("BASEDATA")).toString().trimmed().isEmpty(), Qt::UserRole + 2);
    }
    // Adding the first entry selects it, so the selection is taken back here. The signal is
    // connected afterwards; otherwise filling and clearing the combo would run cb_typeChange and
    // its warning.
    cb_type->setCurrentIndex(-1);
    connect(cb_type, &QComboBox::currentIndexChanged, this, [this] { cb_typeChange(); });
    connect(b_choose, &QAbstractButton::clicked, this, [this] { b_chooseClick(); });
}

// Has to be called before the order number is set, because the spin box cuts a value above its
// maximum. A negative highest number counts as 0.
void Tuserdata_task_insupd_frm::SetHighestOrderNo(int value)
{
    spe_order->setRange(0, std::max(value, 0));
}

void Tuserdata_task_insupd_frm::SelectType(int typeId)
{
    // A type not found gives index -1, so the selection is cleared, not kept.
    cb_type->setCurrentIndex(cb_type->findData(typeId));
}

int Tuserdata_task_insupd_frm::TypeId() const
{
    return cb_type->currentIndex() >= 0 ? cb_type->currentData().toInt() : 0;
}

void Tuserdata_task_insupd_frm::cb_typeChange()
{
    if (m_filling)
        return;
    // Order number 0 means no place yet and becomes the last one: with a highest number of 5 it
    // turns into 5. A number already given is kept.
    if (spe_order->value() == 0)
        spe_order->setValue(spe_order->maximum());
    if (TypeId() <= 0) {
        b_ok->setEnabled(false);
        AppMessageDlg(GetLangText(2102661, QStringLiteral("Adja meg az adattípus!")), mtWarning, mbOK);
        cb_type->setFocus();
        return;
    }
    b_ok->setEnabled(true);
    // Text from a value list is read-only with the choose button beside it; text typed by hand is
    // editable without the button. The other kinds show just their own editor, and the typed-in
    // flag does not matter for them.
    const int kind = cb_type->currentData(Qt::UserRole + 1).toInt();
    const bool typedIn = cb_type->currentData(Qt::UserRole + 2).toBool();
    ebx_text->setVisible(kind == 0);
    ebx_text->setReadOnly(!typedIn);
    b_choose->setVisible(kind == 0 && !typedIn);
    ebx_num->setVisible(kind == 1);
    de_date->setVisible(kind == 2);
    cbx_flag->setVisible(kind == 3);
    // For text from a list the focus goes to the button, as nothing can be typed in the edit.
    if (kind == 0)
        (typedIn ? static_cast<QWidget *>(ebx_text) : b_choose)->setFocus();
    else
        (kind == 1 ? static_cast<QWidget *>(ebx_num) : kind == 2 ? de_date : static_cast<QWidget *>(cbx_flag))
            ->setFocus();
}

void Tuserdata_task_insupd_frm::b_chooseClick()
{
    QString text = ebx_text->text();
    // With id 0 the type selected here decides which list opens, and the present text is passed
    // along as the starting choice. A result of 0 leaves the edit as it was.
    if (ChooseUserData(0, TypeId(), true, true, text) > 0)
        ebx_text->setText(text);
}

void Tuserdata_task_insupd_frm::b_okClick()
{
    // Applies to text kinds alone; a number of 0 or a cleared switch is a valid value. isHidden
    // tells whether the edit itself was hidden, without regard to its parents.
    if (!ebx_text->isHidden() && ebx_text->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(1000275, QStringLiteral("Description required!")), mtWarning, mbOK);
        (b_choose->isHidden() ? static_cast<QWidget *>(ebx_text) : b_choose)->setFocus();
        return;
    }
    // All four values are sent whatever the kind, the hidden editors' contents included. A switch
    // is "y" when set and null when not.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("ptask_file_guid"), taskFileGuid},
        {QStringLiteral("porder_no"), spe_order->value()},
        {QStringLiteral("puser_data_type_id"), TypeId()},
        {QStringLiteral("pdata_str"), ebx_text->text()},
        {QStringLiteral("pdata_num"), ebx_num->value()},
        {QStringLiteral("pdata_date"), de_date->date()},
        {QStringLiteral("pdata_flag"), cbx_flag->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
    };
    try {
        // A positive id updates that record; otherwise one is inserted and its id kept in valueId,
        // which EditTaskUserData returns.
        if (valueId > 0) {
            params.prepend({QStringLiteral("pid"), valueId});
            RunRegisterProc(QStringLiteral("update_task_file_user_datas"), params);
        } else {
            valueId = RunRegisterProc(QStringLiteral("insert_task_file_user_datas"), params, {QStringLiteral("pid")})
                          .value(QStringLiteral("pid"))
                          .toInt();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        // The dialog stays open with the input intact, so the user can correct it and press OK
        // again.
        return;
    }
    accept();
}

int EditTaskUserData(int id, int highestOrderNo, int orderNo, const QString &taskFileGuid, int typeId,
                     const QString &text, double number, const QDate &date, bool flag)
{
    Tuserdata_task_insupd_frm dialog(QApplication::activeWindow());
    dialog.valueId = id;
    dialog.taskFileGuid = taskFileGuid;
    dialog.SetHighestOrderNo(highestOrderNo);
    {
        // The signal is held back because cb_typeChange would run before the order number and
        // values are in place. It is called by hand below, when an order number of 0 can be
        // replaced by the highest one.
        const QSignalBlocker block(dialog.cb_type);
        dialog.SelectType(typeId);
    }
    dialog.spe_order->setValue(orderNo);
    dialog.ebx_text->setText(text);
    dialog.ebx_num->setValue(number);
    dialog.de_date->setDate(date.isValid() ? date : qiro::ClockToday());
    dialog.cbx_flag->setChecked(flag);
    // Without a type cb_typeChange would greet the user with its warning, so OK is merely disabled
    // until a type is chosen.
    if (dialog.TypeId() > 0)
        dialog.cb_typeChange();
    else
        dialog.b_ok->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The id given for a changed value or the new one for an inserted value; 0 above means
    // cancelled.
    return dialog.valueId;
}
