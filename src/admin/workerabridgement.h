#pragma once
// Merging a worker recorded twice: the chosen worker (source) goes into the one the
// register had current (target); the server moves what refers to the source.

#include "controls/zform.h"

class QPlainTextEdit;
class TZButton;
class TZEdit;

class Tworker_abridgement_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworker_abridgement_frm(QWidget *owner, int targetId);

    TZEdit *ceSourceObject = nullptr;
    TZButton *ceSourceButton = nullptr;
    TZEdit *ceTargetObject = nullptr;
    QPlainTextEdit *mTargetObject = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    int SourceId() const { return m_sourceId; }
    int TargetId() const { return m_targetId; }
    // The worker picker on the source field's text.
    void ChooseSource();
    void b_okClick();

private:
    int m_sourceId = 0;
    int m_targetId = 0;
    bool m_choosing = false;
};

// True when a merge was carried out.
bool ShowWorkerAbridgement(QWidget *owner, int targetId);
