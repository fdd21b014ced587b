#pragma once
// What the vehicle report windows share: the right of a kind's reports, the brand filter
// bound to the session's brands, a date edit's day, the window they open over, and the
// workbook filled from a template.

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QObject;
class TZButton;
class TZRpcClientDBQuery;
class TZOVLocalProvider;
class TZOVOfficeProvider;
class TZOVSpreadSheet;
class QWidget;
class TZDateEdit;
class TZDBLookupComboBox;

// Mode 1 new vehicles ("ncar_func_report_view"), 2 used ones ("ucar_func_report_view");
// false after the no-right message.
bool CheckVhcReportRight(int mode);
// The brand filter of a report window ("dbc_brand", keyed by BRAND_ID, showing BRAND) and
// its label "Márka".
TZDBLookupComboBox *CreateVhcReportBrand(QWidget *parent, QLabel *&label);
// The session's brands with the session's brand chosen, changeable with the right
// "modify_system_brand"; hidden with its label for used vehicles (mode 2).
void BindVhcReportBrand(TZDBLookupComboBox *lookup, QLabel *label, int mode);
// The workbooks show the brand filter only where the main window shows its brand box.
void FollowMainWindowBrand(TZDBLookupComboBox *lookup, QLabel *label);
// The day of a date edit; invalid while it is empty.
QDate VhcReportDay(TZDateEdit *edit);
// The program's main window, else the active one.
QWidget *VhcReportOwner();

// A workbook of a report: the template of the code (the session's brand, for the
// provider's office package) filled by fill into a new document, saved in the session's
// temporary folder and opened by the desktop. Empty when there is no template (the
// template lookup told why) or filling failed ("Error %s with message %s" shown).
// before, when given, runs once the template is found and may stop the run (false).
QString RunVhcWorkbook(QWidget *owner, TZOVOfficeProvider *provider, const QString &templateCode,
                       const std::function<void(TZOVSpreadSheet &sheet)> &fill,
                       const std::function<bool()> &before = {});

// A report query held by its window, on the registers' session.
TZRpcClientDBQuery *CreateVhcReportQuery(std::unique_ptr<TZRpcClientDBQuery> &query, QObject *owner,
                                         const char *name, const QStringList &sql);

// The period group of a workbook window ("Időszak" with "Dátumtól", "Dátumig" and "&---")
// and its row of "&Ok" (the default) and "Cancel" (rejects the window).
struct TVhcWorkbookControls
{
    QGroupBox *grp_period = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *btn_set_date = nullptr, *b_save = nullptr, *b_cancel = nullptr;
    QHBoxLayout *buttons = nullptr;
};
TVhcWorkbookControls CreateVhcWorkbookControls(QDialog *window);
// The period dialog on the two dates, starting with last week, titled by the group.
void ShowVhcWorkbookPeriod(const TVhcWorkbookControls &controls);

// The office package of the other-reports menu while it is open: the report windows it
// opens take its choice.
TZOVLocalProvider *&VhcOtherReportsProvider();
// A report window's provider takes the menu's package when the menu is open.
void TakeVhcOtherReportsKind(TZOVLocalProvider *provider);
