#pragma once
// The auxiliary labels of a report ("Technikai, segéd számító BOX-ok"): the labels of no
// row, which are never printed and serve other labels' collectors; new, changed and
// deleted through the label dialog, a delete asking when other labels refer to one.

#include "controls/zform.h"

class QTableWidget;
class TZButton;

class Tfrmsegedcimkek : public TZForm
{
    Q_OBJECT
public:
    Tfrmsegedcimkek(const QString &reportId, const QString &reportKey, QWidget *parent = nullptr);
    QTableWidget *grid = nullptr;
    TZButton *btnUj = nullptr, *btnModosit = nullptr, *btnTorol = nullptr, *btnKilepes = nullptr;
    void refresh();
    void btnUjClick();
    void btnModositClick();
    void btnTorolClick();

private:
    QString currentId() const;
    QString m_report, m_key;
};

void ShowAuxiliaryLabels(const QString &reportId, const QString &reportKey);
