#include "masterdata/registers/customer.h"

#include "shell/neighbourservices.h"

#include "controls/zbuttons.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace qiro::masterdata;

namespace qiro::masterdata {

const TRegisterDef &CustomerChooser()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("customer_chose_frm"), 0, QStringLiteral("Partnerek"),
                    QStringLiteral("html/customer.html"));
        d.SetTable(QStringLiteral("CUSTOMER"), QStringLiteral("customer"), QStringLiteral("cus_id"),
                   QStringLiteral("CUS_ID"));
        d.descriptionField = QStringLiteral("CUS_NAME");
        d.listSql = {
            QStringLiteral(
                "select c.cus_id, c.cus_name, c.cus_postcode, c.cus_city, c.cus_address, c.cus_tel, "
                "c.deleted from customer c where c.deleted is null"),
        };
        d.columns = {
            {.field = QStringLiteral("CUS_NAME"), .caption = QStringLiteral("Név"), .sorted = true},
            {.field = QStringLiteral("CUS_POSTCODE"), .caption = QStringLiteral("Ir. szám")},
            {.field = QStringLiteral("CUS_CITY"), .caption = QStringLiteral("Település")},
            {.field = QStringLiteral("CUS_ADDRESS"), .caption = QStringLiteral("Cím")},
        };
        d.chooserChecksRights = false;
        // Choosing only: no dialog, no changes.
        d.hooks.setupWindow = [](TMasterRegisterForm &w) {
            for (QWidget *control : {static_cast<QWidget *>(w.b_new_rec), static_cast<QWidget *>(w.b_mod_rec),
                                     static_cast<QWidget *>(w.b_del_rec), static_cast<QWidget *>(w.b_log),
                                     static_cast<QWidget *>(w.cbx_deleted_too)})
                control->hide();
        };
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction) { return false; };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Tcustomer_chose_frm::Tcustomer_chose_frm(QWidget *owner) : TMasterRegisterForm(CustomerChooser(), owner) {}

bool ChooseCustomer(int &customerId, QLineEdit *edit)
{
    // The partner register chooses when its area is part of the program.
    if (TNeighbourServices::CustomerChooserHook()) {
        QString text = edit ? edit->text() : QString();
        const int id = TNeighbourServices::ChooseCustomer(edit ? edit->window() : nullptr, customerId, text, 0);
        if (id <= 0)
            return false;
        customerId = id;
        if (edit)
            edit->setText(text);
        return true;
    }
    QString name = edit ? edit->text().trimmed() : QString();
    TChooseResult result;
    ChooseFromRegister([](QWidget *owner) { return new Tcustomer_chose_frm(owner); }, customerId, name, false,
                       false, nullptr, {}, &result);
    if (result.id <= 0)
        return false;
    customerId = result.id;
    if (edit)
        edit->setText(result.description);
    return true;
}
