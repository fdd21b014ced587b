#pragma once
// What the job editor and the campaign lists ask of the bookings: why a recall campaign is
// not needed ("Adja meg az akció nem elvégzésének okát!"), and a fixed-price service menu
// found by quick search added as a job of a repair order or an advance booking.

#include "controls/zform.h"

#include <QString>

class QLineEdit;
class TZButton;
struct TFcjQuickSearchJob;

class Tcallback_reg_memo_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcallback_reg_memo_frm(const QString &text, QWidget *owner = nullptr);
    QLineEdit *e_memo = nullptr;
    TZButton *btn_ok = nullptr, *btn_cancel = nullptr;
};

// The edited reason on OK, the given text otherwise.
QString AskCallbackReason(QWidget *owner, const QString &text);
// The quick search of the service menus; a chosen menu becomes a job (true, also after a
// refusal that was shown); a chosen text that is no menu goes into the edit.
bool AddFcjJobByQuickSearch(TFcjQuickSearchJob &request);
