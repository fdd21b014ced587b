/*
 * Describes the bank code register as one definition object that supplies the window, the list
 * query, the dialog fields and the save procedures. The window class adds no behaviour of its own
 * and only hands this definition to the common register form. Saving depends on the validate hook,
 * which applies the same check that other code can call directly.
 */
#include "finance/desks/bankcodes.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/financeregister.h"

#include <QLineEdit>

using namespace qiro::masterdata;

bool IsValidBankCode(const QString &code)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || c.size() > 4)
        return false;
    for (QChar ch : c)
        if (ch < u'0' || ch > u'9')
            return false;
    // Four digits cannot overflow an int, and base 10 ignores leading zeros: "0800" gives 800 and
    // passes, while "0" and "0000" both give 0 and are refused.
    return c.toInt() != 0;
}

const TRegisterDef &BankCodeRegister()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for the forms.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("bankcode_frm"), 1005529, QStringLiteral("Bankkódok"), QString());
        d.SetTable(QStringLiteral("BANKCODE"), QStringLiteral("bankcode"), QStringLiteral("bank_id"),
                   QStringLiteral("BANK_ID"));
        // A code without a name in the language is not listed.
        d.listSql = {
            QStringLiteral("select t.bank_id, t.bank_code, p.description, p.memo, t.deleted"),
            QStringLiteral("  from bankcode t, params_name p"),
            QStringLiteral(" where p.table_id = get_table_id('BANKCODE') and p.record_id = t.bank_id"),
            QStringLiteral("   and p.lang_id = :langid"), QStringLiteral("and t.deleted is null")};
        // Counted from zero, entry 4 of listSql is the `deleted is null` condition, so adding or
        // removing a line above it means changing this index too.
        d.filterLine = 4;
        DescribeFinanceRegisterList(d, QStringLiteral("BANK_CODE"), 1005529, QStringLiteral("Bankkód"));
        d.viewRight = QStringLiteral("bank_account_number_view");
        d.editRight = QStringLiteral("bank_torzs_karb");
        d.SetDialog(QStringLiteral("bankcode_insupd_frm"), {1005530, 1005531, 1005532},
                    {QStringLiteral("Új bank kód"), QStringLiteral("Bank kód módosítása"),
                     QStringLiteral("Bank kód")},
                    QString());
        d.fields = {
            FinanceNameField(),
            {.name = QStringLiteral("e_code"),
             .listField = QStringLiteral("BANK_CODE"),
             .param = QStringLiteral("pbank_code"),
             .labelId = 1000055,
             .label = QStringLiteral("Kód"),
             .maxLength = 4},
            FinanceMemoField(0),
        };
        d.insertProc = QStringLiteral("INSERT_BANKCODE");
        d.updateProc = QStringLiteral("UPDATE_BANKCODE");
        // A new code starts as "0", which the check refuses until a number is typed.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            values.insert(QStringLiteral("BANK_CODE"), QStringLiteral("0"));
        };
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            // Looked up by the field name given in d.fields; if the two differ, the edit is not
            // found and each save is refused.
            auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("e_code"));
            if (code && IsValidBankCode(code->text()))
                return true;
            AppMessageDlg(GetLangText(1000273, QStringLiteral("A kód kitöltése kötelező!")), mtWarning, mbOK);
            if (code)
                code->setFocus();
            return false;
        };
        CheckFinanceNameDuplicates(d, QStringLiteral("BANKCODE"));
        return d;
    }();
    return def;
}

Tbankcode_frm::Tbankcode_frm(QWidget *owner) : TMasterRegisterForm(BankCodeRegister(), owner) {}

void RegisterBankCodes()
{
    RegisterFinanceRegisterWindow(QStringLiteral("Tbankcode_frm"), [](QWidget *owner) { return new Tbankcode_frm(owner); });
}
