#pragma once
// "Vegyes folyószámla tételek rögzítése" (`Tfrmvegyes`): the miscellaneous customer and
// supplier account items (and, on request, the compensation documents) searched by kind,
// booking titles, partner, dates and number; new, changed, viewed and deleted items, the
// list printed, and chosen items sent to the accounting again.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZDBCheckComboBox;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tfrmvegyes : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmvegyes(QWidget *owner);
    ~Tfrmvegyes() override;

    QComboBox *tipusComboBox = nullptr;
    TZDBCheckComboBox *cbjogcimek = nullptr;
    TZComboEdit *ce_customer = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QLineEdit *e_number = nullptr;
    QCheckBox *cbx_deleted_too = nullptr, *cbx_deleted_only = nullptr, *cbx_comp_too = nullptr;
    QPushButton *b_search = nullptr, *b_new = nullptr, *b_modify = nullptr, *b_view = nullptr, *b_delete = nullptr,
                *b_list = nullptr, *b_resend = nullptr, *b_exit = nullptr, *b_interval = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    int customerId = 0;

    void Search();
    void b_newClick();
    void b_modifyClick();
    void b_viewClick();
    void b_deleteClick();
    void b_listClick();
    void b_resendClick();
    // The document that the search's filters send.
    QVariant SearchDocument() const;
    TZRpcClientDBDataset *Rows() const { return m_rows.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter steps to the next field (Shift+Enter to the one before); Insert starts a new item.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closeList();
    void rowChanged();
    void loadTitles();
    void chooseCustomer();
    QString currentValue(const char *field) const;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    TZcxGrid *m_grid = nullptr;
};

// For a user with a right to query or change the customer or supplier accounts (each
// missing one reported until one is held).
void ShowMiscAccountItems(QWidget *owner);

// Whether the user may write miscellaneous account items: the customer or the supplier
// account maintenance right (asked quietly, for offering the buttons that write them).
bool MayWriteMiscAccountItems();
void RegisterMiscAccountItems();
