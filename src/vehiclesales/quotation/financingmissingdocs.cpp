#include "vehiclesales/quotation/financingmissingdocs.h"

#include "controls/zbuttons.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/common/vhccodefields.h"

using namespace qiro::masterdata;

const TRegisterDef &FinancingMissingDocRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("financing_missing_doc_frm"), 2205592,
                    QStringLiteral("Jármű finanszírozás - Hiányzó dokumentumok"),
                    QStringLiteral("html/financing_missing_doc.html"));
        d.SetTable(QStringLiteral("financing_missing_doc"), QStringLiteral("financing_missing_doc"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.listSql = {QStringLiteral("select tab.id ID, tab.deleted DELETED, pn.description DESCRIPTION, pn.memo MEMO "
                                    "from params_name pn, financing_missing_doc tab where pn.table_id = "
                                    "get_table_id('financing_missing_doc') and pn.lang_id = :langid and "
                                    "pn.record_id = tab.id"),
                     QStringLiteral("and tab.deleted is null")};
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("car_params_view");
        d.editRight = QStringLiteral("car_params");
        d.deleteTextId = 1000141;
        // The log needs a row to follow and the print a list to print.
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
            w.b_log->setEnabled(w.HasCurrentRow());
            w.b_list->setEnabled(w.q_list->Active() && w.q_list->RecordCount() > 0);
        };
        d.SetDialog(QStringLiteral("financing_missing_doc_insupd_frm"), {2205593, 2205594, 2205595},
                    {QStringLiteral("Jármű finanszírozás - Új hiányzó dokumentum"),
                     QStringLiteral("Jármű finanszírozás - Hiányzó dokumentum módosítása"),
                     QStringLiteral("Jármű finanszírozás - Hiányzó dokumentum adatok")},
                    QStringLiteral("html/financing_missing_doc.html#financing_missing_doc_insupd"));
        d.fields = {VhcNameField("e_description", "pdescription"), VhcMemoField("m_memo", "pmemo"),
                    VhcDeletedField()};
        d.insertProc = QStringLiteral("INSERT_financing_missing_doc");
        d.updateProc = QStringLiteral("UPDATE_financing_missing_doc");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("plang");
        // One description per language over every kind, deleted ones too, whatever the case.
        SetVhcDuplicateCheck(d,
                             QStringLiteral("select tab.id from financing_missing_doc tab join params_name pn on "
                                            "pn.record_id = tab.id and pn.table_id = "
                                            "get_table_id('financing_missing_doc') where nls_upper(pn.description) = "
                                            "upper(:pcode) and pn.lang_id = :plang"),
                             "e_description");
        return d;
    }();
    return def;
}

Tfinancing_missing_doc_frm::Tfinancing_missing_doc_frm(QWidget *owner)
    : TMasterRegisterForm(FinancingMissingDocRegister(), owner)
{
}

int ChooseFinancingMissingDoc(int id, QString &description, bool allowNew, bool allowEdit, bool browseOnly)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tfinancing_missing_doc_frm(owner); }, id, description,
                              allowNew, allowEdit, nullptr, RegisterBrowseOnly(browseOnly));
}

void ShowFinancingMissingDocs()
{
    QString description;
    ChooseFinancingMissingDoc(0, description, true, true, true);
}
