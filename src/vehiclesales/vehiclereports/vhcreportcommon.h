#pragma once
// What the vehicle report windows share: the right of a kind's reports, the brand filter
// bound to the session's brands, a date edit's day, and the window they open over.

#include <QDate>

class QLabel;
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
// The day of a date edit; invalid while it is empty.
QDate VhcReportDay(TZDateEdit *edit);
// The program's main window, else the active one.
QWidget *VhcReportOwner();
