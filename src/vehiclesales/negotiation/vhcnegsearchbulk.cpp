// The negotiation search's bulk change: the selected live negotiations handed to another
// salesman or administrator, one result line per row.

#include "admin/worker.h"
#include "base/clock.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zform.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "base/rpcmessage.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegsearch.h"

#include <QAction>
#include <QDateTime>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The literals hold accented Hungarian letters in UTF-8, so they go through fromUtf8 before
// GetLangText gets them together with the text id.
QString bulkText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A user's name by id, as the server names users.
QString nbUserName(const QVariant &userId)
{
    // A null, zero or negative id gives an empty name without a round trip to the server.
    if (userId.isNull() || userId.toInt() <= 0)
        return QString();
    TZRpcClientDBQuery q;
    q.SetSession(qiro::masterdata::RegisterSession());
    q.SetSql({QStringLiteral("SELECT GET_USER_NAME(:pusr) AS NAME FROM dual")});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pusr"), userId.toInt());
    q.Open();
    const TField *f = q.FindField(QStringLiteral("NAME"));
    // The name is copied out before Close; a missing column or an empty result gives an empty
    // string.
    const QString name = f && !q.IsEmpty() ? f->AsString() : QString();
    q.Close();
    return name;
}

} // namespace

// Runs in three stages: collect the selected records, ask once for the worker, then change the
// records one by one and note each outcome. One refused record does not stop the ones after it.
void TfrmVhcNegotiationSearch::miFunctionsModifyEvent(QAction *item)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !item)
        return;
    if ((Kind == 1 && !dm->CheckRight(QStringLiteral("ncar_func_edit"))) ||
        (Kind == 2 && !dm->CheckRight(QStringLiteral("ucar_func_edit"))))
        return;
    // The action picks the column to write: 1 is the salesman, 2 the administrator. Another action
    // gives 0 and ends the method.
    const int tag = item == miFunctionsModifySalesmanUser ? 1 : item == miFunctionsModifyAdministratorSalesmanUser ? 2 : 0;
    if (tag == 0)
        return;
    TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
    // The data rows among the selected ones; group rows are left out.
    QList<int> positions;
    for (int row : tvSearch->SelectedRows()) {
        if (tvSearch->IsGroupRow(row))
            continue;
        // The grid's row number is not the record's place in mdSearch, since group rows take
        // numbers too; ValueAt below needs the record position.
        const int position = tvSearch->RowPosition(row);
        if (position >= 0)
            positions << position;
    }
    // With no data row selected the user is not asked for a worker at all.
    if (positions.isEmpty() || !rows->Active())
        return;
    QString workerName;
    const int worker = ChooseWorker(8, QString(), false, false, &workerName, nullptr, nullptr, true, false, 0, QString());
    if (worker < 1)
        return;
    // The same name serves the read before the change, the update and the read after it, so the
    // three cannot drift apart.
    const QString column = tag == 1 ? QStringLiteral("SALESMAN_USR_ID") : QStringLiteral("ADMINISTRATOR_USR_ID");
    const QString taskName = item->text().remove(QLatin1Char('&'));
    const QString userName = dm->LoggedUserData().displayname.isEmpty() ? dm->LoggedUserData().username
                                                                         : dm->LoggedUserData().displayname;
    // A field absent from the result gives an invalid QVariant, which reads as 0 or as an empty
    // string. A missing STATE_ID thus counts as not live and the row is refused.
    auto value = [rows](int position, const char *field) {
        const TField *f = rows->FindField(QLatin1String(field));
        return f ? rows->ValueAt(position, f) : QVariant();
    };
    QVariantList results;
    for (int position : positions) {
        const int id = value(position, "ID").toInt();
        QVariantMap doc{{QStringLiteral("order_number"), value(position, "SERIAL_NUMBER").toString()},
                        {QStringLiteral("date"), qiro::ClockNow()},
                        {QStringLiteral("user_name"), userName},
                        {QStringLiteral("task_name"), taskName},
                        {QStringLiteral("plate_number"), QString()},
                        {QStringLiteral("factory_order_number"), QString()},
                        {QStringLiteral("vin"), QString()}};
        QString errors;
        // A row whose state is not 1 gets its error text here and skips the reads and the update
        // below.
        if (value(position, "STATE_ID").toInt() != 1)
            errors = bulkText(4300444, "A művelet nem engedélyezett (csak élő státusz esetén lehetséges)") +
                     QLatin1Char('\n');
        QString before, after;
        if (errors.isEmpty()) {
            // The old value has to be read before the update, because the result line shows both
            // names.
            QVariant old;
            ReadVhcNegotiationField(id, column, column, old);
            before = nbUserName(old);
            try {
                UpdateVhcNegotiationField(id, column, worker, ftInteger);
            } catch (const EZClientDBError &e) {
                // The exception's own code comes first; when it is 0, the code is taken from the
                // message text.
                const int code =
                    e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
                if (code != -20900 && code != -20010 && code != -20011)
                    throw;
                // A refused change is reported as refused, with the server's text.
                errors = QString::fromUtf8(e.what()) + QLatin1Char('\n');
            }
            // The value is read back, so success rests on what is stored and not on the absence of
            // an exception. If worker 57 was chosen and 42 comes back, the row is reported as
            // failed.
            QVariant now;
            ReadVhcNegotiationField(id, column, column, now);
            // The empty check keeps a refusal text from the server from being overwritten by the
            // general failure text.
            if (errors.isEmpty() && now.toInt() != worker)
                errors = bulkText(4200294, "Sikertelen") + QLatin1Char('\n');
            after = nbUserName(now);
        }
        // An empty error text is the mark of success for both the status and the result text.
        doc.insert(QStringLiteral("task_status"), errors.isEmpty() ? bulkText(4200292, "Sikeres")
                                                                   : bulkText(4200294, "Sikertelen"));
        doc.insert(QStringLiteral("task_result"),
                   errors.isEmpty() ? FormatB(bulkText(4200293, "Eredeti érték: \"%s\", Új érték: \"%s\""), {before, after})
                                    : errors);
        results << doc;
    }
    tvSearch->ClearSelection();
    TVehicleSalesServices::ShowBulkOperationResults(this, results, false);
    // The search runs again after the result window, so the list shows the new names.
    btnSearchClick();
}
