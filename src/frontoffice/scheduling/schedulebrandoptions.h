#pragma once
// The scheduler options of a brand ("Időnaptár beállítások"): the working day, the row
// step and refresh interval of the planning board and the colours of bookings, repair
// orders and tasks. Empty or zero values show their defaults; OK writes the row and keeps
// the dialog open with the typed values when the write fails.

#include "controls/zform.h"

#include <QList>

class QComboBox;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class TZButton;
class TZPanel;

class Tschedule_brand_options_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tschedule_brand_options_frm(QWidget *owner = nullptr);

    QComboBox *dbc_brand = nullptr;
    TZPanel *pnlEdit = nullptr;
    QTimeEdit *dpStartTime = nullptr;
    QTimeEdit *dpEndTime = nullptr;
    QSpinBox *spe = nullptr;
    QSpinBox *spe_refresh_time = nullptr;
    // The colour editors by option field name.
    QToolButton *ColorEdit(const QString &field) const;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;

    // Selects the brand and loads its row once.
    void SetBrand(int brandId);
    void SetReadOnly(bool readOnly);
    int BrandId() const;
    quint32 ColorValue(const QString &field) const;
    void SetColorValue(const QString &field, quint32 value);
    void btn_OkClick();

private:
    void load();
    QList<QToolButton *> m_colors;
    bool m_loading = false;
};

void ShowScheduleBrandOptions(int brandId, bool readOnly, QWidget *owner = nullptr);
