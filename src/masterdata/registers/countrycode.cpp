#include "masterdata/registers/countrycode.h"

using namespace qiro::masterdata;

namespace qiro::masterdata {

const TRegisterDef &CountryCodeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("country_code_frm"), 1010953, QStringLiteral("Országkódok"),
                    QStringLiteral("html/country_code.html"));
        d.SetTable(QStringLiteral("COUNTRY_CODE"), QStringLiteral("country_code"),
                   QStringLiteral("country_code_id"), QStringLiteral("COUNTRY_CODE_ID"));
        d.codeField = QStringLiteral("ISO_CODE");
        d.listSql = {
            QStringLiteral("select cc.country_code_id, cc.iso_code, cc.deleted, pn.description, pn.memo"),
            QStringLiteral("from country_code cc, params_name pn"),
            QStringLiteral("where pn.table_id = get_table_id('COUNTRY_CODE')"),
            QStringLiteral("and pn.record_id = cc.country_code_id"),
            QStringLiteral("and pn.lang_id = :langid"),
            QString(), QString(), QString(), QString(),
            QStringLiteral("and deleted is null"),
        };
        d.filterLine = 9;
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("ISO_CODE"), 1010957, QStringLiteral("Országkód")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("cus_params_view");
        d.editRight = QStringLiteral("cus_params");
        d.SetDialog(QStringLiteral("country_code_insupd_frm"), {1010954, 1010955, 1010956},
                    {QStringLiteral("Új országkód"), QStringLiteral("Országkód módosítása"),
                     QStringLiteral("Országkód megtekintése")},
                    QStringLiteral("html/country_code.html#country_code_insupd"));
        d.dialogFactory = MakeRegisterDialog<Tcountry_code_insupd_frm>;
        TRegisterField code{QStringLiteral("e_code"), QStringLiteral("ISO_CODE"), QStringLiteral("pISO_CODE"), 1010959,
                            QStringLiteral("&Országkód")};
        code.maxLength = 2;
        code.upperCase = true;
        code.requiredTextId = 1010961;
        code.requiredText = QStringLiteral("Country code required!");
        code.firstFocus = true;
        TRegisterField description{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pDESCRIPTION"), 1000155, QStringLiteral("M&egnevezés")};
        description.maxLength = 50;
        description.requiredTextId = 1010962;
        description.requiredText = QStringLiteral("Description required!");
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pMEMO"), 1000157,
                            QStringLiteral("Megjegy&zés"), TFieldKind::Memo};
        d.fields = {code, description, memo};
        d.insertProc = QStringLiteral("INSERT_COUNTRY_CODE");
        d.updateProc = QStringLiteral("UPDATE_COUNTRY_CODE");
        d.idParam = QStringLiteral("pID");
        d.langParam = QStringLiteral("pLANG");
        d.duplicateSql = QStringLiteral("select country_code_id from country_code where upper(iso_code) = upper(:pcode)");
        d.duplicateField = QStringLiteral("e_code");
        d.duplicateTextId = 1010963;
        d.duplicateText = QStringLiteral("Duplicated country code!");
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Tcountry_code_frm::Tcountry_code_frm(QWidget *owner) : TMasterRegisterForm(CountryCodeRegister(), owner) {}

Tcountry_code_insupd_frm::Tcountry_code_insupd_frm(QWidget *owner) : TMasterEditDialog(CountryCodeRegister(), owner)
{
}

int ChooseCountryCode(int id, QString &description, bool allowNew, bool allowModify, QString &isoCode)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tcountry_code_frm(owner); }, id, description, allowNew,
                              allowModify, &isoCode);
}

bool EditCountryCode(int id, int langId, int mode, const QString &code, const QString &description,
                     const QString &memo, int &newId)
{
    return EditRegisterRecord(CountryCodeRegister(), id, langId, mode,
                              {{QStringLiteral("ISO_CODE"), code},
                               {QStringLiteral("DESCRIPTION"), description},
                               {QStringLiteral("MEMO"), memo}},
                              newId, CountryCodeRegister().dialogFactory);
}
