#pragma once
// The constant series themselves (the hand-kept series a BOX data row can name): their
// names, units and module ids; a series is marked deleted and restored, never removed.

#include "controls/zform.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QWidget;
class TZButton;

class TFrmBmiKonsteditor : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmBmiKonsteditor(QWidget *parent = nullptr);
    QTableWidget *grid = nullptr;
    QWidget *editPanel = nullptr, *buttonPanel = nullptr;
    QLineEdit *edMegnevezes = nullptr, *edMertek = nullptr, *edModul = nullptr;
    QCheckBox *cbToroltek = nullptr;
    TZButton *btnUj = nullptr, *btnModosit = nullptr, *btnTorol = nullptr, *btnKilepes = nullptr, *btnFelir = nullptr,
             *btnMegsem = nullptr;
    void refresh();

private:
    void edit(bool isNew);
    void felir();
    void torol();
    void closePanel();
    QString currentId() const;
    bool m_new = false;
};

// The constant series window, modal.
void ShowConstantSeriesEditor();
