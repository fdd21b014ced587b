/*
 * Lists, edits, deletes, merges and picks cost centres, whose ids are upper-case text read in
 * groups of two characters. One shared register definition holds the list query, the dialog fields
 * and the hooks; the generic register window and edit dialog call those hooks with themselves as
 * argument, so the hooks keep no state of their own. Ids are stored without separators and gain
 * dashes just for display, and typed text passes through CostCentreIdOf before it is compared or
 * sent. Changes go to the server through stored procedures. The window's locked flag, set by
 * makeRegister after construction, blocks changes, while the picker and the menu entry open the
 * same window class in different ways.
 */
#include "accounting/masterdata/accountingmasterdata.h"
#include "accounting/masterdata/costcentres.h"
#include "accounting/masterdata/registerreports.h"

#include "accounting/data/kmdatamodule.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

const QString kCostCentresViewRight = QStringLiteral("konyvfunc_ktghelyek_lek");
const QString kCostCentresEditRight = QStringLiteral("konyvfunc_ktghelyek_edit");

// The cast is unchecked: it holds as long as the definition from CostCentresRegister is used by a
// Tfrm_Koltseghely_Karb window, whose constructor passes it to the base. A different window class
// on the same definition would make the hooks read members that do not exist.
Tfrm_Koltseghely_Karb &costCentresOf(TMasterRegisterForm &form)
{
    return static_cast<Tfrm_Koltseghely_Karb &>(form);
}

// Calls a procedure that takes one cost-centre id and returns a number. An absent or non-numeric
// result becomes 0, which the callers read as "no children" for KTG_SZULO_E and "no parent" for
// KTG_SZULO_KERESO.
int queryResult(const QString &procedure, const QString &id)
{
    return RunRegisterProc(procedure, {{QStringLiteral("pID"), id}}, {QStringLiteral("result")})
        .value(QStringLiteral("result"))
        .toInt();
}

// Any non-blank mark counts as built in, whatever the letter; null, empty text and blanks mean an
// ordinary cost centre.
bool isBuiltIn(const QVariant &flag)
{
    return !flag.toString().trimmed().isEmpty();
}

// Deleting is refused for a built-in cost centre and for one with children; deleting and
// restoring send the row's own names with the new status.
bool deleteOrRestoreCostCentre(TMasterRegisterForm &form)
{
    // The id and the state are read once, before the message boxes, so that the question, the
    // checks and the procedure call all concern the same row.
    const QString id = form.CurrentValue(QStringLiteral("K_KTG_ID")).toString();
    const bool deleted = form.CurrentRowDeleted();
    // The two refusals apply to deleting alone; a row that is already deleted goes straight to the
    // restore question.
    if (!deleted && isBuiltIn(form.CurrentValue(QStringLiteral("ZENTHO_CODE_FLAG")))) {
        AppMessageDlg(GetLangText(9002625, QStringLiteral("Beépített költséghely nem törölhető!")), mtWarning, mbOK);
        return false;
    }
    const QString question = deleted ? GetLangText(9001346, QStringLiteral("Visszaállítja a kijelölt tételt?"))
                                     : GetLangText(9001345, QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?"));
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return false;
    // The children are asked for after the confirmation, so a cancelled deletion costs no server
    // call.
    if (!deleted && queryResult(QStringLiteral("KTG_SZULO_E"), id) != 0) {
        AppMessageDlg(GetLangText(9001243, QStringLiteral("A költséghelynek vannak alárendelt költséghelyei, nem "
                                                          "törölhető!")),
                      mtWarning, mbOK);
        return false;
    }
    // Status 'E' marks a live row, so restoring sends 'E' and deleting sends 'N'. The row stays in
    // the table in both cases; the list hides it by its status filter.
    RunRegisterProc(QStringLiteral("K_KOLTSEGHELY_UPD"),
                    {{QStringLiteral("pStatus"), deleted ? QStringLiteral("E") : QStringLiteral("N")},
                     {QStringLiteral("pId"), id},
                     {QStringLiteral("pMegnev"), form.CurrentValue(QStringLiteral("MEGNEVEZES"))},
                     {QStringLiteral("pRovidnev"), form.CurrentValue(QStringLiteral("K_KTG_ROVIDNEV"))},
                     {QStringLiteral("plang"), RegisterLanguageId()}});
    form.currentCode = id;
    return true;
}

// Runs the checks in the order of the boxes and stops at the first that fails, naming the box
// concerned. The id is tested in its stored form, so a box holding nothing but the mask's dashes
// counts as empty.
bool validateCostCentre(TMasterEditDialog &dialog)
{
    const QString id = CostCentreIdOf(dialog.Text(QStringLiteral("ebxAzonosito")));
    if (id.isEmpty())
        return dialog.Refuse(9001280, QStringLiteral("Az azonosító nem lehet üres!"), QStringLiteral("ebxAzonosito"));
    if (dialog.Text(QStringLiteral("ebxMegnevezes")).isEmpty())
        return dialog.Refuse(9001281, QStringLiteral("A megnevezés nem lehet üres!"), QStringLiteral("ebxMegnevezes"));
    if (dialog.Text(QStringLiteral("ebxRovidnev")).isEmpty())
        return dialog.Refuse(9001250, QStringLiteral("A rövidnév nem lehet üres!"), QStringLiteral("ebxRovidnev"));
    // Just a new cost centre can collide, since the id box is disabled in the other modes. The
    // typed id is already upper case, hence upper() on the column side alone. The query has no
    // status condition, so the id of a deleted cost centre is refused as well.
    if (dialog.mode == 0 &&
        !RegisterQueryRow(QStringLiteral("select k_ktg_id from k_koltseghely where upper(k_ktg_id) = :pid"),
                          {{QStringLiteral("pid"), id}})
             .isEmpty())
        return dialog.Refuse(9001140, QStringLiteral("Ilyen azonosítójú költséghely már van!"),
                             QStringLiteral("ebxAzonosito"));
    return true;
}

// Sends the dialog's values to the insert or the update procedure. The ready-made list in the
// second argument is ignored, because these procedures take their own parameter names and need the
// id without dashes: "01-02" is sent as "0102".
void writeCostCentre(TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &)
{
    const bool insert = dialog.mode == 0;
    const QString id = CostCentreIdOf(dialog.Text(QStringLiteral("ebxAzonosito")));
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pid"), id},
                                           {QStringLiteral("pmegnev"), dialog.Text(QStringLiteral("ebxMegnevezes"))},
                                           {QStringLiteral("providnev"), dialog.Text(QStringLiteral("ebxRovidnev"))}};
    // A modified row sends back the status it was loaded with, so that saving does not change
    // whether it is deleted; the insert call is given no status.
    if (!insert)
        params.append({QStringLiteral("pstatus"), dialog.extra.value(QStringLiteral("STATUS"))});
    const QVariant sector = dialog.Value(QStringLiteral("lc_agazat"));
    params.append({QStringLiteral("pmodulvezerlo"), QStringLiteral(" ")});
    params.append({QStringLiteral("pexport_status"), QStringLiteral(" ")});
    params.append({QStringLiteral("plang"), dialog.langId});
    // No chosen sector is sent as 0, not as null.
    params.append({QStringLiteral("pagazat"), sector.isValid() && !sector.isNull() ? sector.toInt() : 0});
    params.append({QStringLiteral("pmemo"), dialog.Text(QStringLiteral("memo"))});
    // The validity dates are not edited here: a new cost centre has none, a modified one
    // keeps its own.
    params.append({QStringLiteral("pvalid_date_from"), dialog.extra.value(QStringLiteral("VALID_DATE_FROM"))});
    params.append({QStringLiteral("pvalid_date_to"), dialog.extra.value(QStringLiteral("VALID_DATE_TO"))});
    RunRegisterProc(insert ? QStringLiteral("K_KOLTSEGHELY_INS") : QStringLiteral("K_KOLTSEGHELY_UPD"), params);
    // The dialog is given the stored form of the id, the same form as K_KTG_ID in the list, not
    // the text with dashes.
    dialog.SetSavedCode(id);
}

// Builds a field of the dialog from plain literals. The label is read as UTF-8 because it holds
// accented letters; the box name and the list column are plain ASCII, so Latin-1 is enough for
// them.
TRegisterField costCentreField(const char *name, const char *listField, const char *label, int maxLength,
                               TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(listField), QString(), 0,
                     QString::fromUtf8(label)};
    f.maxLength = maxLength;
    f.kind = kind;
    return f;
}

} // namespace

// Brings an id to its stored form. The text of the masked box "01-02-  -  -  -  " becomes "0102",
// and "ab-1" becomes "AB1". An id already in stored form comes back unchanged, so applying it
// twice does no harm. Text of separators alone gives an empty string, which callers treat as no
// id.
QString CostCentreIdOf(const QString &typed)
{
    QString id = typed.toUpper();
    id.remove(u'-');
    id.remove(u' ');
    id.remove(u'_');
    return id;
}

// Cuts the id into pairs and joins them with dashes. An odd length leaves a last group of one
// character, "01020" giving "01-02-0", and an empty id gives an empty text. It expects the stored
// form: dashes already present would be counted as characters.
QString CostCentreIdShown(const QString &id)
{
    QStringList groups;
    for (int i = 0; i < id.size(); i += 2)
        groups << id.mid(i, 2);
    return groups.join(u'-');
}

namespace qiro::masterdata {

// The definition is built at the first call and shared by every register window and dialog
// afterwards. It is returned by const reference to a static object, so callers may keep the
// reference.
const TRegisterDef &CostCentresRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("frm_Koltseghely_Karb"), 0, QStringLiteral("Költséghelyek Karbantartása"),
                    QString());
        d.SetTable(QStringLiteral("K_KOLTSEGHELY"), QStringLiteral("k_koltseghely"), QStringLiteral("k_ktg_id"),
                   QStringLiteral("K_KTG_ID"));
        d.codeField = QStringLiteral("K_KTG_ID");
        d.descriptionField = QStringLiteral("MEGNEVEZES");
        // The key is text: read as a number, "0102" would lose its leading zero and with it the
        // group that names its parent.
        d.textKey = true;
        // The server builds the shown id the way CostCentreIdShown does. Groups beyond the end of
        // the id are empty and leave dashes behind, which rtrim removes: "0102" gives "01-02----"
        // and then "01-02". The name comes from params_name in the user's language, with the cost
        // centre's own name where no translation exists.
        d.listSql = {
            QStringLiteral("select k.k_ktg_id K_KTG_ID, rtrim(substr(k.k_ktg_id, 1, 2) || '-' || substr(k.k_ktg_id, "
                           "3, 2) || '-' || substr(k.k_ktg_id, 5, 2) || '-' || substr(k.k_ktg_id, 7, 2) || '-' || "
                           "substr(k.k_ktg_id, 9, 2) || '-' || substr(k.k_ktg_id, 11, 2), '-') K_KTG_ID_SHOWN,"),
            QStringLiteral("  :langid LANGID, nvl(p.memo, k.memo) MEMO, nvl(p.description, k.k_ktg_megnevezes) "
                           "MEGNEVEZES, k.k_ktg_rovidnev K_KTG_ROVIDNEV, k.status STATUS,"),
            QStringLiteral("  decode(k.status, 'E', 'Y', 'N') STATUSD, k.k_ktg_modulvezerlo K_KTG_MODULVEZERLO, "
                           "k.export_status EXPORT_STATUS, k.agazat_id AGAZAT_ID,"),
            QStringLiteral("  k.valid_date_from VALID_DATE_FROM, k.valid_date_to VALID_DATE_TO, k.old_guid OLD_GUID, "
                           "k.zentho_code_flag ZENTHO_CODE_FLAG, decode(k.status, 'E', null, 'y') DELETED"),
            QStringLiteral("from k_koltseghely k left join params_name p on p.table_id = 'K_KOLTSEGHELY' and "
                           "p.lang_id = :langid and p.record_id = k.k_ktg_id"),
            QStringLiteral("where k.status = 'E'"),
            QStringLiteral("order by k.k_ktg_id"),
        };
        // Counts from 0, so 5 is the "where" line of listSql. Adding or removing a line above it
        // means changing this number, and liveFilter has to stay equal to that line's text.
        d.filterLine = 5;
        d.liveFilter = QStringLiteral("where k.status = 'E'");
        TRegisterColumn status{QStringLiteral("STATUSD"), 0, QStringLiteral("Státusz")};
        status.checkBox = true;
        d.columns = {{QStringLiteral("K_KTG_ID_SHOWN"), 0, QStringLiteral("Azonosító"), true},
                     {QStringLiteral("MEGNEVEZES"), 0, QStringLiteral("Megnevezés")},
                     {QStringLiteral("K_KTG_ROVIDNEV"), 0, QStringLiteral("Rövidnév")},
                     status,
                     {QStringLiteral("ZENTHO_CODE_FLAG"), 0, QStringLiteral("Beépített")}};
        d.viewRight = kCostCentresViewRight;
        d.editRight = kCostCentresEditRight;
        d.SetDialog(QStringLiteral("frm_koltseghely_Karb_INSUPD"), {9000011, 9001447, 9001448},
                    {QStringLiteral("Új költséghely"), QStringLiteral("Költséghely módosítása"),
                     QStringLiteral("Költséghely megtekintése")},
                    QString());
        d.dialogFactory = MakeRegisterDialog<Tfrm_koltseghely_Karb_INSUPD>;
        // The length 0 goes with the input mask that the dialog's constructor puts on this box;
        // the mask settles how many characters fit.
        TRegisterField id = costCentreField("ebxAzonosito", "K_KTG_ID", "&Azonosító:", 0);
        id.firstFocus = true;
        TRegisterField sector = costCentreField("lc_agazat", "AGAZAT_ID", "Ágazat", 0, TFieldKind::Lookup);
        // The nvl keeps sectors whose deleted mark is null, because in SQL null <> 'y' is not true
        // and would drop them. The inner join leaves out sectors without a name in the current
        // language.
        sector.lookupSql = QStringLiteral(
            "select a.agazat_id, p.description from agazat a join params_name p on p.table_id = 'AGAZAT' and "
            "p.lang_id = :langid and p.record_id = a.agazat_id where nvl(a.deleted, 'N') <> 'y' order by 2");
        d.fields = {id, costCentreField("ebxMegnevezes", "MEGNEVEZES", "M&egnevezés:", 60),
                    costCentreField("ebxRovidnev", "K_KTG_ROVIDNEV", "&Rövidnév:", 20), sector,
                    costCentreField("memo", "MEMO", "Megjegy&zés", 1024, TFieldKind::Memo)};
        // writeCostCentre adds the language itself as plang, so the definition names no language
        // parameter.
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.deleteRow = &deleteOrRestoreCostCentre;
        d.hooks.validate = &validateCostCentre;
        d.hooks.write = &writeCostCentre;
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &form, TRegisterAction) {
            // Master data taken over from the central company are not changed here.
            return !costCentresOf(form).locked;
        };
        // A deleted row cannot be modified, but the delete action is let through, since on such a
        // row it means restoring.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            if (action == TRegisterAction::Modify && form.CurrentRowDeleted()) {
                AppMessageDlg(GetLangText(9001247, QStringLiteral("Törölt költséghely nem módosítható!")), mtWarning,
                              mbOK);
                return false;
            }
            return true;
        };
        // Sets the buttons from the lock and the current row. "New" needs no current row, unlike
        // the others; merging also needs a live row. The merge button is tested for null because
        // the constructor creates it after the base window, and a panel update may come before
        // that.
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            Tfrm_Koltseghely_Karb &register_ = costCentresOf(form);
            const bool open = !register_.locked;
            form.b_new_rec->setEnabled(open && form.allowNew);
            form.b_mod_rec->setEnabled(open && form.HasCurrentRow());
            form.b_del_rec->setEnabled(open && form.HasCurrentRow());
            if (register_.b_osszevon)
                register_.b_osszevon->setEnabled(open && form.HasCurrentRow() && !form.CurrentRowDeleted());
        };
        d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
            // A new cost centre is typed below the current one.
            values.insert(QStringLiteral("K_KTG_ID"), form.CurrentValue(QStringLiteral("K_KTG_ID")).toString());
        };
        d.hooks.keyDown = [](TMasterRegisterForm &form, int key, Qt::KeyboardModifiers modifiers) {
            // In choose mode Enter views the row; a double click or "Megfelelő" chooses it.
            if (form.chooseMode && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                !(modifiers & Qt::ControlModifier)) {
                form.Show_data_Click();
                return true;
            }
            return false;
        };
        // Adapts the built dialog to its mode. The id box shows the id from the extra values in
        // groups and can be edited for a new cost centre alone, as the id is the key by which the
        // update finds the row.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            auto *id = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("ebxAzonosito")));
            const QString stored = dialog.extra.value(QStringLiteral("K_KTG_ID")).toString();
            id->setText(CostCentreIdShown(stored));
            id->setEnabled(dialog.mode == 0);
            if (dialog.mode == 0) {
                // The caret after the parent's groups and the dash that follows them, once the
                // box has the focus (taking it moves the caret of a masked box).
                const QString shown = CostCentreIdShown(stored);
                // With "0102" as the current row the box shows "01-02", 5 characters long, and the
                // caret goes to 6, behind the next dash, ready for the child's group. The full
                // mask is 17 characters, six pairs and five dashes, so a complete id is capped at
                // 17. Without a current row the caret goes to the start.
                const int caret = shown.isEmpty() ? 0 : std::min<int>(shown.size() + 1, 17);
                QTimer::singleShot(0, id, [id, caret] { id->setCursorPosition(caret); });
            }
            if (dialog.mode == 2) {
                // The view shows neither the note nor the sector.
                dialog.SetValue(QStringLiteral("memo"), QString());
                if (auto *sectorBox = qobject_cast<QComboBox *>(dialog.Field(QStringLiteral("lc_agazat"))))
                    sectorBox->setCurrentIndex(-1);
            }
            // The lock is asked again without a message. In view mode OK stays enabled, since
            // nothing is written there.
            if (KMMasterDataLocked(false) && dialog.mode != 2)
                dialog.btn_Ok->setEnabled(false);
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// Builds the window on the shared definition and adds the merge button. The locked flag is still
// false here; makeRegister sets it before the window is shown.
Tfrm_Koltseghely_Karb::Tfrm_Koltseghely_Karb(QWidget *owner) : TMasterRegisterForm(CostCentresRegister(), owner)
{
    KMNameRegisterButtons(*this);
    WireRegisterReports(*this, TRegisterReportKind::CostCentres);
    b_osszevon = AddButton("b_osszevon", 9660032, QStringLiteral("Összevonás"), [this] {
        // Lock, row and right are tested again at the click, so the action does not depend on the
        // button's enabled state alone.
        if (locked || !HasCurrentRow() || !CheckEditRight())
            return;
        // The id is copied before the merge dialog runs, because it is needed again after the list
        // has been reloaded. The current row is the one that remains, so it becomes the current
        // code for the refresh.
        const QString id = CurrentValue(QStringLiteral("K_KTG_ID")).toString();
        if (ShowCostCentreMerge(this, id, CurrentValue(QStringLiteral("MEGNEVEZES")).toString())) {
            changed = true;
            currentCode = id;
            try {
                RefreshList();
            } catch (const std::exception &e) {
                ShowRegisterError(this, e);
            }
        }
    });
    resize(760, 520);
}

Tfrm_koltseghely_Karb_INSUPD::Tfrm_koltseghely_Karb_INSUPD(QWidget *owner)
    : TMasterEditDialog(CostCentresRegister(), owner)
{
    auto *id = qobject_cast<QLineEdit *>(Field(QStringLiteral("ebxAzonosito")));
    // Six groups of two letters or digits.
    id->setInputMask(QStringLiteral(">nn-nn-nn-nn-nn-nn"));
    connect(id, &QLineEdit::editingFinished, this, [this] {
        if (mode == 0)
            ebxAzonositoExit();
    });
}

// Asks the server whether the typed id has a parent, result 0 meaning none. An empty id passes, so
// the user can leave the box without typing; validateCostCentre refuses it at OK. A failed call is
// shown and counts as not accepted.
bool Tfrm_koltseghely_Karb_INSUPD::ebxAzonositoExit()
{
    const QString id = CostCentreIdOf(Text(QStringLiteral("ebxAzonosito")));
    if (id.isEmpty())
        return true;
    try {
        if (queryResult(QStringLiteral("KTG_SZULO_KERESO"), id) == 0)
            return Refuse(9001283, QStringLiteral("Nincs ilyen szülő költséghely!"), QStringLiteral("ebxAzonosito"));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------

Tkoltsh_concatenate_frm::Tkoltsh_concatenate_frm(const QString &remainingId, const QString &remainingName,
                                                 QWidget *owner)
    : TZForm(owner), m_remaining(remainingId)
{
    SetName(QStringLiteral("koltsh_concatenate_frm"));
    setWindowTitle(GetLangText(9660033, QStringLiteral("Összevezetés")));
    ebxMegmarado = new QLineEdit(remainingName, this);
    ebxMegmarado->setObjectName(QStringLiteral("ebxMegmarado"));
    ebxMegmarado->setEnabled(false);
    lc_torlendo = new QComboBox(this);
    lc_torlendo->setObjectName(QStringLiteral("lc_torlendo"));
    // Offers the live cost centres except the remaining one, sorted by name. The text shows the
    // grouped id and the name, while the item data holds the stored id that is later sent to the
    // server.
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select k.k_ktg_id K_KTG_ID, nvl(p.description, k.k_ktg_megnevezes) NEV from "
                            "k_koltseghely k left join params_name p on p.table_id = 'K_KOLTSEGHELY' and p.lang_id = "
                            ":langid and p.record_id = k.k_ktg_id where k.status = 'E' and k.k_ktg_id <> :pid order "
                            "by 2"),
             {{QStringLiteral("langid"), RegisterLanguageId()}, {QStringLiteral("pid"), remainingId}}))
        lc_torlendo->addItem(CostCentreIdShown(row.value(QStringLiteral("K_KTG_ID")).toString()) +
                                 QStringLiteral(" ") + row.value(QStringLiteral("NEV")).toString(),
                             row.value(QStringLiteral("K_KTG_ID")));
    // A combo box selects its first item as soon as one is added. Clearing the selection makes the
    // user choose, so that OK without a choice cannot remove the first cost centre of the list.
    lc_torlendo->setCurrentIndex(-1);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9660034, QStringLiteral("Megmaradó")), ebxMegmarado);
    form->addRow(GetLangText(9660035, QStringLiteral("Törlendő")), lc_torlendo);
    b_osszevezet = NamedButton(this, "b_osszevezet", GetLangText(9660036, QStringLiteral("Összevezet")));
    b_megsem = NamedButton(this, "b_megsem", GetLangText(9660029, QStringLiteral("Mégsem")));
    connect(b_osszevezet, &QPushButton::clicked, this, [this] { b_osszevezetClick(); });
    connect(b_megsem, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_osszevezet);
    buttons->addWidget(b_megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(480, 140);
}

// Checks the choice, lets the server merge and closes the dialog with Accepted, which
// ShowCostCentreMerge turns into true. With nothing selected the item data is invalid and gives an
// empty id, which the second check catches.
void Tkoltsh_concatenate_frm::b_osszevezetClick()
{
    const QString removed = lc_torlendo->currentData().toString();
    auto refuse = [this](int textId, const char *text, bool focusLookup) {
        AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
        if (focusLookup)
            lc_torlendo->setFocus();
    };
    if (!removed.isEmpty() && removed == m_remaining)
        return refuse(9002787, "Egy költséghely önmagával nem vonható össze!", true);
    if (removed.isEmpty())
        return refuse(9002788, "Válassza ki a törlendő költséghelyet!", true);
    if (m_remaining.isEmpty())
        return refuse(9002789, "Nincs megmaradó költséghely!", true);
    // The list items carry no built-in mark, so it is read from the table for the chosen id.
    if (isBuiltIn(RegisterQueryRow(QStringLiteral("select zentho_code_flag Z from k_koltseghely where k_ktg_id = :pid"),
                                   {{QStringLiteral("pid"), removed}})
                      .value(QStringLiteral("Z"))))
        return refuse(9002790, "Beépített költséghely nem vonható össze!", false);
    try {
        // The direction matters: pNEW_ID is the cost centre that stays and pOLD_ID the one that
        // goes. Swapping them would remove the row the user wanted to keep.
        RunRegisterProc(QStringLiteral("CONCATENATE_KOLTSEGHELY"),
                        {{QStringLiteral("pNEW_ID"), m_remaining}, {QStringLiteral("pOLD_ID"), removed}});
    } catch (const std::exception &) {
        // The dialog stays open for another choice.
        return;
    }
    accept();
}

// ---------------------------------------------------------------------------------

namespace {

// A register window of cost centres; the master-data lock is told once when it opens.
Tfrm_Koltseghely_Karb *makeRegister(QWidget *owner, bool tellLock)
{
    // The caller takes over the returned window: the menu hands it to OpenRegister, the picker
    // holds it in a unique_ptr.
    auto *form = new Tfrm_Koltseghely_Karb(owner);
    form->locked = KMMasterDataLocked(tellLock);
    return form;
}

} // namespace

void ShowAccountingCostCentres()
{
    // Both rights are first asked silently, since either one is enough. When both are missing, the
    // view right is asked again with true, just to show the no-right message.
    if (!HasRight(kCostCentresViewRight, false) && !HasRight(kCostCentresEditRight, false)) {
        HasRight(kCostCentresViewRight, true);
        return;
    }
    OpenRegister([](QWidget *owner) { return makeRegister(owner, true); });
}

bool ShowCostCentreMerge(QWidget *owner, const QString &remainingId, const QString &remainingName)
{
    Tkoltsh_concatenate_frm dialog(remainingId, remainingName, owner);
    return dialog.exec() == QDialog::Accepted;
}

// Uses the register window as a picker. An id that comes in with dashes is looked up in its stored
// form, and on success the caller gets that form back: "01-02" returns as "0102". The name is
// cleared at the start, so each way out with false leaves it empty.
bool SelectCostCentre(QWidget *owner, QString &costCentreId, QString &name)
{
    std::unique_ptr<Tfrm_Koltseghely_Karb> form(makeRegister(owner ? owner : QApplication::activeWindow(), false));
    name.clear();
    // Choose mode is set before the setup and the refresh, so that both already run on a window
    // that knows it is a picker.
    form->SetChooseMode(true);
    form->EnsureSetup();
    const QString given = CostCentreIdOf(costCentreId);
    form->currentCode = given;
    try {
        form->RefreshList();
        // A given id that exists and is listed is taken without the window.
        const bool exists =
            !given.isEmpty() &&
            !RegisterQueryRow(QStringLiteral("select k_ktg_id from k_koltseghely where k_ktg_id = :pid"),
                              {{QStringLiteral("pid"), given}})
                 .isEmpty();
        // Both tests are needed. The table query also finds deleted cost centres, while the list
        // holds live ones, so the id of a deleted cost centre exists but is not located, and the
        // window opens for another choice.
        if (exists && form->LocateBy(QStringLiteral("K_KTG_ID"), given)) {
            costCentreId = given;
            name = form->CurrentValue(QStringLiteral("MEGNEVEZES")).toString();
            return true;
        }
    } catch (const std::exception &e) {
        ShowRegisterError(form.get(), e);
        return false;
    }
    // An accepted window without a chosen row counts as a cancel, so the caller's id is not
    // overwritten with an empty one.
    if (form->exec() != QDialog::Accepted || !form->hasChosen)
        return false;
    costCentreId = form->chosenRow.value(QStringLiteral("K_KTG_ID")).toString();
    name = form->chosenRow.value(QStringLiteral("MEGNEVEZES")).toString();
    return true;
}
