#pragma once
// The sales statistics ("Értékesítési statisztika"): last year's result, this year's
// plan and result month by month, the CRM activities of each task category, and the
// selected month by salesperson; sales managers enter the year's plan and each
// salesperson's share of it here.

#include "controls/zform.h"

#include <QDate>

#include <array>
#include <memory>

class TZBarChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class TZButton;
class TZDateIntervalEdit;
class TZMemTable;

class Tstatistics_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tstatistics_frm(QWidget *owner = nullptr);
    ~Tstatistics_frm() override;

    QComboBox *cb_agazat = nullptr; // "Új", "Használt", "Mindkettő"
    QComboBox *cb_fact = nullptr;   // "Szerződéskötés", "Átadás"
    QLabel *l_year = nullptr;
    TZButton *b_prev = nullptr;
    TZButton *b_next = nullptr;
    TZDateIntervalEdit *detail_date = nullptr;
    QCheckBox *chk_all = nullptr;
    QTableWidget *g_year = nullptr;
    QTableWidget *g_month = nullptr;
    TZBarChart *chart = nullptr;
    QLabel *l_year_result = nullptr;
    QLabel *l_month_result = nullptr;
    TZButton *b_save = nullptr;
    TZButton *b_print = nullptr;
    TZButton *b_export = nullptr;
    TZButton *b_close = nullptr;

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    // The row kinds 1 to 8 (last year, plan, result, categories 5, 1, 4, 2, 3).
    bool KindOn(int kind) const { return m_on[size_t(kind - 1)]; }
    void ToggleKind(int kind);
    // The sector parameter (4, 5 or 0 for both) and the result category (2 or 3).
    int Sector() const;
    int ResultCategory() const;
    // Refreshes the year grid and chart, the month grid, or both; false when the
    // question about unsaved changes was answered and the save refused.
    void Refresh(bool year, bool month);
    bool Save();
    void StepYear(int delta);
    void detail_dateChange();
    void chk_allClick();
    void b_closeClick();
    // The row of a kind in the year grid (-1 when not shown).
    int YearRow(int kind) const;

protected:
    void reject() override;

private:
    void loadYear(const QString &userIds, double quota);
    void loadMonth();
    void fillChart();
    void updateEditable();
    void monthCellChanged(int row, int column);
    void yearCellChanged(int row, int column);
    bool askPendingSave();
    QColor kindColor(int kind) const;
    QString kindName(int kind) const;
    std::unique_ptr<TZMemTable> m_yearRows;
    std::unique_ptr<TZMemTable> m_monthRows;
    std::array<bool, 8> m_on{};
    int m_year = 0, m_month = 0, m_loadedYear = 0, m_loadedMonth = 0;
    int m_lastFullYear = 0;
    bool m_busy = false;
    bool m_shown = false;
};

void ShowSalesStatistics();
