/*
 * Describes the payment types to the general master register: the list query, columns, edit
 * fields, procedures and hooks sit in one definition that Tpaytype_frm runs on. A second
 * definition describes the merge of two types. The hooks pass values through the `extra` maps:
 * ChoosePaytype puts its prefix and excluded id there for beforeOpen, and ptSetupDialog leaves the
 * old default mark there for ptValidate. The merge dialog uses the same register as chooser for
 * its source, and RegisterPaytypes offers both the window and the chooser to other modules.
 */
#include "finance/desks/paytypes.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "finance/desks/financeregister.h"
#include "masterdata/register/registerservices.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QIntValidator>
#include <QTimer>

using namespace qiro::masterdata;

namespace {

// The kinds' names by number (1 cash, 2 transfer, 3 card).
QString ptKindName(int kind)
{
    // The same names fill the dialog's combo box and, as query parameters, the kind column of the
    // list, so the two read alike. Another number gives an empty text.
    switch (kind) {
    case 1:
        return GetLangText(1001113, QStringLiteral("Készpénz"));
    case 2:
        return GetLangText(1001114, QStringLiteral("Átutalás"));
    case 3:
        return GetLangText(1001143, QStringLiteral("Bankkártya"));
    default:
        return QString();
    }
}

void ptSetupDialog(TMasterEditDialog &d)
{
    auto *kind = qobject_cast<QComboBox *>(d.Field(QStringLiteral("cb_kind")));
    // The items are added just once, so running the setup again on the same dialog does not double
    // them. Each item carries its kind number as data, which is what findData looks for below.
    if (kind && kind->count() == 0) {
        for (int k = 1; k <= 3; ++k)
            kind->addItem(ptKindName(k), k);
    }
    if (kind) {
        // The kind comes from `extra` because the cb_kind field has no list field of its own. An
        // empty value becomes 0 and falls outside 1 to 3, so 2 is looked up and found at index 1;
        // a stored 3 is found at index 2.
        const int stored = d.extra.value(QStringLiteral("PTYPE_TYPE")).toInt();
        // A payment type without a kind opens as a transfer.
        kind->setCurrentIndex(std::max(0, kind->findData(stored >= 1 && stored <= 3 ? stored : 2)));
    }
    // The validator lets in whole numbers from 0 to 99999, which is the five characters allowed.
    // It does not stop the field from being left empty; ptValidate catches that.
    if (auto *deadline = qobject_cast<QLineEdit *>(d.Field(QStringLiteral("e_deadline")))) {
        deadline->setMaxLength(5);
        deadline->setValidator(new QIntValidator(0, 99999, deadline));
    }
    // The mark is remembered as it was at opening, before the user can touch the check box.
    // ptValidate needs it to tell a mark taken off from one that was not there.
    d.extra.insert(QStringLiteral("wasDefault"),
                   d.extra.value(QStringLiteral("DEFAULT_FLG")).toString() == QLatin1String("Y"));
}

bool ptValidate(TMasterEditDialog &d)
{
    // An empty text has to be refused here, since toInt in extraParams would turn it into a
    // deadline of 0 without a word. A typed 0 is accepted.
    if (d.Text(QStringLiteral("e_deadline")).trimmed().isEmpty())
        return d.Refuse(1000343, QStringLiteral("Az alap határidő megadása kötelező!"), QStringLiteral("e_deadline"));
    auto *mark = qobject_cast<QCheckBox *>(d.Field(QStringLiteral("cbx_default")));
    // The mark of the present default cannot be taken off, as that would leave no default type. It
    // moves by ticking another type instead. A type that was not the default may be ticked and
    // unticked freely until it is saved.
    if (d.extra.value(QStringLiteral("wasDefault")).toBool() && mark && !mark->isChecked())
        return d.Refuse(9790052, QStringLiteral("Az alapértelmezett fizetési mód jelölése nem vehető le!"),
                        QStringLiteral("cbx_default"));
    return true;
}

} // namespace

// The definition is built at the first call and the same object is returned afterwards. What
// differs from window to window must therefore come through the hooks' arguments and not be stored
// in it.
const TRegisterDef &PaytypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("paytype_frm"), 1000243, QStringLiteral("Fizetési mód"), QString());
        d.SetTable(QStringLiteral("paytype"), QStringLiteral("paytype"), QStringLiteral("paytype_id"),
                   QStringLiteral("PAYTYPE_ID"));
        d.logTable = QStringLiteral("PAYTYPE");
        // The inner join to params_name brings the name in the current language, so a type without
        // a name in that language is not listed. The decodes turn whatever is stored in
        // default_flg and deleted into 'Y' and null into 'N', which is why the hooks compare with
        // a capital Y. Types with banktech set appear just when :pbanktech is 'y'.
        d.listSql = {
            QStringLiteral("select pt.def_deadline, decode(pt.default_flg, null, 'N', 'Y') default_flg,"),
            QStringLiteral("       pt.paytype_id, p.description, p.memo, pt.deleted,"),
            QStringLiteral("       decode(pt.deleted, null, 'N', 'Y') deleted_indicator, pt.ptype_type,"),
            QStringLiteral("       decode(pt.ptype_type, 1, :pkind1, 2, :pkind2, 3, :pkind3) pytype_kp"),
            QStringLiteral("  from params_name p, paytype pt"),
            QStringLiteral(" where p.table_id = get_table_id('PAYTYPE') and p.record_id = pt.paytype_id"),
            QStringLiteral("   and p.lang_id = :langid"),
            QStringLiteral("   and (pt.banktech is null or :pbanktech = 'y')"),
            // The chooser's description prefix and the type it leaves out (none: every row).
            QStringLiteral("   and (:pprefix is null or upper(p.description) like upper(:pprefix) || '%')"),
            QStringLiteral("   and pt.paytype_id <> :pexcluded"),
            QStringLiteral("and pt.deleted is null"),
        };
        // Position of the "and pt.deleted is null" line in listSql, counted from zero: ten lines
        // stand before it. Adding or removing a query line above it means changing this number
        // too, and liveFilter repeats the text of that line.
        d.filterLine = 10;
        d.liveFilter = QStringLiteral("and pt.deleted is null");
        d.columns = {{.field = QStringLiteral("DESCRIPTION"),
                      .textId = 1000154,
                      .caption = QStringLiteral("Megnevezés"),
                      .sorted = true},
                     {.field = QStringLiteral("DEF_DEADLINE"), .textId = 1000170, .caption = QStringLiteral("Alap határidő")},
                     {.field = QStringLiteral("DEFAULT_FLG"),
                      .textId = 1000168,
                      .caption = QStringLiteral("Alapértelmezett"),
                      .checkBox = true},
                     {.field = QStringLiteral("PYTYPE_KP"), .textId = 1001115, .caption = QStringLiteral("Fiz.módja")},
                     {.field = QStringLiteral("DELETED_INDICATOR"),
                      .textId = 1000267,
                      .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true,
                      .checkBox = true}};
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.deleteTextId = 1000141;
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_ptype_type")};
        d.SetDialog(QStringLiteral("paytype_insupd_frm"), {1000244, 1000245, 1000246},
                    {QStringLiteral("Új fizetési mód"), QStringLiteral("Fizetési mód módosítása"),
                     QStringLiteral("Fizetési mód megtekintése")},
                    QString());
        // cb_kind names no list field: ptSetupDialog selects its item from PTYPE_TYPE, and
        // extraParams sends the choice. The names given here are the ones the hooks look up with
        // Field, Text and Value, so renaming one means changing the hooks as well.
        d.fields = {
            FinanceNameField(),
            {.name = QStringLiteral("e_deadline"),
             .listField = QStringLiteral("DEF_DEADLINE"),
             .labelId = 1000171,
             .label = QStringLiteral("Alap &határidő"),
             .maxLength = 5,
             .emptyAsNull = false},
            FinanceMemoField(),
            {.name = QStringLiteral("cb_kind"), .labelId = 1001115, .label = QStringLiteral("Fiz.módja"),
             .kind = TFieldKind::Lookup},
            {.name = QStringLiteral("cbx_default"),
             .listField = QStringLiteral("DEFAULT_FLG"),
             .labelId = 1000169,
             .label = QStringLiteral("&Alapértelmezett"),
             .kind = TFieldKind::Check},
        };
        d.insertProc = QStringLiteral("INSERT_PAYTYPE");
        d.updateProc = QStringLiteral("UPDATE_PAYTYPE");
        CheckFinanceNameDuplicates(d, QStringLiteral("PAYTYPE"));
        // The cast holds because Tpaytype_frm is the form built on this definition; another form
        // class using it would break here and in panelUpdated. The button starts disabled and
        // panelUpdated enables it.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tpaytype_frm &>(form);
            w.b_abridgement = w.AddButton("b_abridgement", 1010616, QStringLiteral("Összevezetés"),
                                          [&w] { w.b_abridgementClick(); });
            w.b_abridgement->setEnabled(false);
        };
        // Sets the query's own parameters from the form before the list opens. An empty prefix
        // goes as null, so that the ":pprefix is null" branch lets the rows through; with "ka" the
        // upper-cased comparison finds "Kártya" no matter how it was typed only if the accent
        // matches too, so the prefix has to carry the accents. A form opened without an excluded
        // id gives 0.
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            for (int k = 1; k <= 3; ++k)
                SetRegisterParam(query, QStringLiteral("pkind%1").arg(k), ptKindName(k));
            Tdata_mod *dm = Tdata_mod::Instance();
            const bool banktech = dm && dm->CheckInterface(QStringLiteral("BanktechInterface"));
            SetRegisterParam(query, QStringLiteral("pbanktech"), banktech ? QStringLiteral("y") : QString());
            const QString prefix = form.extra.value(QStringLiteral("prefix")).toString().trimmed();
            SetRegisterParam(query, QStringLiteral("pprefix"), prefix.isEmpty() ? QVariant() : QVariant(prefix));
            SetRegisterParam(query, QStringLiteral("pexcluded"), form.extra.value(QStringLiteral("excluded")).toInt());
        };
        // A merge needs a type that remains and another one to merge into it, so a list with fewer
        // than two rows keeps the button disabled.
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tpaytype_frm &>(form);
            if (w.b_abridgement)
                w.b_abridgement->setEnabled(w.q_list->RecordCount() > 1);
        };
        // The default payment type is neither deleted nor restored.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            if (action == TRegisterAction::Delete &&
                w.CurrentValue(QStringLiteral("DEFAULT_FLG")).toString() == QLatin1String("Y")) {
                AppMessageDlg(GetLangText(9790051, QStringLiteral("Az alapértelmezett fizetési mód nem törölhető!")),
                              mtWarning, mbOK);
                return false;
            }
            return true;
        };
        // A new type starts as a transfer with a deadline of 0 and no default mark. The keys are
        // the list's column names, so the same field and hook code reads them as for an existing
        // row; the "0" passes ptValidate as it stands.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            values.insert(QStringLiteral("DEF_DEADLINE"), QStringLiteral("0"));
            values.insert(QStringLiteral("PTYPE_TYPE"), 2);
            values.insert(QStringLiteral("DEFAULT_FLG"), QStringLiteral("N"));
        };
        d.hooks.setupDialog = ptSetupDialog;
        d.hooks.validate = ptValidate;
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            params.append({QStringLiteral("pdef_deadline"), dialog.Text(QStringLiteral("e_deadline")).toInt()});
            params.append({QStringLiteral("pptype_type"), dialog.Value(QStringLiteral("cb_kind")).toInt()});
            auto *mark = qobject_cast<QCheckBox *>(dialog.Field(QStringLiteral("cbx_default")));
            // Only a ticked mark is sent: the server clears it on the other types.
            if (mark && mark->isChecked())
                params.append({QStringLiteral("pdefault_flg"), QStringLiteral("y")});
        };
        return d;
    }();
    return def;
}

namespace {

const TMergeDef &PaytypeMerge()
{
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("paytype_abridgement_frm");
        m.procedure = QStringLiteral("merge_general");
        // Opens the register with the typed text as prefix and the remaining type left out, so a
        // type cannot be chosen for a merge into itself. The two false values keep adding and
        // changing off in the chooser.
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &typed) {
            QString text = typed;
            const int chosen = ChoosePaytype(sourceId, false, false, d.targetId, text);
            // With no choice made and none before, the id is 0 and the typed text stays in the
            // field. setText does not emit textEdited, so filling in the name does not trigger the
            // handler that resets sourceId.
            if (chosen != 0)
                d.ceSource->setText(text);
            return chosen;
        };
        // The merge goes on just for an explicit Yes; another answer counts as a refusal.
        m.check = [](TMasterMergeDialog &) {
            return AppMessageDlg(GetLangText(4300096, QStringLiteral("FIGYELEM! Az összevezetés visszavonhatatlan "
                                                                     "művelet! Biztosan végrehajtja?")),
                                 mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
        };
        // The procedure works on tables in general, so it gets the table and its key column by
        // name. The chosen source goes as the old id and the remaining type as the new one;
        // swapping the two would merge in the wrong direction.
        m.procedureParams = [](TMasterMergeDialog &d) {
            return QList<QPair<QString, QVariant>>{{QStringLiteral("ptable_name"), QStringLiteral("paytype")},
                                                   {QStringLiteral("pcolumn_name"), QStringLiteral("paytype_id")},
                                                   {QStringLiteral("pold_id"), d.sourceId},
                                                   {QStringLiteral("pnew_id"), d.targetId},
                                                   {QStringLiteral("plock_channel"), 1},
                                                   {QStringLiteral("plock_info"), QStringLiteral("concatenate paytype")},
                                                   {QStringLiteral("pprocess_paramsname"), QStringLiteral("y")},
                                                   {QStringLiteral("pprocess_mixedlog"), QStringLiteral("y")}};
        };
        m.errorTexts = {{-20900, 1000996, QStringLiteral("%s")}};
        return m;
    }();
    return def;
}

} // namespace

Tpaytype_frm::Tpaytype_frm(QWidget *owner) : TMasterRegisterForm(PaytypeRegister(), owner) {}

// The current row is the type that remains. After a completed merge the list is read again, since
// the type merged into it may still be on screen; a cancelled merge leaves both the list and the
// `changed` mark alone.
void Tpaytype_frm::b_abridgementClick()
{
    if (!HasCurrentRow())
        return;
    if (MergePaytypes(currentId, CurrentValue(QStringLiteral("DESCRIPTION")).toString())) {
        changed = true;
        RefreshList();
    }
}

Tpaytype_abridgement_frm::Tpaytype_abridgement_frm(QWidget *owner) : TMasterMergeDialog(PaytypeMerge(), owner)
{
    // Typing in the field forgets the type chosen before.
    connect(ceSource, &QLineEdit::textEdited, this, [this] { sourceId = 0; });
    // The focus is set from the event loop, once the constructor has finished, so that it is not
    // lost to the focus handling of the opening dialog. Naming ceSource as context drops the call
    // if the field is destroyed before that.
    QTimer::singleShot(0, ceSource, [this] { ceSource->setFocus(); });
}

// `text` works in both directions. Its value is copied as prefix before the chooser runs, and the
// callback stores the copy and the excluded id in the form's `extra`, where beforeOpen reads them.
// It is overwritten just when the result holds a row: entering with "Ká" and choosing "Kártya"
// returns "Kártya", while without a chosen row "Ká" stays.
int ChoosePaytype(int id, bool allowNew, bool allowModify, int excludedId, QString &text)
{
    TChooseResult result;
    QString description;
    const QString prefix = text;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tpaytype_frm(owner); }, id, description, allowNew, allowModify, nullptr,
        [prefix, excludedId](TMasterRegisterForm &form) {
            form.extra.insert(QStringLiteral("prefix"), prefix);
            form.extra.insert(QStringLiteral("excluded"), excludedId);
        },
        &result);
    if (result.id > 0)
        text = result.description;
    return chosen;
}

bool MergePaytypes(int remainingId, const QString &description)
{
    return RunMergeDialog(PaytypeMerge(), remainingId, QString(), description,
                          [](QWidget *owner) { return new Tpaytype_abridgement_frm(owner); });
}

void RegisterPaytypes()
{
    RegisterFinanceRegisterWindow(QStringLiteral("Tpaytype_frm"), [](QWidget *owner) { return new Tpaytype_frm(owner); });
    // The slot lets other finance code choose a payment type without knowing this window.
    // request.text is passed by reference, so the caller finds the chosen description in its own
    // request, while the id comes back as the result.
    TFinanceServices::ChoosePaytypeSlot() = [](TFinanceRegisterChoice &request) {
        return ChoosePaytype(request.currentId, request.addAllowed, request.changeAllowed, request.excludedId,
                             request.text);
    };
}
