/*
 * Defines the register of booking codes: the list's query, the edit dialog's fields, the checks
 * before saving and the merging of two codes. InvBookingCodeRegister gathers the texts and the
 * hooks that the general register window and dialog use. Openers and choosers set the window's
 * category and filters first, and ibBeforeOpen turns them into the query. The dialog is filled by
 * ibSetupDialog, checked by ibValidate and read out by ibExtraParams, with the dialog class
 * holding what has no plain field. Direction 1 is incoming and 2 outgoing throughout, and category
 * 1 is the default.
 */
#include "masterdata/registers/invbookingcode.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/registerservices.h"
#include "masterdata/registers/ksh.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Trimmed and in capitals, so callers can compare with "CZ" or "SK" directly. Without a data
// module the result is empty and matches neither.
QString ibLocality()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() : QString();
}

bool ibSysFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

// The structured code edit is used where codes are split into main and sub-titles.
bool ibStructuredCodes()
{
    // CZ and SK keep the plain code edit even when the parameter is set.
    const QString locality = ibLocality();
    return locality != QLatin1String("CZ") && locality != QLatin1String("SK") && ibSysFlag("jogcim_bontas");
}

// Turns "ABC001" into "ABC-001" and leaves codes of up to three characters alone. The code must
// come without a dash, as "ABC-001" would become "ABC--001".
QString ibWithDash(const QString &code)
{
    return code.size() > 3 ? code.left(3) + QLatin1Char('-') + code.mid(3) : code;
}

// Gives 0 when the id has no row, which ChooseInvBookingCodeEx takes as "use the caller's
// category".
int ibCategoryOf(int bookId)
{
    return RegisterQueryRow(
               QStringLiteral("select booking_category_id from inv_booking_codes where book_id = :pid"),
               {{QStringLiteral("pid"), bookId}})
        .value(QStringLiteral("BOOKING_CATEGORY_ID"))
        .toInt();
}

QString ibCategoryName(int category)
{
    return RegisterQueryRow(
               QStringLiteral("select paramsname('BOOKING_CATEGORY', :langid, :pcat) name from dual"),
               {{QStringLiteral("langid"), RegisterLanguageId()}, {QStringLiteral("pcat"), category}})
        .value(QStringLiteral("NAME"))
        .toString();
}

// Runs before the list is opened or refreshed: fills the category combo once, moves it to the
// window's category, then writes the filter line and binds the parameters the text now contains.
// The window's members are the source here, and the combo just follows them.
void ibBeforeOpen(TMasterRegisterForm &form, TZRpcClientDBQuery &query)
{
    auto &w = static_cast<Tinv_booking_code_frm &>(form);
    if (w.cb_group_type->count() == 0) {
        // Adding the first item makes it current and emits the change signal. Without the flag,
        // cb_group_typeKeyValueChanged would overwrite the category set by the opener with the
        // first one in the table and start a refresh inside this one.
        w.loading = true;
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral(
                     "select booking_category_id id, paramsname('BOOKING_CATEGORY', :langid, "
                     "booking_category_id) name from booking_category order by booking_category_id"),
                 {{QStringLiteral("langid"), RegisterLanguageId()}}))
            w.cb_group_type->addItem(row.value(QStringLiteral("NAME")).toString(),
                                     row.value(QStringLiteral("ID")));
        w.loading = false;
    }
    // An opener or chooser sets the category without touching the combo, so it is brought into
    // line here, again under the flag. A category not in the list leaves the combo as it is.
    const int at = w.cb_group_type->findData(w.category);
    if (at >= 0 && at != w.cb_group_type->currentIndex()) {
        w.loading = true;
        w.cb_group_type->setCurrentIndex(at);
        w.loading = false;
    }
    QStringList sql = query.Sql();
    QString filter;
    // Three cases: above 0 keeps one work item type, 0 keeps codes without a type, and a negative
    // value such as the merge's -1 adds no condition.
    if (w.workItemFilter > 0)
        filter += QStringLiteral(" and i.witype_id = :pwitype");
    else if (w.workItemFilter == 0)
        filter += QStringLiteral(" and i.witype_id is null");
    if (w.directionFilter > 0)
        filter += QStringLiteral(" and i.in_out_flag = :pinout");
    // The letter "0" means no such filter. Otherwise a code stays in the list when none of its
    // linked categories has the given typ, so codes with no link at all stay too.
    if (w.bmiLetter != QLatin1String("0"))
        filter += QStringLiteral(
            " and 0=(select count(*) from bmi_book_category_link l, car_bmi_book_category c  "
            "where l.book_id=i.book_id and c.bmi_car_category=l.bmi_category and c.typ=:pbmi)");
    if (!w.cbx_deleted_too->isChecked())
        filter += QStringLiteral(" and i.deleted is null");
    // The line is replaced, not added to, so repeated refreshes do not pile up conditions. The
    // index is tied to listSql: a line inserted before it there would make this overwrite another
    // part of the query.
    sql[10] = filter;
    query.SetSql(sql);
    SetRegisterParam(query, QStringLiteral("categoryid"), w.category);
    // The query decodes the direction into these two texts, which depend on the category, so they
    // are bound anew each time the list opens.
    SetRegisterParam(query, QStringLiteral("pincoming"), BookingDirectionCaption(w.category, 1));
    SetRegisterParam(query, QStringLiteral("poutgoing"), BookingDirectionCaption(w.category, 2));
    // Bound under the same tests that put the conditions into the text, so that text and
    // parameters agree. The case of 0 needs no parameter.
    if (w.workItemFilter > 0)
        SetRegisterParam(query, QStringLiteral("pwitype"), w.workItemFilter);
    if (w.directionFilter > 0)
        SetRegisterParam(query, QStringLiteral("pinout"), w.directionFilter);
    if (w.bmiLetter != QLatin1String("0"))
        SetRegisterParam(query, QStringLiteral("pbmi"), w.bmiLetter);
}

// Adds the two controls this register has beyond the general window. The combo is still empty
// here; ibBeforeOpen fills it.
void ibSetupWindow(TMasterRegisterForm &form)
{
    auto &w = static_cast<Tinv_booking_code_frm &>(form);
    w.cb_group_type = w.AddFilterCombo("cb_group_type", 1011003, QStringLiteral("&Group type"));
    w.b_abridgement = w.AddButton("b_abridgement", 1010616, QStringLiteral("Összevezetés"),
                                  [&w] { w.b_abridgementClick(); });
    QObject::connect(w.cb_group_type, &QComboBox::currentIndexChanged, &w,
                     [&w] { w.cb_group_typeKeyValueChanged(); });
}

void ibPanelUpdated(TMasterRegisterForm &form)
{
    auto &w = static_cast<Tinv_booking_code_frm &>(form);
    const bool row = w.HasCurrentRow();
    // The list query turns a system code's "y" into "*", so a non-empty value means a system code,
    // which cannot be deleted.
    w.b_del_rec->setEnabled(w.allowModify && row &&
                            w.CurrentValue(QStringLiteral("SYSTEM_CODE")).toString().isEmpty());
    // A new code needs a category to belong to, hence the test for a chosen group.
    w.b_new_rec->setEnabled(w.allowNew && w.cb_group_type && w.cb_group_type->currentIndex() >= 0);
    // Merging is offered for a live current row, and not while the window is open as a chooser.
    w.b_abridgement->setEnabled(row && !w.CurrentRowDeleted() && !w.chooseMode);
}

// Hands the window's filters to a new record so that it fits the list it was started from. The
// keys in lower case are not columns; ibSetupDialog reads them to decide what may be edited. With
// directionFilter 2 the record starts as outgoing and the direction is locked, with 0 it starts as
// incoming and can be changed.
void ibNewValues(TMasterRegisterForm &form, QVariantMap &values)
{
    auto &w = static_cast<Tinv_booking_code_frm &>(form);
    values.insert(QStringLiteral("BOOKING_CATEGORY_ID"), w.category);
    if (w.workItemFilter > 0)
        values.insert(QStringLiteral("WITYPE_ID"), w.workItemFilter);
    // A filter of 0 or more fixes the work item type, so the user may choose one only when the
    // list is not filtered by it.
    values.insert(QStringLiteral("workItemTypeAllowed"), w.workItemFilter < 0);
    values.insert(QStringLiteral("IN_OUT_FLAG"), w.directionFilter);
    values.insert(QStringLiteral("directionOpen"), w.directionFilter == 0);
    values.insert(QStringLiteral("SYSTEM_CODE"), QString());
}

// --- The edit dialog ---------------------------------------------------------------

Tinv_booking_code_insupd_frm &ibDialog(TMasterEditDialog &d)
{
    return static_cast<Tinv_booking_code_insupd_frm &>(d);
}

// False also when the field is missing or is not a check box, so a caller can ask without testing
// first.
bool ibChecked(TMasterEditDialog &d, const char *name)
{
    auto *box = qobject_cast<QCheckBox *>(d.Field(QLatin1String(name)));
    return box && box->isChecked();
}

void ibSetChecked(TMasterEditDialog &d, const char *name, bool value)
{
    if (auto *box = qobject_cast<QCheckBox *>(d.Field(QLatin1String(name))))
        box->setChecked(value);
}

// Fills what the general dialog cannot take over from the list row by itself. The order matters:
// category, workItemTypeAllowed and the direction buttons must be set before rbIncomingClick,
// which reads all three, and the authority fee comes after it because its box may then be
// disabled.
void ibSetupDialog(TMasterEditDialog &d)
{
    auto &dialog = ibDialog(d);
    const QVariantMap &v = d.extra;
    // A missing or zero category becomes 1. It is shown but locked, since the direction captions
    // and the enabled fields below are worked out for it once.
    dialog.category = v.value(QStringLiteral("BOOKING_CATEGORY_ID")).toInt() > 0
                          ? v.value(QStringLiteral("BOOKING_CATEGORY_ID")).toInt()
                          : 1;
    d.SetValue(QStringLiteral("cb_category"), dialog.category);
    d.Field(QStringLiteral("cb_category"))->setEnabled(false);
    d.Field(QStringLiteral("cb_zentho"))->setEnabled(false);
    // Without the key the type counts as allowed; it is inserted by ibNewValues, for new records
    // started from the list.
    dialog.workItemTypeAllowed = d.mode == 2 || v.value(QStringLiteral("workItemTypeAllowed"), true).toBool();
    // The statistical number: its text and its kept id.
    dialog.kshId = v.value(QStringLiteral("DEF_KSH")).toInt();
    // The edit shows a text while the id is kept in kshId, and it is the id that ibExtraParams
    // writes.
    if (dialog.kshId > 0)
        dialog.ceKSHNumber->setText(
            RegisterQueryRow(QStringLiteral("select get_ksh_description(:pksh, :plang) kshnumber from dual"),
                             {{QStringLiteral("pksh"), dialog.kshId}, {QStringLiteral("plang"), d.langId}})
                .value(QStringLiteral("KSHNUMBER"))
                .toString()
                .trimmed());
    const bool structured = ibStructuredCodes();
    // Both code edits exist in the dialog and one of them is shown. Other methods ask isHidden on
    // ebBookingCode to learn which, so its visibility also serves as the mode switch.
    d.SetFieldVisible(QStringLiteral("ebCode"), !structured);
    d.SetFieldVisible(QStringLiteral("ebBookingCode"), structured);
    // Kept so that CheckBookingCodeExit can skip the search for duplicates while the code is
    // unchanged.
    dialog.openedCode = v.value(QStringLiteral("K_JOGC_ID")).toString().trimmed();
    if (structured)
        d.SetValue(QStringLiteral("ebBookingCode"), ibWithDash(dialog.openedCode));
    // The box is the opposite of the system mark: ticked when SYSTEM_CODE is empty. ibExtraParams
    // turns it round again when writing.
    ibSetChecked(d, "cbSelectable", v.value(QStringLiteral("SYSTEM_CODE")).toString().trimmed().isEmpty());
    const bool ksh = ibSysFlag("use_KSH");
    dialog.ceKSHNumber->setVisible(ksh);
    dialog.ceKSHNumberButton->setVisible(ksh);
    if (QWidget *label = d.findChild<QWidget *>(QStringLiteral("lbl_ceKSHNumber")))
        label->setVisible(ksh);
    // Opening entries, later settlement, invoice selection and the account type apply to
    // categories 4, 5 and 6; the statistical number applies to category 1.
    const bool accounts = dialog.category >= 4 && dialog.category <= 6;
    for (const char *name : {"cb_nyito", "cb_utolagos"})
        d.Field(QLatin1String(name))->setEnabled(accounts);
    dialog.cbSzlatValaszthat->setEnabled(accounts);
    dialog.rgAccountType->setEnabled(accounts);
    dialog.ceKSHNumber->setEnabled(dialog.category == 1);
    dialog.ceKSHNumberButton->setEnabled(dialog.category == 1);
    dialog.rbIncoming->setText(BookingDirectionCaption(dialog.category, 1));
    dialog.rbOutgoing->setText(BookingDirectionCaption(dialog.category, 2));
    // Anything but 2 counts as incoming, including the 0 a new record gets from a list without a
    // direction filter.
    const int direction = v.value(QStringLiteral("IN_OUT_FLAG")).toInt();
    (direction == 2 ? dialog.rbOutgoing : dialog.rbIncoming)->setChecked(true);
    // The direction can be changed on a new record alone, and there just when the list was not
    // filtered by it.
    dialog.rgDirection->setEnabled(d.mode == 0 && v.value(QStringLiteral("directionOpen")).toBool());
    // The buttons were set from code, which does not emit clicked, so the dependent fields are
    // adjusted by this call. It enables or clears the fee box; the lines after it then tick the
    // fee from the row only where it is enabled.
    dialog.rbIncomingClick();
    // The authority fee and the claims keep the row's values where they are allowed.
    ibSetChecked(d, "cb_hatosagidij",
                 !v.value(QStringLiteral("HATOSAGI_DIJ")).toString().trimmed().isEmpty() &&
                     d.Field(QStringLiteral("cb_hatosagidij"))->isEnabled());
    // Only the first letter counts: S for supplier, V for customer, and anything else, empty
    // included, for neither.
    const QString account = v.value(QStringLiteral("VEVO_SZALL")).toString().trimmed().toUpper();
    (account.startsWith(u'S')   ? dialog.rbSupplier
     : account.startsWith(u'V') ? dialog.rbCustomer
                                : dialog.rbNeither)
        ->setChecked(true);
    // The three states carry two stored letters: "y" is the half-checked box, "k" the checked one,
    // anything else unchecked. ibExtraParams must use the same pairs, or opening and saving a
    // record would change it.
    const QString choice = v.value(QStringLiteral("SZLAT_VALASZTHAT")).toString().trimmed().toLower();
    dialog.cbSzlatValaszthat->setCheckState(choice == QLatin1String("y")   ? Qt::PartiallyChecked
                                            : choice == QLatin1String("k") ? Qt::Checked
                                                                           : Qt::Unchecked);
    // The order of these four names is shared with refParams in ibExtraParams and with the rows of
    // Tfrm_invbookref. Changing one of them alone would write the ids to the wrong columns.
    for (int i = 0; i < 4; ++i) {
        static const char *const refFields[] = {"REF_ID_F", "REF_ID_P", "REF_ID_F_OUT", "REF_ID_P_OUT"};
        dialog.refs[size_t(i)] = v.value(QLatin1String(refFields[i])).toInt();
    }
}

// Runs the checks in turn and stops at the first that fails, with the focus on a field to correct
// where it can take it. True lets the save go on.
bool ibValidate(TMasterEditDialog &d)
{
    auto &dialog = ibDialog(d);
    QWidget *structuredEdit = d.Field(QStringLiteral("ebBookingCode"));
    // isHidden tells whether the edit itself was hidden, whereas isVisible would also be false
    // while the dialog is not on screen.
    const bool structured = !structuredEdit->isHidden();
    if (structured && dialog.StructuredCode().trimmed().isEmpty())
        return d.Refuse(1000273, QStringLiteral("Code required !"), QStringLiteral("ebBookingCode"));
    const QString code = dialog.WrittenCode().toUpper();
    // A code may occur once for a category and direction. "ABC" as incoming and "ABC" as outgoing
    // can stand side by side, and so can the same code in categories 1 and 5. Deleted codes count
    // too, as the query does not leave them out.
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select book_id from inv_booking_codes where upper(booking_code) = :pcode and "
                            "booking_category_id = :pcat and in_out_flag = :pinout"),
             {{QStringLiteral("pcode"), code},
              {QStringLiteral("pcat"), dialog.category},
              {QStringLiteral("pinout"), dialog.rbOutgoing->isChecked() ? 2 : 1}})) {
        const int found = row.value(QStringLiteral("BOOK_ID")).toInt();
        // The record being edited finds itself here and must not be taken for a duplicate.
        if (found > 0 && found != d.recordId)
            return d.Refuse(1002037, QStringLiteral("Code already exists !"), QStringLiteral("ebCode"));
    }
    // The fee needs a tax code whose OUT_OF_VAT is filled. With no tax code chosen the text stays
    // empty, so that is refused as well.
    if (ibChecked(d, "cb_hatosagidij")) {
        const int tax = d.Value(QStringLiteral("cb_tax")).toInt();
        const QString outOfScope =
            tax > 0 ? RegisterQueryRow(QStringLiteral("select out_of_vat from taxcode where tax_id = :ptax"),
                                       {{QStringLiteral("ptax"), tax}})
                          .value(QStringLiteral("OUT_OF_VAT"))
                          .toString()
                          .trimmed()
                    : QString();
        if (outOfScope.isEmpty())
            return d.Refuse(1011320, QStringLiteral("Hatósági díj csak ÁFA mentes lehet!"),
                            QStringLiteral("cb_tax"));
    }
    // A code refused when its edit was left is not asked about again.
    if (structured) {
        // Three answers are possible: no value means this input was not examined yet, false that
        // the user has already been told, and true that it passed. A known false just moves the
        // focus back, and a missing answer runs the check now.
        const std::optional<bool> checked = dialog.CheckedResult();
        if (checked.has_value() && !*checked) {
            d.Field(QStringLiteral("ebBookingCode"))->setFocus();
            return false;
        }
        if (!checked.has_value() && !dialog.CheckBookingCodeExit())
            return false;
    }
    // A tax code is compulsory in category 1 only. The label's "&" is removed because it marks the
    // shortcut key and would show up in the message.
    if (dialog.category == 1 && d.Value(QStringLiteral("cb_tax")).toInt() <= 0) {
        const QString label = d.FieldLabel(QStringLiteral("cb_tax"))->text().remove(QLatin1Char('&'));
        AppMessageDlg(
            GetLangText(2205198, QStringLiteral("%s kötelező!")).replace(QStringLiteral("%s"), label),
            mtWarning, mbOK);
        if (d.Field(QStringLiteral("cb_tax"))->isEnabled())
            d.Field(QStringLiteral("cb_tax"))->setFocus();
        return false;
    }
    // Invoice selection needs to know whose invoices to offer, so both the half-checked and the
    // checked state require customer or supplier.
    if (dialog.rbNeither->isChecked() && dialog.cbSzlatValaszthat->checkState() != Qt::Unchecked) {
        AppMessageDlg(
            GetLangText(1006088,
                        QStringLiteral("At invoice selection customer or supplier must be selected !")),
            mtWarning, mbOK);
        dialog.rbCustomer->setFocus();
        return false;
    }
    return true;
}

// Flags are written as "y" or null, which is why the reading side tests for empty and not for "n".
QVariant ibYes(bool value)
{
    return value ? QVariant(QStringLiteral("y")) : QVariant();
}

// Gathers the values that no single field holds in its stored form. It mirrors ibSetupDialog, so a
// change to one of the codings has to be made in both.
void ibExtraParams(TMasterEditDialog &d, QList<QPair<QString, QVariant>> &params)
{
    auto &dialog = ibDialog(d);
    const bool structured = !d.Field(QStringLiteral("ebBookingCode"))->isHidden();
    static const char *const refParams[] = {"pref_id_f", "pref_id_p", "pref_id_f_out", "pref_id_p_out"};
    // An id of 0 means no reference and is written as null. The beforeSave hook sets all four to 0
    // when the fee is not ticked.
    for (int i = 0; i < 4; ++i)
        params.append({QLatin1String(refParams[i]),
                       dialog.refs[size_t(i)] > 0 ? QVariant(dialog.refs[size_t(i)]) : QVariant()});
    params.append({QStringLiteral("pcategory"), dialog.category});
    params.append({QStringLiteral("pdef_ksh"), dialog.kshId >= 1 ? QVariant(dialog.kshId) : QVariant()});
    params.append({QStringLiteral("pin_out_flag"), dialog.rbOutgoing->isChecked() ? 2 : 1});
    // Two codes are written: pk_jogc_id takes the structured code where that edit is in use, while
    // pcode takes WrittenCode, which prefers the text of the plain edit.
    params.append({QStringLiteral("pk_jogc_id"),
                   structured ? dialog.StructuredCode() : d.Text(QStringLiteral("ebCode"))});
    params.append({QStringLiteral("pcode"), dialog.WrittenCode()});
    params.append(
        {QStringLiteral("pvevo_szall"), dialog.rbCustomer->isChecked()   ? QVariant(QStringLiteral("V"))
                                        : dialog.rbSupplier->isChecked() ? QVariant(QStringLiteral("S"))
                                                                         : QVariant()});
    const Qt::CheckState choice = dialog.cbSzlatValaszthat->checkState();
    params.append(
        {QStringLiteral("pszlat_valaszthat"), choice == Qt::PartiallyChecked ? QVariant(QStringLiteral("y"))
                                              : choice == Qt::Checked        ? QVariant(QStringLiteral("k"))
                                                                             : QVariant()});
    // Written as the opposite of the box: not selectable gives "y", selectable gives null.
    params.append({QStringLiteral("psystem_code"), ibYes(!ibChecked(d, "cbSelectable"))});
}

} // namespace

namespace qiro::masterdata {

// Names the two directions in the words of the category. Anything but 2 is treated as the first
// direction. For example, category 5 with direction 1 gives "Deposit", while category 6 with
// direction 1 gives "Withdraw".
QString BookingDirectionCaption(int category, int direction)
{
    const bool in = direction != 2;
    switch (category) {
    case 4:
        return in ? GetLangText(1011192, QStringLiteral("Credit"))
                  : GetLangText(1011193, QStringLiteral("Debit"));
    case 5:
        return in ? GetLangText(1011194, QStringLiteral("Deposit"))
                  : GetLangText(1011195, QStringLiteral("Withdraw"));
    case 6:
        // The mixed account reads the directions the other way round than the cash desk.
        return in ? GetLangText(1005779, QStringLiteral("Withdraw"))
                  : GetLangText(1005778, QStringLiteral("Deposit"));
    default:
        return in ? GetLangText(1011190, QStringLiteral("Incoming"))
                  : GetLangText(1011191, QStringLiteral("Outgoing"));
    }
}

// Brings a typed code to its full form without a dash. Both parts are three characters long and
// are filled with zeros on the left: "7" becomes "007", "abc-1" becomes "ABC001" and "abc-12"
// becomes "ABC012". Codes of three or six characters keep their length and an empty one stays
// empty. Running it on its own result changes nothing, so keys built from it stay comparable.
QString NormalizeBookingCode(const QString &typed)
{
    QString code = typed;
    code.remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    code = code.trimmed().toUpper();
    if (code.size() == 1 || code.size() == 2)
        return code.rightJustified(3, QLatin1Char('0'));
    // Four or five characters mean a whole main title and the start of a sub-title, so just the
    // part after the third character is filled up.
    if (code.size() == 4 || code.size() == 5)
        return code.left(3) + code.mid(3).rightJustified(3, QLatin1Char('0'));
    return code;
}

// The description is built on the first call and shared afterwards, so nothing in it may depend on
// one window. What varies, such as category and filters, goes through the hooks. Its field names,
// list columns and parameter names must match the query below and the names used in the ib hooks.
const TRegisterDef &InvBookingCodeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("inv_booking_code_frm"), 0, QStringLiteral("Számla jogcím"),
                    QStringLiteral("html/inv_booking_code.html"));
        d.SetTable(QStringLiteral("INV_BOOKING_CODES"), QStringLiteral("inv_booking_codes"),
                   QStringLiteral("book_id"), QStringLiteral("BOOK_ID"));
        d.codeField = QStringLiteral("BOOKING_CODE");
        // A code written meanwhile by another user is named at the code field; any other
        // refusal of the database keeps the dialog open without a message.
        d.writeRefusals = {{.errorCode = -20010,
                            .textId = 1002037,
                            .text = QStringLiteral("Code already exists !"),
                            .focusField = QStringLiteral("ebCode")}};
        // Together with the list above, this leaves -20010 as the one database refusal that is
        // explained to the user.
        d.quietWriteRefusals = true;
        // Line 10 is the filter line the window rebuilds on every refresh.
        d.listSql = {
            QStringLiteral(
                "select i.book_id, i.booking_category_id, i.booking_code, i.k_jogc_id, i.in_out_flag, "
                "decode(i.in_out_flag, 1, :pincoming, :poutgoing) in_out_flag_desc,"),
            QStringLiteral("       paramsname('INV_BOOKING_CODES', NULL, i.book_id) description, "
                           "paramsmemo('INV_BOOKING_CODES', NULL, i.book_id) memo, i.def_ksh, i.def_tax_id,"),
            QStringLiteral("       paramsname('TAXCODE', NULL, i.def_tax_id) tax_name, i.costcover_id, "
                           "c.name costcover, "
                           "i.witype_id, paramsname('WORKITEM_TYPE', NULL, i.witype_id) workitem_type,"),
            QStringLiteral("       i.utolagos_elszam, i.szlat_valaszthat, i.vevo_szall, i.nyito, "
                           "decode(i.system_code, 'y', '*', NULL) system_code, i.not_costcover_to_book,"),
            QStringLiteral(
                "       i.hatosagi_dij, i.termtype, i.ncarclaimdivide, i.ucarclaimdivide, i.ref_id_f, "
                "i.ref_id_p, i.ref_id_f_out, i.ref_id_p_out,"),
            QStringLiteral("       decode(i.zentho_code_flag, NULL, 'N', 'Y') zentho_code_flag, i.deleted"),
            QStringLiteral("  from inv_booking_codes i, costcover c"),
            QStringLiteral(" where i.booking_category_id = :categoryid"),
            QStringLiteral("   and c.costcover_id(+) = i.costcover_id"),
            QString(),
            QString(),
            QStringLiteral(" order by 7"),
        };
        // The columns are bound by the query's aliases. The list is ordered by the query's seventh
        // column, which is the description, and that is the column marked as sorted here.
        d.columns = {
            {.field = QStringLiteral("DESCRIPTION"),
             .textId = 1000154,
             .caption = QStringLiteral("Megnevezés"),
             .sorted = true},
            {.field = QStringLiteral("K_JOGC_ID"), .textId = 1000150, .caption = QStringLiteral("Kód")},
            {.field = QStringLiteral("IN_OUT_FLAG_DESC"),
             .textId = 1011106,
             .caption = QStringLiteral("Irány")},
            {.field = QStringLiteral("WORKITEM_TYPE"),
             .textId = 1010753,
             .caption = QStringLiteral("Munkalap.típus")},
            {.field = QStringLiteral("ZENTHO_CODE_FLAG"),
             .textId = 1005907,
             .caption = QStringLiteral("Alapértelmezett"),
             .checkBox = true},
            {.field = QStringLiteral("DELETED"),
             .textId = 1000267,
             .caption = QStringLiteral("Törölt"),
             .deletedOnly = true},
            {.field = QStringLiteral("COSTCOVER"),
             .textId = 1004246,
             .caption = QStringLiteral("Költséghely")},
            {.field = QStringLiteral("TAX_NAME"), .textId = 1000300, .caption = QStringLiteral("Tax")},
            {.field = QStringLiteral("BOOK_ID"), .caption = QStringLiteral("book_id"), .visible = false},
        };
        d.viewRight = QStringLiteral("booking_codes_view");
        d.editRight = QStringLiteral("booking_codes");
        // Choosing does not depend on the two rights above; what a chooser may change is set by
        // its allowNew and allowModify arguments.
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_invbook")};
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        // The three titles stand in the order of the modes: 0 new, 1 modify, 2 view.
        d.SetDialog(QStringLiteral("inv_booking_code_insupd_frm"), {1000232, 1000233, 1000234},
                    {QStringLiteral("Új jogcím"), QStringLiteral("Jogcím módosítás"),
                     QStringLiteral("Jogcím megtekintése")},
                    QStringLiteral("html/inv_booking_code.html#inv_booking_code_insupd"));
        // The hooks cast the dialog to Tinv_booking_code_insupd_frm, so the register must create
        // that class and not the general one.
        d.dialogFactory = MakeRegisterDialog<Tinv_booking_code_insupd_frm>;
        // Shortens the entries of the yes/no fields below that have nothing more to say than name,
        // column, parameter and label.
        const auto check = [](const char *name, const char *field, const char *param, int labelId,
                              const char *label) {
            return TRegisterField{.name = QLatin1String(name),
                                  .listField = QLatin1String(field),
                                  .param = QLatin1String(param),
                                  .labelId = labelId,
                                  .label = QString::fromUtf8(label),
                                  .kind = TFieldKind::Check};
        };
        // Fields without a listField, such as ebBookingCode, cb_category and cbSelectable, are not
        // tied to a column. ibSetupDialog gives them their values and ibExtraParams writes them.
        // cb_zentho is for display, as ibSetupDialog disables it.
        d.fields = {
            {.name = QStringLiteral("ebx_Description"),
             .listField = QStringLiteral("DESCRIPTION"),
             .param = QStringLiteral("pdescription"),
             .labelId = 1000154,
             .label = QStringLiteral("M&egnevezés:"),
             .maxLength = 80,
             .requiredTextId = 1000275,
             .requiredText = QStringLiteral("Description required !"),
             .firstFocus = true},
            {.name = QStringLiteral("ebCode"),
             .listField = QStringLiteral("BOOKING_CODE"),
             .param = QStringLiteral("pcode"),
             .labelId = 1000151,
             .label = QStringLiteral("&Kód:"),
             .maxLength = 9,
             .upperCase = true,
             .requiredTextId = 1000273,
             .requiredText = QStringLiteral("Code required !")},
            {.name = QStringLiteral("ebBookingCode"),
             .labelId = 1000151,
             .label = QStringLiteral("&Kód:"),
             .upperCase = true},
            {.name = QStringLiteral("memo"),
             .listField = QStringLiteral("MEMO"),
             .param = QStringLiteral("pmemo"),
             .labelId = 1000157,
             .label = QStringLiteral("Megjegy&zés"),
             .kind = TFieldKind::Memo,
             .maxLength = 1000},
            {.name = QStringLiteral("cb_costcover"),
             .listField = QStringLiteral("COSTCOVER_ID"),
             .param = QStringLiteral("pcostcover_id"),
             .labelId = 1004246,
             .label = QStringLiteral("&Költséghely"),
             .kind = TFieldKind::Lookup,
             .lookupSql =
                 QStringLiteral("select costcover_id, name from costcover where deleted is null order by 2")},
            {.name = QStringLiteral("dbcmbJobItemType"),
             .listField = QStringLiteral("WITYPE_ID"),
             .param = QStringLiteral("PWITYPE_ID"),
             .labelId = 1010753,
             .label = QStringLiteral("Munkalap tételtípus"),
             .kind = TFieldKind::Lookup,
             .lookupSql =
                 QStringLiteral("select witype_id, paramsname('WORKITEM_TYPE', :langid, witype_id) from "
                                "workitem_type where code in ('P', 'A', 'H', 'C', 'L') order by witype_id")},
            {.name = QStringLiteral("cb_category"),
             .labelId = 1011003,
             .label = QStringLiteral("Jogcím csoport"),
             .kind = TFieldKind::Lookup,
             .lookupSql =
                 QStringLiteral("select booking_category_id, paramsname('BOOKING_CATEGORY', :langid, "
                                "booking_category_id) from booking_category order by 1")},
            {.name = QStringLiteral("cb_tax"),
             .listField = QStringLiteral("DEF_TAX_ID"),
             .param = QStringLiteral("pDEF_TAX_ID"),
             .labelId = 1000300,
             .label = QStringLiteral("ÁFA &kód"),
             .kind = TFieldKind::Lookup,
             .lookupSql =
                 QStringLiteral("select tax_id, paramsname('TAXCODE', :langid, tax_id) from taxcode where "
                                "deleted is null order by 2")},
            {.name = QStringLiteral("cbSelectable"),
             .labelId = 1011004,
             .label = QStringLiteral("Bizonylatrögzítéskor választható"),
             .kind = TFieldKind::Check},
            check("cb_nyito", "NYITO", "pnyito", 1005325, "&Nyitó"),
            check("cb_utolagos", "UTOLAGOS_ELSZAM", "putolagos_elszam", 1000545, "&Utólagos elszámolásra"),
            check("cb_not_costcover", "NOT_COSTCOVER_TO_BOOK", "pnot_costcover_to_book", 1003828,
                  "Költséghelyet nem küld könyvelésbe"),
            check("cb_hatosagidij", "HATOSAGI_DIJ", "phatosagi_dij", 1011319,
                  "Hatósági díj, nem számlázható"),
            check("cb_termtype", "TERMTYPE", "PTERMTYPE", 1011447, "Mellékköltség"),
            check("cbNcarClaimDivide", "NCARCLAIMDIVIDE", "pNcarClaimDivide", 2205823,
                  "Új jármű visszaigénylés rögzíthető"),
            check("cbUcarClaimDivide", "UCARCLAIMDIVIDE", "pUcarClaimDivide", 2205824,
                  "Használt jármű visszaigénylés rögzíthető"),
            check("cb_zentho", "ZENTHO_CODE_FLAG", "", 1005907, "Alapértelmezett"),
        };
        d.insertProc = QStringLiteral("INSERT_INV_BOOKING_CODES");
        d.updateProc = QStringLiteral("UPDATE_INV_BOOKING_CODES");
        // The title joins code and description, as in "ABC001 Rent".
        d.logTitle = [](TMasterRegisterForm &w) {
            return w.CurrentValue(QStringLiteral("K_JOGC_ID")).toString() + QLatin1Char(' ') +
                   w.currentDescription;
        };
        d.hooks.setupWindow = ibSetupWindow;
        d.hooks.beforeOpen = ibBeforeOpen;
        d.hooks.panelUpdated = ibPanelUpdated;
        // A code of the system's own is never deleted (its Delete button stays disabled).
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            return action != TRegisterAction::Delete ||
                   w.CurrentValue(QStringLiteral("SYSTEM_CODE")).toString().isEmpty();
        };
        // While accounting keeps the master data, this turns down each action, whatever rights the
        // user has.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &, TRegisterAction) {
            return !MasterDataKeptByAccounting();
        };
        d.hooks.newValues = ibNewValues;
        d.hooks.setupDialog = ibSetupDialog;
        d.hooks.validate = ibValidate;
        d.hooks.extraParams = ibExtraParams;
        // The related codes are asked for during the save and just for an authority fee. In the
        // other case the ids are cleared, so a record that stops being a fee does not keep its old
        // references.
        d.hooks.beforeSave = [](TMasterEditDialog &d) {
            auto &dialog = ibDialog(d);
            if (ibChecked(d, "cb_hatosagidij"))
                dialog.EditReferences();
            else
                dialog.refs = {0, 0, 0, 0};
        };
        d.listSubtitle = [](TMasterRegisterForm &w) {
            return ibCategoryName(static_cast<Tinv_booking_code_frm &>(w).category);
        };
        return d;
    }();
    return def;
}

// Describes how a second code is merged into the one the window stands on. The target map is
// filled by MergeInvBookingCodes with direction, category and account type; chooseSource fills the
// source map, and check compares the two.
const TMergeDef &InvBookingCodeMerge()
{
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("book_concatenate_frm");
        m.procedure = QStringLiteral("CONCATENATE_INVBOOKINGCODES");
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &typed) {
            QString code;
            // The chooser is narrowed to the surviving code's category and direction, with no work
            // item filter and no editing. With a source already chosen it opens on that code's own
            // category instead, so the check below still has to compare categories.
            const int chosen =
                ChooseInvBookingCodeEx(sourceId, d.target.value(QStringLiteral("category")).toInt(), -1,
                                       d.target.value(QStringLiteral("direction")).toInt(), code, false,
                                       false, false, false, QStringLiteral(" "), typed, nullptr);
            // Nothing chosen leaves the dialog's source and its two texts as they were.
            if (chosen <= 0)
                return 0;
            // The row is read again by id because the chooser hands back just the id and the code,
            // while check needs the direction, category, account type and default mark.
            const QVariantMap row = RegisterQueryRow(
                QStringLiteral(
                    "select in_out_flag, booking_category_id, booking_code, vevo_szall, zentho_code_flag, "
                    "paramsname('inv_booking_codes', NULL, book_id) description from inv_booking_codes "
                    "where book_id = :pid"),
                {{QStringLiteral("pid"), chosen}});
            d.source = row;
            d.ceSource->setText(row.value(QStringLiteral("BOOKING_CODE")).toString());
            d.mSource->setPlainText(row.value(QStringLiteral("DESCRIPTION")).toString());
            return chosen;
        };
        // The first difference found refuses the merge. The source must not be a default code and
        // must agree with the survivor in direction, account type and category. An empty account
        // type agrees only with another empty one.
        m.check = [](TMasterMergeDialog &d) {
            const QVariantMap &s = d.source;
            if (!s.value(QStringLiteral("ZENTHO_CODE_FLAG")).toString().trimmed().isEmpty())
                return d.Refuse(1005903, QStringLiteral("Alapértelmezett rekord nem vezethető össze!"));
            if (s.value(QStringLiteral("IN_OUT_FLAG")).toInt() !=
                d.target.value(QStringLiteral("direction")).toInt())
                return d.Refuse(1005904, QStringLiteral("A két jogcím iránya eltér!"));
            if (s.value(QStringLiteral("VEVO_SZALL")).toString().trimmed() !=
                d.target.value(QStringLiteral("accountType")).toString().trimmed())
                return d.Refuse(1005905, QStringLiteral("A két jogcím folyószámla típusa eltér!"));
            if (s.value(QStringLiteral("BOOKING_CATEGORY_ID")).toInt() !=
                d.target.value(QStringLiteral("category")).toInt())
                return d.Refuse(1005906, QStringLiteral("A két jogcím csoportja eltér!"));
            return true;
        };
        return m;
    }();
    return def;
}

} // namespace qiro::masterdata

// ---------------------------------------------------------------------------------
// The list window

Tinv_booking_code_frm::Tinv_booking_code_frm(QWidget *owner)
    : TMasterRegisterForm(InvBookingCodeRegister(), owner)
{
    // ibSetupWindow casts the form to this class and stores widgets in its members, which exist
    // only once the base constructor has finished. Hence the call from here.
    EnsureSetup();
}

void Tinv_booking_code_frm::cb_group_typeKeyValueChanged()
{
    // Ignores changes made by ibBeforeOpen and a combo without a selection; only a choice of
    // another group by the user goes on.
    if (loading || cb_group_type->currentIndex() < 0)
        return;
    const int chosen = cb_group_type->currentData().toInt();
    if (chosen == category)
        return;
    category = chosen;
    // The current record belongs to the group just left, so it is forgotten before the refresh.
    currentId = 0;
    currentDescription.clear();
    // This runs inside a Qt signal, where an exception must not escape into the event loop, so it
    // is shown here.
    try {
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

void Tinv_booking_code_frm::b_abridgementClick()
{
    if (!HasCurrentRow() || !CheckEditRight())
        return;
    // The current row is the code that survives; the dialog asks for the one to be merged into it.
    // The refresh follows just after a completed merge, as the list is otherwise unchanged.
    if (MergeInvBookingCodes(currentId, currentCode, currentDescription,
                             CurrentValue(QStringLiteral("IN_OUT_FLAG")).toInt(), category,
                             CurrentValue(QStringLiteral("VEVO_SZALL")).toString())) {
        changed = true;
        try {
            RefreshList();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
}

// ---------------------------------------------------------------------------------
// The edit dialog

Tinv_booking_code_insupd_frm::Tinv_booking_code_insupd_frm(QWidget *owner)
    : TMasterEditDialog(InvBookingCodeRegister(), owner)
{
    auto *structured = static_cast<QLineEdit *>(Field(QStringLiteral("ebBookingCode")));
    // The mask accepts letters and digits in two groups of three, all places optional. text()
    // leaves out the blanks, so "abc" with nothing after the dash reads as "abc-"; the methods
    // reading this edit therefore strip the dash.
    structured->setInputMask(QStringLiteral("nnn-nnn;_"));
    structured->installEventFilter(this);
    connect(structured, &QLineEdit::editingFinished, this, [this] { ebBookingCodeExit(); });
    connect(static_cast<QLineEdit *>(Field(QStringLiteral("ebCode"))), &QLineEdit::editingFinished, this,
            [this] { ebCodeExit(); });
    // Lets the Delete key clear the work item type; see eventFilter.
    Field(QStringLiteral("dbcmbJobItemType"))->installEventFilter(this);

    // The controls below are added under the rows already made from the register's field list,
    // hence the start at the current row count.
    int row = editLayout->rowCount();
    auto *kshLabel = new QLabel(GetLangText(1002008, QStringLiteral("KSH ")), pnl_edit);
    kshLabel->setObjectName(QStringLiteral("lbl_ceKSHNumber"));
    ceKSHNumber = new QLineEdit(pnl_edit);
    ceKSHNumber->setObjectName(QStringLiteral("ceKSHNumber"));
    kshLabel->setBuddy(ceKSHNumber);
    ceKSHNumberButton = new QToolButton(pnl_edit);
    ceKSHNumberButton->setObjectName(QStringLiteral("ceKSHNumberButton"));
    ceKSHNumberButton->setText(QStringLiteral("..."));
    auto *kshRow = new QHBoxLayout;
    kshRow->addWidget(ceKSHNumber, 1);
    kshRow->addWidget(ceKSHNumberButton);
    editLayout->addWidget(kshLabel, row, 0);
    editLayout->addLayout(kshRow, row++, 1);
    // Typing over a chosen number leaves only its text.
    connect(ceKSHNumber, &QLineEdit::textEdited, this, [this] { kshId = 0; });
    connect(ceKSHNumberButton, &QToolButton::clicked, this, [this] { ceKSHNumberButtonClick(); });

    cbSzlatValaszthat = new QCheckBox(GetLangText(1000546, QStringLiteral("&Számlát választhat")), pnl_edit);
    cbSzlatValaszthat->setObjectName(QStringLiteral("cbSzlatValaszthat"));
    // The third state is needed because two different letters can be stored besides none.
    cbSzlatValaszthat->setTristate(true);
    editLayout->addWidget(cbSzlatValaszthat, row++, 0, 1, 2);

    rgAccountType = new QGroupBox(GetLangText(1010853, QStringLiteral("Folyószámlatipus")), pnl_edit);
    rgAccountType->setObjectName(QStringLiteral("rgAccountType"));
    auto *accounts = new QHBoxLayout(rgAccountType);
    // The three captions come as one text divided by line breaks. A translation with fewer lines
    // falls back to the built-in word for the missing ones.
    const QStringList accountTexts =
        GetLangText(1005068, QStringLiteral("Vevő\nSzállító\nEgyik sem")).split(QLatin1Char('\n'));
    rbCustomer = new QRadioButton(accountTexts.value(0, QStringLiteral("Vevő")), rgAccountType);
    rbCustomer->setObjectName(QStringLiteral("rbCustomer"));
    rbSupplier = new QRadioButton(accountTexts.value(1, QStringLiteral("Szállító")), rgAccountType);
    rbSupplier->setObjectName(QStringLiteral("rbSupplier"));
    rbNeither = new QRadioButton(accountTexts.value(2, QStringLiteral("Egyik sem")), rgAccountType);
    rbNeither->setObjectName(QStringLiteral("rbNeither"));
    rbNeither->setChecked(true);
    for (QRadioButton *b : {rbCustomer, rbSupplier, rbNeither})
        accounts->addWidget(b);
    editLayout->addWidget(rgAccountType, row++, 0, 1, 2);

    rgDirection = new QGroupBox(GetLangText(1011106, QStringLiteral("Irány")), pnl_edit);
    rgDirection->setObjectName(QStringLiteral("rgDirection"));
    auto *directions = new QHBoxLayout(rgDirection);
    // These captions last until ibSetupDialog puts in the words of the record's category.
    rbIncoming = new QRadioButton(QStringLiteral("Bejövő"), rgDirection);
    rbIncoming->setObjectName(QStringLiteral("rbIncoming"));
    rbOutgoing = new QRadioButton(QStringLiteral("Kimenő"), rgDirection);
    rbOutgoing->setObjectName(QStringLiteral("rbOutgoing"));
    rbIncoming->setChecked(true);
    directions->addWidget(rbIncoming);
    directions->addWidget(rbOutgoing);
    editLayout->addWidget(rgDirection, row++, 0, 1, 2);
    // clicked answers the user and not setChecked, so code that sets the buttons has to call
    // rbIncomingClick itself. Both buttons share the one handler, which reads the state and not
    // the sender.
    connect(rbIncoming, &QRadioButton::clicked, this, [this] { rbIncomingClick(); });
    connect(rbOutgoing, &QRadioButton::clicked, this, [this] { rbIncomingClick(); });

    // The two claim boxes exclude each other.
    auto *newClaim = static_cast<QCheckBox *>(Field(QStringLiteral("cbNcarClaimDivide")));
    auto *usedClaim = static_cast<QCheckBox *>(Field(QStringLiteral("cbUcarClaimDivide")));
    // Ticking one box clears the other, while unticking leaves the other alone, so both can be
    // off.
    connect(newClaim, &QCheckBox::clicked, this, [usedClaim](bool on) {
        if (on)
            usedClaim->setChecked(false);
    });
    connect(usedClaim, &QCheckBox::clicked, this, [newClaim](bool on) {
        if (on)
            newClaim->setChecked(false);
    });
}

// Adjusts the fields that depend on direction and category. Outgoing in category 1 allows the work
// item type and the authority fee; incoming allows the extra cost and the two claim boxes. So
// category 5 incoming has the type and the fee disabled and the other three enabled.
void Tinv_booking_code_insupd_frm::rbIncomingClick()
{
    const bool outgoing = rbOutgoing->isChecked();
    const bool invoiceOut = outgoing && category == 1;
    if (QLabel *label = FieldLabel(QStringLiteral("dbcmbJobItemType")))
        label->setEnabled(invoiceOut);
    // The direction is not enough: the type stays locked when the list the record came from was
    // filtered by it.
    Field(QStringLiteral("dbcmbJobItemType"))->setEnabled(invoiceOut && workItemTypeAllowed);
    auto *fee = static_cast<QCheckBox *>(Field(QStringLiteral("cb_hatosagidij")));
    fee->setEnabled(invoiceOut);
    // A disabled box would still be saved with its tick, so it is cleared together with being
    // disabled. The loop below does the same.
    if (!invoiceOut)
        fee->setChecked(false);
    // The type is emptied for incoming codes of category 1 only; in other categories it is
    // disabled but keeps the value it was loaded with.
    if (category == 1 && !outgoing)
        SetValue(QStringLiteral("dbcmbJobItemType"), QVariant());
    for (const char *name : {"cb_termtype", "cbNcarClaimDivide", "cbUcarClaimDivide"}) {
        auto *box = static_cast<QCheckBox *>(Field(QLatin1String(name)));
        box->setEnabled(!outgoing);
        if (outgoing)
            box->setChecked(false);
    }
}

void Tinv_booking_code_insupd_frm::ebCodeExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int limit = dm ? dm->GetSysParamInt(QStringLiteral("jogcim_hossz")) : 0;
    // This warns and goes no further: the text stays and the focus is not taken back. A limit of 0
    // or less means there is none.
    if (limit > 0 && Text(QStringLiteral("ebCode")).size() > limit)
        AppMessageDlg(GetLangText(1006116, QStringLiteral("A jogcím kód hosszabb a megengedettnél!")),
                      mtWarning, mbOK);
}

void Tinv_booking_code_insupd_frm::ceKSHNumberButtonClick()
{
    int kind = 0;
    QString kindName, number, description;
    const int chosen = ChooseKshNumber(kshId, true, true, false, kind, kindName, number, description);
    // Without a choice both the text and the kept id stay as they are.
    if (chosen <= 0)
        return;
    // setText does not emit textEdited, so the handler that resets kshId on typing does not run
    // here. The text becomes kind, number and description joined by commas.
    ceKSHNumber->setText(kindName + QLatin1Char(',') + number + QLatin1Char(',') + description);
    kshId = chosen;
}

// Gives the code as it stands in the edit, without dash and trailing blanks and in capitals.
// Unlike NormalizeBookingCode it adds no zeros, so "abc-1" gives "ABC1" here until
// CheckBookingCodeExit has rewritten the edit as "ABC-001".
QString Tinv_booking_code_insupd_frm::StructuredCode() const
{
    QString code = static_cast<QLineEdit *>(Field(QStringLiteral("ebBookingCode")))->text();
    code.remove(QLatin1Char('-'));
    while (code.endsWith(QLatin1Char(' ')) || code.endsWith(QLatin1Char('_')))
        code.chop(1);
    return code.toUpper();
}

// The plain code wins whenever it is filled, even if its edit is not the one shown. The structured
// code stands in when the plain one is empty and the structured edit is in use, as for a new
// record there.
QString Tinv_booking_code_insupd_frm::WrittenCode() const
{
    const QString plain =
        static_cast<QLineEdit *>(Field(QStringLiteral("ebCode")))->text().trimmed().toUpper();
    return Field(QStringLiteral("ebBookingCode"))->isHidden() || !plain.isEmpty() ? plain : StructuredCode();
}

void Tinv_booking_code_insupd_frm::EditReferences()
{
    // In view mode the references can be looked at but not changed.
    Tfrm_invbookref dialog(langId, mode == 2, QApplication::activeWindow());
    dialog.SetRefs(refs);
    // Cancel leaves the earlier ids in place.
    if (dialog.exec() == QDialog::Accepted)
        refs = dialog.Refs();
}

// Joins the inputs of the code check that the user can change: the code, the direction and whether
// it is selectable. "abc-1" as outgoing and selectable gives "ABC001|2s". When one of them changes
// the key differs and the stored answer no longer applies.
QString Tinv_booking_code_insupd_frm::checkKey() const
{
    return NormalizeBookingCode(static_cast<QLineEdit *>(Field(QStringLiteral("ebBookingCode")))->text()) +
           QLatin1Char('|') + (rbOutgoing->isChecked() ? QLatin1Char('2') : QLatin1Char('1')) +
           (static_cast<QCheckBox *>(Field(QStringLiteral("cbSelectable")))->isChecked() ? QLatin1Char('s')
                                                                                         : QLatin1Char('-'));
}

// Gives the last answer only while the input it was given for is unchanged. Callers must keep "no
// answer" apart from false.
std::optional<bool> Tinv_booking_code_insupd_frm::CheckedResult() const
{
    if (m_checkedKey.isEmpty() || m_checkedKey != checkKey())
        return std::nullopt;
    return m_checkedResult;
}

void Tinv_booking_code_insupd_frm::ebBookingCodeExit()
{
    // Leaving the edit for Cancel should not bring up a message about a code that is being given
    // up. An input that already has an answer is not checked twice.
    if (btn_Cancel->hasFocus() || !isVisible() || CheckedResult().has_value())
        return;
    CheckBookingCodeExit();
}

// Checks the structured code in three steps: it is brought to its full form, must not be borne by
// another listed code of the same direction, and as a six-character code needs a fitting parent.
// The answer is kept with its key for ebBookingCodeExit and ibValidate.
bool Tinv_booking_code_insupd_frm::CheckBookingCodeExit()
{
    // Stored before a message can appear, with false as the answer in advance. If the edit is left
    // again while the message is open, an answer is found and the message does not come twice. The
    // refusing returns below rely on this false.
    m_checkedKey = checkKey();
    m_checkedResult = false;
    auto *edit = static_cast<QLineEdit *>(Field(QStringLiteral("ebBookingCode")));
    // An empty edit, or one with just the mask's dash, passes here; ibValidate is what demands a
    // code.
    if (edit->text().remove(QLatin1Char('_')).trimmed() == QLatin1String("-") ||
        edit->text().trimmed().isEmpty())
        return m_checkedResult = true;
    const QString code = NormalizeBookingCode(edit->text());
    // The user sees the completed code, for instance "ABC-001" after typing "abc-1". The key is
    // then taken again from the rewritten text.
    edit->setText(ibWithDash(code));
    m_checkedKey = checkKey();
    const int direction = rbOutgoing->isChecked() ? 2 : 1;
    // The codes the register lists (its category, filters and deleted filter), else
    // the live codes of the category.
    QList<QVariantMap> listed;
    // When opened from the list, the check uses the rows shown there, with the window's filters.
    // If deleted codes are listed, they take part in the search for duplicates, and the parent
    // check has to sort them out by DELETED.
    if (auto *list = qobject_cast<Tinv_booking_code_frm *>(parentWidget()); list && list->q_list->Active()) {
        for (int row = 0; row < list->tv->RowCount(); ++row) {
            const int position = list->tv->RowPosition(row);
            // A grid row with a negative position has no record behind it.
            if (position < 0)
                continue;
            QVariantMap values;
            for (const char *field : {"BOOK_ID", "K_JOGC_ID", "IN_OUT_FLAG", "DELETED"})
                values.insert(QLatin1String(field),
                              list->q_list->ValueAt(position, list->q_list->FindField(QLatin1String(field))));
            listed.append(values);
        }
    } else {
        // Without an open list the category's live codes are read instead, so deleted ones play no
        // part on this path.
        listed = RegisterQueryRows(
            QStringLiteral("select book_id, k_jogc_id, in_out_flag, deleted from "
                           "inv_booking_codes where booking_category_id = :pcat and deleted "
                           "is null order by k_jogc_id"),
            {{QStringLiteral("pcat"), category}});
    }
    // Compares without regard to case or outer blanks; the value passed in must already be in
    // capitals.
    const auto bears = [](const QVariantMap &row, const QString &value) {
        return row.value(QStringLiteral("K_JOGC_ID")).toString().trimmed().toUpper() == value;
    };
    // A record opened with this code would otherwise find itself and be refused. The direction has
    // to match as well, so incoming and outgoing may share a code.
    if (code != openedCode.toUpper()) {
        for (const QVariantMap &row : std::as_const(listed))
            if (bears(row, code) && row.value(QStringLiteral("IN_OUT_FLAG")).toInt() == direction) {
                AppMessageDlg(GetLangText(1011124, QStringLiteral("Code already exists: %s !"))
                                  .replace(QStringLiteral("%s"), edit->text()),
                              mtWarning, mbOK);
                edit->setFocus();
                return false;
            }
    }
    // Six characters make a sub-title whose parent is the main title in the first three: "ABC001"
    // needs "ABC". Category 6 has no such rule, and a three-character code is a main title itself.
    if (code.size() == 6 && category != 6) {
        const QString parent = code.left(3);
        QList<QVariantMap> parents;
        // Rows of both directions and deleted ones are gathered first, so that a missing parent
        // and a parent of the wrong direction can be told apart and get their own messages.
        for (const QVariantMap &row : std::as_const(listed))
            if (bears(row, parent) && row.value(QStringLiteral("BOOK_ID")).toInt() != recordId)
                parents.append(row);
        const bool live = std::any_of(parents.cbegin(), parents.cend(), [](const QVariantMap &row) {
            return row.value(QStringLiteral("DELETED")).toString().trimmed().isEmpty();
        });
        if (!live) {
            // Without a live parent the code is refused only if it is selectable; one that is not
            // selectable may stand alone.
            if (static_cast<QCheckBox *>(Field(QStringLiteral("cbSelectable")))->isChecked()) {
                AppMessageDlg(GetLangText(1011125, QStringLiteral("Wrong code, parent does not exists: %s !"))
                                  .replace(QStringLiteral("%s"), edit->text()),
                              mtWarning, mbOK);
                edit->setFocus();
                return false;
            }
        } else if (std::none_of(parents.cbegin(), parents.cend(), [direction](const QVariantMap &row) {
                       return row.value(QStringLiteral("IN_OUT_FLAG")).toInt() == direction &&
                              row.value(QStringLiteral("DELETED")).toString().trimmed().isEmpty();
                   })) {
            // A live parent exists, but none with this direction: "ABC001" as outgoing is refused
            // when "ABC" is listed just as incoming. The focus goes to the direction if it can be
            // changed, otherwise back to the code.
            AppMessageDlg(GetLangText(1003862, QStringLiteral("A jogcím előjele nem megfelelő!!")), mtWarning,
                          mbOK);
            (rbIncoming->isEnabled() ? rbIncoming : static_cast<QWidget *>(edit))->setFocus();
            return false;
        }
    }
    m_checkedResult = true;
    return true;
}

// Returning true keeps the key from the widget. Other keys and events go on to the base dialog's
// filter.
bool Tinv_booking_code_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == Field(QStringLiteral("ebBookingCode")) && key->key() == Qt::Key_Space) {
            // Space steps over a place of the code.
            auto *edit = static_cast<QLineEdit *>(watched);
            // The cursor moves on without selecting, which leaves the place as it was.
            edit->cursorForward(false);
            return true;
        }
        if (watched == Field(QStringLiteral("dbcmbJobItemType")) && key->key() == Qt::Key_Delete) {
            // The lookup is emptied, which stands for no work item type.
            SetValue(QStringLiteral("dbcmbJobItemType"), QVariant());
            return true;
        }
    }
    return TMasterEditDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------
// The authority fee's related codes

Tfrm_invbookref::Tfrm_invbookref(int langId, bool viewOnly, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_invbookref"));
    setWindowTitle(GetLangText(1005671, QStringLiteral("Hatósági díj jogcímei")));
    struct Row
    {
        int textId;
        const char *text;
        int category;
        int direction;
    };
    // The rows stand in the order of the dialog's refs array. The directions look crossed because
    // category 6 reads them the other way round: 6 with 2 and 5 with 1 are both deposits, 6 with 1
    // and 5 with 2 are both withdrawals.
    static const Row rows[4] = {{1005669, "Befizetés (vegyes folyószámla)", 6, 2},
                                {1005670, "Befizetés (pénztár)", 5, 1},
                                {1005673, "Kifizetés (vegyes folyószámla)", 6, 1},
                                {1005674, "Kifizetés (pénztár)", 5, 2}};
    // Decides which code column is shown in brackets behind the name: booking_code for CZ,
    // k_jogc_id elsewhere.
    const bool czech = ibLocality() == QLatin1String("CZ");
    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cb_ref%1").arg(i + 1));
        // The blank entry carries 0, the value for "not chosen" that SetRefs falls back to and
        // b_saveClick refuses.
        combo->addItem(QString(), 0);
        // Each combo has its own query, as category and direction differ by row. Deleted codes are
        // left out, so an earlier reference to one can no longer be selected.
        for (const QVariantMap &code : RegisterQueryRows(
                 QStringLiteral(
                     "select book_id, paramsname('INV_BOOKING_CODES', :langid, book_id) name, %1 code "
                     "from inv_booking_codes where booking_category_id = :pcat and in_out_flag = :pdir "
                     "and deleted is null order by 2")
                     .arg(czech ? QStringLiteral("booking_code") : QStringLiteral("k_jogc_id")),
                 {{QStringLiteral("langid"), langId},
                  {QStringLiteral("pcat"), rows[i].category},
                  {QStringLiteral("pdir"), rows[i].direction}}))
            combo->addItem(code.value(QStringLiteral("NAME")).toString() + QStringLiteral(" (") +
                               code.value(QStringLiteral("CODE")).toString() + QLatin1Char(')'),
                           code.value(QStringLiteral("BOOK_ID")).toInt());
        auto *label = new QLabel(GetLangText(rows[i].textId, QString::fromUtf8(rows[i].text)), this);
        label->setBuddy(combo);
        grid->addWidget(label, i, 0);
        grid->addWidget(combo, i, 1);
        combos[size_t(i)] = combo;
        combo->setEnabled(!viewOnly);
    }
    b_save = new TZButton(GetLangText(1000035, QStringLiteral("Ok")), this);
    b_save->setObjectName(QStringLiteral("b_save"));
    b_save->setDefault(true);
    // In view mode the combos and Ok are disabled, which leaves Cancel as the button to close
    // with.
    b_save->setEnabled(!viewOnly);
    b_cancel = new TZButton(GetLangText(1000036, QStringLiteral("Cancel")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_save);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Tfrm_invbookref::SetRefs(const std::array<int, 4> &refs)
{
    for (size_t i = 0; i < 4; ++i) {
        // An id that is not offered, such as a code deleted since, falls back to the blank entry,
        // so the user has to choose again before Ok is accepted.
        const int at = combos[i]->findData(refs[i]);
        combos[i]->setCurrentIndex(at < 0 ? 0 : at);
    }
}

// The result keeps the order of the combos, with 0 for a blank one.
std::array<int, 4> Tfrm_invbookref::Refs() const
{
    std::array<int, 4> refs = {};
    for (size_t i = 0; i < 4; ++i)
        refs[i] = combos[i]->currentData().toInt();
    return refs;
}

// The four codes are accepted only together. The first blank combo gets the message and the focus,
// and the dialog stays open.
void Tfrm_invbookref::b_saveClick()
{
    for (QComboBox *combo : combos)
        if (combo->currentData().toInt() <= 0) {
            AppMessageDlg(GetLangText(1005675, QStringLiteral("Mind a négy jogcímet meg kell adni!")),
                          mtWarning, mbOK);
            combo->setFocus();
            return;
        }
    accept();
}

// Adds nothing to the general merge dialog but the booking codes' description;
// MergeInvBookingCodes fills its target map.
Tbook_concatenate_frm::Tbook_concatenate_frm(QWidget *owner)
    : TMasterMergeDialog(InvBookingCodeMerge(), owner)
{}

// ---------------------------------------------------------------------------------
// Routines

namespace {

// The category is set while the window is being created, before its list is read, so the first
// query already uses it. 0 or less gives category 1.
void ibOpen(int category)
{
    OpenRegister([category](QWidget *owner) {
        auto *w = new Tinv_booking_code_frm(owner);
        w->category = category > 0 ? category : 1;
        return w;
    });
}

// A menu entry of a category: any of the four rights opens it; without them the three
// named are reported.
void ibOpenWithRights(int category, const QStringList &opening, const QStringList &reported)
{
    for (const QString &right : opening)
        if (HasRight(right, false)) {
            // One right is enough, and the return keeps the register from being opened again for
            // the next one the user has.
            OpenInvBookingCodeRegister(category);
            return;
        }
    if (Tdata_mod *dm = Tdata_mod::Instance())
        for (const QString &right : reported)
            dm->CheckRight(right);
}

} // namespace

void OpenInvBookingCodeRegister(int category)
{
    ibOpen(category);
}

// Category 6 holds the mixed account's codes. Either of the account rights opens them, even
// without a right to booking codes as such.
void OpenMixedAccountBookingCodes()
{
    ibOpenWithRights(6,
                     {QStringLiteral("booking_codes_view"), QStringLiteral("booking_codes"),
                      QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")},
                     {QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier"),
                      QStringLiteral("booking_codes_view")});
}

// Category 4 is the bank's; the bank rights open it as well as the two booking code rights.
void OpenBankBookingCodes()
{
    ibOpenWithRights(4,
                     {QStringLiteral("booking_codes_view"), QStringLiteral("booking_codes"),
                      QStringLiteral("bank_account_number_view"), QStringLiteral("bank_torzs_karb")},
                     {QStringLiteral("bank_account_number_view"), QStringLiteral("bank_torzs_karb"),
                      QStringLiteral("booking_codes_view")});
}

// Category 5 is the cash desk's, with the cash desk rights in the same role.
void OpenCashBookingCodes()
{
    ibOpenWithRights(5,
                     {QStringLiteral("booking_codes_view"), QStringLiteral("booking_codes"),
                      QStringLiteral("cash_desk_view"), QStringLiteral("penzt_torzs_karb")},
                     {QStringLiteral("cash_desk_view"), QStringLiteral("penzt_torzs_karb"),
                      QStringLiteral("booking_codes_view")});
}

// Opens the register as a chooser with the given filters. Without a list it returns one id and
// fills in the code. With a list the user may mark several rows, and the return value tells how
// many: one gives its id, three give -3, none gives 0.
int ChooseInvBookingCodeEx(int id, int category, int workItemFilter, int directionFilter, QString &code,
                           bool allowNew, bool allowModify, bool, bool, const QString &bmiLetter,
                           const QString &description, QStringList *list)
{
    // The category of the given code goes before the argument: id 57 lying in category 5 opens
    // category 5 even if 1 was asked for, since the code would not be in the list otherwise. An
    // unknown id falls back to the argument, and that to 1.
    int shown = id > 0 ? ibCategoryOf(id) : 0;
    if (shown <= 0)
        shown = category < 1 ? 1 : category;
    // The description helps to find a row only when no id is given.
    QString relocation = id == 0 ? description : QString();
    TChooseResult result;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tinv_booking_code_frm(owner); }, id, relocation, allowNew,
        allowModify, nullptr,
        [&](TMasterRegisterForm &form) {
            auto &w = static_cast<Tinv_booking_code_frm &>(form);
            w.category = shown;
            w.workItemFilter = workItemFilter;
            w.directionFilter = directionFilter;
            w.bmiLetter = bmiLetter.isEmpty() ? QStringLiteral("0") : bmiLetter;
            // The chooser stays within the category it was opened for.
            w.cb_group_type->setEnabled(false);
            const QString locality = ibLocality();
            // The direction column is hidden for CZ and SK; the direction filter works there all
            // the same.
            if (locality == QLatin1String("CZ") || locality == QLatin1String("SK"))
                if (TZcxGridDBColumn *column = w.tv->ColumnByFieldName(QStringLiteral("IN_OUT_FLAG_DESC")))
                    column->SetVisible(false);
            if (list)
                w.tv->SetMultiSelect(true);
        },
        &result);
    // Nothing chosen gives the caller its own id back and leaves code and list untouched.
    if (result.id <= 0 && result.rows.isEmpty())
        return id;
    if (!list) {
        code = result.row.value(QStringLiteral("BOOKING_CODE")).toString();
        return chosen;
    }
    list->clear();
    for (const QVariantMap &row : std::as_const(result.rows))
        list->append(row.value(QStringLiteral("BOOK_ID")).toString());
    // With a list the single code is emptied, as it could not stand for several rows.
    code.clear();
    if (list->isEmpty())
        return 0;
    return list->size() == 1 ? list->first().toInt() : -int(list->size());
}

int ChooseInvBookingCode(int id, int category, int workItemFilter, int directionFilter, QString &code,
                         bool allowNew, bool allowModify, bool flag)
{
    // The "0" switches the letter filter off, and the missing list makes this a choice of one
    // code.
    return ChooseInvBookingCodeEx(id, category, workItemFilter, directionFilter, code, allowNew, allowModify,
                                  flag, false, QStringLiteral("0"), QString(), nullptr);
}

void AddBookingCodeToCheckCombo(TZDBCheckComboBox *combo, int directionFilter, int category)
{
    QString code;
    // The work item filter of 0 offers only codes without a type. A combo value that is not a
    // single number converts to 0, and the chooser then opens with nothing given.
    const int chosen = ChooseInvBookingCode(combo->KeyValue().toInt(), category, 0, directionFilter, code,
                                            false, false, false);
    // After Cancel the chooser returns the id it was given, so a combo that held one key goes
    // through this branch with that same key.
    if (chosen > 0)
        CheckComboSelectKeys(combo, QString::number(chosen), QStringLiteral(","), true);
}

bool EditInvBookingCode(int id, int category, int langId, int mode, const QVariantMap &values, int &newId)
{
    QVariantMap given = values;
    // The category argument overrides one in the values, so ibSetupDialog finds a valid category
    // here.
    given.insert(QStringLiteral("BOOKING_CATEGORY_ID"), category > 0 ? category : 1);
    return EditRegisterRecord(InvBookingCodeRegister(), id, langId, mode, given, newId,
                              InvBookingCodeRegister().dialogFactory);
}

// The first id is the code that remains. The three values put into the target are what the chooser
// is narrowed by and what the merge's check compares with, so they are set while the dialog is
// being created.
bool MergeInvBookingCodes(int survivingId, const QString &code, const QString &description, int direction,
                          int category, const QString &accountType)
{
    return RunMergeDialog(InvBookingCodeMerge(), survivingId, code, description, [&](QWidget *owner) {
        auto *dialog = new Tbook_concatenate_frm(owner);
        dialog->target.insert(QStringLiteral("direction"), direction);
        dialog->target.insert(QStringLiteral("category"), category);
        dialog->target.insert(QStringLiteral("accountType"), accountType);
        return dialog;
    });
}
