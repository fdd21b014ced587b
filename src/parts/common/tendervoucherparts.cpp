#include "parts/common/tendervoucherparts.h"

#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/itemgridkeys.h"
#include "parts/common/partstext.h"
#include "shell/recordlock.h"
#include "workshop/wsdata.h"

#include <QKeyEvent>
#include <QPushButton>

namespace qiro::parts {

using qiro::workshop::WsMessage;
using qiro::workshop::WsNumEdit;
using qiro::workshop::WsProc;
using qiro::workshop::WsRow;

void MakeTenderTotals(QWidget *parent, TZCustomNumEdit *&net, TZCustomNumEdit *&vat, TZCustomNumEdit *&gross)
{
    net = WsNumEdit(parent, "ne_netto", 2);
    vat = WsNumEdit(parent, "ne_afa", 2);
    gross = WsNumEdit(parent, "ne_brutto", 2);
    for (TZCustomNumEdit *e : {net, vat, gross})
        e->SetReadOnly(true);
}

bool ReadTenderTemp(const QString &procedure, const QList<QPair<QString, QVariant>> &inputs, int &tempHeadId)
{
    QVariantMap reply;
    try {
        reply = WsProc(procedure, inputs, {QStringLiteral("tempid")});
    } catch (const std::exception &e) {
        WsMessage(0, PartsText(1001098, "Az árajánlat betöltése nem sikerült!") + QLatin1Char('\n') +
                         QString::fromUtf8(e.what()));
        return false;
    }
    const int temp = reply.value(QStringLiteral("tempid")).toInt();
    if (temp == 0) {
        WsMessage(1003454, QStringLiteral("Az árajánlat nem található!"));
        return false;
    }
    if (temp < 0) {
        WsMessage(0, QStringLiteral("A bizonylatot más szerkeszti!"));
        return false;
    }
    tempHeadId = temp;
    return true;
}

void TellTenderWritten(int tenderId, bool supplierTender)
{
    const QString number =
        WsRow(supplierTender
                  ? QStringLiteral("select prefix_str(ten_prefix, ten_year, ten_serial) filing_prefix "
                                   "from sup_tender_head where ten_id = :t")
                  : QStringLiteral("select prefix_str(ten_prefix, ten_year, ten_serial) filing_prefix "
                                   "from tender_head where ten_id = :t"),
              {{QStringLiteral("t"), tenderId}})
            .value(QStringLiteral("FILING_PREFIX"))
            .toString()
            .trimmed();
    WsMessage(0, PartsText(1003510, "Following voucher has been created: ") + QLatin1Char('\r') + number +
                     QLatin1Char('\r'));
}

void ReleaseTenderLocks(std::unique_ptr<TRecordLock> &temp, std::unique_ptr<TRecordLock> &tender,
                        int &tempHeadId)
{
    if (temp)
        temp->Release();
    if (tender)
        tender->Release();
    tempHeadId = 0;
}

bool DropTenderTemp(QObject *sender, std::unique_ptr<TRecordLock> &temp, std::unique_ptr<TRecordLock> &tender,
                    int &tempHeadId, int tenderId)
{
    try {
        WsProc(QStringLiteral("DELETEMOVETEMP"),
               {{QStringLiteral("tempid"), tempHeadId},
                {QStringLiteral("ptender"), tenderId > 0 ? QVariant(tenderId) : QVariant()},
                {QStringLiteral("sorder"), QVariant()},
                {QStringLiteral("border"), QVariant()},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(sender, e);
        return false;
    }
    ReleaseTenderLocks(temp, tender, tempHeadId);
    return true;
}

bool HandleTenderItemKey(QKeyEvent *event, const QPushButton *add, QPushButton *modify, QPushButton *remove,
                         const std::function<void()> &onAdd, const std::function<void()> &onModify,
                         const std::function<void()> &onDelete)
{
    if (event->key() == Qt::Key_Insert && add->isEnabled()) {
        onAdd();
        return true;
    }
    return HandleItemGridKeys(event, modify, remove, onModify, onDelete);
}

} // namespace qiro::parts
