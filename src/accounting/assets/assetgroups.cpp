/*
 * Defines the register of asset groups, its list window and its edit dialog, where each group
 * carries up to ten ledger account numbers. The array kAccounts drives most of it: the selected
 * columns, the dialog's fields, the names beside them, the checks and the procedure parameters.
 * AssetGroupsRegister builds the definition once, and both windows are constructed from it. The
 * dialog adds a button and a name box to each number; validate settles the numbers, and
 * extraParams relies on that when it turns them into ids. The working year is read when it is
 * needed, because account numbers are looked up per year.
 */
#include "accounting/assets/assetgroups.h"

#include "accounting/assets/assetcodetables.h"
#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/masterdata/chartofaccounts.h"
#include "accounting/masterdata/registerreports.h"
#include "accounting/posting/dmkontirozas.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace qiro::masterdata;

namespace {

// Both rights are used twice, in the register's definition and at its opening, so they are named
// once here.
const QString kGroupsViewRight = QStringLiteral("konyvfunc_targyieszk_lek");
const QString kGroupsEditRight = QStringLiteral("konyvfunc_targyieszk_edit");

struct TGroupAccount
{
    // The field is the edit's object name, and also the stem of its button's name (+ "Button") and
    // its name box (+ "_nev"). The column serves in upper case as the result's alias and in lower
    // case as the table's column. An account is saved through two parameters, its id and its
    // number. The label holds accented text and must be read as UTF-8, the other strings as
    // Latin-1.
    const char *field, *column, *idParam, *numberParam;
    // The NEV numbers do not follow the array's order: the activation accounts stand seventh and
    // eighth but use NEV9 and NEV10, while the last two use NEV7 and NEV8. They have to agree with
    // the aliases f1 to f10 in the list's SQL, not with the position here.
    int labelId;
    const char *label;
    // The account's name in the register's list.
    const char *nameColumn;
};

// In the order the dialog shows them; the first two are required.
const TGroupAccount kAccounts[] = {
    {"e_tfokonyv", "TFOKONYV", "ptfoksz", "ptfokonyv", 9860041, "Érték növekedés, tartozik", "NEV1"},
    {"e_kfokonyv", "KFOKONYV", "pkfoksz", "pkfokonyv", 9860042, "Érték növekedés, követel", "NEV2"},
    {"e_tecsfokonyv", "TECSFOKONYV", "ptecsfoksz", "ptecsfokonyv", 9860043, "Értékcsökkenés, tartozik", "NEV3"},
    {"e_kecsfokonyv", "KECSFOKONYV", "pkecsfoksz", "pkecsfokonyv", 9860044, "Értékcsökkenés, követel", "NEV4"},
    {"e_tcsfokonyv", "TCSFOKONYV", "ptcsfoksz", "ptcsfokonyv", 9860045, "Érték csökkenés, tartozik", "NEV5"},
    {"e_kcsfokonyv", "KCSFOKONYV", "pkcsfoksz", "pkcsfokonyv", 9860046, "Érték csökkenés, követel", "NEV6"},
    {"e_takt_fokonyv", "TAKT_FOKONYV", "ptakt_foksz", "ptakt_fokonyv", 9860047, "Aktiválás, tartozik", "NEV9"},
    {"e_kakt_fokonyv", "KAKT_FOKONYV", "pkakt_foksz", "pkakt_fokonyv", 9860048, "Aktiválás, követel", "NEV10"},
    {"e_tecs_csfokonyv", "TECS_CSFOKONYV", "ptecs_csfoksz", "ptecs_csfokonyv", 9860049, "Écs. visszaírás, tartozik",
     "NEV7"},
    {"e_kecs_csfokonyv", "KECS_CSFOKONYV", "pkecs_csfoksz", "pkecs_csfokonyv", 9860050, "Écs. visszaírás, követel",
     "NEV8"}};

// A function and not a stored value, since the register's definition is static and would otherwise
// keep the year of its first use.
int workingYear()
{
    return KMGlobals().workingYear;
}

// The id of a live account of the working year that may be posted to; 0 when none.
qint64 postableAccount(const QString &number)
{
    // When nothing matches, the row has no ID and toLongLong turns the invalid value into 0, which
    // the callers test for. Collective accounts and those marked deleted count as not found, and
    // so does an account that exists only in another year.
    return RegisterQueryRow(QStringLiteral("select fkv_id ID from fokonyvi_karton where fkv_szamlaszam = :pszam and "
                                           "fkv_ervenyessegiev = :pev and nvl(fkv_torolt, 'N') <> 'Y' and "
                                           "nvl(fkv_gyujtoszam, 'N') <> 'Y'"),
                            {{QStringLiteral("pszam"), number}, {QStringLiteral("pev"), workingYear()}})
        .value(QStringLiteral("ID"))
        .toLongLong();
}

QString accountNameSql(const char *alias, const char *column)
{
    // A left join, because most accounts of a group are optional and a group without them must
    // stay in the list. The year belongs to the join condition: a number kept in several years
    // would otherwise repeat the group once for each. The :pev parameter is set in the beforeOpen
    // hook.
    return QStringLiteral("left join fokonyvi_karton %1 on %1.fkv_szamlaszam = c.%2 and %1.fkv_ervenyessegiev = :pev")
        .arg(QLatin1String(alias), QLatin1String(column));
}

QLineEdit *accountName(TMasterEditDialog &dialog, const QString &field)
{
    // Finds the box by the name that the dialog's constructor gives it; a field without such a box
    // returns null.
    return dialog.findChild<QLineEdit *>(field + QStringLiteral("_nev"));
}

// The chart's picker on the typed number: postable accounts of the working year.
void pickAccount(TMasterEditDialog &dialog, const QString &field)
{
    // The request goes in with the typed number, so that the picker can start from it, and comes
    // back with the chosen account.
    TLedgerAccountChoice request;
    request.owner = &dialog;
    request.account.FKV_SZAMLASZAM = dialog.Text(field);
    request.account.FKV_ERVENYESSEGIEV = workingYear();
    request.postableOnly = true;
    // On cancel neither the number nor the name is touched.
    if (!TAccountingServices::SelectLedgerAccount(request))
        return;
    // Number and name are set together so that the box always describes the account that was just
    // chosen.
    dialog.SetValue(field, request.account.FKV_SZAMLASZAM);
    accountName(dialog, field)->setText(request.account.FKV_MEGNEVEZES);
}

// A typed number shows its live account's name; an unknown or collective one goes to the
// picker (its name stays empty unless something is chosen there).
void lookUpAccount(TMasterEditDialog &dialog, const QString &field)
{
    const QString number = dialog.Text(field).trimmed();
    // An empty number opens no picker, since eight of the ten accounts may be left out and the
    // user must be able to pass through their fields.
    if (number.isEmpty())
        return;
    TFokonyviSzamRec account;
    account.FKV_SZAMLASZAM = number;
    account.FKV_ERVENYESSEGIEV = workingYear();
    // The collective flag is read only after a successful load. A collective account exists but
    // cannot be posted to, so it is treated like an unknown number and leads to the picker.
    if (KMLoadLedgerAccount(account, 2) && account.FKV_GYUJTOSZAM != QLatin1String("Y")) {
        accountName(dialog, field)->setText(account.FKV_MEGNEVEZES);
        return;
    }
    // Cleared before the picker opens; doing it afterwards would wipe out the name that the picker
    // has just set.
    accountName(dialog, field)->clear();
    pickAccount(dialog, field);
}

// A click on an account's name opens the picker.
class TAccountNameClick : public QObject
{
public:
    // Keeps a reference to the dialog, so it must not outlive it. The constructor of
    // Tcsopadat_Form passes the name box as parent, and the filter is deleted together with that
    // box.
    TAccountNameClick(TMasterEditDialog &dialog, QString field, QObject *parent)
        : QObject(parent), m_dialog(dialog), m_field(std::move(field))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast is valid because the filter is installed on the name boxes only, which are
        // widgets. A disabled box does not open the picker. Returning true uses up the press, so
        // the line edit does not handle it as well.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QWidget *>(watched)->isEnabled()) {
            pickAccount(m_dialog, m_field);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMasterEditDialog &m_dialog;
    QString m_field;
};

} // namespace

namespace qiro::masterdata {

const TRegisterDef &AssetGroupsRegister()
{
    // Built on the first call and kept for the program's life, so the references held by the
    // windows stay valid. The hooks run later and take the form or dialog as an argument instead
    // of capturing one.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("tcsopf"), 9000882, QStringLiteral("Tárgyieszköz csoportok karbantartása"),
                    QString());
        d.SetTable(QStringLiteral("TARGYI_ESZK_CSOP"), QStringLiteral("targyi_eszk_csop"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.descriptionField = QStringLiteral("MEGNEVEZES");
        QString numbers;
        // Adds one column per account, for example ", c.tfokonyv TFOKONYV". Each piece starts with
        // its own comma, and the one after the last account is added where the select line is put
        // together.
        for (const TGroupAccount &a : kAccounts)
            numbers +=
                QStringLiteral(", c.%1 %2").arg(QString::fromLatin1(a.column).toLower(), QLatin1String(a.column));
        d.listSql = {
            QStringLiteral("select c.id ID, nvl(p.description, c.megnev) MEGNEVEZES, c.prefix PREFIX") + numbers + u',',
            QStringLiteral(
                "  f1.fkv_megnevezes NEV1, f2.fkv_megnevezes NEV2, f3.fkv_megnevezes NEV3, f4.fkv_megnevezes "
                "NEV4, f5.fkv_megnevezes NEV5, f6.fkv_megnevezes NEV6, f7.fkv_megnevezes NEV7, "
                "f8.fkv_megnevezes NEV8, f9.fkv_megnevezes NEV9, f10.fkv_megnevezes NEV10, u.k_ugyi_nev "
                "K_UGYI_NEV, c.ut_mod_dat UT_MOD_DAT, decode(c.torolt, 'Y', 'y', null) "
                "DELETED"),
            QStringLiteral("from targyi_eszk_csop c left join k_ugyintezok u on u.k_ugyi_id = c.kezelo"),
            QStringLiteral("left join params_name p on p.table_id = 'TARGYI_ESZK_CSOP' and p.lang_id = :langid and "
                           "p.record_id = c.id"),
            accountNameSql("f1", "tfokonyv") + u' ' + accountNameSql("f2", "kfokonyv") + u' ' +
                accountNameSql("f3", "tecsfokonyv") + u' ' + accountNameSql("f4", "kecsfokonyv") + u' ' +
                accountNameSql("f5", "tcsfokonyv") + u' ' + accountNameSql("f6", "kcsfokonyv") + u' ' +
                accountNameSql("f7", "tecs_csfokonyv") + u' ' + accountNameSql("f8", "kecs_csfokonyv") + u' ' +
                accountNameSql("f9", "takt_fokonyv") + u' ' + accountNameSql("f10", "kakt_fokonyv"),
            QStringLiteral("where 1 = 1"),
            QStringLiteral("and nvl(c.torolt, 'N') <> 'Y'"),
            QStringLiteral("order by c.id"),
        };
        // Counts the lines of listSql from 0, so 6 is the condition that hides deleted groups.
        // Adding or removing a line above it means changing this number. The "where 1 = 1" before
        // it keeps the statement valid without that condition.
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and nvl(c.torolt, 'N') <> 'Y'");
        // Only the first four account names are shown in the list. The other six are selected as
        // well, because setupDialog reads all ten by their NEV names.
        d.columns = {{QStringLiteral("MEGNEVEZES"), 9000032, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("NEV1"), 9000202, QStringLiteral("Tartozik")},
                     {QStringLiteral("NEV2"), 9860051, QStringLiteral("Követel")},
                     {QStringLiteral("NEV3"), 9860052, QStringLiteral("Tartozik écs.")},
                     {QStringLiteral("NEV4"), 9860053, QStringLiteral("Követel écs.")},
                     {QStringLiteral("K_UGYI_NEV"), 9860054, QStringLiteral("Kezelő")},
                     {QStringLiteral("UT_MOD_DAT"), 9860055, QStringLiteral("Utolsó módosítás")}};
        d.viewRight = kGroupsViewRight;
        d.editRight = kGroupsEditRight;
        d.SetDialog(QStringLiteral("csopadat_Form"), {9200408, 9200409, 9200410},
                    {QStringLiteral("Tárgyieszköz csoport felvitele"),
                     QStringLiteral("Tárgyieszköz csoport módosítása"),
                     QStringLiteral("Tárgyieszköz csoport megtekintése")},
                    QString());
        // Only the factory is stored here. The dialog's constructor calls AssetGroupsRegister
        // itself, so no dialog may be created while this definition is still being built.
        d.dialogFactory = MakeRegisterDialog<Tcsopadat_Form>;
        TRegisterField name{QStringLiteral("e_megnevezes"), QStringLiteral("MEGNEVEZES"), QStringLiteral("pMegnevezes"),
                            9000032, QStringLiteral("Megnevezés")};
        name.maxLength = 60;
        name.firstFocus = true;
        name.requiredTextId = 9001251;
        name.requiredText = QStringLiteral("A megnevezés nem lehet üres!");
        d.fields = {name};
        for (const TGroupAccount &a : kAccounts) {
            // The parameter name is left empty because an account is not saved as a single value;
            // extraParams sends its id and number instead.
            TRegisterField f{QString::fromLatin1(a.field), QString::fromLatin1(a.column), QString(), a.labelId,
                             QString::fromUtf8(a.label)};
            f.maxLength = 20;
            d.fields.append(f);
        }
        TRegisterField prefix{QStringLiteral("e_prefix"), QStringLiteral("PREFIX"), QStringLiteral("pprefix"), 9860056,
                              QStringLiteral("Prefix")};
        prefix.maxLength = 5;
        d.fields.append(prefix);
        d.insertProc = QStringLiteral("TCSOP_INS");
        d.updateProc = QStringLiteral("TCSOP_UPD");
        d.commitParam = false;
        // Supplies the year that all ten account joins need.
        d.hooks.beforeOpen = [](TMasterRegisterForm &, TZRpcClientDBQuery &query) {
            SetRegisterParam(query, QStringLiteral("pev"), workingYear());
        };
        // The same button deletes and restores, so its caption follows the state of the current
        // row.
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            form.b_del_rec->setText(form.CurrentRowDeleted() ? GetLangText(9200153, QStringLiteral("Törlés vissza"))
                                                             : GetLangText(9200152, QStringLiteral("Töröltté tesz")));
        };
        // Works as a switch: a live row is sent with "Y", a deleted one with "N". Cancel is the
        // default answer, and anything but OK returns false before the procedure runs.
        d.hooks.deleteRow = [](TMasterRegisterForm &form) {
            const bool deleted = form.CurrentRowDeleted();
            const QString question =
                deleted ? GetLangText(9200148, QStringLiteral("Biztosan vissza akarja állítani a kijelölt rekordot?"))
                        : GetLangText(9200147, QStringLiteral("Biztosan törölni szeretné a kijelölt rekordot?"));
            if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
                return false;
            RunRegisterProc(QStringLiteral("TCSOP_DEL"),
                            {{QStringLiteral("ch"), deleted ? QStringLiteral("N") : QStringLiteral("Y")},
                             {QStringLiteral("pid"), form.CurrentValue(QStringLiteral("ID")).toString()}});
            return true;
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // The names come from the values handed over with the row, so opening the dialog needs
            // no lookup for each account.
            for (const TGroupAccount &a : kAccounts)
                if (QLineEdit *name = accountName(dialog, QString::fromLatin1(a.field)))
                    name->setText(dialog.extra.value(QString::fromLatin1(a.nameColumn)).toString());
            const bool prefixed = KMGetSysParamFlag(QStringLiteral("asset_prefix"));
            if (QWidget *prefixEdit = dialog.Field(QStringLiteral("e_prefix"))) {
                prefixEdit->setVisible(prefixed);
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                // The prefix's label has no name of its own here, so it is found by position, as
                // the cell directly left of the edit: with the edit in column 1 the label is in
                // column 0. The test for column > 0 keeps the search inside the grid. Label and
                // edit are hidden together when the asset_prefix setting is off.
                dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(prefixEdit), &row, &column, &rowSpan,
                                                   &columnSpan);
                if (QLayoutItem *label = column > 0 ? dialog.editLayout->itemAtPosition(row, column - 1) : nullptr)
                    if (label->widget())
                        label->widget()->setVisible(prefixed);
            }
        };
        // The value-increase accounts are required; a number that is no postable account
        // of the working year goes to the chart's picker, whose choice is taken.
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            // Relies on the two value-increase accounts being the first entries of kAccounts;
            // reordering the array would change which accounts are required.
            for (int i = 0; i < 2; ++i)
                if (dialog.Text(QString::fromLatin1(kAccounts[i].field)).trimmed().isEmpty())
                    return dialog.Refuse(9002242, QStringLiteral("Az érték növekedés számláit meg kell adni!"),
                                         QString::fromLatin1(kAccounts[i].field));
            for (const TGroupAccount &a : kAccounts) {
                const QString field = QString::fromLatin1(a.field);
                const QString number = dialog.Text(field).trimmed();
                // Empty optional accounts and numbers that are already postable pass without a
                // question, so the picker appears only for the ones that need a decision.
                if (number.isEmpty() || postableAccount(number) != 0)
                    continue;
                TLedgerAccountChoice request;
                request.owner = &dialog;
                request.account.FKV_SZAMLASZAM = number;
                request.postableOnly = true;
                // The choice is checked again with the same test as the typed number. If the
                // picker is cancelled or the choice fails, the focus goes to the field and the
                // saving is refused; replacements accepted earlier in the loop stay in their
                // fields.
                if (!TAccountingServices::SelectLedgerAccount(request) ||
                    postableAccount(request.account.FKV_SZAMLASZAM) == 0) {
                    dialog.Field(field)->setFocus();
                    return false;
                }
                // The number must be written back into the field, because extraParams reads it
                // from there and not from the request.
                dialog.SetValue(field, request.account.FKV_SZAMLASZAM);
            }
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            for (const TGroupAccount &a : kAccounts) {
                const QString number = dialog.Text(QString::fromLatin1(a.field)).trimmed();
                // An empty account sends neither of its two parameters.
                if (number.isEmpty())
                    continue;
                // With "161" in e_tfokonyv, ptfoksz gets the id of account 161 in the working year
                // and ptfokonyv the text "161". The id is looked up again here, so it belongs to
                // the number as it stands in the field now; a number that validate has not
                // accepted would give 0.
                params.append({QString::fromLatin1(a.idParam), postableAccount(number)});
                params.append({QString::fromLatin1(a.numberParam), number});
            }
            // Records the accounting user who saves the group, which the list shows through its
            // join on kezelo.
            params.append({QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()});
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Ttcsopf::Ttcsopf(QWidget *owner) : TMasterRegisterForm(AssetGroupsRegister(), owner)
{
    // False, because the delete button's caption is set by the panelUpdated hook. The call comes
    // before the reports are wired, since it hides the list and log buttons.
    PrepareAssetCodeTableWindow(*this, false);
    WireRegisterReports(*this, TRegisterReportKind::AssetGroups);
    b_list->setToolTip(QString::fromUtf8("Lista az élő törzsről"));
    // The grid searches as the user types; there is no key to start a search.
    tv->setToolTip(GetLangText(9600030, QString::fromUtf8("  Felvitel <INS>,   Módosítás <CTRL-ENTER>,   "
                                                          "Töröltté tesz <DEL>,   Bezárás < ESC >")));
}

// Each account: its number, a "---" button that looks it up and its name (read-only).
Tcsopadat_Form::Tcsopadat_Form(QWidget *owner) : TMasterEditDialog(AssetGroupsRegister(), owner)
{
    // The number edits already exist at this point: the base class has created them from the
    // definition, so this loop only adds to their rows.
    for (const TGroupAccount &a : kAccounts) {
        const QString field = QString::fromLatin1(a.field);
        auto *number = qobject_cast<QLineEdit *>(Field(field));
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The new widgets go right after the edit: with the edit in column 1 and a span of 1, the
        // button lands in column 2 and the name in column 3.
        editLayout->getItemPosition(editLayout->indexOf(number), &row, &column, &rowSpan, &columnSpan);
        TZButton *button =
            NamedButton(pnl_edit, (field + QStringLiteral("Button")).toLatin1().constData(), QStringLiteral("---"));
        button->setMaximumWidth(32);
        // Without focus, a click on the button does not take it from the number edit. Otherwise
        // the edit would finish first and the lookup would run twice, once for each signal below.
        button->setFocusPolicy(Qt::NoFocus);
        editLayout->addWidget(button, row, column + columnSpan);
        auto *name = new QLineEdit(pnl_edit);
        name->setObjectName(field + QStringLiteral("_nev"));
        name->setReadOnly(true);
        name->setMaxLength(12);
        name->setFocusPolicy(Qt::NoFocus);
        name->installEventFilter(new TAccountNameClick(*this, field, name));
        editLayout->addWidget(name, row, column + columnSpan + 1);
        // The button and leaving the field lead to the same lookup, so a typed number is resolved
        // even if the button is never used. The field's name is captured by value because the loop
        // variable is gone when the signal arrives.
        connect(button, &QPushButton::clicked, this, [this, field] { lookUpAccount(*this, field); });
        connect(number, &QLineEdit::editingFinished, this, [this, field] { lookUpAccount(*this, field); });
    }
}

void ShowAssetGroupRegister()
{
    // The window is created through the function passed here, so nothing is built for a user who
    // is refused.
    OpenAssetCodeTable(kGroupsViewRight, kGroupsEditRight, [](QWidget *owner) { return new Ttcsopf(owner); });
}
