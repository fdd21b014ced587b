#pragma once
// What the inter-site move voucher and its two item editors share: texts by id with their
// defaults, the locator edit, the check of a destination locator (required where the
// system asks for one, never another part's place while that part is on stock there) and
// the soft disabling of a field that keeps its value.

#include <QList>
#include <QString>
#include <QVariantMap>

class QLineEdit;
class QWidget;

namespace qiro::parts {

// What is typed into the edit is kept in upper case, the caret where it was.
void KeepUpperCase(QLineEdit *edit);
// An upper-case locator edit as long as the system's locators may be.
QLineEdit *NewLocatorEdit(QWidget *parent);
// The field shows its value but takes no input.
void SoftDisable(QWidget *field, bool disabled);
// The locator the part is to get in the store: refused (message, focus) when the system
// needs a locator and an editable one is empty, and when unique locators are kept and it
// belongs to another part with stock there (one without stock only asks).
bool CheckDestinationLocator(QLineEdit *locator, int storeId, int partId);
// The stores of the site that hold parts (kinds 1 and 4) and serve the session's make, by
// code: STOCK_ID, N (code and name) and STORETYPE_ID.
QList<QVariantMap> SitePartsStores(int siteId);

} // namespace qiro::parts
