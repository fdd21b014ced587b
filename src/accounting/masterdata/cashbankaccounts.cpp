/*
 * Defines two accounting registers, cash desks and bank accounts, each with a list form, an edit
 * dialog and a menu function. The definitions hold the SQL and the hooks, and the shared register
 * form and dialog call these to fill, check and save. Neither register adds records, and saving
 * goes through stored procedures instead of a generated update. For cash desks, a static flag
 * carries the short view requested by Enter from the list's key handler to the dialog's setup. The
 * dialog class also adds controls that the hooks expect to find, so definition and dialog have to
 * be changed together.
 */
#include "accounting/masterdata/accountingmasterdata.h"
#include "accounting/masterdata/cashbankaccounts.h"
#include "accounting/masterdata/registerreports.h"

#include "accounting/masterdata/chartofaccounts.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace qiro::masterdata;

namespace {

// Each register has its own pair of rights. They go into the definition, and the menu functions at
// the end of the file accept either one of the pair.
const QString kCashViewRight = QStringLiteral("konyvfunc_ptarhelyek_lek");
const QString kCashEditRight = QStringLiteral("konyvfunc_ptarhelyek_edit");
const QString kBankViewRight = QStringLiteral("konyvfunc_bankszamlak_lek");
const QString kBankEditRight = QStringLiteral("konyvfunc_bankszamlak_edit");

// An empty listField leaves the field without a list column; the three groups of the bank account
// number use this and are filled in setupDialog. The label is UTF-8, the two names are Latin-1.
TRegisterField plainField(const char *name, const char *listField, const char *label, int maxLength,
                          TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(listField), QString(), 0,
                     QString::fromUtf8(label)};
    f.maxLength = maxLength;
    f.kind = kind;
    return f;
}

void setReadOnly(TMasterEditDialog &dialog, std::initializer_list<const char *> names)
{
    // Works on line edits only; a name that belongs to another control or to none is passed over
    // silently. Read-only text can still be selected and copied, unlike in a disabled field.
    for (const char *name : names)
        if (auto *box = qobject_cast<QLineEdit *>(dialog.Field(QString::fromLatin1(name))))
            box->setReadOnly(true);
}

// The ledger account of the dialog must begin a live account of any year.
bool accountBegins(TMasterEditDialog &dialog, const char *field, int textId, const char *text)
{
    // The message is a parameter because the two registers use different text ids for it. The
    // field's name goes to Refuse along with the message.
    if (LedgerAccountNumberBegins(dialog.Text(QString::fromLatin1(field)), 0))
        return true;
    QApplication::beep();
    return dialog.Refuse(textId, QString::fromUtf8(text), QString::fromLatin1(field));
}

QComboBox *printTypeBox(const TMasterEditDialog &dialog)
{
    // The box is created and named in the constructor of Tfrm_Penztar_Karb_INSUPD. For another
    // dialog the result is null, and the hooks use it without a test, so the object name must stay
    // the same in both places.
    return dialog.findChild<QComboBox *>(QStringLiteral("cb_cashier_print_type"));
}

bool deleteOrRestoreCashDesk(TMasterRegisterForm &form)
{
    // The same command deletes a live cash desk and restores a deleted one; the question and the
    // status sent below both follow from this.
    const bool deleted = form.CurrentRowDeleted();
    const QString question = deleted ? GetLangText(9001346, QStringLiteral("Visszaállítja a kijelölt tételt?"))
                                     : GetLangText(9001345, QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?"));
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return false;
    // This is the procedure that also saves the dialog, so the name and the ledger account are
    // sent along unchanged and only the status differs: 'E' after restoring, 'N' after deleting.
    // The name in the list may be a translation, and the language id sent with it says which one.
    RunRegisterProc(QStringLiteral("K_PTAR_UPD"),
                    {{QStringLiteral("pstatus"), deleted ? QStringLiteral("E") : QStringLiteral("N")},
                     {QStringLiteral("pk_ptar_id"), form.CurrentValue(QStringLiteral("K_PTAR_ID"))},
                     {QStringLiteral("pk_ptar_nev"), form.CurrentValue(QStringLiteral("K_PTAR_NEV"))},
                     {QStringLiteral("pk_ptar_fkvszam"), form.CurrentValue(QStringLiteral("K_PTAR_FKVSZAM"))},
                     {QStringLiteral("plang"), RegisterLanguageId()}});
    form.changed = true;
    // The id is taken from the current row before RefreshList replaces the rows. The list is
    // refreshed in this hook itself, and false is returned although the change was made.
    form.currentId = form.CurrentValue(QStringLiteral("K_PTAR_ID")).toInt();
    form.currentDescription.clear();
    form.RefreshList();
    return false;
}

bool refuseDeletedRow(TMasterRegisterForm &form, TRegisterAction action, int textId, const char *text)
{
    // Only a modification is refused; other actions on a deleted row, restoring among them, go on.
    if (action == TRegisterAction::Modify && form.CurrentRowDeleted()) {
        AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
        return false;
    }
    return true;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &AccountingCashDesksRegister()
{
    // Built once, on the first call, and then shared. The hooks capture nothing; apart from the
    // flag behind NameAndAccountOnly, they work on the form or dialog they receive.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("frm_Penztar_Karb"), 0, QStringLiteral("Pénztárhelyek Karbantartása"), QString());
        d.SetTable(QStringLiteral("K_PTAR"), QStringLiteral("k_ptar"), QStringLiteral("k_ptar_id"),
                   QStringLiteral("K_PTAR_ID"));
        d.descriptionField = QStringLiteral("K_PTAR_NEV");
        // PRINT_TYP and BRAND_ID are not grid columns, but the dialog hooks read them from
        // dialog.extra, so they have to stay in the select. The name is the translation where one
        // exists, and "order by 3" sorts by it because it is the third column; a column inserted
        // before it would change the sorting.
        d.listSql = {
            QStringLiteral("select k.k_ptar_id K_PTAR_ID, :langid LANGID, nvl(p.description, k.k_ptar_nev) K_PTAR_NEV, "
                           "k.status STATUS, k.ptar_telephely PTAR_TELEPHELY, k.k_ptar_fkvszam K_PTAR_FKVSZAM,"),
            QStringLiteral("  decode(k.status, 'E', 'Y', 'N') K_PTAR_STATUS, k.deviza DEVIZA, k.dev_tip DEV_TIP, "
                           "k.print_typ PRINT_TYP, nvl(p.memo, k.memo) MEMO, k.prefix PREFIX, k.brand_id BRAND_ID,"),
            QStringLiteral("  k.cashmachine CASHMACHINE, decode(k.status, 'E', null, 'y') DELETED"),
            QStringLiteral("from k_ptar k left join params_name p on p.table_id = 'K_PTAR' and p.lang_id = :langid and "
                           "p.record_id = k.k_ptar_id"),
            QStringLiteral("where k.status = 'E'"),
            QStringLiteral("order by 3"),
        };
        // Counted from zero, entry 4 is the "where" line, the same text as liveFilter. The index
        // must follow if entries before it are added or removed.
        d.filterLine = 4;
        d.liveFilter = QStringLiteral("where k.status = 'E'");
        TRegisterColumn status{QStringLiteral("K_PTAR_STATUS"), 0, QStringLiteral("Státusz")};
        status.checkBox = true;
        d.columns = {{QStringLiteral("K_PTAR_NEV"), 0, QStringLiteral("Név"), true},
                     {QStringLiteral("K_PTAR_FKVSZAM"), 0, QStringLiteral("Pénztár fkv. szám")},
                     status};
        d.viewRight = kCashViewRight;
        d.editRight = kCashEditRight;
        d.SetDialog(QStringLiteral("frm_Penztar_Karb_INSUPD"), {9001439, 9001439, 9001440},
                    {QStringLiteral("Pénztárhely módosítása"), QStringLiteral("Pénztárhely módosítása"),
                     QStringLiteral("Pénztárhely megtekintése")},
                    QString());
        // The hooks below depend on controls that this dialog class adds, above all the print type
        // box.
        d.dialogFactory = MakeRegisterDialog<Tfrm_Penztar_Karb_INSUPD>;
        d.fields = {plainField("ebxPtar_nev", "K_PTAR_NEV", "&Név", 40),
                    plainField("ebxPtar_fkvszam", "K_PTAR_FKVSZAM", "&Pénztár fkv. szám", 12),
                    plainField("memo", "MEMO", "Megjegyzés", 1024, TFieldKind::Memo),
                    plainField("prefix", "PREFIX", "Prefix", 3),
                    plainField("lcmbx_telep", "PTAR_TELEPHELY", "Telep", 10)};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.deleteRow = &deleteOrRestoreCashDesk;
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            return refuseDeletedRow(form, action, 9001284, "Törölt rekord nem módosítható!");
        };
        // True marks the key as handled. Insert is swallowed, as cash desks are not added here.
        // Ctrl+Enter, and Enter while choosing, are left to the form.
        d.hooks.keyDown = [](TMasterRegisterForm &form, int key, Qt::KeyboardModifiers modifiers) {
            if (key == Qt::Key_Insert)
                return true;
            // Enter views the name and the ledger account alone.
            if (!form.chooseMode && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                !(modifiers & Qt::ControlModifier)) {
                // The flag is raised just around the call, so that setupDialog sees it while the
                // dialog is prepared. If it stayed set, later dialogs would open with blanked
                // fields too.
                Tfrm_Penztar_Karb_INSUPD::NameAndAccountOnly() = true;
                form.Show_data_Click();
                Tfrm_Penztar_Karb_INSUPD::NameAndAccountOnly() = false;
                return true;
            }
            return false;
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            setReadOnly(dialog, {"ebxPtar_nev", "prefix", "lcmbx_telep"});
            QComboBox *printType = printTypeBox(dialog);
            const QVariant stored = dialog.extra.value(QStringLiteral("PRINT_TYP"));
            // The stored number is the index in the box. NULL and values outside 0 to 2 select
            // nothing: 1 selects the second entry, 5 gives -1.
            const int index = stored.isNull() ? -1 : stored.toInt();
            printType->setCurrentIndex(index >= 0 && index <= 2 ? index : -1);
            // In the short view an empty site is passed, so no prefix is looked up. Otherwise the
            // site code comes from the dialog field, which already holds the record's value here.
            if (auto *cashDialog = qobject_cast<Tfrm_Penztar_Karb_INSUPD *>(&dialog))
                cashDialog->ShowSitePrefix(Tfrm_Penztar_Karb_INSUPD::NameAndAccountOnly()
                                               ? QString()
                                               : dialog.Text(QStringLiteral("lcmbx_telep")));
            // Blanks what the short view leaves out. The name and the ledger account keep their
            // values.
            if (Tfrm_Penztar_Karb_INSUPD::NameAndAccountOnly()) {
                dialog.SetValue(QStringLiteral("memo"), QString());
                dialog.SetValue(QStringLiteral("prefix"), QString());
                dialog.SetValue(QStringLiteral("lcmbx_telep"), QString());
                printType->setCurrentIndex(-1);
            }
            dialog.btn_Ok->setEnabled(dialog.mode != 2);
        };
        // The checks run in the order account, name, print type, and the first failure ends the
        // validation, so the user sees one message at a time.
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            if (!accountBegins(dialog, "ebxPtar_fkvszam", 9001288, "Nincs ilyen főkönyvi szám!"))
                return false;
            if (dialog.Text(QStringLiteral("ebxPtar_nev")).isEmpty())
                return dialog.Refuse(9001290, QStringLiteral("A név nem lehet üres!"), QStringLiteral("ebxPtar_nev"));
            if (printTypeBox(dialog)->currentIndex() < 0)
                return dialog.Refuse(9002671, QStringLiteral("A pénztár nyomtatási típusa nincs megadva!"),
                                     QString());
            return true;
        };
        // The prefix is shown but not sent. The status can be fixed at 'E' because
        // refuseDeletedRow has already turned away deleted desks. A brand that is NULL, 0 or
        // negative is sent as NULL, while 7 is sent as 7. The print type goes out as its index in
        // the box.
        d.hooks.write = [](TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &) {
            const QVariant brand = dialog.extra.value(QStringLiteral("BRAND_ID"));
            RunRegisterProc(QStringLiteral("K_PTAR_UPD"),
                            {{QStringLiteral("pk_ptar_id"), dialog.recordId},
                             {QStringLiteral("pk_ptar_nev"), dialog.Text(QStringLiteral("ebxPtar_nev"))},
                             {QStringLiteral("pk_ptar_fkvszam"), dialog.Text(QStringLiteral("ebxPtar_fkvszam"))},
                             {QStringLiteral("pstatus"), QStringLiteral("E")},
                             {QStringLiteral("plang"), dialog.langId},
                             {QStringLiteral("pmemo"), dialog.Text(QStringLiteral("memo"))},
                             {QStringLiteral("pprint_typ"), printTypeBox(dialog)->currentIndex()},
                             {QStringLiteral("pbrand_id"), brand.isNull() || brand.toInt() <= 0 ? QVariant() : brand},
                             {QStringLiteral("pptar_telephely"), dialog.Text(QStringLiteral("lcmbx_telep"))}});
        };
        return d;
    }();
    return def;
}

const TRegisterDef &AccountingBankAccountsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("frm_Bank_Karb"), 0, QStringLiteral("Bankszámlák Karbantartása"), QString());
        d.SetTable(QStringLiteral("K_BANK"), QStringLiteral("k_bank"), QStringLiteral("k_bank_id"),
                   QStringLiteral("K_BANK_ID"));
        d.descriptionField = QStringLiteral("K_BANK_NEV");
        // As with the cash desks, "order by 3" sorts by the translated name. K_BANK_TELJES_SZAM is
        // shown in the grid and is also split into groups by the dialog.
        d.listSql = {
            QStringLiteral("select b.k_bank_id K_BANK_ID, :langid LANGID, nvl(p.description, b.k_bank_nev) K_BANK_NEV, "
                           "b.k_bank_vezeto K_BANK_VEZETO, b.status STATUS, b.k_bank_fkvszam K_BANK_FKVSZAM,"),
            QStringLiteral("  decode(b.status, 'E', 'Y', 'N') K_BANK_STATUS, b.k_bank_teljes_szam K_BANK_TELJES_SZAM, "
                           "b.iban IBAN, nvl(p.memo, b.memo) MEMO, decode(b.status, 'E', null, 'y') DELETED"),
            QStringLiteral("from k_bank b left join params_name p on p.table_id = 'K_BANK' and p.lang_id = :langid and "
                           "p.record_id = b.k_bank_id"),
            QStringLiteral("where b.status = 'E'"),
            QStringLiteral("order by 3"),
        };
        // Entry 3, counted from zero, is the "where" line that liveFilter repeats.
        d.filterLine = 3;
        d.liveFilter = QStringLiteral("where b.status = 'E'");
        TRegisterColumn status{QStringLiteral("K_BANK_STATUS"), 0, QStringLiteral("Státusz")};
        status.checkBox = true;
        d.columns = {{QStringLiteral("K_BANK_NEV"), 0, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("K_BANK_TELJES_SZAM"), 0, QStringLiteral("Teljes számlaszám")},
                     {QStringLiteral("K_BANK_VEZETO"), 0, QStringLiteral("Szla.vezető hely")},
                     {QStringLiteral("K_BANK_FKVSZAM"), 0, QStringLiteral("Bank fkv. szám")},
                     status};
        d.viewRight = kBankViewRight;
        d.editRight = kBankEditRight;
        d.SetDialog(QStringLiteral("frm_Bank_Karb_INSUPD"), {9001435, 9001435, 9200149},
                    {QStringLiteral("Bankszámla módosítása"), QStringLiteral("Bankszámla módosítása"),
                     QStringLiteral("Bankszámla kiterítése")},
                    QString());
        d.dialogFactory = MakeRegisterDialog<Tfrm_Bank_Karb_INSUPD>;
        d.fields = {plainField("ebxNev", "K_BANK_NEV", "&Megnevezés:", 40),
                    plainField("ebxVezeto", "K_BANK_VEZETO", "&Szla. vezető hely:", 40),
                    plainField("ebxBank_fkvszam", "K_BANK_FKVSZAM", "&Bank fkv. szám:", 12),
                    plainField("ebxTeljes_szam1", "", "&Teljes szla. szám:", 8),
                    plainField("ebxTeljes_szam2", "", "", 8),
                    plainField("ebxTeljes_szam3", "", "", 8),
                    plainField("ebxIban", "", "IBAN szám", 40)};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            return refuseDeletedRow(form, action, 9660054, "Törölt bankszámla nem módosítható!");
        };
        // True for Insert and Delete consumes these keys; the matching buttons are hidden by the
        // form's constructor.
        d.hooks.keyDown = [](TMasterRegisterForm &, int key, Qt::KeyboardModifiers) {
            // Bank accounts are neither added nor deleted here.
            return key == Qt::Key_Insert || key == Qt::Key_Delete;
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            setReadOnly(dialog, {"ebxNev", "ebxVezeto", "ebxIban"});
            // The full number: three groups of eight characters joined by "-".
            const QString full = dialog.extra.value(QStringLiteral("K_BANK_TELJES_SZAM")).toString();
            const char *groups[] = {"ebxTeljes_szam1", "ebxTeljes_szam2", "ebxTeljes_szam3"};
            // Each group takes eight characters and the dash after it one, so the groups start at
            // 0, 9 and 18. With "11111111-22222222" the third start lies past the end, and mid
            // returns an empty string for it.
            for (int i = 0; i < 3; ++i) {
                dialog.SetValue(QString::fromLatin1(groups[i]), full.mid(i * 9, 8));
                dialog.Field(QString::fromLatin1(groups[i]))->setEnabled(false);
            }
            dialog.btn_Ok->setEnabled(dialog.mode != 2);
        };
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            return accountBegins(dialog, "ebxBank_fkvszam", 9001244, "Nincs ilyen főkönyvi szám!");
        };
        // The ledger account is the single value saved. The name and the bank's place are
        // read-only and the number groups disabled, so nothing else typed in the dialog could be
        // lost.
        d.hooks.write = [](TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &) {
            RunRegisterProc(QStringLiteral("k_bank_upd_fkv"),
                            {{QStringLiteral("pk_bank_id"), dialog.recordId},
                             {QStringLiteral("pfkv"), dialog.Text(QStringLiteral("ebxBank_fkvszam"))}});
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

namespace {

// Shared by both list forms. allowNew is cleared as well as the button hidden, so the form's own
// state also says that nothing can be added.
void nameRegisterButtons(TMasterRegisterForm &form)
{
    form.b_new_rec->setVisible(false);
    form.allowNew = false;
    KMNameRegisterButtons(form);
    form.b_log->setVisible(false);
}

} // namespace

Tfrm_Penztar_Karb::Tfrm_Penztar_Karb(QWidget *owner) : TMasterRegisterForm(AccountingCashDesksRegister(), owner)
{
    nameRegisterButtons(*this);
    WireRegisterReports(*this, TRegisterReportKind::CashDesks);
}

bool &Tfrm_Penztar_Karb_INSUPD::NameAndAccountOnly()
{
    // One flag for the whole program, returned by reference so that the key handler can set it and
    // setupDialog can read it. It starts as false and is true only during the view opened by
    // Enter.
    static bool only = false;
    return only;
}

Tfrm_Penztar_Karb_INSUPD::Tfrm_Penztar_Karb_INSUPD(QWidget *owner)
    : TMasterEditDialog(AccountingCashDesksRegister(), owner)
{
    // The base class has already laid out the fields of the definition, so these controls go into
    // the rows after them. If rowCount is 5, the print type takes row 5, the prefix row 6 and its
    // explanation row 7. The parent pnl_edit owns the controls.
    auto *printType = new QComboBox(pnl_edit);
    printType->setObjectName(QStringLiteral("cb_cashier_print_type"));
    // The order of the items is part of the stored data, because their index is written as the
    // print type: 0, 1 or 2. New items belong at the end, and the range check in setupDialog has
    // to grow with them.
    printType->addItems({GetLangText(9002649, QStringLiteral("Normál")), GetLangText(9002650, QStringLiteral("Blokk")),
                         GetLangText(9002651, QStringLiteral("Nincs nyomtatás"))});
    printType->setEnabled(false);
    const int row = editLayout->rowCount();
    editLayout->addWidget(new QLabel(GetLangText(9660053, QStringLiteral("Pt.nyomt.tip.")), pnl_edit), row, 0);
    editLayout->addWidget(printType, row, 1);
    // Where the locality's language numbers documents with site prefixes, the site's prefix
    // and how a cash document number is built; shown only, not stored.
    prexif_telep = new QLineEdit(pnl_edit);
    prexif_telep->setObjectName(QStringLiteral("prexif_telep"));
    prexif_telep->setMaxLength(3);
    prexif_telep->setReadOnly(true);
    auto *prefixLabel = new QLabel(GetLangText(9632014, QStringLiteral("Prefix felépítése")), pnl_edit);
    prefixLabel->setObjectName(QStringLiteral("lbl_prefix_felepitese"));
    auto *prefixParts = new QLabel(GetLangText(9632015, QStringLiteral("Kód (2) Típus(1) Telep(1) Év(1) Sorszám(5)")),
                                   pnl_edit);
    prefixParts->setObjectName(QStringLiteral("lbl_prefix_reszei"));
    editLayout->addWidget(prefixLabel, row + 1, 0);
    editLayout->addWidget(prexif_telep, row + 1, 1);
    editLayout->addWidget(prefixParts, row + 2, 1);
    // Hidden until ShowSitePrefix has found out whether the locality uses prefixes.
    for (QWidget *w : std::initializer_list<QWidget *>{prexif_telep, prefixLabel, prefixParts})
        w->setVisible(false);
    AddLedgerAccountPicker(*this, QStringLiteral("ebxPtar_fkvszam"), QString());
}

void Tfrm_Penztar_Karb_INSUPD::ShowSitePrefix(const QString &site)
{
    // One query decides about the mode: a row comes back only if the locality's language has a
    // prefix_mode that is neither NULL nor a blank. The labels are found by the object names given
    // in the constructor.
    const bool prefixMode = !RegisterQueryRow(QStringLiteral("select prefix_mode from language where iso_country_code "
                                                             "= def_locality() and nvl(prefix_mode, ' ') <> ' '"))
                                 .isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{prexif_telep, findChild<QLabel *>(QStringLiteral("lbl_prefix_felepitese")),
                                                       findChild<QLabel *>(QStringLiteral("lbl_prefix_reszei"))})
        w->setVisible(prefixMode);
    // The site is looked up only in prefix mode and with a site code. A site without a row gives
    // an empty text, and a longer code is cut to three characters, the same limit as the field's.
    prexif_telep->setText(
        prefixMode && !site.isEmpty()
            ? RegisterQueryRow(QStringLiteral("select prefix_code from k_telephely where telephely = :psite"),
                               {{QStringLiteral("psite"), site}})
                  .value(QStringLiteral("PREFIX_CODE"))
                  .toString()
                  .left(3)
            : QString());
}

Tfrm_Bank_Karb::Tfrm_Bank_Karb(QWidget *owner) : TMasterRegisterForm(AccountingBankAccountsRegister(), owner)
{
    nameRegisterButtons(*this);
    // Accounts cannot be deleted in this register; the keyDown hook blocks the Delete key to
    // match.
    b_del_rec->setVisible(false);
    WireRegisterReports(*this, TRegisterReportKind::BankAccounts);
}

Tfrm_Bank_Karb_INSUPD::Tfrm_Bank_Karb_INSUPD(QWidget *owner) : TMasterEditDialog(AccountingBankAccountsRegister(), owner)
{
    AddLedgerAccountPicker(*this, QStringLiteral("ebxBank_fkvszam"), QStringLiteral("N"));
}

void ShowAccountingCashDesks()
{
    // Having either right is enough; without both, the function returns before a form is created.
    if (!HasRight(kCashViewRight, false) && !HasRight(kCashEditRight, false))
        return;
    OpenRegister([](QWidget *owner) { return new Tfrm_Penztar_Karb(owner); });
}

void ShowAccountingBankAccounts()
{
    if (!HasRight(kBankViewRight, false) && !HasRight(kBankEditRight, false))
        return;
    OpenRegister([](QWidget *owner) { return new Tfrm_Bank_Karb(owner); });
}
