#include "masterdata/registers/currency.h"

#include "masterdata/register/registerservices.h"

using namespace qiro::masterdata;

namespace qiro::masterdata {

const TRegisterDef &CurrencyRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("currency_frm"), 1000259, QStringLiteral("Currency"),
                    QStringLiteral("html/currency.html"));
        d.SetTable(QStringLiteral("CURRENCY"), QStringLiteral("currency"), QStringLiteral("currency_id"),
                   QStringLiteral("CURRENCY_ID"));
        d.codeField = QStringLiteral("ISO_CODE");
        d.listSql = {
            QStringLiteral("select c.iso_code, c.curr_unit, c.currency_id, pn.description, pn.memo, c.deleted,"),
            QStringLiteral("       c.dec, c.tax_dec, c.decimals_name"),
            QStringLiteral("from currency c, params_name pn"),
            QStringLiteral("where pn.table_id = get_table_id('CURRENCY')"),
            QStringLiteral("and pn.lang_id = :langid"),
            QStringLiteral("and pn.record_id = c.currency_id"),
            QStringLiteral("and c.deleted is null"),
        };
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and c.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("ISO_CODE"), 1000150, QStringLiteral("Kód")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("currency_edit");
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_currency")};
        d.deleteKeepsPosition = false;
        d.SetDialog(QStringLiteral("currency_insupd_frm"), {1000260, 1000261, 1000262},
                    {QStringLiteral("Új devizanem"), QStringLiteral("Devizanem módosítása"),
                     QStringLiteral("Devizanem megtekintése")},
                    QStringLiteral("html/currency.html#currency_insupd"));
        d.dialogFactory = MakeRegisterDialog<Tcurrency_insupd_frm>;
        // The order of the fields is the order of the checks.
        d.fields = {
            {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
             .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés:"),
             .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
             .firstFocus = true},
            {.name = QStringLiteral("memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
             .labelId = 1011317, .label = QStringLiteral("Rövid név"), .maxLength = 1024, .requiredTextId = 2204507,
             .requiredText = QStringLiteral("A rövid név megadása kötelező!")},
            {.name = QStringLiteral("ebx_Code"), .listField = QStringLiteral("ISO_CODE"),
             .param = QStringLiteral("piso_code"), .labelId = 1000151, .label = QStringLiteral("&Kód:"),
             .maxLength = 3, .upperCase = true, .requiredTextId = 1000273,
             .requiredText = QStringLiteral("Code required !")},
            {.name = QStringLiteral("decimal"), .listField = QStringLiteral("DEC"), .param = QStringLiteral("pdec"),
             .labelId = 1005406, .label = QStringLiteral("&Tizedes számjegyek száma:"),
             .kind = TFieldKind::Integer, .maximum = 3},
            {.name = QStringLiteral("tax_decimal"), .listField = QStringLiteral("TAX_DEC"),
             .param = QStringLiteral("ptax_dec"), .labelId = 1011878,
             .label = QStringLiteral("S&zámlán az ÁFA tizedesek száma:"), .kind = TFieldKind::Integer,
             .maximum = 3},
            {.name = QStringLiteral("e_decimals_name"), .listField = QStringLiteral("DECIMALS_NAME"),
             .param = QStringLiteral("pdecimals_name"), .labelId = 2204855, .label = QStringLiteral("Váltópénz neve"),
             .maxLength = 3, .upperCase = true},
        };
        d.insertProc = QStringLiteral("INSERT_CURRENCY");
        d.updateProc = QStringLiteral("UPDATE_CURRENCY");
        d.commitParam = false;
        d.duplicateSql = QStringLiteral("select currency_id from currency where upper(iso_code) = upper(:pcode)");
        d.duplicateField = QStringLiteral("ebx_Code");
        d.duplicateTextId = 1002037;
        d.duplicateText = QStringLiteral("Code already exists!");
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction action) {
            return action != TRegisterAction::Delete || !MasterDataKeptByAccounting();
        };
        d.hooks.guardAfterRight = [](TMasterRegisterForm &, TRegisterAction action) {
            return action == TRegisterAction::Delete || !MasterDataKeptByAccounting();
        };
        d.hooks.extraParams = [](TMasterEditDialog &, QList<QPair<QString, QVariant>> &params) {
            params.append({QStringLiteral("pcurr_unit"), QVariant()});
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Tcurrency_frm::Tcurrency_frm(QWidget *owner) : TMasterRegisterForm(CurrencyRegister(), owner) {}

Tcurrency_insupd_frm::Tcurrency_insupd_frm(QWidget *owner) : TMasterEditDialog(CurrencyRegister(), owner) {}

int ChooseCurrency(int id, QString &description, bool allowNew, bool allowModify, bool)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tcurrency_frm(owner); }, id, description, allowNew,
                              allowModify);
}

bool EditCurrency(int id, int langId, int mode, int &savedId, int taxDecimals, int decimals,
                  const QString &decimalsName, const QString &shortName, const QString &isoCode,
                  const QString &description)
{
    return EditRegisterRecord(CurrencyRegister(), id, langId, mode,
                              {{QStringLiteral("TAX_DEC"), taxDecimals},
                               {QStringLiteral("DEC"), decimals},
                               {QStringLiteral("DECIMALS_NAME"), decimalsName},
                               {QStringLiteral("MEMO"), shortName},
                               {QStringLiteral("ISO_CODE"), isoCode},
                               {QStringLiteral("DESCRIPTION"), description}},
                              savedId, CurrencyRegister().dialogFactory);
}
