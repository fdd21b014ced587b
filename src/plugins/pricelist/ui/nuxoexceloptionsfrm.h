#pragma once
// The small frame a workbook source shows in its data-source step: a button that brings the
// office with the workbook to the front. Its hidden check button does nothing.

#include <QFrame>

class QPushButton;

namespace nuxo {

class TExcelSourceEngine;

class TExcelOptionsFrm : public QFrame
{
    Q_OBJECT
public:
    explicit TExcelOptionsFrm(QWidget *parent = nullptr);
    QPushButton *ShowBtn = nullptr;
    QPushButton *CheckBtn = nullptr;
};

// The workbook source's options frame, placed in parent and filling it: its show button shows
// the source's workbook.
TExcelOptionsFrm *CreateExcelOptionsFrame(TExcelSourceEngine *engine, QWidget *parent);

} // namespace nuxo
