#pragma once
// The merge of two parts ("Összevezetés"): the part the caller shows stays, the part the
// user chooses is merged into it and deleted by the server.

#include "controls/zform.h"

#include <QString>

class QLineEdit;
class TZButton;

struct TPartMergeArgs
{
    QWidget *owner = nullptr;
    int keptPartId = 0, partGroupId = 0, defaultSupplierId = 0;
    // The criteria the part to delete starts with.
    QString numberCriterion, nameCriterion;
    QString keptNumber, keptName;
};

class Tart_abridgement_frm : public TZForm
{
    Q_OBJECT
public:
    Tart_abridgement_frm(const TPartMergeArgs &args, QWidget *owner = nullptr);

    QLineEdit *ceTarget = nullptr, *mTarget = nullptr, *ceSource = nullptr, *mSource = nullptr;
    TZButton *b_source = nullptr, *bOk = nullptr, *bCancel = nullptr;
    int SourcePartId() const { return m_sourceId; }

    void chooseSource();
    void bOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList statcodes(int partId) const;

    int m_keptId = 0, m_groupId = 0, m_supplierId = 0, m_sourceId = 0;
};

// Opens the merge; true when the parts were merged.
bool OpenPartMerge(const TPartMergeArgs &args);
