/*
 * Lists the interface types the server offers for one site and make, and edits the dealer code
 * belonging to each. The register definition replaces the usual loading and opening steps with
 * hooks: the list comes from a server call, and the actions lead to sdOpenDialog, which locks a
 * stored row, runs the edit dialog and refreshes the list. The edit dialog checks its input and
 * writes through the server session, and the row id it gets back becomes the current row. A listed
 * row may have an interface type but no stored code yet, so the type and the row id are tested
 * separately throughout. The site's own codes travel from the caller through the register window
 * into the dialog as defaults.
 */
#include "masterdata/sites/sitedealercodes.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Tells whether the current row can be worked on at all. The test is on the interface type and not
// on the row id, so that a type without a stored code can still be given one.
bool sdHasType(TMasterRegisterForm &w)
{
    return w.HasCurrentRow() && w.CurrentValue(QStringLiteral("INTERFACE_TYPE_ID")).toInt() > 0;
}

// Runs the edit dialog for the current row: mode 0 is new, 1 is modify, 2 is view. In mode 0 no
// row values are read, so the dialog starts with id 0, interface type 0 and empty texts, while the
// site, the make and the defaults still come from the window.
void sdOpenDialog(TMasterRegisterForm &w, int mode)
{
    auto &form = static_cast<Tsite_interface_dealer_code_frm &>(w);
    const bool withRow = mode != 0;
    int savedId = 0;
    const int rowId = withRow ? w.CurrentValue(QStringLiteral("SITE_INTERFACE_DEALER_CODE_ID")).toInt() : 0;
    // Only a stored row can be locked. Modifying a type without a code has rowId 0 and goes on
    // without a lock; viewing takes none either.
    const bool locked = mode == 1 && rowId > 0;
    if (locked && !w.Lock_rec())
        return;
    bool saved = false;
    // The exception is caught here so that the unlock below is reached in that case too; saved
    // then stays false.
    try {
        saved = EditSiteInterfaceDealerCode(
            rowId, mode, savedId,
            withRow && w.CurrentValue(QStringLiteral("IS_DEFAULT_IND")).toString() == QLatin1String("Y"),
            withRow ? w.CurrentValue(QStringLiteral("DEALER_ISO_CODE")).toString() : QString(),
            withRow ? w.CurrentValue(QStringLiteral("DEALER_SUFFIX")).toString() : QString(),
            withRow ? w.CurrentValue(QStringLiteral("DEALER_CODE")).toString() : QString(), form.defaultIsoCode,
            form.defaultSuffix, form.defaultCode,
            withRow ? w.CurrentValue(QStringLiteral("INTERFACE_TYPE_ID")).toInt() : 0, form.brandId, form.siteId);
    } catch (const std::exception &e) {
        ShowRegisterError(&w, e);
    }
    if (locked)
        w.Unlock_rec();
    if (saved) {
        // The id is set before the refresh because a first save turns a row without an id into a
        // stored one. Were it left, currentId would still be 0.
        w.currentId = savedId;
        w.changed = true;
        try {
            w.RefreshList();
        } catch (const std::exception &e) {
            ShowRegisterError(&w, e);
        }
    } else {
        // Nothing was written, so the panel is just filled again from the row at hand, without
        // asking the server.
        w.Data_to_panel();
    }
    w.tv->setFocus();
}

// Builds the definition of the register window: names, columns, rights and the hooks that adapt
// the general register to rows that may lack an id. The hooks get the base class and cast it to
// Tsite_interface_dealer_code_frm where they need the site and make, so this definition may be
// used with that window only.
TRegisterDef sdDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("site_interface_dealer_code_frm"), 4000186,
                QStringLiteral("Interfész specifikus márkakereskedői kódok"), QString());
    d.SetTable(QStringLiteral("SITE_INTERFACE_DEALER_CODE"), QStringLiteral("site_interface_dealer_code"),
               QStringLiteral("site_interface_dealer_code_id"), QStringLiteral("SITE_INTERFACE_DEALER_CODE_ID"));
    d.descriptionField = QStringLiteral("INTERFACE_TYPE_DESC");
    TRegisterColumn isDefault{QStringLiteral("IS_DEFAULT_IND"), 4000314, QStringLiteral("Alapértelmezett dealer kód")};
    isDefault.checkBox = true;
    d.columns = {{QStringLiteral("SITE_NAME"), 1000101, QStringLiteral("Telephely")},
                 {QStringLiteral("BRAND"), 2102554, QStringLiteral("Márka")},
                 {QStringLiteral("INTERFACE_TYPE_DESC"), 4000287, QStringLiteral("Interfész")},
                 {QStringLiteral("DEALER_CODE"), 1000922, QStringLiteral("Dealerkód")},
                 {QStringLiteral("DEALER_SUFFIX"), 4000276, QStringLiteral("Utótag")},
                 {QStringLiteral("DEALER_ISO_CODE"), 1010957, QStringLiteral("Országkód")},
                 isDefault};
    d.viewRight = QStringLiteral("site_view");
    d.editRight = QStringLiteral("site_edit");
    // Rows are given by the interface types, so the buttons for adding and deleting are hidden
    // along with the choice to show deleted rows.
    d.hooks.setupWindow = [](TMasterRegisterForm &w) {
        w.b_new_rec->hide();
        w.b_del_rec->hide();
        w.cbx_deleted_too->hide();
    };
    // The rows come from the server's interface call, not from a query.
    d.hooks.loadList = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        auto &form = static_cast<Tsite_interface_dealer_code_frm &>(w);
        // Both ids are read from the window at load time, so they must be set before the list is
        // loaded; they start as 0.
        const QVariant result = RegisterSession()->Call(
            QStringLiteral("ClientSupportInterface.get_site_interface_dealer_code"), {form.siteId, form.brandId});
        query.LoadJsonResult(result);
    };
    // Sets the buttons after a row change. Modify and OK need an interface type, whereas the log
    // needs a stored row. For a type without a code, currentId becomes 0, modify is enabled if
    // allowed, and the log is disabled.
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        const bool hasId = w.HasCurrentRow() && w.CurrentValue(QStringLiteral("SITE_INTERFACE_DEALER_CODE_ID")).toInt() > 0;
        w.currentId = hasId ? w.CurrentValue(QStringLiteral("SITE_INTERFACE_DEALER_CODE_ID")).toInt() : 0;
        w.b_mod_rec->setEnabled(w.allowModify && sdHasType(w));
        w.b_del_rec->setEnabled(w.allowModify && hasId);
        w.b_log->setEnabled(hasId);
        w.b_list->setEnabled(w.q_list->Active() && w.tv->RowCount() > 0);
        w.b_ok->setEnabled(sdHasType(w));
    };
    // Opens this register's own dialog for modify and new. Other actions open nothing here, and
    // the result is false in each case.
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (action == TRegisterAction::Modify && sdHasType(w))
            sdOpenDialog(w, 1);
        else if (action == TRegisterAction::New)
            sdOpenDialog(w, 0);
        return false;
    };
    d.hooks.keyDown = [](TMasterRegisterForm &w, int key, Qt::KeyboardModifiers modifiers) {
        // Ctrl+Enter changes a row of an interface type, also one without a stored code.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & Qt::ControlModifier)) {
            // Goes through the click handler with the modify button as its argument instead of
            // calling sdOpenDialog directly. The result is true for Ctrl+Enter even when the row
            // cannot be changed.
            if (w.allowModify && sdHasType(w))
                w.b_new_recClick(w.b_mod_rec);
            return true;
        }
        return key == Qt::Key_Delete;
    };
    // A double click only views the row, in mode 2, even when the user may modify it.
    d.hooks.doubleClick = [](TMasterRegisterForm &w) {
        if (sdHasType(w))
            sdOpenDialog(w, 2);
        return true;
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) {
        return GetLangText(4000186, QStringLiteral("Interfész specifikus márkakereskedői kódok")) +
               QStringLiteral(" - ") + w.CurrentValue(QStringLiteral("INTERFACE_TYPE_DESC")).toString();
    };
    d.logTitle = [](TMasterRegisterForm &) { return QString(); };
    return d;
}

// Makes a line edit with a length limit and, if upper is set, turns what is typed into capitals.
QLineEdit *sdEdit(QWidget *parent, const char *name, int maxLength, bool upper = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    // The textEdited signal comes from typing and not from setText, so the handler does not call
    // itself again. For the same reason texts set by code are not capitalised here; write_data
    // does that for the country code before sending.
    if (upper)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            // setText moves the cursor to the end. Without restoring the position, a letter typed
            // in the middle of the text would throw the cursor out of place.
            const int at = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(at);
        });
    return edit;
}

// Fills a combo from query rows, with key as the item data and text as the caption. The column
// names are given in capitals, although the queries write them in small letters.
QComboBox *sdCombo(QWidget *parent, const char *name, const QList<QVariantMap> &rows, const QString &key,
                   const QString &text)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // The blank first entry means nothing chosen. Its data is null and reads as 0, which the
    // checks in write_data reject, and index 0 is also the fallback when a value is not found.
    combo->addItem(QString(), QVariant());
    for (const QVariantMap &row : rows)
        combo->addItem(row.value(text).toString(), row.value(key).toInt());
    return combo;
}

} // namespace

namespace qiro::masterdata {

// The definition is made on the first call and shared by all windows of this register, so data of
// a single window belongs in the form and not here.
const TRegisterDef &SiteInterfaceDealerCodeRegister()
{
    static const TRegisterDef def = sdDef();
    return def;
}

} // namespace qiro::masterdata

Tsite_interface_dealer_code_frm::Tsite_interface_dealer_code_frm(QWidget *owner)
    : TMasterRegisterForm(SiteInterfaceDealerCodeRegister(), owner)
{
}

Tsite_interface_dealer_code_insupd_frm::Tsite_interface_dealer_code_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("site_interface_dealer_code_insupd_frm"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_edit"));
    dblcmb_interface_type = sdCombo(
        panel, "dblcmb_interface_type",
        RegisterQueryRows(QStringLiteral("select item_id id, description from code_list where list_name = "
                                         "'interface_type' and deleted is null order by item_id")),
        QStringLiteral("ID"), QStringLiteral("DESCRIPTION"));
    dblcmb_brand = sdCombo(panel, "dblcmb_brand",
                           RegisterQueryRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")),
                           QStringLiteral("BRAND_ID"), QStringLiteral("BRAND"));
    dblcmb_site = sdCombo(panel, "dblcmb_site",
                          RegisterQueryRows(QStringLiteral("select site_id, site_name from site where deleted is "
                                                           "null order by site_name")),
                          QStringLiteral("SITE_ID"), QStringLiteral("SITE_NAME"));
    eb_dealer_code = sdEdit(panel, "eb_dealer_code", 10);
    eb_dealer_suffix = sdEdit(panel, "eb_dealer_suffix", 10);
    e_appkey = sdEdit(panel, "e_appkey", 50);
    eb_dealer_iso_code = sdEdit(panel, "eb_dealer_iso_code", 10, true);
    cb_is_default_ind = new QCheckBox(GetLangText(4000314, QStringLiteral("Alapértelmezett dealer kód")), panel);
    cb_is_default_ind->setObjectName(QStringLiteral("cb_is_default_ind"));
    auto *grid = new QGridLayout(panel);
    int row = 0;
    // Puts a caption and its control on the next grid row. Since row is raised only with the
    // second widget, both share a row. The caption is handed out through labelOut where it must
    // later be shown and hidden together with its control.
    const auto add = [&](int textId, const QString &text, QWidget *control, QLabel **labelOut = nullptr) {
        auto *label = new QLabel(GetLangText(textId, text), panel);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
        if (labelOut)
            *labelOut = label;
        return label;
    };
    add(1000101, QStringLiteral("Telephely"), dblcmb_site)->hide();
    add(2102554, QStringLiteral("Márka"), dblcmb_brand);
    add(4000287, QStringLiteral("Interfész"), dblcmb_interface_type);
    add(1000922, QStringLiteral("Dealer kód"), eb_dealer_code);
    add(4000276, QStringLiteral("Utótag"), eb_dealer_suffix, &lbl_dealer_suffix);
    add(0, QStringLiteral("Appkey"), e_appkey, &lbl_appkey);
    add(1010957, QStringLiteral("Országkód"), eb_dealer_iso_code);
    grid->addWidget(cb_is_default_ind, row++, 0, 1, 2);
    // Creates the need for an order: the button pointers are null before this call, and btn_Ok is
    // connected right after it.
    LayOutEditDialog(this, panel, btn_Ok, btn_Cancel);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(cb_is_default_ind, &QCheckBox::clicked, this, [this] { cb_is_default_indClick(); });
    // Connected only after the combos are filled and the captions exist, because ShowAppKeyFor
    // uses the caption pointers, which are null until then.
    connect(dblcmb_interface_type, &QComboBox::currentIndexChanged, this,
            [this] { ShowAppKeyFor(dblcmb_interface_type->currentData().toInt()); });
    ShowAppKeyFor(0);
    FinishCreate();
}

// The suffix and the application key are two edits for one stored value, and one of them is
// visible at a time. Switching leaves the text of the hidden one alone; write_data picks the edit
// by the same test for 32, so the two places must stay in step.
void Tsite_interface_dealer_code_insupd_frm::ShowAppKeyFor(int interfaceType)
{
    const bool appKey = interfaceType == 32;
    eb_dealer_suffix->setVisible(!appKey);
    lbl_dealer_suffix->setVisible(!appKey);
    e_appkey->setVisible(appKey);
    lbl_appkey->setVisible(appKey);
}

// Ticking the box copies the site's own values into the edits and locks them; unticking empties
// and unlocks them, so typed values are not brought back. It runs on the user's click only, so
// setChecked while the dialog is being filled leaves the loaded values as they are.
void Tsite_interface_dealer_code_insupd_frm::cb_is_default_indClick()
{
    const bool useDefault = cb_is_default_ind->isChecked();
    eb_dealer_code->setText(useDefault ? defaultCode : QString());
    eb_dealer_suffix->setText(useDefault ? defaultSuffix : QString());
    // The key shares the suffix's storage, so it takes the same default.
    e_appkey->setText(useDefault ? defaultSuffix : QString());
    eb_dealer_iso_code->setText(useDefault ? defaultIsoCode : QString());
    for (QLineEdit *edit : {eb_dealer_code, eb_dealer_suffix, e_appkey, eb_dealer_iso_code})
        edit->setReadOnly(useDefault);
}

// Writes in modes 0 and 1 and closes the dialog only if that worked. After a failed check or an
// exception it stays open with the input kept. In view mode it closes without writing, and saved
// remains false.
void Tsite_interface_dealer_code_insupd_frm::btn_OkClick()
{
    saved = false;
    if (mode == 0 || mode == 1) {
        try {
            saved = write_data();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
        if (!saved)
            return;
    }
    accept();
}

// Checks the input, looks for a row with the same key and sends the values to the server. It
// returns false after telling the user what is wrong, while server errors leave it as exceptions
// for btn_OkClick to show.
bool Tsite_interface_dealer_code_insupd_frm::write_data()
{
    // Shows the message, puts the focus on the control and returns false, so that each check can
    // end the method in one statement.
    const auto required = [this](QWidget *control, int textId, const QString &caption) {
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {GetLangText(textId, caption)}),
                      mtWarning, mbOK);
        control->setFocus();
        return false;
    };
    if (dblcmb_site->currentData().toInt() <= 0)
        return required(dblcmb_site, 1000101, QStringLiteral("Telephely"));
    if (dblcmb_brand->currentData().toInt() <= 0)
        return required(dblcmb_brand, 2102554, QStringLiteral("Márka"));
    if (dblcmb_interface_type->currentData().toInt() <= 0)
        return required(dblcmb_interface_type, 4000287, QStringLiteral("Interfész"));
    if (eb_dealer_code->text().trimmed().isEmpty())
        return required(eb_dealer_code, 1000922, QStringLiteral("Dealer kód"));
    // A site, make and interface type may have one code between them. Finding no row gives sameId
    // 0.
    const QVariantMap same = RegisterQueryRow(
        QStringLiteral("select site_interface_dealer_code_id id from site_interface_dealer_code where "
                       "interface_type_id = :ptype and site_id = :psite and brand_id = :pbrand"),
        {{QStringLiteral("ptype"), dblcmb_interface_type->currentData()},
         {QStringLiteral("psite"), dblcmb_site->currentData()},
         {QStringLiteral("pbrand"), dblcmb_brand->currentData()}});
    const int sameId = same.value(QStringLiteral("ID")).toInt();
    // Finding the row being edited is no clash: with recordId 5, a found id of 5 passes and 7 is
    // refused. For a row not stored yet recordId is 0, so any id found is refused.
    if (sameId > 0 && sameId != recordId) {
        AppMessageDlg(GetLangText(1000335, QStringLiteral("Duplicated description!")), mtWarning, mbOK);
        dblcmb_interface_type->setFocus();
        return false;
    }
    qiro::NamedValueDocument doc;
    // The id is sent only when a stored row is modified. A new row, or a type that had no code,
    // sends null instead.
    doc.put(QStringLiteral("pid"), mode == 1 && recordId > 0 ? QVariant(recordId) : QVariant());
    doc.put(QStringLiteral("pinterface_type_id"), dblcmb_interface_type->currentData());
    doc.put(QStringLiteral("psite_id"), dblcmb_site->currentData());
    doc.put(QStringLiteral("pbrand_id"), dblcmb_brand->currentData());
    doc.put(QStringLiteral("pdealer_code"), eb_dealer_code->text().trimmed());
    // For type 32 the application key is sent in the suffix parameter.
    doc.put(QStringLiteral("pdealer_suffix"),
               (dblcmb_interface_type->currentData().toInt() == 32 ? e_appkey : eb_dealer_suffix)->text().trimmed());
    doc.put(QStringLiteral("pdealer_iso_code"), eb_dealer_iso_code->text().trimmed().toUpper());
    doc.put(QStringLiteral("pdefault"), cb_is_default_ind->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    const QVariant reply =
        RegisterSession()->Call(QStringLiteral("ClientSupportInterface.write_site_interface_dealer_code"), {doc});
    // Keeps the id from the reply, which EditSiteInterfaceDealerCode hands on to the caller.
    recordId = reply.toInt();
    return true;
}

int ChooseSiteInterfaceDealerCode(int id, const QString &dealerCode, const QString &dealerSuffix,
                                  const QString &isoCode, int siteId, int brandId, bool chooseMode, bool allowNew,
                                  bool allowModify)
{
    // Needed by the call but not passed on: the caller gets only the result of ChooseFromRegister.
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tsite_interface_dealer_code_frm(owner); }, id,
                              description, allowNew, allowModify, nullptr, [&](TMasterRegisterForm &w) {
                                  // Hands the site, the make and the defaults to the new window;
                                  // loadList and sdOpenDialog read them from there.
                                  auto &form = static_cast<Tsite_interface_dealer_code_frm &>(w);
                                  form.siteId = siteId;
                                  form.brandId = brandId;
                                  form.defaultCode = dealerCode;
                                  form.defaultSuffix = dealerSuffix;
                                  form.defaultIsoCode = isoCode;
                                  w.SetChooseMode(chooseMode);
                              });
}

void ShowSiteInterfaceDealerCodes(const QString &dealerCode, const QString &dealerSuffix, const QString &isoCode,
                                  int siteId, int brandId)
{
    // Opens the same window without choosing: no row is preselected (id 0), and new and modify are
    // both allowed.
    ChooseSiteInterfaceDealerCode(0, dealerCode, dealerSuffix, isoCode, siteId, brandId, false, true, true);
}

// Fills the dialog completely before showing it. The arguments beginning with site are the
// defaults offered by the check box, while isoCode, suffix and code are the row's own values.
bool EditSiteInterfaceDealerCode(int id, int mode, int &savedId, bool isDefault, const QString &isoCode,
                                 const QString &suffix, const QString &code, const QString &siteIsoCode,
                                 const QString &siteSuffix, const QString &siteCode, int interfaceType, int brandId,
                                 int siteId)
{
    Tsite_interface_dealer_code_insupd_frm dialog(QApplication::activeWindow());
    dialog.setWindowTitle(GetLangText(4000186, QStringLiteral("Interfész specifikus márkakereskedői kódok")));
    dialog.recordId = id;
    dialog.mode = mode;
    dialog.defaultCode = siteCode;
    dialog.defaultSuffix = siteSuffix;
    dialog.defaultIsoCode = siteIsoCode;
    // Selects the entry holding the value, or the blank one if there is none. Item data is stored
    // as int, so the search by int matches.
    const auto select = [](QComboBox *combo, int value) {
        const int at = combo->findData(value);
        combo->setCurrentIndex(at < 0 ? 0 : at);
        // A value given is kept: only New chooses the interface type.
        combo->setEnabled(value <= 0);
    };
    select(dialog.dblcmb_site, siteId);
    select(dialog.dblcmb_brand, brandId);
    select(dialog.dblcmb_interface_type, interfaceType);
    // Called directly because the combo's signal comes only when its index changes.
    dialog.ShowAppKeyFor(interfaceType);
    dialog.eb_dealer_code->setText(code);
    // Both edits get the stored value, as either may be the visible one.
    dialog.eb_dealer_suffix->setText(suffix);
    dialog.e_appkey->setText(suffix);
    dialog.eb_dealer_iso_code->setText(isoCode);
    dialog.cb_is_default_ind->setChecked(isDefault);
    // The edits are locked here because setChecked does not run the click handler that would
    // otherwise do it.
    for (QLineEdit *edit : {dialog.eb_dealer_code, dialog.eb_dealer_suffix, dialog.e_appkey, dialog.eb_dealer_iso_code})
        edit->setReadOnly(isDefault || mode == 2);
    dialog.cb_is_default_ind->setEnabled(mode != 2);
    // View mode returns false even after OK, so the caller does not refresh the list, and savedId
    // is left untouched.
    if (dialog.exec() != QDialog::Accepted || mode == 2)
        return false;
    savedId = dialog.recordId;
    return dialog.saved;
}
