#pragma once
// Merging basic-type records entered twice: the record to delete is folded into the
// one that stays by the table's merge procedure on the server. The fuel register has
// a dialog of its own (Tfuel_abridgement_frm); the model, model-year, type, gearbox,
// design, drive and engine-type registers share Tfrm_basic_type.

#include "controls/zform.h"
#include "vehicles/basictypes/basictypes.h"

class QGroupBox;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;

// The dialog both merges are built on.
class TBasicTypeMergeDialog : public TZForm
{
    Q_OBJECT
public:
    TBasicTypeMergeDialog(qiro::vehicles::TBasicType type, QWidget *owner);

    qiro::vehicles::TBasicType Type;
    QString Procedure;
    int TargetId = 0, SourceId = 0;
    QGroupBox *gbTarget = nullptr, *gbSource = nullptr;
    TZComboEdit *ceTarget = nullptr, *ceSource = nullptr;
    QPlainTextEdit *mTarget = nullptr, *mSource = nullptr;
    TZButton *bOk = nullptr, *bCancel = nullptr;

    void ceSourceButtonClick();
    void ceSourceExit();
    virtual void bOkClick() = 0;

protected:
    bool runMerge(bool warningsFormatted);

private:
    bool m_inExit = false;
    // The chooser is open: leaving the edit for it does not open a second one.
    bool m_choosing = false;
};

class Tfrm_basic_type : public TBasicTypeMergeDialog
{
    Q_OBJECT
public:
    Tfrm_basic_type(qiro::vehicles::TBasicType type, QWidget *owner);
    void bOkClick() override;
};

class Tfuel_abridgement_frm : public TBasicTypeMergeDialog
{
    Q_OBJECT
public:
    explicit Tfuel_abridgement_frm(QWidget *owner);
    void bOkClick() override;
};

// The detail lines of a basic-type row (label: value, one per line).
QString BasicTypeDetailLines(qiro::vehicles::TBasicType type, const QVariantMap &row);
// True when the merge ran.
bool MergeFuel(int keepId, const QString &keepName);
bool ShowBasicTypeMerge(qiro::vehicles::TBasicType type, int keepId, const QString &keepName,
                        const QString &detailLines);
// The registers' "Összevezetés" button: the current row stays.
void BasicTypeMergeClick(qiro::vehicles::TBasicType type, TMasterRegisterForm &window);
