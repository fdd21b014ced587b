#pragma once
// The values a window writes into a temporary voucher head or item (the server's
// move_temp_head and move_temp_item rows). Keys and counters of 0 travel as null,
// as do dates that are not set; amounts travel as double, as everywhere in the program.

#include <QDateTime>
#include <QString>

struct TMoveTempHead
{
    QString memo, memo2, delegat, footerString, supplyVoucher;
    QDateTime creDate, performDate, vatDate, deadline, tenTime;
    int costCover = 0, carId = 0, customer = 0, cusVer = 0, otherSite = 0;
    QString prefix;
    int prefixYear = 0, prefixSerial = 0, originalId = 0;
    double deposit = 0;
    int paytypeId = 0, serviceType = 0, invoiceId = 0;
    QString orderNo;
    int siteId = 0, ownCostCoverId = 0;
    double insurance = 0;
    int insuranceId = 0, currencyId = 0;
    double rate = 0;
    int bankId = 0, agentId = 0;
    bool counter = false, voucherListPrice = false;
    int shipmentAddressId = 0;
    QString discountS;
    int shipmentTypeId = 0;
    int pexport = 0;
    QString casco;
    bool cashSettlement = false;
    int calculationCurrencyId = 0;
    double calculationCurrencyRate = 0;
    QString bankAccount, variableSymbol;
    bool payableFlag = false;
    QString payableMemo;
    bool printFreestore = false;
    int orderStateId = 0;
    bool printMarginCode = false;
};

struct TMoveTempItem
{
    QString orderNo;
    int itemNo = 0;
    int arvId = 0, partId = 0;
    QString description;
    double quantity = 0, qMultiplayer = 0;
    QString locator, locator1;
    double price = 0, value = 0, currPrice = 0, currNetto = 0, currVat = 0;
    int discountId = 0;
    double discount = 0;
    int taxId = 0;
    double taxValue = 0, taxRate = 0;
    QString memo;
    int supOrder = 0, buyerOrder = 0, tender = 0, storeMove = 0, wkfItem = 0;
    int fromType = 0, fromId = 0, toType = 0, toId = 0, fromId1 = 0, toId1 = 0;
    int originalId = 0, originalInvId = 0, unitId = 0;
    QDateTime date1, date2;
    QString serialNumber;
    int kshId = 0, agentId = 0, costCoverId = 0;
    QString lstHide;
    QString projectGuid;
    QString infoMemo;
    bool mayReturnVat = false, vhcFactoryInvIndicator = false;
    int supOrderType = 0;
    double addCharge = 0;
    bool sellPrice1 = false, discountToPrice = false;
    double calculationValueBr = 0, rate = 0;
    int pmDiscountId = 0;
    double referenceSupplPrice = 0;
    QDateTime itemDate;
    int sprintSaleTypeId = 0;
    int toTypeX = 0, toIdX = 0;
    double quantityX = 0;
    QString locatorX;
    int currDecimal = 0, depositId = 0, catId = 0, witemDivide = 0;
    QString variableSymbol, shipmentNoteNum, orderReferenceNum, supplierInvoiceNumber, quickCikkszam;
    bool notPrevInvoice = false, writeChangePart = false;
    // How the server treats the sale price of the change part: "S", "0" or empty.
    QString changeSellprice;
    int changePartItem = 0;
};
