/*
 * Keeps two registers, factory statuses and their categories, and the window that assigns statuses
 * to categories. Each register is described as data (SQL, columns, dialog fields, stored
 * procedures, hooks) in a definition built on first use and handed to the shared register form.
 * The assignment window shows the categories above and the statuses of the focused category below;
 * moving the focus, assigning or removing reloads the lower list. The assignment is a category id
 * in the status's own row, so a status belongs to at most one category. The Choose functions give
 * back an id, and the Show functions are reached through names that RegisterNcarFactoryStatuses
 * must have registered first.
 */
#include "vehiclesales/ordering/ncarfactorystatus.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcregisterbuttons.h"
#include "vehiclesales/common/vhccodefields.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariantList>

using namespace qiro::masterdata;

namespace {

// The literals here hold accented Hungarian letters in UTF-8, so they are decoded as such; a
// Latin-1 conversion would garble letters like "ű".
QString fsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Takes the list's SYSTEM_CATEGORY value, which the status SQL sets to '*' when the row has a
// factory_status_code and to null when it has none. A null or blank value therefore means an
// ordinary status, and whatever else is left after trimming means a system one.
bool isSystemRow(const QVariant &systemCategory)
{
    return !systemCategory.toString().trimmed().isEmpty();
}

// One name per language over the table's rows, deleted ones too, whatever the case.
void setDuplicate(TRegisterDef &d, const char *table, const char *key, const char *field)
{
    // Both names go in with a single arg call, and each marker occurs twice: with "factory_status"
    // and "factory_status_id", %1 becomes the table and also the argument of get_table_id, %2 the
    // key in the select list and in the join. The statement returns the key of the record that
    // holds the name. The last argument has to be the name of a field in d.fields, such as
    // ebx_Description.
    SetVhcDuplicateCheck(d,
                         QStringLiteral("select tab.%2 from %1 tab join params_name pn on pn.record_id = tab.%2 and "
                                        "pn.table_id = get_table_id('%1') where nls_upper(pn.description) = "
                                        "upper(:pcode) and pn.lang_id = :plang")
                             .arg(QLatin1String(table), QLatin1String(key)),
                         field);
}

TRegisterDef makeStatusRegister()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("frm_ncar_gkstatus"), 1010843, QStringLiteral("Gyári státusz"), QString());
    d.SetTable(QStringLiteral("FACTORY_STATUS"), QStringLiteral("factory_status"), QStringLiteral("factory_status_id"),
               QStringLiteral("ID"));
    d.logTable = QStringLiteral("factory_status");
    // The statement is kept in two pieces so that the condition on deleted rows can be left out.
    // The second piece starts with "and" because it continues the where clause of the first; a
    // rewritten first piece must still end inside its where clause. SYSTEM_CATEGORY is no stored
    // column: it is worked out from the code, null giving null and any code giving '*'.
    d.listSql = {QStringLiteral("select a.factory_status_id ID, a.varhato_atadas VARHATO_ATADAS, a.factory_status_code "
                                "FACTORY_STATUS_CODE, p.description DESCRIPTION, p.memo MEMO, a.deleted DELETED, "
                                "decode(a.factory_status_code, null, null, '*') SYSTEM_CATEGORY from params_name p, "
                                "factory_status a where p.table_id = get_table_id('FACTORY_STATUS') and p.lang_id = "
                                ":langid and p.record_id = a.factory_status_id"),
                 QStringLiteral("and a.deleted is null")};
    // Position of the deleted-rows condition in listSql counted from zero, so 1 is its second
    // piece. Inserting a piece before it means changing this number, and liveFilter must keep the
    // same text as that piece.
    d.filterLine = 1;
    d.liveFilter = QStringLiteral("and a.deleted is null");
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("FACTORY_STATUS_CODE"), 1010837, QStringLiteral("Kód")},
                 {QStringLiteral("VARHATO_ATADAS"), 1010279, QStringLiteral("Várható átadás napokban")},
                 {QStringLiteral("SYSTEM_CATEGORY"), 2205410, QStringLiteral("Rendszer kategória")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.viewRight = QStringLiteral("car_params_view");
    d.editRight = QStringLiteral("car_params");
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
    d.logTextId = 1000505;
    d.SetDialog(QStringLiteral("frm_ncar_gkstatus_insupd"), {1010844, 1010845, 1010846},
                {QStringLiteral("Új gyári státusz"), QStringLiteral("Gyári státusz módosítása"),
                 QStringLiteral("Gyári státusz adatai")},
                QString());
    TRegisterField id{QStringLiteral("ebx_id"), QStringLiteral("ID"), QString(), 1000405, QStringLiteral("&Azonosító")};
    TRegisterField days{QStringLiteral("ebxNapok"), QStringLiteral("VARHATO_ATADAS"), QStringLiteral("pvarhato_atadas"),
                        1010840, QStringLiteral("&Várható átadás napokban")};
    days.kind = TFieldKind::Integer;
    // The expected days to handover are a whole number of at most 9999.
    days.maximum = 9999;
    TRegisterField code{QStringLiteral("ebxPrgId"), QStringLiteral("FACTORY_STATUS_CODE"),
                        QStringLiteral("pfactory_status_code"), 1010836, QStringLiteral("&Kód")};
    code.maxLength = 40;
    code.emptyAsNull = false;
    // Neither a column nor a procedure parameter is named, so this box is for display: the
    // setupDialog hook below ticks it from the row, and its state is not part of what is saved.
    TRegisterField system{QStringLiteral("cbSystemCategory"), QString(), QString(), 2205410,
                          QStringLiteral("Rendszer kategória")};
    system.kind = TFieldKind::Check;
    d.fields = {id, VhcNameField("ebx_Description", "pdescription"), VhcMemoField("memo", "pmemo"), days, code, system};
    d.insertProc = QStringLiteral("FACTORY_STATUS_INS");
    d.updateProc = QStringLiteral("FACTORY_STATUS_UPD");
    setDuplicate(d, "factory_status", "factory_status_id", "ebx_Description");
    // The system's statuses are never deleted; this comes before the right.
    d.hooks.guardBeforeRight = [](TMasterRegisterForm &form, TRegisterAction action) {
        // Returning true lets the action go on, so adding and modifying pass here whatever the row
        // is. Only deleting a row marked '*' is stopped, with the message below telling the user
        // why.
        if (action != TRegisterAction::Delete || !isSystemRow(form.CurrentValue(QStringLiteral("SYSTEM_CATEGORY"))))
            return true;
        AppMessageDlg(fsText(2205689, "\"Rendszer kategória\" típusú rekord nem törölhető!"), mtWarning, mbOK);
        return false;
    };
    // Of a system status only the note and the days change.
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        dialog.Field(QStringLiteral("ebx_id"))->setEnabled(false);
        // The code is read-only for ordinary and new statuses too, not just for system ones. As a
        // code is what makes a status a system one, the user cannot turn a status into one by
        // typing here.
        if (auto *code = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("ebxPrgId"))))
            code->setReadOnly(true);
        // The result of the cast is used without a test, so the field must stay declared with kind
        // Check under this same name.
        auto *system = qobject_cast<QCheckBox *>(dialog.Field(QStringLiteral("cbSystemCategory")));
        // The mark comes from the values carried along with the dialog, because the check box
        // itself has no column to be filled from. Without a mark, as for a status that has no
        // code, the box is unticked and the name stays editable.
        const bool systemRow = isSystemRow(dialog.extra.value(QStringLiteral("SYSTEM_CATEGORY")));
        system->setChecked(systemRow);
        system->setEnabled(false);
        if (systemRow) {
            SoftEnableControl(false, dialog.Field(QStringLiteral("ebx_Description")));
            SoftEnableControl(false, dialog.Field(QStringLiteral("ebxPrgId")));
        }
    };
    // No dialog field supplies pdeleted, so it is added to the parameters here, with a null value.
    d.hooks.extraParams = [](TMasterEditDialog &, QList<QPair<QString, QVariant>> &params) {
        params.append({QStringLiteral("pdeleted"), QVariant()});
    };
    return d;
}

TRegisterDef makeCategoryRegister()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ncar_factory_status_category_frm"), 2204623, QStringLiteral("Gyári státusz kategóriák"),
                QString());
    d.SetTable(QStringLiteral("factory_status_category"), QStringLiteral("factory_status_category"),
               QStringLiteral("factory_status_category_id"), QStringLiteral("ID"));
    d.listSql = {QStringLiteral("select tab.factory_status_category_id ID, pn.description DESCRIPTION, pn.memo MEMO "
                                "from params_name pn, factory_status_category tab where pn.table_id = "
                                "get_table_id('factory_status_category') and pn.lang_id = :langid and pn.record_id = "
                                "tab.factory_status_category_id")};
    // The category list returns no column of this name, and its SQL has no condition on deleted
    // rows: categories carry no deleted mark in this register.
    d.deletedField = QStringLiteral("NO_DELETED_MARK");
    d.logTextId = 1000505;
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("MEMO"), 2204517, QStringLiteral("Megjegyzés")}};
    d.viewRight = QStringLiteral("func_car_discount_view");
    d.editRight = QStringLiteral("func_car_discount_edit");
    d.SetDialog(QStringLiteral("ncar_factory_status_category_insupd_frm"), {2204624, 2204625, 2204626},
                {QStringLiteral("Új UGK gyári státusz kategória"), QStringLiteral("UGK gyári státusz kategória módosítása"),
                 QStringLiteral("UGK gyári státusz kategória adatai")},
                QString());
    d.fields = {VhcNameField("e_description", "pdescription"), VhcMemoField("m_memo", "pmemo")};
    // No insert procedure is set, which fits the guard below: it lets nothing but a modification
    // through.
    d.updateProc = QStringLiteral("UPDATE_FACTORY_STATUS_CATEGORY");
    d.commitParam = false;
    setDuplicate(d, "factory_status_category", "factory_status_category_id", "e_description");
    // The categories are a fixed set: named and noted here, never added or deleted.
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        // The box for showing deleted rows goes together with the two buttons, since this list has
        // no deleted mark to filter by.
        form.b_new_rec->hide();
        form.b_del_rec->hide();
        form.cbx_deleted_too->hide();
    };
    // Hiding the buttons takes away the visible way to add or delete; this guard also refuses
    // those actions however they are started. It refuses without a message.
    d.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction action) {
        return action == TRegisterAction::Modify;
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) { VhcRegisterButtonsFollowRows(form); };
    return d;
}

// Built at the first call and kept until the program ends, so the reference given to each register
// window stays valid and all of them share one definition. Changes made to the definition must go
// into makeStatusRegister, as the object is const.
const TRegisterDef &statusRegister()
{
    static const TRegisterDef def = makeStatusRegister();
    return def;
}

const TRegisterDef &categoryRegister()
{
    static const TRegisterDef def = makeCategoryRegister();
    return def;
}

// Reads an id from the focused row. The view's row index and the dataset's position can differ,
// for instance after sorting, so RowPosition translates before ValueAt reads. The result is 0 when
// the query is closed, no row has the focus or the row has no dataset position; a null id also
// becomes 0. Callers treat 0 or less as "nothing chosen".
int keyOf(TZRpcClientDBQuery &query, TZcxGridDBTableView *view, const char *field)
{
    if (!query.Active() || view->FocusedRowIndex() < 0 || view->RowPosition(view->FocusedRowIndex()) < 0)
        return 0;
    return query.ValueAt(view->RowPosition(view->FocusedRowIndex()), query.FindField(QLatin1String(field))).toInt();
}

} // namespace

Tfrm_ncar_gkstatus::Tfrm_ncar_gkstatus(QWidget *owner) : TMasterRegisterForm(statusRegister(), owner) {}

Tncar_factory_status_category_frm::Tncar_factory_status_category_frm(QWidget *owner)
    : TMasterRegisterForm(categoryRegister(), owner)
{
}

// ---------------------------------------------------------------------------------
// The link window

Tncar_factory_status_category_link_frm::Tncar_factory_status_category_link_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ncar_factory_status_category_link_frm"));
    setWindowTitle(fsText(2204627, "Gyári státusz kategóriák összerendelése"));
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    // Makes a query and the data source that feeds a grid from it. The data source gets a plain
    // pointer while the window's unique_ptr keeps ownership, so the query must not be replaced
    // without setting the data source again. Nothing is opened here; LoadCategories does that once
    // the parameters are set.
    const auto query = [this](std::unique_ptr<TZRpcClientDBQuery> &q, std::unique_ptr<TDataSource> &ds,
                              const QString &sql) {
        q = std::make_unique<TZRpcClientDBQuery>();
        q->SetOwner(this);
        q->SetSession(RegisterSession());
        q->SetSql({sql});
        ds = std::make_unique<TDataSource>();
        ds->SetDataSet(q.get());
    };
    query(qry_FACTORY_STATUS_CATEGORY, dsCategory,
          QStringLiteral("select tab.factory_status_category_id FACTORY_STATUS_CATEGORY_ID, "
                         "paramsname('FACTORY_STATUS_CATEGORY', :langid, tab.factory_status_category_id) DESCRIPTION, "
                         "paramsmemo('FACTORY_STATUS_CATEGORY', :langid, tab.factory_status_category_id) MEMO from "
                         "factory_status_category tab"));
    // Reads the statuses whose own row holds the given category id. There is no condition on
    // deleted, so a status marked deleted is still listed while it is assigned. The parameter is
    // filled from the focused category before each opening.
    query(qry_FACTORY_STATUS_CATEGORY_LINK, dsLink,
          QStringLiteral("select factory_status_id FACTORY_STATUS_ID, factory_status_code FACTORY_STATUS_CODE, "
                         "factory_status_category_id FACTORY_STATUS_CATEGORY_ID, paramsname('FACTORY_STATUS', :langid, "
                         "factory_status_id) DESCRIPTION, paramsmemo('FACTORY_STATUS', :langid, factory_status_id) "
                         "MEMO from factory_status where factory_status_category_id = :pFACTORY_STATUS_CATEGORY_ID"));
    gridCategory = new TZcxGrid(this);
    gridCategory->setObjectName(QStringLiteral("gridCategory"));
    tvCategory = CreateRegisterView(gridCategory,
                                    {{QStringLiteral("DESCRIPTION"), 2204629, QStringLiteral("Gyári státusz kategória"),
                                      true},
                                     {QStringLiteral("MEMO"), 2204631, QStringLiteral("Megjegyzés")}},
                                    dsCategory.get());
    gridStatus = new TZcxGrid(this);
    gridStatus->setObjectName(QStringLiteral("gridStatus"));
    tvStatus = CreateRegisterView(gridStatus,
                                  {{QStringLiteral("DESCRIPTION"), 2204630, QStringLiteral("Hozzárendelt gyári státusz"),
                                    true},
                                   {QStringLiteral("MEMO"), 2204631, QStringLiteral("Megjegyzés")},
                                   {QStringLiteral("FACTORY_STATUS_CODE"), 2204632, QStringLiteral("Kód")}},
                                  dsLink.get());
    layout->addWidget(gridCategory, 1);
    layout->addWidget(gridStatus, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](TZButton *&b, const char *name, int id, const char *text) {
        b = new TZButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(fsText(id, text));
        buttons->addWidget(b);
    };
    button(btn_ncar_bmi_model_category, "btn_ncar_bmi_model_category", 2204628, "Kategóriák");
    button(btn_new_modell, "btn_new_modell", 1002383, "&Uj tétel választás");
    button(btn_delete_model, "btn_delete_model", 1001027, "T&oröl");
    buttons->addStretch(1);
    button(btn_exit, "btn_exit", 1000007, "&Kilép");
    layout->addLayout(buttons);
    // Connected after both queries and both views exist, because the handler reads the category
    // view and reopens the status query. From here on the lower list follows the focus in the
    // upper one.
    connect(tvCategory, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { qry_FACTORY_STATUS_CATEGORYAfterScroll(); });
    // Wraps a click handler so that an exception, such as a failed procedure call, ends in a
    // message. Qt does not support exceptions leaving a slot, so a new button that talks to the
    // database should be connected through this as well.
    const auto guarded = [this](void (Tncar_factory_status_category_link_frm::*action)()) {
        return [this, action] {
            try {
                (this->*action)();
            } catch (const std::exception &e) {
                ShowRegisterError(this, e);
            }
        };
    };
    connect(btn_ncar_bmi_model_category, &QAbstractButton::clicked, this,
            guarded(&Tncar_factory_status_category_link_frm::btn_ncar_bmi_model_categoryClick));
    connect(btn_new_modell, &QAbstractButton::clicked, this,
            guarded(&Tncar_factory_status_category_link_frm::btn_new_modellClick));
    connect(btn_delete_model, &QAbstractButton::clicked, this,
            guarded(&Tncar_factory_status_category_link_frm::btn_delete_modelClick));
    connect(btn_exit, &QAbstractButton::clicked, this, [this] { reject(); });
}

// Defined here rather than left implicit, because destroying the unique_ptr members needs the
// complete query and data source types, which this place has.
Tncar_factory_status_category_link_frm::~Tncar_factory_status_category_link_frm() = default;

int Tncar_factory_status_category_link_frm::CurrentCategoryId() const
{
    return keyOf(*qry_FACTORY_STATUS_CATEGORY, tvCategory, "FACTORY_STATUS_CATEGORY_ID");
}

int Tncar_factory_status_category_link_frm::CurrentStatusId() const
{
    return keyOf(*qry_FACTORY_STATUS_CATEGORY_LINK, tvStatus, "FACTORY_STATUS_ID");
}

// Reopens the categories and puts the focus on the one with the given id. If none matches, as when
// the caller passes 0 for "no particular one", the loop leaves the focus where the view has it.
void Tncar_factory_status_category_link_frm::LoadCategories(int locateId)
{
    qry_FACTORY_STATUS_CATEGORY->Close();
    // The language is read again at each load and has to be set before Open, because the names and
    // memos are fetched for it.
    SetRegisterParam(*qry_FACTORY_STATUS_CATEGORY, QStringLiteral("langid"), RegisterLanguageId());
    qry_FACTORY_STATUS_CATEGORY->Open();
    const TField *key = qry_FACTORY_STATUS_CATEGORY->FindField(QStringLiteral("FACTORY_STATUS_CATEGORY_ID"));
    for (int row = 0; key && row < tvCategory->RowCount(); ++row)
        if (qry_FACTORY_STATUS_CATEGORY->ValueAt(tvCategory->RowPosition(row), key).toInt() == locateId) {
            tvCategory->SetFocusedRowIndex(row);
            break;
        }
    // Called directly, since the focus signal cannot be relied on when the focused index stays the
    // same, for example when the first row is wanted and already has the focus.
    qry_FACTORY_STATUS_CATEGORYAfterScroll();
}

void Tncar_factory_status_category_link_frm::qry_FACTORY_STATUS_CATEGORYAfterScroll()
{
    const int category = CurrentCategoryId();
    // Closed before the test below, so that without a focused category the lower list is empty
    // instead of still showing the previous category's statuses. CurrentStatusId then gives 0 as
    // well, and the delete button does nothing.
    qry_FACTORY_STATUS_CATEGORY_LINK->Close();
    if (category <= 0)
        return;
    SetRegisterParam(*qry_FACTORY_STATUS_CATEGORY_LINK, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(*qry_FACTORY_STATUS_CATEGORY_LINK, QStringLiteral("pFACTORY_STATUS_CATEGORY_ID"), category);
    qry_FACTORY_STATUS_CATEGORY_LINK->Open();
}

void Tncar_factory_status_category_link_frm::btn_ncar_bmi_model_categoryClick()
{
    const int current = CurrentCategoryId();
    // The name is read only when a category is focused, as otherwise there is no row position to
    // read from. It is a variable because the chooser takes it by reference.
    QString description =
        current > 0 ? qry_FACTORY_STATUS_CATEGORY
                          ->ValueAt(tvCategory->RowPosition(tvCategory->FocusedRowIndex()),
                                    qry_FACTORY_STATUS_CATEGORY->FindField(QStringLiteral("DESCRIPTION")))
                          .toString()
                    : QString();
    // Opens the category register with modifying allowed and adding not. The list is reloaded
    // whatever comes back, because names or notes may have been changed there.
    const int chosen = ChooseNcarFactoryStatusCategory(current, description, false, false, true);
    LoadCategories(chosen);
}

void Tncar_factory_status_category_link_frm::btn_new_modellClick()
{
    // The category is taken before the chooser opens, so the assignment goes to the one that was
    // focused at the click.
    const int category = CurrentCategoryId();
    if (category <= 0)
        return;
    const int status = ChooseNcarFactoryStatus(0, true, true);
    // Without a chosen status nothing is written, but the list is still reloaded, since statuses
    // can be added and renamed in the chooser. Choosing a status of another category moves it
    // here, because its row has room for one category id.
    if (status > 0)
        RunRegisterProc(QStringLiteral("UPDATE_FACTORY_STATUS_CAT_LINK"),
                        {{QStringLiteral("pFACTORY_STATUS_ID"), status},
                         {QStringLiteral("pFACTORY_STATUS_CATEGORY_ID"), category}});
    qry_FACTORY_STATUS_CATEGORYAfterScroll();
}

void Tncar_factory_status_category_link_frm::btn_delete_modelClick()
{
    const int status = CurrentStatusId();
    if (status <= 0)
        return;
    // Removing uses the same procedure as assigning, with a null category in place of an id. The
    // status itself is not deleted, just its assignment.
    RunRegisterProc(QStringLiteral("UPDATE_FACTORY_STATUS_CAT_LINK"),
                    {{QStringLiteral("pFACTORY_STATUS_ID"), status},
                     {QStringLiteral("pFACTORY_STATUS_CATEGORY_ID"), QVariant()}});
    qry_FACTORY_STATUS_CATEGORYAfterScroll();
}

// ---------------------------------------------------------------------------------
// Routines

int ChooseNcarFactoryStatus(int id, bool allowNew, bool allowModify)
{
    QString description;
    return ChooseNcarFactoryStatus(id, description, allowNew, allowModify);
}

int ChooseNcarFactoryStatus(int id, QString &description, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tfrm_ncar_gkstatus(owner); }, id, description, allowNew,
                              allowModify);
}

// Mind the order of the flags: hideSelect stands between allowNew and allowModify, and as all
// three are bool a mix-up compiles without a warning. It is passed on through RegisterBrowseOnly,
// while the other two go on directly.
int ChooseNcarFactoryStatusCategory(int id, QString &description, bool allowNew, bool hideSelect, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tncar_factory_status_category_frm(owner); }, id,
                              description, allowNew, allowModify, nullptr, RegisterBrowseOnly(hideSelect));
}

void ShowNcarFactoryStatuses()
{
    // The menu's list checks no right of its own: the menu shows it to whom it may.
    OpenRegister([](QWidget *owner) { return new Tfrm_ncar_gkstatus(owner); });
}

void ShowNcarFactoryStatusCategories()
{
    QString description;
    // Opened for upkeep, not for choosing: no starting id, no adding, the select function hidden
    // and modifying allowed. The returned id and the description are therefore ignored.
    ChooseNcarFactoryStatusCategory(0, description, false, true, true);
}

void ShowNcarFactoryStatusCategoryLink()
{
    Tncar_factory_status_category_link_frm w(QApplication::activeWindow());
    try {
        // Loaded before exec, so the lists are filled when the window appears; 0 asks for no
        // particular category. If loading fails the error is shown and the window still opens.
        // With the category query closed the current id is 0, so assigning does nothing.
        w.LoadCategories(0);
    } catch (const std::exception &e) {
        ShowRegisterError(&w, e);
    }
    w.exec();
}

void RegisterNcarFactoryStatuses()
{
    // Turns a plain function into an opener under a given name. The function pointer is captured
    // by value because the stored opener outlives this call. The owner and the arguments are
    // ignored, and true is returned once the window function has come back, whatever the user did
    // in it.
    const auto opener = [](const char *name, void (*open)()) {
        TModuleOpeners::Register(QLatin1String(name), [open](QWidget *, const QVariantList &) {
            open();
            return true;
        });
    };
    // These names are the keys by which the windows are requested, so renaming one here means
    // renaming it wherever it is asked for.
    opener("Tfrm_ncar_gkstatus", &ShowNcarFactoryStatuses);
    opener("Open_ncar_factory_status_category", &ShowNcarFactoryStatusCategories);
    opener("Open_ncar_factory_status_category_link", &ShowNcarFactoryStatusCategoryLink);
}
