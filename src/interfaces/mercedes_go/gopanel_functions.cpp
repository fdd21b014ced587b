// The offer, order and SRSDS functions of the GO control panel (codes 2 to 17) and the
// presets of the manufacturer's test cases.

#include "interfaces/mercedes_go/gopanel.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "interfaces/core/gomenu.h"
#include "interfaces/mercedes_go/goconfigchanges.h"
#include "interfaces/mercedes_go/gobridge.h"
#include "interfaces/mercedes_go/goxml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Reads a date edit in the one form the panel uses, year.month.day with dots, as midnight of that
// day. A null edit, an empty text or another form gives an invalid value instead of an error:
// "2030.04.15" is read, "2030-04-15" is not. Callers that may not send such a value check it
// first.
QDateTime dateOf(const QLineEdit *edit)
{
    const QDate d = edit ? QDate::fromString(edit->text().trimmed(), QStringLiteral("yyyy.MM.dd")) : QDate();
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

const char *yesNo(bool on)
{
    return on ? "Y" : "N";
}

} // namespace

// Copies the address fields as typed, without trimming. The widgets are used without a null check,
// so this may only be called for a page that was built with the whole customer block.
QVariant Tfrm_mercedes_go_dialog::customerBlock(const TGoFunctionPage &p) const
{
    QVariant c;
    JsonNewObject(c);
    JsonPut(c, QStringLiteral("company"), p.company->text());
    JsonPut(c, QStringLiteral("first"), p.firstName->text());
    JsonPut(c, QStringLiteral("last"), p.lastName->text());
    JsonPut(c, QStringLiteral("country"), p.country->text());
    JsonPut(c, QStringLiteral("city"), p.city->text());
    JsonPut(c, QStringLiteral("postalcode"), p.postcode->text());
    JsonPut(c, QStringLiteral("street"), p.street->toPlainText());
    JsonPut(c, QStringLiteral("phone"), p.phone->text());
    JsonPut(c, QStringLiteral("fleetaccountno"), p.fleetCode->text());
    return c;
}

// Builds the link that the import routines get beside the GO result, so they can attach it to the
// current negotiation. An id of 0 is written like any other; callers that need a real negotiation
// test m_negotiationId themselves.
QVariant Tfrm_mercedes_go_dialog::linkDocument(bool offer) const
{
    QVariant d;
    JsonNewObject(d);
    if (offer) {
        JsonPut(d, QStringLiteral("customer_id"), m_customerId);
        JsonPut(d, QStringLiteral("contact_id"), m_contactId);
    }
    JsonPut(d, QStringLiteral("negotiation_id"), m_negotiationId);
    JsonPut(d, QStringLiteral("negotiation_guid"), m_negotiationGuid);
    return d;
}

// Accepts the field only if the stored offer can be read back: the query must succeed and its
// answer must carry a non-empty offer number. On failure the focus is left on the field, so
// callers just return without a message of their own.
bool Tfrm_mercedes_go_dialog::knownOffer(QLineEdit *field)
{
    if (!requireText(field, field->text(), QString()))
        return false;
    QVariant request, result;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("offer_number"), field->text().trimmed());
    if (GetGoOfferData(request, result) && !JsonReadStr(result, QStringLiteral("offer_number")).isEmpty())
        return true;
    AppMessageDlg(FormatB(GetLangText(4300398, QStringLiteral("Nem valós ajánlat szám: \"%s\"!")),
                          {field->text().trimmed()}),
                  mtWarning, mbOK);
    field->setFocus();
    return false;
}

// An empty result also stands for a failed query, so callers can't tell an unknown order from a
// lookup error.
QString Tfrm_mercedes_go_dialog::FactoryOrderNoOfDealerOrder(const QString &dealerOrderNo)
{
    QVariant request, result;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("dealerorderno"), dealerOrderNo);
    if (!GetGoOrderData(request, result))
        return QString();
    return JsonReadStr(result, QStringLiteral("factoryorderno"), m_factoryOrderNo);
}

QString Tfrm_mercedes_go_dialog::DealerOrderNoOfFactoryOrder(const QString &factoryOrderNo)
{
    QVariant request, result;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("factoryorderno"), factoryOrderNo);
    if (!GetGoOrderData(request, result))
        return QString();
    return JsonReadStr(result, QStringLiteral("dealerorderno"), m_dealerOrderNo);
}

// Opens the GO window for the functions that start from an offer or from a bare Baumuster. The
// transaction chosen here has to match the one takeData asks for with the same code: SEASTKMA for
// 6 and 10, CONFGOFR for 2 and 4.
void Tfrm_mercedes_go_dialog::startOfferFunction(int code)
{
    TGoFunctionPage &p = pages[PageOfCode(code)];
    QVariant request;
    JsonNewObject(request);
    QString transaction = QStringLiteral("CONFGOFR");
    // These two work on an existing offer, so its number must be known before a window is opened.
    // The other codes send the Baumuster unchecked, and it may be empty.
    if (code == 3 || code == 4) {
        if (!knownOffer(p.offerNumber))
            return;
        JsonPut(request, QStringLiteral("offer_number"), p.offerNumber->text().trimmed());
    } else {
        JsonPut(request, QStringLiteral("baumuster"), p.baumuster->text().trimmed());
        if (code == 6 || code == 10)
            transaction = QStringLiteral("SEASTKMA");
    }
    // The offer check only shows the offer: there is nothing to take back.
    if (CreateDialogSession(transaction, request) && code == 3)
        eb_DialogSessionId->clear();
}

// Opens GO with the configuration of an existing factory order. Only the factory order number is
// required; takeData fetches the result of this CONFORDE window for codes 5 and 11.
void Tfrm_mercedes_go_dialog::startFromOrder()
{
    TGoFunctionPage &p = pages[pOfferFromOrder];
    if (!requireText(p.factoryOrderNo, p.factoryOrderNo->text(), QString()))
        return;
    QVariant request, details;
    JsonNewObject(request);
    JsonNewObject(details);
    JsonPut(request, QStringLiteral("factoryorderno"), p.factoryOrderNo->text().trimmed());
    // Optional values are left out of the request when the field is blank, so a present key means
    // that the user entered something.
    if (!p.baumuster->text().trimmed().isEmpty())
        JsonPut(request, QStringLiteral("baumuster"), p.baumuster->text().trimmed());
    JsonPut(request, QStringLiteral("factoryorderno_by_srsds"), QLatin1String(yesNo(p.srsds->isChecked())));
    JsonPut(request, QStringLiteral("Language"), cmb_data_language->currentText().trimmed());
    JsonPut(request, QStringLiteral("godealerno"), eb_dealer_no->text().trimmed());
    if (!p.factoryOrderVersion->text().trimmed().isEmpty())
        JsonPut(request, QStringLiteral("factoryorderversion"), p.factoryOrderVersion->text().trimmed());
    if (!p.destinationKey->text().trimmed().isEmpty())
        JsonPut(details, QStringLiteral("destinationkey"), p.destinationKey->text().trimmed());
    // The order date is optional here, unlike in startOrderCreate: a text that dateOf can't read
    // is treated like an empty field and the key is omitted.
    if (dateOf(p.orderDate).isValid())
        JsonPut(details, QStringLiteral("orderdate"), dateOf(p.orderDate));
    JsonPut(request, QStringLiteral("orderdetails"), details);
    CreateDialogSession(QStringLiteral("CONFORDE"), request);
}

// Starts the order for codes 7 to 9, after all the input checks have passed. A new configuration
// without a file takes two rounds: the first start opens a plain CONFGOFR window, takeData saves
// its XML and fills in the file name, and the second start then finds a file and goes on to the
// real order transaction.
void Tfrm_mercedes_go_dialog::startOrderCreate(int code)
{
    TGoFunctionPage &p = pages[PageOfCode(code)];
    const bool newConfiguration = p.newConfig->isChecked();
    // With a new configuration there is no offer to start from, so the number is neither required
    // nor looked up; it is still sent below, possibly empty.
    if (!newConfiguration && !knownOffer(p.offerNumber))
        return;
    // An empty file name is allowed and means that no prepared configuration is used; only a name
    // that was entered has to exist on disk.
    const QString file = p.goXmlFile->text().trimmed();
    if (!file.isEmpty() && !FileExistsUnquoted(file)) {
        AppMessageDlg(FormatB(GetLangText(2204381, QStringLiteral("A %s fájl nem található")), {file}),
                      mtWarning, mbOK);
        p.goXmlFile->setFocus();
        return;
    }
    if (!requireText(p.classification, p.classification->currentText(), QString()))
        return;
    // The decision rests on the letter derived from the combo box index, not on the displayed
    // text, so it doesn't depend on the language of the entries.
    const bool customer = GoOrderClassificationCode(p.classification->currentIndex()) == u"K";
    // A customer order (7) needs the three dates whatever its classification, a mass order (9)
    // only when classified K, and code 8 never does. The condition is repeated below for filling
    // the request; the two must stay the same, or unchecked dates would be sent.
    if (code == 7 || (code == 9 && customer))
        for (QLineEdit *e : {p.requestFrom, p.requestUntil, p.orderDate})
            if (!requireDate(e))
                return;
    // Remembered for takeData, which has to know whether the open window returns a configuration
    // or an order. It is set again at each start that gets this far, so the second round, now with
    // a file name, turns it back to false.
    m_newConfigurationDialog = newConfiguration && file.isEmpty();
    QVariant request;
    JsonNewObject(request);
    if (m_newConfigurationDialog) {
        // The user configures a new vehicle in GO first; the take-data step keeps it in a file.
        CreateDialogSession(QStringLiteral("CONFGOFR"), request);
        return;
    }
    // The XML is taken from the memo, not read from the file here; the file name only decides
    // whether it is used. The memo must therefore already hold the content of the chosen file, and
    // a blank memo sends no prepared configuration.
    if (!file.isEmpty() && !memo_prepared->toPlainText().trimmed().isEmpty())
        JsonPut(request, QStringLiteral("prepared_xml"), memo_prepared->toPlainText());
    JsonPut(request, QStringLiteral("Language"), cmb_data_language->currentText().trimmed());
    JsonPut(request, QStringLiteral("offer_number"), p.offerNumber->text().trimmed());
    JsonPut(request, QStringLiteral("godealerno"), eb_dealer_no->text().trimmed());
    JsonPut(request, QStringLiteral("dealerorderno"), p.dealerOrderNo->text().trimmed());
    QVariant details;
    JsonNewObject(details);
    const bool dates = code == 7 || (code == 9 && customer);
    if (dates) {
        // The same two edits fill both the customer's requested range and the final inspection
        // range. With 2030.04.15 and 2030.08.05 on the page, both ranges run from the first date
        // to the second.
        JsonPut(details, QStringLiteral("customerrequestdate_from"), dateOf(p.requestFrom));
        JsonPut(details, QStringLiteral("customerrequestdate_until"), dateOf(p.requestUntil));
        JsonPut(details, QStringLiteral("reqfinalinspectiondate_from"), dateOf(p.requestFrom));
        JsonPut(details, QStringLiteral("reqfinalinspectiondate_until"), dateOf(p.requestUntil));
        JsonPut(details, QStringLiteral("orderdate"), dateOf(p.orderDate));
    }
    JsonPut(details, QStringLiteral("orderstock"), GoOrderClassificationCode(p.classification->currentIndex()));
    JsonPut(details, QStringLiteral("destinationkey"), p.destinationKey->text().trimmed());
    JsonPut(request, QStringLiteral("orderdetails"), details);
    if (dates)
        JsonPut(request, QStringLiteral("customer"), customerBlock(p));
    // takeData repeats this choice between ROMCREAM and ROMCREAT, so a change here has to be made
    // there too.
    CreateDialogSession(code == 9 ? QStringLiteral("ROMCREAM") : QStringLiteral("ROMCREAT"), request);
}

// Opens GO to change an existing factory order. Codes 12 to 14 share this page and the ROMCHANG
// transaction and differ only in the conversion flag added near the end.
void Tfrm_mercedes_go_dialog::startOrderChange(int code)
{
    TGoFunctionPage &p = pages[pOrderModify];
    if (!requireText(p.factoryOrderNo, p.factoryOrderNo->text(), QString()) ||
        !requireText(p.classification, p.classification->currentText(), QString()))
        return;
    const bool customer = GoOrderClassificationCode(p.classification->currentIndex()) == u"K";
    QVariant request, details;
    JsonNewObject(request);
    JsonNewObject(details);
    JsonPut(request, QStringLiteral("Language"), cmb_data_language->currentText().trimmed());
    JsonPut(request, QStringLiteral("godealerno"), eb_dealer_no->text().trimmed());
    JsonPut(request, QStringLiteral("dealerorderno"), p.dealerOrderNo->text().trimmed());
    // The offer number and the SRSDS flag exclude each other: the flag is sent only when no offer
    // is named as the source.
    if (!p.offerNumber->text().trimmed().isEmpty())
        JsonPut(request, QStringLiteral("offer_number"), p.offerNumber->text().trimmed());
    else
        JsonPut(request, QStringLiteral("factoryorderno_by_srsds"), QLatin1String(yesNo(p.srsds->isChecked())));
    JsonPut(request, QStringLiteral("factoryorderno"), p.factoryOrderNo->text().trimmed());
    if (!p.baumuster->text().trimmed().isEmpty())
        JsonPut(request, QStringLiteral("baumuster"), p.baumuster->text().trimmed());
    if (!p.factoryOrderVersion->text().trimmed().isEmpty())
        JsonPut(request, QStringLiteral("factoryorderversion"), p.factoryOrderVersion->text().trimmed());
    JsonPut(details, QStringLiteral("orderstock"), GoOrderClassificationCode(p.classification->currentIndex()));
    JsonPut(details, QStringLiteral("destinationkey"), p.destinationKey->text().trimmed());
    // Dates and customer data belong to classification K alone. Any other classification leaves
    // these keys out, even if the fields on the page still hold text.
    if (customer) {
        JsonPut(details, QStringLiteral("customerrequestdate_from"), dateOf(p.requestFrom));
        JsonPut(details, QStringLiteral("customerrequestdate_until"), dateOf(p.requestUntil));
        JsonPut(details, QStringLiteral("orderdate"), dateOf(p.orderDate));
    }
    JsonPut(request, QStringLiteral("orderdetails"), details);
    // Code 14 marks a change from customer to stock order and code 13 the opposite one; code 12 is
    // a plain change and sends neither key.
    if (code == 14)
        JsonPut(request, QStringLiteral("order_modify_cus_to_stk"), QStringLiteral("Y"));
    if (code == 13)
        JsonPut(request, QStringLiteral("order_modify_stk_to_cus"), QStringLiteral("Y"));
    if (customer)
        JsonPut(request, QStringLiteral("customer"), customerBlock(p));
    CreateDialogSession(QStringLiteral("ROMCHANG"), request);
}

// Stores the returned configuration as a quotation and shows its number. If the import fails, the
// previous offer number is kept and shown again.
void Tfrm_mercedes_go_dialog::afterOfferImport(const QVariant &dialogResult)
{
    QString number;
    m_success = ImportGoQuotation(dialogResult, linkDocument(true), number);
    if (m_success)
        m_offerNumber = number;
    ShowOfferNumber();
    // The vehicle is written to the negotiation only after the import, because the link needs the
    // new offer number. The answer is dropped and m_success stays as the import set it.
    if (m_success && m_negotiationId != 0) {
        QVariant link = linkDocument(true), ignored;
        JsonPut(link, QStringLiteral("offer_number"), number);
        WriteGoNegotiationVehicle(link, ignored);
    }
}

// Takes the dealer order number of the last imported order and looks up the matching factory
// number for display. After a failed import the numbers shown before stay as they are.
void Tfrm_mercedes_go_dialog::afterOrderImport(bool ok, const QString &lastOrderNumber)
{
    m_success = ok;
    if (!ok)
        return;
    m_factoryOrderNo = FactoryOrderNoOfDealerOrder(lastOrderNumber);
    ShowOrderNumber();
}

// Fetches the finished data from the GO window and imports it. Each branch must name the
// transaction its window was opened with. When the fetch fails nothing is imported and m_success
// keeps its earlier value.
void Tfrm_mercedes_go_dialog::takeData(int code)
{
    QVariant result;
    QString last;
    switch (code) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 17: {
        // Codes 2, 4 and 17 all come back through CONFGOFR; for 17 that is the window which
        // runVcsCode opened with the fetched XML.
        const QString transaction =
            code == 5 ? QStringLiteral("CONFORDE") : code == 6 ? QStringLiteral("SEASTKMA") : QStringLiteral("CONFGOFR");
        if (GetDialogData(transaction, result))
            afterOfferImport(result);
        break;
    }
    case 3:
        eb_DialogSessionId->clear();
        break;
    case 10:
    case 11: {
        if (!GetDialogData(code == 10 ? QStringLiteral("SEASTKMA") : QStringLiteral("CONFORDE"), result))
            return;
        // These two use the transactions of the offer functions 6 and 5 but are stored as orders.
        // Unlike the other order imports, they pass on the customer and contact ids as well.
        const bool ok = ImportGoOrder(result, linkDocument(true), last, true, false);
        afterOrderImport(ok, last);
        break;
    }
    case 7:
    case 8:
    case 9: {
        TGoFunctionPage &p = pages[PageOfCode(code)];
        // First round of a new configuration: what comes back is a vehicle configuration and not
        // yet an order, so it is only kept in a file and in the memo, and nothing is imported.
        if (m_newConfigurationDialog) {
            if (!GetDialogData(QStringLiteral("CONFGOFR"), result))
                return;
            // Cleared only once the data has arrived: after a failed fetch the flag still stands,
            // and the next attempt asks for CONFGOFR again.
            m_newConfigurationDialog = false;
            const QString file = ChooseGoXmlFile(this, true, m_exportDir, QString());
            if (file.isEmpty())
                return;
            // The memo is filled first because the file is written from its text. The memo, the
            // file name and the saved file are all needed by the next start, which checks that the
            // file exists and sends the memo's content.
            memo_prepared->setPlainText(JsonReadStr(result, QStringLiteral("xml_out")));
            p.goXmlFile->setText(file);
            SaveXmlFile(file, memo_prepared->toPlainText());
            return;
        }
        if (!GetDialogData(code == 9 ? QStringLiteral("ROMCREAM") : QStringLiteral("ROMCREAT"), result))
            return;
        const bool ok = ImportGoOrder(result, linkDocument(false), last, false, false);
        afterOrderImport(ok, last);
        break;
    }
    case 12:
    case 13:
    case 14: {
        if (!GetDialogData(QStringLiteral("ROMCHANG"), result))
            return;
        const bool ok = ImportGoOrder(result, linkDocument(false), last, true, false);
        afterOrderImport(ok, last);
        break;
    }
    default:
        break;
    }
}

// Fetches the selected orders as XML from the order service and imports them one by one, without a
// GO window. An order that has a dealer order number is first compared with the stored
// configuration, and the differences are shown before it is imported.
void Tfrm_mercedes_go_dialog::runRetrieveOrders()
{
    TGoFunctionPage &p = pages[pRetrieveOrders];
    // isHidden tells whether the list itself was hidden. isVisible would also be false while a
    // parent, such as the tab page, isn't shown, and would give the wrong answer then.
    const bool listShown = !p.factoryList->isHidden();
    const QVariant numbers = GetSelectedFactoryOrderNumbers();
    if (JsonCount(numbers) == 0) {
        QWidget *field = listShown ? static_cast<QWidget *>(p.factoryList) : p.factoryOrderNo;
        // The empty text is passed on purpose, so that the usual required-field handling runs for
        // whichever control the user is picking numbers with.
        requireText(field, QString(), GetLangText(0, QStringLiteral("Gyári rendelési szám")));
        return;
    }
    QVariant request, orders;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("list_all"), p.listAll->isChecked() ? QStringLiteral("true") : QString());
    JsonPut(request, QStringLiteral("factoryorderno"), numbers);
    if (!GetOrderXmlFromSrsds(request, orders))
        return;
    // A successful call without any order is no error; the user is told which numbers were asked
    // for.
    if (JsonCount(orders) == 0) {
        AppMessageDlg(FormatB(GetLangText(1012683, QStringLiteral("A %s rendelési szám nem található")),
                              {qiro::documentTexts(numbers).join(QStringLiteral(", "))}),
                      mtInformation, mbOK);
        return;
    }
    // A return inside this loop ends the whole run, not just the current order. If the second of
    // three orders is refused, the first one stays imported and the third is not looked at.
    for (int i = 0; i < JsonCount(orders); ++i) {
        QVariant order;
        JsonGetItem(orders, i, order);
        const QString xml = JsonToStrDef(order);
        QString factory;
        // The number is taken from the order's own XML, so the loop doesn't rely on the answers
        // coming in the order of the selection.
        FactoryOrderNoOfGoXml(xml, factory);
        // The request of the service call is reused: the list of numbers is replaced by this
        // single one, while list_all goes along unchanged.
        JsonPut(request, QStringLiteral("factoryorderno"), factory);
        QVariant stored;
        if (!GetGoConfigXmlByOrderData(request, stored))
            return;
        const QString dealer = DealerOrderNoOfFactoryOrder(factory);
        // Without a dealer order number the comparison and its window are skipped, and the order
        // goes straight to the import.
        if (!dealer.isEmpty()) {
            QVariant compare, comparison;
            JsonNewObject(compare);
            JsonPut(compare, QStringLiteral("factory_order_number"), factory);
            JsonPut(compare, QStringLiteral("dealer_order_number"), dealer);
            JsonPut(compare, QStringLiteral("xml_old"), JsonToStrDef(stored));
            JsonPut(compare, QStringLiteral("xml_new"), xml);
            if (!CompareGoVehicleData(compare, comparison))
                return;
            if (!ShowConfigChanges(dealer, comparison))
                return;
        }
        QString last;
        if (!ImportGoOrder(xml, linkDocument(false), last, true, listShown))
            return;
    }
}

// Asks the order service for the status events between two required dates and imports them; no GO
// window is involved.
void Tfrm_mercedes_go_dialog::runOrderStatuses()
{
    TGoFunctionPage &p = pages[pOrderStatuses];
    if (!requireDate(p.dateFrom) || !requireDate(p.dateTo))
        return;
    QVariant request, orders;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("eventDateFrom"), dateOf(p.dateFrom));
    JsonPut(request, QStringLiteral("eventDateTo"), dateOf(p.dateTo));
    // This flag is sent as "true" or "false", whereas list_all below is "true" or empty. The two
    // forms are not interchangeable in this code.
    JsonPut(request, QStringLiteral("onlyUnfetched"),
            p.unfetched->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    JsonPut(request, QStringLiteral("list_all"), p.listAll->isChecked() ? QStringLiteral("true") : QString());
    if (!GetOrderListFromSrsds(request, orders))
        return;
    QString last;
    ImportGoOrderStatus(orders, linkDocument(false), last);
}

// Fetches a configuration by its online code. It is then either opened in GO for further work or
// imported directly as a quotation, depending on the check box.
void Tfrm_mercedes_go_dialog::runVcsCode()
{
    TGoFunctionPage &p = pages[pVcsCode];
    if (!requireText(p.onlineCode, p.onlineCode->text(), QString()))
        return;
    QVariant request, vcs;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("online_code"), p.onlineCode->text().trimmed());
    if (!GetOrderVcsFromSrsds(request, vcs))
        return;
    // Nothing is imported on this path yet; the user finishes in GO, and takeData brings the
    // result back under code 17.
    if (p.vcsToGo->isChecked()) {
        QVariant dialog;
        JsonNewObject(dialog);
        JsonPut(dialog, QStringLiteral("prepared_xml"), JsonToStrDef(vcs));
        CreateDialogSession(QStringLiteral("CONFGOFR"), dialog);
        return;
    }
    QString number;
    const QVariant link = linkDocument(true);
    // The link is copied and extended with the offer number, which is known only after the import.
    // Without a negotiation there is nothing to attach the vehicle to.
    if (ImportGoQuotation(vcs, link, number) && m_negotiationId != 0) {
        QVariant withNumber = link, ignored;
        JsonPut(withNumber, QStringLiteral("offer_number"), number);
        WriteGoNegotiationVehicle(withNumber, ignored);
    }
}

// Selects the page of a test case and fills in its starting values; it opens no GO window and
// sends nothing. An empty or unknown name changes nothing.
void Tfrm_mercedes_go_dialog::ApplyTestCase(const QString &testCase)
{
    const QString code = testCase.trimmed();
    if (code.isEmpty())
        return;
    // The manufacturer's certification cases: the page and the values each one starts from.
    enum TCustomerKind
    {
        // Leaves the customer fields untouched, in contrast to Emptied, which overwrites them with
        // empty texts.
        None,
        Private,          // name and address
        PrivateWithPhone, // name, address and phone
        Company,          // company, name, address, phone and fleet code
        Emptied
    };
    // One row per preset. In the text columns a null pointer leaves the field as it is, while ""
    // clears it: 1-COFF-01 empties the Baumuster, and 7-ORD-01 empties both request dates.
    struct TCase
    {
        // Several cases may share a row, separated by commas without blanks, since the parts are
        // compared untrimmed.
        const char *names;
        int function;
        const char *baumuster;
        const char *factoryOrderNo;
        const char *classification;
        bool orderDateToday;
        const char *requestFrom, *requestUntil;
        TCustomerKind customer;
    };
    const TCase cases[] = {
        {"1-COFF-01", 2, "", nullptr, nullptr, false, nullptr, nullptr, None},
        {"1-COFF-02,1-COFF-06", 2, "2173821", nullptr, nullptr, false, nullptr, nullptr, None},
        {"1-COFF-07", 2, "2183261", nullptr, nullptr, false, nullptr, nullptr, None},
        {"1-COFF-08", 2, "2462081", nullptr, nullptr, false, nullptr, nullptr, None},
        {"1-COFF-09,1-OFR-01", 2, "2462111", nullptr, nullptr, false, nullptr, nullptr, None},
        {"1-OFR-02", 4, "2462111", nullptr, nullptr, false, nullptr, nullptr, None},
        {"1-COFF-03", 5, nullptr, "0455900004", nullptr, false, nullptr, nullptr, None},
        {"1-COFF-10", 5, "1179031", "#0455900004", nullptr, false, nullptr, nullptr, None},
        {"1-COFF-11", 5, "1724481", "# 0455900005", nullptr, false, nullptr, nullptr, None},
        {"1-COFF-12", 5, "1760021", "# 0455900006", nullptr, false, nullptr, nullptr, None},
        {"6-ORD-02", 5, "1171111", "0455912345", nullptr, false, nullptr, nullptr, None},
        {"1-CORD-01", 7, "4514801-PLA", nullptr, "K", true, "2030.05.30", "2030.09.05", Private},
        {"1-ORD-01", 7, "4514801-PLA", nullptr, "K", true, "2030.05.30", "2030.09.05", Private},
        {"1-CORD-02", 7, "1760411", nullptr, "K", true, "2030.04.15", "2030.08.05", Company},
        {"1-CORD-03", 8, "1173441", nullptr, "B", false, nullptr, nullptr, None},
        {"3-ORD-01", 2, "2171111", nullptr, nullptr, false, nullptr, nullptr, None},
        {"3-ORD-02", 8, "2171111", nullptr, "B", false, nullptr, nullptr, None},
        {"5-ORD-01", 2, "2461111", nullptr, nullptr, false, nullptr, nullptr, None},
        {"5-ORD-02", 9, "2461111", nullptr, "K", true, "2030.04.15", "2030.08.05", Company},
        {"1-CORD-04", 12, "4534421", "0658113405", "K", false, "2030.04.15", "2030.07.31", PrivateWithPhone},
        {"6-ORD-03", 12, "2051111", "0465912345", "K", true, "2030.04.15", "2030.08.05", Company},
        {"7-ORD-01", 12, "2051111", "0465912345", "B", false, "", "", Emptied},
        {"1-ORD-02,3-ORD-03,5-ORD-03,6-ORD-04,7-ORD-02", 15, nullptr, nullptr, nullptr, false, nullptr, nullptr,
         None},
    };
    const TCase *found = nullptr;
    // Whole names are compared, with case, so "1-COFF-0" finds nothing. The loop runs to the end,
    // so a name entered in two rows would take the later one.
    for (const TCase &c : cases)
        if (QString::fromLatin1(c.names).split(u',').contains(code))
            found = &c;
    if (!found)
        return;
    SelectGoFunction(found->function);
    TGoFunctionPage &page = pages[PageOfCode(found->function)];
    // The cases from an order fill their own page's Baumuster; the others start from an offer.
    const bool fromOrder = found->function == 5 || found->function == 12;
    // For example, 5-ORD-02 has function 9, so its 2461111 goes to the offer creation page and not
    // to the order page; 6-ORD-03 has function 12 and fills its own page.
    if (found->baumuster)
        (fromOrder ? page : pages[pOfferCreate]).baumuster->setText(QLatin1String(found->baumuster));
    // A page has only the widgets its functions use, so the edit is tested as well as the table
    // value.
    if (found->factoryOrderNo && page.factoryOrderNo)
        page.factoryOrderNo->setText(QLatin1String(found->factoryOrderNo));
    if (found->classification && page.classification)
        page.classification->setCurrentIndex(GoOrderClassificationIndex(QLatin1String(found->classification)));
    if (code == u"1-CORD-03")
        pages[pMassOrder].orderDate->clear();
    // This case needs a fixed order date. Its row has orderDateToday off, so the next step doesn't
    // replace the date with today's.
    if (code == u"1-CORD-04") {
        cmb_data_language->setCurrentText(QStringLiteral("en"));
        page.orderDate->setText(QStringLiteral("2016.03.21"));
    }
    // The text has to keep the format that dateOf reads, or the date would count as missing at the
    // start.
    if (page.orderDate && found->orderDateToday)
        page.orderDate->setText(qiro::ClockNow().date().toString(QStringLiteral("yyyy.MM.dd")));
    // Only the first date is tested, so a table row must give both dates or neither.
    if (page.requestFrom && found->requestFrom) {
        page.requestFrom->setText(QLatin1String(found->requestFrom));
        page.requestUntil->setText(QLatin1String(found->requestUntil));
    }
    // firstName stands for the whole customer block: where it exists, the fields below are set
    // without further null checks.
    if (!page.firstName || found->customer == None)
        return;
    struct TSample
    {
        const char *company, *first, *last, *country, *postcode, *city, *street, *phone, *fleet;
    };
    const TSample privateCustomer{"", "Péter", "Szabó", "HU", "1118", "Budapest", "Bartók Béla út 112.",
                                  "+36 30 555 1234", ""};
    const TSample company{"Duna Flotta Kft.", "Katalin", "Kiss", "HU", "2000", "Szentendre", "Dózsa György út 8.",
                          "+36 26 555 0800", "FL-204518"};
    const TSample empty{"", "", "", "", "", "", "", "", ""};
    // Private and PrivateWithPhone share one sample; which of its fields are really written is
    // decided by the two flags below.
    const TSample &s = found->customer == Company ? company : found->customer == Emptied ? empty : privateCustomer;
    // A case presets only the fields it names; the rest keeps what the user typed.
    const bool withPhone = found->customer != Private;
    // For both private kinds the company and fleet code are left alone rather than emptied, so
    // earlier input there survives unless a case clears it explicitly below.
    const bool companyData = found->customer == Company || found->customer == Emptied;
    if (companyData) {
        page.company->setText(QString::fromUtf8(s.company));
        page.fleetCode->setText(QString::fromUtf8(s.fleet));
    }
    page.firstName->setText(QString::fromUtf8(s.first));
    page.lastName->setText(QString::fromUtf8(s.last));
    page.country->setText(QString::fromUtf8(s.country));
    page.postcode->setText(QString::fromUtf8(s.postcode));
    page.city->setText(QString::fromUtf8(s.city));
    page.street->setPlainText(QString::fromUtf8(s.street));
    if (withPhone)
        page.phone->setText(QString::fromUtf8(s.phone));
    // Otherwise this case has the same values as 1-CORD-01, which keeps a company name already on
    // the page.
    if (code == u"1-ORD-01")
        page.company->clear();
    // The request dates were already cleared through the empty texts in the table row; the order
    // date has no such column and is cleared here.
    if (found->customer == Emptied)
        page.orderDate->clear();
    // The private presets don't touch company and fleet code, so this case empties them itself,
    // together with the destination key, which no table column covers.
    if (code == u"1-CORD-04") {
        page.company->clear();
        page.fleetCode->clear();
        page.destinationKey->clear();
    }
}
