/*
 * Asks for one amount in a modal dialog and stores it through a register procedure.
 * EditSubcontractorItemValue creates the form for a single call, seeds its number editor and waits
 * for the answer. On OK it builds one parameter list for both cases, and recordId decides whether
 * the update or the insert procedure receives it.
 */
#include "parts/certify/certifyalvitem.h"

#include "base/langtext.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;
namespace inv = qiro::invoicing;

Tcertify_alv_item_frm::Tcertify_alv_item_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("certify_alv_item_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Adja meg az igazoló tétel értékét!")));
    ne_value = new TZCustomNumEdit(this);
    ne_value->setObjectName(QStringLiteral("ne_value"));
    ne_value->SetDecimalPlaces(2);
    ne_value->SetDisplayFormat(QStringLiteral(",##0.00;-,##0.00"));
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    // Enter accepts the dialog, so the prefilled value can be confirmed without the mouse.
    b_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ne_value);
    layout->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool EditSubcontractorItemValue(int &recordId, int invoiceId, int subcontractorId, const QString &invoiceNumber,
                                double value)
{
    Tcertify_alv_item_frm form(QApplication::activeWindow());
    form.ne_value->SetValue(value);
    form.ne_value->setFocus();
    // Cancel or closing the dialog returns before any procedure runs, and recordId keeps its
    // value.
    if (form.exec() != QDialog::Accepted)
        return false;
    // An invoiceId of 0 or below is sent as null, not as the number, so the record gets no invoice
    // link.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pwitemid"), QVariant()},
        {QStringLiteral("pplink"), invoiceId > 0 ? QVariant(invoiceId) : QVariant()},
        {QStringLiteral("pcusid"), subcontractorId},
        {QStringLiteral("invnumber"), invoiceNumber},
        {QStringLiteral("ppquantity"), form.ne_value->Value()},
        {QStringLiteral("PCERTIFIED"), QStringLiteral("y")},
        {QStringLiteral("pcommit"), QStringLiteral("y")}};
    if (recordId != 0) {
        params.append({QStringLiteral("pid"), recordId});
        RunRegisterProc(QStringLiteral("UPDATE_EXETERNAL_DIVIDE"), params);
        return true;
    }
    // The insert counts as done only with a positive id: a missing pid converts to 0, which gives
    // false.
    const QVariantMap out = RunRegisterProc(QStringLiteral("INSERT_EXETERNAL_DIVIDE"), params, {QStringLiteral("pid")});
    recordId = out.value(QStringLiteral("pid")).toInt();
    return recordId > 0;
}
