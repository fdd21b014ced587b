#pragma once
// The lookup lists of the service administration's search windows: a list bound to its
// control, and the checked keys of a check list as integers.

#include <QList>

#include <functional>

class QLabel;
class QObject;
class TZComboEdit;
class QWidget;
class TDataSource;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZDBLookupControl;

// Binds and opens the list; a list the server does not answer leaves the control empty.
void SaBindLookup(TZDBLookupControl *control, const std::function<TDataSource *()> &source);
// The checked keys; none while the list is not open.
QList<int> SaCheckedIds(TZDBCheckComboBox *list);
// Checks the second states of the checked repair-order statuses (9 brings 18, 12
// brings 19) where the list has them.
void SaCheckLinkedStatuses(TZDBCheckComboBox *list);
// Site and brand boxes are offered where the main window shows its own; the brand
// can be changed only with the right "modify_system_brand".
void SaFollowMainWindowBoxes(QWidget *site, QLabel *siteLabel, QWidget *brand, QLabel *brandLabel);
// The brand box (and its caption) alone, as above.
void SaFollowMainWindowBrand(QWidget *brand, QLabel *brandLabel);

// A caption of the language file, and a lookup box on its key and list fields: the filter
// rows of the report windows.
QLabel *SaLabel(QWidget *parent, int textId, const char *text);
TZDBLookupComboBox *SaLookupBox(QWidget *parent, const char *name, const char *keyField, const char *listField);
// The check list of brands (BRAND_ID, BRAND) that takes several.
TZDBCheckComboBox *SaBrandCheckBox(QWidget *parent, const char *name);
// Fills the brand list with the system brands of the session's site and checks the
// session's brand.
void SaFillBrandBox(TZDBCheckComboBox *brands);
// A customer box of a search: its button opens the chooser; typing forgets the chosen
// customer (*id = 0), opens the chooser once the system parameter auto_cussearch_char's
// number of characters is typed, and reports the change.
void SaWireCustomerBox(TZComboEdit *edit, QObject *context, int *id, const std::function<void()> &choose,
                       const std::function<void()> &changed);
