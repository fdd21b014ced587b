#pragma once
// The media cost input ("Média rögzítő"): what the dealership spends on each
// advertising medium, listed by criteria the user combines (media, a period, the
// description), saves and loads as named sets, and edited in the grid.

#include "crm/listeditor.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class TZDateEdit;
class TZDualListDialog;

class Tmedia_input2_frm : public TListEditorForm
{
    Q_OBJECT
public:
    explicit Tmedia_input2_frm(QWidget *owner = nullptr);
    ~Tmedia_input2_frm() override;

    // One criterion of the panel: its search code (1 media, 2 period, 3 description),
    // the comparison and the value controls of its kind.
    struct Criterion
    {
        int code = 0;
        QWidget *row = nullptr;
        QComboBox *cb_serachtype = nullptr;
        QListWidget *media = nullptr;
        TZDateEdit *from = nullptr;
        TZDateEdit *to = nullptr;
        QLineEdit *text = nullptr;
    };

    QGroupBox *gb_filter = nullptr;
    QComboBox *list_type1 = nullptr;
    TZButton *btn_search = nullptr;
    TZButton *b_delete_crit = nullptr;
    TZButton *b_sscsave = nullptr;
    TZButton *ZButton1 = nullptr; // the saved sets
    TZButton *Button1 = nullptr;  // "Mezők"
    TZButton *b_del_rec = nullptr;
    TZDualListDialog *DualListDialog1 = nullptr;
    const QList<Criterion> &Criteria() const { return m_criteria; }
    // The listed fields in order ("Média", "Időszak", "Leírás", "Érték").
    QStringList ListBox1;
    TZMemTable *m_search() const { return m_searchRows.get(); }

    // Adds the criterion of a search code (list_type1's choice) and returns it.
    Criterion &AddCriterion(int code);
    void list_type1CloseUp();
    void search_reset();
    void create_grid_columns();
    void b_delete_critClick();
    void b_sscsaveClick();
    void ZButton1Click();
    void Button1Click();
    void btn_searchClick();
    void b_del_recClick();
    // Applies a saved set (the criteria, the listed fields, the grid layout).
    void ApplySavedSet(class Tsscload_frm *form);
    void LoadDefaultCriteria();

protected:
    void LoadRows() override;
    QStringList SavedFields() const override;
    void WriteRow(int &id) override;
    bool PostEnablesSave() const override { return false; }
    void BeforeNew() override;
    void UpdateExtraButtons() override;
    void m_cusAfterScroll();
    QString CancelCaption() const override;

private:
    void readCriteria();
    std::unique_ptr<TZMemTable> m_searchRows;
    std::unique_ptr<TZMemTable> m_layout;
    QList<Criterion> m_criteria;
    QWidget *m_criteriaPanel = nullptr;
    bool m_searched = false;
};

// The window, modal (also from the media efficiency report).
void ShowMediaInput();
