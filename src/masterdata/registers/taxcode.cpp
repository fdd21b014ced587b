/*
 * Describes the VAT-code register as data plus hooks: one static definition carries the list
 * query, columns, edit fields and procedure names, and the generic register, edit and merge
 * windows work from it. The dialog hooks tie the qualification boxes to their reason fields, keep
 * the gross share in step with the rate and refuse contradictory input before a save. A merge
 * starts at the register's own button, takes the current row as the surviving code, picks the
 * source through the same register as a chooser and compares the two. Field names and upper-case
 * column names link these parts, so a rename must reach each of them.
 */
#include "masterdata/registers/taxcode.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/vatreasons.h"
#include "masterdata/register/registerservices.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace qiro::masterdata;

namespace {

// A name that is missing from the dialog, or that belongs to something other than a check box,
// gives a null cast and so counts as unticked. A misspelt name therefore fails silently instead of
// crashing.
bool tcChecked(TMasterEditDialog &d, const char *name)
{
    auto *box = qobject_cast<QCheckBox *>(d.Field(QLatin1String(name)));
    return box && box->isChecked();
}

double tcNumber(TMasterEditDialog &d, const char *name)
{
    return d.Value(QLatin1String(name)).toDouble();
}

// Counts how many qualifications are in force, 0 to 4. The two boxes with a reason code count only
// when the code is filled in too: exemption ticked with an empty reason adds 0, reverse charge
// plus a complete exemption gives 2.
int tcQualifications(TMasterEditDialog &d)
{
    return int(tcChecked(d, "chk_reverse_vat")) + int(tcChecked(d, "chk_kulonbozet")) +
           int(!d.Text(QStringLiteral("ebx_out_of_vat")).isEmpty() && tcChecked(d, "chk_vat_out_of_scope")) +
           int(!d.Text(QStringLiteral("ebx_vat_exemption")).isEmpty() && tcChecked(d, "chk_vat_exemption"));
}

// The save check; false keeps the record from being written. The order matters to the user, since
// only the first failing rule is reported: too many qualifications, then a zero rate without one,
// then the margin percentage.
bool tcValidate(TMasterEditDialog &d)
{
    const int count = tcQualifications(d);
    if (count >= 2)
        return d.Refuse(9000457, QStringLiteral("Csak egy ÁFA minősítést lehet bekattintani!"),
                        QStringLiteral("chk_vat_out_of_scope"));
    // A zero rate has to be explained by a qualification, while a rate such as 27 may stand alone.
    // Because of the way tcQualifications counts, rate 0 with the exemption box ticked but no
    // reason code still ends here.
    if (tcNumber(d, "ebx_tax_value") == 0 && count == 0) {
        AppMessageDlg(GetLangText(2205198, QStringLiteral("%s kötelező!"))
                          .replace(QStringLiteral("%s"), GetLangText(9000459, QStringLiteral("Áfa minősítés"))),
                      mtWarning, mbOK);
        QWidget *focus = d.Field(QStringLiteral("ebx_out_of_vat"));
        // The reason field is enabled only while its box is ticked, and a disabled widget cannot
        // take the focus, so the exemption's field is the second choice.
        if (!focus->isEnabled())
            focus = d.Field(QStringLiteral("ebx_vat_exemption"));
        focus->setFocus();
        return false;
    }
    // Box and percentage must come together. Ticked with 0 is refused here, 15 without the tick is
    // refused by the test after it; ticked with 15 and unticked with 0 both pass.
    const double percent = tcNumber(d, "ebx_margin_percent");
    if (tcChecked(d, "chk_kulonbozet") && percent == 0)
        return d.Refuse(9000460,
                        QStringLiteral("Különbözeti ÁFA esetén ki kell tölteni a különbözeti ÁFA százalékot!"),
                        QStringLiteral("ebx_margin_percent"));
    if (percent != 0 && !tcChecked(d, "chk_kulonbozet"))
        return d.Refuse(9000461, QStringLiteral("Különbözeti ÁFA százalék csak különbözeti ÁFA esetén tölthető ki!"),
                        QStringLiteral("ebx_margin_percent"));
    return true;
}

// Runs when the dialog's fields already hold the record: it reads the reason texts to set their
// boxes and takes the present rate as the starting point for the constant. The cast to
// Ttaxcode_insupd_frm is unchecked, so this hook fits no other dialog class; the register's
// dialogFactory creates the right one.
void tcSetupDialog(TMasterEditDialog &d)
{
    auto &dialog = static_cast<Ttaxcode_insupd_frm &>(d);
    auto *outBox = static_cast<QCheckBox *>(d.Field(QStringLiteral("chk_vat_out_of_scope")));
    auto *exemptBox = static_cast<QCheckBox *>(d.Field(QStringLiteral("chk_vat_exemption")));
    d.Field(QStringLiteral("chk_may_return"))->setEnabled(false);
    d.Field(QStringLiteral("chk_zentho"))->setEnabled(false);
    for (const char *name : {"e_valid_from", "e_valid_to"}) {
        auto *edit = static_cast<QLineEdit *>(d.Field(QLatin1String(name)));
        // The two date fields have no list field in the definition, so their text is fetched here
        // from the row values in extra. A null or unreadable date leaves the box empty.
        const QVariant value = d.extra.value(QLatin1String(name) == QLatin1String("e_valid_from")
                                                 ? QStringLiteral("VALID_FROM")
                                                 : QStringLiteral("VALID_TO"));
        edit->setText(value.toDateTime().isValid() ? value.toDateTime().toString(QStringLiteral("yyyy.MM.dd"))
                                                   : QString());
        edit->setReadOnly(true);
        // The validity comes from the code's dated rows and is never written here: the
        // field is shown as one that takes no input, not as an empty box to type into.
        edit->setEnabled(false);
    }
    // The two reason codes have their "?" beside them (only on Hungarian installations).
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module the installation counts as not Hungarian. Trimming and ignoring case
    // make " hu " match as well.
    const bool hungarian =
        dm && dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().compare(QLatin1String("HU"), Qt::CaseInsensitive) == 0;
    // Each row joins a reason field, the object name of its button and the handler to call, so
    // that one loop can build both buttons.
    const struct
    {
        const char *edit;
        const char *button;
        void (Ttaxcode_insupd_frm::*click)();
    } helps[] = {{"ebx_out_of_vat", "btn_vat_out_of_scope_help", &Ttaxcode_insupd_frm::btn_vat_out_of_scope_helpClick},
                 {"ebx_vat_exemption", "btn_vat_exemption_help", &Ttaxcode_insupd_frm::btn_vat_exemption_helpClick}};
    for (const auto &h : helps) {
        QWidget *edit = d.Field(QLatin1String(h.edit));
        int r = 0, c = 0, rs = 0, cs = 0;
        // The button goes into column 2 of whatever row the reason field occupies, so reordering
        // the fields in the definition moves it along. It is created on every installation and
        // merely hidden where it does not apply.
        d.editLayout->getItemPosition(d.editLayout->indexOf(edit), &r, &c, &rs, &cs);
        auto *button = new QToolButton(d.pnl_edit);
        button->setObjectName(QLatin1String(h.button));
        button->setText(QStringLiteral("?"));
        button->setVisible(hungarian);
        d.editLayout->addWidget(button, r, 2);
        QObject::connect(button, &QToolButton::clicked, &dialog, [&dialog, click = h.click] { (dialog.*click)(); });
    }
    // Neither box has a column of its own; the tick is derived from whether a reason code is
    // stored. setChecked does not emit clicked, so opening a record does not run the handlers
    // connected below and leaves its rate alone.
    outBox->setChecked(!d.Text(QStringLiteral("ebx_out_of_vat")).isEmpty());
    exemptBox->setChecked(!d.Text(QStringLiteral("ebx_vat_exemption")).isEmpty());
    // Ticking resets rate and constant for a new code only (mode 0). When an existing code is
    // modified its stored rate stays until the user changes it.
    const auto zeroRate = [&d] {
        if (d.mode == 0) {
            d.SetValue(QStringLiteral("ebx_tax_value"), 0);
            d.SetValue(QStringLiteral("ebx_tax_constans"), 0);
        }
    };
    // One handler serves several boxes, so "checked" tells about the box just clicked, whichever
    // it was. The reason field must follow outBox itself; using "checked" would open or clear it
    // on a click elsewhere. Unticking clears the code, so no hidden reason remains behind a
    // disabled field.
    const auto shared = [&d, outBox, zeroRate](bool checked) {
        if (checked)
            zeroRate();
        if (!outBox->isChecked())
            d.SetValue(QStringLiteral("ebx_out_of_vat"), QString());
        d.Field(QStringLiteral("ebx_out_of_vat"))->setEnabled(outBox->isChecked());
    };
    for (const char *name : {"chk_reverse_vat", "chk_vat_out_of_scope", "chk_analitika"})
        QObject::connect(static_cast<QCheckBox *>(d.Field(QLatin1String(name))), &QCheckBox::clicked, &dialog, shared);
    QObject::connect(exemptBox, &QCheckBox::clicked, &dialog, [&d, exemptBox, zeroRate](bool checked) {
        if (checked)
            zeroRate();
        if (!exemptBox->isChecked())
            d.SetValue(QStringLiteral("ebx_vat_exemption"), QString());
        d.Field(QStringLiteral("ebx_vat_exemption"))->setEnabled(exemptBox->isChecked());
    });
    // Sets the starting state, as the handlers above run only on a later click.
    d.Field(QStringLiteral("ebx_out_of_vat"))->setEnabled(outBox->isChecked());
    d.Field(QStringLiteral("ebx_vat_exemption"))->setEnabled(exemptBox->isChecked());
    // The constant is the VAT's share of a gross amount. While it is empty or still the
    // share of the rate it was, it follows the rate typed; one the user typed is kept.
    auto *rate = qobject_cast<QDoubleSpinBox *>(d.Field(QStringLiteral("ebx_tax_value")));
    auto *constant = qobject_cast<QDoubleSpinBox *>(d.Field(QStringLiteral("ebx_tax_constans")));
    if (rate && constant && d.mode != 2) {
        // For 27 this gives 27 / 127 = 0.212598..., rounded to four decimals 0.2126; for 5 it is
        // 0.0476. A rate of 0 gives 0.
        const auto share = [](double r) { return r > 0 ? std::round(r / (100 + r) * 10000) / 10000 : 0.0; };
        // Shared ownership keeps the previous rate alive inside the handler after this function
        // has returned. It is updated on each change, even when the constant is left alone. Opened
        // with 27 and 0.2126, typing 18 may pass through 1: the constant goes to 0.0099, which
        // matches the share of 1, and then to 0.1525. A typed 0.3 matches no share there and is
        // kept.
        auto previous = std::make_shared<double>(rate->value());
        QObject::connect(rate, &QDoubleSpinBox::valueChanged, &dialog, [constant, previous, share](double value) {
            if (constant->value() == 0 || std::abs(constant->value() - share(*previous)) < 1e-9)
                constant->setValue(share(value));
            *previous = value;
        });
    }
}

void tcSetupWindow(TMasterRegisterForm &form)
{
    // The cast is unchecked, so the definition may only be opened through Ttaxcode_frm. The
    // handlers hold the window by reference and must not outlive it; here the buttons belong to
    // that same window.
    auto &w = static_cast<Ttaxcode_frm &>(form);
    w.b_abridgement = w.AddButton("b_abridgement", 1010616, QStringLiteral("Összevezetés"),
                                  [&w] { w.b_abridgementClick(); });
    w.btn_help = w.AddButton(
        "btn_help", 1010387, QStringLiteral("?"), [&w] { w.btn_helpClick(); }, true);
}

// What the merge compares of a code.
QVariantMap tcMergeValues(int taxId)
{
    // Target and source are both read through this query, so the two maps have the same keys and
    // can be compared by column name.
    return RegisterQueryRow(QStringLiteral("select tax_value, may_return, kulonbozet, out_of_vat, reverse_vat, "
                                           "zentho_code_flag from taxcode where tax_id = :pid"),
                            {{QStringLiteral("pid"), taxId}});
}

QString tcHelpText(const QList<QPair<QString, QString>> &reasons)
{
    QStringList lines;
    // One line for each reason, for example "CODE: text", in the order the list supplies.
    for (const auto &[code, text] : reasons)
        lines << code + QStringLiteral(": ") + text;
    return QStringLiteral("NAV Online Számla 3.0-ban kizárólagosan elfogadott értékek:\n\n") + lines.join(u'\n');
}

} // namespace

namespace qiro::masterdata {

QString VatOutOfScopeHelpText()
{
    return tcHelpText(VatOutOfScopeReasons());
}

QString VatExemptionHelpText()
{
    return tcHelpText(VatExemptionReasons());
}

const TRegisterDef &TaxCodeRegister()
{
    // Built on the first call and then shared for the rest of the run, so the returned reference
    // stays valid. The window and dialog constructors call this function themselves; that works
    // because the factory and the hooks are merely stored here and run later, after the definition
    // is complete.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("taxcode_frm"), 1000188, QStringLiteral("ÁFA kódok"),
                    QStringLiteral("html/taxcode.html"));
        d.SetTable(QStringLiteral("TAXCODE"), QStringLiteral("taxcode"), QStringLiteral("tax_id"),
                   QStringLiteral("TAX_ID"));
        // The outer joins keep a code in the list when it has no validity row or no constant. The
        // aliases matter: columns, fields and hooks look the values up by these names in upper
        // case.
        d.listSql = {
            QStringLiteral("SELECT tc.tax_id, tc.tax_value, cz.tax_constans, tc.may_return, tc.kulonbozet,"),
            QStringLiteral("       tc.vat_margin_scheme_percent, tc.reverse_vat, tc.out_of_vat, tc.vat_exemption,"),
            QStringLiteral("       tc.analitika, DECODE(tc.zentho_code_flag, NULL, 'N', 'Y') zentho_code_flag,"),
            QStringLiteral("       tc.deleted, DECODE(tc.deleted, NULL, 'N', 'Y') deleted_indicator,"),
            QStringLiteral("       paramsname('TAXCODE', NULL, tc.tax_id) description,"),
            QStringLiteral("       paramsmemo('TAXCODE', NULL, tc.tax_id) memo, d.valid_from, d.valid_to"),
            QStringLiteral("  FROM taxcode tc, tax_code_date d, taxcode_cz cz"),
            QStringLiteral(" WHERE d.tax_id(+) = tc.tax_id"),
            QStringLiteral("   AND cz.tax_id(+) = tc.tax_id"),
            QStringLiteral("    AND tc.deleted IS NULL"),
        };
        // Zero-based index into listSql: the tenth line is the deleted filter, the same text as
        // liveFilter. Adding or removing a line above it means changing this number too.
        d.filterLine = 9;
        d.liveFilter = QStringLiteral("    AND tc.deleted IS NULL");
        const QString rateFormat = QStringLiteral(",0.00 %;-,0.00 %");
        d.columns = {
            {.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
             .sorted = true},
            {.field = QStringLiteral("TAX_VALUE"), .textId = 1000158, .caption = QStringLiteral("Érték"),
             .displayFormat = rateFormat},
            // The VAT fraction is read with four decimals ("0,2126"); the field keeps more.
            {.field = QStringLiteral("TAX_CONSTANS"), .textId = 1001438, .caption = QStringLiteral("1/áfa érték"),
             .displayFormat = QStringLiteral(",0.0000;-,0.0000")},
            {.field = QStringLiteral("VALID_FROM"), .textId = 1000321, .caption = QStringLiteral("Érvényesség kezdete")},
            {.field = QStringLiteral("VALID_TO"), .textId = 1000322, .caption = QStringLiteral("Érvényesség vége")},
            {.field = QStringLiteral("OUT_OF_VAT"), .textId = 1001446,
             .caption = QStringLiteral("Áfa törvény hatályon kívüliség jelölése")},
            {.field = QStringLiteral("VAT_EXEMPTION"), .textId = 9000411, .caption = QStringLiteral("Adómentesség jelölése")},
            {.field = QStringLiteral("ZENTHO_CODE_FLAG"), .textId = 1005907, .caption = QStringLiteral("Alapértelmezett"),
             .checkBox = true},
            {.field = QStringLiteral("DELETED_INDICATOR"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
             .deletedOnly = true, .checkBox = true},
        };
        d.editRight = QStringLiteral("vat_code");
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_taxcode")};
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.SetDialog(QStringLiteral("taxcode_insupd_frm"), {1000189, 1000190, 1000191},
                    {QStringLiteral("Új ÁFA kód"), QStringLiteral("ÁFA kód módosítása"),
                     QStringLiteral("ÁFA kód megtekintése")},
                    QStringLiteral("html/taxcode.html#taxcode_insupd"));
        d.dialogFactory = MakeRegisterDialog<Ttaxcode_insupd_frm>;
        // Shortens the box entries. An empty field or parameter name marks a box that is not read
        // from the list or not written by the generic code, such as chk_vat_out_of_scope, which
        // the dialog hook derives.
        const auto check = [](const char *name, const char *field, const char *param, int id, const char *label) {
            return TRegisterField{.name = QLatin1String(name), .listField = QLatin1String(field),
                                  .param = QLatin1String(param), .labelId = id, .label = QString::fromUtf8(label),
                                  .kind = TFieldKind::Check};
        };
        // A field with a param goes to the procedures under that name. The reason codes have none,
        // because their value depends on a box as well; the extraParams hook sends them. The
        // default flag and the validity dates have none either, so they are shown but not written.
        d.fields = {
            {.name = QStringLiteral("ebx_description"), .listField = QStringLiteral("DESCRIPTION"),
             .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
             .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
             .firstFocus = true},
            {.name = QStringLiteral("ebx_tax_value"), .listField = QStringLiteral("TAX_VALUE"),
             .param = QStringLiteral("ptax_value"), .labelId = 1000159, .label = QStringLiteral("Ér&ték"),
             .kind = TFieldKind::Float, .maximum = 100, .decimals = 2},
            {.name = QStringLiteral("ebx_tax_constans"), .listField = QStringLiteral("TAX_CONSTANS"),
             .param = QStringLiteral("ptax_cz_const"), .labelId = 1001438, .label = QStringLiteral("1/áfa érték"),
             .kind = TFieldKind::Float, .maximum = 1, .decimals = 10, .numberFormat = QStringLiteral("0.0#########")},
            {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
             .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
            {.name = QStringLiteral("e_valid_from"), .labelId = 1000321, .label = QStringLiteral("Érvényesség kezdete")},
            {.name = QStringLiteral("e_valid_to"), .labelId = 1000322, .label = QStringLiteral("Érvényesség vége")},
            {.name = QStringLiteral("ebx_margin_percent"), .listField = QStringLiteral("VAT_MARGIN_SCHEME_PERCENT"),
             .param = QStringLiteral("pvat_margin_scheme_percent"), .labelId = 9000412,
             .label = QStringLiteral("Különbözeti áfa százalék"), .kind = TFieldKind::Float, .maximum = 100,
             .decimals = 2},
            check("chk_reverse_vat", "REVERSE_VAT", "preverse_vat", 1011796, "Fordított adózású ÁFA"),
            check("chk_kulonbozet", "KULONBOZET", "pkulonbozet", 1001441, "Különbözeti Áfa"),
            check("chk_vat_out_of_scope", "", "", 1001446, "Áfa törvény hatályon kívüliség jelölése"),
            {.name = QStringLiteral("ebx_out_of_vat"), .listField = QStringLiteral("OUT_OF_VAT"), .labelId = 0,
             .label = QString(), .maxLength = 50},
            check("chk_vat_exemption", "", "", 9000411, "Adómentesség jelölése"),
            {.name = QStringLiteral("ebx_vat_exemption"), .listField = QStringLiteral("VAT_EXEMPTION"), .labelId = 0,
             .label = QString(), .maxLength = 50},
            check("chk_may_return", "MAY_RETURN", "pmay_return", 1001440, "Visszaigényelhető Áfa"),
            check("chk_zentho", "ZENTHO_CODE_FLAG", "", 1005907, "Alapértelmezett"),
            check("chk_analitika", "ANALITIKA", "panalitika", 1001187, "Áfa analitikában szerepel"),
        };
        d.insertProc = QStringLiteral("INSERT_TAXCODE");
        d.updateProc = QStringLiteral("UPDATE_TAXCODE");
        // The description is looked up in the current language without regard to case, so "Normal"
        // and "NORMAL" count as the same code.
        d.duplicateSql = QStringLiteral("select t.tax_id from taxcode t, params_name p where t.tax_id = p.record_id "
                                        "and p.table_id = get_table_id('TAXCODE') and upper(p.description) = "
                                        "upper(:pcode) and p.lang_id = :plang");
        d.duplicateField = QStringLiteral("ebx_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.hooks.setupWindow = tcSetupWindow;
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Ttaxcode_frm &>(form);
            // Merging needs a live row as the survivor and is not offered while the register
            // serves as a chooser.
            w.b_abridgement->setEnabled(w.HasCurrentRow() && !w.CurrentRowDeleted() && !w.chooseMode);
        };
        // Returning false stops the action. Where accounting keeps the master data, that holds for
        // every action. Otherwise only the deletion of a live default code is stopped; the query
        // turns the flag into Y or N, so anything but N means default. A row already deleted
        // passes.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            if (MasterDataKeptByAccounting())
                return false;
            if (action == TRegisterAction::Delete && !w.CurrentRowDeleted() &&
                w.CurrentValue(QStringLiteral("ZENTHO_CODE_FLAG")).toString() != QLatin1String("N")) {
                AppMessageDlg(GetLangText(0, QStringLiteral("Alapértelmezett rekord nem törölhető!")), mtWarning,
                              mbOK);
                return false;
            }
            return true;
        };
        // A new code starts as reclaimable and included in the analytics. The reclaim box is
        // disabled in the dialog, so for a new code this value is the one that is sent.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            values.insert(QStringLiteral("MAY_RETURN"), QStringLiteral("y"));
            values.insert(QStringLiteral("ANALITIKA"), QStringLiteral("y"));
        };
        d.hooks.setupDialog = tcSetupDialog;
        d.hooks.validate = tcValidate;
        // Sends a reason code only when its box is ticked and the text is not empty, and null
        // otherwise, so the procedure receives both parameters in every case. The deleted mark is
        // always sent as null.
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            const auto code = [&dialog](const char *box, const char *edit) {
                const QString text = dialog.Text(QLatin1String(edit));
                return tcChecked(dialog, box) && !text.isEmpty() ? QVariant(text) : QVariant();
            };
            params.append({QStringLiteral("pout_of_vat"), code("chk_vat_out_of_scope", "ebx_out_of_vat")});
            params.append({QStringLiteral("pvat_exemption"), code("chk_vat_exemption", "ebx_vat_exemption")});
            params.append({QStringLiteral("pdeleted"), QVariant()});
        };
        return d;
    }();
    return def;
}

const TMergeDef &TaxCodeMerge()
{
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("tax_concatenate_frm");
        m.procedure = QStringLiteral("CONCATENATE_TAXCODE");
        // Returning 0 leaves the merge dialog as it was, since texts and comparison values are
        // replaced only after a choice. The values are read again by id so that they match the
        // target's columns.
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &typed) {
            QString description = typed, memo;
            double rate = d.source.value(QStringLiteral("TAX_VALUE")).toDouble();
            const int chosen = ChooseTaxCode(sourceId, true, true, true, description, memo, rate);
            if (chosen <= 0)
                return 0;
            d.ceSource->setText(description);
            d.mSource->setPlainText(memo);
            d.source = tcMergeValues(chosen);
            return chosen;
        };
        m.check = [](TMasterMergeDialog &d) {
            // Compares as trimmed text, so null and blanks are equal.
            const auto differs = [&d](const char *field) {
                return d.source.value(QLatin1String(field)).toString().trimmed() !=
                       d.target.value(QLatin1String(field)).toString().trimmed();
            };
            // Only the source is tested for the default flag, as it is the code to be merged away;
            // a default code may be the survivor. The raw column is read here, so empty means not
            // default, unlike the Y or N of the list.
            if (!d.source.value(QStringLiteral("ZENTHO_CODE_FLAG")).toString().trimmed().isEmpty())
                return d.Refuse(1005903, QStringLiteral("Alapértelmezett rekord nem vezethető össze!"));
            // Rates are compared as numbers, so 5 and 5.00 agree whatever form they arrive in.
            if (d.source.value(QStringLiteral("TAX_VALUE")).toDouble() != d.target.value(QStringLiteral("TAX_VALUE")).toDouble())
                return d.Refuse(1005898, QStringLiteral("Az ÁFA kulcsok eltérnek!"));
            if (differs("KULONBOZET"))
                return d.Refuse(1005900, QStringLiteral("A különbözeti ÁFA jelölés eltér!"));
            if (differs("OUT_OF_VAT"))
                return d.Refuse(1005901, QStringLiteral("Az áfa törvény hatályon kívüliség jelölése eltér!"));
            if (differs("REVERSE_VAT"))
                return d.Refuse(1005902, QStringLiteral("A fordított adózás jelölése eltér!"));
            return true;
        };
        return m;
    }();
    return def;
}

} // namespace qiro::masterdata

Ttaxcode_frm::Ttaxcode_frm(QWidget *owner) : TMasterRegisterForm(TaxCodeRegister(), owner) {}

void Ttaxcode_frm::b_abridgementClick()
{
    // The button's state is no guarantee, so row and right are tested again. The current row
    // survives; the list is reloaded only after a completed merge, because the merged code may
    // have to disappear from it.
    if (!HasCurrentRow() || !CheckEditRight())
        return;
    const QVariantMap row = CurrentRow();
    if (MergeTaxCodes(currentId, row.value(QStringLiteral("DESCRIPTION")).toString(),
                      row.value(QStringLiteral("MEMO")).toString())) {
        changed = true;
        RefreshList();
    }
}

void Ttaxcode_frm::btn_helpClick()
{
    AppMessageDlg(GetLangText(1001179, QStringLiteral("ÁFA kódot csak a ZenthoDMS vehet fel, és módosíthat! ")) +
                      QLatin1Char(' ') +
                      GetLangText(1001180, QStringLiteral("Ha szükséges, telefonáljon az ügyeletnek.")),
                  mtInformation, mbOK);
}

Ttaxcode_insupd_frm::Ttaxcode_insupd_frm(QWidget *owner) : TMasterEditDialog(TaxCodeRegister(), owner) {}

void Ttaxcode_insupd_frm::btn_vat_out_of_scope_helpClick()
{
    AppMessageDlg(VatOutOfScopeHelpText(), mtInformation, mbOK);
}

void Ttaxcode_insupd_frm::btn_vat_exemption_helpClick()
{
    AppMessageDlg(VatExemptionHelpText(), mtInformation, mbOK);
}

Ttax_concatenate_frm::Ttax_concatenate_frm(QWidget *owner) : TMasterMergeDialog(TaxCodeMerge(), owner) {}

int ChooseTaxCode(int id, bool allowNew, bool allowModify, bool, QString &description, QString &memo, double &rate)
{
    // The caller's three references are written only after a choice. The chooser works on a copy
    // of the description, so that a cancelled choice leaves the original untouched.
    TChooseResult result;
    QString text = description;
    ChooseFromRegister([](QWidget *owner) { return new Ttaxcode_frm(owner); }, id, text, allowNew, allowModify,
                       nullptr, {}, &result);
    if (result.id <= 0)
        return 0;
    description = result.description;
    memo = result.row.value(QStringLiteral("MEMO")).toString();
    rate = result.row.value(QStringLiteral("TAX_VALUE")).toDouble();
    return result.id;
}

bool MergeTaxCodes(int survivingId, const QString &description, const QString &memo)
{
    // The target values are read once, before the dialog exists. The factory below captures them
    // by reference, so it has to be called before this function returns; each dialog then gets its
    // own copy by assignment.
    const QVariantMap target = tcMergeValues(survivingId);
    return RunMergeDialog(TaxCodeMerge(), survivingId, description, memo, [&target](QWidget *owner) {
        auto *dialog = new Ttax_concatenate_frm(owner);
        dialog->target = target;
        return dialog;
    });
}
