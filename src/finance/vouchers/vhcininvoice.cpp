/*
 * Collects the head of a supplier's invoice for a vehicle order in a modal dialog and sends it to
 * the server as one JSON document. The constructor builds the fields and ties the partner box to
 * the customer picker; OK runs write_data, which checks the input, makes the call and shows the
 * number that comes back. The dialog is accepted only after that call succeeded, and
 * ShowFactoryInvoiceEntry passes this on as its result. A partner counts by the key held in the
 * box's custom value, which typing clears.
 */
#include "finance/vouchers/vhcininvoice.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// An id of 0 marks a fixed caption and skips the language lookup; any other id goes through
// GetLangText.
QString fiText(int id, const char *text)
{
    return id ? GetLangText(id, QString::fromUtf8(text)) : QString::fromUtf8(text);
}

// The amount as typed ("1 234 567,5" or "1234567.5").
double fiAmount(const QString &typed)
{
    QString t = typed;
    t.remove(u' ').remove(QChar(0x00a0));
    t.replace(u',', u'.');
    return t.toDouble();
}

// The server gets a date-time, so the chosen day is sent as its midnight.
QDateTime fiDay(TZDateEdit *edit)
{
    return QDateTime(qiro::ToQDate(edit->Date()), QTime(0, 0));
}

} // namespace

Tvehicle_in_invoice_frm::Tvehicle_in_invoice_frm(const QString &orderNumber, QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vehicle_in_invoice_frm"));
    setWindowTitle(fiText(2060761, "Gyári számla rögzítése"));
    auto *orderNo = new TZEdit(this);
    orderNo->SetCharCase2(TZEdit::ecUpperCase);
    orderNo->setText(orderNumber.toUpper());
    e_order_no = orderNo;
    e_order_no->setObjectName(QStringLiteral("e_order_no"));
    // An order number handed in by the caller is locked; without one the user types it here.
    e_order_no->setReadOnly(!orderNumber.isEmpty());
    cmbe_partner = new TZComboEdit(this);
    cmbe_partner->setObjectName(QStringLiteral("cmbe_partner"));
    e_inv_num = new QLineEdit(this);
    e_inv_num->setObjectName(QStringLiteral("e_inv_num"));
    e_inv_num->setMaxLength(30);
    de_date = new TZDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_perf_date = new TZDateEdit(this);
    de_perf_date->setObjectName(QStringLiteral("de_perf_date"));
    de_deadl_date = new TZDateEdit(this);
    de_deadl_date->setObjectName(QStringLiteral("de_deadl_date"));
    e_value = new QLineEdit(this);
    e_value->setObjectName(QStringLiteral("e_value"));
    e_value->setAlignment(Qt::AlignRight);
    // Permits a leading minus, up to 15 digits or grouping spaces, and at most two decimals after
    // a comma or a point, which is the notation fiAmount can turn into a number.
    e_value->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^-?[0-9 \\x00a0]{0,15}([.,][0-9]{0,2})?$")), e_value));
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(30);
    cb_enable_resell = new QCheckBox(fiText(9730055, "A karton számlázva lesz"), this);
    cb_enable_resell->setObjectName(QStringLiteral("cb_enable_resell"));
    // The system parameter decides both whether the box is shown and whether it starts ticked.
    // Without a data module it counts as off.
    const bool resell =
        Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("ncar_enable_resell"));
    cb_enable_resell->setChecked(resell);
    cb_enable_resell->setVisible(resell);
    // The memo is left out of this list, so it stays optional.
    for (QWidget *w : std::initializer_list<QWidget *>{e_order_no, cmbe_partner, e_inv_num, de_date,
                                                       de_perf_date, de_deadl_date, e_value})
        qiro::invoicing::MarkRequired(w);

    auto *grid = new QGridLayout;
    const struct
    {
        QWidget *field;
        int id;
        const char *caption;
    } rows[] = {{e_order_no, 9730056, "Saját rendelésszám"},
                {cmbe_partner, 9730057, "Partner"},
                // Fixed captions, as the importer's invoice prints them.
                {e_inv_num, 0, "Číslo faktúry"},
                {de_date, 0, "Dátum vyst."},
                {de_perf_date, 0, "Perform d."},
                {de_deadl_date, 0, "Splatnosť"},
                {e_value, 9730058, "Nettó érték"},
                {e_memo, 9730012, "Megjegyzés"}};
    // The row counter moves on only after the field is placed, so caption and field share a row.
    // The eight entries take rows 0 to 7 and the check box lands in row 8.
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(DeskLabel(fiText(row.id, row.caption), row.field), r, 0);
        grid->addWidget(row.field, r++, 1);
    }
    grid->addWidget(cb_enable_resell, r, 1);
    b_ok = new QPushButton(fiText(9730001, "Ok"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(fiText(9730059, "Mégsem"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cmbe_partner, &TZCustomComboEdit::OnButtonClick, this,
            [this] { Tdata_mod::Instance()->_cmbeCustomerButtonClickEvent(cmbe_partner); });
    // textEdited fires for typing but not for setText, so a key set together with its name by code
    // survives, while any edit by hand drops the key that belonged to the old name.
    connect(cmbe_partner, &QLineEdit::textEdited, this, [this] { cmbe_partner->SetCustomValue(QVariant()); });
    // Leaving the box with a name but no key opens the picker at once. An empty box is let go, so
    // the user can still move through the form or cancel.
    connect(cmbe_partner, &QLineEdit::editingFinished, this, [this] {
        if (!cmbe_partner->text().isEmpty() && cmbe_partner->CustomValue().toInt() <= 0 &&
            cmbe_partner->ButtonVisible())
            Tdata_mod::Instance()->_cmbeCustomerButtonClickEvent(cmbe_partner);
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // On failure the dialog stays open with everything typed still in it, ready for another try.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (write_data())
            accept();
    });
}

// Works in a fixed order: required fields, partner key, document, server call, message. A failed
// check returns before anything is sent.
bool Tvehicle_in_invoice_frm::write_data()
{
    if (!Tdata_mod::CheckRequiredFieldsFilled(this))
        return false;
    // The partner is chosen, not typed: a name without its key is no partner.
    if (cmbe_partner->CustomValue().toInt() <= 0) {
        AppMessageDlg(GetLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!")), mtWarning,
                      mbOK);
        cmbe_partner->setFocus();
        return false;
    }
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("order_no"), e_order_no->text().trimmed().toUpper());
    JsonPut(doc, QStringLiteral("cus_id"), cmbe_partner->CustomValue().toInt());
    JsonPut(doc, QStringLiteral("inv_num"), e_inv_num->text().trimmed());
    JsonPut(doc, QStringLiteral("date"), fiDay(de_date));
    JsonPut(doc, QStringLiteral("perf_date"), fiDay(de_perf_date));
    JsonPut(doc, QStringLiteral("deadl_date"), fiDay(de_deadl_date));
    JsonPut(doc, QStringLiteral("value"), fiAmount(e_value->text()));
    JsonPut(doc, QStringLiteral("memo"), e_memo->text());
    // isVisible is true only while the dialog itself is on screen, so "Y" needs a shown form as
    // well as a shown and ticked box; a box hidden by the parameter sends "N".
    JsonPut(doc, QStringLiteral("enable_resell"),
            cb_enable_resell->isVisible() && cb_enable_resell->isChecked() ? QStringLiteral("Y")
                                                                           : QStringLiteral("N"));
    QString number;
    // A failed call arrives as an exception. It is shown here and turned into false, so it does
    // not escape into the button's click handler.
    try {
        number = JsonToStrDef(Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("NewVehicleInterface.write_stock_in_invoice"), {doc}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    AppMessageDlg(GetLangText(1003510, QStringLiteral("A következő bizonylat keletkezett:")) + u'\n' + number,
                  mtInformation, mbOK);
    return true;
}

bool ShowFactoryInvoiceEntry(QWidget *owner, const QString &orderNumber)
{
    // Without an owner the dialog attaches to the active window, which keeps it in front of the
    // window the user came from.
    Tvehicle_in_invoice_frm dialog(orderNumber, owner ? owner : QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
