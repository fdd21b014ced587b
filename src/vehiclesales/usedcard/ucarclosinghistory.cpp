/*
 * Shows the closing history of one vehicle in a modal log window. The class only hands a query and
 * its column captions to TNcarLogForm.
 */
#include "vehiclesales/usedcard/ucarclosinghistory.h"

#include "base/langtext.h"

#include <QApplication>

Tucar_closing_history_frm::Tucar_closing_history_frm(QWidget *owner, TZRpcClientDBSession *session)
    : TNcarLogForm(owner, session)
{
    setObjectName(QStringLiteral("ucar_closing_history_frm"));
    setWindowTitle(GetLangText(2204662, QStringLiteral("Lezárás napló")));
    // The row id doubles as the order number, so the numbers rise down the list but may have gaps,
    // such as 41 and then 57.
    setUp(QStringLiteral("select h.*, h.ucar_closing_history_id chronological_order, "
                         "paramsname('UCAR_CUSTOMER_STATUS', NULL, h.customer_status) customer_status_desc "
                         "from ucar_closing_history h where h.basic_data_id = :pid order by h.ucar_closing_history_id"),
          {{QStringLiteral("CHRONOLOGICAL_ORDER"), GetLangText(-30000, QStringLiteral("Időrendi sorrend"))},
           {QStringLiteral("CLOSING_DATE"), GetLangText(2204511, QStringLiteral("Módosítás dátum"))},
           {QStringLiteral("CLOSING_USR_NAME"), GetLangText(2204512, QStringLiteral("Ügyintéző"))},
           {QStringLiteral("CUSTOMER_STATUS_DESC"), GetLangText(2204513, QStringLiteral("Státusz"))}});
}

void ShowUcarClosingHistory(const QString &basicDataId, TZRpcClientDBSession *session)
{
    // The session is only passed on. OpenFor has to come before exec, which blocks until the
    // window is closed.
    Tucar_closing_history_frm window(QApplication::activeWindow(), session);
    window.OpenFor(basicDataId);
    window.exec();
}
