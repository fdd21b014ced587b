#pragma once
// The quick-search lists ("Gyors keresés"): short lists of often used texts per kind
// (service-menu jobs 2, labour codes 3, subcontractor work 5, other services 6,
// productive times 7), searched as the user types and picked from, or kept in edit mode.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TChooserGrid;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
struct TQuickSearchRequest;

class Tquick_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tquick_search_frm(QWidget *owner = nullptr);
    ~Tquick_search_frm() override;

    QLineEdit *e_search = nullptr;
    QCheckBox *chk_substr = nullptr;
    QComboBox *dbc_brand = nullptr;
    TChooserGrid *tv = nullptr;
    TZButton *btn_search = nullptr;
    TZButton *b_new = nullptr;  // "Felír újként"
    TZButton *b_del = nullptr;  // "Töröl"
    TZButton *b_fcj = nullptr;  // "Fcj menük"
    TZButton *b_labour = nullptr; // "Munkaszámok"
    TZButton *b_ok = nullptr;
    TZButton *b_close = nullptr;

    int kind = 0;
    int modelId = 0;
    bool incremental = true;
    bool mayEdit = false;
    int rememberedRow = 0;
    std::unique_ptr<TZRpcClientDBQuery> q_list;
    std::unique_ptr<TDataSource> ds_list;

    // The rows the grid shows in incremental mode (at least 1).
    int MaxRows() const;
    void re_fresh();
    int RowCount() const;
    QVariant Current(const QString &field) const;
    void b_newClick();
    void b_delClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButtons();
    bool m_shown = false;
};

// The quick search (see the request); true when a row with a description was accepted.
bool ShowQuickSearch(TQuickSearchRequest &request);
