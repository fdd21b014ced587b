#pragma once
// The register of invoicing part numbers ("Számlázási cikkszámok"): a part number with
// its own description that repair-order, workshop-move and receipt lines carry on the
// invoice. One window maintains them from the main menu, chooses one for a field, and
// chooses one to link to an article; a small dialog writes a number's description.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class TDataSource;
class TZButton;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

struct TInvoicePartNumberChoice
{
    QWidget *owner = nullptr;
    // Filter texts the window starts with; the search runs at once when either is set.
    QString partNumber, searchName;
    // Below 0: maintenance only (no choosing); 0: choose without an article; above 0
    // (outside linking): the first search keeps the article's own numbers.
    int artId = 0;
    // Maintenance follows the user's right "service_params"; off without the check.
    bool checkRight = true;
    // Choosing a number to link to an article: the article does not restrict the list.
    bool linking = false;
    // The chosen row.
    QString chosenNumber, chosenDescription;
};

class Tinvoice_partnumbers_frm : public TZForm
{
    Q_OBJECT
public:
    Tinvoice_partnumbers_frm(const TInvoicePartNumberChoice &choice, QWidget *owner = nullptr);
    ~Tinvoice_partnumbers_frm() override;

    TZEdit *e_part_number = nullptr;
    QLineEdit *e_name = nullptr, *e_supplier_part = nullptr;
    QLabel *l_supplier_part = nullptr;
    QCheckBox *cb_partial = nullptr, *cb_deleted = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_new = nullptr, *b_choose = nullptr, *b_delete = nullptr, *b_modify = nullptr,
             *b_log = nullptr, *b_close = nullptr;

    TZRpcClientDBDataset *q_list() const { return m_list.get(); }
    int SearchArticleId() const { return m_artId; }
    QString CurrentValue(const char *field) const;

    void re_fresh();
    void SetButtons();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();

private:
    void filterChanged();
    bool currentDeleted() const;
    void run(const std::function<void()> &work);

    std::unique_ptr<TZRpcClientDBDataset> m_list;
    std::unique_ptr<TDataSource> m_source;
    int m_artId = 0;
    bool m_linking = false;
    bool m_right = false;
    bool m_loading = true;
};

class Tinvoice_partnumbers_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tinvoice_partnumbers_insupd_frm(QWidget *owner = nullptr);

    TZEdit *e_part_number = nullptr;
    QLineEdit *e_description = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    void b_okClick();
};

// Opens the window modally; true when a row was chosen with OK (choice's outs set).
bool ChooseInvoicePartNumber(TInvoicePartNumberChoice &choice);
// Writes the description of a number; true when it was saved with OK.
bool EditInvoicePartNumber(const QString &partNumber, const QString &description, QWidget *owner = nullptr);
