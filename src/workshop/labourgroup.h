#pragma once
// The labour catalogue's group mode for a repair order: below the tree, the repair
// order's jobs with the norm lines of the current job (its labour items and the lines
// collected for it), and the worker split of the repair order. Lines are collected in a
// temporary table of the server and become work items only when the user confirms;
// closing the window drops whatever was collected.

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

class QComboBox;
class QTableWidget;
class TLabourSplitPanel;
class TZButton;
class TZCustomNumEdit;
class TZPageControl;
class TZTabSheet;

// A labour of the catalogue as the group mode collects it.
struct TGroupLabour
{
    int labourId = 0;
    int categoryId = 0; // the labour's own category (0: none)
};

class TLabourGroupPanel : public QWidget
{
    Q_OBJECT
public:
    TLabourGroupPanel(int workOrderId, int jobId, int categoryId, QWidget *parent = nullptr);
    ~TLabourGroupPanel() override;

    // The grid's columns.
    enum Column
    {
        ColCode,
        ColDescription,
        ColQuantity,
        ColUnit,
        ColCategory,
        ColWorker,
        ColumnCount
    };

    TZPageControl *pc = nullptr;
    TZTabSheet *ts_norm = nullptr, *ts_workers = nullptr;
    QTableWidget *g_job = nullptr, *g_lines = nullptr;
    QComboBox *dcb_oradij = nullptr;
    TZButton *b_del = nullptr, *b_mod = nullptr, *b_ok = nullptr;
    TLabourSplitPanel *workers = nullptr;

    int CurrentJob() const;
    int CategoryId() const;
    // The lines of the current job as the grid holds them (upper-case names).
    const QList<QVariantMap> &Lines() const { return m_lines; }
    int CurrentLine() const;
    // Shows the short codes (and lets a line be added by its short code).
    void SetShortMode(bool value);
    void SetShortCodeFilter(int modelId, int brandId, bool emptyNodes);

    // A labour chosen in the tree becomes a line of the current job; false when
    // nothing was written (no category, no job, a refusal of the server).
    bool AddLabour(const TGroupLabour &labour);
    // A new grid line in short-code mode, its code to be chosen from the list.
    void AppendShortCodeLine();
    // Chooses the short code of an appended line (a row of the list by its labour id).
    bool ChooseShortCode(int row, int labourId);
    // Writes the line at the row after its category or worker changed.
    void WriteLine(int row);
    void DeleteLine();
    void ModifyLine();
    // Turns the collected lines into work items; true when written.
    bool Confirm();
    // Removes every collected line and the worker split of the repair order.
    void DropCollected();
    void LoadLines();

signals:
    void Confirmed();

private:
    void LoadJobs(int jobId);
    void FillLineRow(int row);
    void UpdateButtons();
    void ShowServerError(const std::exception &e);
    QList<QVariantMap> ShortCodeRows();

    int m_workOrderId = 0;
    int m_rememberedLabour = 0;
    int m_modelId = 0, m_brandId = 0;
    bool m_emptyNodes = false;
    bool m_shortMode = false;
    bool m_filling = false;
    QList<QVariantMap> m_lines;
    QList<QVariantMap> m_categories, m_siteWorkers;
    QList<QVariantMap> m_shortCodes;
    bool m_shortCodesLoaded = false;
};

// "Category": the labour category of a norm line and, for a labour without norm hours,
// its quantity; true on OK.
class Tlab_cat_mod_frm : public TZForm
{
    Q_OBJECT
public:
    Tlab_cat_mod_frm(int categoryId, double quantity, bool quantityEditable, QWidget *owner = nullptr);

    QComboBox *dcb_cat = nullptr;
    TZCustomNumEdit *ce_quantity = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    void b_okClick();
};

bool EditNormItemCategory(int &categoryId, double &quantity, bool quantityEditable);
