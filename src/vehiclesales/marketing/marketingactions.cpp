/*
 * Lists marketing actions by category, edits or views one of them, and lets other code pick one
 * together with its discounts. A single static definition holds the SQL, columns, fields and
 * stored procedure names, and its hooks cast the generic register and dialog to the two classes
 * implemented here. The register's category key and its expired box feed the list query; a row's
 * values then reach the dialog through its `extra` map, keyed by upper-case column names. On
 * saving, the values that are not plain register fields go back as procedure parameters. The
 * functions at the end open the register, show one action read-only, or run the register as a
 * chooser.
 */
#include "vehiclesales/marketing/marketingactions.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/sites/brands.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/common/vhcregisterbuttons.h"
#include "vehiclesales/marketing/actioncategories.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The order matters: index 0 becomes the view right and index 1 the edit right of the definition
// below.
const char *const maRight[] = {"func_car_discount_view", "func_car_discount_edit"};

// The key of a look-up field: 0 when none was chosen.
int maKey(const TZComboEdit *edit)
{
    return edit->CustomValue().toInt();
}

// Turns "nothing chosen" into a database null, so key 12 is sent as 12 while key 0 is sent as null
// and not as an id of 0.
QVariant maKeyOrNull(const TZComboEdit *edit)
{
    return maKey(edit) > 0 ? QVariant(maKey(edit)) : QVariant();
}

// Tests the text and not the date value, so a blank field is stored as null.
QVariant maDateOrNull(TZDateEdit *edit)
{
    return edit->HasDateText() ? QVariant(qiro::ToQDate(edit->Date())) : QVariant();
}

// A null column gives an invalid QDate, which empties the field; without that branch the date of
// the previous record could stay visible.
void maSetDate(TZDateEdit *edit, const QVariant &value)
{
    const QDate day = value.toDate();
    if (day.isValid())
        edit->SetDate(qiro::ToDateTime(day));
    else
        edit->clear();
}

} // namespace

// The definition is built once, on the first call, and the same object is returned afterwards. The
// list, the dialog and the functions at the end of the code all read it, so a change here reaches
// each of them.
const TRegisterDef &MarketingActionRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("action_frm"), 1000196, QStringLiteral("Marketing akciók"), QString());
        d.SetTable(QStringLiteral("ACTION"), QStringLiteral("action"), QStringLiteral("action_id"),
                   QStringLiteral("ACTION_ID"));
        // The entries are parts of one statement. The first must stay a complete select without a
        // where clause, because ViewMarketingAction takes it alone and appends its own condition
        // on the id.
        d.listSql = {
            QStringLiteral(
                "select a.action_id, a.guid action_guid, a.action_category_id, a.action_code, "
                "paramsname('ACTION', :langid, a.action_id) description, paramsmemo('ACTION', :langid, a.action_id) "
                "memo, a.action_date_begin, a.action_date_end, a.cus_discount_price, a.cus_discount_rate, "
                "a.sup_discount_price, a.sup_discount_rate, a.vin_number, a.brand_id, a.model_id, a.type_id, "
                "a.design_id, a.motortype_id, a.model_year_id, a.expired, a.deleted, "
                "paramsname('ACTION_CATEGORY', :langid, a.action_category_id) action_category_desc, "
                "b.brand brand_desc, m.model model_desc, t.type type_desc, d.design design_desc, "
                "mt.motortype motortype_desc, GET_CAR_MODEL_YEAR_DESC(a.model_year_id) model_year_desc "
                "from action a left join ncar_brand b on b.brand_id = a.brand_id "
                "left join ncar_model m on m.model_id = a.model_id "
                "left join ncar_type t on t.car_type_id = a.type_id "
                "left join ncar_design d on d.design_id = a.design_id "
                "left join ncar_motortype mt on mt.ncar_motortype_id = a.motortype_id"),
            // Until a category is chosen the list stays empty (no category 0).
            QStringLiteral("where a.action_category_id = :pcategory and (:pexpired = 'y' or a.expired is null)"),
            QStringLiteral("and a.deleted is null")};
        // Counted from 0, entry 2 of listSql is the condition on deleted rows, the same text as
        // liveFilter. Adding or moving an entry before it means changing this number too.
        d.filterLine = 2;
        d.liveFilter = QStringLiteral("and a.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("ACTION_CODE"), 1000150, QStringLiteral("Kód")},
                     {QStringLiteral("ACTION_DATE_BEGIN"), 0, QStringLiteral("Akció kezdete")},
                     {QStringLiteral("ACTION_DATE_END"), 0, QStringLiteral("Akció vége")},
                     {QStringLiteral("ACTION_CATEGORY_DESC"), 2102004, QStringLiteral("Akció kategória")},
                     {QStringLiteral("EXPIRED"), 0, QStringLiteral("Lejárt"), false, false, false},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        // These positions count from 0 in the list above: 5 is EXPIRED and 6 is DELETED. A column
        // inserted before them shifts both numbers.
        d.columns[5].checkBox = true;
        d.columns[6].checkBox = true;
        d.viewRight = QString::fromLatin1(maRight[0]);
        d.editRight = QString::fromLatin1(maRight[1]);
        d.deleteTextId = 1000141;
        d.SetDialog(QStringLiteral("action_insupd_frm"), {1000197, 1000198, 1000199},
                    {QStringLiteral("Új marketing akció"), QStringLiteral("Marketing akció módosítása"),
                     QStringLiteral("Marketing akció")},
                    QString());
        // The control name is also a key: validate refuses by "e_description" and btn_OKNEWClick
        // looks the field up by it, so a rename has to be made in all these places.
        TRegisterField description{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés")};
        description.maxLength = 40;
        description.firstFocus = true;
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                            QStringLiteral("Megjegy&zés")};
        memo.kind = TFieldKind::Memo;
        memo.maxLength = 4000;
        TRegisterField code{QStringLiteral("e_code"), QStringLiteral("ACTION_CODE"), QStringLiteral("paction_code"),
                            1000151, QStringLiteral("&Kód")};
        code.maxLength = 40;
        TRegisterField expired{QStringLiteral("cb_expired"), QStringLiteral("EXPIRED"), QStringLiteral("pEXPIRED"),
                               0, QStringLiteral("Lejárt")};
        expired.kind = TFieldKind::Check;
        TRegisterField deleted{QStringLiteral("cb_deleted"), QStringLiteral("DELETED"), QStringLiteral("pDELETED"),
                               1000267, QStringLiteral("Törölt")};
        deleted.kind = TFieldKind::Check;
        d.fields = {description, memo, code, expired, deleted};
        d.insertProc = QStringLiteral("INSERT_ACTION");
        d.updateProc = QStringLiteral("UPDATE_ACTION");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("plang");
        // A code belongs to one action only, whatever its letter case.
        d.duplicateSql = QStringLiteral("select action_id from action where action_code is not null and "
                                        "upper(action_code) = upper(:pcode)");
        // Must equal the name of the code field defined above, since the duplicate check refers to
        // the control by this text.
        d.duplicateField = QStringLiteral("e_code");
        d.duplicateTextId = 0;
        d.duplicateText = QStringLiteral("Duplicated code !");
        // Fills the two parameters of the where line before the query opens. With the box
        // unchecked pexpired is 'n', so rows with a null EXPIRED remain; with 'y' that condition
        // is true for every row. The EXPIRED column is shown just in the second case, as in the
        // first it would be empty throughout. The casts in these hooks rely on the definition
        // being used with Taction_frm and Taction_insupd_frm.
        d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &q) {
            auto &form = static_cast<Taction_frm &>(w);
            SetRegisterParam(q, QStringLiteral("pcategory"), form.CategoryId());
            SetRegisterParam(q, QStringLiteral("pexpired"),
                             form.cbx_expired_too->isChecked() ? QStringLiteral("y") : QStringLiteral("n"));
            form.tv->ColumnByFieldName(QStringLiteral("EXPIRED"))->SetVisible(form.cbx_expired_too->isChecked());
        };
        // A new action takes its category from the register, so the New button needs a chosen
        // category besides the allowNew permission.
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
            auto &form = static_cast<Taction_frm &>(w);
            form.b_new_rec->setEnabled(form.allowNew && form.CategoryId() > 0);
            VhcRegisterButtonsFollowRows(w);
        };
        // Presets for a new action. The keys are the list's column names in upper case because
        // TakeValues and validate read them under exactly these names.
        d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
            auto &form = static_cast<Taction_frm &>(w);
            values.insert(QStringLiteral("ACTION_CATEGORY_ID"), form.CategoryId());
            values.insert(QStringLiteral("ACTION_CATEGORY_DESC"), form.ce_action_category->text());
            // The brand is preset just when the data module exists and has a current brand;
            // otherwise the action starts without one. It stays editable in the dialog.
            if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->CurrentBrandId() > 0) {
                values.insert(QStringLiteral("BRAND_ID"), dm->CurrentBrandId());
                values.insert(QStringLiteral("BRAND_DESC"), dm->CurrentBrandName());
            }
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) { static_cast<Taction_insupd_frm &>(dlg).TakeValues(); };
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            auto &f = static_cast<Taction_insupd_frm &>(dlg);
            // The category is read from the values handed to the dialog, where its field is
            // read-only. The user cannot supply it there, which is why the focus goes to Cancel
            // and not to an input.
            if (f.extra.value(QStringLiteral("ACTION_CATEGORY_ID")).toInt() <= 0) {
                AppMessageDlgByID(2102112, mtWarning, mbOK, QStringLiteral("Action category required !"));
                f.btn_Cancel->setFocus();
                return false;
            }
            // A description made of blanks counts as missing.
            if (f.Text(QStringLiteral("e_description")).trimmed().isEmpty())
                return f.Refuse(1000275, QStringLiteral("Description required !"), QStringLiteral("e_description"));
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            static_cast<Taction_insupd_frm &>(dlg).AddParams(params);
        };
        d.dialogFactory = MakeRegisterDialog<Taction_insupd_frm>;
        return d;
    }();
    return def;
}

// ---------------------------------------------------------------------------------
// The register.

Taction_frm::Taction_frm(QWidget *owner) : TMasterRegisterForm(MarketingActionRegister(), owner)
{
    cbx_deleted_too->setText(GetLangText(2102003, QStringLiteral("&Törölttek is")));
    cbx_expired_too = new QCheckBox(GetLangText(0, QStringLiteral("Lejártak is")), this);
    cbx_expired_too->setObjectName(QStringLiteral("cbx_expired_too"));
    buttonRow->insertWidget(buttonRow->indexOf(cbx_deleted_too) + 1, cbx_expired_too);
    // `clicked` comes from the user's action and not from setChecked, so code can set the box
    // without triggering a reload.
    connect(cbx_expired_too, &QCheckBox::clicked, this, [this] { RefreshList(); });

    ce_action_category = new TZComboEdit(this);
    ce_action_category->setObjectName(QStringLiteral("ce_action_category"));
    ce_action_category->SetCustomValue(0);
    auto *label = new QLabel(GetLangText(2102004, QStringLiteral("Akció kategória")), this);
    label->setBuddy(ce_action_category);
    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(ce_action_category, 1);
    // Index 0 puts the category row above everything the base form has laid out. It depends on the
    // base using a box layout; with another kind the row would not be inserted.
    if (auto *main = qobject_cast<QBoxLayout *>(layout()))
        main->insertLayout(0, top);
    connect(ce_action_category, &TZComboEdit::OnButtonClick, this, [this] { ce_action_categoryButtonClick(); });
    // A typed text is no chosen category: the list waits for one.
    connect(ce_action_category, &QLineEdit::textEdited, this, [this] {
        // Only the first keystroke after a choice reloads the list, which empties it; further
        // typing finds the key already 0 and costs no query.
        if (CategoryId() == 0)
            return;
        ce_action_category->SetCustomValue(0);
        RefreshList();
    });
    // Leaving the field or pressing Enter with text that has no key opens the category chooser
    // with that text. Blank text is left alone, so the user can leave an empty field without a
    // chooser appearing.
    connect(ce_action_category, &QLineEdit::editingFinished, this, [this] {
        if (!ce_action_category->text().trimmed().isEmpty() && CategoryId() == 0)
            ce_action_categoryButtonClick();
    });
}

void Taction_frm::showEvent(QShowEvent *e)
{
    TMasterRegisterForm::showEvent(e);
    // Nothing is listed before a category is chosen: the user starts there.
    b_new_rec->setEnabled(allowNew && CategoryId() > 0);
    // Runs after the base's showEvent, so this focus request is the later one.
    if (CategoryId() <= 0)
        ce_action_category->setFocus();
}

int Taction_frm::CategoryId() const
{
    return maKey(ce_action_category);
}

// Sets the text and the key but does not reload. The button handler refreshes by itself
// afterwards, and ChooseMarketingAction calls this on a form it has just created. setText does not
// emit textEdited, so the handler that resets the key to 0 stays out of it.
void Taction_frm::SetCategory(int categoryId, const QString &name)
{
    ce_action_category->setText(name);
    ce_action_category->SetCustomValue(categoryId);
}

void Taction_frm::ce_action_categoryButtonClick()
{
    QString name = ce_action_category->text();
    const int before = CategoryId();
    const int chosen = ChooseActionCategory(before, name, true, true);
    // Nothing happens when no category was chosen or when the same one came back under the same
    // name. If the user had typed over category 5, `before` is already 0, so choosing 5 again does
    // set it and reload the list.
    if (chosen <= 0 || (chosen == before && name == ce_action_category->text()))
        return;
    SetCategory(chosen, name);
    RefreshList();
}

// ---------------------------------------------------------------------------------
// The dialog.

Taction_insupd_frm::Taction_insupd_frm(QWidget *owner) : TMasterEditDialog(MarketingActionRegister(), owner)
{
    // Appends a labelled row below those already in the base dialog's grid; rowCount is read
    // before the first insertion, so label and control share the row.
    const auto addRow = [this](QWidget *control, int textId, const char *text) {
        auto *label = new QLabel(GetLangText(textId, QString::fromUtf8(text)), pnl_edit);
        label->setBuddy(control);
        const int row = editLayout->rowCount();
        editLayout->addWidget(label, row, 0);
        editLayout->addWidget(control, row, 1);
    };
    de_begin = new TZDateEdit(pnl_edit);
    de_begin->setObjectName(QStringLiteral("de_begin"));
    addRow(de_begin, 0, "Akció kezdete");
    de_end = new TZDateEdit(pnl_edit);
    de_end->setObjectName(QStringLiteral("de_end"));
    addRow(de_end, 0, "Akció vége");
    e_category = new QLineEdit(pnl_edit);
    e_category->setObjectName(QStringLiteral("e_category"));
    // The category belongs to the register the dialog was opened from and is shown for
    // information; it takes no focus, so tabbing skips it.
    e_category->setReadOnly(true);
    e_category->setFocusPolicy(Qt::NoFocus);
    addRow(e_category, 2102004, "Akció kategória");

    pc_pages = new QTabWidget(pnl_edit);
    pc_pages->setObjectName(QStringLiteral("pc_pages"));
    auto *scope = new QWidget(pc_pages);
    auto *scopeLayout = new QGridLayout(scope);
    e_vin = new QLineEdit(scope);
    e_vin->setObjectName(QStringLiteral("e_vin"));
    e_vin->setMaxLength(30);
    scopeLayout->addWidget(new QLabel(GetLangText(1001425, QStringLiteral("Alvázszám")), scope), 0, 0);
    scopeLayout->addWidget(e_vin, 0, 1);
    // The table holds addresses of the member pointers, because the controls do not exist yet; the
    // loop creates each one and stores it in its member.
    const std::tuple<TZComboEdit **, const char *, int, const char *> lookups[] = {
        {&ce_brand, "ce_brand", 1000221, "Márka"},          {&ce_model, "ce_model", 1000696, "Modell"},
        {&ce_type, "ce_type", 1000704, "Felszereltség"},    {&ce_design, "ce_design", 1004517, "Kivitel"},
        {&ce_model_year, "ce_model_year", 0, "Modellév"}, {&ce_motortype, "ce_motortype", 1000712, "Motortípus"}};
    for (const auto &[edit, name, textId, text] : lookups) {
        *edit = new TZComboEdit(scope);
        // The handlers below outlive the local table, so they capture this plain pointer to the
        // control and not the table's entry.
        TZComboEdit *e = *edit;
        e->setObjectName(QString::fromLatin1(name));
        e->SetCustomValue(0);
        // The VIN occupies row 0, so the brand lands in row 1 and the motor type, the sixth
        // look-up, in row 6.
        const int row = scopeLayout->rowCount();
        scopeLayout->addWidget(new QLabel(GetLangText(textId, QString::fromUtf8(text)), scope), row, 0);
        scopeLayout->addWidget(e, row, 1);
        connect(e, &TZComboEdit::OnButtonClick, this, [this, e] { LookupClick(e); });
        // Typing over a chosen name drops its key at once, so an old id cannot be saved under a
        // new text.
        connect(e, &QLineEdit::textEdited, this, [e] { e->SetCustomValue(0); });
        // Text without a key is resolved when the field is left. The isEnabled test keeps a
        // read-only dialog, whose pages are disabled, from starting a look-up.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->isEnabled() && !e->text().trimmed().isEmpty() && maKey(e) == 0)
                LookupClick(e);
        });
    }
    scopeLayout->setColumnStretch(1, 1);
    scopeLayout->setRowStretch(scopeLayout->rowCount(), 1);
    pc_pages->addTab(scope, GetLangText(2102531, QStringLiteral("Feltételek")));

    // Side 0 is the customer's discount and side 1 the supplier's, in every array indexed by side.
    // Their tabs are side + 1, because tab 0 holds the conditions.
    for (int side = 0; side < 2; ++side) {
        auto *page = new QWidget(pc_pages);
        auto *pageLayout = new QGridLayout(page);
        const QString suffix = side == 0 ? QStringLiteral("_cus") : QStringLiteral("_sup");
        // Both buttons of a side share the page as parent, which makes them exclude each other
        // while the two sides stay independent.
        rb_rate[side] = new QRadioButton(GetLangText(0, QStringLiteral("százalékban")), page);
        rb_rate[side]->setObjectName(QStringLiteral("rb_rate") + suffix);
        rb_amount[side] = new QRadioButton(GetLangText(0, QStringLiteral("összegben")), page);
        rb_amount[side]->setObjectName(QStringLiteral("rb_amount") + suffix);
        ne_rate[side] = new TZCurrencyEdit(page);
        ne_rate[side]->setObjectName(QStringLiteral("ne_rate") + suffix);
        ne_rate[side]->SetDecimalPlaces(2);
        ne_rate[side]->SetMaxValue(100);
        ne_amount[side] = new TZCurrencyEdit(page);
        ne_amount[side]->setObjectName(QStringLiteral("ne_amount") + suffix);
        ne_amount[side]->SetDecimalPlaces(2);
        pageLayout->addWidget(rb_rate[side], 0, 0);
        pageLayout->addWidget(rb_amount[side], 0, 1);
        pageLayout->addWidget(ne_rate[side], 1, 0);
        pageLayout->addWidget(ne_amount[side], 1, 1);
        pageLayout->setRowStretch(2, 1);
        for (QRadioButton *rb : {rb_rate[side], rb_amount[side]})
            connect(rb, &QRadioButton::clicked, this, [this, side, rb] {
                // The edit has to be made visible, and its page current, before it gets the focus,
                // because a hidden widget cannot take it.
                UpdateDiscountEdits(side);
                pc_pages->setCurrentIndex(side + 1);
                (rb == rb_rate[side] ? ne_rate[side] : ne_amount[side])->setFocus();
            });
        pc_pages->addTab(page, side == 0 ? GetLangText(0, QStringLiteral("Vevői kedvezmény"))
                                         : GetLangText(0, QStringLiteral("Szállítói kedvezmény")));
        // Neither button is checked yet, so both edits start hidden.
        UpdateDiscountEdits(side);
    }
    // Connected after the tabs were added, so building the pages does not move the focus. Tab 1
    // maps to side 0 and tab 2 to side 1; a page without a chosen discount kind has no visible
    // edit and leaves the focus where it is.
    connect(pc_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (!pc_pages->isEnabled())
            return;
        if (index == 0)
            e_vin->setFocus();
        else if (ne_rate[index - 1]->isVisible())
            ne_rate[index - 1]->setFocus();
        else if (ne_amount[index - 1]->isVisible())
            ne_amount[index - 1]->setFocus();
    });
    editLayout->addWidget(pc_pages, editLayout->rowCount(), 0, 1, 2);

    btn_OKNEW = NamedButton(this, "btn_OKNEW", 0, "Rendben és új");
    // Expects the button row to be the last item of the dialog's main layout, and puts the new
    // button directly before OK.
    if (auto *main = qobject_cast<QBoxLayout *>(layout()))
        if (auto *buttons = qobject_cast<QBoxLayout *>(main->itemAt(main->count() - 1)->layout()))
            buttons->insertWidget(buttons->indexOf(btn_Ok), btn_OKNEW);
    connect(btn_OKNEW, &QPushButton::clicked, this, [this] { btn_OKNEWClick(); });
    resize(560, 600);
}

// Hiding an edit does not clear it. A number typed as a rate survives switching to amount and
// back, and AddParams decides by the radio buttons which one is sent.
void Taction_insupd_frm::UpdateDiscountEdits(int side)
{
    ne_rate[side]->setVisible(rb_rate[side]->isChecked());
    ne_amount[side]->setVisible(rb_amount[side]->isChecked());
}

// Called through the setupDialog hook to fill the controls that are not plain register fields. The
// values come from `extra`: a row of the list, the row read by ViewMarketingAction, or the presets
// of newValues. A missing key reads as empty text, 0 or no date.
void Taction_insupd_frm::TakeValues()
{
    const auto value = [this](const char *field) { return extra.value(QString::fromLatin1(field)); };
    e_category->setText(value("ACTION_CATEGORY_DESC").toString());
    maSetDate(de_begin, value("ACTION_DATE_BEGIN"));
    maSetDate(de_end, value("ACTION_DATE_END"));
    e_vin->setText(value("VIN_NUMBER").toString());
    const std::tuple<TZComboEdit *, const char *, const char *> lookups[] = {
        {ce_brand, "BRAND_ID", "BRAND_DESC"},         {ce_model, "MODEL_ID", "MODEL_DESC"},
        {ce_type, "TYPE_ID", "TYPE_DESC"},            {ce_design, "DESIGN_ID", "DESIGN_DESC"},
        {ce_model_year, "MODEL_YEAR_ID", "MODEL_YEAR_DESC"}, {ce_motortype, "MOTORTYPE_ID", "MOTORTYPE_DESC"}};
    for (const auto &[edit, key, text] : lookups) {
        // The key is written again after the text, so whatever setting the text does to it, the
        // stored id stands at the end.
        edit->SetCustomValue(0);
        edit->setText(value(text).toString());
        edit->SetCustomValue(value(key).toInt());
    }
    // A rate wins when both are stored.
    const char *const amounts[] = {"CUS_DISCOUNT_PRICE", "SUP_DISCOUNT_PRICE"};
    const char *const rates[] = {"CUS_DISCOUNT_RATE", "SUP_DISCOUNT_RATE"};
    for (int side = 0; side < 2; ++side) {
        const double amount = value(amounts[side]).toDouble();
        const double rate = value(rates[side]).toDouble();
        ne_amount[side]->SetValue(amount);
        ne_rate[side]->SetValue(rate);
        // The amount button must be set before the rate button. With amount 5000 and rate 10 the
        // first call checks the amount, then the second checks the rate and thereby unchecks the
        // amount. With both values 0 neither is checked and both edits stay hidden.
        rb_amount[side]->setChecked(amount != 0);
        rb_rate[side]->setChecked(rate != 0);
        UpdateDiscountEdits(side);
    }
    // Mode 2 is viewing, mode 0 a new action. Disabling the tab widget disables every control on
    // its pages as well.
    const bool editable = mode != 2;
    pc_pages->setEnabled(editable);
    de_begin->setEnabled(editable);
    de_end->setEnabled(editable);
    btn_OKNEW->setVisible(editable);
    pc_pages->setCurrentIndex(0);
}

// Adds the parameters of INSERT_ACTION and UPDATE_ACTION that the field list of the definition
// does not cover; the names have to match those procedures.
void Taction_insupd_frm::AddParams(QList<QPair<QString, QVariant>> &params) const
{
    const QString vin = e_vin->text().trimmed();
    params.append({QStringLiteral("pVIN_NUMBER"), vin.isEmpty() ? QVariant() : QVariant(vin)});
    params.append({QStringLiteral("pBRAND_ID"), maKeyOrNull(ce_brand)});
    params.append({QStringLiteral("pMODEL_ID"), maKeyOrNull(ce_model)});
    params.append({QStringLiteral("pTYPE_ID"), maKeyOrNull(ce_type)});
    params.append({QStringLiteral("pDESIGN_ID"), maKeyOrNull(ce_design)});
    params.append({QStringLiteral("pMOTORTYPE_ID"), maKeyOrNull(ce_motortype)});
    params.append({QStringLiteral("pMODEL_YEAR_ID"), maKeyOrNull(ce_model_year)});
    // Taken from `extra`, since the visible field holds just the category's name.
    params.append({QStringLiteral("paction_category_id"), extra.value(QStringLiteral("ACTION_CATEGORY_ID"))});
    params.append({QStringLiteral("paction_date_begin"), maDateOrNull(de_begin)});
    params.append({QStringLiteral("paction_date_end"), maDateOrNull(de_end)});
    const char *const amounts[] = {"pCUS_DISCOUNT_PRICE", "pSUP_DISCOUNT_PRICE"};
    const char *const rates[] = {"pCUS_DISCOUNT_RATE", "pSUP_DISCOUNT_RATE"};
    // At most one of the two values per side is sent, the other is null. With the rate button
    // checked and 12.5 entered, pCUS_DISCOUNT_RATE is 12.5 and pCUS_DISCOUNT_PRICE is null, which
    // also clears an amount stored earlier. With neither button checked both are null.
    for (int side = 0; side < 2; ++side) {
        params.append({QString::fromLatin1(amounts[side]),
                       rb_amount[side]->isChecked() ? QVariant(ne_amount[side]->Value()) : QVariant()});
        params.append({QString::fromLatin1(rates[side]),
                       rb_rate[side]->isChecked() ? QVariant(ne_rate[side]->Value()) : QVariant()});
    }
    params.append({QStringLiteral("pSYNCRONISABLE"), QStringLiteral("y")});
}

// Serves all six look-up fields, both from their button and when typed text has no key yet. The
// current key and text go in, and the chosen id and name replace them together.
void Taction_insupd_frm::LookupClick(TZComboEdit *edit)
{
    QString name = edit->text();
    const int current = maKey(edit);
    // True when the field lacks the focus or holds no text to search by; it is passed on to
    // whichever look-up runs.
    const bool list = !edit->hasFocus() || name.trimmed().isEmpty();
    int chosen = 0;
    if (edit == ce_brand) {
        chosen = SearchBrand(current, name, false, false, false, list, false, QString(), false);
    } else {
        // The vehicle's other parts are looked up within its model.
        if (maKey(ce_model) <= 0 && edit != ce_model)
            return;
        if (edit == ce_model) {
            // A model is looked up within a brand, so without a brand key nothing opens. The order
            // of entry is therefore brand, then model, then the remaining parts.
            if (maKey(ce_brand) <= 0)
                return;
            chosen = LookupNcarModel(current, name, false, false, false, list, false, false, ce_brand->text());
        } else if (edit == ce_type) {
            chosen = LookupNcarType(current, name, false, false, list, false, false, ce_brand->text(),
                                    ce_model->text(), ce_model_year->text());
        } else if (edit == ce_design) {
            chosen = LookupNcarDesign(current, name, false, false, list, false, false, ce_model->text(),
                                      ce_model_year->text());
        } else if (edit == ce_model_year) {
            chosen = LookupNcarModelYear(current, name, false, false, list, false, ce_model->text());
        } else if (edit == ce_motortype) {
            chosen = LookupNcarMotorType(current, name, false, false, list, false, false, ce_brand->text(),
                                         ce_model->text(), ce_model_year->text());
        }
    }
    // Without a choice the text and the key stay as they were.
    if (chosen <= 0)
        return;
    // setText does not count as typing, so the handler that zeroes the key is not triggered before
    // the new key is set.
    edit->setText(name);
    edit->SetCustomValue(chosen);
}

// Saves, then turns the open dialog into one for a new action. The entered values stay in the
// controls, so the user changes just what differs.
void Taction_insupd_frm::btn_OKNEWClick()
{
    if (mode == 2)
        return;
    bool written = false;
    try {
        // Both the return value and `saved` must confirm the write; if either is false the dialog
        // stays as it is, with its mode and record unchanged.
        written = write_data(mode == 0 ? Def().insertProc : Def().updateProc) && saved;
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    if (!written)
        return;
    // The written action is the template of the next one.
    m_lastWritten = recordId;
    // After an existing action was modified, this makes the next save an insert, so the modified
    // record is not overwritten. Clearing `saved` lets done() tell whether anything was written
    // since.
    mode = 0;
    recordId = 0;
    saved = false;
    setWindowTitle(GetLangText(Def().dialogCaptionIds[0], Def().dialogCaptions[0]));
    if (QWidget *description = Field(QStringLiteral("e_description")))
        description->setFocus();
}

// Corrects the outcome before the base closes the dialog. If "Rendben és új" wrote action 41 and
// the user then cancels, recordId becomes 41 and the result Accepted, so the caller learns of the
// change. If the next action was saved as 42 with OK, neither branch applies and 42 is reported.
void Taction_insupd_frm::done(int result)
{
    // "Mégsem" after "Rendben és új" still reports the action written last.
    if (result != QDialog::Accepted && m_lastWritten > 0) {
        recordId = m_lastWritten;
        saved = true;
        result = QDialog::Accepted;
    } else if (result == QDialog::Accepted && !saved && m_lastWritten > 0) {
        recordId = m_lastWritten;
        saved = true;
    }
    TMasterEditDialog::done(result);
}

// ---------------------------------------------------------------------------------

void ShowMarketingActions()
{
    OpenRegister([](QWidget *owner) { return new Taction_frm(owner); });
}

// Returns false for an id of 0 or less, for a failed query (after showing the error) and for an
// action that does not exist; otherwise true once the dialog call has returned. The list's
// conditions on category, expiry and deletion are not applied, so a deleted or expired action can
// be viewed too.
bool ViewMarketingAction(int actionId, QWidget *owner)
{
    if (actionId <= 0)
        return false;
    const TRegisterDef &def = MarketingActionRegister();
    QVariantMap values;
    try {
        // The register's own row of the action, with every field the dialog shows.
        const QVariantMap row = RegisterQueryRow(def.listSql.value(0) + QStringLiteral(" where a.action_id = :pid"),
                                                 {{QStringLiteral("langid"), RegisterLanguageId()},
                                                  {QStringLiteral("pid"), actionId}});
        // QVariantMap keys are case-sensitive and the dialog asks for upper-case names, so the
        // keys are normalised here.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            values.insert(it.key().toUpper(), it.value());
    } catch (const std::exception &e) {
        ShowRegisterError(owner, e);
        return false;
    }
    if (values.isEmpty())
        return false;
    // Receives an output of the call that has no use when viewing.
    int unused = 0;
    EditRegisterRecord(def, actionId, RegisterLanguageId(), 2, values, unused,
                       [](QWidget *parent) { return new Taction_insupd_frm(parent); });
    return true;
}

// The request is both input and output. On a choice its id, description and four discounts are
// overwritten; without one the original id is returned and those fields keep their values, though
// a category looked up here stays in the request.
int ChooseMarketingAction(TMarketingActionChoice &request)
{
    // Given an action without its category, the list opens on the action's own.
    if (request.categoryId <= 0 && request.actionId > 0) {
        try {
            const QVariantMap row = RegisterQueryRow(
                QStringLiteral("select action_category_id, paramsname('ACTION_CATEGORY', :langid, action_category_id) "
                               "name from action where action_id = :pid"),
                {{QStringLiteral("langid"), RegisterLanguageId()}, {QStringLiteral("pid"), request.actionId}});
            // If the action does not exist the row is empty and the category becomes 0, so the
            // register starts without a category and the user picks one.
            request.categoryId = row.value(QStringLiteral("ACTION_CATEGORY_ID")).toInt();
            request.categoryName = row.value(QStringLiteral("NAME")).toString();
        } catch (const std::exception &e) {
            ShowRegisterError(request.owner, e);
            return request.actionId;
        }
    }
    TChooseResult result;
    // A copy, so that the caller's description changes only after a row was really chosen.
    QString description = request.description;
    const int before = request.actionId;
    const int chosen = ChooseFromRegister(
        [&request](QWidget *owner) {
            auto *form = new Taction_frm(owner);
            // The category has to be in place before the list is queried, because the beforeOpen
            // hook reads it from the form.
            form->SetCategory(request.categoryId, request.categoryName);
            return form;
        },
        request.actionId, description, request.newAllowed, request.editAllowed, nullptr, {}, &result);
    // The row and not the returned id tells whether something was chosen, as the id passed in may
    // be valid already.
    if (result.row.isEmpty())
        return before;
    request.actionId = chosen;
    request.description = description;
    // A null discount column reads as 0, so an action with just a 10 percent customer rate gives
    // rate 10 and 0 for the other three.
    const auto number = [&result](const char *field) { return result.row.value(QString::fromLatin1(field)).toDouble(); };
    request.customerDiscountAmount = number("CUS_DISCOUNT_PRICE");
    request.customerDiscountRate = number("CUS_DISCOUNT_RATE");
    request.supplierDiscountAmount = number("SUP_DISCOUNT_PRICE");
    request.supplierDiscountRate = number("SUP_DISCOUNT_RATE");
    return chosen;
}
