/*
 * Asks for a quantity and records it as a lost sale of one part. EnterLostSale() fills the public
 * fields, above all partId, before it runs the dialog, because b_okClick() sends them to the
 * stored procedure. The dialog is accepted only after that call returns, so a true result means
 * the procedure ran without an exception.
 */
#include "parts/master/search/lostsaleitem.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString lsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tlost_sale_item_frm::Tlost_sale_item_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("lost_sale_item_frm"));
    setWindowTitle(lsText(1000116, "Elveszett ügylet"));
    Ecode = new TZEdit(this);
    Ecode->setObjectName(QStringLiteral("Ecode"));
    Ecode->SetCharCase2(TZEdit::ecUpperCase);
    // QLineEdit cuts longer text at this limit, also when it is set from code. b_okClick() sends
    // the part number from this box, so at most 30 characters of it reach the procedure.
    Ecode->setMaxLength(30);
    Ecode->setReadOnly(true);
    Ename = new TZEdit(this);
    Ename->setObjectName(QStringLiteral("Ename"));
    Ename->setMaxLength(60);
    Ename->setReadOnly(true);
    ce_new_store = new QDoubleSpinBox(this);
    ce_new_store->setObjectName(QStringLiteral("ce_new_store"));
    // The box rounds to three decimals, so 0.001 is the smallest size that differs from zero and
    // passes the check in b_okClick().
    ce_new_store->setDecimals(3);
    ce_new_store->setRange(-1e9, 1e9);
    ce_new_store->setGroupSeparatorShown(true);
    ce_new_store->setValue(1);
    l_unitname_1 = new QLabel(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(lsText(1002005, "Art number"), this), 0, 0);
    grid->addWidget(Ecode, 0, 1, 1, 2);
    grid->addWidget(new QLabel(lsText(1002007, "Description"), this), 1, 0);
    grid->addWidget(Ename, 1, 1, 1, 2);
    auto *quantity = new QLabel(lsText(1002156, "Aktuális készlet"), this);
    quantity->setBuddy(ce_new_store);
    grid->addWidget(quantity, 2, 0);
    grid->addWidget(ce_new_store, 2, 1);
    grid->addWidget(l_unitname_1, 2, 2);
    b_ok = NamedButton<TZButton>(this, "b_ok", 1000035, "&Rendben");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "&Mégsem");
    b_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, [this] {
        try {
            b_okClick();
        } catch (const Exception &e) {
            // The dialog stays open with the quantity.
            TZAppEventsList::HandleException(this, e);
        }
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Selecting the whole value lets the first typed digit replace the preset 1; without it, typing 5
// could give 15 or 51.
void Tlost_sale_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    ce_new_store->setFocus();
    ce_new_store->selectAll();
}

// Each refused check returns before accept(), so the dialog stays open with what was typed. The
// brand is demanded only when the system parameter main_brand_required is on; without a data
// module that check is skipped.
void Tlost_sale_item_frm::b_okClick()
{
    if (ce_new_store->value() == 0) {
        AppMessageDlg(lsText(1003457, "Mennyiség kötelező!"), mtWarning, mbOK);
        ce_new_store->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->CurrentBrandId() <= 0 && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) {
        AppMessageDlg(lsText(1012012, "A főmenüben válasszon márkát!"), mtWarning, mbOK);
        return;
    }
    // The part goes out both as id and as number, and the date as a null value. If the call
    // throws, accept() is not reached and the handler of b_ok reports the error.
    RunRegisterProc(QStringLiteral("write_lost_sale_item"),
                    {{QStringLiteral("part_id"), partId},
                     {QStringLiteral("plost_date"), QVariant()},
                     {QStringLiteral("pquantyty"), ce_new_store->value()},
                     {QStringLiteral("plost_sale_type_id"), 1},
                     {QStringLiteral("pcommit"), QStringLiteral("y")},
                     {QStringLiteral("part_number"), Ecode->text()}});
    accept();
}

bool EnterLostSale(QWidget *owner, int partId, const QString &partNumber, const QString &unitName,
                   const QString &partName)
{
    // Without an owner the active window becomes the parent, so the modal dialog still belongs to
    // the window the user was working in.
    Tlost_sale_item_frm w(owner ? owner : QApplication::activeWindow());
    w.partId = partId;
    w.Ecode->setText(partNumber);
    w.Ename->setText(partName);
    w.l_unitname_1->setText(unitName);
    return w.exec() == QDialog::Accepted;
}
