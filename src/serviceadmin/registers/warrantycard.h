#pragma once
// The warranty card's templates (`Tjotallas_frm`, "Jótálási jegy "): the header and the
// body the workshop's warranty card is printed from, rich text kept in the server's
// file store ("rtf/jotallas_head.rtf", "rtf/jotallas_body.rtf") with their print heights
// in jotalas_rtf. Saving needs the right service_params.

#include "controls/zform.h"

class QSpinBox;
class QTextEdit;
class QWidget;
class TZButton;

class Tjotallas_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tjotallas_frm(QWidget *owner = nullptr);

    QWidget *pnl_top = nullptr;
    QWidget *pnl_bottom = nullptr;
    QSpinBox *ud_header = nullptr;
    QSpinBox *ud_body = nullptr;
    QTextEdit *re_head = nullptr;
    QTextEdit *re_body = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    // The highest the header, the body and the top panel may reach together.
    static constexpr int kMaxHeight = 1043;

    // Reads the heights and the two templates.
    void Load();
    // Stores both templates and their heights; false (after the error) when it failed.
    bool Save();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void headerHeightChanged(int value);
    void bodyHeightChanged(int value);
    void fitWindow();
    int m_header = 0, m_body = 0;
    bool m_sizing = false;
};

void ShowWarrantyCardTemplates();
