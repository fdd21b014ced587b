#include "interfaces/mercedes_go/goxml.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "interfaces/core/gomenu.h"
#include "interfaces/mercedes_go/gobridge.h"
#include "interfaces/mercedes_go/gowait.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/orderingapi.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kGoXmlSection = QStringLiteral("VNKINI_STORE");
const QString kExportDir = QStringLiteral("mb_go_export_dir");
const QString kImportDir = QStringLiteral("mb_go_import_dir");
const QString kImportFolder = QStringLiteral("mercedes-go/import/");

Tdata_mod *dataModule()
{
    return Tdata_mod::Instance();
}

bool checkRight(const char *right)
{
    Tdata_mod *dm = dataModule();
    return dm && dm->CheckRight(QLatin1String(right));
}

QString profileText(const QString &key)
{
    Tdata_mod *dm = dataModule();
    return dm ? dm->ProfileReadString(kGoXmlSection, key, QString()) : QString();
}

void rememberFolder(const QString &key, const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (Tdata_mod *dm = dataModule(); dm && QFileInfo(folder).isDir())
        dm->ProfileWriteString(kGoXmlSection, key, folder);
}

// The session's values every import carries.
QVariant completedContext(QVariant context)
{
    if (!qiro::holdsDocument(context))
        JsonNewObject(context);
    if (Tdata_mod *dm = dataModule()) {
        JsonPut(context, QStringLiteral("brand_id"), dm->CurrentBrandId());
        JsonPut(context, QStringLiteral("site_id"), dm->CurrentSiteId());
        JsonPut(context, QStringLiteral("terminal_id"), dm->TerminalId());
        JsonPut(context, QStringLiteral("user_id"), dm->LoggedUserData().id);
    }
    return context;
}

QString xmlOf(const QVariant &argument)
{
    if (qiro::holdsDocument(argument) && qiro::documentOf(argument).exists(QStringLiteral("xml_out")))
        return JsonReadStr(argument, QStringLiteral("xml_out"));
    return JsonToStrDef(argument);
}

void reportFailure(const QString &method, const Exception &e)
{
    const QString cls = QString::fromLatin1(e.ClassName());
    if (e.Message().contains(QStringLiteral("UnknownInterface"))) {
        AppMessageDlg(FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! Kérem "
                                                                 "értesítse az üzelemtető céget!%b%b(%s:%s)")),
                              {QStringLiteral("qiro-mercedes-go"), cls, e.Message()}),
                      mtError, mbOK);
        return;
    }
    AppMessageDlg(FormatB(QStringLiteral("Error while running \"MercedesGoInterface.%s\", interface "
                                         "unsuccessful!%b%b!Error %s with message %s."),
                          {method, cls, e.Message()}),
                  mtError, mbOK);
}

// One server call of the common frame; false (reported) on a failure.
bool serverCall(const QString &method, const QVariantList &params, QVariant &result)
{
    Tdata_mod *dm = dataModule();
    try {
        if (!dm || !dm->GetAppSession())
            throw Exception(QStringLiteral("No server session"));
        result = dm->GetAppSession()->Call(QStringLiteral("MercedesGoInterface.") + method, params);
        return true;
    } catch (const Exception &e) {
        reportFailure(method, e);
        return false;
    }
}

void showNoXml(const QString &number)
{
    AppMessageDlg(FormatB(GetLangText(4300404, QStringLiteral("\"%s\" bizonylathoz XML állomány nem található!")),
                          {number}),
                  mtInformation, mbOK);
}

// The quotation made by an import, opened for the user; its number, empty when none.
QString openImportedQuotation(const QVariant &results, int customerId, int contactId, TGoWaitScope &wait)
{
    if (!qiro::holdsDocument(results) || JsonCount(results) == 0)
        return QString();
    QVariant entry;
    JsonGetItem(results, 0, entry);
    const QVariant result = JsonReadVar(entry, QStringLiteral("result"));
    const QString quotationId = JsonReadStr(result, QStringLiteral("quotation_id"));
    const QString orderId = JsonReadStr(result, QStringLiteral("order_id"));
    wait.close();
    if (quotationId.isEmpty())
        return QString();
    TNcarBidDetail request;
    request.owner = QApplication::activeWindow();
    request.bidType = 1;
    request.origBidId = quotationId;
    request.basicDataId = orderId;
    request.origBasicDataId = orderId;
    request.customerId = customerId;
    request.contactId = contactId;
    request.newVehicle = true;
    TVehicleSalesServices::OpenNcarBidDetail(request);
    return request.bidNumber;
}

QString orderNumbersOf(const QVariant &results, QString &last, const char *member = "order_number")
{
    QStringList numbers;
    for (int i = 0; qiro::holdsDocument(results) && i < JsonCount(results); ++i) {
        QVariant entry;
        JsonGetItem(results, i, entry);
        last = JsonReadStr(JsonReadVar(entry, QStringLiteral("result")), QLatin1String(member));
        if (!last.isEmpty())
            numbers << last;
    }
    return numbers.join(u',');
}

// The chosen file uploaded under a new server GUID; the GUID, empty after a failure, which
// is told as a failure of the import's own server method.
QString uploadImportFile(const QString &method, const QString &file)
{
    Tdata_mod *dm = dataModule();
    try {
        QString guid;
        dm->GetServerGuid(guid);
        TZCopy(dm->GetAppSession()).WriteToServer(file, kImportFolder, guid);
        return guid;
    } catch (const Exception &e) {
        reportFailure(method, e);
        return QString();
    }
}

// The file uploaded, then imported by the server method with the context that names it.
bool importFile(const QString &method, const QString &file, const QVariant &context, QVariant &results)
{
    const QString guid = uploadImportFile(method, file);
    if (guid.isEmpty())
        return false;
    QVariant ctx = completedContext(context);
    JsonPut(ctx, QStringLiteral("full_file_name"), QFileInfo(file).fileName());
    JsonPut(ctx, QStringLiteral("file_name"), guid);
    return serverCall(method, {guid, ctx}, results);
}

} // namespace

QString ChooseGoXmlFile(QWidget *owner, bool save, const QString &folder, const QString &proposedName)
{
    QFileDialog dialog(owner ? owner : QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setNameFilters({QStringLiteral("xml files (*.xml *.XML)"), QStringLiteral("All file (*.*)")});
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool ExportGoOfferXml(const QVariant &context)
{
    if (!checkRight("ncar_func_bid_view"))
        return false;
    const QString folder = profileText(kExportDir);
    const QString number = JsonReadStr(context, QStringLiteral("offer_number"));
    const QString file = ChooseGoXmlFile(nullptr, true, folder, GoExportFileName(QStringLiteral("offer"), number));
    if (file.isEmpty())
        return false;
    QVariant xml;
    {
        TGoWaitScope wait(false);
        if (!serverCall(QStringLiteral("get_go_config_xml_by_offer_data"), {context}, xml)) {
            rememberFolder(kExportDir, file);
            return false;
        }
    }
    if (JsonToStrDef(xml).isEmpty()) {
        showNoXml(number);
        return false;
    }
    const bool written = SaveXmlFile(file, JsonToStrDef(xml));
    rememberFolder(kExportDir, file);
    return written;
}

bool ExportGoOrderXml(const QVariant &context)
{
    if (!checkRight("ncar_func_bid_view"))
        return false;
    const QString folder = profileText(kExportDir);
    const QString number = JsonReadStr(context, QStringLiteral("order_number"));
    const QString dealer = JsonReadStr(context, QStringLiteral("dealerorderno"));
    const QString factory = JsonReadStr(context, QStringLiteral("factoryorderno"), number);
    const QString file = ChooseGoXmlFile(nullptr, true, folder, GoExportFileName(QStringLiteral("order"), number));
    if (file.isEmpty())
        return false;
    QVariant query = qiro::holdsDocument(context) ? context : QVariant();
    if (!qiro::holdsDocument(query))
        JsonNewObject(query);
    JsonPut(query, QStringLiteral("dealerorderno"), dealer);
    JsonPut(query, QStringLiteral("factoryorderno"), factory);
    QVariant xml;
    if (!GetGoConfigXmlByOrderData(query, xml))
        return false;
    if (JsonToStrDef(xml).isEmpty()) {
        showNoXml(number);
        return false;
    }
    const bool written = SaveXmlFile(file, JsonToStrDef(xml));
    rememberFolder(kExportDir, file);
    return written;
}

bool ImportGoQuotation(const QVariant &xml, const QVariant &context, QString &quotationNumber)
{
    quotationNumber.clear();
    if (!checkRight("ncar_func_bid_create"))
        return false;
    TGoWaitScope wait(false);
    const QVariant ctx = completedContext(context);
    QVariant results;
    if (!serverCall(QStringLiteral("import_quotation"), {xmlOf(xml), ctx}, results))
        return false;
    quotationNumber = openImportedQuotation(results, JsonReadInt(ctx, QStringLiteral("customer_id")),
                                            JsonReadInt(ctx, QStringLiteral("contact_id")), wait);
    return !quotationNumber.isEmpty();
}

bool ImportGoQuotationFromFile(const QVariant &context)
{
    if (!checkRight("ncar_func_bid_create"))
        return false;
    const QString file = ChooseGoXmlFile(nullptr, false, profileText(kImportDir), QString());
    if (file.isEmpty())
        return false;
    QString number;
    {
        TGoWaitScope wait(false);
        QVariant results;
        if (importFile(QStringLiteral("import_quotation_from_file"), file, context, results))
            number = openImportedQuotation(results, 0, 0, wait);
    }
    rememberFolder(kImportDir, file);
    return !number.isEmpty();
}

bool NewQuotationFromGoFile()
{
    return ImportGoQuotationFromFile(QVariant());
}

bool ImportGoOrder(const QVariant &xml, const QVariant &context, QString &lastOrderNumber, bool withCaption,
                   bool silent)
{
    if (!checkRight("ncar_func_order_create"))
        return false;
    QString list;
    {
        TGoWaitScope wait(false);
        QVariant results;
        if (!serverCall(QStringLiteral("import_order"), {xmlOf(xml), completedContext(context)}, results))
            return false;
        list = orderNumbersOf(results, lastOrderNumber);
    }
    if (!silent && !list.isEmpty())
        ShowCreatedOrderNumbers(QApplication::activeWindow(), list,
                                withCaption ? GetLangText(4300428, QStringLiteral("Rendelési számok")) : QString(),
                                QString(), true);
    return true;
}

bool ImportGoOrderFromFile(const QVariant &context)
{
    if (!checkRight("ncar_func_order_create"))
        return false;
    const QString file = ChooseGoXmlFile(nullptr, false, profileText(kImportDir), QString());
    if (file.isEmpty())
        return false;
    bool ok = false;
    QString list, last;
    {
        TGoWaitScope wait(false);
        QVariant results;
        ok = importFile(QStringLiteral("import_order_from_file"), file, context, results);
        if (ok)
            list = orderNumbersOf(results, last);
    }
    rememberFolder(kImportDir, file);
    if (ok && !list.isEmpty())
        ShowCreatedOrderNumbers(QApplication::activeWindow(), list,
                                GetLangText(4300428, QStringLiteral("Rendelési számok")), QString(), true);
    return ok;
}

bool NewOrderFromGoFile()
{
    return ImportGoOrderFromFile(QVariant());
}

bool ImportGoOrderStatus(const QVariant &orders, const QVariant &context, QString &lastOrderNumber)
{
    if (!checkRight("ncar_func_order_edit"))
        return false;
    if (!qiro::holdsDocument(orders) || JsonCount(orders) == 0) {
        AppMessageDlg(GetLangText(4300429, QStringLiteral("FIGYLEM! A megadott időszakban nincs a keresési "
                                                          "feltételeknek megfelelő találat!")),
                      mtInformation, mbOK);
        return false;
    }
    QStringList updated, unknown;
    {
        TGoWaitScope wait(false);
        QVariant results;
        if (!serverCall(QStringLiteral("import_order_status"), {orders, completedContext(context)}, results))
            return false;
        for (int i = 0; i < JsonCount(results); ++i) {
            QVariant entry;
            JsonGetItem(results, i, entry);
            const QVariant result = JsonReadVar(entry, QStringLiteral("result"));
            lastOrderNumber = JsonReadStr(result, QStringLiteral("order_number"));
            if (!lastOrderNumber.isEmpty())
                updated << lastOrderNumber;
            else
                unknown << JsonReadStr(result, QStringLiteral("factoryorderno"));
        }
    }
    QWidget *owner = QApplication::activeWindow();
    if (!unknown.isEmpty())
        ShowCreatedOrderNumbers(owner, unknown.join(u','),
                                GetLangText(4300672, QStringLiteral("DMS-ben még NEM szereplő gyári rendelési számok")),
                                GetLangText(4300351, QStringLiteral("Gyári rendelési szám")), false);
    if (!updated.isEmpty())
        ShowCreatedOrderNumbers(owner, updated.join(u','),
                                GetLangText(4300673, QStringLiteral("Frissített rendelési számok")), QString(), true);
    return true;
}

bool GetGoNewVehicleDataList(QVariant query, QVariant &list, bool quiet)
{
    list = QVariant();
    if (!qiro::holdsDocument(query))
        JsonNewObject(query);
    const QString dealer = JsonReadStr(query, QStringLiteral("dealerorderno"));
    const QString order = JsonReadStr(query, QStringLiteral("order_number"), dealer);
    const QString factory = JsonReadStr(query, QStringLiteral("factoryorderno"), order);
    const QString offer = JsonReadStr(query, QStringLiteral("offer_number"));
    const QString xml = JsonReadStr(query, QStringLiteral("xml"));
    JsonPut(query, QStringLiteral("dealerorderno"), dealer);
    JsonPut(query, QStringLiteral("factoryorderno"), factory);
    JsonPut(query, QStringLiteral("offer_number"), offer);
    TGoWaitScope wait(false);
    if (!serverCall(QStringLiteral("get_new_vehicle_data_list"), {query, xml}, list))
        return false;
    if ((!qiro::holdsDocument(list) || JsonCount(list) == 0) && xml.isEmpty()) {
        wait.close();
        if (!quiet)
            showNoXml(order);
        return false;
    }
    return true;
}

void FactoryOrderNoOfGoXml(const QString &xml, QString &factoryOrderNo)
{
    if (xml.isEmpty()) {
        factoryOrderNo.clear();
        return;
    }
    QVariant query, list;
    JsonNewObject(query);
    JsonPut(query, QStringLiteral("xml"), xml);
    if (!GetGoNewVehicleDataList(query, list, false)) {
        factoryOrderNo.clear();
        return;
    }
    if (JsonCount(list) == 0)
        return;
    QVariant last;
    JsonGetItem(list, JsonCount(list) - 1, last);
    factoryOrderNo = JsonReadStr(JsonReadVar(last, QStringLiteral("orderdetails")), QStringLiteral("factoryorderno"));
}
