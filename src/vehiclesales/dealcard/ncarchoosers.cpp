/*
 * Defines three registers (financing types, storing positions and model categories) and opens them
 * as choosers, browsers or edit dialogs. Each definition is a TRegisterDef holding the list query,
 * columns, rights, dialog fields and hooks, which the shared register windows work from. The small
 * window classes only bind a definition to a window, and the free functions give
 * ChooseFromRegister a factory for such a window. The financing type has a dialog of its own with
 * a partner and a bank account, filled by a hook when it opens and read by another hook for
 * saving.
 */
#include "vehiclesales/dealcard/ncarchoosers.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "shell/neighbourservices.h"
#include "vehiclesales/common/vhccodefields.h"
#include "vehiclesales/common/vhcregisterbuttons.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

using namespace qiro::masterdata;

namespace {

// A chooser over a list of names: the register's window, its list and its rights; rows
// are kept elsewhere (the deal card only chooses them). A list whose rows carry a deleted
// mark leaves the deleted ones out unless "Deleted too" is ticked.
TRegisterDef nameRegister(const char *window, int captionId, const char *caption, const char *table,
                          const QString &select, bool deletedMark, const char *viewRight, const char *editRight)
{
    TRegisterDef d;
    d.SetWindow(QLatin1String(window), captionId, QString::fromUtf8(caption), QString());
    d.SetTable(QLatin1String(table), QLatin1String(table), QStringLiteral("id"), QStringLiteral("ID"));
    d.listSql = {select};
    if (deletedMark) {
        // The filter starts with "and" and uses the alias tab, so the select passed in must name
        // its table tab and already have a where clause. The financing types end in "where 1 = 1"
        // for this reason.
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.listSql.append(d.liveFilter);
        d.filterLine = 1;
    }
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true}};
    d.viewRight = QLatin1String(viewRight);
    d.editRight = QLatin1String(editRight);
    // A register given an empty view right is opened as a chooser without a rights check.
    d.chooserChecksRights = !d.viewRight.isEmpty();
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) { VhcRegisterButtonsFollowRows(w); };
    return d;
}

// The cast is unchecked. It holds because the financing register's dialogFactory makes exactly
// this class, so use it only in that register's hooks.
Tncar_finance_type_insupd_frm &financeDialog(TMasterEditDialog &dialog)
{
    return static_cast<Tncar_finance_type_insupd_frm &>(dialog);
}

} // namespace

// The definition is built on the first call and kept until the program ends, so windows and
// dialogs can go on using the reference. The same holds for the other two registers.
const TRegisterDef &NcarFinanceTypeRegister()
{
    static const TRegisterDef def = [] {
        // The name of the user's language where one is kept, else the type's own.
        TRegisterDef d = nameRegister(
            "ncar_finance_type_frm", 2204610, "UGK finanszírozás típusok", "ncar_finance_type",
            QStringLiteral("select tab.id ID, tab.deleted DELETED, tab.limit_ LIMIT_, nvl(pn.description, tab.name) "
                           "DESCRIPTION, pn.memo MEMO, tab.cus_id CUS_ID, get_cus_name_by_id(tab.cus_id) CUS_NAME, "
                           "tab.account_no ACCOUNT_NO from ncar_finance_type tab left join params_name pn on "
                           "pn.table_id = get_table_id('ncar_finance_type') and pn.lang_id = :langid and "
                           "pn.record_id = tab.id where 1 = 1"),
            true, "func_car_discount_view", "func_car_discount_edit");
        TRegisterColumn limit{QStringLiteral("LIMIT_"), 2204614, QStringLiteral("Limit")};
        limit.displayFormat = QStringLiteral("#,##0");
        // The limit goes between the name and the deleted mark. The query also gives partner and
        // account, which have no column here; LoadPartner looks for values under those same names.
        d.columns.insert(1, limit);
        d.columns.append({QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true});
        d.deleteTextId = 1000141;
        d.SetDialog(QStringLiteral("ncar_finance_type_insupd_frm"), {2204611, 2204612, 2204613},
                    {QStringLiteral("Új jármű finanszírozás típus"), QStringLiteral("Jármű finanszírozás típus módosítása"),
                     QStringLiteral("Jármű finanszírozás típus adatai")},
                    QString());
        // Makes the dialog with the partner and account fields. The hooks below cast to this
        // class, so the factory and the casts must change together.
        d.dialogFactory = &MakeRegisterDialog<Tncar_finance_type_insupd_frm>;
        // LoadPartner finds this field by the name ceLimit to set its number format, so the two
        // names must stay the same.
        TRegisterField limitField{QStringLiteral("ceLimit"), QStringLiteral("LIMIT_"), QStringLiteral("plimit"), 2204615,
                                  QStringLiteral("Limit")};
        limitField.kind = TFieldKind::Float;
        limitField.maximum = 1e15;
        d.fields = {VhcNameField("eDescription", "pdescription"), VhcMemoField("mMemo", "pmemo"), limitField};
        d.insertProc = QStringLiteral("INSERT_NCAR_FINANCE_TYPE");
        d.updateProc = QStringLiteral("UPDATE_NCAR_FINANCE_TYPE");
        // One name per language, deleted types too, whatever the case.
        SetVhcDuplicateCheck(d,
                             QStringLiteral("select tab.id from ncar_finance_type tab join params_name pn on "
                                            "pn.record_id = tab.id and pn.table_id = get_table_id('ncar_finance_type') "
                                            "where nls_upper(pn.description) = upper(:pcode) and pn.lang_id = :plang"),
                             "eDescription");
        // The partner and account are not among the register's fields, so they are filled here and
        // added to the saved parameters by the next hook.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) { financeDialog(dialog).LoadPartner(); };
        // Adds partner and account to the parameters of the insert or update procedure. A partner
        // that was typed but not chosen has id 0 and is saved as null, and so is an account of
        // blanks only.
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            Tncar_finance_type_insupd_frm &f = financeDialog(dialog);
            const int partner = f.ce_customer->CustomValue().toInt();
            params.append({QStringLiteral("pCUS_ID"), partner > 0 ? QVariant(partner) : QVariant()});
            const QString account = f.e_banknumber->currentText().trimmed();
            params.append({QStringLiteral("pACCOUNT_NO"), account.isEmpty() ? QVariant() : QVariant(account)});
        };
        return d;
    }();
    return def;
}

// Positions keep their name in their own table, not per language in params_name. Rows without a
// description are not listed.
const TRegisterDef &NcarStoringPositionRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d =
            nameRegister("ncar_storing_position_frm", 2204670, "UGK lokátor pozíciók", "ncar_storing_position",
                         QStringLiteral("select tab.ncar_storing_position_id ID, tab.description DESCRIPTION, "
                                        "tab.deleted DELETED from ncar_storing_position tab where tab.description is "
                                        "not null"),
                         true, "func_car_discount_view", "func_car_discount_edit");
        // Repeats the table setting made by nameRegister, because the key column here is
        // ncar_storing_position_id and not id. The query still returns it under the name ID.
        d.SetTable(QStringLiteral("ncar_storing_position"), QStringLiteral("ncar_storing_position"),
                   QStringLiteral("ncar_storing_position_id"), QStringLiteral("ID"));
        d.columns.append({QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true});
        d.deleteTextId = 1000141;
        d.SetDialog(QStringLiteral("ncar_storing_position_insupd_frm"), {2204671, 2204672, 2204673},
                    {QStringLiteral("Új jármű lokátor pozíció"), QStringLiteral("Jármű lokátor pozíció módosítása"),
                     QStringLiteral("Jármű lokátor pozíció adatai")},
                    QString());
        d.fields = {VhcNameField("eDescription", "pdescription")};
        d.insertProc = QStringLiteral("INSERT_NCAR_STORING_POSITION");
        d.updateProc = QStringLiteral("UPDATE_NCAR_STORING_POSITION");
        // One name for all languages.
        d.langParam.clear();
        d.commitParam = false;
        // The check has no condition on the deleted mark, so a name held by a deleted position is
        // refused as well. It has no language condition either, as a position has one name for
        // all.
        SetVhcDuplicateCheck(d,
                             QStringLiteral("select ncar_storing_position_id from ncar_storing_position where "
                                            "nls_upper(description) = upper(:pcode)"),
                             "eDescription");
        return d;
    }();
    return def;
}

// The new-vehicle model categories of the manufacturer's statistics: a number, the code
// the report pages find a row by (kept by the server, not edited here) and a name and
// memo per language. A category without a name in the user's language is not listed.
const TRegisterDef &NcarBmiModelCategoryRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ncar_bmi_model_category_frm"), 2204422,
                    QStringLiteral("Új jármű BMI modell kategóriák"), QStringLiteral("html/ncar_bmi_model_category.html"));
        d.SetTable(QStringLiteral("NCAR_BMI_MODEL_CATEGORY"), QStringLiteral("ncar_bmi_model_category"),
                   QStringLiteral("bmi_model_category"), QStringLiteral("BMI_MODEL_CATEGORY"));
        // The plain join to params_name is what leaves out categories without a name in the
        // language. The financing types use a left join and fall back on the type's own name
        // instead.
        d.listSql = {QStringLiteral("select tab.bmi_model_category BMI_MODEL_CATEGORY, tab.code CODE, pn.description "
                                    "DESCRIPTION, pn.memo MEMO from params_name pn, ncar_bmi_model_category tab where "
                                    "pn.table_id = get_table_id('ncar_bmi_model_category') and pn.record_id = "
                                    "tab.bmi_model_category and pn.lang_id = :langid")};
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("BMI_MODEL_CATEGORY"), 2102161, QStringLiteral("Kategória")}};
        d.viewRight = QStringLiteral("func_car_discount_view");
        d.editRight = QStringLiteral("func_car_discount_edit");
        d.chooserChecksRights = true;
        d.newTextId = 1000032;
        d.SetDialog(QStringLiteral("ncar_bmi_model_category_insupd_frm"), {2204423, 2204424, 2204425},
                    {QStringLiteral("Új jármű BMI modell kategóriák"), QStringLiteral("Új jármű BMI modell kategóriák"),
                     QStringLiteral("Új jármű BMI modell kategóriák")},
                    QStringLiteral("html/ncar_bmi_model_category.html#ncar_bmi_model_category_insupd"));
        // The parameter name is left empty because the write hook reads this field itself and
        // sends it as pid.
        TRegisterField number{QStringLiteral("e_category"), QStringLiteral("BMI_MODEL_CATEGORY"), QString(), 2102161,
                              QStringLiteral("Kategória")};
        number.kind = TFieldKind::Integer;
        // Nine digits still fit in an int, so the toInt calls in the hooks below cannot overflow.
        number.maximum = 999999999;
        d.fields = {number, VhcNameField("e_description", "pdescription"), VhcMemoField("m_memo", "pmemo")};
        d.updateProc = QStringLiteral("UPDATE_NCAR_BMI_MODEL_CATEGORY");
        d.hooks.setupWindow = [](TMasterRegisterForm &w) {
            // Categories are kept, never deleted.
            w.b_del_rec->hide();
        };
        // Nor by the Delete key of the list.
        d.hooks.keyDown = [](TMasterRegisterForm &, int key, Qt::KeyboardModifiers) { return key == Qt::Key_Delete; };
        // The cast counts on the field being a QSpinBox, which goes with its Integer kind above.
        // Another kind of editor would give a null pointer here.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            auto *number = qobject_cast<QSpinBox *>(dialog.Field(QStringLiteral("e_category")));
            number->setAlignment(Qt::AlignCenter);
            number->setGroupSeparatorShown(true);
            number->setButtonSymbols(QAbstractSpinBox::NoButtons);
            // The number is chosen only for a new category.
            number->setReadOnly(dialog.mode != 0);
        };
        // Checks the name and, for a new category, the number before anything is written. Renaming
        // category 12 to a name held by 15 finds 15, which is not 12, and is refused; keeping its
        // own name finds 12 and passes. A new category typed as 12 when 12 exists counts 1 and is
        // refused at the number field.
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            const int typed = dialog.Value(QStringLiteral("e_category")).toInt();
            const QVariantMap named = RegisterQueryRow(
                QStringLiteral("select tab.bmi_model_category ID from ncar_bmi_model_category tab, params_name pn where "
                               "pn.table_id = get_table_id('ncar_bmi_model_category') and pn.record_id = "
                               "tab.bmi_model_category and pn.lang_id = :plang and upper(pn.description) = :pname"),
                {{QStringLiteral("plang"), dialog.langId},
                 {QStringLiteral("pname"), dialog.Text(QStringLiteral("e_description")).toUpper()}});
            const int found = named.value(QStringLiteral("ID")).toInt();
            int count = 0;
            // In mode 1 the number belongs to the record being changed and is bound to exist, so
            // it is not counted.
            if (dialog.mode != 1)
                count = RegisterQueryRow(QStringLiteral("select count(*) N from ncar_bmi_model_category where "
                                                        "bmi_model_category = :pid"),
                                         {{QStringLiteral("pid"), typed}})
                            .value(QStringLiteral("N"))
                            .toInt();
            // A new category (number 0) is not checked for a name another one has.
            if (found > 0 && found != dialog.recordId && dialog.recordId > 0)
                return dialog.Refuse(1000335, QStringLiteral("Duplicated description!"), QStringLiteral("e_description"));
            if (count > 0 && dialog.mode == 0)
                return dialog.Refuse(1002037, QStringLiteral("Code already exists!"), QStringLiteral("e_category"));
            return true;
        };
        // Replaces the register's usual writing, and the parameters prepared for it are ignored.
        // One procedure serves both new and changed categories, which is why no insert procedure
        // is named above.
        d.hooks.write = [](TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &) {
            // A change uses the record's own number, whatever the field shows, while a new
            // category uses the typed one. A typed 0 is sent as null.
            const int id = dialog.mode == 1 ? dialog.recordId : dialog.Value(QStringLiteral("e_category")).toInt();
            const QVariantMap out = RunRegisterProc(
                QStringLiteral("UPDATE_NCAR_BMI_MODEL_CATEGORY"),
                {{QStringLiteral("pid"), id > 0 ? QVariant(id) : QVariant()},
                 {QStringLiteral("plang"), dialog.langId},
                 {QStringLiteral("pdescription"), dialog.Text(QStringLiteral("e_description"))},
                 {QStringLiteral("pmemo"), dialog.Text(QStringLiteral("m_memo"))}},
                {QStringLiteral("pid")});
            // For a new category the number is taken from the procedure's answer, so recordId is
            // right even when null was sent.
            if (dialog.mode == 0)
                dialog.recordId = out.value(QStringLiteral("pid")).toInt();
        };
        // Editing from the list goes through the same function that other callers use, with name
        // and memo taken from the row. The function fetches this definition again, which works
        // because hooks run after the definition is complete, not while it is being built.
        d.hooks.editRecord = [](TMasterRegisterForm &, int mode, int id, int langId, const QVariantMap &values,
                                int &savedId) {
            return ShowNcarBmiModelCategoryEdit(id, langId, mode, values.value(QStringLiteral("DESCRIPTION")).toString(),
                                                values.value(QStringLiteral("MEMO")).toString(), savedId);
        };
        return d;
    }();
    return def;
}

// Like the two constructors below, this only hands the shared definition to the base class, which
// builds the window from it.
Tncar_storing_position_frm::Tncar_storing_position_frm(QWidget *owner)
    : TMasterRegisterForm(NcarStoringPositionRegister(), owner)
{
}

Tncar_bmi_model_category_frm::Tncar_bmi_model_category_frm(QWidget *owner)
    : TMasterRegisterForm(NcarBmiModelCategoryRegister(), owner)
{
}

Tncar_finance_type_frm::Tncar_finance_type_frm(QWidget *owner) : TMasterRegisterForm(NcarFinanceTypeRegister(), owner)
{
}

// For callers that need only the id and the name: the limit is read and dropped. Selecting,
// changing and adding are all allowed.
int ChooseNcarFinanceTypeFromRegister(int id, QString &name)
{
    double limit = 0;
    return ChooseNcarFinanceType(id, name, limit, false, true, true);
}

// Opens the financing types at the given id and returns the chosen one with its limit. The two
// rights are passed on in the opposite order to this signature, new before modify, so take care
// when changing either call.
int ChooseNcarFinanceType(int id, QString &name, double &limit, bool hideSelect, bool allowModify, bool allowNew)
{
    TChooseResult result;
    const int chosen = ChooseFromRegister([](QWidget *owner) { return new Tncar_finance_type_frm(owner); }, id, name,
                                          allowNew, allowModify, nullptr, RegisterBrowseOnly(hideSelect), &result);
    // Without a returned row the caller's limit stays as it was, so give it a starting value
    // before the call.
    if (!result.row.isEmpty())
        limit = result.row.value(QStringLiteral("LIMIT_")).toDouble();
    return chosen;
}

// Opens the register for browsing, with nothing preselected. Name and limit are there only because
// the call needs them.
void ShowNcarFinanceTypes()
{
    QString name;
    double limit = 0;
    ChooseNcarFinanceType(0, name, limit, true, true, true);
}

// The same browsing mode for storing positions; the name that comes back is dropped.
void ShowNcarStoringPositions()
{
    QString name;
    ChooseFromRegister([](QWidget *owner) { return new Tncar_storing_position_frm(owner); }, 0, name, true, true,
                       nullptr, RegisterBrowseOnly(true));
}

// ---------------------------------------------------------------------------------
// The financing type's dialog: its partner and the partner's bank account.

Tncar_finance_type_insupd_frm::Tncar_finance_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(NcarFinanceTypeRegister(), owner)
{
    // The base class has already laid out the register's own fields, so the partner goes in the
    // first free row and the account in the one after it.
    const int row = editLayout->rowCount();
    auto *lbCustomer = new QLabel(GetLangText(1001005, QStringLiteral("Név")), pnl_edit);
    ce_customer = new TZComboEdit(pnl_edit);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    lbCustomer->setBuddy(ce_customer);
    editLayout->addWidget(lbCustomer, row, 0);
    editLayout->addWidget(ce_customer, row, 1);
    auto *lbBank = new QLabel(GetLangText(1011240, QStringLiteral("Bankszámlaszám")), pnl_edit);
    e_banknumber = new QComboBox(pnl_edit);
    e_banknumber->setObjectName(QStringLiteral("e_banknumber"));
    lbBank->setBuddy(e_banknumber);
    editLayout->addWidget(lbBank, row + 1, 0);
    editLayout->addWidget(e_banknumber, row + 1, 1);
    // QComboBox has no signal for receiving the focus, so eventFilter watches for it and loads the
    // accounts at that moment.
    e_banknumber->installEventFilter(this);
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_customerButtonClick(); });
    // Only typing counts as a change of partner. The setText calls in LoadPartner and after a
    // choice do not emit textEdited, so the id set next to them is kept.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] { ce_customerChange(); });
    // A name typed without choosing a partner opens the chooser when the field is left. When the
    // focus has gone to Cancel it does not, so the dialog can be given up without choosing first.
    connect(ce_customer, &QLineEdit::editingFinished, this, [this] {
        if (!ce_customer->text().trimmed().isEmpty() && ce_customer->CustomValue().toInt() <= 0 &&
            !btn_Cancel->hasFocus())
            ce_customerButtonClick();
    });
}

// Fills what the register's own fields do not cover, and runs from the setupDialog hook each time
// that hook is called.
void Tncar_finance_type_insupd_frm::LoadPartner()
{
    // A limit reads in thousands.
    if (auto *limit = qobject_cast<QDoubleSpinBox *>(Field(QStringLiteral("ceLimit")))) {
        // The locale's number options can suppress group separators, in which case switching them
        // on in the spin box would show nothing. Clearing the options first lets 1500000 read as
        // 1,500,000 in an English locale.
        QLocale grouped = limit->locale();
        grouped.setNumberOptions(QLocale::DefaultNumberOptions);
        limit->setLocale(grouped);
        limit->setGroupSeparatorShown(true);
    }
    ce_customer->setText(extra.value(QStringLiteral("CUS_NAME")).toString());
    // A type without a partner gives 0 here, which the rest of the dialog reads as none chosen.
    ce_customer->SetCustomValue(extra.value(QStringLiteral("CUS_ID")).toInt());
    e_banknumber->clear();
    const QString account = extra.value(QStringLiteral("ACCOUNT_NO")).toString();
    if (!account.isEmpty()) {
        // Only the stored account is put in the list. The partner's other accounts are read when
        // the box gets the focus, so opening the dialog needs no query for them.
        e_banknumber->addItem(account);
        e_banknumber->setCurrentIndex(0);
    }
    // In mode 2 the record is only shown. These two widgets were added outside the register's
    // fields, so they are locked here.
    if (mode == 2)
        for (QWidget *w : {static_cast<QWidget *>(ce_customer), static_cast<QWidget *>(e_banknumber)})
            w->setEnabled(false);
}

// Another partner's accounts are not this one's: the list empties.
void Tncar_finance_type_insupd_frm::ce_customerChange()
{
    // The typed text no longer stands for the chosen partner. Until one is chosen again, saving
    // sends null for the partner.
    ce_customer->SetCustomValue(0);
    e_banknumber->clear();
}

// The chooser starts from the text and partner now in the field. If it is given up, the field, the
// id and the accounts stay as they are.
void Tncar_finance_type_insupd_frm::ce_customerButtonClick()
{
    QString text = ce_customer->text();
    const int before = ce_customer->CustomValue().toInt();
    const int id = TNeighbourServices::ChooseCustomer(this, before, text, 0);
    if (id <= 0)
        return;
    ce_customer->setText(text);
    ce_customer->SetCustomValue(id);
    // Choosing the same partner again keeps the selected account. After typing, the former id is
    // already 0 and ce_customerChange has emptied the list.
    if (id != before)
        e_banknumber->clear();
}

// The partner's accounts, one a line; a single one is taken at once.
void Tncar_finance_type_insupd_frm::e_banknumberEnter()
{
    // Without a chosen partner there is nothing to look up, and the box stays as it is.
    const int partner = ce_customer->CustomValue().toInt();
    if (partner <= 0)
        return;
    try {
        const QString accounts =
            RegisterQueryRow(QStringLiteral("select bank_accountno from customer where cus_id = :pcus_id"),
                             {{QStringLiteral("pcus_id"), partner}})
                .value(QStringLiteral("BANK_ACCOUNTNO"))
                .toString();
        // Remembered before clearing, because the list is read again each time the box gets the
        // focus and would otherwise lose the selection.
        const QString current = e_banknumber->currentText();
        e_banknumber->clear();
        QStringList lines;
        // Blank lines and outer spaces are dropped: text with the lines "A", an empty one and " B
        // " gives the two entries "A" and "B".
        for (const QString &line : accounts.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        e_banknumber->addItems(lines);
        // With several accounts the one selected before is looked for. If it is not among them, or
        // there are none at all, the index is -1 and nothing is selected.
        e_banknumber->setCurrentIndex(lines.size() == 1 ? 0 : int(lines.indexOf(current)));
    } catch (const std::exception &e) {
        // The call comes from an event filter, and Qt does not support exceptions passing through
        // its event handling, so the error is shown here. A failed query leaves the list
        // untouched, since clearing comes after it.
        ShowRegisterError(this, e);
    }
}

// The event goes on to the base class in every case, so the box still takes the focus normally
// after its accounts are loaded.
bool Tncar_finance_type_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_banknumber && event->type() == QEvent::FocusIn)
        e_banknumberEnter();
    return TMasterEditDialog::eventFilter(watched, event);
}

// One permission covers both adding and changing, so it is passed twice. The return value is the
// chosen category's number, as ChooseFromRegister gives it.
int ShowNcarBmiModelCategories(int id, QString &name, bool modifyAllowed, bool browse)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tncar_bmi_model_category_frm(owner); }, id, name,
                              modifyAllowed, modifyAllowed, nullptr, RegisterBrowseOnly(browse));
}

// Opens the categories for browsing with adding and changing allowed; the name is a placeholder
// for the call.
void BrowseNcarBmiModelCategories()
{
    QString name;
    ShowNcarBmiModelCategories(0, name, true, true);
}

// Opens the edit dialog for one category without its list window. The number, name and memo go in
// under the column names of the list query, as if they came from a row of the list. The register's
// editRecord hook comes through here too.
bool ShowNcarBmiModelCategoryEdit(int id, int langId, int mode, const QString &name, const QString &memo,
                                  int &resultId)
{
    return EditRegisterRecord(NcarBmiModelCategoryRegister(), id, langId, mode,
                              {{QStringLiteral("BMI_MODEL_CATEGORY"), id},
                               {QStringLiteral("DESCRIPTION"), name},
                               {QStringLiteral("MEMO"), memo}},
                              resultId);
}

bool ChooseNcarStoringPositionFromRegister(QString &text)
{
    // Opened without a key: a position comes back only when one was chosen.
    QString name = text;
    // The chooser works on a copy of the text, so when nothing is chosen the caller's text is
    // unchanged and the result is false. The position's id is used only for this test; the caller
    // gets the name.
    if (ChooseFromRegister([](QWidget *owner) { return new Tncar_storing_position_frm(owner); }, 0, name, true,
                           true) <= 0)
        return false;
    text = name;
    return true;
}
