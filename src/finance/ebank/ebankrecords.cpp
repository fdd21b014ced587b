/*
 * Sends the fields of a statement head or of one item as named parameters to the insert procedure
 * whose name the base class holds. A head is saved first, because its Save brings back the id that
 * the items must carry. After that one item object can be filled and saved again and again.
 */
#include "finance/ebank/ebankrecords.h"

#include "masterdata/register/masterregister.h"

// An unset date becomes a null variant. A set one is sent to the second: midnight on 5 March 2024
// goes as "2024-03-05 00:00:00".
QVariant TeBankRecord::DateValue(const QDateTime &value)
{
    return value.isValid() ? QVariant(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
}

TeBankStatementHead::TeBankStatementHead() : TeBankRecord(QStringLiteral("EBANK_STATEMENT_HEAD_INS")) {}

// The procedure name stays, so the object can be filled and saved again. The id of the last save
// is dropped as well.
void TeBankStatementHead::Clear()
{
    headId = bankId = formatId = 0;
    fileName.clear();
    clientAccountNumber.clear();
    clientShortName.clear();
    statementNumber.clear();
    openDate = closeDate = statementDate = QDateTime();
    openValue = closeValue = credit = debit = 0;
}

// Each call inserts a new record; the current head id is not sent. The last argument names the
// output parameter to bring back. If the procedure throws, headId keeps its old value.
void TeBankStatementHead::Save()
{
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        Procedure(),
        {{QStringLiteral("pBANK_ID"), bankId},
         {QStringLiteral("pFILENAME"), fileName},
         {QStringLiteral("pFORMAT_ID"), formatId},
         {QStringLiteral("pCLIENT_ACCOUNT_NUMBER"), clientAccountNumber},
         {QStringLiteral("pCLIENT_SHORT_NAME"), clientShortName},
         {QStringLiteral("pOPEN_DATE"), DateValue(openDate)},
         {QStringLiteral("pOPEN_VALUE"), openValue},
         {QStringLiteral("pCLOSE_DATE"), DateValue(closeDate)},
         {QStringLiteral("pCLOSE_VALUE"), closeValue},
         {QStringLiteral("pCREDIT"), credit},
         {QStringLiteral("pDEBIT"), debit},
         {QStringLiteral("pSTATEMENT_NUMBER"), statementNumber},
         {QStringLiteral("pSTATEMENT_DATE"), DateValue(statementDate)}},
        {QStringLiteral("pHEAD_ID")});
    // Should the output be missing, the empty variant reads as 0.
    headId = out.value(QStringLiteral("pHEAD_ID")).toInt();
}

TeBankStatementItem::TeBankStatementItem() : TeBankRecord(QStringLiteral("EBANK_STATEMENT_ITEM_INS")) {}

// Resets headId too, so it must be set again before the next Save. The text fields are cleared
// through a list of pointers, and a new one has to be added there or it would carry over into the
// next record.
void TeBankStatementItem::Clear()
{
    headId = position = 0;
    for (QString *s : {&bankItemId, &accountNumber, &voucherNumber, &partnerName, &accountingCode,
                       &accountingCurrCode, &originalCurrCode, &variableSymbol, &constantSymbol, &specificSymbol,
                       &memo1, &memo2, &avText})
        s->clear();
    accountingValue = originalValue = rate = 0;
    valutaDate = processDate = otherBankProcessDate = createDate = QDateTime();
}

// Needs headId from a saved head. Fields not set still go along, as 0, empty text or a null date.
void TeBankStatementItem::Save()
{
    qiro::masterdata::RunRegisterProc(Procedure(),
                                      {{QStringLiteral("pHEAD_ID"), headId},
                                       {QStringLiteral("pPOSITION"), position},
                                       {QStringLiteral("pBANK_ITEM_ID"), bankItemId},
                                       {QStringLiteral("pACCOUNT_NUMBER"), accountNumber},
                                       {QStringLiteral("pVOUCHER_NUMBER"), voucherNumber},
                                       {QStringLiteral("pPARTNER_NAME"), partnerName},
                                       {QStringLiteral("pACCOUNTING_CODE"), accountingCode},
                                       {QStringLiteral("pACCOUNTING_VALUE"), accountingValue},
                                       {QStringLiteral("pACCOUNTING_CURR_CODE"), accountingCurrCode},
                                       {QStringLiteral("pORIGINAL_VALUE"), originalValue},
                                       {QStringLiteral("pORIGINAL_CURR_CODE"), originalCurrCode},
                                       {QStringLiteral("pRATE"), rate},
                                       {QStringLiteral("pVARIABLE_SYMBOL"), variableSymbol},
                                       {QStringLiteral("pCONSTANT_SYMBOL"), constantSymbol},
                                       {QStringLiteral("pSPECIFIC_SYMBOL"), specificSymbol},
                                       {QStringLiteral("pVALUTA_DATE"), DateValue(valutaDate)},
                                       {QStringLiteral("pPROCESS_DATE"), DateValue(processDate)},
                                       {QStringLiteral("pOTHER_BANK_PROCESS_DATE"), DateValue(otherBankProcessDate)},
                                       {QStringLiteral("pCREATE_DATE"), DateValue(createDate)},
                                       {QStringLiteral("pMEMO1"), memo1},
                                       {QStringLiteral("pMEMO2"), memo2},
                                       {QStringLiteral("pAV_TEXT"), avText}});
}
