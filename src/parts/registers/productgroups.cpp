/*
 * Sets up the product group register on top of the shared description of named tables and opens
 * its window or the dialog of a single group. The definition is built once and shared by the list
 * window, the dialog and EditProductGroup.
 */
#include "parts/registers/productgroups.h"

#include "parts/registers/namedregister.h"

using namespace qiro::masterdata;

namespace {

TRegisterDef productGroupDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("product_group_frm"), 2102126, QStringLiteral("Termékcsoportok"),
                QStringLiteral("html/product_group.html"));
    // The defaults of the shape apply: no further list columns, and the duplicate check on the
    // name is active.
    qiro::parts::DescribeNamedRegister(d, {.table = "product_group", .lockTable = "product_group"});
    d.editRight = QStringLiteral("cus_params");
    // The three captions stand in the order of the dialog modes: new, modify, view.
    d.SetDialog(QStringLiteral("product_group_insupd_frm"), {2102127, 2102128, 2102129},
                {QStringLiteral("Új termékcsoport"), QStringLiteral("Termékcsoport módosítása"),
                 QStringLiteral("Termékcsoport megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tproduct_group_insupd_frm>;
    d.insertProc = QStringLiteral("INSERT_PRODUCT_GROUP");
    d.updateProc = QStringLiteral("UPDATE_PRODUCT_GROUP");
    return d;
}

} // namespace

namespace qiro::parts {

const TRegisterDef &ProductGroupRegister()
{
    static const TRegisterDef def = productGroupDef();
    return def;
}

} // namespace qiro::parts

Tproduct_group_frm::Tproduct_group_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::parts::ProductGroupRegister(), owner)
{
    EnsureSetup();
}

Tproduct_group_insupd_frm::Tproduct_group_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::parts::ProductGroupRegister(), owner)
{
}

bool EditProductGroup(int groupId, int langId, int mode, int &newId, const QString &memo, const QString &description)
{
    // The start values are keyed by the list field names DESCRIPTION and MEMO, as set for the
    // fields in DescribeNamedRegister.
    return EditRegisterRecord(qiro::parts::ProductGroupRegister(), groupId, langId, mode,
                              {{QStringLiteral("DESCRIPTION"), description}, {QStringLiteral("MEMO"), memo}}, newId);
}

void ShowProductGroupRegister(QWidget *)
{
    OpenRegister([](QWidget *owner) { return new Tproduct_group_frm(owner); });
}
