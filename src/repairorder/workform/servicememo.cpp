#include "repairorder/workform/servicememo.h"

#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include <cmath>

using namespace qiro::repairorder;

Tservice_sell_memo_frm::Tservice_sell_memo_frm(int tempHeadId, int itemNo, int itemId, const QString &memo,
                                               QWidget *owner)
    : TZForm(owner), m_tempHeadId(tempHeadId), m_itemId(itemId)
{
    SetName(QStringLiteral("service_sell_memo_frm"));
    setWindowTitle(WfText(1003032, "Sell memo"));
    auto *grid = new QGridLayout(this);
    CurrencyEdit6 = new TZCustomNumEdit(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->SetValue(itemNo);
    Edit1 = new TZEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    if (Tdata_mod *dm = WfDm()) {
        const int length = dm->GetSysParamInt(QStringLiteral("MaxMemoLineLength"));
        if (length > 0)
            Edit1->setMaxLength(length);
    }
    Edit1->setText(memo);
    bOk = new TZBitBtn(this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setText(WfText(0, "&OK"));
    bCancel = new TZBitBtn(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setText(WfText(0, "&Mégsem"));
    grid->addWidget(new QLabel(WfText(0, "Tételszám"), this), 0, 0);
    grid->addWidget(CurrencyEdit6, 0, 1);
    grid->addWidget(new QLabel(WfText(0, "Megjegyzés"), this), 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(bOk, 2, 0);
    grid->addWidget(bCancel, 2, 1);
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    Edit1->setFocus();
}

void Tservice_sell_memo_frm::bOkClick()
{
    if (Edit1->text().trimmed().isEmpty()) {
        WfWarn(WfText(1004389, "Adja meg a megjegyzést!"));
        Edit1->setFocus();
        return;
    }
    TMoveTempItem item;
    item.memo = Edit1->text();
    item.description = Edit1->text();
    item.itemNo = int(std::lround(CurrencyEdit6->Value()));
    if (WfDm()->WriteMoveTempItemShort(m_itemId, m_tempHeadId, 8, item))
        accept();
}

bool EditServiceMemoLine(int tempHeadId, int itemNo, int jobId, int &itemId, const QString &memo)
{
    // The sheet's lines stand on the temporary invoice head; the job only orders them there.
    Q_UNUSED(jobId);
    Tservice_sell_memo_frm dialog(tempHeadId, itemNo, itemId, memo, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    itemId = dialog.ItemId();
    return true;
}
