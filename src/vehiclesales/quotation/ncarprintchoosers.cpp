/*
 * Shows one modal dialog in two forms, for printing a quotation or a contract, and turns the
 * checked radio buttons into codes for the caller. The constructor creates the code buttons of the
 * requested form only, so ChooseBidPrint may read just the gross, net and note buttons, and
 * ChooseContractPrint just the person and company ones. Both write to the caller's output after
 * the dialog is accepted; a cancel returns false and leaves it as it was.
 */
#include "vehiclesales/quotation/ncarprintchoosers.h"

#include "base/langtext.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The literals hold accented Hungarian letters, so they are decoded as UTF-8; read as Latin-1, "Á"
// would become two wrong characters.
QString ncpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The parent needs its layout before the call, since it is used unchecked. Qt makes radio buttons
// of one parent exclusive, so each group box keeps its own single choice.
QRadioButton *ncpRadio(const QString &text, const char *name, QWidget *parent)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(r);
    return r;
}

} // namespace

TncarChoosePrintFrm::TncarChoosePrintFrm(QWidget *owner, bool contract) : TZForm(owner)
{
    setObjectName(contract ? QStringLiteral("ncar_contract_choose_print_frm")
                           : QStringLiteral("ncar_bid_choose_print_frm"));
    setWindowTitle(contract ? ncpText(4200183, "Szerződés nyomtatás") : ncpText(2204236, "Árajánlat nyomtatás"));
    auto *layout = new QVBoxLayout(this);
    grpbSABLON_CODE = new QGroupBox(ncpText(2001077, "Választék"), this);
    grpbSABLON_CODE->setObjectName(QStringLiteral("grpbSABLON_CODE"));
    new QVBoxLayout(grpbSABLON_CODE);
    if (contract) {
        rbtnPerson = ncpRadio(ncpText(4000175, "Magánszemély"), "rbtnPerson", grpbSABLON_CODE);
        rbtnCompany = ncpRadio(ncpText(4000174, "Társas vállalkozás"), "rbtnCompany", grpbSABLON_CODE);
        rbtnPerson->setChecked(true);
    } else {
        rbtnBrutto = ncpRadio(ncpText(2205706, "&Bruttó árajánlat"), "rbtnBrutto", grpbSABLON_CODE);
        rbtnNetto = ncpRadio(ncpText(2205707, "&Nettó árajánlat"), "rbtnNetto", grpbSABLON_CODE);
        rbtnNegotiationNote = ncpRadio(ncpText(2205708, "&Tárgyalási napló"), "rbtnNegotiationNote", grpbSABLON_CODE);
        rbtnBrutto->setChecked(true);
    }
    grpbSABLON_KIND = new QGroupBox(ncpText(1014003, "Sablon fajta"), this);
    grpbSABLON_KIND->setObjectName(QStringLiteral("grpbSABLON_KIND"));
    new QVBoxLayout(grpbSABLON_KIND);
    // One text carries both captions, split at the comma. If it has no comma, value(1) gives an
    // empty caption rather than an index out of range.
    const QStringList kinds =
        ncpText(1014004, "Szövegszerkesztő,Táblázatkezelő").split(u',');
    rbtnWord = ncpRadio(kinds.value(0), "rbtnWord", grpbSABLON_KIND);
    rbtnSheet = ncpRadio(kinds.value(1), "rbtnSheet", grpbSABLON_KIND);
    // The system parameter only preselects the spreadsheet; with the flag off or no data module,
    // the word processor is checked.
    Tdata_mod *dm = Tdata_mod::Instance();
    (dm && dm->GetSysParamFlag(QStringLiteral("ncar_dot_sheet_release")) ? rbtnSheet : rbtnWord)->setChecked(true);
    layout->addWidget(grpbSABLON_CODE);
    layout->addWidget(grpbSABLON_KIND);
    auto *buttons = new QHBoxLayout;
    btn_ok = new QPushButton(ncpText(2001078, "&Kiválaszt"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(ncpText(2001079, "&Mégsem"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons);
    connect(btn_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

int TncarChoosePrintFrm::TemplateKind() const
{
    return rbtnSheet->isChecked() ? 2 : 1;
}

bool ChooseBidPrint(QWidget *owner, int &printKind, int &templateKind)
{
    TncarChoosePrintFrm w(owner ? owner : QApplication::activeWindow(), false);
    if (w.exec() != QDialog::Accepted)
        return false;
    // 1 is gross, 2 net and 3 the negotiation note; 0 would need no button checked, which the
    // preselected gross button rules out.
    printKind = w.rbtnBrutto->isChecked() ? 1 : w.rbtnNetto->isChecked() ? 2 : w.rbtnNegotiationNote->isChecked() ? 3 : 0;
    templateKind = w.TemplateKind();
    return true;
}

bool ChooseContractPrint(TContractPrintChoice &choice)
{
    TncarChoosePrintFrm w(choice.owner ? choice.owner : QApplication::activeWindow(), true);
    TZRpcClientDBQuery firm;
    // The query runs before the dialog opens, so the customer's flag only sets the starting choice
    // and the user can still change it.
    firm.SetSession(qiro::masterdata::RegisterSession());
    firm.SetSql({QStringLiteral("select cus_firm_flg from customer where cus_id=:pCUS_ID")});
    qiro::masterdata::SetRegisterParam(firm, QStringLiteral("pCUS_ID"), choice.customerId);
    firm.Open();
    // With no customer row, the person button checked by the constructor stays.
    if (!firm.IsEmpty()) {
        const QString flag = firm.FieldByName(QStringLiteral("cus_firm_flg"))->AsString();
        if (flag == QLatin1String("E") || flag == QLatin1String("T"))
            w.rbtnCompany->setChecked(true);
    }
    if (w.exec() != QDialog::Accepted)
        return false;
    // The button decides, not the flag: a customer flagged "E" but switched to person gets
    // "ncar_contract".
    choice.templateCode = w.rbtnCompany->isChecked() ? QStringLiteral("ncar_contract_company")
                                                     : QStringLiteral("ncar_contract");
    choice.templateKind = w.TemplateKind();
    return true;
}
