#pragma once
// The project merge ("Összevezetés"): the project that stays comes from the project
// window, the user chooses the one to be removed, and CONCATENATE_PROJECT moves
// everything of it to the one that stays.

#include "controls/zform.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace qiro::fleet {

class Tproject_concatenate_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tproject_concatenate_frm(QWidget *owner = nullptr);

    void SetTarget(const QString &id, const QString &name);
    void ceSourceButtonClick();
    void bOkClick();

    QString TargetID, SourceID;
    QLineEdit *ceTarget = nullptr, *ceSource = nullptr;
    QToolButton *ceSourceButton = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// True when the merge was done.
bool ShowProjectMerge(const QString &targetId, const QString &targetName);

} // namespace qiro::fleet
