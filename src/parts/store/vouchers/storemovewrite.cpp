/*
 * Guards and loads the temporary vouchers on which store documents are built: it refuses dates on
 * or before the latest store closing, drops a temporary voucher, and copies chosen rows onto one
 * through a server procedure. TakeOverStoreItems names the procedure and its extra parameters;
 * LoadItemsInChunks does the work, cutting the ids into lists, asking the caller for a head and
 * stopping at the first refusal.
 */
#include "parts/store/vouchers/storemovewrite.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/progress.h"
#include "controls/zmessagedlg.h"
#include "documents/print/printvalues.h"
#include "masterdata/register/masterregister.h"
#include "parts/core/stockquery.h"
#include "shell/datamod.h"

#include <QDateEdit>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace md = qiro::masterdata;

bool VoucherDateAfterStoreClosing(QDateEdit *date)
{
    const QDateTime closing = Tdata_mod::Instance()->CloseDateStore();
    // Without a valid closing date there is nothing to compare with, so the date passes. Calendar
    // days are compared, not times: a closing at noon refuses that whole day and lets the next one
    // through.
    if (!closing.isValid() || closing.isNull() || date->date() > closing.date())
        return true;
    AppMessageDlg(FormatB(GetLangText(1011206, QStringLiteral("A %s kisebb, mint a legnagyobb zárás dátum! (%s)")),
                          QVariantList{GetLangText(1003142, QStringLiteral("Date")),
                                       PrintDate(closing, TFormatSettings::Current())}),
                  mtWarning, mbOK);
    if (date->isEnabled())
        date->setFocus();
    return false;
}

void DeleteTempStoreVoucher(int tempHeadId)
{
    md::RunRegisterProc(QStringLiteral("DELETEMOVETEMP"), {{QStringLiteral("tempid"), tempHeadId},
                                                           {QStringLiteral("border"), QVariant()},
                                                           {QStringLiteral("sorder"), QVariant()},
                                                           {QStringLiteral("ptender"), QVariant()},
                                                           {QStringLiteral("pcommit"), QStringLiteral("y")}});
}

TItemsLoadingNotice::TItemsLoadingNotice()
{
    TAdvProgressHandler::Instance().BeginTask(GetLangText(1003564, QStringLiteral("Tételek betöltése...")), 0);
}

TItemsLoadingNotice::~TItemsLoadingNotice()
{
    TAdvProgressHandler::Instance().EndTask();
}

bool LoadItemsInChunks(const QString &procedure, const QStringList &ids, const std::function<int()> &ensureHead,
                       const QList<QPair<QString, QVariant>> &params)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Held in an optional so that reset() can take the notice away before a refusal is shown; on
    // the other ways out its destructor ends the progress task.
    std::optional<TItemsLoadingNotice> wait(std::in_place);
    for (const QString &chunk : qiro::parts::ChunkIdLists(ids, 1999)) {
        const int head = ensureHead();
        // A head of 0 or less ends the load before its server call, so the chunks still waiting
        // are dropped as well.
        if (head <= 0)
            return false;
        QList<QPair<QString, QVariant>> call{{QStringLiteral("pstore_id_s"), chunk},
                                             {QStringLiteral("phead"), head},
                                             {QStringLiteral("langid"), dm->GetDefLangIndex() + 1}};
        call.append(params);
        try {
            const QVariantMap out = md::RunRegisterProc(procedure, call, {QStringLiteral("INVENTORY_BUSY")});
            const QString busy = out.value(QStringLiteral("INVENTORY_BUSY")).toString();
            if (!busy.isEmpty()) {
                // The notice goes first, so that the message does not compete with the progress
                // window.
                wait.reset();
                int item = 0;
                dm->ReportInventoryLocationBusy(item, busy);
                return false;
            }
        } catch (const Exception &e) {
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            // Any other error travels on to the caller, and unwinding destroys the optional, which
            // closes the notice.
            if (code != -20900)
                throw;
            wait.reset();
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1000996, QStringLiteral("%s"));
            return false;
        }
    }
    return true;
}

bool TakeOverStoreItems(const QStringList &storeIds, const std::function<int()> &ensureHead,
                        const TStoreItemsTakeOver &target)
{
    return LoadItemsInChunks(QStringLiteral("READ_MISC_STORE_ITEMS"), storeIds, ensureHead,
                             {{QStringLiteral("ptotype"), target.toType},
                              {QStringLiteral("ptoid"), target.toId},
                              {QStringLiteral("pstorno"), target.storno},
                              {QStringLiteral("pbook_id"), target.bookId}});
}
