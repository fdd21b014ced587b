#pragma once
// What the parts report windows share: the window size kept per user, and a period of
// two date edits set from days (an invalid day empties its edit).

class QDate;
class TZDateEdit;
class TZForm;

void ReportLoadSize(TZForm *window);
void ReportSaveSize(TZForm *window);
void ReportSetPeriod(TZDateEdit *from, TZDateEdit *to, const QDate &fromDay, const QDate &toDay);
