#pragma once
// The debug options of the plug-in for the people who maintain the workbooks' macros: the
// framework's inspection window, the call trace and the SQL log (saved into the documents
// folder) and the debug mode of the compare and generate steps.

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace ade {
class TADEDebugFrame;
class TADEProgressIndicator;
} // namespace ade

namespace nuxo {

class TZAVarTreeFrm;

class TZADebugFrm : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *kProcLogFile = "NUXO_PROC.TXT";
    static constexpr const char *kSqlLogFile = "NUXO_SQL.TXT";

    TZADebugFrm(QWidget *owner, ade::TADEDebugFrame *debugFrame, ade::TADEProgressIndicator *progress,
                TZAVarTreeFrm *varTree = nullptr);

    void ProcLogBtnClick();
    void SQLLogBtnClick();
    // The documents folder with its closing separator.
    static QString LogFolder();

private:
    // The log buttons' captions follow whether each log runs.
    void ShowLogStates();
    ade::TADEDebugFrame *m_debugFrame;
    ade::TADEProgressIndicator *m_progress;
    TZAVarTreeFrm *m_varTree;
    QPushButton *m_procLog = nullptr;
    QPushButton *m_sqlLog = nullptr;
    QCheckBox *m_debugMode = nullptr;
};

} // namespace nuxo
