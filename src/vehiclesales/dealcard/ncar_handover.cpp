// The hand-over page's two steps before the vehicle leaves (the final review and the
// agreed appointment): each step's box is ticked exactly when it has its user and date;
// ticking fills in the logged-in user and the server's day, unticking clears both.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QScopedValueRollback>

void TfrmNcar::connectHandOverSteps()
{
    struct Step
    {
        QCheckBox *done;
        TZComboEdit *user;
        TZDateEdit *date;
        int userPosition, datePosition;
    };
    const Step steps[] = {
        {cbRELEASE_FINAL_REVIEW, cmbeRELEASE_FINAL_REVIEW_USR, deRELEASE_FINAL_REVIEW_DATE, 177, 178},
        {cbRELEASE_SCHEDULE, cmbeRELEASE_SCHEDULE_USR, deRELEASE_SCHEDULE_DATE, 179, 180},
    };
    for (const Step &step : steps) {
        const auto complete = [step] {
            step.done->setChecked(step.user->CustomValue().toInt() != 0 && step.date->Date() != NoDate);
        };
        // A chosen user, an edited user or a changed date decide the box.
        connect(step.user, &TZCustomComboEdit::OnButtonClick, this, [this, complete] {
            if (!FLoading)
                complete();
        });
        connect(step.user, &QLineEdit::textEdited, this, [this, complete] {
            if (!FLoading)
                complete();
        });
        connect(step.date, &QLineEdit::textChanged, this, [this, complete, step] {
            if (FLoading)
                return;
            MarkFieldChanged(step.datePosition);
            complete();
        });
        connect(step.done, &QAbstractButton::toggled, this, [this, step](bool ticked) {
            if (FLoading)
                return;
            MarkFieldChanged(step.userPosition);
            MarkFieldChanged(step.datePosition);
            const QScopedValueRollback<bool> loading(FLoading, true);
            Tdata_mod *dm = Tdata_mod::Instance();
            if (ticked) {
                if (step.user->text().isEmpty() && dm) {
                    step.user->setText(dm->LoggedUserData().displayname.isEmpty()
                                           ? dm->LoggedUserData().username
                                           : dm->LoggedUserData().displayname);
                    step.user->SetCustomValue(dm->LoggedUserData().id);
                }
                if (step.date->Date() == NoDate)
                    step.date->SetDate(
                        qiro::ToDateTime((dm ? dm->GetServerDateTime().date() : qiro::ClockToday()).startOfDay()));
            } else {
                step.user->clear();
                step.user->SetCustomValue(0);
                step.date->SetDate(NoDate);
            }
        });
    }
}
