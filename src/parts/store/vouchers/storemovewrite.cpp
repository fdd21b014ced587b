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

bool WriteTempStoreMove(int tempHeadId, TStoreMoveWritten &written)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariantMap out;
    try {
        out = md::RunRegisterProc(QStringLiteral("WRITE_STOREMOVE"),
                                  {{QStringLiteral("pid"), tempHeadId},
                                   {QStringLiteral("puser"), dm->LoggedUserData().id},
                                   {QStringLiteral("psite"), dm->OwnSiteData().id},
                                   {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                   {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal},
                                   {QStringLiteral("plang"), dm->GetDefLangIndex() + 1}},
                                  {QStringLiteral("VOUID"), QStringLiteral("INTVOUID"), QStringLiteral("EXCISE_VOUCHER")});
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        static const struct
        {
            int code, textId;
        } formatted[] = {{-20900, 1000996}, {-20444, 1003838}, {-20122, 1011361}, {-20121, 1011464},
                         {-20104, 1011224}, {-20103, 1011223}, {-20102, 1011222}, {-20101, 1011221},
                         {-20050, 1011543}};
        for (const auto &f : formatted)
            if (f.code == code) {
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, f.textId, QStringLiteral("%s"));
                return false;
            }
        if (code == -20100) {
            AppMessageDlg(GetLangText(1011476, QStringLiteral("Zárás megsértése")), mtWarning, mbOK);
            return false;
        }
        if (code == -20051) {
            Tdata_mod::ShowOraErrorByTextId(e.Message(), code, 1012676);
            return false;
        }
        throw;
    }
    const int excise = out.value(QStringLiteral("EXCISE_VOUCHER")).toInt();
    if (excise < 0) {
        if (excise == -3)
            AppMessageDlg(GetLangText(1012680, QStringLiteral("Jövedéki cikk mozgatása jövedéki partnernek csak "
                                                              "jövedéki raktárból lehetséges")),
                          mtWarning, mbOK);
        else if (excise == -1)
            AppMessageDlg(GetLangText(1012678, QStringLiteral("Jövedéki raktárból nem jövedéki partner-nek nem "
                                                              "mozgathat")),
                          mtWarning, mbOK);
        return false;
    }
    written.voucherId = out.value(QStringLiteral("VOUID")).toInt();
    written.intVoucherId = out.value(QStringLiteral("INTVOUID")).toInt();
    return true;
}

bool VoucherDateAfterStoreClosing(QDateEdit *date)
{
    const QDateTime closing = Tdata_mod::Instance()->CloseDateStore();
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

bool TakeOverStoreItems(const QStringList &storeIds, const std::function<int()> &ensureHead,
                        const TStoreItemsTakeOver &target)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The global progress window shows the loading without a bar while the calls run.
    struct Loading
    {
        Loading() { TAdvProgressHandler::Instance().BeginTask(GetLangText(1003564, QStringLiteral("Tételek betöltése...")), 0); }
        ~Loading() { TAdvProgressHandler::Instance().EndTask(); }
        Loading(const Loading &) = delete;
        Loading &operator=(const Loading &) = delete;
    };
    std::optional<Loading> wait(std::in_place);
    for (const QString &chunk : qiro::parts::ChunkIdLists(storeIds, 1999)) {
        const int head = ensureHead();
        if (head <= 0)
            return false;
        try {
            const QVariantMap out = md::RunRegisterProc(QStringLiteral("READ_MISC_STORE_ITEMS"),
                                                        {{QStringLiteral("pstore_id_s"), chunk},
                                                         {QStringLiteral("phead"), head},
                                                         {QStringLiteral("langid"), dm->GetDefLangIndex() + 1},
                                                         {QStringLiteral("ptotype"), target.toType},
                                                         {QStringLiteral("ptoid"), target.toId},
                                                         {QStringLiteral("pstorno"), target.storno},
                                                         {QStringLiteral("pbook_id"), target.bookId}},
                                                        {QStringLiteral("INVENTORY_BUSY")});
            const QString busy = out.value(QStringLiteral("INVENTORY_BUSY")).toString();
            if (!busy.isEmpty()) {
                wait.reset();
                int item = 0;
                dm->ReportInventoryLocationBusy(item, busy);
                return false;
            }
        } catch (const Exception &e) {
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            if (code != -20900)
                throw;
            wait.reset();
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1000996, QStringLiteral("%s"));
            return false;
        }
    }
    return true;
}

void ReportPartNumbersNotTaken(const QVariant &reply)
{
    QStringList bad;
    for (const QString &number : qiro::documentTexts(JsonReadVar(reply, QStringLiteral("pbad_numbers"))))
        if (!number.trimmed().isEmpty())
            bad << number.trimmed();
    if (!bad.isEmpty())
        AppMessageDlg(FormatB(GetLangText(1012858, QStringLiteral("A következő cikkszámok nem találhatók: %s")),
                              {bad.join(QStringLiteral(", "))}),
                      mtWarning, mbOK);
}
