/*
 * Looks up the live attachment type coded discount_contract and the customer's name, then opens
 * the attachment window narrowed to both.
 */
#include "parts/master/discounts/discountattachments.h"

#include "masterdata/attachments/attachmentform.h"
#include "masterdata/register/masterregister.h"

#include <QVariantMap>

using namespace qiro::masterdata;

void ShowDiscountContractAttachments(int customerId, bool canEdit)
{
    // The filter is built around the customer, so id 0 opens nothing.
    if (customerId == 0)
        return;
    const QVariantMap type = RegisterQueryRow(
        QStringLiteral("select attachment_type_id, paramsname('ATTACHMENT_TYPE', :l, attachment_type_id) name from "
                       "attachment_type where attachment_type_code = 'discount_contract' and deleted is null"),
        {{QStringLiteral("l"), RegisterLanguageId()}});
    TAttachmentFilterRec filter;
    filter.CusId = customerId;
    filter.CusName = RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                      {{QStringLiteral("c"), customerId}})
                         .value(QStringLiteral("CUS_NAME"))
                         .toString();
    // A row without this column reads as type id 0. The name is matched in capitals, as Oracle
    // returns unquoted columns.
    filter.AttachmentTypeId = type.value(QStringLiteral("ATTACHMENT_TYPE_ID")).toInt();
    ShowAttachmentFormForFilter(0, filter, canEdit, canEdit, 0, false, RegisterSession(), true);
}
