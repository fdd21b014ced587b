#pragma once
// A query of the parts windows on the session's application connection, with the data
// source its grid or lookup shows.

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QComboBox;
class QObject;
class QVariant;
class TDataSource;
class TZRpcClientDBQuery;

std::unique_ptr<TZRpcClientDBQuery> NewPartsQuery(QObject *owner, std::unique_ptr<TDataSource> &source);
// Opens the query on the text with its named parameters (typed by their values).
void OpenPartsQuery(TZRpcClientDBQuery &query, const QString &sql, const QVariantMap &params);

// The statistical code type of the slow-moving status (code "HOSPICE"), read once and
// kept for the session; 0 when the system has none.
int HospiceStatcodeTypeId();

// Fills a single-key box from a list: an empty first row (key 0), then the rows; the
// key chosen before stays chosen when the new rows hold it.
void FillPartsCombo(QComboBox *combo, TDataSource *source, const char *keyField, const char *textField);

// A flag column of the parts tables: set when it holds anything but blanks ("X", "1", "I").
bool PartsFlagSet(const QVariant &value);

class QWidget;
class TZcxGridDBTableView;

// A voucher window's size and its grid's columns as the user last left them, kept per user
// under the grid's layout name; nothing is kept once the user has logged out.
void LoadVoucherLayout(QWidget *window, const QString &gridLayoutName, TZcxGridDBTableView *grid);
void SaveVoucherLayout(QWidget *window, const QString &gridLayoutName, TZcxGridDBTableView *grid);

// The site box of a parts report: the sites, the own site chosen when asked, shown with
// its label only where the main window lets the user choose a site.
void FillPartsSiteCombo(QComboBox *combo, QWidget *label, bool ownSite);
// The site chosen in such a box; 0 while it is hidden or empty.
int PartsSiteComboKey(const QComboBox *combo);

class QAbstractButton;
class TZDBCheckComboBox;

// A click that runs an action of a parts window; a failure goes to the error trap of
// the window.
void ConnectPartsAction(QAbstractButton *button, QWidget *window, std::function<void()> action);
// A multiple-choice box over a list's key field, showing its DESCRIPTION.
TZDBCheckComboBox *NewPartsCheckList(QWidget *parent, const char *name, const char *keyField);
// The positive integer keys checked in such a box; none while it is hidden.
QList<int> PartsCheckListKeys(const TZDBCheckComboBox *box);

// A default supplier given to a part window: the partner's name, how a refusal names it
// (the name, or the id when it has none) and whether the part-supplier list holds it.
struct TPartSupplierCheck
{
    QString name, named;
    bool listed = false;
};
TPartSupplierCheck CheckPartSupplier(int supplierId);

// The brand's own title of its factory part-group codes (blank ones trimmed away); empty
// when the brand has none or none is given.
QString BrandFactoryStatcodeTitle(int brandId);

// Whether typing made a partner edit's text reach the installation's auto-search length
// (auto_cussearch_char): the last character typed, not one deleted down to it.
bool TypedToAutoSearchLength(const QString &text, qsizetype previousLength);
