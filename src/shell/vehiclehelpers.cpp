// Vehicle and workshop helpers: the uniqueness of a vehicle's plate and VIN, the VIN
// rules, turning a booking into a repair order and the repair order's price warning.

#include "shell/datamod.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/procparams_p.h"
#include "shell/shellmessages_p.h"

#include <QLineEdit>

using qiro::detail::ShowShellMessage;

namespace {

// Takes the text as UTF-8 and strips the mnemonic marks, because form labels are reused in a plain
// message: "&Model" becomes "Model".
QString vehiclehelpersLabel(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text)).remove(u'&');
}

} // namespace

// Returns true when the save may go on. On a duplicate it lists the vehicles found, focuses the
// field at fault and returns false. A null edit counts as an empty field, and with both fields
// empty no query is run.
bool Tdata_mod::CheckVehicleUnique(int carId, QLineEdit *plateEdit, QLineEdit *vinEdit)
{
    const QString plate = plateEdit ? plateEdit->text().trimmed() : QString();
    const QString vin = vinEdit ? vinEdit->text().trimmed() : QString();
    if (plate.isEmpty() && vin.isEmpty())
        return true;
    // Each filled field adds one condition here and one parameter below under the same test. The
    // two must stay in step, or the statement would name a parameter that is not supplied.
    QStringList match;
    if (!plate.isEmpty())
        match << QStringLiteral("trim(c.lic_plate_num) = :plic_plate_num");
    if (!vin.isEmpty())
        match << QStringLiteral("trim(c.vin_number) = :pvin_number");
    // Records tied by ref_id count as one vehicle: a car 12 with ref_id 5 and car 5 without a
    // ref_id both yield 5, so neither is reported as a duplicate of the other. When pcar_id finds
    // no row, the comparison value is -1, which keeps the "<>" from turning null and dropping
    // every row.
    QStringList sql{
        QStringLiteral("select c.car_id, c.lic_plate_num lic, c.vin_number vin, c.cartype_desc model, c.motor_serial,"),
        QStringLiteral("       ownordernumber(c.car_id) ordernumber, GET_CUS_NAME_BY_ID(c.owner) owner_name,"),
        QStringLiteral("       GET_CUS_NAME_BY_ID(c.payer) payer_name"),
        QStringLiteral("from car c"),
        QStringLiteral("where c.deleted is null and c.not_visible is null and (") + match.join(QStringLiteral(" or ")) +
            u')',
        QStringLiteral("  and nvl(c.ref_id, c.car_id) <> nvl((select nvl(r.ref_id, r.car_id) from car r "
                       "where r.car_id = :pcar_id), -1)")};
    // With this setting only cars of the same brand as the car pcar_id names are compared.
    if (GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4)
        sql << QStringLiteral("  and c.brand_id = (select b.brand_id from car b where b.car_id = :pcar_id)");
    QList<std::tuple<QString, TFieldType, QVariant>> params{{QStringLiteral("pcar_id"), ftInteger, carId}};
    if (!plate.isEmpty())
        params.append({QStringLiteral("plic_plate_num"), ftString, plate});
    if (!vin.isEmpty())
        params.append({QStringLiteral("pvin_number"), ftString, vin});
    TZRpcClientDBQuery *q = prepareQuery(sql, params);
    q->Open();
    QString report;
    QStringList plates, vins;
    int number = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const int id = q->FieldByName(QStringLiteral("car_id"))->AsInteger();
        // Rows without an id and the car being edited itself are not duplicates.
        if (id == 0 || (carId > 0 && id == carId))
            continue;
        // Reads the query's current row on every call, so it is usable only inside this loop.
        const auto line = [&](int textId, const char *label, const char *field) {
            report += FormatB(QStringLiteral("%s: %s"), {vehiclehelpersLabel(textId, label),
                                                         q->FieldByName(QString::fromLatin1(field))->AsString()}) +
                      u'\n';
        };
        report += FormatB(QStringLiteral("%d."), {++number}) + u'\n';
        line(1004064, "Rendszám", "lic");
        line(1004068, "Alvázszám", "vin");
        line(1004066, "Motorszám", "motor_serial");
        line(1004565, "Saját rend. szám", "ordernumber");
        line(1004065, "Beírt modell", "model");
        line(1004058, "Tulajdonos", "owner_name");
        line(1004057, "Üzembentartó", "payer_name");
        report += u'\n';
        // Collected trimmed, like the typed values, for the exact comparison after the loop.
        plates << q->FieldByName(QStringLiteral("lic"))->AsString().trimmed();
        vins << q->FieldByName(QStringLiteral("vin"))->AsString().trimmed();
    }
    q->Close();
    if (report.isEmpty())
        return true;
    // The query joins its conditions with "or", so a row alone does not tell which field matched.
    // Comparing the typed values again picks the message and the field to focus. The match may
    // come from different rows, one with the plate and another with the VIN.
    const bool plateFound = !plate.isEmpty() && plates.contains(plate);
    const bool vinFound = !vin.isEmpty() && vins.contains(vin);
    if (plateFound && vinFound) {
        ShowShellMessage(FormatB(GetLangText(4000747, QStringLiteral("Van már ilyen rendszámmal / alvázszámmal "
                                                                     "rendelkező jármű a nyilvántartásban!%b%b%s")),
                                 {report}));
        // vinEdit cannot be null here: vinFound needs a non-empty VIN, which only an existing edit
        // can supply. The same holds for plateEdit below.
        vinEdit->setFocus();
        return false;
    }
    if (vinFound) {
        ShowShellMessage(FormatB(
            GetLangText(1004606, QStringLiteral("Van már ilyen alvázszámú jármű a nyilvántartásban!%b%b%s")), {report}));
        vinEdit->setFocus();
        return false;
    }
    if (plateFound) {
        ShowShellMessage(FormatB(
            GetLangText(1004605, QStringLiteral("Van már ilyen rendszámú jármű a nyilvántartásban!%b%b%s")), {report}));
        plateEdit->setFocus();
        return false;
    }
    return true;
}

// With the flag off every VIN passes, and an empty one passes in any case. Otherwise only the
// length and the absence of spaces are tested: 16 characters fail, while any 17 without a space
// pass.
bool Tdata_mod::IsVinAcceptable(const QString &vin)
{
    if (!GetSysParamFlag(QStringLiteral("vin_number_17")) || vin.isEmpty())
        return true;
    return vin.size() == 17 && !vin.contains(u' ');
}

// Applies the first row of the replacement list whose old_vin occurs in the text, then stops, so
// replacements are never chained. If no row matches, the edit is not touched.
void Tdata_mod::ApplyVinReplacement(QLineEdit *vinEdit)
{
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    if (!vinEdit || !lists)
        return;
    TDataSet *rows = lists->GetChangeVin1DS()->DataSet();
    const TField *oldVin = rows->FindField(QStringLiteral("old_vin"));
    const TField *newVin = rows->FindField(QStringLiteral("new_vin"));
    QString text = vinEdit->text();
    // A missing column ends the loop before its first row, so both field pointers are valid inside
    // it.
    for (int row = 0; oldVin && newVin && row < rows->RecordCount(); ++row) {
        const QString from = JsonToStrDef(rows->ValueAt(row, oldVin));
        // An empty old_vin would be found at position 0 of any text, so it is treated as no match.
        const qsizetype at = from.isEmpty() ? -1 : text.indexOf(from);
        if (at < 0)
            continue;
        // Only the first occurrence changes: with "AB" to "XY", "1AB2AB" becomes "1XY2AB".
        text.replace(at, from.size(), JsonToStrDef(rows->ValueAt(row, newVin)));
        vinEdit->setText(text);
        return;
    }
}

// Returns the RESULT field of the server's reply, or 0 when it is absent or when the server
// refused for one of the two reasons reported here. Callers must be ready for any other database
// error as an exception.
int Tdata_mod::CreateWorkOrderFromBooking(int bookingId, int workOrderId, const QString &prefix,
                                          const QString &customerCardNumber, int status, bool sendToXentry)
{
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("pinvbook"), bookingId);
    // The work order id is sent only when there is one; 0 leaves the parameter out altogether.
    if (workOrderId != 0)
        doc.put(QStringLiteral("pwkfin"), workOrderId);
    doc.put(QStringLiteral("pprefix"), prefix);
    doc.put(QStringLiteral("pUSR_ID"), m_loggedUserData.id);
    doc.put(QStringLiteral("pcus_card_number"), customerCardNumber);
    if (sendToXentry) {
        doc.put(QStringLiteral("pwkstat_id"), 1);
        doc.put(QStringLiteral("send_to_xentry"), QStringLiteral("y"));
        doc.put(QStringLiteral("need_serial"), QStringLiteral("y"));
    } else {
        // Status 1 is sent only by the branch above, so anything up to 1 is raised to 2 here,
        // while 5 stays 5.
        doc.put(QStringLiteral("pwkstat_id"), status > 1 ? status : 2);
    }
    try {
        const QVariant reply = m_session->Call(QStringLiteral("service.read_inv_book"), {QVariant::fromValue(doc)});
        return JsonReadInt(reply, QStringLiteral("RESULT"), 0);
    } catch (const EZClientDBError &e) {
        const int code = ExtractOraErrorCode(e.Message());
        // Both codes lie in the range Oracle reserves for errors raised by stored code. They get a
        // message of their own, and the rest is rethrown unchanged.
        if (code == -20456) {
            ShowNoRightMsg(QStringLiteral("read_other_advbook"));
            return 0;
        }
        if (code == -20001) {
            ShowShellMessage(GetLangText(1001096, QStringLiteral("Record is locked.")));
            return 0;
        }
        throw;
    }
}

void Tdata_mod::CheckJobPriceLimit(int workOrderId, double &total, double approvedAmount, double addedAmount)
{
    const double percent = GetSysParamFloat(QStringLiteral("warning_if_greater_job_price"));
    // -1 switches the check off; total then keeps the caller's value and nothing is calculated. A
    // percentage of 0 still checks, with no tolerance.
    if (percent == -1)
        return;
    qiro::detail::ProcWriter w(m_stpCommon.get(), QStringLiteral("JOBPRICE"));
    w.in(QStringLiteral("wkfid"), ftInteger, workOrderId)
        .in(QStringLiteral("pten"), ftInteger, 0)
        .in(QStringLiteral("pdec"), ftInteger, QVariant())
        .in(QStringLiteral("prefresh"), ftString, QString())
        .out(QStringLiteral("partbrutto"), ftFloat)
        .out(QStringLiteral("labbrutto"), ftFloat)
        .out(QStringLiteral("othersbrutto"), ftFloat);
    w.exec();
    // The caller gets the new total whether or not a warning follows. The added amount counts only
    // in the comparison: with 25 percent and 100000 approved the limit is 125000, so a total of
    // 120000 plus 6000 added warns, while exactly 125000 does not. The warning stops nothing.
    total = w.number(QStringLiteral("partbrutto")) + w.number(QStringLiteral("labbrutto")) +
            w.number(QStringLiteral("othersbrutto"));
    // Without an approved amount there is nothing the order could exceed.
    if (approvedAmount > 0 && total + addedAmount > approvedAmount * (1 + percent / 100))
        ShowShellMessage(GetLangText(2000010, QStringLiteral("A munkalap értéke meghaladja a jóváhagyott összeget!")));
}
